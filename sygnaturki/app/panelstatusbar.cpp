// SPDX-License-Identifier: MIT
#include "panelstatusbar.h"

#include <QLabel>
#include <QSizeGrip>

#include <algorithm>

namespace sygnaturki {
namespace {

// Places three sunken labels and a size grip by hand, without a layout. placePanels works from
// left to right, as each position depends on the widths before it. It runs on every resize and
// after a change of the second panel's text, whose width decides where the third panel begins.
constexpr int panelGap = 2; // above the panels and between them

QLabel *newPanel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setIndent(2);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

PanelStatusBar::PanelStatusBar(int firstPanelWidth, int secondPanelLeastWidth, QWidget *parent)
    : QWidget(parent), m_firstPanelWidth(firstPanelWidth),
      m_secondPanelLeastWidth(secondPanelLeastWidth), m_panels{newPanel(this), newPanel(this),
                                                               newPanel(this)},
      m_grip(new QSizeGrip(this))
{}

void PanelStatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanels();
}

void PanelStatusBar::placePanels()
{
    // The gap above comes off the height: in a bar 22 pixels high the panels are 20 high and the
    // grip is a square of 20.
    const int h = height() - panelGap;
    const int gripSize = h;
    m_panels[0]->setGeometry(0, panelGap, m_firstPanelWidth, h);
    const int secondLeft = m_firstPanelWidth + panelGap;
    const int secondWidth = std::max(m_secondPanelLeastWidth, m_panels[1]->sizeHint().width());
    m_panels[1]->setGeometry(secondLeft, panelGap, secondWidth, h);
    const int thirdLeft = secondLeft + secondWidth + panelGap;
    // In a bar too narrow for the first two panels the width stops at 0 instead of going negative.
    m_panels[2]->setGeometry(thirdLeft, panelGap, std::max(0, width() - thirdLeft - gripSize), h);
    m_grip->setGeometry(width() - gripSize, panelGap, gripSize, h);
}

// The panel is 0, 1 or 2, counted from the left.
QString PanelStatusBar::panelText(int panel) const
{
    return m_panels[panel]->text();
}

void PanelStatusBar::setPanelText(int panel, const QString &text)
{
    m_panels[panel]->setText(text);
    // A panel too narrow for its text still tells it whole.
    m_panels[panel]->setToolTip(text);
    if (panel == 1)
        placePanels();
}

QLabel *PanelStatusBar::panel(int panel) const
{
    return m_panels[panel];
}

} // namespace sygnaturki
