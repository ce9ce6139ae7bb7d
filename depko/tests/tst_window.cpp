// SPDX-License-Identifier: MIT
#include "app/contactdropdown.h"
#include "app/limitedmemo.h"
#include "app/numberfield.h"
#include "app/secretpanel.h"
#include "app/tform1.h"
#include "app/tproimage.h"
#include "core/httpclient.h"
#include "core/httpmessage.h"
#include "loopbackserver.h"
#include "sim/gatewaysimulator.h"

#include "platform/cp1250.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;
using namespace depko;

// Lets the data tables of failureReason and faultyGateway carry a column of this type, the pieces
// in which a server sends its answer.
Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

// QTest::keyClicks takes Latin-1 only; this types any characters, one key event each.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        // Key_unknown with no modifier leaves the text as all the event says, so the widget can
        // only act on the character. sendEvent delivers it before returning.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

// Each x counts as one character, so the result uses up exactly count characters of a budget.
QString repeated(qsizetype count)
{
    return QString(count, u'x');
}

} // namespace

// Drives the real TForm1 and checks what it shows and what it sends. For each row init makes a new
// data folder, gateway simulator and window, set up through environment(); tests that need another
// gateway or an untouched window replace m_form. Handlers are called directly or reached by
// simulated keys and clicks. A send runs its event loop inside the click handler, so once the
// handler returns the send is over and its status can be compared at once, while timers set
// beforehand can act in the middle of it.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void windowAndTabOrder();
    void numberRulesDriveTheWindow();
    void sameTextRunsNoHandler();
    void memoTypingLimit();
    void memoLeavesOnTab();
    void calendarButton();
    void windowWhollyOnScreen();
    void inputMethodHeldToLimit();
    void senderCutsMessage();
    void clearButton();
    void sendRefusals_data();
    void sendRefusals();
    void sendsToSimulator();
    void scheduledPlusSend();
    void unreachableGateway();
    void failureReason_data();
    void failureReason();
    void faultyGateway_data();
    void faultyGateway();
    void transferStatusTexts();
    void closingDuringSendEndsIt();
    void connectionWatch();
    void schedulingBox();
    void sendsToEraAndIdea_data();
    void sendsToEraAndIdea();
    void credits();
    void creditsOnFirstUse();
    void windowIcon_data();
    void windowIcon();
    void pictureControl();
    void programEndsWhenClosedDuringSend();

private:
    TForm1::Environment environment() const;
    // A fresh, online window whose Plus gateway is `plusHost`, with a number and a message.
    void openPlusSend(const QByteArray &plusHost);
    std::unique_ptr<TForm1> m_form;
    // New for each row, so its request list starts empty and tests can compare the total without
    // noting an earlier size.
    std::unique_ptr<GatewaySimulator> m_simulator;
    std::unique_ptr<QTemporaryDir> m_data;
    QList<std::optional<QString>> m_addresses;
};

// Points all four gateway hosts at the simulator, so it has to be listening already, or port()
// would not give a usable number.
TForm1::Environment TestWindow::environment() const
{
    const QByteArray host = "127.0.0.1:" + QByteArray::number(m_simulator->port());
    TForm1::Environment env;
    env.gateways = {host, host, host, host, "sms@example.org"};
    // The list is looked at on every call, not copied, so a test can go offline after the window
    // was built by changing m_addresses and calling watchConnection.
    env.localAddress = [this]() -> std::optional<QString> {
        return m_addresses.isEmpty() ? std::optional<QString>(u"192.168.0.5"_s)
                                     : m_addresses.first();
    };
    // Answers yes to every question at once, so no dialog can halt a test.
    env.confirm = [](const QString &) { return true; };
    env.bookPath = m_data->filePath(u"kalwex/tools/SMSBook.txt"_s);
    return env;
}

// Leaves the window ready so that the next click on send goes to the given host: online, a 601
// number, which selects Plus, and a message that is not empty. It replaces the window from init,
// so pointers, connections and client settings belong after this call.
void TestWindow::openPlusSend(const QByteArray &plusHost)
{
    TForm1::Environment env = environment();
    env.gateways.plusHost = plusHost;
    m_form = std::make_unique<TForm1>(env);
    // A new window counts as offline until its first reading, and an offline window refuses to
    // send.
    m_form->watchConnection();
    m_form->show();
    m_form->SMSTelefon->setText(u"601234567"_s);
    m_form->SMSMemo->setText(u"x"_s);
}

void TestWindow::init()
{
    m_data = std::make_unique<QTemporaryDir>();
    m_simulator = std::make_unique<GatewaySimulator>();
    QVERIFY(m_simulator->listen());
    m_addresses.clear();
    m_form = std::make_unique<TForm1>(environment());
    // Takes the first reading now; otherwise the window would stay offline until its one-second
    // timer fires.
    m_form->watchConnection();
}

// The window goes before the simulator it may talk to. The data folder stays until the next init
// replaces it, so it outlasts the window that was given a path in it.
void TestWindow::cleanup()
{
    m_form.reset();
    m_simulator.reset();
}

