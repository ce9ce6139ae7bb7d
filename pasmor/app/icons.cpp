// SPDX-License-Identifier: MIT
#include "icons.h"

#include "core/colours.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <array>
#include <functional>

namespace pasmor::icons {
namespace {

using Drawing = std::function<void(QPainter &)>;

// The 16 x 16 drawings below use these logical units at every screen scale; drawnAt() makes the
// real pixmap larger or smaller.
constexpr QSize Small{16, 16};
constexpr QColor Frame{40, 40, 40};

// Draws its picture at the scale it is asked for, when it is first asked for: a program start
// needs each icon at one scale only.
class DrawnIconEngine : public QIconEngine
{
public:
    DrawnIconEngine(QSize size, Drawing draw) : m_size(size), m_draw(std::move(draw)) {}

    // The copy starts with the pictures drawn so far; after that each engine adds to its own
    // m_drawn.
    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // A request for 32 x 32 gives 16 x 16 for a small icon, while 12 x 12 stays 12 x 12: no
        // size above the drawing's own is reported.
        return m_size.boundedTo(size);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_size}; }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // The requested size is ignored: the picture comes back at the engine's own size for this
    // scale, and paint() fits it to its rectangle.
    QPixmap scaledPixmap(const QSize &, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        QPixmap picture = drawnAt(scale);
        // The cache holds the plain picture only. The disabled look is generated anew at each
        // call, so it follows the current style and palette; the other modes get the plain
        // picture.
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }

private:
    QPixmap drawnAt(qreal scale)
    {
        // One picture is kept per scale, so a window moved between screens of scale 1 and 2 leaves
        // two entries and draws each once. The scales are floating-point numbers, hence the fuzzy
        // comparison.
        for (const QPixmap &done : std::as_const(m_drawn))
            if (qFuzzyCompare(done.devicePixelRatio(), scale))
                return done;
        // The pixmap is sized in device pixels: 16 x 16 at scale 1.25 becomes 20 x 20.
        QPixmap picture(m_size * scale);
        // This must come before the painter is opened: it lets the drawings keep their logical
        // coordinates at any scale.
        picture.setDevicePixelRatio(scale);
        // A new pixmap has undefined contents, so it is cleared before anything is drawn on it.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        m_draw(painter);
        // Painting ends before the pixmap is copied into the cache; a copy taken while a painter
        // is active would be a deep one instead of sharing the data.
        painter.end();
        m_drawn.append(picture);
        return picture;
    }

    QSize m_size;
    Drawing m_draw;
    QList<QPixmap> m_drawn;
};

QIcon drawn(QSize size, const Drawing &draw)
{
    return QIcon(new DrawnIconEngine(size, draw));
}

void stripes(QPainter &painter, const QRectF &box, const QList<QColor> &colours)
{
    // The box is divided evenly, with fractions kept: six colours in a box 13 wide get about 2.17
    // units each.
    const qreal width = box.width() / colours.size();
    for (int i = 0; i < colours.size(); ++i)
        painter.fillRect(QRectF(box.left() + i * width, box.top(), width, box.height()),
                         colours[i]);
    painter.setPen(QPen(Frame, 1));
    painter.drawRect(box);
}

void triangle(QPainter &painter, const std::array<QPointF, 3> &corners, QColor colour)
{
    QPainterPath path;
    path.moveTo(corners[0]);
    path.lineTo(corners[1]);
    path.lineTo(corners[2]);
    path.closeSubpath();
    // fillPath takes the colour directly, so the painter's current pen and brush have no effect on
    // the triangle.
    painter.fillPath(path, colour);
}

void letterInCircle(QPainter &painter, QColor colour, const QString &letter, QSize size)
{
    // A margin of one unit is left on each side, so `size` has to match the size given to drawn():
    // 16 x 16 gives a circle 14 across.
    const QRectF box(1, 1, size.width() - 2, size.height() - 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(box);
    QFont font = painter.font();
    font.setBold(true);
    // The letter's height follows the circle: 14 * 0.8 is cut to 11 pixels, and 16 * 0.8 to 12.
    // These are logical pixels, so they grow with the screen scale.
    font.setPixelSize(int(box.height() * 0.8));
    painter.setFont(font);
    // Text is drawn with the pen, which was switched off for the circle's outline.
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, letter);
}

QIcon lines(bool vertical, bool horizontal)
{
    // The flags are captured by value because the drawing runs later, when the icon is first asked
    // for and this call has long returned.
    return drawn(Small, [=](QPainter &painter) {
        // drawnAt() turns antialiasing on; these one-unit lines need hard edges.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRect(1, 1, 14, 14), Qt::white);
        // The lines fall at 2, 5, 8, 11 and 14, the last one directly inside the frame at 15.
        for (int i = 2; i < 15; i += 3) {
            if (vertical)
                painter.fillRect(QRect(i, 1, 1, 14), Qt::black);
            if (horizontal)
                painter.fillRect(QRect(1, i, 14, 1), Qt::black);
        }
        painter.setPen(Frame);
        painter.drawRect(QRect(0, 0, 15, 15));
    });
}

} // namespace

