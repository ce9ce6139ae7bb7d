// SPDX-License-Identifier: MIT
// The window's send through a modem, against the modem service stand-in on a private bus, and
// the keyboard, tool tip and paste behaviour of its controls.
#include "app/contactdropdown.h"
#include "app/limitedmemo.h"
#include "app/numberfield.h"
#include "app/tform1.h"
#include "sim/modemsimulator.h"
#include "sim/privatebus.h"
#include "windowsupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace depko;
using depko::sim::ModemBehaviour;

// Each modem case runs a real send from the form, over a private message bus, to a simulated
// modem, and then compares the form's status line and tool tip with what the simulator recorded.
// init() gives every test a fresh offline form; openModemWindow() swaps it for one on the modem
// route with its own pair of bus connections, which cleanup() closes. The keyboard, paste and tool
// tip cases keep the form from init(), so they run even when no bus could be started. Declaring
// the metatype lets ModemBehaviour serve as a column type in the data tables.
Q_DECLARE_METATYPE(depko::sim::ModemBehaviour)

class TestWindowModem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modemSend_data();
    void modemSend();
    void modemRefusals_data();
    void modemRefusals();
    void scheduledSendRefused();
    void closingDuringModemSendEndsIt();

    void returnPressesFocusedButton_data();
    void returnPressesFocusedButton();
    void calendarFromKeyboard_data();
    void calendarFromKeyboard();
    void toolTipGoesWithItsStatus();
    void pastedNumberForms_data();
    void pastedNumberForms();
    void pasteFromContextMenu();

private:
    // A window on the modem route, online or not, with the stand-in holding one modem.
    void openModemWindow(ModemBehaviour behaviour);

    // One bus serves the whole run, while the connections on it are made anew for each modem
    // window.
    sim::PrivateBus m_bus;
    bool m_haveBus = false;
    // Declared before the form so that it is destroyed after it: the form's book path lies in this
    // directory.
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<sim::ModemSimulator> m_simulator;
    std::unique_ptr<TForm1> m_form;
    // Names of the connections opened by the current test, kept so that cleanup() can close them.
    QStringList m_names;
    // Counts up over the whole run and is not reset by cleanup(), so a connection name is not used
    // twice.
    int m_connections = 0;
};

void TestWindowModem::initTestCase()
{
    QString error;
    // A failed start is not a test failure: the flag stays false, the modem cases skip themselves
    // and the others still run.
    m_haveBus = m_bus.start(QFINDTESTDATA("../sim/system-bus.conf"), &error);
    if (!m_haveBus)
        qWarning("no private bus, modem cases skipped: %s", qPrintable(error));
}

void TestWindowModem::init()
{
    m_data = std::make_unique<QTemporaryDir>();
    TForm1::Environment env = testsupport::offlineEnvironment(m_data->filePath(u"SMSBook.txt"_s));
    m_form = std::make_unique<TForm1>(env);
}

// The order matters: the form and the simulator go first, while their connections are still open,
// and only then are the connections dropped by name. This also runs after a failed or skipped
// test.
void TestWindowModem::cleanup()
{
    m_form.reset();
    m_simulator.reset();
    for (const QString &name : std::as_const(m_names))
        QDBusConnection::disconnectFromBus(name);
    m_names.clear();
}

// Replaces the form made by init(). The simulator is started and given its modem before the form
// exists, so the form finds both already on the bus.
void TestWindowModem::openModemWindow(ModemBehaviour behaviour)
{
    // The two ends get separate connections, simulator-1 and client-1 for the first window.
    // connectToBus() hands back the existing connection when a name is already taken, so fresh
    // names are what keep the tests apart.
    const QString simulatorName = u"simulator-%1"_s.arg(++m_connections);
    const QString clientName = u"client-%1"_s.arg(m_connections);
    m_names << simulatorName << clientName;
    m_simulator = std::make_unique<sim::ModemSimulator>(
        QDBusConnection::connectToBus(m_bus.address(), simulatorName));
    QVERIFY(m_simulator->start());
    m_simulator->addModem(behaviour, u"861234567890123"_s);

    TForm1::Environment env;
    // Loopback addresses keep a send that took the gateway route by mistake from leaving the
    // machine.
    env.gateways = {"127.0.0.1:9", "127.0.0.1:9", "127.0.0.1:9", "127.0.0.1:9", "a@b.pl"};
    // No internet connection: the modem needs none.
    env.localAddress = [] { return std::optional<QString>(u"127.0.0.1"_s); };
    env.confirm = [](const QString &) { return true; };
    env.bookPath = m_data->filePath(u"SMSBook.txt"_s);
    env.send.route = SendRoute::Modem;
    const QString address = m_bus.address();
    // Address and name are captured by value because the form can call this after
    // openModemWindow() has returned.
    env.modemBus = [address, clientName] {
        return QDBusConnection::connectToBus(address, clientName);
    };
    // Bounds the wait for a modem that does not answer, so such a case costs seconds at most.
    env.modemDeadline = 2s;
    m_form = std::make_unique<TForm1>(env);
    m_form->watchConnection();
    m_form->show();
}

