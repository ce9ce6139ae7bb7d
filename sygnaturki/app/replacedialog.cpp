// SPDX-License-Identifier: MIT
#include "replacedialog.h"

#include "platform/widgets/inputguard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sygnaturki {
namespace {

// Builds the find-and-replace dialog in two stages: the constructor sets up a bare window, and
// contents() fills it with fields, buttons and layout when something first needs them.
// setVisible() and the accessors for single controls all go through contents(), so whichever comes
// first does the building. The two text getters are const and never build; until the fields exist
// they answer with the texts the fields would start with. Button presses leave as signals, and the
// dialog itself searches nothing.
constexpr int fieldLength = 255;
constexpr int fieldWidth = 200; // shows the preset address whole

const QString initialFindText = u"mailto:login@domena"_s;

QLineEdit *textField(QWidget *parent, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setMaxLength(fieldLength);
    edit->setMinimumWidth(fieldWidth);
    platform::keepCp1250(edit);
    return edit;
}

} // namespace

ReplaceDialog::ReplaceDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(u"Zamiana"_s);
    setWindowTitle(u"Zamień"_s);
    setModal(false);
}

const ReplaceDialog::Contents &ReplaceDialog::contents()
{
    // findEdit stands for the whole set: it is null until the first call and set from then on, so
    // later calls return at once and signals are connected a single time.
    if (m_contents.findEdit)
        return m_contents;
    Contents &c = m_contents;
    c.findEdit = textField(this, initialFindText);
    c.replaceEdit = textField(this, {});
    c.findNextButton = new QPushButton(u"&Znajdź następny"_s, this);
    c.replaceButton = new QPushButton(u"Za&mień"_s, this);
    c.replaceAllButton = new QPushButton(u"Zamień &wszystko"_s, this);
    c.closeButton = new QPushButton(u"Anuluj"_s, this);
    c.findEdit->setObjectName(u"FindText"_s);
    c.replaceEdit->setObjectName(u"ReplaceText"_s);

    auto *fields = new QFormLayout;
    fields->addRow(u"Zna&jdź:"_s, c.findEdit);
    fields->addRow(u"Zamień n&a:"_s, c.replaceEdit);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button :
         {c.findNextButton, c.replaceButton, c.replaceAllButton, c.closeButton}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
        // would then press one of them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *whole = new QHBoxLayout(this);
    whole->addLayout(fields, 1);
    whole->addLayout(buttons);
    // A dialog box of one size: with the close box, nothing to maximise.
    whole->setSizeConstraint(QLayout::SetFixedSize);

    connect(c.findNextButton, &QPushButton::clicked, this, &ReplaceDialog::findNext);
    connect(c.replaceButton, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(c.replaceAllButton, &QPushButton::clicked, this, &ReplaceDialog::replaceAll);
    connect(c.closeButton, &QPushButton::clicked, this, &QDialog::reject);
    return c;
}

void ReplaceDialog::setVisible(bool visible)
{
    // The contents come before the base class shows the window, so that its fixed-size layout is
    // there to size it.
    if (visible)
        contents();
    QDialog::setVisible(visible);
}

QString ReplaceDialog::findText() const
{
    // Before the fields are made this gives the preset text, the same that contents() puts into
    // the field.
    return m_contents.findEdit ? m_contents.findEdit->text() : initialFindText;
}

QString ReplaceDialog::replaceText() const
{
    return m_contents.replaceEdit ? m_contents.replaceEdit->text() : QString();
}

QLineEdit *ReplaceDialog::findEdit()
{
    return contents().findEdit;
}

QLineEdit *ReplaceDialog::replaceEdit()
{
    return contents().replaceEdit;
}

QPushButton *ReplaceDialog::findNextButton()
{
    return contents().findNextButton;
}

QPushButton *ReplaceDialog::replaceButton()
{
    return contents().replaceButton;
}

QPushButton *ReplaceDialog::replaceAllButton()
{
    return contents().replaceAllButton;
}

QPushButton *ReplaceDialog::closeButton()
{
    return contents().closeButton;
}

} // namespace sygnaturki
