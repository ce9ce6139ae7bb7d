// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>
#include <QValidator>

class QLineEdit;
class QComboBox;

// Widgets hold only characters Windows-1250 can represent: whatever the user types, pastes or
// drops has every other character replaced by '?', the byte the encoder writes for it.
namespace platform {

class Cp1250Validator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// Installs a Cp1250Validator (an editable combo box: on its line edit).
void keepCp1250(QLineEdit *edit);
void keepCp1250(QComboBox *combo);

// A plain-text memo that filters typed, pasted and dropped text the same way. The program's
// own setPlainText is taken as it is: it only ever sets decoded Windows-1250 text.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace platform