// Rectangles are relative to the parent widget, as geometry() reports them. Some are meant to
// overlap: SMSData covers x 191 to 258 while SMSCzas starts at 255, and SMSMemo shares one column
// with the buttons beside it.
void TestWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("hint");
    QTest::newRow("SecretPanel1") << u"SecretPanel1"_s << QRect(0, 0, 305, 65) << QString();
    QTest::newRow("ProImage1") << u"ProImage1"_s << QRect(1, 1, 299, 59) << QString();
    QTest::newRow("SMSKOM") << u"SMSKOM"_s << QRect(1, 66, 303, 16) << QString();
    QTest::newRow("SMSDo") << u"SMSDo"_s << QRect(0, 83, 121, 17) << u"Do kogo wysłać"_s;
    QTest::newRow("SMSZapisz") << u"SMSZapisz"_s << QRect(121, 84, 47, 17) << u"Zapisz kontakt"_s;
    QTest::newRow("Label36") << u"Label36"_s << QRect(175, 85, 17, 13) << QString();
    QTest::newRow("SMSOd") << u"SMSOd"_s << QRect(199, 83, 105, 17) << u"Wiadomość Od:"_s;
    QTest::newRow("Label35") << u"Label35"_s << QRect(4, 104, 39, 13) << QString();
    QTest::newRow("SMSTelefon") << u"SMSTelefon"_s << QRect(49, 101, 72, 17)
                                << u"Numer  Telefonu  GSM  np:\n602123456 lub 501222222"_s;
    QTest::newRow("SMSSkasuj") << u"SMSSkasuj"_s << QRect(121, 102, 47, 17) << u"Skasuj kontakt"_s;
    QTest::newRow("SMSDataTime") << u"SMSDataTime"_s << QRect(172, 101, 17, 17)
                                 << u"Wyślij o określonej porze"_s;
    QTest::newRow("SMSData") << u"SMSData"_s << QRect(191, 101, 68, 17)
                             << u"Data Dostarczenia Wiadomości"_s;
    QTest::newRow("SMSCzas") << u"SMSCzas"_s << QRect(255, 101, 49, 17)
                             << u"Czas Dostarczenia Wiadomości"_s;
    QTest::newRow("SMSWyczysc") << u"SMSWyczysc"_s << QRect(255, 120, 50, 17)
                                << u"Wyczyść wiadomość"_s;
    QTest::newRow("SMSMemo") << u"SMSMemo"_s << QRect(0, 120, 256, 45) << u"Tekst Wiadomości"_s;
    QTest::newRow("Bevel13") << u"Bevel13"_s << QRect(255, 137, 50, 12) << QString();
    QTest::newRow("SMSIle") << u"SMSIle"_s << QRect(263, 139, 10, 8) << u"Tyle wyślesz SMS'ów"_s;
    QTest::newRow("SMSZnaki") << u"SMSZnaki"_s << QRect(273, 139, 29, 8)
                              << u"Liczba  Znaków,  które\nmożesz jeszcze wpisać"_s;
    QTest::newRow("SMSWyslij") << u"SMSWyslij"_s << QRect(255, 149, 50, 17)
                               << u"Wyślij wiadomość"_s;
}

void TestWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, hint);
    // Maps the names in the table to the window's members. A new row in layout_data needs an entry
    // here as well.
    const QHash<QString, QWidget *> controls = {{u"SecretPanel1"_s, m_form->SecretPanel1},
                                                {u"ProImage1"_s, m_form->ProImage1},
                                                {u"SMSKOM"_s, m_form->SMSKOM},
                                                {u"SMSDo"_s, m_form->SMSDo},
                                                {u"SMSZapisz"_s, m_form->SMSZapisz},
                                                {u"Label36"_s, m_form->Label36},
                                                {u"SMSOd"_s, m_form->SMSOd},
                                                {u"Label35"_s, m_form->Label35},
                                                {u"SMSTelefon"_s, m_form->SMSTelefon},
                                                {u"SMSSkasuj"_s, m_form->SMSSkasuj},
                                                {u"SMSDataTime"_s, m_form->SMSDataTime},
                                                {u"SMSData"_s, m_form->SMSData},
                                                {u"SMSCzas"_s, m_form->SMSCzas},
                                                {u"SMSWyczysc"_s, m_form->SMSWyczysc},
                                                {u"SMSMemo"_s, m_form->SMSMemo},
                                                {u"Bevel13"_s, m_form->Bevel13},
                                                {u"SMSIle"_s, m_form->SMSIle},
                                                {u"SMSZnaki"_s, m_form->SMSZnaki},
                                                {u"SMSWyslij"_s, m_form->SMSWyslij}};
    QWidget *control = controls.value(name);
    // A name not in the map gives a null pointer; the test stops here instead of reading through
    // it.
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->toolTip(), hint);
}

void TestWindow::windowAndTabOrder()
{
    QCOMPARE(m_form->windowTitle(), u"Kalwex - Tirlik V1.0"_s);
    QCOMPARE(m_form->size(), QSize(305, 167));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QVERIFY(m_form->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_form->SMSTelefon->maxLength(), 9);
    // These are the pickers' values before scheduling is first used; ticking the box replaces them
    // with the present day and time, as schedulingBox shows.
    QCOMPARE(m_form->SMSData->text(), u"07-09-00"_s);
    QCOMPARE(m_form->SMSCzas->dateTime(), QDateTime(QDate(2000, 9, 4), QTime(21, 14)));
    QVERIFY(m_form->SMSData->calendarPopup());
    // Without a number no network is chosen, so scheduling is not on offer yet.
    QVERIFY(!m_form->SMSDataTime->isEnabled());
    QVERIFY(!m_form->SMSData->isEnabled());
    QVERIFY(!m_form->SMSCzas->isEnabled());

    const QList<QWidget *> order = {m_form->SMSDo,      m_form->SMSZapisz, m_form->SMSOd,
                                    m_form->SMSTelefon, m_form->SMSSkasuj, m_form->SMSDataTime,
                                    m_form->SMSData,    m_form->SMSCzas,   m_form->SMSWyczysc,
                                    m_form->SMSWyslij,  m_form->SMSMemo};
    // Walk the focus chain once round; inner editors (a combo box's line edit) count as their
    // control.
    QList<QWidget *> chain;
    QWidget *at = m_form->SMSDo;
    // The focus chain is a ring, so the walk ends when it is back at SMSDo. Widgets that are
    // neither in the list nor direct children of a listed one, the window itself among them, are
    // passed over, and the contains check keeps a control and its inner editor from counting
    // twice.
    do {
        QWidget *control = order.contains(at) ? at : at->parentWidget();
        if (order.contains(control) && !chain.contains(control))
            chain.append(control);
        at = at->nextInFocusChain();
    } while (at != m_form->SMSDo);
    QCOMPARE(chain, order);
}

