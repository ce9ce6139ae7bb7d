// SPDX-License-Identifier: MIT
#include "controlpicture.h"

#include "colours.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace pasmor::controlpicture {
namespace {

// Draws a test card in fixed design units and leaves the fit to the painter's transform. The entry
// function scales the design space to the target, then lays down the grid, whose background covers
// the whole card, and only then the circle, so the order of the two matters. The bands inside the
// circle are plain rectangles that a clip path cuts to the round shape. The helpers change pen,
// brush and clip on the shared painter; the outer save and restore keep those changes from the
// caller.
constexpr qreal Cell = 100;   // grid pitch
constexpr qreal GridLine = 4; // grid line width
constexpr QPointF Centre{800, 600};
constexpr qreal Radius = 500;
constexpr QColor Background{96, 96, 96};

void paintGrid(QPainter &painter)
{
    painter.fillRect(QRectF(QPointF(0, 0), DesignSize), Background);
    // Black and white blocks along the edges show where the picture is cut off.
    for (int i = 0; i < int(DesignSize.width() / Cell); ++i) {
        const QColor block = i % 2 ? Qt::white : Qt::black;
        painter.fillRect(QRectF(i * Cell, 0, Cell, Cell / 2), block);
        painter.fillRect(QRectF(i * Cell, DesignSize.height() - Cell / 2, Cell, Cell / 2), block);
    }
    for (int i = 0; i < int(DesignSize.height() / Cell); ++i) {
        // The colours run opposite to those of the top and bottom rows. These blocks are painted
        // later, so they own the corners: at the top left, white covers the left half of the first
        // black block.
        const QColor block = i % 2 ? Qt::black : Qt::white;
        painter.fillRect(QRectF(0, i * Cell, Cell / 2, Cell), block);
        painter.fillRect(QRectF(DesignSize.width() - Cell / 2, i * Cell, Cell / 2, Cell), block);
    }
    // Starts one cell in and stops short of the far edge, so x runs from 100 to 1500 and each line
    // is centred on its multiple of 100.
    for (qreal x = Cell; x < DesignSize.width(); x += Cell)
        painter.fillRect(QRectF(x - GridLine / 2, 0, GridLine, DesignSize.height()), Qt::white);
    for (qreal y = Cell; y < DesignSize.height(); y += Cell)
        painter.fillRect(QRectF(0, y - GridLine / 2, DesignSize.width(), GridLine), Qt::white);
    // Circles in the corners show whether the geometry is round.
    painter.setPen(QPen(Qt::white, GridLine * 2));
    painter.setBrush(Qt::NoBrush);
    const qreal corner = 1.5 * Cell;
    for (QPointF centre : {QPointF(corner, corner), QPointF(DesignSize.width() - corner, corner),
                           QPointF(corner, DesignSize.height() - corner),
                           QPointF(DesignSize.width() - corner, DesignSize.height() - corner)})
        painter.drawEllipse(centre, Cell * 0.8, Cell * 0.8);
}

void paintColourBars(QPainter &painter, const QRectF &band)
{
    static constexpr std::array<QRgb, 8> bars{colours::White, colours::Yellow,  colours::Cyan,
                                              colours::Green, colours::Magenta, colours::Red,
                                              colours::Blue,  colours::Black};
    const qreal width = band.width() / bars.size();
    for (std::size_t i = 0; i < bars.size(); ++i)
        painter.fillRect(QRectF(band.left() + i * width, band.top(), width, band.height()),
                         QColor::fromRgb(bars[i]));
}

void paintGreySteps(QPainter &painter, const QRectF &band)
{
    constexpr int steps = 6;
    const qreal width = band.width() / steps;
    for (int i = 0; i < steps; ++i) {
        // Dividing by steps - 1 lets the last step reach full white: 0, 51, 102, 153, 204, 255.
        const int level = 255 * i / (steps - 1);
        painter.fillRect(QRectF(band.left() + i * width, band.top(), width, band.height()),
                         QColor(level, level, level));
    }
}

// Blocks of black and white lines, each finer than the last.
void paintGratings(QPainter &painter, const QRectF &band)
{
    static constexpr std::array<qreal, 5> pitches{40, 24, 16, 10, 6};
    const qreal width = band.width() / pitches.size();
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        const QRectF block(band.left() + i * width, band.top(), width, band.height());
        painter.fillRect(block, Qt::white);
        // The last line is cut at the block's edge so that it does not run into the next block:
        // with pitch 24 in a block 200 wide, it starts at 192 and is 8 wide instead of 12.
        for (qreal x = block.left(); x < block.right(); x += pitches[i])
            painter.fillRect(
                QRectF(x, block.top(), std::min(pitches[i] / 2, block.right() - x), block.height()),
                Qt::black);
    }
}

void paintCircle(QPainter &painter)
{
    QPainterPath circle;
    circle.addEllipse(Centre, Radius, Radius);
    painter.fillPath(circle, QColor(32, 32, 32));
    painter.save();
    painter.setClipPath(circle);
    const qreal left = Centre.x() - Radius;
    const qreal width = 2 * Radius;
    // The bands leave 550 to 650 free, so the centre cross and its ring stand on the circle's dark
    // fill.
    paintColourBars(painter, QRectF(left, 200, width, 200));
    paintGreySteps(painter, QRectF(left, 400, width, 150));
    paintGratings(painter, QRectF(left, 650, width, 150));
    painter.fillRect(QRectF(left, 800, width, 100), QColor::fromRgb(colours::Red));
    painter.fillRect(QRectF(left, 900, width / 2, 100), Qt::white);
    painter.fillRect(QRectF(Centre.x(), 900, width / 2, 100), Qt::black);
    // Drops the clip before the outline is drawn; with it still set, the outer half of the 8-unit
    // stroke would be cut away.
    painter.restore();
    painter.setPen(QPen(Qt::white, GridLine * 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(circle);
    // The centre cross and its ring.
    painter.fillRect(QRectF(Centre.x() - Radius, Centre.y() - GridLine / 2, 2 * Radius, GridLine),
                     Qt::white);
    painter.fillRect(QRectF(Centre.x() - GridLine / 2, 550, GridLine, 100), Qt::white);
    painter.setPen(QPen(Qt::white, GridLine));
    painter.drawEllipse(Centre, 40, 40);
}

} // namespace

void paint(QPainter &painter, const QRectF &target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Translating before scaling keeps the target's corner in the caller's units.
    painter.translate(target.topLeft());
    painter.scale(target.width() / DesignSize.width(), target.height() / DesignSize.height());
    painter.setPen(Qt::NoPen);
    paintGrid(painter);
    paintCircle(painter);
    painter.restore();
}

} // namespace pasmor::controlpicture
