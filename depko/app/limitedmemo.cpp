// SPDX-License-Identifier: MIT
#include "limitedmemo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace depko {
namespace {

// Counts a line break as two characters and holds what the user brings in to what is left of the
// limit. A key press that does not fit is dropped whole, while pasted, dropped and input method
// text goes through fitted(), which keeps its start. Both paths rely on room(), and what passes is
// inserted by platform::Memo.
int crlfLength(const QString &text)
{
    return int(text.size() + text.count(QLatin1Char('\n')));
}

} // namespace

int LimitedMemo::textLength() const
{
    return crlfLength(toPlainText());
}

void LimitedMemo::setText(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // setPlainText() moves the cursor to the start, drops the undo history and signals a change,
    // so equal text must not reach it.
    if (plain != toPlainText())
        setPlainText(plain);
}

int LimitedMemo::room() const
{
    // The selection counts as free because the input replaces it: with a limit of 160, 158
    // characters and 5 of them selected, room is 160 - (158 - 5) = 7. selectedText() marks line
    // breaks with U+2029, which has to become LF for crlfLength() to count it as two.
    QString selected = textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return m_maxLength - (textLength() - crlfLength(selected));
}

void LimitedMemo::keyPressEvent(QKeyEvent *event)
{
    if (m_maxLength > 0) {
        const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString text = event->text();
        // Shortcuts and keys without printable text, such as Backspace, add nothing and pass even
        // when the memo is full.
        const bool typing = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                            !text.isEmpty() && text.at(0).isPrint();
        const int adds = lineBreak ? 2 : (typing ? int(text.size()) : 0);
        if (adds > 0 && adds > room()) {
            event->accept();
            return;
        }
    }
    platform::Memo::keyPressEvent(event);
}

QString LimitedMemo::fitted(QString text) const
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    int left = room();
    qsizetype keep = 0;
    // With 3 left, "ab", LF, "cd" keeps "ab": the letters leave 1 and the break costs 2. Negative
    // room, possible after the program put in a longer text, keeps nothing.
    while (keep < text.size()) {
        const int cost = text.at(keep) == QLatin1Char('\n') ? 2 : 1;
        if (cost > left)
            break;
        left -= cost;
        ++keep;
    }
    text.truncate(keep);
    return text;
}

// Pasted and dropped text is cut to what still fits.
void LimitedMemo::insertFromMimeData(const QMimeData *source)
{
    if (m_maxLength <= 0 || !source->hasText()) {
        platform::Memo::insertFromMimeData(source);
        return;
    }
    QMimeData fitting;
    fitting.setText(fitted(source->text()));
    platform::Memo::insertFromMimeData(&fitting);
}

void LimitedMemo::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_maxLength <= 0 || event->commitString().isEmpty()) {
        platform::Memo::inputMethodEvent(event);
        return;
    }
    // The committed text replaces the selection; any replacement range is left to the base.
    QInputMethodEvent fitting(event->preeditString(), event->attributes());
    fitting.setCommitString(fitted(event->commitString()), event->replacementStart(),
                            event->replacementLength());
    platform::Memo::inputMethodEvent(&fitting);
}

} // namespace depko