void TestWindow::numberRulesDriveTheWindow()
{
    // Typed key by key, so the number rules also run on the unfinished prefixes 6 and 60 before
    // 602 selects Era.
    QTest::keyClicks(m_form->SMSTelefon, u"602123456"_s);
    QCOMPARE(m_form->SMSKOM->text(), u"SMS - ERA GSM"_s);
    QCOMPARE(m_form->networkKey(), QByteArray("ERA"));
    QCOMPARE(m_form->SMSZnaki->text(), u"160"_s);
    QCOMPARE(m_form->SMSMemo->maxLength(), 160);
    QVERIFY(!m_form->SMSDataTime->isEnabled());

    m_form->SMSTelefon->setText(u"601"_s);
    QCOMPARE(m_form->SMSKOM->text(), u"SMS - PLUS GSM"_s);
    QCOMPARE(m_form->SMSZnaki->text(), u"1500"_s);
    QVERIFY(m_form->SMSDataTime->isEnabled());
    // Ticks the box, so that the change to Era below has something to undo.
    QTest::mouseClick(m_form->SMSDataTime, Qt::LeftButton);
    QVERIFY(m_form->SMSData->isEnabled());

    // Era unchecks the box, which disables both pickers, then disables the box.
    m_form->SMSTelefon->setText(u"604"_s);
    QVERIFY(!m_form->SMSDataTime->isChecked());
    QVERIFY(!m_form->SMSData->isEnabled());
    QVERIFY(!m_form->SMSCzas->isEnabled());

    // An unknown prefix keeps the last budget and refreshes the limit from it.
    m_form->SMSTelefon->setText(u"601"_s);
    m_form->SMSTelefon->setText(u"500123456"_s);
    QCOMPARE(m_form->SMSKOM->text(), u"Zły Numer Telefonu sieci GSM !"_s);
    QVERIFY(m_form->networkKey().isEmpty());
    QCOMPARE(m_form->charBudget(), 1500);
    QCOMPARE(m_form->SMSMemo->maxLength(), 1500);

    m_form->SMSTelefon->setText(u"6011a"_s);
    QCOMPARE(m_form->SMSKOM->text(), u"Używaj tylko cyfr np. 601123456 !!!"_s);

    m_form->SMSTelefon->clear();
    // Thirteen digits are typed and the field keeps the first nine; the rest are ignored, not
    // shifted in.
    QTest::keyClicks(m_form->SMSTelefon, u"6012345678901"_s);
    QCOMPARE(m_form->SMSTelefon->text(), u"601234567"_s);
}

// The handlers write to the status line and the counter, so a marker placed there survives only if
// setting an unchanged text does not run them. Each text is set once beforehand to make the second
// call a repeat.
void TestWindow::sameTextRunsNoHandler()
{
    m_form->SMSTelefon->setText(u"601000111"_s);
    m_form->SMSKOM->setText(u"marker"_s);
    m_form->SMSTelefon->setText(u"601000111"_s);
    QCOMPARE(m_form->SMSKOM->text(), u"marker"_s);

    m_form->SMSMemo->setText(u"abc"_s);
    m_form->SMSZnaki->setText(u"marker"_s);
    m_form->SMSMemo->setText(u"abc"_s);
    QCOMPARE(m_form->SMSZnaki->text(), u"marker"_s);
}

// Lengths count a line break as two characters, CR and LF, although toPlainText shows it as a
// single \n. So 157 characters and one Return make 159, which leaves room for a letter but not for
// another break.
void TestWindow::memoTypingLimit()
{
    m_form->SMSTelefon->setText(u"602123456"_s);
    LimitedMemo *memo = m_form->SMSMemo;
    memo->setFocus();
    memo->setText(repeated(157));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(memo->textLength(), 159);
    QTest::keyClick(memo, Qt::Key_Return); // a line break is two characters: no room
    QCOMPARE(memo->textLength(), 159);
    // One place is left: ą takes it and b is dropped, which brings the counter to 0.
    typeText(memo, u"ąb"_s);
    QCOMPARE(memo->toPlainText().right(2), u"\ną"_s);
    QCOMPARE(m_form->SMSZnaki->text(), u"0"_s);
    QCOMPARE(m_form->SMSIle->text(), u"1:"_s);

    // Ten places are left for the paste. It is cut to what fits, not refused as a whole.
    memo->setText(repeated(150));
    memo->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(u"12345\r\n6789"_s);
    memo->paste(); // 150 + "12345" + CR LF + "678" = 160
    QCOMPARE(memo->toPlainText(), repeated(150) + u"12345\n678"_s);
    QCOMPARE(memo->textLength(), 160);

    // The program's own changes are not limited by typing rules (they are cut by the count).
    memo->setMaxLength(5);
    memo->setText(u"abcdefgh"_s);
    QCOMPARE(memo->toPlainText(), u"abcdefgh"_s);
}

// Tab and Shift+Tab move on and back; a full memo loses nothing to them.
void TestWindow::memoLeavesOnTab()
{
    m_form->show();
    m_form->activateWindow();
    // Keyboard focus follows the active window, so focusWidget() would tell nothing before this.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->SMSTelefon->setText(u"602123456"_s);
    LimitedMemo *memo = m_form->SMSMemo;
    memo->setText(repeated(160));
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(memo->toPlainText(), repeated(160));
    // The memo is last in the tab order, so Tab wraps round to the first control, and Shift+Tab
    // below goes to the send button just before it.
    QCOMPARE(QApplication::focusWidget(), m_form->SMSDo);

    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), m_form->SMSWyslij);
    QCOMPARE(memo->toPlainText(), repeated(160));
}

