// SPDX-License-Identifier: MIT
#include "filedialog.h"

#include <QFileDialog>

namespace sygnaturki {
namespace {

FileDialog::Chooser &chooserStorage()
{
    static FileDialog::Chooser chooser;
    return chooser;
}

std::optional<QString> askWithDialog(QWidget *parent, FileDialog::Kind kind,
                                     const QString &startName)
{
    // No title, filter or extension of our own; the save dialog overwrites without asking.
    const QString path = kind == FileDialog::Kind::Open
                             ? QFileDialog::getOpenFileName(parent, {}, startName)
                             : QFileDialog::getSaveFileName(parent, {}, startName, {}, nullptr,
                                                            QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

bool FileDialog::execute(QWidget *parent)
{
    const Chooser &chooser = chooserStorage();
    const std::optional<QString> chosen =
        chooser ? chooser(parent, m_kind, fileName) : askWithDialog(parent, m_kind, fileName);
    if (!chosen)
        return false;
    fileName = *chosen;
    return true;
}

FileDialog::Chooser FileDialog::setChooser(Chooser chooser)
{
    return std::exchange(chooserStorage(), std::move(chooser));
}

} // namespace sygnaturki