QList<QIcon> functions()
{
    return {
        drawn(Small,
              [](QPainter &painter) {
                  painter.fillRect(QRectF(1, 2, 14, 12), QColor(96, 96, 96));
                  painter.setPen(QPen(Qt::white, 1));
                  painter.drawEllipse(QPointF(8, 8), 5, 5);
                  stripes(painter, QRectF(4, 5, 8, 3), {Qt::yellow, Qt::cyan, Qt::green, Qt::red});
                  painter.fillRect(QRectF(3, 8, 10, 0.8), Qt::white);
              }),
        drawn(Small,
              [](QPainter &painter) {
                  // The half-unit offsets centre the one-unit frame on whole pixels at scale 1:
                  // its left side, at 1.5, covers exactly pixel column 1.
                  stripes(painter, QRectF(1.5, 2.5, 13, 11),
                          {Qt::yellow, Qt::blue, Qt::green, Qt::magenta, Qt::red, Qt::cyan});
              }),
        drawn(Small,
              [](QPainter &painter) {
                  stripes(painter, QRectF(1.5, 2.5, 13, 11),
                          {Qt::white, QColor(200, 200, 200), QColor(150, 150, 150),
                           QColor(100, 100, 100), QColor(50, 50, 50), Qt::black});
              }),
        drawn(Small,
              [](QPainter &painter) {
                  stripes(painter, QRectF(1.5, 2.5, 13, 11), {Qt::white, Qt::black});
              }),
        drawn(Small,
              [](QPainter &painter) {
                  letterInCircle(painter, QColor(30, 90, 200), QStringLiteral("?"), Small);
              }),
        drawn(Small,
              [](QPainter &painter) {
                  letterInCircle(painter, QColor(30, 140, 60), QStringLiteral("i"), Small);
              }),
        drawn(Small,
              [](QPainter &painter) {
                  // A panel sliding down out of sight.
                  painter.fillRect(QRectF(2, 2, 12, 5), QColor(160, 160, 160));
                  painter.setPen(QPen(Frame, 1));
                  // The outline runs half a unit inside the filled area, so it covers the
                  // outermost pixels of the fill instead of spilling past them.
                  painter.drawRect(QRectF(2.5, 2.5, 11, 4));
                  triangle(painter, {QPointF(4, 9), QPointF(12, 9), QPointF(8, 14)},
                           QColor(30, 90, 200));
              }),
        drawn(Small,
              [](QPainter &painter) {
                  painter.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
                  painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
                  painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
              }),
    };
}

QList<QIcon> colours()
{
    QList<QIcon> list;
    // Field numbers start at 1 and list positions at 0, so field 1 is at position 0. The result of
    // fieldColour is dereferenced unchecked: it must have a colour for each number from 1 to 6.
    for (quint8 index = 1; index <= 6; ++index) {
        const QColor colour = QColor::fromRgb(*pasmor::colours::fieldColour(index));
        list << drawn(Small, [colour](QPainter &painter) {
            painter.setPen(QPen(Frame, 1));
            painter.setBrush(colour);
            painter.drawRect(QRectF(1.5, 1.5, 13, 13));
        });
    }
    return list;
}

QIcon verticalLines()
{
    return lines(true, false);
}
QIcon horizontalLines()
{
    return lines(false, true);
}
QIcon grid()
{
    return lines(true, true);
}

QIcon showPanel()
{
    return drawn(QSize(18, 18), [](QPainter &painter) {
        painter.fillRect(QRectF(1, 9, 16, 7), QColor(192, 192, 192));
        painter.setPen(QPen(Frame, 1));
        painter.drawRect(QRectF(1.5, 9.5, 15, 6));
        // The squares start at 3, 7.5 and 12; the last ends at 15, inside the frame's right side
        // at 16.5.
        for (int i = 0; i < 3; ++i)
            painter.fillRect(QRectF(3 + i * 4.5, 11, 3, 3), QColor(30, 90, 200));
        triangle(painter, {QPointF(4, 7), QPointF(14, 7), QPointF(9, 1)}, QColor(30, 140, 60));
    });
}

QIcon help()
{
    return drawn(QSize(18, 18), [](QPainter &painter) {
        // The size is repeated here because the drawing cannot see the one given to drawn(); the
        // two must agree for the circle to fill the icon.
        letterInCircle(painter, QColor(30, 90, 200), QStringLiteral("?"), QSize(18, 18));
    });
}

QIcon advert()
{
    return drawn(QSize(20, 20), [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(90, 60, 40));
        painter.drawRoundedRect(QRectF(1, 3, 18, 13), 2, 2);
        stripes(painter, QRectF(3, 5, 11, 9),
                {Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red});
        // The feet begin at 16, where the rounded case ends (3 + 13), and reach 19 in a picture 20
        // high.
        painter.fillRect(QRectF(5, 16, 2, 3), QColor(60, 40, 30));
        painter.fillRect(QRectF(13, 16, 2, 3), QColor(60, 40, 30));
    });
}

} // namespace pasmor::icons
