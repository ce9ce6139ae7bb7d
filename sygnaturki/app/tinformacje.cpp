// SPDX-License-Identifier: MIT
#include "tinformacje.h"

#include "core/windowlayout.h"
#include "picture.h"

#include "platform/widgets/fonts.h"
#include "platform/widgets/hints.h"
#include "platform/widgets/windowmanager.h"

#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace sygnaturki {
namespace {

// Shows the Info window at fixed pixel positions, without a layout, and keeps it fitted to a frame
// whose size is learnt late. The constructor creates the controls, connects them and places the
// window a first time by a provisional width. Once shown, event() notices that the outer width
// differs from the one last placed for, lets fitTitle() widen the contents if needed, and has
// FormCreate() place the window again. The grip's way of moving the window is shared by all
// instances through moverStorage().
const QString backgroundResource = u":/sygnaturki/tlo.xpm"_s;

TInformacje::WindowMover &moverStorage()
{
    // A function-local static is made at first use, so setWindowMover() may be called before any
    // window exists.
    static TInformacje::WindowMover mover;
    return mover;
}

Picture *newPicture(QWidget *parent, const QString &name, const QRect &place,
                    const QString &resource)
{
    auto *picture = new Picture(parent);
    picture->setObjectName(name);
    picture->setGeometry(place);
    picture->setPixmap(QPixmap(resource));
    return picture;
}

QFrame *newBevel(QWidget *parent, const QString &name, const QRect &place)
{
    auto *bevel = new QFrame(parent);
    bevel->setObjectName(name);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(place);
    return bevel;
}

QLabel *newLabel(QWidget *parent, const QString &name, QPoint place, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(place);
    label->adjustSize();
    return label;
}

} // namespace

// The controls are created in the order the class declares them, and later siblings lie above
// earlier ones. Image3, the background, therefore has to stay first; declared later, it would
// cover the controls before it.
TInformacje::TInformacje(QWidget *parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Image3(newPicture(this, u"Image3"_s, {0, 0, 120, 80}, backgroundResource)),
      Bevel1(newBevel(this, u"Bevel1"_s, {0, 0, 121, 81})),
      Bevel2(newBevel(this, u"Bevel2"_s, {8, 8, 105, 33})),
      Label1(newLabel(this, u"Label1"_s, {16, 24}, authorName())),
      Image2(newPicture(this, u"Image2"_s, {5, 52, 20, 22}, u":/sygnaturki/email.xpm"_s)),
      Label2(newLabel(this, u"Label2"_s, {40, 8}, u"  autor:"_s)),
      Image1(newPicture(this, u"Image1"_s, {32, 52, 20, 22}, u":/sygnaturki/licencja.xpm"_s)),
      SpeedButton1(new QToolButton(this)), Image4(newPicture(this, u"Image4"_s, {8, 8, 17, 17}, {}))
{
    setObjectName(u"Informacje"_s);
    setWindowTitle(u"Info"_s);
    setFont(platform::windowFont());
    setFixedSize(infoClientSize);
    setModal(true);

    platform::setHint(Image2, u"Wyślij  email"_s);
    platform::setHint(Image1, u"Licencja"_s);
    Image2->makeActionable(u"Wyślij email"_s);
    Image1->makeActionable(u"Licencja"_s);
    // The author's lines stand on the window's own colour, in its own text colour, so they stay
    // legible under every colour scheme whatever the background picture is.
    Bevel2->setBackgroundRole(QPalette::Window);
    // A plain frame is see-through, so without the fill the background picture would show behind
    // the two labels.
    Bevel2->setAutoFillBackground(true);
    Label1->setForegroundRole(QPalette::WindowText);
    Label2->setForegroundRole(QPalette::WindowText);
    SpeedButton1->setBackgroundRole(QPalette::Button);
    SpeedButton1->setAutoFillBackground(true);

    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setText(u"OK"_s);
    SpeedButton1->setIcon(withTransparentCorner(QPixmap(u":/sygnaturki/ok.xpm"_s)));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::StrongFocus);
    SpeedButton1->setGeometry(56, 56, 57, 17);

    Image4->setPixmap(withTransparentCorner(QPixmap(u":/sygnaturki/uchwyt.xpm"_s)));
    Image4->setCursor(Qt::SizeAllCursor);

    // The keyboard path: OK first, then the e-mail and licence pictures.
    SpeedButton1->setFocus();
    setTabOrder(SpeedButton1, Image2);
    setTabOrder(Image2, Image1);

    connect(Image2, &Picture::clicked, this, &TInformacje::Image2Click);
    connect(Image1, &Picture::clicked, this, &TInformacje::Image1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TInformacje::SpeedButton1Click);
    connect(Image4, &Picture::mouseDown, this, &TInformacje::Image4MouseDown);

    // No frame is known yet, so this is a first guess at the place; event() corrects it after
    // showing.
    FormCreate();
}

