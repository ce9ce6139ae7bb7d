// SPDX-License-Identifier: MIT
#include "panelstatusbar.h"

#include <QLabel>
#include <QSizeGrip>

namespace sygnaturki {
namespace {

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

PanelStatusBar::PanelStatusBar(int firstPanelWidth, QWidget *parent)
    : QWidget(parent), m_firstPanelWidth(firstPanelWidth), m_panels{newPanel(this), newPanel(this)},
      m_grip(new QSizeGrip(this))
{}

void PanelStatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int h = height() - panelGap;
    const int gripSize = h;
    m_panels[0]->setGeometry(0, panelGap, m_firstPanelWidth, h);
    const int secondLeft = m_firstPanelWidth + panelGap;
    m_panels[1]->setGeometry(secondLeft, panelGap, width() - secondLeft - gripSize, h);
    m_grip->setGeometry(width() - gripSize, panelGap, gripSize, h);
}

QString PanelStatusBar::panelText(int panel) const
{
    return m_panels[panel]->text();
}

void PanelStatusBar::setPanelText(int panel, const QString &text)
{
    m_panels[panel]->setText(text);
}

QLabel *PanelStatusBar::panel(int panel) const
{
    return m_panels[panel];
}

} // namespace sygnaturki
