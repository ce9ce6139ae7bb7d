// SPDX-License-Identifier: MIT
#pragma once

#include "core/frameclock.h"
#include "core/patterncommands.h"

#include <QIcon>
#include <QImage>
#include <QWidget>

#include <optional>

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
class MotionView;

// The full-screen pattern window with its control panel and pop-up menu; its rooms are the
// window (tmainform.cpp), the commands of the panel and the menus, the panel, the menus, the
// sequences, the info line and the keys (tmainform<room>.cpp). A drawn pattern is kept as device
// pixels, so a repaint the window system asks for shows it again; the program's own repaints
// (Refresh, a new window colour) show the window colour instead.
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
    // The dead-pixel cycle stopped by Space on the colour it shows; Right and Left step it.
    bool deadPixelsPaused() const { return m_deadPixelsPaused; }
    int deadPixelPhase() const { return m_deadPixelPhase; }
    bool movingBarRunning() const { return m_movingBar; }
    // The moving bar held by Space; Right and Left then move it one frame's step.
    bool movingBarPaused() const { return m_barPaused; }
    // Where the moving bar is (device pixels) and how many frames it has moved.
    int barPosition() const { return m_barPosition; }
    int barFrames() const { return m_barFrames; }
    const FrameClock &frameClock() const { return m_clock; }
    // Drawn through OpenGL, paced by the display (null where OpenGL cannot be used).
    MotionView *motionView() const { return m_motion; }
    // The colour field of "Dowolny kolor…", chosen in Qt's colour dialog.
    void chooseAnyColour();
    // The keys of the pattern window, also when they come from the floating panel; false
    // when the key is not one of them.
    bool patternKey(QKeyEvent *event);
    // Periods of the dead-pixel cycle and of the pointer's rest before it hides.
    void setDeadPixelPeriod(int milliseconds);
    void setPointerRest(int milliseconds);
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
    QMenu *calibration;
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
    void drawLabels(const QList<PatternLabel> &labels) override;

    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The panel's buttons and the show-panel button.
    static constexpr QSize ButtonSize{23, 22};

    // Where a command shows: a band of the panel, a place in the pop-up menu, or both.
    enum class Band
    {
        None,
        Functions,
        Resolution,
        Colours
    };
    enum class MenuPlace
    {
        None,
        Top,
        Patterns,
        Resolution,
        Colours,
        Help,
        End
    };
    // The panel's buttons of which one at a time is down.
    enum class Choice
    {
        None,
        Orientation,
        Spacing
    };
    // One of the window's commands, with its panel button and its menu item.
    struct Command
    {
        QIcon picture = {};
        // Runs the handler on its own class (this one or PatternCommands), so a handler of
        // the base never runs through a pointer converted to the derived class.
        void (*run)(TMainForm &form) = nullptr;

        Band band = Band::None;
        QToolButton *TMainForm::*button = nullptr;
        QString buttonName = {};
        QString hint = {};
        QString label = {}; // text in place of a picture
        Choice choice = Choice::None;
        int gapBefore = 0; // an empty space before the button, this wide
        QString gapHint = {};

        MenuPlace place = MenuPlace::None;
        QAction *TMainForm::*item = nullptr;
        QString itemName = {};
        QString caption = {};
    };
    // The panel's buttons in the panel's order, the menu's items in the menu's order.
    QList<Command> commands() const;
    void addButtons(Band band, QWidget *bar, const QList<Command> &all);
    void addItems(MenuPlace place, QMenu *menu, const QList<Command> &all);
    void createPanel();
    void createMenu();
    void createMoreMenu();
    void createCalibrationMenu();
    void fillScreenMenu();
    void showMenu(QWidget *from, QPoint place);
    void discardPattern();
    void showEntry(const PatternEntry &entry);
    void deadPixelTick();
    void showDeadPixelPhase(int phase);
    void advanceBar();
    void drawBar();
    void pauseBar(bool paused);
    void refreshInfo();
    void followScreen();
    // The panel after the window has moved or changed size: docked, as far from the
    // lower-right corner as before; floating, wholly on the window's screen.
    void keepPanelOnScreen(const QRect &before);
    // Text for the screen's refresh rate: reported, measured by the moving bar, or unknown.
    QString refreshText(const QScreen *display) const;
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
    bool m_deadPixelsPaused = false;
    bool m_movingBar = false;
    bool m_barPaused = false;
    int m_barPosition = 0;
    int m_barFrames = 0;
    FrameClock m_clock;
    MotionView *m_motion = nullptr;
    std::optional<double> m_reportedRate;
    QRect m_lastGeometry;
    QTimer *m_pointerRest;
    QLabel *m_info;
    QWindow *m_watchedWindow = nullptr;
};

} // namespace pasmor
