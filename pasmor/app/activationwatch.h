// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace pasmor {

// Tells when a window becomes the program's active window coming from another window of the
// program (or for the first time), but not when the user only comes back from another
// program. Pop-ups, tool tips and windows marked as outside the program (the help viewer,
// see markOutsideProgram) are passed over.
class ActivationWatch : public QObject
{
    Q_OBJECT
public:
    explicit ActivationWatch(QWidget *window);

    static void markOutsideProgram(QWidget *window);

    // The application's focus window has changed to `now` (null: another program).
    void focusWindowChanged(QWindow *now);

signals:
    void activated();

private:
    QWidget *m_window;
    QPointer<QWindow> m_last; // the program's window that was active last
    bool m_seen = false;
};

} // namespace pasmor
