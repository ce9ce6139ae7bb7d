// SPDX-License-Identifier: MIT
#include "platform/widgets/hints.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace platform {
namespace {

// Covers check boxes and radio buttons too, as they are QAbstractButtons. Other controls give an
// empty caption.
QString captionOf(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(control))
        return group->title();
    return {};
}

} // namespace

void setHint(QWidget *control, const QString &hint)
{
    control->setToolTip(hint);
    control->setAccessibleDescription(hint);
    // The caption is read now, so set it before the hint. Without its mnemonic '&', a blank
    // caption makes the hint's first line the accessible name: "Save\nCtrl+S" gives "Save".
    QString caption = captionOf(control);
    caption.remove(QLatin1Char('&'));
    if (caption.trimmed().isEmpty())
        control->setAccessibleName(hint.section(QLatin1Char('\n'), 0, 0).trimmed());
}

} // namespace platform