// The calendar has its own hint, its title, and marked weekends; it is built when it first
// pops up, not with the window.
void TestWindow::calendarButton()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QDateEdit *date = m_form->SMSData;
    // Searches the children on purpose: calendarWidget() would itself build the calendar and hide
    // the fact that there was none.
    QVERIFY(!date->findChild<QCalendarWidget *>());
    // Five pixels from the right edge is on the drop-down button, five from the left is in the
    // text. One widget has to show a different hint at each.
    const QPoint button(date->width() - 5, date->height() / 2);
    const QPoint field(5, date->height() / 2);
    for (const auto &[at, hint] : {std::pair{button, u"Wybierz Date"_s},
                                   std::pair{field, u"Data Dostarczenia Wiadomości"_s}}) {
        // The tool tip event is sent directly, so no mouse has to rest on the widget. It needs
        // both the local position, which selects the hint, and the global one.
        QHelpEvent help(QEvent::ToolTip, at, date->mapToGlobal(at));
        QApplication::sendEvent(date, &help);
        QTRY_COMPARE(QToolTip::text(), hint);
        // Cleared so that the second round cannot read the first one's hint.
        QToolTip::hideText();
    }

    // No Plus or Idea number is set, so the picker is still disabled and would ignore the click.
    date->setEnabled(true);
    QTest::mouseClick(date, Qt::LeftButton, {}, button);
    QCalendarWidget *calendar = date->calendarWidget();
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->window()->windowTitle(), u"Wybierz Date"_s);
    QCOMPARE(calendar->weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(Qt::red));
    QCOMPARE(calendar->weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(Qt::red));
    calendar->window()->hide();
}

// Placement on the test's own screen; the small-screen cases are in the placement rule's table.
void TestWindow::windowWhollyOnScreen()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const QRect available = m_form->screen()->availableGeometry();
    QVERIFY(available.contains(m_form->frameGeometry()));
    // The fixed position is expected only where the whole frame fits there; on a smaller screen
    // just the containment above is checked.
    if (available.contains(QRect(QPoint(318, 499), m_form->frameGeometry().size())))
        QCOMPARE(m_form->frameGeometry().topLeft(), QPoint(318, 499));
}

// Text from an input method arrives as one commit, not as key presses, so the limit has to hold on
// that path too. With 158 of 160 used, two of the three letters go in at the cursor and c is
// dropped.
void TestWindow::inputMethodHeldToLimit()
{
    m_form->SMSTelefon->setText(u"602123456"_s);
    LimitedMemo *memo = m_form->SMSMemo;
    memo->setText(repeated(158));
    memo->moveCursor(QTextCursor::Start);
    QInputMethodEvent commit;
    commit.setCommitString(u"ąbc"_s);
    QApplication::sendEvent(memo, &commit);
    QCOMPARE(memo->toPlainText(), u"ąb"_s + repeated(158));

    // With the memo full, a further commit must change nothing, not push out text at the end.
    QInputMethodEvent more;
    more.setCommitString(u"d"_s);
    QApplication::sendEvent(memo, &more);
    QCOMPARE(memo->toPlainText(), u"ąb"_s + repeated(158));
    QCOMPARE(m_form->SMSZnaki->text(), u"0"_s);
}

// A sender uses part of the same budget, so entering one shortens a full message from its end. For
// Era the sender Jan takes 11 characters, 8 and the name's 3, which leaves 149 of 160.
void TestWindow::senderCutsMessage()
{
    m_form->SMSTelefon->setText(u"602123456"_s);
    m_form->SMSMemo->setText(repeated(160));
    QCOMPARE(m_form->SMSZnaki->text(), u"0"_s);
    m_form->SMSOd->setText(u"Jan"_s);
    QCOMPARE(m_form->SMSMemo->toPlainText(), repeated(149));
    QCOMPARE(m_form->SMSZnaki->text(), u"0"_s);
    QCOMPARE(m_form->SMSIle->text(), u"1:"_s);
    QCOMPARE(m_form->SMSMemo->maxLength(), 149);

    // A cut that falls inside a line break leaves no lone CR behind.
    m_form->SMSOd->clear();
    // 158, two for the break and two letters make 162, so the count cuts the last two and 160
    // remain.
    m_form->SMSMemo->setText(repeated(158) + u"\r\nab"_s);
    QCOMPARE(m_form->SMSMemo->textLength(), 160);
    m_form->SMSOd->setText(u"J"_s); // remaining -11: keep 151 characters
    QCOMPARE(m_form->SMSMemo->toPlainText(), repeated(151));
}

void TestWindow::clearButton()
{
    m_form->SMSTelefon->setText(u"601"_s);
    m_form->SMSOd->setText(u"Jan"_s);
    m_form->SMSMemo->setText(u"Ala ma kota"_s);
    // Clearing has to put the network's name back in the status line; the marker would show if it
    // did not.
    m_form->SMSKOM->setText(u"marker"_s);
    QTest::mouseClick(m_form->SMSWyczysc, Qt::LeftButton);
    QVERIFY(m_form->SMSMemo->toPlainText().isEmpty());
    // The sender stays after clearing, and for Plus "(Od:Jan) " takes 9 of the 1500 characters.
    QCOMPARE(m_form->SMSZnaki->text(), u"1491"_s);
    QCOMPARE(m_form->SMSKOM->text(), u"SMS - PLUS GSM"_s);
}