void TestWindowModem::modemSend_data()
{
    QTest::addColumn<ModemBehaviour>("behaviour");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("toolTip"); // a part of it
    // The text sent is "(Od:Jan) " (9 characters), "Zażółć" (6), a line break and "gęślą" (5), 21
    // in all. Letters such as ż and ę are outside the GSM 7-bit alphabet, hence UCS-2, and 21 is
    // within the 70 characters one such SMS holds.
    QTest::newRow("sent") << ModemBehaviour::Sends << u"Wiadomość SMS Wysłana !"_s
                          << u"Wysłano przez modem: 1 SMS, alfabet UCS-2."_s;
    QTest::newRow("refused") << ModemBehaviour::Fails << u"Nieznany Błąd !!!"_s
                             << u"Sieć odrzuciła wiadomość"_s;
    QTest::newRow("locked") << ModemBehaviour::Locked << u"Nieznany Błąd !!!"_s
                            << u"karta SIM jest zablokowana"_s;
    QTest::newRow("vanished") << ModemBehaviour::Vanishes << u"Nieznany Błąd !!!"_s << u"zniknął"_s;
}

void TestWindowModem::modemSend()
{
    if (!m_haveBus)
        QSKIP("no private bus");
    QFETCH(ModemBehaviour, behaviour);
    QFETCH(QString, status);
    QFETCH(QString, toolTip);
    openModemWindow(behaviour);
    // A prefix of no network in the table: on this route it does not block.
    QTest::keyClicks(m_form->SMSTelefon, u"500123456"_s);
    m_form->SMSMemo->setText(u"Zażółć\ngęślą"_s);
    QTest::keyClicks(m_form->SMSOd, u"Jan"_s);
    // The click returns only when the send has ended, so the checks below need no waiting.
    QTest::mouseClick(m_form->SMSWyslij, Qt::LeftButton);
    QCOMPARE(m_form->SMSKOM->text(), status);
    QVERIFY2(m_form->SMSKOM->toolTip().contains(toolTip), qPrintable(m_form->SMSKOM->toolTip()));
    QVERIFY(m_form->SMSWyslij->isEnabled());
    // A refused or vanished modem has still been handed the message, so its number and text are
    // checked there too; a locked one is left out.
    if (behaviour != ModemBehaviour::Locked) {
        QCOMPARE(m_simulator->messages().size(), 1);
        // The nine digits typed reach the modem with +48 in front.
        QCOMPARE(m_simulator->messages()[0].number, u"+48500123456"_s);
        QCOMPARE(m_simulator->messages()[0].text, u"(Od:Jan) Zażółć\ngęślą"_s);
    }
    // Whatever the outcome, no message may be left behind on the modem.
    QCOMPARE(m_simulator->storedMessages(), 0);
}

void TestWindowModem::modemRefusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("status");
    QTest::newRow("empty memo") << u"601234567"_s << QString() << u"Wpisz Wiadomość !!!"_s;
    QTest::newRow("eight digits") << u"60123456"_s << u"x"_s << u"Zły Numer Telefonu sieci GSM !"_s;
    // Nine characters but only eight digits, so a check of the length alone would let it through.
    QTest::newRow("blank inside") << u"601 23456"_s << u"x"_s
                                  << u"Zły Numer Telefonu sieci GSM !"_s;
}

