// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace sygnaturki {

// A modal open or save dialog that keeps the file name it last returned and starts from it.
// Tests put their own chooser in place of the real dialog.
class FileDialog
{
public:
    enum class Kind
    {
        Open,
        Save
    };
    // The chosen full path, or nothing when the user cancelled.
    using Chooser =
        std::function<std::optional<QString>(QWidget *parent, Kind kind, const QString &startName)>;

    explicit FileDialog(Kind kind) : m_kind(kind) {}

    // Shows the dialog; on a choice, keeps its path as the file name and returns true.
    bool execute(QWidget *parent);

    QString fileName;

    // Replaces how every FileDialog asks; returns the previous chooser. An empty function
    // restores the real dialogs.
    static Chooser setChooser(Chooser chooser);

private:
    Kind m_kind;
};

} // namespace sygnaturki