// Each row fails one check that comes before any connection is made. The blank in "601 2" spoils a
// number whose prefix alone would select Plus.
void TestWindow::sendRefusals_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("status");
    QTest::newRow("offline") << false << u"601234567"_s << u"x"_s
                             << u"Komputer Nie Połączony z Internetem !!!"_s;
    QTest::newRow("empty message")
        << true << u"601234567"_s << QString() << u"Wpisz Wiadomość !!!"_s;
    QTest::newRow("unknown network")
        << true << u"500123456"_s << u"x"_s << u"Zły Numer Telefonu sieci GSM !"_s;
    QTest::newRow("blank in number")
        << true << u"601 2"_s << u"x"_s << u"Zły Numer Telefonu sieci GSM !"_s;
}

void TestWindow::sendRefusals()
{
    QFETCH(bool, online);
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QString, status);
    if (!online) {
        // Loopback counts as offline. The window learns of it only at its next reading, hence the
        // call below.
        m_addresses = {u"127.0.0.1"_s};
        m_form->watchConnection();
        QVERIFY(!m_form->isOnline());
    }
    // Setting the number writes the network to the status line, so the click has to come after
    // both texts for the refusal to be what remains.
    m_form->SMSTelefon->setText(number);
    m_form->SMSMemo->setText(message);
    m_form->SMSWyslijClick();
    QCOMPARE(m_form->SMSKOM->text(), status);
    QVERIFY(m_form->SMSWyslij->isEnabled());
    // A refusal sends nothing, not even the start of a request.
    QVERIFY(m_simulator->requests().isEmpty());
}

void TestWindow::sendsToSimulator()
{
    QTest::keyClicks(m_form->SMSTelefon, u"601234567"_s);
    m_form->SMSMemo->setFocus();
    // Typed through typeText because keyClicks cannot carry ś and ć.
    typeText(m_form->SMSMemo, u"Cześć & do zobaczenia"_s);
    // The sender is entered last, yet it stands before the message in the request.
    QTest::keyClicks(m_form->SMSOd, u"Jan"_s);
    QTest::mouseClick(m_form->SMSWyslij, Qt::LeftButton);
    QCOMPARE(m_form->SMSKOM->text(), u"Wiadomość SMS Wysłana !"_s);
    QVERIFY(m_form->SMSWyslij->isEnabled());
    QCOMPARE(m_simulator->requests().size(), 1);
    const QByteArray request = m_simulator->requests().first();
    QVERIFY(request.startsWith("POST /cgi-bin/mail2sms.pl HTTP/1.0\r\n"));
    // The text goes out as Windows-1250 bytes with its spaces as they are, but & becomes %26,
    // since a bare & would end the field. The hour after godz= depends on the clock and is not
    // compared.
    QVERIFY(request.contains("&tekst=(Od:Jan) " + platform::toCp1250(u"Cześć %26 do zobaczenia"_s) +
                             "&potwierdzenie=OFF&dzien=dzisiaj&godz="));
}

void TestWindow::scheduledPlusSend()
{
    m_form->SMSTelefon->setText(u"601234567"_s);
    m_form->SMSMemo->setText(u"Jutro"_s);
    // The click has to come before the pickers are set, because ticking the box puts the present
    // day and time into them.
    QTest::mouseClick(m_form->SMSDataTime, Qt::LeftButton);
    // A day ahead keeps the chosen time in the future at whatever hour the test runs.
    const QDateTime tomorrow = QDateTime::currentDateTime().addDays(1);
    m_form->SMSData->setDate(tomorrow.date());
    m_form->SMSCzas->setDateTime(QDateTime(tomorrow.date(), QTime(18, 30)));
    m_form->SMSWyslijClick();
    QCOMPARE(m_form->SMSKOM->text(), u"Wiadomość SMS Przyjęta !"_s);
    // Day and month go out without leading zeros: 5 March 2031 would be 5.3.2031.
    const QByteArray day = QByteArray::number(tomorrow.date().day()) + '.' +
                           QByteArray::number(tomorrow.date().month()) + '.' +
                           QByteArray::number(tomorrow.date().year());
    // value(0) gives an empty array when nothing was sent, so the check fails without reading past
    // the list.
    QVERIFY(
        m_simulator->requests().value(0).endsWith("&dzien=" + day + "&termin=ON&godz=18&min=30"));
}

void TestWindow::unreachableGateway()
{
    // The system picks a free port for the probe, which then closes at the end of the block.
    // Nothing listens there any more, so a connection is refused at once and no time-out is
    // needed.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    const QByteArray host = "127.0.0.1:" + QByteArray::number(port);
    openPlusSend(host);
    m_form->SMSWyslijClick();
    QCOMPARE(m_form->SMSKOM->text(), u"Nieznany Błąd !!!"_s);
    QCOMPARE(m_form->SMSKOM->toolTip(),
             u"Serwer %1 odmówił połączenia."_s.arg(QString::fromLatin1(host)));
    QVERIFY(m_form->SMSWyslij->isEnabled());
}

// The status stays "Nieznany Błąd !!!"; its tool tip says why, naming the host. Another
// status leaves no tool tip behind.
void TestWindow::failureReason_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("reason");
    const QString unknown = u"Nieznany Błąd !!!"_s;
    QTest::newRow("not HTTP") << QList<QByteArray>{"SSH-2.0-x\r\n\r\n"} << unknown
                              << u"Odpowiedź serwera %1 nie jest odpowiedzią HTTP."_s;
    // The status code decides before the body is looked at, so the reason names 503 and not a
    // missing phrase.
    QTest::newRow("HTTP status") << QList<QByteArray>{"HTTP/1.0 503 Busy\r\n\r\nlater"} << unknown
                                 << u"Serwer %1 odpowiedział kodem HTTP 503."_s;
    QTest::newRow("no phrase recognised")
        << QList<QByteArray>{"HTTP/1.0 200 OK\r\n\r\n<p>Witamy</p>"} << unknown
        << u"Odpowiedź serwera %1 nie zawiera żadnego znanego zwrotu."_s;
    QTest::newRow("sent: no reason")
        << QList<QByteArray>{"HTTP/1.0 200 OK\r\n\r\n" +
                             platform::toCp1250(u"Wiadomość została wysłana"_s)}
        << u"Wiadomość SMS Wysłana !"_s << QString();
}

