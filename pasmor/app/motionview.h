// SPDX-License-Identifier: MIT
#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLWidget>

class QTimer;

namespace pasmor {

// The moving bar drawn through OpenGL: a white bar on black, each frame two clears, shown
// with the window's swap interval of 1, so a frame waits for the display's refresh. After
// each presented frame it asks for the next (presented()); where the display does not wait,
// a timer at the refresh interval asks instead.
class MotionView : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit MotionView(QWidget *parent);

    // Whether OpenGL can be used here at all (not on the offscreen platform, for one).
    static bool available();

    // The bar's left column and width in device pixels; it wraps at the right edge.
    void showBar(int position, int width);
    // Frames come from the display's refresh (true) or from a timer of `intervalMs` (false).
    void setPacing(bool synchronised, double intervalMs);
    void setRunning(bool running);

signals:
    void presented();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void framePresented();

    int m_position = 0;
    int m_width = 0;
    bool m_running = false;
    bool m_synchronised = true;
    QTimer *m_timer;
};

} // namespace pasmor
