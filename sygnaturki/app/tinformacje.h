// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QToolButton;

namespace sygnaturki {

class Picture;

// The Info window: who wrote the program, how to write to him, the licence. Made afresh for
// each showing; it comes up at the top right of the screen.
class TInformacje : public QDialog
{
    Q_OBJECT
public:
    explicit TInformacje(QWidget *parent = nullptr);

    Picture *Image3;
    QFrame *Bevel1;
    QFrame *Bevel2;
    QLabel *Label1;
    Picture *Image2;
    QLabel *Label2;
    Picture *Image1;
    QToolButton *SpeedButton1;
    Picture *Image4;

    // How the grip starts moving the window; tests put their own in place. Returns the
    // previous one; an empty function restores QWindow::startSystemMove().
    using WindowMover = std::function<void(QWidget *window)>;
    static WindowMover setWindowMover(WindowMover mover);

    // Widens the window to `width`, the laid-out controls kept together in the middle.
    void setClientWidth(int width);

    static QString authorName();
    static QString authorAddress();

public slots:
    void FormCreate();
    void Image2Click();
    void Image1Click();
    void SpeedButton1Click();
    void Image4MouseDown(Qt::MouseButton button);

protected:
    bool event(QEvent *event) override;

private:
    // Makes room for the title when the window manager has drawn buttons the window did not
    // ask for.
    void fitTitle();

    // The outer width the window was last placed for; the window manager's frame, known only
    // some time after showing, changes it once more.
    int m_placedOuterWidth = -1;
};

} // namespace sygnaturki
