// SPDX-License-Identifier: MIT
#include "app/contactdropdown.h"
#include "app/numberfield.h"
#include "app/tform1.h"

#include "platform/cp1250.h"
#include "platform/widgets/errorreport.h"

#include "testsupport.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <QTest>

using namespace Qt::StringLiterals;
using namespace depko;
using namespace testsupport;

namespace {

// Drives the main window's contact controls against a book file in a temporary folder. init()
// gives each test a fresh folder and empty records, openWindow() writes the book if asked and then
// builds the window on it, and cleanup() destroys the window. Error reports and yes/no questions
// are collected in lists instead of being shown, so the tests run unattended and can check them.
// Some tests call the click handlers directly; those about focus, typing and the open list call
// showWindow() first and send real keys and clicks.
QStringList entries(ContactDropDown *combo)
{
    return combo->names();
}

} // namespace

class TestContacts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void defaultPlaceIsUserDataFolder();
    void loadsSortedNames();
    void unreadableBookIsReported();
    void firstSaveCreatesFile();
    void saveRefusals_data();
    void saveRefusals();
    void replaceAsksFirst_data();
    void replaceAsksFirst();
    void pickFillsNumber();
    void typedNameIsNoPick_data();
    void typedNameIsNoPick();
    void noCompletionWhileTyping();
    void pickFromOpenList_data();
    void pickFromOpenList();
    void pickedLongNumberStaysWhole();
    void deleteContact();
    void deleteNothing_data();
    void deleteNothing();
    void unwritableBookIsReported();

private:
    // `file` counts only when `writeIt` is true; otherwise the window opens with no book written
    // for it.
    void openWindow(const QByteArray &file = QByteArray(), bool writeIt = false);
    // The window shown and active, so clicks and keys move the focus as they do for the user.
    void showWindow();
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> m_form;
    QString m_path;
    QStringList m_reports;
    QStringList m_questions;
    // The reply to each question. It is read when the question comes, so a test may change it
    // after opening the window.
    bool m_answer = true;
};

void TestContacts::initTestCase()
{
    // Installed once for the whole run. It writes to the member list, which init() empties before
    // each test.
    platform::setErrorReporter(
        [this](const QString &, const QString &text) { m_reports.append(text); });
}

void TestContacts::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The two folders in the path do not exist yet, so a test starts without a book and a first
    // save has to create them.
    m_path = m_dir->filePath(u"kalwex/tools/SMSBook.txt"_s);
    m_reports.clear();
    m_questions.clear();
    m_answer = true;
}

void TestContacts::cleanup()
{
    // The window goes before the next init() replaces the folder its book lies in.
    m_form.reset();
}

