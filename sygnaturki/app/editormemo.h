// SPDX-License-Identifier: MIT
#pragma once

#include "core/replacerule.h"

#include "platform/textencoding.h"

#include "platform/widgets/inputguard.h"

#include <QByteArray>
#include <QColor>

namespace sygnaturki {

// The contrast of two colours, from 1 (the same) to 21 (black and white); text is legible from
// 4.5 on.
double contrastRatio(const QColor &a, const QColor &b);
inline constexpr double legibleContrast = 4.5;

// The editor's memo: fixed pitch, word wrap, Tab moves on instead of typing. Its text crosses its
// edge as bytes with CR LF line breaks: Windows-1250, whose characters alone it then holds, or
// UTF-8, when it holds any character.
class EditorMemo : public platform::Memo
{
    Q_OBJECT
public:
    explicit EditorMemo(QWidget *parent = nullptr);

    QByteArray memoText() const;
    void setMemoText(const QByteArray &text,
                     platform::TextEncoding encoding = platform::TextEncoding::Cp1250);
    platform::TextEncoding encoding() const { return m_encoding; }
    // The whole text as characters, every line break as CR LF.
    QString memoString() const;

    // Selects the range, scrolls it into view and puts text in its place. The edit leaves
    // nothing to undo: the old text can't be brought back.
    void replaceRangeWithoutUndo(MemoRange range, const QString &text);

    // One step of undo, as the memo's own Undo: a second use right after reverses the first.
    void undoLastEdit();

    // Tab stops stand every this many character columns of the memo's font.
    static constexpr int tabColumns = 8;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void changeEvent(QEvent *event) override;

private:
    void placeTabStops();
    void takeColours();

    bool holdsAnyCharacter() const { return m_encoding != platform::TextEncoding::Cp1250; }

    bool m_lastWasUndo = false;
    bool m_takingColours = false;
    platform::TextEncoding m_encoding = platform::TextEncoding::Cp1250;
};

} // namespace sygnaturki