void TestWindow::failureReason()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QString, status);
    QFETCH(QString, reason);
    LoopbackServer server;
    server.pieces = pieces;
    // The HTTP/1.0 answers give no length, so closing the connection is what marks their end.
    server.closeAfter = true;
    openPlusSend(server.host());
    // Planted so that the row without a reason shows that a send removes an old tool tip.
    m_form->SMSKOM->setToolTip(u"from an earlier send"_s);
    m_form->SMSWyslijClick();
    QCOMPARE(m_form->SMSKOM->text(), status);
    QCOMPARE(m_form->SMSKOM->toolTip(),
             reason.isEmpty() ? QString() : reason.arg(QString::fromLatin1(server.host())));
}

void TestWindow::faultyGateway_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("status");
    const QString unknown = u"Nieznany Błąd !!!"_s;
    const QByteArray sentPhrase = platform::toCp1250(u"<p>Wiadomość została wysłana</p>"_s);
    const QByteArray takenPhrase = platform::toCp1250(u"<p>SMS został przyjęty</p>"_s);
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // The headers and then twelve pieces of 128 KiB, 1.5 MiB in all, with no end marked.
    QList<QByteArray> endless{"HTTP/1.0 200 OK\r\n\r\n"};
    for (int i = 0; i < 12; ++i)
        endless.append(QByteArray(128 * 1024, 'a'));
    QList<QByteArray> endlessAfterPhrase = endless;
    // Position 1 is right after the headers, so the phrase arrives ahead of all the filler.
    endlessAfterPhrase.insert(1, sentPhrase);

    // No piece and no closing: only the client's silence time-out can end this send.
    QTest::newRow("accepts and says nothing") << QList<QByteArray>() << false << unknown;
    QTest::newRow("closes in the headers")
        << QList<QByteArray>{"HTTP/1.0 200 OK\r\nContent-Ty"} << true << unknown;
    // The success phrase is there, but without an HTTP status line the answer does not count.
    QTest::newRow("garbage status line")
        << QList<QByteArray>{"<html>" + sentPhrase + "</html>\r\n\r\n"} << true << unknown;
    QTest::newRow("endless body") << endless << false << unknown;
    // Reaching the cap is no failure in itself: the phrase received before it still earns the sent
    // status.
    QTest::newRow("endless body after the phrase")
        << endlessAfterPhrase << false << u"Wiadomość SMS Wysłana !"_s;
    // fff announces 4095 bytes and far fewer come. What did arrive before the close is still
    // searched for a phrase.
    QTest::newRow("chunk larger than sent, then closed")
        << QList<QByteArray>{chunked, "fff\r\n" + takenPhrase} << true
        << u"Wiadomość SMS Przyjęta !"_s;
    QTest::newRow("chunk larger than sent, kept open")
        << QList<QByteArray>{chunked, "fff\r\nonly this"} << false << unknown;
    // A size that is not hexadecimal makes the answer unusable, although a success phrase follows
    // it.
    QTest::newRow("chunk size not hex")
        << QList<QByteArray>{chunked, "zz\r\n" + sentPhrase + "\r\n0\r\n\r\n"} << true << unknown;
}

// A broken gateway ends the send with the status its answer earns, the button back, and the
// client holding no more than the body cap and one read.
void TestWindow::faultyGateway()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(bool, closes);
    QFETCH(QString, status);
    LoopbackServer server;
    server.pieces = pieces;
    server.closeAfter = closes;
    openPlusSend(server.host());
    // Set on the client of the window that openPlusSend has just made. The short time keeps the
    // rows whose server stays open from waiting out the normal time-out.
    m_form->client().setSilenceTimeout(std::chrono::milliseconds(300));
    QTest::mouseClick(m_form->SMSWyslij, Qt::LeftButton);
    QCOMPARE(m_form->SMSKOM->text(), status);
    QVERIFY(m_form->SMSWyslij->isEnabled());
    // A failed answer must not lead to a second attempt, which could deliver a message twice.
    QCOMPARE(server.requests.size(), 1);
    // These servers' headers are short; what is left is the body cap and one read.
    QVERIFY2(m_form->client().peakHeldBytes() <= http::maxBodySize + HttpClient::readChunk + 1024,
             QByteArray::number(m_form->client().peakHeldBytes()));
}

void TestWindow::transferStatusTexts()
{
    openPlusSend("localhost:" + QByteArray::number(m_simulator->port()));
    QStringList seen;
    bool disabled = true;
    // Slots run in the order they were connected. The window connected its own first, so here the
    // status line already shows the text for this notice.
    connect(&m_form->client(), &HttpClient::status, this, [&] {
        seen.append(m_form->SMSKOM->text());
        disabled = disabled && !m_form->SMSWyslij->isEnabled();
    });
    m_form->SMSWyslijClick();
    // Several notices may leave the same text standing; only the order of the different ones
    // matters.
    seen.removeDuplicates();
    QCOMPARE(seen, (QStringList{u"Szukam Serwera !"_s, u"Łączę z Serwerem !"_s,
                                u"Wysyłam Wiadomość SMS !"_s}));
    QVERIFY(disabled);
    QCOMPARE(m_form->SMSKOM->text(), u"Wiadomość SMS Wysłana !"_s);

    // Outside a send the client's notices leave the status line alone.
    m_form->SSMSStatus(u"Connecting to localhost."_s);
    QCOMPARE(m_form->SMSKOM->text(), u"Wiadomość SMS Wysłana !"_s);
}