QString TInformacje::authorName()
{
    return u"Wit Wierszyk"_s;
}

QString TInformacje::authorAddress()
{
    return u"wit.wierszyk@example.org"_s;
}

void TInformacje::setClientWidth(int width)
{
    // The laid-out window stays whole in the middle; the background and the outer bevel run
    // across the full width.
    const int shift = (width - this->width()) / 2;
    // The shift above is taken from the old width, so it has to be worked out before this line
    // changes it. Widening by 30 pixels moves the controls 15 to the right; widening by 31 also
    // gives 15, and the odd pixel is left on the right.
    setFixedSize(width, infoClientSize.height());
    for (QWidget *control : {static_cast<QWidget *>(Bevel2), static_cast<QWidget *>(Label1),
                             static_cast<QWidget *>(Image2), static_cast<QWidget *>(Label2),
                             static_cast<QWidget *>(Image1), static_cast<QWidget *>(SpeedButton1),
                             static_cast<QWidget *>(Image4)})
        control->move(control->pos() + QPoint(shift, 0));
    QPixmap background(width, infoClientSize.height());
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // pixmap is handed to Image3.
    QPainter(&background).drawTiledPixmap(background.rect(), QPixmap(backgroundResource));
    Image3->setPixmap(background);
    Image3->resize(background.size());
    // Keeps the one pixel by which the bevel is wider than the background in the constructor, 121
    // against 120.
    Bevel1->resize(width + 1, Bevel1->height());
}

void TInformacje::fitTitle()
{
    // There is no window handle until the native window has been created, and without one there
    // are no frame margins to read.
    const QWindow *window = windowHandle();
    if (!window)
        return;
    const QMargins frame = window->frameMargins();
    const std::optional<bool> offersMinimise = platform::windowManagerOffersMinimise(this);
    // The top margin holds the title bar and a border, so taking off the bottom one leaves about
    // the title bar's height: 30 above and 5 below give 25. An unknown answer about the minimise
    // button counts as no button.
    const int width = infoClientWidth(offersMinimise.value_or(false), frame.top() - frame.bottom());
    if (width != this->width())
        setClientWidth(width);
}

void TInformacje::FormCreate()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    // Stored before the move, since moving sends events back to event(), which must already find
    // the widths equal or it would place the window again.
    m_placedOuterWidth = frameGeometry().width();
    move(infoWindowPosition(screen->geometry(), m_placedOuterWidth));
}

bool TInformacje::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // The frame is known only once the window manager has framed the window, a moment after
    // showing; it is widened for its title if need be and placed again then, but never again
    // for a move by the user.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Expose:
    case QEvent::WindowActivate:
        if (isVisible() && frameGeometry().width() != m_placedOuterWidth) {
            // The width is settled first, because FormCreate() measures the outer width and places
            // the window by it.
            fitTitle();
            FormCreate();
        }
        break;
    default:
        break;
    }
    return handled;
}

void TInformacje::Image2Click()
{
    // The desktop's mail program takes it from here; whatever happens is its matter.
    QDesktopServices::openUrl(QUrl(u"mailto:"_s + authorAddress()));
}

void TInformacje::Image1Click()
{
    // The name is resolved against the current folder, since a file URL needs an absolute path.
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QDir::current().absoluteFilePath(u"licencja.txt"_s)));
}

void TInformacje::SpeedButton1Click()
{
    close();
}

void TInformacje::Image4MouseDown(Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    // A mover set by setWindowMover() replaces the system move entirely.
    if (const WindowMover &mover = moverStorage()) {
        mover(this);
        return;
    }
    // The window system takes over the drag while the button is still down, which is why the grip
    // listens to mouseDown and not to clicked.
    if (QWindow *window = windowHandle())
        window->startSystemMove();
}

TInformacje::WindowMover TInformacje::setWindowMover(WindowMover mover)
{
    // The previous mover is handed back so that the caller can restore it later.
    return std::exchange(moverStorage(), std::move(mover));
}

} // namespace sygnaturki
