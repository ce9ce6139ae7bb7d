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

constexpr int fieldLength = 255;
constexpr int fieldWidth = 200; // shows the preset address whole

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
                          Qt::WindowCloseButtonHint),
      findEdit(textField(this, u"mailto:login@domena"_s)), replaceEdit(textField(this, {})),
      findNextButton(new QPushButton(u"&Znajdź następny"_s, this)),
      replaceButton(new QPushButton(u"Za&mień"_s, this)),
      replaceAllButton(new QPushButton(u"Zamień &wszystko"_s, this)),
      closeButton(new QPushButton(u"Anuluj"_s, this))
{
    setObjectName(u"Zamiana"_s);
    setWindowTitle(u"Zamień"_s);
    setModal(false);
    findEdit->setObjectName(u"FindText"_s);
    replaceEdit->setObjectName(u"ReplaceText"_s);

    auto *fields = new QFormLayout;
    fields->addRow(u"Zna&jdź:"_s, findEdit);
    fields->addRow(u"Zamień n&a:"_s, replaceEdit);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {findNextButton, replaceButton, replaceAllButton, closeButton}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto *whole = new QHBoxLayout(this);
    whole->addLayout(fields, 1);
    whole->addLayout(buttons);
    // A dialog box of one size: with the close box, nothing to maximise.
    whole->setSizeConstraint(QLayout::SetFixedSize);

    connect(findNextButton, &QPushButton::clicked, this, &ReplaceDialog::findNext);
    connect(replaceButton, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(replaceAllButton, &QPushButton::clicked, this, &ReplaceDialog::replaceAll);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString ReplaceDialog::findText() const
{
    return findEdit->text();
}

QString ReplaceDialog::replaceText() const
{
    return replaceEdit->text();
}

} // namespace sygnaturki