void TestWindowModem::modemRefusals()
{
    if (!m_haveBus)
        QSKIP("no private bus");
    QFETCH(QString, number);
    QFETCH(QString, memo);
    QFETCH(QString, status);
    openModemWindow(ModemBehaviour::Sends);
    m_form->SMSTelefon->setText(number);
    m_form->SMSMemo->setText(memo);
    m_form->SMSWyslijClick();
    QCOMPARE(m_form->SMSKOM->text(), status);
    // The status alone would not show that the refusal came before the modem was used.
    QVERIFY(m_simulator->messages().isEmpty());
    QVERIFY(m_form->SMSWyslij->isEnabled());
}

void TestWindowModem::scheduledSendRefused()
{
    if (!m_haveBus)
        QSKIP("no private bus");
    openModemWindow(ModemBehaviour::Sends);
    // Number and memo are valid, which leaves the chosen time as the only ground for refusal.
    m_form->SMSTelefon->setText(u"601234567"_s);
    m_form->SMSMemo->setText(u"Jutro"_s);
    QTest::mouseClick(m_form->SMSDataTime, Qt::LeftButton);
    // Tomorrow at 18:30 lies ahead at whatever hour the test runs.
    const QDateTime tomorrow = QDateTime::currentDateTime().addDays(1);
    m_form->SMSData->setDate(tomorrow.date());
    m_form->SMSCzas->setDateTime(QDateTime(tomorrow.date(), QTime(18, 30)));
    m_form->SMSWyslijClick();
    QCOMPARE(m_form->SMSKOM->text(), u"Modem Nie Wysyła o Określonej Porze !"_s);
    QVERIFY(!m_form->SMSKOM->toolTip().isEmpty());
    QVERIFY(m_simulator->messages().isEmpty());
    QVERIFY(m_form->SMSWyslij->isEnabled());
}

void TestWindowModem::closingDuringModemSendEndsIt()
{
    if (!m_haveBus)
        QSKIP("no private bus");
    openModemWindow(ModemBehaviour::Hangs);
    m_form->SMSTelefon->setText(u"601234567"_s);
    m_form->SMSMemo->setText(u"x"_s);
    // The send below blocks in a nested event loop, so the closing has to come from a timer. At
    // 200 ms the 2 s deadline is still far off, and the disabled button confirms that the send is
    // under way.
    QTimer::singleShot(200, m_form.get(), [this] {
        QVERIFY(!m_form->SMSWyslij->isEnabled());
        m_form->close();
    });
    m_form->SMSWyslijClick();
    // Closing only hides the form, which m_form still owns, so its controls can be read
    // afterwards.
    QCOMPARE(m_form->SMSKOM->text(), u"Nieznany Błąd !!!"_s);
    QVERIFY(m_form->SMSWyslij->isEnabled());
    QCOMPARE(m_simulator->storedMessages(), 0);
}

void TestWindowModem::returnPressesFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestWindowModem::returnPressesFocusedButton()
{
    QFETCH(int, key);
    m_form->show();
    // Keyboard focus needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // The send button comes last, so the status read after the loop is its own and not that of
    // another button.
    for (QPushButton *button :
         {m_form->SMSZapisz, m_form->SMSSkasuj, m_form->SMSWyczysc, m_form->SMSWyslij}) {
        QSignalSpy clicked(button, &QPushButton::clicked);
        button->setFocus();
        QTest::keyClick(button, Qt::Key(key));
        // Exactly one click: a key handled both by the button and by the window would count twice.
        QCOMPARE(clicked.size(), 1);
    }
    // The status line shows what the send button's press did (the window is not online).
    QCOMPARE(m_form->SMSKOM->text(), u"Komputer Nie Połączony z Internetem !!!"_s);
}

void TestWindowModem::calendarFromKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier) << true;
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << true;
    QTest::newRow("Alt+Up") << int(Qt::Key_Up) << int(Qt::AltModifier) << false;
}

