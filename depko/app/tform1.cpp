// SPDX-License-Identifier: MIT
#include "tform1.h"

#include "accessibility.h"
#include "compactstyle.h"
#include "contactdropdown.h"
#include "core/credits.h"
#include "core/eraexchange.h"
#include "core/gatewaysettings.h"
#include "core/httpclient.h"
#include "core/ideaexchange.h"
#include "core/messagelength.h"
#include "core/numberrules.h"
#include "core/plusexchange.h"
#include "core/sendschedule.h"
#include "core/smsparts.h"
#include "core/strtoint.h"
#include "limitedmemo.h"
#include "numberfield.h"
#include "pictures.h"
#include "pushbutton.h"
#include "secretpanel.h"
#include "tproimage.h"

#include "platform/cp1250.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/hints.h"
#include "platform/widgets/inputguard.h"
#include "platform/widgets/messagebox.h"
#include "platform/widgets/placement.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QNetworkInterface>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolTip>

#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

namespace depko {
namespace {

// Runs the SMS window: it keeps a contact book, counts the characters left and sends through web
// gateways or a modem. A changed number goes to SMSTelefonChange(), which sets NetworkKey and the
// character budget; SMSMemoChange() uses both to recount and limit the memo. SMSWyslijClick()
// chooses the route. A disabled SMSWyslij marks a send under way, which SSMSStatus() and
// closeEvent() test. Events are processed during a gateway send, so other handlers can run in the
// middle of it.
constexpr QSize clientSize{305, 167};
constexpr QPoint designPosition{318, 499};
constexpr int watchInterval = 1000;
constexpr int numberFieldLimit = 9;
const QString calendarHint = QStringLiteral("Wybierz Date");

// The design's fixed-pitch fonts are narrower than any installed one; a condensed stretch
// keeps the texts inside the controls' design widths.
QFont fixedFont(int pixels, int stretch = QFont::SemiCondensed)
{
    QFont font;
    font.setStretch(stretch);
    font.setFamilies({u"DejaVu Sans Mono"_s, u"Nimbus Mono PS"_s});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixels);
    return font;
}

QFont smallFont()
{
    return fixedFont(9);
}

QFont boldFont(int pixels)
{
    QFont font = platform::windowFont();
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// Makes a child control at its design position in pixels. The parent owns and deletes it, so
// callers keep only a plain pointer.
template<class Control> Control *place(QWidget *parent, const QRect &geometry)
{
    auto *control = new Control(parent);
    control->setGeometry(geometry);
    return control;
}

QPushButton *button(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *control = place<PushButton>(parent, geometry);
    control->setText(text);
    control->setCursor(Qt::PointingHandCursor);
    return control;
}

// The number field takes at most 9 typed characters, or as many as a longer number the program
// put in still has. Changing the limit re-sets the text, so the cursor is kept where it was.
void fitNumberLimit(QLineEdit *field, int length)
{
    // A stored number of 12 characters gives a limit of 12; shortened to 11, the limit follows to
    // 11, and it stops falling at 9.
    const int limit = qMax(numberFieldLimit, length);
    if (field->maxLength() == limit)
        return;
    const int cursor = field->cursorPosition();
    field->setMaxLength(limit);
    field->setCursorPosition(cursor);
}

std::optional<QString> primaryLocalAddress()
{
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return u"127.0.0.1"_s;
}

bool askYesNo(const QString &question)
{
    platform::MessageBox box(QMessageBox::Question, u"Confirm"_s, question,
                             QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // Only Yes confirms; any other way of ending the box counts as a refusal.
    return box.exec() == QMessageBox::Yes;
}

} // namespace

// The address lookup, the question and the bus are stored as functions and run only when called,
// so filling in the defaults opens no bus connection and shows nothing.
TForm1::Environment TForm1::defaultEnvironment()
{
    Environment environment;
    environment.gateways = builtInGateways();
    environment.localAddress = primaryLocalAddress;
    environment.confirm = askYesNo;
    environment.modemBus = [] { return QDBusConnection::systemBus(); };
    environment.bookPath = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           u"/kalwex/tools/SMSBook.txt"_s;
    return environment;
}

// The order of the last calls matters: the tab order and the connections need the controls to
// exist. Connecting only after createControls() also keeps the starting values set there from
// running the handlers.
TForm1::TForm1(Environment environment, QWidget *parent)
    : QWidget(parent), m_environment(std::move(environment))
{
    setWindowTitle(u"Kalwex - Tirlik V1.0"_s);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowIcon(programIcon());
    setFont(platform::windowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFixedSize(clientSize);
    platform::placeOnScreen(this, designPosition);

    installAccessibility();
    createControls();
    setTabOrder();
    connectHandlers();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::prepareCalendar()
{
    // The calendar is set up once, at the first press or key in the date field, because asking
    // QDateEdit for its calendar widget creates it.
    if (std::exchange(m_calendarReady, true))
        return;
    QCalendarWidget *calendar = SMSData->calendarWidget();
    if (!calendar)
        return;
    calendar->setWindowTitle(calendarHint);
    calendar->window()->setWindowTitle(calendarHint);
    platform::setHint(calendar, calendarHint);
    // Saturday's format is read, turned red and used for Sunday as well.
    QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Saturday);
    weekend.setForeground(Qt::red);
    calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
}

bool TForm1::isOnCalendarButton(const QPoint &position) const
{
    // A date field with a calendar popup is drawn as an editable combo box, so the style is asked
    // where such a box has its arrow. The options must match that drawing for the rectangle to be
    // right.
    QStyleOptionComboBox option;
    option.initFrom(SMSData);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    return SMSData->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, SMSData)
        .contains(position);
}

// The calendar opens as a mouse press on its button opens it; the date field offers no other way.
void TForm1::openCalendar()
{
    QStyleOptionComboBox option;
    option.initFrom(SMSData);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    const QPoint at =
        SMSData->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, SMSData)
            .center();
    QMouseEvent press(QEvent::MouseButtonPress, at, SMSData->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers at once and passes through eventFilter() first, so the press also gets
    // prepareCalendar() called before the calendar opens.
    QCoreApplication::sendEvent(SMSData, &press);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Alt with an arrow steps a date or time field; there it only opens the calendar, as F4 does.
    if ((watched == SMSData || watched == SMSCzas) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool altArrow = (key->modifiers() & Qt::AltModifier) &&
                              (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up);
        const bool f4 = key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier;
        if (altArrow || f4) {
            // F4 and Alt+Down open the calendar from the date field. Alt+Up there, and all three
            // in the time field, are swallowed without effect, so they cannot step the value.
            if (watched == SMSData && (f4 || key->key() == Qt::Key_Down))
                openCalendar();
            return true;
        }
    }
    if (watched == SMSData) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            prepareCalendar(); // before the date field opens it
            break;
        case QEvent::ToolTip: {
            const auto *help = static_cast<QHelpEvent *>(event);
            // Over the calendar button the button's own hint is shown; elsewhere the event goes on
            // and the field shows its usual one.
            if (isOnCalendarButton(help->pos())) {
                QToolTip::showText(help->globalPos(), calendarHint, SMSData);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::createControls()
{
    SecretPanel1 = place<SecretPanel>(this, {0, 0, 305, 65});
    SecretPanel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    SecretPanel1->setLineWidth(1);
    SecretPanel1->setCursor(Qt::PointingHandCursor);
    SecretPanel1->setInterval(int(m_environment.creditsInterval.count()));
    QStringList lines;
    // The credit lines are Windows-1250 bytes and are converted once here for painting.
    for (const QByteArray &line : creditLines())
        lines.append(platform::fromCp1250(line));
    SecretPanel1->setLines(lines);

    // The banner is a child of the panel, so activating the panel hides it and uncovers the
    // scrolling text.
    ProImage1 = place<TProImage>(SecretPanel1, {1, 1, 299, 59});
    ProImage1->setCursor(Qt::PointingHandCursor);
    ProImage1->setCenter(true);
    ProImage1->setStretch(true);
    ProImage1->setPictureSource(banner);
    ProImage1->setAccessibleName(u"Kalwex"_s);
    ProImage1->setAccessibleDescription(u"Pokazuje informacje o programie"_s);
    SecretPanel1->setAccessibleName(u"Informacje o programie"_s);
    SecretPanel1->setAccessibleDescription(u"Kliknięcie wraca do baneru"_s);

    SMSKOM = place<QLabel>(this, {1, 66, 303, 16});
    SMSKOM->setText(u"Kalwex - SMS"_s);
    SMSKOM->setAlignment(Qt::AlignCenter);
    SMSKOM->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SMSKOM->setFont(boldFont(11));

    SMSDo = place<ContactDropDown>(this, {0, 83, 121, 17});
    SMSDo->setFont(smallFont());
    platform::keepCp1250(SMSDo);
    platform::setHint(SMSDo, u"Do kogo wysłać"_s);
    SMSDo->lineEdit()->setAccessibleName(u"Do kogo wysłać"_s);

    SMSZapisz = button(this, u"Zapisz"_s, {121, 84, 47, 17});
    platform::setHint(SMSZapisz, u"Zapisz kontakt"_s);

    Label36 = place<QLabel>(this, {175, 85, 17, 13});
    Label36->setText(u"Od:"_s);

    SMSOd = place<QLineEdit>(this, {199, 83, 105, 17});
    SMSOd->setFont(smallFont());
    platform::keepCp1250(SMSOd);
    platform::setHint(SMSOd, u"Wiadomość Od:"_s);
    Label36->setBuddy(SMSOd);

    Label35 = place<QLabel>(this, {4, 104, 39, 13});
    Label35->setText(u"Telefon:"_s);
    Label35->setFont(fixedFont(11, 72));

    SMSTelefon = place<NumberField>(this, {49, 101, 72, 17});
    SMSTelefon->setFont(boldFont(9));
    SMSTelefon->setMaxLength(numberFieldLimit);
    platform::keepCp1250(SMSTelefon);
    platform::setHint(SMSTelefon, u"Numer  Telefonu  GSM  np:\n602123456 lub 501222222"_s);
    Label35->setBuddy(SMSTelefon);

    SMSSkasuj = button(this, u"Skasuj"_s, {121, 102, 47, 17});
    platform::setHint(SMSSkasuj, u"Skasuj kontakt"_s);

    SMSDataTime = place<QCheckBox>(this, {172, 101, 17, 17});
    // The box starts disabled; SMSTelefonChange() enables it when the number's network allows a
    // delivery time. The date and time fields in turn follow the box through SMSDataTimeClick().
    SMSDataTime->setEnabled(false);
    SMSDataTime->setCursor(Qt::PointingHandCursor);
    platform::setHint(SMSDataTime, u"Wyślij o określonej porze"_s);

    SMSData = place<QDateEdit>(this, {191, 101, 68, 17});
    SMSData->setDisplayFormat(u"dd-MM-yy"_s);
    SMSData->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    SMSData->setCalendarPopup(true);
    SMSData->setDate(QDate(2000, 9, 7));
    SMSData->setFont(smallFont());
    SMSData->setEnabled(false);
    platform::setHint(SMSData, u"Data Dostarczenia Wiadomości"_s);
    SMSData->installEventFilter(this);

    SMSCzas = place<QDateTimeEdit>(this, {255, 101, 49, 17});
    SMSCzas->setDisplayFormat(u"HH:mm:ss"_s);
    SMSCzas->setButtonSymbols(QAbstractSpinBox::NoButtons);
    SMSCzas->setDateTime(QDateTime(QDate(2000, 9, 4), QTime(21, 14)));
    SMSCzas->setFont(smallFont());
    SMSCzas->setEnabled(false);
    platform::setHint(SMSCzas, u"Czas Dostarczenia Wiadomości"_s);
    SMSCzas->installEventFilter(this);

    SMSWyczysc = button(this, u"Czyść"_s, {255, 120, 50, 17});
    platform::setHint(SMSWyczysc, u"Wyczyść wiadomość"_s);

    SMSMemo = place<LimitedMemo>(this, {0, 120, 256, 45});
    SMSMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SMSMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SMSMemo->setTabChangesFocus(true);
    platform::setHint(SMSMemo, u"Tekst Wiadomości"_s);

    Bevel13 = place<QFrame>(this, {255, 137, 50, 12});
    Bevel13->setFrameStyle(QFrame::Panel | QFrame::Raised);

    SMSIle = place<QLabel>(this, {263, 139, 10, 8});
    SMSIle->setText(u"1:"_s);
    SMSIle->setFont(smallFont());
    platform::setHint(SMSIle, u"Tyle wyślesz SMS'ów"_s);

    SMSZnaki = place<QLabel>(this, {273, 139, 29, 8});
    SMSZnaki->setText(u"160"_s);
    // The label carries two numbers: its text is what is left and changes with each recount, while
    // the "tag" property is the whole budget and changes with the network.
    SMSZnaki->setProperty("tag", initialCharBudget);
    SMSZnaki->setAlignment(Qt::AlignCenter);
    SMSZnaki->setFont(smallFont());
    platform::setHint(SMSZnaki, u"Liczba  Znaków,  które\nmożesz jeszcze wpisać"_s);

    SMSWyslij = button(this, u"Wyślij"_s, {255, 149, 50, 17});
    SMSWyslij->setFont(boldFont(11));
    platform::setHint(SMSWyslij, u"Wyślij wiadomość"_s);

    // The counters sit on their frame, which is drawn behind them.
    Bevel13->lower();
    SecretPanel1->lower();

    // Made after the controls, so it outlives them as the window deletes its children.
    auto *compact = new CompactStyle;
    compact->setParent(this);
    for (QWidget *control :
         std::initializer_list<QWidget *>{SMSDo, SMSZapisz, SMSOd, SMSTelefon, SMSSkasuj, SMSData,
                                          SMSCzas, SMSWyczysc, SMSWyslij})
        control->setStyle(compact);
    // The editable parts of the boxes and fields are controls of their own.
    SMSDo->lineEdit()->setStyle(compact);
    for (QWidget *field : std::initializer_list<QWidget *>{SMSData, SMSCzas})
        field->findChild<QLineEdit *>()->setStyle(compact);

    IP = new QTimer(this);
    IP->setInterval(watchInterval);
    SSMS = new HttpClient(this);
}

void TForm1::setTabOrder()
{
    const QList<QWidget *> order = {SMSDo,      SMSZapisz,   SMSOd,   SMSTelefon,
                                    SMSSkasuj,  SMSDataTime, SMSData, SMSCzas,
                                    SMSWyczysc, SMSWyslij,   SMSMemo, SecretPanel1};
    // The panel takes no focus, so Tab passes over it although it ends the list.
    SecretPanel1->setFocusPolicy(Qt::NoFocus);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::connectHandlers()
{
    connect(SMSTelefon, &QLineEdit::textChanged, this, &TForm1::SMSTelefonChange);
    // The sender's length goes into the count too, so a change there recounts just as a change in
    // the memo does.
    connect(SMSOd, &QLineEdit::textChanged, this, &TForm1::SMSMemoChange);
    connect(SMSMemo, &QPlainTextEdit::textChanged, this, &TForm1::SMSMemoChange);
    connect(SMSDo, &ContactDropDown::picked, this, &TForm1::SMSDoClick);
    // A picked number longer than the typing limit stays whole until the user shortens it.
    connect(SMSTelefon, &QLineEdit::textChanged, this,
            [this](const QString &text) { fitNumberLimit(SMSTelefon, int(text.size())); });
    connect(SMSZapisz, &QPushButton::clicked, this, &TForm1::SMSZapiszClick);
    connect(SMSSkasuj, &QPushButton::clicked, this, &TForm1::SMSSkasujClick);
    connect(SMSWyczysc, &QPushButton::clicked, this, &TForm1::SMSWyczyscClick);
    // clicked comes from the user's click and not from setChecked(), so code that changes the box
    // has to call SMSDataTimeClick() itself.
    connect(SMSDataTime, &QCheckBox::clicked, this, &TForm1::SMSDataTimeClick);
    connect(SMSWyslij, &QPushButton::clicked, this, &TForm1::SMSWyslijClick);
    connect(ProImage1, &TProImage::clicked, this, &TForm1::ProImage1Click);
    connect(SecretPanel1, &SecretPanel::clicked, this, &TForm1::SecretPanel1Click);
    connect(IP, &QTimer::timeout, this, &TForm1::watchConnection);
    connect(SSMS, &HttpClient::status, this, &TForm1::SSMSStatus);
    // The exchanges run inside the click handler, so events are processed at these signals to keep
    // the window painted and able to close.
    const auto pump = [] { QCoreApplication::processEvents(); };
    connect(SSMS, &HttpClient::connected, this, pump);
    connect(SSMS, &HttpClient::disconnected, this, pump);
    connect(SSMS, &HttpClient::work, this, pump);
    // The first check comes one interval, 1000 ms, after the start.
    IP->start();
}

void TForm1::FormCreate()
{
    // The book is emptied first: if loading throws, the assignment is skipped and the window works
    // with an empty book.
    m_contactBook = {};
    platform::reportErrors([this] { m_contactBook = loadContactBook(m_environment.bookPath); });
    // The list shows the names as loaded, even once lines have been replaced since.
    SMSDo->setNames([book = m_contactBook] {
        QStringList names;
        names.reserve(book.lines().size());
        for (const QByteArray &line : book.lines())
            names.append(platform::fromCp1250(ContactBook::nameOf(line)));
        return names;
    });
}

// Callers change m_contactBook before calling this. If the write fails, the change stays in memory
// and they leave out their success text.
bool TForm1::writeContactBook()
{
    return platform::reportErrors(
        [this] { saveContactBook(m_environment.bookPath, m_contactBook); });
}

void TForm1::SMSZapiszClick()
{
    // The test below refuses a number that is empty (0 spaces of 0 characters) or only spaces.
    // Other text passes, since the digits are not checked here.
    const QString name = SMSDo->currentText();
    const QString number = SMSTelefon->text();
    // A name holding "=" would be read back as another name and number, so it is refused.
    if (number.count(u' ') == number.size() || name.isEmpty() || name.contains(u'=')) {
        setStatus(u"Wpisz Poprawnie Osobę i Jej Telefon !!!"_s);
        return;
    }
    // The book holds Windows-1250 bytes, so name and number are converted before they are looked
    // up or stored.
    const QByteArray nameBytes = platform::toCp1250(name);
    const QByteArray numberBytes = platform::toCp1250(number);
    const qsizetype index = m_contactBook.indexOf(nameBytes);
    if (index >= 0) {
        // The status is set before the question appears and put back to the title when the user
        // declines.
        setStatus(u"Ta Osoba już Jest"_s);
        if (!m_environment.confirm(u"Ta Osoba już Jest - Zapisać Nowy Numer Telefonu ?"_s)) {
            setStatus(u"Kalwex - SMS"_s);
            return;
        }
        // The drop-down needs no change here, because it holds names only and this name is already
        // in it.
        m_contactBook.replace(index, nameBytes, numberBytes);
        if (writeContactBook())
            setStatus(u"Zapisałem Nowy Numer !"_s);
        return;
    }
    // The drop-down's source has its own copy of the book, so the name must be added to both, and
    // shows up in the list only once.
    SMSDo->addName(name);
    m_contactBook.append(nameBytes, numberBytes);
    if (writeContactBook())
        setStatus(u"Kontakt Dopisany !"_s);
}

void TForm1::SMSSkasujClick()
{
    const QString name = SMSDo->currentText();
    // An empty name would match a line without "=", and those lines are never removed.
    if (name.isEmpty())
        return;
    const QByteArray nameBytes = platform::toCp1250(name);
    const qsizetype index = m_contactBook.indexOf(nameBytes);
    if (index < 0)
        return;
    m_contactBook.remove(index);
    // The entry is found by the contact name comparison on converted bytes, because the list may
    // spell the name differently from the typed text.
    SMSDo->removeFirstName([&nameBytes](const QString &entry) {
        return sameContactName(platform::toCp1250(entry), nameBytes);
    });
    // Clearing the number runs SMSTelefonChange(), which sets a status of its own, so the result
    // text has to come after it.
    SMSTelefon->setText(QString());
    if (writeContactBook())
        setStatus(u"Kontakt Skasowany !"_s);
}

int TForm1::charBudget() const
{
    return SMSZnaki->property("tag").toInt();
}

// A tool tip explains the status text it was given with, and goes when that text is replaced.
void TForm1::setStatus(const QString &text, const QString &why)
{
    SMSKOM->setText(text);
    SMSKOM->setToolTip(why);
}

void TForm1::setStatus(const QByteArray &text, const QString &why)
{
    setStatus(platform::fromCp1250(text), why);
}

QByteArray TForm1::memoText() const
{
    QString text = SMSMemo->toPlainText();
    // Line breaks become CR LF, the form in which the memo's textLength() counts them, so the
    // count and the bytes sent agree.
    text.replace(u'\n', u"\r\n"_s);
    return platform::toCp1250(text);
}

SendFields TForm1::readFields() const
{
    SendFields fields;
    fields.number = platform::toCp1250(SMSTelefon->text());
    fields.message = memoText();
    fields.sender = platform::toCp1250(SMSOd->text());
    fields.senderTag = senderTag(fields.sender);
    // What is left is read back from the label, as SMSMemoChange() last wrote it; text that is not
    // a number gives 0.
    fields.remaining = strToInt(platform::toCp1250(SMSZnaki->text())).value_or(0);
    return fields;
}

void TForm1::bringForward()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The check looks at the full date and time that SMSCzas holds, though the field shows only
    // the time. Both fields are then set from the same moment, so they cannot disagree around
    // midnight.
    if (needsBringForward(now, SMSCzas->dateTime())) {
        SMSData->setDate(now.date());
        SMSCzas->setDateTime(now);
    }
}

void TForm1::SMSTelefonChange()
{
    // The key is cleared first, so a number without a known network leaves it empty, and
    // SMSWyslijClick() then refuses to send through a gateway.
    NetworkKey.clear();
    const NumberOutcome outcome = numberRules(platform::toCp1250(SMSTelefon->text()));
    setStatus(outcome.status);
    if (outcome.network) {
        NetworkKey = outcome.network->key;
        // The budget changes only when a network is recognised; otherwise the last one stays in
        // force.
        SMSZnaki->setProperty("tag", outcome.network->charBudget);
        if (outcome.network->scheduling) {
            SMSDataTime->setEnabled(true);
        } else {
            // The box is unchecked before it is disabled; otherwise a delivery time chosen for the
            // previous network would stay on in a box the user can no longer reach.
            if (SMSDataTime->isChecked()) {
                SMSDataTime->setChecked(false);
                SMSDataTimeClick();
            }
            SMSDataTime->setEnabled(false);
        }
    }
    if (!outcome.refresh)
        return;
    // The label and the memo limit go back to the full budget before the recount, since
    // SMSMemoChange() sets a limit only when messageLength() returns one.
    SMSZnaki->setText(QString::number(charBudget()));
    SMSMemo->setMaxLength(charBudget());
    SMSMemoChange();
}

void TForm1::SMSDoClick()
{
    // The number comes from the current book and not from the list, so one replaced since the
    // start is found.
    const QByteArray number = m_contactBook.numberFor(platform::toCp1250(SMSDo->currentText()));
    setNumberField(platform::fromCp1250(number));
}

// The typing limit does not cut what the program puts in: a stored number goes in whole.
void TForm1::setNumberField(const QString &number)
{
    // The limit must be raised first: with the limit at 9, setText() would keep only 9 characters
    // of a 12-character number.
    fitNumberLimit(SMSTelefon, int(number.size()));
    SMSTelefon->setText(number);
}

void TForm1::SMSMemoChange()
{
    // Every edit of the memo or the sender passes here, so the delivery time is also checked as
    // the user types.
    bringForward();
    // The memo is measured with CR LF breaks and the sender in plain characters. An empty
    // NetworkKey is passed on when no network is known.
    const LengthOutcome outcome =
        messageLength(charBudget(), NetworkKey, SMSMemo->textLength(), int(SMSOd->text().size()));
    if (outcome.typingLimit)
        SMSMemo->setMaxLength(*outcome.typingLimit);
    SMSZnaki->setText(QString::number(outcome.remaining));
    SMSIle->setText(QString::number(outcome.smsCount) + u':');
    if (outcome.cutTo) {
        // Setting the shorter text signals a change, so this method runs again inside the call and
        // writes the labels anew for the cut text. LimitedMemo::setText() ignores equal text,
        // which ends the nesting once nothing more is cut.
        SMSMemo->setText(platform::fromCp1250(cutMessage(memoText(), *outcome.cutTo)));
        // Setting the text put the cursor at the start; it goes to the end so that typing
        // continues there.
        SMSMemo->moveCursor(QTextCursor::End);
    }
}

void TForm1::SMSWyczyscClick()
{
    SMSMemo->setText(QString());
    // Emptying the memo only recounts; this call also brings back the number's own status text and
    // the full budget.
    SMSTelefonChange();
}

void TForm1::SMSDataTimeClick()
{
    if (SMSDataTime->isChecked())
        bringForward();
    // The fields are enabled after bringForward(), so the user starts from a time that has been
    // checked.
    SMSCzas->setEnabled(SMSDataTime->isChecked());
    SMSData->setEnabled(SMSDataTime->isChecked());
}

void TForm1::watchConnection()
{
    const std::optional<QString> address = m_environment.localAddress();
    // No value means the address could not be told, and the last known state stays.
    if (!address)
        return;
    const bool online = !address->isEmpty() && *address != u"127.0.0.1"_s;
    // Only a change between online and offline is reported. Otherwise the status line would be
    // overwritten every second, a send's result included.
    if (online != OnlineFlag)
        IPStatusChanged(online, *address);
}

void TForm1::IPStatusChanged(bool online, const QString &address)
{
    OnlineFlag = online;
    setStatus(online ? u"Połączony (IP:"_s + address + u')' : u"Nie Połączony z Internetem!"_s);
}

void TForm1::SMSWyslijClick()
{
    // The modem route leaves before the checks below, because it needs neither a connection nor a
    // known network and checks the number itself.
    if (m_environment.send.route == SendRoute::Modem) {
        sendThroughModem();
        return;
    }
    if (!OnlineFlag) {
        setStatus(u"Komputer Nie Połączony z Internetem !!!"_s);
        return;
    }
    if (SMSMemo->toPlainText().isEmpty()) {
        setStatus(u"Wpisz Wiadomość !!!"_s);
        return;
    }
    // Spaces are tested separately from the key, so a number containing one is refused even if a
    // network was recognised.
    if (SMSTelefon->text().contains(u' ') || NetworkKey.isEmpty()) {
        setStatus(u"Zły Numer Telefonu sieci GSM !"_s);
        return;
    }
    // Events are processed during the exchange, so the button is disabled to keep a second send
    // from starting inside the first. It is also the sign that a send is under way and must be
    // enabled again on every way out.
    SMSWyslij->setEnabled(false);
    QByteArray body;
    QByteArray response;
    // A date typed only in part is passed on as a null date instead of the field's last valid one.
    const QDate date = SMSData->hasAcceptableInput() ? SMSData->date() : QDate();
    const SendSchedule schedule = makeSendSchedule(QDateTime::currentDateTime(), date,
                                                   SMSCzas->time(), SMSDataTime->isChecked());
    // The exchange gets a function instead of values, so the fields are read when it asks for them
    // and may have been edited since the click.
    const FieldReader read = [this] { return readFields(); };
    const Gateways &gateways = m_environment.gateways;
    QByteArray result;
    QString why;
    // The Era exchange takes no schedule, unlike the other two. A key that matches none of the
    // three would leave the result empty.
    if (NetworkKey == "PLUS")
        result = runPlusExchange(*SSMS, gateways, read, schedule, body, response, &why);
    else if (NetworkKey == "ERA")
        result = runEraExchange(*SSMS, gateways, read, body, response, &why);
    else if (NetworkKey == "IDEA")
        result = runIdeaExchange(*SSMS, gateways, read, schedule, body, response, &why);
    // The status text stays the gateway's; why it failed goes to its tool tip and the log.
    setStatus(result, why);
    if (!why.isEmpty())
        std::fprintf(stderr, "Depko: %s\n", qPrintable(why));
    SMSWyslij->setEnabled(true);
}

// The modem needs no internet connection, and takes any nine-digit number: numbers move
// between networks, so the prefix proves nothing. It cannot send at a chosen time.
void TForm1::sendThroughModem()
{
    if (SMSMemo->toPlainText().isEmpty()) {
        setStatus(u"Wpisz Wiadomość !!!"_s);
        return;
    }
    const std::optional<QString> number = modemNumber(platform::toCp1250(SMSTelefon->text()));
    if (!number) {
        setStatus(u"Zły Numer Telefonu sieci GSM !"_s);
        return;
    }
    SMSWyslij->setEnabled(false);
    // The fields are read once here, before sending, so the text sent and the part count describe
    // the same message.
    const SendFields fields = readFields();
    const QDate date = SMSData->hasAcceptableInput() ? SMSData->date() : QDate();
    const SendSchedule schedule = makeSendSchedule(QDateTime::currentDateTime(), date,
                                                   SMSCzas->time(), SMSDataTime->isChecked());
    // A delivery time other than 0 means one was chosen. The message is refused rather than sent
    // at once, and the button is enabled again before returning.
    if (schedule.deliveryMillis != 0) {
        setStatus(u"Modem Nie Wysyła o Określonej Porze !"_s,
                  u"Wysyłka o wybranej porze działa tylko przez bramki WWW; odznacz pole "
                  u"„Wyślij o określonej porze”, by wysłać od razu."_s);
        SMSWyslij->setEnabled(true);
        return;
    }
    // The parts are counted on the finished text, sender tag included, and not on the memo alone.
    const QString text = modemText(fields.senderTag, fields.message);
    const QString parts = describeParts(smsParts(text));
    // The route is made at the first modem send, which is also when the bus is first asked for.
    // Later sends reuse it with the same modem and deadline, and the window owns it.
    if (!m_modem) {
        m_modem = new ModemRoute(m_environment.modemBus(), this);
        m_modem->setModem(m_environment.send.modem);
        m_modem->setDeadline(m_environment.modemDeadline);
    }
    setStatus(u"Wysyłam Wiadomość SMS !"_s);
    // The outcome is returned only when the send is over; closeEvent() can cut it short through
    // abort().
    const ModemOutcome outcome = m_modem->send(*number, text);
    if (outcome.result == ModemResult::Sent) {
        setStatus(modemStatus(outcome.result), u"Wysłano przez modem: %1."_s.arg(parts));
    } else {
        setStatus(modemStatus(outcome.result), outcome.reason + u"\nWiadomość: %1."_s.arg(parts));
        std::fprintf(stderr, "Depko: %s\n", qPrintable(outcome.reason));
    }
    SMSWyslij->setEnabled(true);
}

void TForm1::SSMSStatus(const QString &text)
{
    // Connection messages reach the status line only while a send is under way, so a late one
    // cannot replace the result.
    if (!SMSWyslij->isEnabled()) {
        // The comparison is case sensitive: "Disconnected" has a small "c" inside and so does not
        // match "Connected".
        if (text.contains(u"Resolv"_s))
            setStatus(u"Szukam Serwera !"_s);
        else if (text.contains(u"Connecting"_s))
            setStatus(u"Łączę z Serwerem !"_s);
        else if (text.contains(u"Connected"_s))
            setStatus(u"Wysyłam Wiadomość SMS !"_s);
    }
    QCoreApplication::processEvents();
}

void TForm1::ProImage1Click()
{
    SecretPanel1->setActive(true);
}

void TForm1::SecretPanel1Click()
{
    // The banner, 299 by 59, does not fill the 305 by 65 panel, so the uncovered edge can be
    // clicked while nothing scrolls; such a click is ignored.
    if (SecretPanel1->isActive())
        SecretPanel1->setActive(false);
}

// Closing during a send ends the waiting request at once; the send then winds down and the
// program ends as usual.
void TForm1::closeEvent(QCloseEvent *event)
{
    // Which route is busy is not recorded, so both are told to stop. m_modem stays null until the
    // first modem send.
    if (!SMSWyslij->isEnabled()) {
        SSMS->abort();
        if (m_modem)
            m_modem->abort();
    }
    event->accept();
}

} // namespace depko