void TestWindow::closingDuringSendEndsIt()
{
    LoopbackServer silent;
    silent.silent = true;
    openPlusSend(silent.host());
    // The send's own event loop lets this timer fire while SMSWyslijClick below has not returned.
    QTimer::singleShot(100, m_form.get(), [this] { m_form->close(); });
    QElapsedTimer timer;
    timer.start();
    m_form->SMSWyslijClick();
    QVERIFY2(timer.elapsed() < 10000, "the send must not wait for the silence time-out");
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_form->SMSWyslij->isEnabled());
    // The request had arrived before the window closed, so the send was really waiting for an
    // answer.
    QCOMPARE(silent.requests.size(), 1);
}

void TestWindow::connectionWatch()
{
    // The window from init has already taken a reading; a new one shows the state before the
    // first.
    m_form = std::make_unique<TForm1>(environment());
    QCOMPARE(m_form->SMSKOM->text(), u"Kalwex - SMS"_s);
    QVERIFY(!m_form->isOnline());
    QCOMPARE(m_form->IP->interval(), 1000);
    QVERIFY(m_form->IP->isActive());

    m_form->watchConnection();
    QCOMPARE(m_form->SMSKOM->text(), u"Połączony (IP:192.168.0.5)"_s);
    QVERIFY(m_form->isOnline());

    m_form->SMSKOM->setText(u"marker"_s);
    // The text is written only when the state changes, so other messages in the status line are
    // not overwritten each second.
    m_form->watchConnection(); // no change, no text
    QCOMPARE(m_form->SMSKOM->text(), u"marker"_s);

    m_addresses = {std::nullopt}; // a failed reading changes nothing
    m_form->watchConnection();
    QVERIFY(m_form->isOnline());

    // An empty address is a valid reading that means no connection, unlike nullopt above.
    m_addresses = {u""_s};
    m_form->watchConnection();
    QCOMPARE(m_form->SMSKOM->text(), u"Nie Połączony z Internetem!"_s);
    QVERIFY(!m_form->isOnline());

    // Loopback is offline as well, so going from an empty address to this one is no change and
    // leaves the marker.
    m_addresses = {u"127.0.0.1"_s};
    m_form->SMSKOM->setText(u"marker"_s);
    m_form->watchConnection();
    QCOMPARE(m_form->SMSKOM->text(), u"marker"_s);
}

void TestWindow::schedulingBox()
{
    m_form->SMSTelefon->setText(u"501222222"_s);
    QVERIFY(m_form->SMSDataTime->isEnabled());
    QVERIFY(!m_form->SMSDataTime->isChecked());
    const QDateTime before = QDateTime::currentDateTime();
    // Put back to an old value so that the tick has to change it for the comparison below to hold.
    m_form->SMSCzas->setDateTime(QDateTime(QDate(2000, 9, 4), QTime(21, 14)));
    QTest::mouseClick(m_form->SMSDataTime, Qt::LeftButton);
    QVERIFY(m_form->SMSCzas->isEnabled());
    QVERIFY(m_form->SMSData->isEnabled());
    QCOMPARE(m_form->SMSData->date(), QDate::currentDate());
    // The second of slack allows for a picker that keeps no fractions of a second.
    QVERIFY(m_form->SMSCzas->dateTime() >= before.addSecs(-1));
    QTest::mouseClick(m_form->SMSDataTime, Qt::LeftButton);
    QVERIFY(!m_form->SMSCzas->isEnabled());
    QVERIFY(!m_form->SMSData->isEnabled());
}

void TestWindow::sendsToEraAndIdea_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QByteArray>("lastBodyPart");
    // Era takes three requests for one message, and only the last carries the text. Spaces become
    // + and & becomes %26 there, and the sender has a field of its own, podpis.
    QTest::newRow("era") << u"602123456"_s << 3
                         << QByteArray("&message=Ala+%26+Ola&podpis=(Od:Jan)+&kontakt=");
    QTest::newRow("idea") << u"501222222"_s << 1 << QByteArray("&SENDER=Jan&RECIPIENT=501222222&");
}

void TestWindow::sendsToEraAndIdea()
{
    QFETCH(QString, number);
    QFETCH(int, requests);
    QFETCH(QByteArray, lastBodyPart);
    m_form->SMSTelefon->setText(number);
    m_form->SMSOd->setText(u"Jan"_s);
    m_form->SMSMemo->setText(u"Ala & Ola"_s);
    m_form->SMSWyslijClick();
    QCOMPARE(m_form->SMSKOM->text(), u"Wiadomość SMS Wysłana !"_s);
    QVERIFY(m_form->SMSWyslij->isEnabled());
    QCOMPARE(m_simulator->requests().size(), requests);
    QVERIFY(m_simulator->requests().last().contains(lastBodyPart));
}

void TestWindow::credits()
{
    SecretPanel *panel = m_form->SecretPanel1;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QCOMPARE(panel->interval(), 60);
    QCOMPARE(panel->lines().size(), 27);
    QVERIFY(m_form->ProImage1->isVisible());
    QVERIFY(!panel->isActive());

    // The handler must not act as a toggle: called while the credits stand still, it neither
    // starts them nor hides the picture.
    m_form->SecretPanel1Click(); // not running: nothing to stop
    QVERIFY(m_form->ProImage1->isVisible());

    // The picture lies over the credits; clicking it hides it and starts them, and a click on the
    // panel reverses both.
    QTest::mouseClick(m_form->ProImage1, Qt::LeftButton);
    QVERIFY(panel->isActive());
    QVERIFY(!m_form->ProImage1->isVisible());
    const int top = panel->firstLineTop();
    QTRY_VERIFY(panel->firstLineTop() < top); // the lines move up

    QTest::mouseClick(panel, Qt::LeftButton);
    QVERIFY(!panel->isActive());
    QVERIFY(m_form->ProImage1->isVisible());
}