void TestWindowModem::calendarFromKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QDateEdit *date = m_form->SMSData;
    // A disabled widget cannot take focus or keys.
    date->setEnabled(true);
    date->setFocus();
    const QDate before = date->date();
    QTest::keyClick(date, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // A plain Down would step the date, so an unchanged date shows that the key combination was
    // used up by the calendar handling.
    QCOMPARE(date->date(), before);
    QCalendarWidget *calendar = date->calendarWidget();
    if (opens) {
        // Retried, since the popup may become visible only after some turns of the event loop.
        QTRY_VERIFY(calendar && calendar->isVisible());
        // window() is the popup around the calendar; hiding it keeps it from catching the key sent
        // to the time field next.
        calendar->window()->hide();
    } else {
        QVERIFY(!calendar || !calendar->isVisible());
    }
    // Nor does Alt with an arrow step the time.
    m_form->SMSCzas->setEnabled(true);
    const QDateTime time = m_form->SMSCzas->dateTime();
    QTest::keyClick(m_form->SMSCzas, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(m_form->SMSCzas->dateTime(), time);
}

void TestWindowModem::toolTipGoesWithItsStatus()
{
    // A failed gateway send leaves its reason under the status...
    QTest::keyClicks(m_form->SMSTelefon, u"601234567"_s);
    m_form->SMSMemo->setText(u"x"_s);
    // Without this the form does not count as online and the send would stop at that status
    // instead of failing at a gateway.
    m_form->watchConnection();
    m_form->SMSWyslijClick();
    QCOMPARE(m_form->SMSKOM->text(), u"Nieznany Błąd !!!"_s);
    QVERIFY(!m_form->SMSKOM->toolTip().isEmpty());
    // ...until another status replaces it.
    m_form->SMSDo->setEditText(u"Anna"_s);
    // Saving the contact is a handy way to set another status, one with no reason attached.
    QTest::mouseClick(m_form->SMSZapisz, Qt::LeftButton);
    QCOMPARE(m_form->SMSKOM->text(), u"Kontakt Dopisany !"_s);
    QCOMPARE(m_form->SMSKOM->toolTip(), QString());
}

void TestWindowModem::pastedNumberForms_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("field");
    QTest::newRow("blanks") << u"601 234 567"_s << u"601234567"_s;
    QTest::newRow("dashes") << u"601-234-567"_s << u"601234567"_s;
    QTest::newRow("country code") << u"+48 601 234 567"_s << u"601234567"_s;
    QTest::newRow("international prefix") << u"0048601234567"_s << u"601234567"_s;
    QTest::newRow("line break around") << u" 601 234 567\n"_s << u"601234567"_s;
    // Only separators are removed: the blank goes, the letter remains, giving "60a234".
    QTest::newRow("letters stay") << u"60a 234"_s << u"60a234"_s;
    // Eleven digits are cut to the first nine, after the blanks have gone.
    QTest::newRow("still nine at most") << u"601 234 567 89"_s << u"601234567"_s;
}

void TestWindowModem::pastedNumberForms()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, field);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QGuiApplication::clipboard()->setText(clipboard);
    m_form->SMSTelefon->setFocus();
    QTest::keySequence(m_form->SMSTelefon, QKeySequence::Paste);
    QCOMPARE(m_form->SMSTelefon->text(), field);
    if (field == u"601234567"_s) {
        // A paste must update the network just as typing does: 601 gives PLUS here, and 602 gives
        // ERA in pasteFromContextMenu().
        QCOMPARE(m_form->networkKey(), QByteArray("PLUS"));
        QCOMPARE(m_form->SMSKOM->text(), u"SMS - PLUS GSM"_s);
    }
    // Typing is as before: the tenth character does not go in.
    m_form->SMSTelefon->setText(u"60123456"_s);
    // Eight digits leave room for one more: the 7 goes in, the blank and the 8 do not.
    QTest::keyClicks(m_form->SMSTelefon, u"7 8"_s);
    QCOMPARE(m_form->SMSTelefon->text(), u"601234567"_s);
}

void TestWindowModem::pasteFromContextMenu()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QGuiApplication::clipboard()->setText(u"+48 602-123-456"_s);
    NumberField *field = m_form->SMSTelefon;
    // The event is built by hand because a simulated right click does not reliably produce one on
    // every platform.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &menuEvent);
    QMenu *menu = nullptr;
    // The assignment sits inside the retried condition, so the popup is looked up again on each
    // try until it is there.
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QAction *paste = NumberField::pasteAction(menu);
    QVERIFY(paste);
    // Triggered before the menu is closed, since the action belongs to the menu and neither is
    // touched afterwards.
    paste->trigger();
    menu->close();
    QCOMPARE(field->text(), u"602123456"_s);
    QCOMPARE(m_form->networkKey(), QByteArray("ERA"));
}

QTEST_MAIN(TestWindowModem)
#include "tst_window_modem.moc"