void TestContacts::openWindow(const QByteArray &file, bool writeIt)
{
    if (writeIt) {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QFile out(m_path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // `out` closes at the end of this block, which flushes it before the window is built and
        // reads the book.
        out.write(file);
    }
    TForm1::Environment env = TForm1::defaultEnvironment();
    // The window takes a loopback address as no connection, so the "then send" row of
    // typedNameIsNoPick() ends in a status text and sends nothing.
    env.localAddress = [] { return std::optional<QString>(u"127.0.0.1"_s); };
    env.confirm = [this](const QString &question) {
        m_questions.append(question);
        return m_answer;
    };
    // Replaces the default path, which would point at the user's own book.
    env.bookPath = m_path;
    m_form = std::make_unique<TForm1>(env);
}

void TestContacts::showWindow()
{
    m_form->show();
    m_form->activateWindow();
    // Key events and focus changes count only in an active window, and activation is asynchronous,
    // so it must be awaited.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestContacts::defaultPlaceIsUserDataFolder()
{
    // The variable stays set for the tests that follow. They do not depend on it, as openWindow()
    // sets its own path.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->path()));
    QCOMPARE(TForm1::defaultEnvironment().bookPath, m_dir->path() + u"/kalwex/tools/SMSBook.txt"_s);
}

void TestContacts::loadsSortedNames()
{
    // The text mixes CRLF, LF and a lone CR, and each one ends a line, which gives the six lines
    // counted below.
    openWindow("zenon=1\r\nAnna=601000111\nJan\r" +
                   platform::toCp1250(u"Łucja=3\r\nłukasz=4\r\nbogdan=5\r\n"_s),
               true);
    // "Jan" has no "=", so its name is empty and sorts first. The order ignores case and follows
    // the Polish alphabet: Ł comes after b and before z, where plain byte order would put "zenon"
    // before it.
    QCOMPARE(entries(m_form->SMSDo),
             (QStringList{u""_s, u"Anna"_s, u"bogdan"_s, u"Łucja"_s, u"łukasz"_s, u"zenon"_s}));
    // Loading picks no contact, so the box starts empty.
    QCOMPARE(m_form->SMSDo->currentText(), QString());
    QCOMPARE(m_form->contactBook().lines().size(), 6);
    QVERIFY(m_reports.isEmpty());
}

void TestContacts::unreadableBookIsReported()
{
    QVERIFY(QDir().mkpath(m_path)); // a folder where the file should be
    openWindow();
    QCOMPARE(m_reports, QStringList{u"Cannot open file "_s + m_path + u'.'});
    QVERIFY(m_form->contactBook().lines().isEmpty());
}

void TestContacts::firstSaveCreatesFile()
{
    openWindow();
    // Sets the text as if typed, without picking an entry from the list.
    m_form->SMSDo->setEditText(u"Anna"_s);
    m_form->SMSTelefon->setText(u"601000111"_s);
    m_form->SMSZapiszClick();
    QCOMPARE(readFile(m_path), QByteArray("Anna=601000111\r\n"));
    QCOMPARE(m_form->SMSKOM->text(), u"Kontakt Dopisany !"_s);
    QCOMPARE(entries(m_form->SMSDo), QStringList{u"Anna"_s});
    // The save refreshes the list, yet the name just saved stays in the box.
    QCOMPARE(m_form->SMSDo->currentText(), u"Anna"_s);

    // A second save must add to the file that the first one made, with the letter Ć as one
    // Windows-1250 byte.
    m_form->SMSDo->setEditText(u"Ćma"_s);
    m_form->SMSTelefon->setText(u"602"_s);
    m_form->SMSZapiszClick();
    QCOMPARE(readFile(m_path), "Anna=601000111\r\n" + platform::toCp1250(u"Ćma=602\r\n"_s));
    QCOMPARE(entries(m_form->SMSDo), (QStringList{u"Anna"_s, u"Ćma"_s}));
}

void TestContacts::saveRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::newRow("empty number") << u"Anna"_s << QString();
    QTest::newRow("blank number") << u"Anna"_s << u"   "_s;
    QTest::newRow("empty name") << QString() << u"601"_s;
    // A line splits at its first "=", so "Ala=Ola=601" would read back as the name "Ala" with the
    // number "Ola=601".
    QTest::newRow("name with =") << u"Ala=Ola"_s << u"601"_s;
}

void TestContacts::saveRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    openWindow();
    m_form->SMSDo->setEditText(name);
    m_form->SMSTelefon->setText(number);
    m_form->SMSZapiszClick();
    QCOMPARE(m_form->SMSKOM->text(), u"Wpisz Poprawnie Osobę i Jej Telefon !!!"_s);
    // A refusal comes before any write: not even an empty file or a changed book in memory is
    // left.
    QVERIFY(!QFile::exists(m_path));
    QVERIFY(m_form->contactBook().lines().isEmpty());
}

void TestContacts::replaceAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("status");
    // The line stays second and takes the typed spelling "anna". Saving rewrites the whole book,
    // so the LF breaks turn into CRLF.
    QTest::newRow("yes replaces in place")
        << true << QByteArray("Jan=1\r\nanna=602000222\r\nEwa=3\r\n")
        << u"Zapisałem Nowy Numer !"_s;
    // The bare LF breaks show that the file was not written at all, since a save would have made
    // them CRLF.
    QTest::newRow("no changes nothing")
        << false << QByteArray("Jan=1\nAnna=601000111\nEwa=3\n") << u"Kalwex - SMS"_s;
}

