// SPDX-License-Identifier: MIT
#pragma once

#include "core/patterncommands.h"

#include <QIcon>
#include <QImage>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QScreen;
class QTimer;
class QToolButton;
class QWindow;

namespace pasmor {

class ActivationWatch;
class ControlPanel;
class ControlPictureView;
class CoverableButton;
class Help;

// The full-screen pattern window with its control panel and pop-up menu. A drawn pattern is
// kept as device pixels, so a repaint the window system asks for shows it again; the
// program's own repaints (Refresh, a new window colour) show the window colour instead.
class TMainForm : public QWidget, public PatternCommands
{
    Q_OBJECT
public:
    explicit TMainForm(Help *help, QWidget *parent = nullptr);

    // Frameless over the whole screen, also where no window manager honours full screen.
    void showOnScreen(QScreen *display = nullptr);

    QRgb Color() const { return m_color; }
    bool ShowHint() const { return m_showHint; }
    bool isPatternShown() const { return m_patternShown; }
    // The pattern last drawn, W x H device pixels; valid while isPatternShown().
    const QImage &pattern() const { return m_pattern; }
    QSize deviceSize() const;

    // Keyboard stepping: the pattern `delta` places on in the fixed sequence, wrapping.
    void stepPattern(int delta);
    // Shows the sequence's pattern number `index`.
    void showPattern(int index);
    // The place in the sequence of what the window shows now.
    int currentPattern() const;
    void startDeadPixels();
    void startMovingBar();
    bool deadPixelsRunning() const;
    bool movingBarRunning() const { return m_movingBar; }
    // Where the moving bar is (device pixels) and how many frames it has moved.
    int barPosition() const { return m_barPosition; }
    int barFrames() const { return m_barFrames; }
    void toggleInfoLine();
    QLabel *infoLine() const { return m_info; }
    QString infoText() const;

    void FormActivate();
    void ToolButKontrClick();
    void ToolButBWClick();
    void Timer1Timer();
    void ToolButHideClick();
    void SpeedButShowClick();
    void CoolBar1EndDock();
    void ToolButHelpClick();
    void ToolButAboutClick();
    void ToolButCloseClick();

    QWidget *AboutBox = nullptr;

    QTimer *Timer1;
    ControlPictureView *ImageKontr;
    CoverableButton *SpeedButShow;
    ControlPanel *CoolBar1;
    QList<QIcon> ImageFunkcje;
    QList<QIcon> Imagekolor;

    QWidget *ToolFunkcja;
    QToolButton *ToolButKontr, *ToolButKolor, *ToolButGray, *ToolButBW, *ToolButHelp, *ToolButAbout,
        *ToolButHide, *ToolButClose;
    QWidget *ToolRes;
    QToolButton *SpeedVertical, *SpeedHorizontal, *SpeedGrid;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton6, *SpeedButton20,
        *SpeedButton50;
    QWidget *ToolBar1;
    QToolButton *ToolRed, *ToolGreen, *ToolBlue, *ToolYellow, *ToolNavy, *ToolPurple;
    QComboBox *ComboBox1;

    QMenu *PopupMenu1;
    QMenu *morePatterns;
    QMenu *screens;
    QAction *Pokaprzyciski1, *N2, *ObrazKontrolny1, *Parykolorowe1, *Gradacjaszaroci1,
        *Teststabilnoci1, *N3, *rozdzielczopionowa1, *N1linia2, *N2Linie2, *co4linie1, *co7linia2,
        *co21linia2, *co50linia1, *Kolor1, *Czerwony1, *Zielony1, *Niebieski1, *ty1, *Fioletowy1,
        *Purpurowy1, *Pomoc1, *Pomoc2, *Oprogramie1, *N1, *Koniec1;

protected:
    QRgb color() const override { return m_color; }
    void setColor(QRgb colour) override;
    void Refresh() override;
    Surface beginPattern() override;
    void endPattern(std::optional<RasterLines> lines) override;
    void hideControlPicture() override;
    void stopStabilityTest() override;
    void enableBackgroundList() override;
    int backgroundIndex() const override;
    bool gridDown() const override;
    bool verticalDown() const override;
    void stopSequences() override;

    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Handlers of this class or of PatternCommands; each is called on its own class, so a
    // handler of the base never runs through a pointer converted to the derived class.
    template<class Owner>
    QToolButton *button(QWidget *bar, const QString &name, const QIcon &icon, const QString &hint,
                        void (Owner::*handler)());
    void separator(QWidget *bar, int width, const QString &hint = {});
    template<class Owner>
    QAction *item(QMenu *menu, const QString &name, const QString &caption, const QIcon &icon,
                  void (Owner::*handler)());
    void createPanel();
    void createMenu();
    void createMoreMenu();
    void fillScreenMenu();
    void showMenu(QWidget *from, QPoint place);
    void discardPattern();
    void showEntry(const PatternEntry &entry);
    void deadPixelTick();
    void advanceBar();
    void refreshInfo();
    void followScreen();
    bool patternOnScreen() const;

    Help *m_help;
    ActivationWatch *m_activation;
    QRgb m_color;
    bool m_showHint = false;
    bool m_patternShown = false;
    QImage m_pattern;
    // The show-panel button as a raster drew it, lines over its look; kept apart from the
    // pattern so the pattern shows in its place once the button is hidden.
    QImage m_buttonCover;
    QRect m_buttonCoverPlace; // device pixels
    QTimer *m_deadPixels;
    int m_deadPixelPhase = 0;
    bool m_movingBar = false;
    int m_barPosition = 0;
    int m_barFrames = 0;
    QTimer *m_pointerRest;
    QLabel *m_info;
    QWindow *m_watchedWindow = nullptr;
};

} // namespace pasmor
