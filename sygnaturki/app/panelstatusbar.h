// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLabel;
class QSizeGrip;

namespace sygnaturki {

// A status bar of three sunken text panels: the first of fixed width, the second as wide as its
// text needs but no narrower than its least width, the last stretching to the size grip at the
// bar's right end.
class PanelStatusBar : public QWidget
{
    Q_OBJECT
public:
    PanelStatusBar(int firstPanelWidth, int secondPanelLeastWidth, QWidget *parent = nullptr);

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    QLabel *panel(int panel) const;
    QSizeGrip *sizeGrip() const { return m_grip; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePanels();

    int m_firstPanelWidth;
    int m_secondPanelLeastWidth;
    QLabel *m_panels[3];
    QSizeGrip *m_grip;
};

} // namespace sygnaturki
