// SPDX-License-Identifier: MIT
#include "panelstatusbar.h"

#include <QLabel>

namespace sygnaturki {
namespace {

// Builds a status bar from two sunken labels, made as children of the bar before it lays them out,
// and passes text reads and writes on to them by index.
QLabel *newPanel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setIndent(2);
    return label;
}

} // namespace

PanelStatusBar::PanelStatusBar(int firstPanelWidth, QWidget *parent)
    : QStatusBar(parent), m_panels{newPanel(this), newPanel(this)}
{
    setSizeGripEnabled(true);
    m_panels[0]->setFixedWidth(firstPanelWidth);
    addWidget(m_panels[0]);
    // Stretch 1 against the first panel's default of 0 gives this panel the spare width.
    addWidget(m_panels[1], 1);
}

// The index must be 0 or 1.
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
