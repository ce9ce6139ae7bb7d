// SPDX-License-Identifier: MIT
#pragma once

#include "core/replacerule.h"

#include "platform/widgets/inputguard.h"

#include <QByteArray>

namespace sygnaturki {

// The editor's memo: white on the dark shadow colour, fixed pitch, word wrap, Tab moves on
// instead of typing. Its text crosses its edge as Windows-1250 bytes with CR LF line breaks.
class EditorMemo : public platform::Memo
{
    Q_OBJECT
public:
    explicit EditorMemo(QWidget *parent = nullptr);

    QByteArray memoText() const;
    void setMemoText(const QByteArray &text);

    // Selects the range, scrolls it into view and puts text in its place. The edit leaves
    // nothing to undo: the old text can't be brought back.
    void replaceRangeWithoutUndo(MemoRange range, const QString &text);

    // One step of undo, as the memo's own Undo: a second use right after reverses the first.
    void undoLastEdit();

    // Tab stops stand every this many character columns of the memo's font.
    static constexpr int tabColumns = 8;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeTabStops();

    bool m_lastWasUndo = false;
};

} // namespace sygnaturki