void TestContacts::replaceAsksFirst()
{
    QFETCH(bool, yes);
    QFETCH(QByteArray, file);
    QFETCH(QString, status);
    openWindow("Jan=1\nAnna=601000111\nEwa=3\n", true);
    m_answer = yes;
    m_form->SMSDo->setEditText(u"anna"_s);
    m_form->SMSTelefon->setText(u"602000222"_s);
    m_form->SMSZapiszClick();
    QCOMPARE(m_questions, QStringList{u"Ta Osoba już Jest - Zapisać Nowy Numer Telefonu ?"_s});
    QCOMPARE(readFile(m_path), file);
    QCOMPARE(m_form->SMSKOM->text(), status);
    // The list still shows "Anna" after a yes, although the file now has "anna".
    QCOMPARE(entries(m_form->SMSDo), (QStringList{u"Anna"_s, u"Ewa"_s, u"Jan"_s}));
}

void TestContacts::pickFillsNumber()
{
    openWindow("ANNA=601000111\r\nJan\r\n", true);
    m_form->SMSDo->setCurrentIndex(m_form->SMSDo->findText(u"ANNA"_s));
    // The click goes by the text in the box and ignores case, so "Anna" finds the line
    // "ANNA=601000111".
    m_form->SMSDo->setEditText(u"Anna"_s);
    m_form->SMSDoClick();
    QCOMPARE(m_form->SMSTelefon->text(), u"601000111"_s);
    QCOMPARE(m_form->networkKey(), QByteArray("PLUS"));

    // A text the window never sets itself: if it is still there afterwards, the status was left
    // alone.
    m_form->SMSKOM->setText(u"marker"_s);
    m_form->SMSDoClick(); // the same number again is no change
    QCOMPARE(m_form->SMSKOM->text(), u"marker"_s);

    m_form->SMSDo->setEditText(QString()); // the empty entry of the line without "="
    m_form->SMSDoClick();
    QCOMPARE(m_form->SMSTelefon->text(), QString());
    QCOMPARE(m_form->SMSKOM->text(), u"Kalwex - SMS"_s);
}

void TestContacts::deleteContact()
{
    openWindow("Anna=601000111\r\nJan\r\nEwa=3\r\n", true);
    m_form->SMSTelefon->setText(u"601000111"_s);
    // The name is matched without regard to case, so "anna" deletes the line "Anna=601000111" and
    // the other lines keep their order.
    m_form->SMSDo->setEditText(u"anna"_s);
    m_form->SMSSkasujClick();
    QCOMPARE(readFile(m_path), QByteArray("Jan\r\nEwa=3\r\n"));
    QCOMPARE(entries(m_form->SMSDo), (QStringList{u""_s, u"Ewa"_s}));
    QCOMPARE(m_form->SMSTelefon->text(), QString());
    QCOMPARE(m_form->SMSKOM->text(), u"Kontakt Skasowany !"_s);
}

// Typing a stored name, in any case, and then leaving the box in any way keeps both the typed
// text and the number the user typed.
void TestContacts::typedNameIsNoPick_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("status");
    QTest::newRow("then send") << u"send"_s << QByteArray("Anna=601000111\r\n")
                               << u"Komputer Nie Połączony z Internetem !!!"_s;
    // The name is already in the book, so saving asks first, and m_answer is true from init(). The
    // line then holds the typed spelling and the typed number.
    QTest::newRow("then save") << u"save"_s << QByteArray("anna=605555555\r\n")
                               << u"Zapisałem Nowy Numer !"_s;
    // The status follows from the typed 605555555; the stored number never enters the field.
    QTest::newRow("Tab out") << u"tab"_s << QByteArray("Anna=601000111\r\n") << u"SMS - PLUS GSM"_s;
    QTest::newRow("Enter in the box")
        << u"enter"_s << QByteArray("Anna=601000111\r\n") << u"SMS - PLUS GSM"_s;
}

