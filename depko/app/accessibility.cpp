// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include "secretpanel.h"
#include "tproimage.h"

#include <QAccessibleWidget>

#include <functional>

namespace depko {
namespace {

// A widget that does one thing when clicked, shown as a button.
class ClickableWidget : public QAccessibleWidget
{
public:
    ClickableWidget(QWidget *widget, std::function<void()> press)
        : QAccessibleWidget(widget, QAccessible::Button), m_press(std::move(press))
    {}

    QStringList actionNames() const override
    {
        // The press action is put before the ones the base class offers, so a client that takes
        // the first action clicks.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            m_press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    std::function<void()> m_press;
};

// Qt calls this when an object needs an accessible interface, and takes ownership of the one
// returned. A null result leaves other widgets to Qt's remaining factories.
QAccessibleInterface *clickableWidgets(const QString &, QObject *object)
{
    if (auto *image = qobject_cast<TProImage *>(object))
        return new ClickableWidget(image, [image] { emit image->clicked(); });
    if (auto *panel = qobject_cast<SecretPanel *>(object))
        return new ClickableWidget(panel, [panel] { emit panel->clicked(); });
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // The static's initialiser runs only on the first call, which is what makes repeated calls do
    // nothing.
    static const bool installed = [] {
        QAccessible::installFactory(clickableWidgets);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace depko
