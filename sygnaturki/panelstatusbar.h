// SPDX-License-Identifier: MIT
#pragma once

#include <QStatusBar>

class QLabel;

namespace sygnaturki {

// A status bar of two text panels: the first of fixed width, the last stretching to the size
// grip at the bar's right end.
class PanelStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    PanelStatusBar(int firstPanelWidth, QWidget *parent = nullptr);

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    QLabel *panel(int panel) const;

private:
    QLabel *m_panels[2];
};

} // namespace sygnaturki