void TestContacts::typedNameIsNoPick()
{
    QFETCH(QString, leave);
    QFETCH(QByteArray, file);
    QFETCH(QString, status);
    openWindow("Anna=601000111\r\n", true);
    showWindow();
    // The number is typed first, so that a name wrongly taken as a pick would show: it would
    // replace 605555555 with the stored 601000111.
    m_form->SMSTelefon->setFocus();
    QTest::keyClicks(m_form->SMSTelefon, u"605555555"_s);
    m_form->SMSDo->setFocus();
    QTest::keyClicks(m_form->SMSDo->lineEdit(), u"anna"_s);
    if (leave == u"send")
        QTest::mouseClick(m_form->SMSWyslij, Qt::LeftButton);
    else if (leave == u"save")
        QTest::mouseClick(m_form->SMSZapisz, Qt::LeftButton);
    else if (leave == u"tab")
        QTest::keyClick(m_form->SMSDo->lineEdit(), Qt::Key_Tab);
    else
        QTest::keyClick(m_form->SMSDo->lineEdit(), Qt::Key_Return);
    QCOMPARE(m_form->SMSTelefon->text(), u"605555555"_s);
    // Completion or a pick would have turned the typed "anna" into the stored "Anna".
    QCOMPARE(m_form->SMSDo->currentText(), u"anna"_s);
    QCOMPARE(m_form->SMSKOM->text(), status);
    QCOMPARE(readFile(m_path), file);
}

// "An" is a name of its own, not the start of "Anna": it is saved beside it.
void TestContacts::noCompletionWhileTyping()
{
    openWindow("Anna=601000111\r\n", true);
    showWindow();
    m_form->SMSDo->setFocus();
    QTest::keyClicks(m_form->SMSDo->lineEdit(), u"An"_s);
    QCOMPARE(m_form->SMSDo->currentText(), u"An"_s);
    m_form->SMSTelefon->setFocus();
    QTest::keyClicks(m_form->SMSTelefon, u"602000222"_s);
    QTest::mouseClick(m_form->SMSZapisz, Qt::LeftButton);
    // Had the box completed "An" to "Anna", the save would have found that contact and asked about
    // replacing it.
    QVERIFY(m_questions.isEmpty());
    QCOMPARE(m_form->SMSKOM->text(), u"Kontakt Dopisany !"_s);
    QCOMPARE(readFile(m_path), QByteArray("Anna=601000111\r\nAn=602000222\r\n"));
    // The list is sorted, so "An" comes first although its line was appended last.
    QCOMPARE(entries(m_form->SMSDo), (QStringList{u"An"_s, u"Anna"_s}));
}

void TestContacts::pickFromOpenList_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::newRow("mouse") << true;
    QTest::newRow("keyboard") << false;
}

