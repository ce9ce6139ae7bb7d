// SPDX-License-Identifier: MIT
#include "taboutbox.h"

#include "activationwatch.h"
#include "core/animationstrip.h"
#include "helpviewer.h"
#include "icons.h"
#include "treklamaform.h"
#include "windowframe.h"

#include "platform/error.h"
#include "platform/widgets/hints.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace pasmor {
namespace {

constexpr QSize ClientSize{281, 270};
constexpr int LeftPlace = 24;
constexpr int RightPlace = 176;
constexpr int AnimationPeriod = 100;

} // namespace

TAboutBox::TAboutBox(Help *help, QWidget *parent, std::optional<QByteArray> strip)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_help(help),
      m_activation(new ActivationWatch(this))
{
    setWindowTitle(u"O programie"_s);
    setFixedSize(ClientSize);
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(17, 11, 246, 198);
    platform::setHint(Panel1, u"Kliknij tu!"_s);

    ImageTarget = new QLabel(Panel1);
    ImageTarget->setObjectName(u"ImageTarget"_s);
    ImageTarget->setGeometry(21, 24, 60, 60);
    ImageTarget->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ImageSource = new QLabel(Panel1);
    ImageSource->setObjectName(u"ImageSource"_s);
    ImageSource->hide();
    // The strip is read when the box is first shown; the program's start need not wait for it.
    m_strip = std::move(strip);

    ProductName = label(u"ProductName"_s, u"Product Name"_s, {103, 13});
    Label3 = label(u"Label3"_s, u"Rastrik"_s, {103, 32}, 14);
    Version = label(u"Version"_s, u"Version"_s, {103, 71});
    Label4 = label(u"Label4"_s, u"1.0.0"_s, {103, 88});
    Copyright = label(u"Copyright"_s, u"Copyright"_s, {7, 117});
    Comments = label(u"Comments"_s, u"Zespół Rastrika"_s, {7, 135}, 12);
    Comments->setWordWrap(true);
    Comments->setFixedSize(137, 20);
    Label1 = label(u"Label1"_s, u"rastrik@example.com"_s, {7, 160});
    platform::setHint(Label1, u"Napisz do mnie"_s);
    Label2 = label(u"Label2"_s, u"http://www.example.com/rastrik"_s, {7, 176});
    platform::setHint(Label2, u"Tu można pobrać programy freeware"_s);
    m_fittedLabels = {ProductName, Label3, Version, Label4, Copyright, Label1, Label2};

    // Its stock glyph comes with the first showing: asking the style for it reads the icon
    // theme, which the start of the program need not wait for.
    OkButton = new QPushButton(u"OK"_s, this);
    OkButton->setObjectName(u"OkButton"_s);
    OkButton->setGeometry(LeftPlace, 224, 81, 25);
    OkButton->setDefault(true);
    platform::setHint(OkButton, u"Zobacz reklamę"_s);
    connect(OkButton, &QPushButton::clicked, this, &TAboutBox::BitBtn1Click);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setGeometry(128, 224, 23, 25);
    SpeedButton1->setIcon(icons::help());
    SpeedButton1->setIconSize(QSize(18, 18));
    platform::setHint(SpeedButton1, u"Pomoc"_s);
    connect(SpeedButton1, &QToolButton::clicked, this, &TAboutBox::SpeedButton1Click);

    Reklama = new QPushButton(icons::advert(), u"Reklama"_s, this);
    Reklama->setObjectName(u"Reklama"_s);
    Reklama->setGeometry(RightPlace, 224, 81, 25);
    Reklama->setIconSize(QSize(20, 20));
    platform::setHint(Reklama, u"Masz popsuty telewizor? To skorzystaj!"_s);
    connect(Reklama, &QPushButton::clicked, this, &TAboutBox::ReklamaClick);
    setTabOrder(Reklama, OkButton);
    setTabOrder(OkButton, SpeedButton1);
    Reklama->setFocus();

    Timer1 = new QTimer(this);
    Timer1->setInterval(AnimationPeriod);
    connect(Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
    connect(m_activation, &ActivationWatch::activated, this, &TAboutBox::FormActivate);

    if (QScreen *display = screen())
        move(display->geometry().center() - rect().center());
}

QLabel *TAboutBox::label(const QString &name, const QString &text, QPoint place, int pointSize)
{
    auto *control = new QLabel(text, Panel1);
    control->setObjectName(name);
    QFont font = control->font();
    font.setPointSize(pointSize);
    control->setFont(font);
    control->move(place);
    // Sized on the first showing (makePictures): measuring the text loads its font.
    return control;
}

void TAboutBox::FormActivate()
{
    FrameCounter = 0;
    const QSize strip = ImageSource->pixmap().size();
    FrameBitmap = QPixmap(strip);
    FrameBitmap.fill(Qt::transparent);
    FrameWidth = FrameBitmap.width();
    FrameHeight = FrameBitmap.height() / strip::FrameCount;
    Timer1->start();
}

void TAboutBox::Timer1Timer()
{
    ++FrameCounter;
    // Without a strip there is nothing to copy, and painting on an empty bitmap only warns.
    if (!FrameBitmap.isNull()) {
        QPainter painter(&FrameBitmap);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(QRect(0, 0, FrameWidth, FrameHeight), ImageSource->pixmap(),
                           QRect(0, FrameCounter * FrameHeight, FrameWidth, FrameHeight));
    }
    ImageTarget->setPixmap(FrameBitmap);
    if (FrameCounter > strip::LastFrame - 1) {
        FrameCounter = 0;
        Timer1->stop();
    }
}

void TAboutBox::Panel1Click()
{
    // A running play goes on as it is: starting a running timer again would delay its tick.
    if (!Timer1->isActive())
        Timer1->start();
}

void TAboutBox::BitBtn1Click()
{
    const bool okOnTheLeft = OkButton->x() == LeftPlace;
    OkButton->move(okOnTheLeft ? RightPlace : LeftPlace, OkButton->y());
    Reklama->move(okOnTheLeft ? LeftPlace : RightPlace, Reklama->y());
}

void TAboutBox::ReklamaClick()
{
    if (ReklamaForm) {
        // At its designed place, counted from the corner of the pattern's screen.
        const QWidget *owner = parentWidget();
        if (QScreen *display = owner ? owner->screen() : screen();
            display && ReklamaForm->isHidden() &&
            !display->geometry().contains(ReklamaForm->frameGeometry().topLeft())) {
            ReklamaForm->setScreen(display);
            ReklamaForm->move(display->geometry().topLeft() + TReklamaForm::DesignedPlace);
        }
        ReklamaForm->show();
        ReklamaForm->raise();
        ReklamaForm->activateWindow();
    }
    hide();
}

void TAboutBox::SpeedButton1Click()
{
    m_help->showTopic(3);
}

void TAboutBox::makePictures()
{
    if (m_picturesMade)
        return;
    m_picturesMade = true;
    // A stored picture is no command of the user's: a bad one must not stop the box with a
    // message box.
    try {
        const QImage frames =
            strip::loadAnimationStrip(m_strip ? *m_strip : stored::animationStrip());
        ImageSource->setPixmap(QPixmap::fromImage(frames));
        ImageSource->resize(frames.size());
    } catch (const platform::Error &error) {
        qWarning("The animation is left empty: %s", qPrintable(error.message()));
    }
    m_strip.reset();
    // Asking the style for the stock glyph reads the icon theme.
    OkButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    for (QLabel *control : std::as_const(m_fittedLabels))
        control->adjustSize();
}

void TAboutBox::showEvent(QShowEvent *event)
{
    makePictures();
    setFrameWithoutButtons(this, false);
    QWidget::showEvent(event);
}

void TAboutBox::closeEvent(QCloseEvent *event)
{
    // Only the program's end closes the box; a window manager's close is refused.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TAboutBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Clicks on the panel, the picture and the labels come here unhandled, as do clicks on
    // the box's own background.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Panel1Click();
    QWidget::mouseReleaseEvent(event);
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        m_help->showTopic(3);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace pasmor
