// SPDX-License-Identifier: MIT
#include "platform/widgets/inputguard.h"

#include "platform/cp1250.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace platform {

// Text entering a field is passed through cp1250Representable by two routes. Line edits and
// editable combo boxes get a validator that rewrites the input and then accepts it; Memo instead
// overrides its key, input-method and mime-data handlers and passes the filtered text on to
// QPlainTextEdit.
QValidator::State Cp1250Validator::validate(QString &input, int &pos) const
{
    const QString representable = cp1250Representable(input);
    // A changed length can leave the cursor past the end: position 5 in a text now 3 long becomes
    // 3.
    if (representable.size() != input.size())
        pos = qMin(pos, int(representable.size()));
    input = representable;
    return Acceptable;
}

void keepCp1250(QLineEdit *edit)
{
    // setValidator takes no ownership; as a child of the edit, the validator is deleted with it.
    edit->setValidator(new Cp1250Validator(edit));
}

void keepCp1250(QComboBox *combo)
{
    // A combo box that is not editable has no line edit and is left alone.
    if (QLineEdit *edit = combo->lineEdit())
        keepCp1250(edit);
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const QString representable = cp1250Representable(text);
    if (representable == text) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), representable,
                       event->isAutoRepeat(), ushort(event->count()));
    QPlainTextEdit::keyPressEvent(&replaced);
    // The sender looks at the original event, so the copy's outcome is carried back; otherwise an
    // ignored key would look handled.
    event->setAccepted(replaced.isAccepted());
}

void Memo::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    const QString representable = cp1250Representable(commit);
    if (representable == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Only the commit string is filtered; the preedit text and the replacement range pass through
    // unchanged.
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(representable, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&replaced);
}

void Memo::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    // Only plain text is carried over, so other formats in the source are dropped.
    QMimeData filtered;
    filtered.setText(cp1250Representable(source->text()));
    QPlainTextEdit::insertFromMimeData(&filtered);
}

} // namespace platform
