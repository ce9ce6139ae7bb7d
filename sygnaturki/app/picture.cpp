// SPDX-License-Identifier: MIT
#include "picture.h"

#include <QAccessibleWidget>
#include <QBitmap>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

using namespace Qt::StringLiterals;

namespace sygnaturki {
namespace {

// What a screen reader sees of an acting picture: a push button that can be pressed.
class ActionablePicture : public QAccessibleWidget
{
public:
    explicit ActionablePicture(Picture *picture) : QAccessibleWidget(picture, QAccessible::Button)
    {}

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        // A press from a screen reader emits the same signal as the mouse and the keys, so
        // receivers need handle only clicked().
        if (action == pressAction())
            emit static_cast<Picture *>(widget())->clicked();
        else
            QAccessibleWidget::doAction(action);
    }
};

// A null result lets Qt go on to its other factories, so a picture that was not made actionable is
// still described as an ordinary label.
QAccessibleInterface *actionablePictures(const QString &className, QObject *object)
{
    if (className != QLatin1StringView(Picture::staticMetaObject.className()))
        return nullptr;
    auto *picture = static_cast<Picture *>(object);
    return picture->isActionable() ? new ActionablePicture(picture) : nullptr;
}

} // namespace

// Takes the bottom left pixel as the background and makes every pixel of exactly that colour
// transparent, also those inside the picture.
QPixmap withTransparentCorner(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    QPixmap masked = pixmap;
    masked.setMask(QBitmap::fromImage(
        image.createMaskFromColor(image.pixel(0, image.height() - 1), Qt::MaskInColor)));
    return masked;
}

void Picture::makeActionable(const QString &name)
{
    // The static's initialiser runs once, so the factory is installed a single time however many
    // pictures become actionable.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(actionablePictures);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Set before the query below: if no interface exists yet, that query makes one through
    // actionablePictures, which reads this flag.
    m_actionable = true;
    // An interface made before (as a plain picture) would stay cached.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(this);
        made && made->role() != QAccessible::Button)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    setAccessibleName(name);
    // Without the focus, the keys that keyPressEvent handles would not arrive.
    setFocusPolicy(Qt::StrongFocus);
}

void Picture::keyPressEvent(QKeyEvent *event)
{
    if (m_actionable && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                         event->key() == Qt::Key_Enter)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void Picture::paintEvent(QPaintEvent *event)
{
    // The label is painted first, so that the focus frame lies on top of it.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

void Picture::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button());
    event->accept();
}

// Qt sends the release here even when the pointer has left the picture, so dragging off before
// letting go cancels the click. Unlike the keys, the mouse clicks any picture, actionable or not.
void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

} // namespace sygnaturki