// The credit lines are made when the credits first run: on a window that never listed them,
// the first click scrolls the whole text in, its Polish letters intact.
void TestWindow::creditsOnFirstUse()
{
    // The lines scroll as at 60 ms a step, only faster.
    TForm1::Environment env = environment();
    // Two milliseconds a step in place of 60 brings the text into view about thirty times sooner.
    env.creditsInterval = std::chrono::milliseconds(2);
    m_form = std::make_unique<TForm1>(env);
    SecretPanel *panel = m_form->SecretPanel1;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QTest::mouseClick(m_form->ProImage1, Qt::LeftButton);
    QVERIFY(panel->isActive());

    // Four blank lines lead; wait until the fifth, the first with text, is inside the panel.
    const QRect area = panel->contentsRect();
    const int lineHeight = panel->fontMetrics().height();
    // The top of the first line plus five line heights is the lower edge of the fifth line, so the
    // wait ends when that line is wholly above the panel's bottom.
    QTRY_VERIFY(panel->firstLineTop() + 5 * lineHeight < area.bottom());
    const QImage shown = panel->grab(area).toImage();
    int dark = 0;
    // Counts pixels darker than middle grey as text. More than 20 are asked for, so a few stray
    // dark pixels do not pass as a line.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
    }
    QVERIFY2(dark > 20, "no text drawn in the scrolling credits");

    // lines() is first called here, after the drawing was checked, so what was drawn cannot owe
    // anything to this call.
    QCOMPARE(panel->lines().size(), 27);
    QCOMPARE(panel->lines().at(4), u"Ten program to tylko część większego programu"_s);
    QCOMPARE(panel->lines().at(8), u"który można zassać z naszej strony:"_s);
}

void TestWindow::windowIcon_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 24, 32, 48, 64, 96})
        QTest::addRow("%d px", size) << size;
}

// The icon comes as raw pixels drawn from the logo: each size is there, in the logo's colours
// (a blue bubble around a white letter, transparent outside).
void TestWindow::windowIcon()
{
    QFETCH(int, size);
    const QIcon icon = m_form->windowIcon();
    // Asks for the exact size, because pixmap() alone could hand back a scaled copy of another
    // one.
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    // The ratio of 1.0 keeps the image at size pixels on a high-density screen too.
    const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(size / 2, size / 2), QColor(Qt::white));
    // The sample point scales with the icon: row 31 at 48 pixels, 10 at 16 and 62 at 96.
    QCOMPARE(image.pixelColor(size / 2, size * 31 / 48), QColor(0x1c, 0x3f, 0xa8));
    QCOMPARE(m_form->ProImage1->picture().size(), QSize(213, 46));
}

void TestWindow::pictureControl()
{
    TProImage image;
    QCOMPARE(image.size(), QSize(105, 105));
    QPixmap picture(20, 10);
    picture.fill(Qt::blue);
    image.setPicture(picture);
    QVERIFY(!image.isOpaque()); // smaller than the control and not stretched
    // Stretched, the picture covers the whole control and nothing behind can show through, until
    // transparency is set.
    image.setStretch(true);
    QVERIFY(image.isOpaque());
    image.setTransparent(true);
    QVERIFY(!image.isOpaque());
    image.setTransparent(false);
    image.setStretch(false);
    // The control takes the picture's 20 by 10 pixels, so it is covered completely and opaque even
    // without stretching.
    image.setAutoSize(true);
    QCOMPARE(image.size(), QSize(20, 10));
    QVERIFY(image.isOpaque());

    // Tiled: the picture repeats from the top-left corner over the whole control.
    QImage tile(3, 2, QImage::Format_RGB32);
    tile.fill(Qt::red);
    // One green pixel marks each tile's top-left corner. With tiles of 3 by 2, green is due at (3,
    // 2) and (6, 4), while (4, 3) falls on (1, 1) within its tile and is red.
    tile.setPixelColor(0, 0, Qt::green);
    TProImage tiled;
    tiled.setPicture(QPixmap::fromImage(tile));
    tiled.setTiled(true);
    tiled.resize(7, 5);
    const QImage shown = tiled.grab().toImage();
    QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(shown.pixelColor(3, 2), QColor(Qt::green));
    QCOMPARE(shown.pixelColor(6, 4), QColor(Qt::green));
    QCOMPARE(shown.pixelColor(4, 3), QColor(Qt::red));
}

// The application's own loop, as in the program: closing the window mid-send ends it promptly.
void TestWindow::programEndsWhenClosedDuringSend()
{
    LoopbackServer silent;
    silent.silent = true;
    openPlusSend(silent.host());
    bool sendReturned = false;
    // Starts the send from inside the application's loop, so that the send's own loop runs nested
    // in exec() as it does after a real click.
    QTimer::singleShot(0, m_form.get(), [&] {
        m_form->SMSWyslijClick();
        sendReturned = true;
    });
    QTimer::singleShot(200, m_form.get(), [this] { m_form->close(); });
    // If closing did not end the program, exec() would run on for good. After 20 seconds the guard
    // makes it return 1, which fails the comparison with 0.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QApplication::exit(1); });
    guard.start(20000);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(timer.elapsed() < 10000);
    // The send handler runs on top of exec(), which cannot return before it; the flag also shows
    // that the send was started at all.
    QVERIFY(sendReturned);
}

// Makes a QApplication, which the widgets, the clipboard and the focus checks need.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
