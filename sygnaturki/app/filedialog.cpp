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
    // The open dialog takes any name, also of a file that is not there: opening it then
    // reports what is wrong.
    QFileDialog dialog(parent);
    if (kind == FileDialog::Kind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!startName.isEmpty())
        dialog.selectFile(startName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.constFirst().isEmpty())
        return std::nullopt;
    return chosen.constFirst();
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
