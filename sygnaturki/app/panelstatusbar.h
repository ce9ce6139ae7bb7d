// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLabel;
class QSizeGrip;

namespace sygnaturki {

// A status bar of two sunken text panels: the first of fixed width, the last stretching to the
// size grip at the bar's right end.
class PanelStatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit PanelStatusBar(int firstPanelWidth, QWidget *parent = nullptr);

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    QLabel *panel(int panel) const;
    QSizeGrip *sizeGrip() const { return m_grip; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_firstPanelWidth;
    QLabel *m_panels[2];
    QSizeGrip *m_grip;
};

} // namespace sygnaturki