void TestContacts::pickFromOpenList()
{
    QFETCH(bool, mouse);
    openWindow("Anna=601000111\r\nBartek=602000222\r\n", true);
    showWindow();
    m_form->SMSDo->setFocus();
    // Matches no contact, so the name found in the box at the end can only come from the pick.
    QTest::keyClicks(m_form->SMSDo->lineEdit(), u"x"_s);
    QAbstractItemView *list = m_form->SMSDo->view();
    if (mouse) {
        m_form->SMSDo->showPopup();
        QTRY_VERIFY(list->isVisible());
        // Row 1 is Bartek, as Anna sorts into row 0.
        const QRect row = list->visualRect(list->model()->index(1, 0));
        // An item view takes its mouse events on the viewport, and visualRect() gives positions in
        // the viewport's coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    } else {
        QTest::keyClick(m_form->SMSDo->lineEdit(), Qt::Key_Down); // opens the list
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(m_form->SMSTelefon->text(), QString()); // opening it picks nothing
        // The open list starts on no row: the first Down goes to Anna, the second to Bartek.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    }
    // The list may close a little after the click or key, so the result is read only once it is
    // hidden.
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(m_form->SMSDo->currentText(), u"Bartek"_s);
    QCOMPARE(m_form->SMSTelefon->text(), u"602000222"_s);
    QCOMPARE(m_form->SMSKOM->text(), u"SMS - ERA GSM"_s);
}

// The 9-character limit is for typing and pasting; a stored number goes in whole, and the
// limit comes back once the user has shortened it.
void TestContacts::pickedLongNumberStaysWhole()
{
    // Ten digits, one more than may be typed.
    openWindow("Anna=0601000111\r\n", true);
    showWindow();
    m_form->SMSDo->setEditText(u"Anna"_s);
    m_form->SMSDoClick();
    QLineEdit *field = m_form->SMSTelefon;
    QCOMPARE(field->text(), u"0601000111"_s);
    QCOMPARE(m_form->SMSKOM->text(), u"Zły Numer Telefonu sieci GSM !"_s);

    field->setFocus();
    // Puts the cursor just after the leading 0, so the Backspace below removes that digit and
    // leaves the valid 601000111.
    field->setCursorPosition(1);
    QTest::keyClick(field, Qt::Key_5);
    QCOMPARE(field->text(), u"0601000111"_s); // no room for more
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), u"601000111"_s);
    QCOMPARE(field->cursorPosition(), 0);
    QCOMPARE(m_form->networkKey(), QByteArray("PLUS"));
    // With nine digits in the field the limit holds again, so a tenth is refused.
    QTest::keyClick(field, Qt::Key_7);
    QCOMPARE(field->text(), u"601000111"_s);
    QCOMPARE(field->maxLength(), 9);
}

void TestContacts::deleteNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("name not in the book") << u"Zenon"_s;
    // A line without "=" has an empty name, yet it is never deleted.
    QTest::newRow("empty name") << QString();
}

void TestContacts::deleteNothing()
{
    QFETCH(QString, name);
    openWindow("Jan\r\nAnna=601000111\r\n", true);
    m_form->SMSDo->setEditText(name);
    // A real deletion clears the number and changes the status, as deleteContact() shows, so both
    // are filled here to prove that nothing was done.
    m_form->SMSTelefon->setText(u"601"_s);
    m_form->SMSKOM->setText(u"marker"_s);
    m_form->SMSSkasujClick();
    QCOMPARE(m_form->SMSKOM->text(), u"marker"_s);
    QCOMPARE(m_form->SMSTelefon->text(), u"601"_s);
    QCOMPARE(m_form->contactBook().lines(), (QList<QByteArray>{"Jan", "Anna=601000111"}));
    QCOMPARE(entries(m_form->SMSDo), (QStringList{u""_s, u"Anna"_s}));
    QCOMPARE(readFile(m_path), QByteArray("Jan\r\nAnna=601000111\r\n"));
}

void TestContacts::unwritableBookIsReported()
{
    // A file where the book's folder should be: the folder cannot be made.
    QFile blocker(m_dir->filePath(u"kalwex"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    openWindow();
    m_form->SMSKOM->setText(u"marker"_s);
    m_form->SMSDo->setEditText(u"Anna"_s);
    m_form->SMSTelefon->setText(u"5"_s);
    // Set again after the edits, so the check below sees only what the failed save does to the
    // status.
    m_form->SMSKOM->setText(u"marker"_s);
    m_form->SMSZapiszClick();
    QCOMPARE(m_reports, QStringList{u"Cannot create file "_s + m_path + u'.'});
    QCOMPARE(m_form->SMSKOM->text(), u"marker"_s);
    // The change stays for this run.
    QCOMPARE(m_form->contactBook().lines(), QList<QByteArray>{"Anna=5"});
    // The list shows the contact too, in step with the book in memory and not with the disk.
    QCOMPARE(entries(m_form->SMSDo), QStringList{u"Anna"_s});
}

// The tests build real widgets, which need a full QApplication.
QTEST_MAIN(TestContacts)
#include "tst_contacts.moc"
