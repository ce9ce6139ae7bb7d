// SPDX-License-Identifier: MIT
#include "compactstyle.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>

namespace depko {

CompactStyle::CompactStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void CompactStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // Some styles pad a field's text on top of its frame; a 17-pixel field has no room for it.
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setTextMargins({});
}

QRect CompactStyle::subElementRect(SubElement element, const QStyleOption *option,
                                   const QWidget *widget) const
{
    switch (element) {
    case SE_PushButtonContents:
        return option->rect.adjusted(frame, frame, -frame, -frame);
    case SE_LineEditContents: {
        // The editable part of a date, time or combo box has no frame of its own.
        const auto *edit = qstyleoption_cast<const QStyleOptionFrame *>(option);
        const int margin = edit && edit->lineWidth > 0 ? frame : 0;
        return option->rect.adjusted(margin, margin, -margin, -margin);
    }
    default:
        return QProxyStyle::subElementRect(element, option, widget);
    }
}

QRect CompactStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                   SubControl part, const QWidget *widget) const
{
    QRect field = option->rect.adjusted(frame, frame, -frame, -frame);
    if (control == CC_SpinBox && part == SC_SpinBoxEditField) {
        const auto *spinBox = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
        if (spinBox && spinBox->buttonSymbols != QAbstractSpinBox::NoButtons)
            field.setRight(
                QProxyStyle::subControlRect(control, option, SC_SpinBoxUp, widget).left() - 1);
        return field;
    }
    if (control == CC_ComboBox && part == SC_ComboBoxEditField) {
        // Up to the style's own arrow, which stays where the style draws it.
        field.setRight(
            QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget).left() - 1);
        return field;
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
}

void CompactStyle::drawControl(ControlElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != CE_PushButton || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The style draws the button as it would with no caption (bevel, focus, default frame);
    // the caption goes in the contents above, in the style's colours.
    QStyleOptionButton bare = *button;
    bare.text.clear();
    bare.icon = {};
    QProxyStyle::drawControl(CE_PushButton, &bare, painter, widget);
    QStyleOptionButton label = *button;
    label.rect = subElementRect(SE_PushButtonContents, button, widget);
    QCommonStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
}

} // namespace depko
