// SPDX-License-Identifier: MIT
#include "editormemo.h"

#include "fonts.h"

#include "core/textformat.h"

#include "platform/cp1250.h"
#include "platform/widgets/wordwrap.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace sygnaturki {

double contrastRatio(const QColor &a, const QColor &b)
{
    // Relative luminance of sRGB colours, as accessibility guidelines define it.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

EditorMemo::EditorMemo(QWidget *parent) : platform::Memo(parent)
{
    auto *text = new QTextDocument(this);
    text->setDocumentLayout(new platform::WordWrapLayout(text));
    setDocument(text);
    takeColours();
    setFont(memoFont());
    placeTabStops();
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Words break at their boundaries, long ones anywhere: WordWrapLayout lays the lines out by
    // that rule over the document's own cheap one.
    setWordWrapMode(QTextOption::WrapAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] { m_lastWasUndo = false; });
}

QString EditorMemo::memoString() const
{
    // The raw text keeps no-break spaces, which toPlainText would turn into plain blanks.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u"\r\n"_s);
    text.replace(QChar::LineSeparator, u"\r\n"_s);
    return text;
}

QByteArray EditorMemo::memoText() const
{
    return holdsAnyCharacter() ? memoString().toUtf8() : platform::toCp1250(memoString());
}

void EditorMemo::setMemoText(const QByteArray &text, platform::TextEncoding encoding)
{
    m_encoding = encoding;
    // A CR LF pair makes one paragraph break when the document takes the text.
    const QString content =
        holdsAnyCharacter() ? QString::fromUtf8(text) : platform::fromCp1250(text);
    // QPlainTextEdit::setPlainText lays a long first paragraph out twice: once when it selects
    // the new text to set its format, inside the edit, and again when the edit ends. The memo
    // is cleared that way, with its undo steps, and the text then goes in as one edit, laid out
    // once, while the caret stays at the start rather than being carried to the end.
    setPlainText(QString());
    QTextCursor caret = textCursor();
    caret.setKeepPositionOnInsert(true);
    setTextCursor(caret);
    QTextDocument *doc = document();
    // Paragraphs without a strong direction of their own (a row of "=") are otherwise searched
    // whole for one at every caret move; without right-to-left text they run left to right.
    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(holdsAnyCharacter() && holdsRightToLeft(content)
                                ? Qt::LayoutDirectionAuto
                                : Qt::LeftToRight);
    doc->setDefaultTextOption(option);
    doc->setUndoRedoEnabled(false);
    QTextCursor(doc).insertText(content);
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
    // The kept caret's anchor went along with the text: a new caret at the start, which moves
    // with what is typed as usual.
    setTextCursor(QTextCursor(doc));
    m_lastWasUndo = false;
}

void EditorMemo::replaceRangeWithoutUndo(MemoRange range, const QString &text)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(int(range.start));
    cursor.setPosition(int(range.start + range.length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    // Switching undo off for the edit also drops the older steps, as the memo's own
    // replace-without-undo does.
    document()->setUndoRedoEnabled(false);
    cursor.insertText(text);
    document()->setUndoRedoEnabled(true);
    setTextCursor(cursor);
    m_lastWasUndo = false;
}

void EditorMemo::keyPressEvent(QKeyEvent *event)
{
    // Tab only ever moves on; where there is nothing to move to, it is dropped, not typed.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        !(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    if (holdsAnyCharacter())
        QPlainTextEdit::keyPressEvent(event);
    else
        platform::Memo::keyPressEvent(event);
}

void EditorMemo::inputMethodEvent(QInputMethodEvent *event)
{
    if (holdsAnyCharacter())
        QPlainTextEdit::inputMethodEvent(event);
    else
        platform::Memo::inputMethodEvent(event);
}

void EditorMemo::insertFromMimeData(const QMimeData *source)
{
    if (holdsAnyCharacter())
        QPlainTextEdit::insertFromMimeData(source);
    else
        platform::Memo::insertFromMimeData(source);
}

void EditorMemo::changeEvent(QEvent *event)
{
    platform::Memo::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        placeTabStops();
    if (event->type() == QEvent::PaletteChange && !m_takingColours)
        takeColours();
}

void EditorMemo::takeColours()
{
    // The designed look, bright text on the dark shadow colour, where the palette keeps it
    // legible; otherwise the palette's own text on its own base, which every scheme pairs.
    const QPalette inherited = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    QPalette colours = palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor shadow = inherited.color(group, QPalette::Shadow);
        const QColor bright = inherited.color(group, QPalette::BrightText);
        const bool designed = contrastRatio(shadow, bright) >= legibleContrast;
        colours.setColor(group, QPalette::Base,
                         designed ? shadow : inherited.color(group, QPalette::Base));
        colours.setColor(group, QPalette::Text,
                         designed ? bright : inherited.color(group, QPalette::Text));
    }
    m_takingColours = true;
    setPalette(colours);
    m_takingColours = false;
}

void EditorMemo::placeTabStops()
{
    setTabStopDistance(tabColumns * QFontMetricsF(font()).horizontalAdvance(u' '));
}

void EditorMemo::undoLastEdit()
{
    if (m_lastWasUndo && document()->isRedoAvailable()) {
        redo();
        m_lastWasUndo = false;
        return;
    }
    if (!document()->isUndoAvailable())
        return;
    undo();
    m_lastWasUndo = true;
}

} // namespace sygnaturki
