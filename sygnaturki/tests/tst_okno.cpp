// SPDX-License-Identifier: MIT
#include "app/editormemo.h"
#include "app/filedialog.h"
#include "app/menubutton.h"
#include "app/menutoolbar.h"
#include "app/panelstatusbar.h"
#include "app/program.h"
#include "app/replacedialog.h"
#include "app/tokno.h"
#include "core/textformat.h"
#include "workfolder.h"

#include "platform/cp1250.h"
#include "platform/testing/filesizelimit.h"
#include "platform/testing/unprivileged.h"
#include "platform/widgets/application.h"
#include "platform/widgets/errorreport.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using sygnaturki::FileDialog;
using sygnaturki::TOkno;

namespace {

// The same text twice: here with the LF breaks it has on disk, below with the CR LF that
// memoText() gives back. Loading must not rewrite the file, so tests need both forms.
const QByteArray introduction("Witaj w programie Wersopis!\nSygnatury s\xb9 w menu.\n");
const QByteArray introductionInMemo("Witaj w programie Wersopis!\r\nSygnatury s\xb9 w menu.\r\n");

// The working folder's collections; syg3.txt is missing and ASCII.txt has LF-only breaks.
const QList<std::pair<QString, QByteArray>> fixtureFiles{
    {u"info.txt"_s, introduction},
    {u"syg1.txt"_s, "-- \r\nPozdrawiam, \xa3ukasz\r\n"},
    {u"syg2.txt"_s, "Jan\r\nul. Zmy\x9clona 1"},
    {u"syg4.txt"_s, "1\r\n2\r\n3\r\n4"},
    {u"syg5.txt"_s, ""},
    {u"inne.txt"_s, "   ~~~ \xaf\xf3\xb3w ~~~\r\n"},
    {u"ASCII.txt"_s, " /\\_/\\\n( o.o )\n > ^ <\n"},
    {u"plik.txt"_s, "Otwarty\rplik"},
};

// Answers the file dialogs from a list, and records what each was asked with.
struct ScriptedDialogs
{
    // Taken from the front, one for each dialog, in the order in which the commands ask.
    QStringList answers; // "" cancels
    QStringList asked;   // "Open:<start name>" or "Save:<start name>"
    // The chooser that was in force before, put back by the destructor so the next test starts
    // without this script.
    FileDialog::Chooser previous;

    // The installed lambda keeps this object's address, so the object has to stay where it is
    // while a window can ask. Tests declare it before the window, which is therefore destroyed
    // first.
    ScriptedDialogs()
    {
        previous = FileDialog::setChooser([this](QWidget *, FileDialog::Kind kind,
                                                 const QString &start) -> std::optional<QString> {
            // Noted before the answer is looked up, so a cancelled dialog is recorded as well.
            // With no start name the entry is just "Open:" or "Save:".
            asked << (kind == FileDialog::Kind::Open ? u"Open:"_s : u"Save:"_s) + start;
            // A dialog beyond the script is cancelled instead of waiting for a user; it still
            // shows up as a surplus entry in the asked list.
            if (answers.isEmpty())
                return std::nullopt;
            const QString answer = answers.takeFirst();
            // An empty answer becomes nullopt, which means cancelled, and is not passed on as an
            // empty file name.
            if (answer.isEmpty())
                return std::nullopt;
            return answer;
        });
    }
    ~ScriptedDialogs() { FileDialog::setChooser(previous); }
};

// Collects error reports as "title|text" in place of a message box that would block the test. As
// with ScriptedDialogs, it is made before the window, here also because the window can already
// report while it is constructed.
struct CapturedReports
{
    QStringList reports;
    platform::ErrorReporter previous;
    CapturedReports()
    {
        previous = platform::setErrorReporter(
            [this](const QString &title, const QString &text) { reports << title + u'|' + text; });
    }
    ~CapturedReports() { platform::setErrorReporter(previous); }
};

// A copy of what a message box showed. The box itself is gone by the time the test compares, so
// nothing here points into it.
struct SeenBox
{
    // Still empty after the action when no box came up, which replace() uses to tell success from
    // a message.
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QPoint offCentre; // of the box's middle from the screen's
    Qt::TextFormat format = Qt::AutoText;
};

// Looks at the next modal message box once it is up, and closes it with its OK.
void answerNextMessageBox(SeenBox &seen)
{
    // Has to be called before the action that opens the box. That action blocks in the box's own
    // event loop, and the zero timer fires there.
    QTimer::singleShot(0, qApp, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The buttons are left empty here and filled below. The offset compares the centre of the
        // box with its frame to the centre of the screen area free of panels.
        seen = {box->windowTitle(),
                box->text(),
                box->icon(),
                {},
                box->frameGeometry().center() - box->screen()->availableGeometry().center(),
                box->textFormat()};
        // Drops the mnemonic marks, so "&OK" and "OK" read the same whatever the style adds.
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text().remove(u'&');
        // Ends the box's event loop and lets the blocked caller go on.
        box->accept();
    });
}

// Finds a menu item by its object name, so tests trigger the same action a user would choose from
// the menu.
QAction *item(TOkno &window, const QString &name)
{
    auto *action = window.findChild<QAction *>(name);
    // A misspelt name in a test table aborts the run instead of passing as a command that did
    // nothing. Callers can use the result without a null check.
    if (!action)
        qFatal("no menu item %s", qPrintable(name));
    return action;
}

// The ways a save is made to fail. The test table holds them as int, and the test casts them back.
enum class SaveFault
{
    // Played by a file size limit of 64 bytes, which cuts the write short.
    DiskFull,
    ReadOnly,
    FolderGone
};

// The folder's path in place of "@" in the test tables.
QString inFolder(QString path)
{
    // The tables are filled before init() enters the row's folder, so they can't hold the real
    // path yet; the tests expand it while running. Text without "@" comes back unchanged.
    return path.replace(u'@', QDir::currentPath());
}

// Presses keys as the keyboard would: into the open menu, else into the focus widget.
// "Alt" alone is the Alt key pressed and released by itself.
void pressKeys(const QString &keys)
{
    for (const QString &name : keys.split(u' ', Qt::SkipEmptyParts)) {
        // With a null widget QTest picks the receiver anew for each key. That is how "F10 Down
        // Right" works: Down opens a menu, and Right then goes into that menu.
        auto *target = static_cast<QWidget *>(nullptr);
        if (name == u"Alt") {
            QTest::keyClick(target, Qt::Key_Alt);
            continue;
        }
        // The first chord of the sequence: "Alt+D" becomes the key D with the Alt modifier.
        const QKeyCombination combination = QKeySequence(name)[0];
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }
}

// The titles from left to right. An index into this list means the same as currentTitle() of the
// toolbar and the title column of the keyboard tests: 0 Program, 1 ASCII, 2 Dorezeduva, 3 Tekst, 4
// Pomoc.
QList<sygnaturki::MenuButton *> titles(TOkno &window)
{
    QList<sygnaturki::MenuButton *> buttons;
    // The numbers in the member names don't follow the order on screen: ToolButton6 is second and
    // ToolButton5 fourth.
    for (QToolButton *button : {window.ToolButton1, window.ToolButton6, window.ToolButton2,
                                window.ToolButton5, window.ToolButton3})
        buttons << static_cast<sygnaturki::MenuButton *>(button);
    return buttons;
}

// Titles drawn raised or pressed, by index.
QList<int> highlightedTitles(TOkno &window)
{
    // A list and not one index, so that a second title left highlighted by mistake is seen too.
    QList<int> seen;
    const QList<sygnaturki::MenuButton *> buttons = titles(window);
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->looksHighlighted())
            seen << i;
    }
    return seen;
}

// Shows the window and makes it ready for keyboard tests. It returns a bool because QVERIFY in
// here would leave just this helper; the caller wraps the call in its own QVERIFY.
bool showActive(TOkno &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    // The pointer rests on the memo, away from the titles.
    QCursor::setPos(window.Tekst->mapToGlobal(window.Tekst->rect().center()));
    // Gives the keyboard a known owner, to which the focus must return when the toolbar is left
    // again.
    window.Tekst->setFocus();
    return true;
}

} // namespace

// Each test works in an emptied folder that init() fills with the same files, because the window
// reads and writes its collections by bare name in the current folder. Most tests then build a
// TOkno, trigger menu items or call their handlers, and compare the memo, the panels, the two file
// names and the bytes on disk.
class TestOkno : public QObject
{
    Q_OBJECT

    WorkFolder m_folder;

private slots:
    // This title is the part before the bar in each captured report.
    void initTestCase() { platform::setApplicationTitle(u"Wersopis"_s); }
    void init()
    {
        // Runs before every data row, so a file overwritten or deleted by one row is back for the
        // next. Files are written as raw bytes, keeping their line breaks and Windows-1250 letters
        // exactly.
        QVERIFY(m_folder.enterEmpty());
        for (const auto &[name, bytes] : fixtureFiles)
            QVERIFY(writeFile(name, bytes));
    }

    // The window keeps two file names, and the rows show which command uses and changes which.
    // Zapisz3, in the signatures menu, writes to AktualnyPlik(); Zapisz2, in the ASCII menu,
    // writes to documentFileName() and asks for a name when that is empty.
    void menuCommands_data()
    {
        QTest::addColumn<QStringList>("removed");  // fixture files deleted before start
        QTest::addColumn<QStringList>("commands"); // menu items chosen in turn
        QTest::addColumn<QStringList>("answers");  // what the file dialogs return, "" cancels
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("reports");
        // Expected as memoText() bytes, so with CR LF breaks whatever the file had.
        QTest::addColumn<QByteArray>("memo");
        // Where Zapisz3 writes. It starts as temp.txt, so saving at once doesn't overwrite the
        // introduction.
        QTest::addColumn<QString>("aktualnyPlik");
        // Where Zapisz2 writes. Loading a collection leaves it empty; opening a file or choosing a
        // name in the save dialog sets it.
        QTest::addColumn<QString>("documentName");
        QTest::addColumn<QString>("panel");
        // Left empty in rows with no file to check; the content column is then ignored.
        QTest::addColumn<QString>("file"); // a file to look at afterwards
        // "<missing>" stands for a file that doesn't exist, so absent and empty files can be told
        // apart.
        QTest::addColumn<QByteArray>("content");

        const QStringList none;
        const QString info = u"Informacje"_s;
        QTest::newRow("start-up loads info.txt")
            << none << none << none << none << none << introductionInMemo << u"temp.txt"_s
            << QString() << info << u"info.txt"_s << introduction;
        QTest::newRow("&1 Wersowe")
            << none << QStringList{u"Jednowersowe1"_s} << none << none << none
            << QByteArray("-- \r\nPozdrawiam, \xa3ukasz\r\n") << u"syg1.txt"_s << QString()
            << u"Dorezeduva 1 Wersowe"_s << QString() << QByteArray();
        QTest::newRow("&2 Wersowe")
            << none << QStringList{u"Dwuwersowe1"_s} << none << none << none
            << QByteArray("Jan\r\nul. Zmy\x9clona 1") << u"syg2.txt"_s << QString()
            << u"Dorezeduva 2 Wersowe"_s << QString() << QByteArray();
        QTest::newRow("&4 Wersowe") << none << QStringList{u"N4Wersowe1"_s} << none << none << none
                                    << QByteArray("1\r\n2\r\n3\r\n4") << u"syg4.txt"_s << QString()
                                    << u"Dorezeduva 4 Wersowe"_s << QString() << QByteArray();
        QTest::newRow("&5 Wersowe, an empty file")
            << none << QStringList{u"N5Wersowe1"_s} << none << none << none << QByteArray()
            << u"syg5.txt"_s << QString() << u"Dorezeduva 5 Wersowe"_s << QString() << QByteArray();
        QTest::newRow("&Inne") << none << QStringList{u"Inne1"_s} << none << none << none
                               << QByteArray("   ~~~ \xaf\xf3\xb3w ~~~\r\n") << u"inne.txt"_s
                               << QString() << u"Dorezeduva Niestandardowe"_s << QString()
                               << QByteArray();
        // Nothing is edited here, yet the file changes: the memo gives out CR LF for each break it
        // read as LF.
        QTest::newRow("ASCII Art, LF breaks rewritten as CR LF by Zapisz")
            << none << QStringList{u"ASCIIArt1"_s, u"Zapisz3"_s} << none << none << none
            << QByteArray(" /\\_/\\\r\n( o.o )\r\n > ^ <\r\n") << u"ASCII.txt"_s << QString()
            << u"ASCII Art"_s << u"ASCII.txt"_s << QByteArray(" /\\_/\\\r\n( o.o )\r\n > ^ <\r\n");
        // A collection that can't be read leaves the text, the current file and the panel of the
        // one before. Zapisz therefore writes the second collection back to syg2.txt and doesn't
        // create syg3.txt.
        QTest::newRow("missing syg3.txt changes nothing, Zapisz keeps its file")
            << none << QStringList{u"Dwuwersowe1"_s, u"Trjwersowe1"_s, u"Zapisz3"_s} << none << none
            << QStringList{u"Wersopis|Cannot open file syg3.txt."_s}
            << QByteArray("Jan\r\nul. Zmy\x9clona 1") << u"syg2.txt"_s << QString()
            << u"Dorezeduva 2 Wersowe"_s << u"syg2.txt"_s << QByteArray("Jan\r\nul. Zmy\x9clona 1");
        QTest::newRow("Zapisz right after start writes temp.txt")
            << none << QStringList{u"Zapisz3"_s} << none << none << none << introductionInMemo
            << u"temp.txt"_s << QString() << info << u"temp.txt"_s << introductionInMemo;
        // Nowy empties the memo but keeps the current file and the panel, so the following Zapisz
        // leaves syg1.txt with no bytes.
        QTest::newRow("Nowy then Zapisz truncates the collection")
            << none << QStringList{u"Jednowersowe1"_s, u"Nowy1"_s, u"Zapisz3"_s} << none << none
            << none << QByteArray() << u"syg1.txt"_s << QString() << u"Dorezeduva 1 Wersowe"_s
            << u"syg1.txt"_s << QByteArray();
        // Without the introduction the window has no current file at all, not even temp.txt.
        // Zapisz then fails with a report that names no file, and nothing is created.
        QTest::newRow("info.txt missing")
            << QStringList{u"info.txt"_s} << QStringList{u"Zapisz3"_s} << none << none
            << QStringList{u"Wersopis|Cannot open file info.txt."_s,
                           u"Wersopis|Cannot create file "_s}
            << QByteArray("Wersopis...") << QString() << QString() << info << u"temp.txt"_s
            << QByteArray("<missing>");
        // The file has a lone CR, which counts as a line break and is saved as CR LF. Opening sets
        // both file names.
        QTest::newRow("Otwórz loads the file and names it")
            << none << QStringList{u"Otwrz1"_s, u"Zapisz3"_s} << QStringList{u"@/plik.txt"_s}
            << QStringList{u"Open:"_s} << none << QByteArray("Otwarty\r\nplik") << u"@/plik.txt"_s
            << u"@/plik.txt"_s << u"ASCII Art plik..."_s << u"plik.txt"_s
            << QByteArray("Otwarty\r\nplik");
        QTest::newRow("Otwórz cancelled")
            << none << QStringList{u"Otwrz1"_s} << QStringList{QString()} << QStringList{u"Open:"_s}
            << none << introductionInMemo << u"temp.txt"_s << QString() << info << QString()
            << QByteArray();
        // Unlike a missing collection, a missing file chosen in the dialog does become the current
        // file, while text, panel and document name stay. The next Zapisz creates it with the text
        // that was still in the memo.
        QTest::newRow("Otwórz of a missing file still makes it current")
            << none << QStringList{u"Otwrz1"_s, u"Zapisz3"_s} << QStringList{u"@/brak.txt"_s}
            << QStringList{u"Open:"_s} << QStringList{u"Wersopis|Cannot open file @/brak.txt."_s}
            << introductionInMemo << u"@/brak.txt"_s << QString() << info << u"brak.txt"_s
            << introductionInMemo;
        // Nowy has cleared the document name, yet the second dialog starts with plik.txt: the open
        // dialog remembers its own last answer separately.
        QTest::newRow("open dialog starts with its own last name")
            << none << QStringList{u"Otwrz1"_s, u"Nowy1"_s, u"Otwrz1"_s}
            << QStringList{u"@/plik.txt"_s, QString()}
            << QStringList{u"Open:"_s, u"Open:@/plik.txt"_s} << none << QByteArray()
            << u"@/plik.txt"_s << QString() << u"ASCII Art plik..."_s << QString() << QByteArray();
        // The chosen name becomes the document name, but the current file stays temp.txt, so the
        // two Zapisz commands now write to different files.
        QTest::newRow("ASCII Zapisz right after start asks")
            << none << QStringList{u"Zapisz2"_s} << QStringList{u"@/nowy.txt"_s}
            << QStringList{u"Save:"_s} << none << introductionInMemo << u"temp.txt"_s
            << u"@/nowy.txt"_s << info << u"nowy.txt"_s << introductionInMemo;
        QTest::newRow("ASCII Zapisz cancelled")
            << none << QStringList{u"Zapisz2"_s} << QStringList{QString()}
            << QStringList{u"Save:"_s} << none << introductionInMemo << u"temp.txt"_s << QString()
            << info << QString() << QByteArray();
        // The second opening restores the name that Nowy had cleared. The memo is then emptied by
        // select all and cut, because Nowy would clear the name again. The list of dialogs holds
        // no "Save:", so Zapisz wrote the empty text at once.
        QTest::newRow("ASCII Zapisz after Otwórz writes at once")
            << none << QStringList{u"Otwrz1"_s,           u"Nowy1"_s,   u"Otwrz1"_s,
                                   u"Zaznaczwszystko1"_s, u"Wytnij1"_s, u"Zapisz2"_s}
            << QStringList{u"@/plik.txt"_s, u"@/plik.txt"_s}
            << QStringList{u"Open:"_s, u"Open:@/plik.txt"_s} << none << QByteArray()
            << u"@/plik.txt"_s << u"@/plik.txt"_s << u"ASCII Art plik..."_s << u"plik.txt"_s
            << QByteArray();
        // Nowy clears the document name but not the current file, so this Zapisz asks, and its
        // dialog starts empty.
        QTest::newRow("ASCII Zapisz after Nowy asks again")
            << none << QStringList{u"Otwrz1"_s, u"Nowy1"_s, u"Zapisz2"_s}
            << QStringList{u"@/plik.txt"_s, u"@/nowy.txt"_s} << QStringList{u"Open:"_s, u"Save:"_s}
            << none << QByteArray() << u"@/plik.txt"_s << u"@/nowy.txt"_s << u"ASCII Art plik..."_s
            << u"nowy.txt"_s << QByteArray();
        // The signature goes to x.txt, Nowy empties the memo and clears the name, and the second
        // dialog picks y.txt. The two saves at the end write the empty text to y.txt and syg1.txt,
        // so x.txt must still hold the signature.
        QTest::newRow("Zapisz jako, then each Zapisz to its own file")
            << none << QStringList{u"Jednowersowe1"_s, u"Zapiszjako1"_s, u"Nowy1"_s,
                                   u"Zapiszjako1"_s,   u"Zapisz2"_s,     u"Zapisz3"_s}
            << QStringList{u"@/x.txt"_s, u"@/y.txt"_s} << QStringList{u"Save:"_s, u"Save:"_s}
            << none << QByteArray() << u"syg1.txt"_s << u"@/y.txt"_s << u"Dorezeduva 1 Wersowe"_s
            << u"x.txt"_s << QByteArray("-- \r\nPozdrawiam, \xa3ukasz\r\n");
        // The second dialog is cancelled, which leaves both names and the text as they were.
        QTest::newRow("save dialog starts with the document name")
            << none << QStringList{u"Otwrz1"_s, u"Zapiszjako1"_s}
            << QStringList{u"@/plik.txt"_s, QString()}
            << QStringList{u"Open:"_s, u"Save:@/plik.txt"_s} << none
            << QByteArray("Otwarty\r\nplik") << u"@/plik.txt"_s << u"@/plik.txt"_s
            << u"ASCII Art plik..."_s << QString() << QByteArray();
        // The document name changes before the write is known to have worked, so a later Zapisz
        // would try the same path again.
        QTest::newRow("failed Zapisz jako keeps the chosen name")
            << none << QStringList{u"Zapiszjako1"_s} << QStringList{u"@/nie/ma.txt"_s}
            << QStringList{u"Save:"_s}
            << QStringList{u"Wersopis|Cannot create file @/nie/ma.txt."_s} << introductionInMemo
            << u"temp.txt"_s << u"@/nie/ma.txt"_s << info << u"nie/ma.txt"_s
            << QByteArray("<missing>");
    }
    void menuCommands()
    {
        QFETCH(QStringList, removed);
        QFETCH(QStringList, commands);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, reports);
        QFETCH(QByteArray, memo);
        QFETCH(QString, aktualnyPlik);
        QFETCH(QString, documentName);
        QFETCH(QString, panel);
        QFETCH(QString, file);
        QFETCH(QByteArray, content);

        // Before the window is built, since its constructor loads info.txt.
        for (const QString &name : removed)
            QVERIFY(QFile::remove(name));
        // Both recorders are installed before the window: a missing info.txt is reported by the
        // constructor and belongs to the expected list.
        ScriptedDialogs dialogs;
        for (const QString &answer : answers)
            dialogs.answers << inFolder(answer);
        CapturedReports captured;

        TOkno window;
        // trigger() runs the handler before it returns, dialogs included, so the commands take
        // effect strictly in the order of the row.
        for (const QString &command : commands)
            item(window, command)->trigger();

        // The expected entries hold "@" too and are expanded the same way as the answers.
        QStringList expectedAsked;
        for (const QString &entry : asked)
            expectedAsked << inFolder(entry);
        QStringList expectedReports;
        for (const QString &report : reports)
            expectedReports << inFolder(report);
        QCOMPARE(dialogs.asked, expectedAsked);
        QCOMPARE(captured.reports, expectedReports);
        QCOMPARE(window.Tekst->memoText(), memo);
        QCOMPARE(window.AktualnyPlik(), inFolder(aktualnyPlik));
        QCOMPARE(window.documentFileName(), inFolder(documentName));
        // No command touches the first panel.
        QCOMPARE(window.panelText(0), u"Wersopis..."_s);
        QCOMPARE(window.panelText(1), panel);
        if (!file.isEmpty())
            QCOMPARE(fileContent(file), content);
        // Checked after every row: whatever was saved, the introduction keeps its original LF
        // bytes, and it isn't created where it was missing.
        QCOMPARE(fileContent(u"info.txt"_s),
                 removed.contains(u"info.txt"_s) ? QByteArray("<missing>") : introduction);
    }

    // Each save command meeting each fault: the report says what went wrong, the file keeps its
    // previous bytes, no half-written copy is left, and the memo still holds the edits.
    // Zapisz jako into a missing folder is a row of menuCommands.
    void failedSaveLosesNothing_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("command");
        const std::pair<SaveFault, const char *> faults[] = {
            {SaveFault::DiskFull, "disk full"},
            {SaveFault::ReadOnly, "read-only file"},
            {SaveFault::FolderGone, "folder gone"}};
        const std::pair<QString, const char *> commands[] = {
            {u"Zapisz3"_s, "Dorezeduva Zapisz"},
            {u"Zapisz2"_s, "ASCII Zapisz"},
            {u"Zapiszjako1"_s, "ASCII Zapisz jako"}};
        for (const auto &[fault, faultName] : faults) {
            for (const auto &[command, commandName] : commands) {
                if (fault == SaveFault::FolderGone && command == u"Zapiszjako1")
                    continue;
                // The fault is stored as int, so the enum needs no registration as a meta-type.
                QTest::addRow("%s, %s", faultName, commandName) << int(fault) << command;
            }
        }
    }
    void failedSaveLosesNothing()
    {
        QFETCH(int, fault);
        QFETCH(QString, command);
        const QString folder = inFolder(u"@/teczka"_s);
        const QString path = folder + u"/cel.txt"_s;
        // Has letters outside ASCII, so the comparisons would also notice a change of encoding.
        const QByteArray previous("Poprzednia tre\x9c\xe6\r\n");
        QVERIFY(QDir().mkdir(u"teczka"_s));
        QVERIFY(writeFile(path, previous));

        // The file is opened, so it is both the current file and the document's name; the
        // save dialog is given it again.
        ScriptedDialogs dialogs;
        // The first answer is for Otwrz1, the second for Zapiszjako1; the other two commands leave
        // it unused.
        dialogs.answers << path << path;
        CapturedReports captured;
        TOkno window;
        item(window, u"Otwrz1"_s)->trigger();
        QCOMPARE(window.Tekst->memoText(), previous);
        // 12 bytes repeated 300 times make 3600, far over the 64 byte limit of the full disk, so
        // the write must break off in the middle.
        const QByteArray edited = QByteArray("Nowa tre\x9c\xe6\r\n").repeated(300);
        window.Tekst->setMemoText(edited);

        // The faults are set up after the file has been opened, so that loading succeeds and the
        // save alone meets them.
        if (SaveFault(fault) == SaveFault::ReadOnly)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
        if (SaveFault(fault) == SaveFault::FolderGone)
            QVERIFY(QDir(folder).removeRecursively());
        {
            // The limit lasts for this block only. It is lifted before the checks, so nothing but
            // the save runs under it.
            std::optional<FileSizeLimit> diskFull;
            if (SaveFault(fault) == SaveFault::DiskFull)
                diskFull.emplace(64);
            item(window, command)->trigger();
        }

        // A full disk shows while the bytes are written; the other two faults show when the file
        // is to be created, and that report carries the full path.
        const QString message = SaveFault(fault) == SaveFault::DiskFull
                                    ? u"Stream write error."_s
                                    : u"Cannot create file "_s + path + u'.';
        // Exactly one report: a failure must be neither silent nor announced twice.
        QCOMPARE(captured.reports, QStringList{u"Wersopis|"_s + message});
        QCOMPARE(window.Tekst->memoText(), edited);
        if (SaveFault(fault) == SaveFault::FolderGone) {
            // Saving doesn't bring the deleted folder back.
            QVERIFY(!QFileInfo::exists(folder));
        } else {
            QCOMPARE(fileContent(path), previous);
            // Hidden and system entries are listed too, so a temporary copy left under any name
            // would be found.
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                            QDir::NoDotAndDotDot),
                     QStringList{u"cel.txt"_s});
        }
    }

    void tooLargeTextLeavesEverything()
    {
        // One byte over the limit, the smallest text that must be refused.
        QVERIFY(writeFile(u"syg4.txt"_s, QByteArray(sygnaturki::memoCapacity + 1, 'x')));
        CapturedReports captured;
        TOkno window;
        // A collection is loaded first, so that "unchanged" means this collection and can't be
        // mistaken for the start-up state.
        item(window, u"Jednowersowe1"_s)->trigger();
        item(window, u"N4Wersowe1"_s)->trigger();
        // The text is refused whole and not cut to fit, and the current file stays syg1.txt, so a
        // later Zapisz can't overwrite the large file.
        QCOMPARE(captured.reports, QStringList{u"Wersopis|Text exceeds memo capacity."_s});
        QCOMPARE(window.AktualnyPlik(), u"syg1.txt"_s);
        QCOMPARE(window.panelText(1), u"Dorezeduva 1 Wersowe"_s);
        QCOMPARE(window.Tekst->memoText(), QByteArray("-- \r\nPozdrawiam, \xa3ukasz\r\n"));
    }

    void polishTextRoundTrip()
    {
        // Every Windows-1250 letter of Polish reaches the memo as that letter and goes back as
        // the same byte, including the no-break space.
        const QByteArray bytes(
            "\xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf \xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf\xa0!");
        // Goes to disk as raw bytes, without the conversion under test.
        QVERIFY(writeFile(u"syg1.txt"_s, bytes));
        TOkno window;
        item(window, u"Jednowersowe1"_s)->trigger();
        // Nine capitals, a space and nine small letters make 19 characters. The comparison stops
        // there because toPlainText() gives a no-break space back as an ordinary one; the byte
        // itself is checked through memoText() below.
        QCOMPARE(window.Tekst->toPlainText().left(19), u"ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż"_s);
        QCOMPARE(window.Tekst->memoText(), bytes);
        // A letter can be stored correctly and still not be drawn, so the memo's font has to
        // contain each of them.
        const QFontMetrics metrics(window.Tekst->font());
        for (const QChar letter : u"ĄĆĘŁŃÓŚŹŻąćęłńóśźż"_s)
            QVERIFY2(metrics.inFont(letter), qPrintable(QString(letter)));
        // Saved with no edit in between, the file must come back byte for byte.
        item(window, u"Zapisz3"_s)->trigger();
        QCOMPARE(fileContent(u"syg1.txt"_s), bytes);
    }

    // One row is a series of presses on the same text, each going on from the result of the one
    // before. replace() alternates the two buttons, so a second entry in a row comes from the
    // replace-all button.
    void replace_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        // A leading "!" marks a message; the rest of the entry is its text.
        QTest::addColumn<QStringList>("afterEachPress"); // memo text, or the message shown
        QTest::newRow("first occurrence each time")
            << QByteArray("abc abc") << u"abc"_s << u"x"_s
            << QStringList{u"x abc"_s, u"x x"_s, u"!Nie znaleziono \"abc\" w sygnaturkach."_s};
        QTest::newRow("case-sensitive")
            << QByteArray("abc") << u"Abc"_s << u"x"_s
            << QStringList{u"!Nie znaleziono \"Abc\" w sygnaturkach."_s};
        // "a b" becomes "aa b". The second press starts again at the beginning, finds the first a
        // of "aa" and gives "aaa b". That press is on the replace-all button, and it too replaces
        // a single occurrence.
        QTest::newRow("replacement holding the find text")
            << QByteArray("a b") << u"a"_s << u"aa"_s << QStringList{u"aa b"_s, u"aaa b"_s};
        // The box must not read the quoted text as rich text, or the tags would vanish from the
        // message.
        QTest::newRow("markup in the find text is shown as typed")
            << QByteArray("abc") << u"<b>x</b>"_s << u"y"_s
            << QStringList{u"!Nie znaleziono \"<b>x</b>\" w sygnaturkach."_s};
        // Empty text counts as not found. Taken as a match at the start, it would insert the
        // replacement on every press.
        QTest::newRow("empty find text") << QByteArray("abc") << QString() << u"x"_s
                                         << QStringList{u"!Nie znaleziono \"\" w sygnaturkach."_s};
        // Two line breaks stand before the match. A break is two characters in the memo's bytes
        // but one position in the document, so a search mixing the two counts would delete the
        // wrong characters.
        QTest::newRow("empty replacement deletes, after line breaks")
            << QByteArray("x\r\ny\r\nmailto:login@domena\r\nz") << u"mailto:login@domena"_s
            << QString() << QStringList{u"x\r\ny\r\n\r\nz"_s};
        // The first word shares its letters żół with the find text and must be passed over; just
        // the second word matches whole.
        QTest::newRow("Polish letters")
            << QByteArray("Za\xbf\xf3\xb3\xe6 \xbf\xf3\xb3w") << u"żółw"_s << u"ślimak"_s
            << QStringList{u"Zażółć ślimak"_s};
    }
    void replace()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QStringList, afterEachPress);

        TOkno window;
        window.show(); // the box must not centre on the active window
        QApplication::setActiveWindow(&window);
        window.Tekst->setMemoText(text);
        window.Zastptekst1Click();
        window.Zamiana->findEdit()->setText(find);
        window.Zamiana->replaceEdit()->setText(replacement);
        // Press 0 and 2 use the first button, press 1 the second; both are held to the same
        // behaviour.
        QPushButton *buttons[] = {window.Zamiana->replaceButton(),
                                  window.Zamiana->replaceAllButton()};
        for (int press = 0; press < afterEachPress.size(); ++press) {
            // The search ignores the caret: it always starts at the beginning.
            window.Tekst->moveCursor(QTextCursor::End);
            // Kept for the not-found case, in which the text must stay exactly as it was.
            const QByteArray before = window.Tekst->memoText();
            SeenBox seen;
            // Arranged before the click, because a click that brings up the message doesn't return
            // until the box is closed.
            answerNextMessageBox(seen);
            buttons[press % 2]->click();
            const QString expected = afterEachPress[press];
            if (expected.startsWith(u'!')) {
                QCOMPARE(seen.text, expected.mid(1));
                QCOMPARE(seen.title, u"Error"_s);
                QCOMPARE(seen.icon, QMessageBox::Critical);
                // Plain text format is what shows markup in the find text as typed.
                QCOMPARE(seen.format, Qt::PlainText);
                QCOMPARE(seen.buttons, QStringList{u"OK"_s});
                // Distance over both axes together. A few pixels are allowed, since halving odd
                // frame sizes rounds.
                QVERIFY2(seen.offCentre.manhattanLength() <= 4,
                         qPrintable(u"%1,%2"_s.arg(seen.offCentre.x()).arg(seen.offCentre.y())));
                QCOMPARE(window.Tekst->memoText(), before);
            } else {
                // Nothing was recorded, so no box came up.
                QCOMPARE(seen.text, QString());
                QCOMPARE(window.Tekst->memoText(), platform::toCp1250(expected));
            }
            // Neither a replacement nor the message closes the dialog, so the next press can
            // follow.
            QVERIFY(window.Zamiana->isVisible());
        }
    }

    // The typed "!" makes sure there is something to undo before the replacement. Afterwards undo
    // does nothing at all: it brings back neither "abc" nor the text before the "!", so a
    // replacement ends the undo history.
    void replaceLeavesNothingToUndo()
    {
        TOkno window;
        window.Tekst->setMemoText("abc abc");
        window.Tekst->moveCursor(QTextCursor::End);
        window.Tekst->insertPlainText(u"!"_s);
        window.Zamiana->findEdit()->setText(u"abc"_s);
        window.Zamiana->replaceEdit()->setText(u"x"_s);
        window.Zamiana->replaceButton()->click();
        QCOMPARE(window.Tekst->memoText(), QByteArray("x abc!"));
        window.Cofnij1Click();
        QCOMPARE(window.Tekst->memoText(), QByteArray("x abc!"));
    }

    // Undo has a single level and works as a switch: "abcd" goes to "abc", the next undo returns
    // to "abcd", and a third gives "abc" again. There is no separate redo.
    void undoIsOneStepThatTheNextReverses()
    {
        TOkno window;
        // Setting the text as a whole isn't an undo step, as the first Cofnij below shows.
        window.Tekst->setMemoText("abc");
        window.Tekst->moveCursor(QTextCursor::End);
        window.Cofnij1Click(); // nothing to undo: nothing happens
        QCOMPARE(window.Tekst->memoText(), QByteArray("abc"));
        window.Tekst->insertPlainText(u"d"_s);
        window.Cofnij1Click();
        QCOMPARE(window.Tekst->memoText(), QByteArray("abc"));
        window.Cofnij1Click();
        QCOMPARE(window.Tekst->memoText(), QByteArray("abcd"));
        window.Cofnij1Click();
        QCOMPARE(window.Tekst->memoText(), QByteArray("abc"));
    }

    // The window owns one replace dialog for its whole life. Closing it just hides it, which is
    // why the texts are still there at the next opening.
    void replaceDialogIsModelessAndKeepsItsTexts()
    {
        TOkno window;
        window.show();
        QVERIFY(!window.Zamiana->isVisible());
        // The menu handler returns at once, since the dialog is modeless; a modal one would stop
        // the test here.
        window.Zastptekst1Click();
        QVERIFY(window.Zamiana->isVisible());
        QVERIFY(!window.Zamiana->isModal());
        // The preset applies to the first opening. The later check shows that reopening doesn't
        // set it again.
        QCOMPARE(window.Zamiana->findText(), u"mailto:login@domena"_s);
        QCOMPARE(window.Zamiana->replaceText(), QString());
        QCOMPARE(window.Zamiana->findEdit()->maxLength(), 255);
        QCOMPARE(window.Zamiana->replaceEdit()->maxLength(), 255);
        window.Zamiana->findEdit()->setText(u"Pozdrawiam"_s);
        window.Zamiana->replaceEdit()->setText(u"Cześć"_s);
        window.Zamiana->closeButton()->click();
        QVERIFY(!window.Zamiana->isVisible());
        window.Zastptekst1Click();
        QCOMPARE(window.Zamiana->findText(), u"Pozdrawiam"_s);
        QCOMPARE(window.Zamiana->replaceText(), u"Cześć"_s);
        // The memo takes edits while the dialog is open.
        window.Tekst->setMemoText("Pozdrawiam");
        window.Zamiana->findNextButton()->click(); // does nothing
        QCOMPARE(window.Tekst->memoText(), QByteArray("Pozdrawiam"));
        window.Zamiana->replaceButton()->click();
        QCOMPARE(window.Tekst->memoText(), QByteArray("Cze\x9c\xe6"));
    }

    // The dialog's fields and buttons are made when it first opens: at that first opening they
    // are all there and shown, with their captions, and the dialog is sized to hold them.
    void replaceDialogIsCompleteAtItsFirstOpening()
    {
        TOkno window;
        window.show();
        window.Zastptekst1Click();
        // The test looks for the fields by name among the dialog's children instead of calling
        // findEdit(), so it sees what the opening itself has made.
        const sygnaturki::ReplaceDialog *dialog = window.Zamiana;
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), u"Zamień"_s);
        const auto *find = dialog->findChild<QLineEdit *>(u"FindText"_s);
        const auto *replacement = dialog->findChild<QLineEdit *>(u"ReplaceText"_s);
        QVERIFY(find && replacement);
        QVERIFY(find->isVisible() && replacement->isVisible());
        QCOMPARE(find->text(), u"mailto:login@domena"_s);
        QCOMPARE(replacement->text(), QString());
        // The preset address shows whole.
        QVERIFY(find->width() >= find->fontMetrics().horizontalAdvance(find->text()));
        QStringList captions;
        // findChildren() returns direct children in the order in which they were added, so the
        // list below checks the order of the buttons as well as their captions.
        for (const QPushButton *button : dialog->findChildren<QPushButton *>()) {
            QVERIFY(button->isVisible());
            // A button that reached beyond the dialog's edge would be cut off, as the dialog can't
            // be enlarged.
            QVERIFY(dialog->rect().contains(button->geometry()));
            captions << button->text();
        }
        QCOMPARE(captions, (QStringList{u"&Znajdź następny"_s, u"Za&mień"_s, u"Zamień &wszystko"_s,
                                        u"Anuluj"_s}));
        QVERIFY(dialog->rect().contains(find->geometry()));
        // The size is worked out from the contents, not left at a default from before the fields
        // existed.
        QCOMPARE(dialog->size(), dialog->sizeHint());
        // Equal limits make the dialog fixed in size.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    }

    void clipboardCommands()
    {
        TOkno window;
        QClipboard *clipboard = QGuiApplication::clipboard();
        // The clipboard is shared with the other tests, so its content is made known first.
        clipboard->clear();
        window.Tekst->setMemoText("ab\r\ncd");
        window.Tekst->moveCursor(QTextCursor::Start);
        window.Kopiuj1Click(); // nothing selected: the clipboard stays as it was
        // Cut follows the same rule as copy: without a selection neither the text nor the
        // clipboard changes.
        window.Wytnij1Click();
        QCOMPARE(clipboard->text(), QString());
        QCOMPARE(window.Tekst->memoText(), QByteArray("ab\r\ncd"));
        window.Wklej1Click(); // empty clipboard: nothing happens
        QCOMPARE(window.Tekst->memoText(), QByteArray("ab\r\ncd"));

        window.Zaznaczwszystko1Click();
        // Two letters, one separator and two letters: the document counts a line break as one
        // character, although memoText() writes it as two.
        QCOMPARE(window.Tekst->textCursor().selectedText().size(), 5);
        window.Kopiuj1Click();
        // The clipboard gets LF breaks; CR LF is the form for files and memoText().
        QCOMPARE(clipboard->text(), u"ab\ncd"_s);
        window.Wytnij1Click();
        QCOMPARE(window.Tekst->memoText(), QByteArray());
        // The Polish letters exist in Windows-1250 and the arrow doesn't.
        clipboard->setText(u"łódź → ok"_s);
        window.Wklej1Click();
        // What Windows-1250 can't hold arrives as '?'.
        QCOMPARE(window.Tekst->memoText(), QByteArray("\xb3\xf3"
                                                      "d\x9f ? ok"));
    }

    void koniecEndsWithoutAsking()
    {
        TOkno window;
        window.show();
        // An unsaved change, the case in which a question could be expected.
        window.Tekst->insertPlainText(u"zmiana"_s);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Would not return if a modal question came up, because it would wait for the answer.
        item(window, u"Koniec1"_s)->trigger();
        QVERIFY(!window.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The window icon is drawn at every size from the raw pixels kept for it, read in place.
    void windowIconHasEverySize()
    {
        const QIcon icon = sygnaturki::programIcon();
        const QList<int> sizes{16, 24, 32, 48, 64, 96};
        QList<int> available;
        // Compared as a list, so the order and the absence of other sizes are checked too.
        for (const QSize size : icon.availableSizes())
            available << size.width();
        QCOMPARE(available, sizes);
        for (const int size : sizes) {
            // The resource has no header, just four bytes for each pixel; the size is therefore
            // known from the file name alone.
            QFile file(u":/sygnaturki/org.narzedzia.Dorezeduva-%1.rgba"_s.arg(size));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray raw = file.readAll();
            // This image uses the bytes in raw without copying them, so raw must live until the
            // conversion has made its own copy. A row is size * 4 bytes long: 96 for the 24 pixel
            // icon.
            const QImage expected = QImage(reinterpret_cast<const uchar *>(raw.constData()), size,
                                           size, size * 4, QImage::Format_RGBA8888)
                                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // Both pictures are brought to one format first, since the pixmap's own format depends
            // on the platform.
            const QImage drawn = icon.pixmap(QSize(size, size))
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(drawn.size(), QSize(size, size));
            QCOMPARE(drawn, expected);
            // Not an empty picture: the middle of the icon is drawn.
            QVERIFY(qAlpha(drawn.pixel(size / 2, size / 2)) > 0);
        }
    }

    // A UTF-8 file opens as UTF-8: the memo then holds any character, typed ones included, the
    // third panel names the set, and saving writes UTF-8 with the mark the file had. A
    // Windows-1250 file keeps to its characters as before.
    void characterSetOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        // Typed at the very start of the text, so the shown and saved columns begin with it.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("saved");
        // The mark is not part of the text: the caret at the start stands after it, and typed
        // letters are saved behind it. The LF break of the file is saved as CR LF, as for the
        // other character sets.
        QTest::newRow("utf-8 with its mark")
            << QByteArray("\xef\xbb\xbf-- \n\xc5\x81ukasz \xc5\x9c") << u"\u0109\u20ac"_s
            << u"\u0109\u20ac-- \nŁukasz Ŝ"_s << u"UTF-8 BOM"_s
            << QByteArray("\xef\xbb\xbf\xc4\x89\xe2\x82\xac-- \r\n\xc5\x81ukasz \xc5\x9c");
        // Without a mark in the file none is added on saving.
        QTest::newRow("utf-8") << QByteArray("-- \r\n\xc5\x81ukasz") << u"\u0109"_s
                               << u"\u0109-- \nŁukasz"_s << u"UTF-8"_s
                               << QByteArray("\xc4\x89-- \r\n\xc5\x81ukasz");
        // The first typed letter isn't in Windows-1250 and arrives as "?", while the euro sign is
        // and becomes the single byte \x80.
        QTest::newRow("windows-1250")
            << QByteArray("-- \r\n\xa3ukasz") << u"\u0109\u20ac"_s << u"?€-- \nŁukasz"_s
            << u"Windows-1250"_s << QByteArray("?\x80-- \r\n\xa3ukasz");
    }
    void characterSetOfTheFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, encoding);
        QFETCH(QByteArray, saved);
        QVERIFY(writeFile(u"podpis.txt"_s, file));
        CapturedReports captured;
        TOkno window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // An absolute path, because openFile() is expected to keep the name exactly as given in
        // both file names.
        const QString path = QDir::current().absoluteFilePath(u"podpis.txt"_s);
        window.openFile(path);
        QCOMPARE(captured.reports, QStringList());
        QCOMPARE(window.AktualnyPlik(), path);
        QCOMPARE(window.documentFileName(), path);
        QCOMPARE(window.panelText(1), u"ASCII Art plik..."_s);
        window.Tekst->setFocus();
        window.Tekst->moveCursor(QTextCursor::Start);
        // Keys of letters a keyboard map gives, whatever their code.
        for (const QChar letter : typed) {
            // The key code says nothing here and the letter is carried as the event's text, so the
            // memo has to go by that text. sendEvent() delivers it before returning.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(window.Tekst, &press);
        }
        QCOMPARE(window.Tekst->toPlainText(), shown);
        QVERIFY2(window.panelText(2).contains(encoding), qPrintable(window.panelText(2)));
        // The file was opened, so the document name is set and this save asks for nothing.
        item(window, u"Zapisz2"_s)->trigger();
        QCOMPARE(captured.reports, QStringList());
        QCOMPARE(fileContent(path), saved);
    }

    // The third panel follows the caret: its line and column, and the warnings of the signature
    // block it stands in.
    void thirdPanelFollowsTheCaret()
    {
        TOkno window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Tekst->setMemoText("Wst\xeap\r\n--\r\n1\r\n2\r\n3\r\n4\r\n5\r\n-- \r\nJan\tK.");
        // Setting the text puts the caret at the start, and the panel follows without a key being
        // pressed.
        QCOMPARE(window.panelText(2), u"1:1 Windows-1250"_s);
        QTextCursor caret = window.Tekst->textCursor();
        caret.setPosition(window.Tekst->document()->findBlockByNumber(3).position() + 1);
        window.Tekst->setTextCursor(caret);
        // Both warnings of the first block: five lines where four are allowed, and the separator
        // without its space.
        QCOMPARE(window.panelText(2),
                 u"4:2 Windows-1250 ! wierszy: 5 (maks. 4), \"--\" bez spacji"_s);
        window.Tekst->moveCursor(QTextCursor::End);
        // Columns count a tab as reaching the next stop. "Jan" fills three columns, the tab goes
        // on to column 8 counted from 0, and "K." ends at 10, shown as 11. The second block has
        // nothing to warn about.
        QCOMPARE(window.panelText(2), u"9:11 Windows-1250"_s);
        // Typing a sixth line into the first block warns at once.
        window.Tekst->moveCursor(QTextCursor::Start);
        window.Tekst->moveCursor(QTextCursor::Down);
        window.Tekst->moveCursor(QTextCursor::EndOfLine);
        QTest::keyClick(window.Tekst, Qt::Key_Space);
        QCOMPARE(window.panelText(2), u"2:4 Windows-1250 ! wierszy: 5 (maks. 4)"_s);
    }

    void windowLayout()
    {
        TOkno window;
        QCOMPARE(window.objectName(), u"Okno"_s);
        QCOMPARE(window.windowTitle(), u"ASCII Edytor"_s);
        // The three bands fill this height exactly: 25 for the toolbar area, 238 for the frame and
        // 17 for the status bar make 280.
        QCOMPARE(window.size(), QSize(410, 280));
        QCOMPARE(window.pos(), QPoint(298, 108));
        QCOMPARE(window.ObszarPaska->geometry(), QRect(0, 0, 410, 25));
        QCOMPARE(window.PasekMenu->geometry(), QRect(11, 2, 397, 21));
        QCOMPARE(window.Ramka->geometry(), QRect(0, 25, 410, 238));
        // Leaves 8 pixels free on both sides: 8 + 394 = 402 of 410.
        QCOMPARE(window.Tekst->geometry(), QRect(8, 32, 394, 225));
        QCOMPARE(window.Pasek->geometry(), QRect(0, 263, 410, 17));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // 90 wider and 20 higher. The memo takes up both, from 394 by 225 to 484 by 245, and the
        // status bar keeps its height and moves down.
        window.resize(500, 300);
        QCOMPARE(window.Tekst->geometry(), QRect(8, 32, 484, 245));
        QCOMPARE(window.Pasek->geometry(), QRect(0, 283, 500, 17));
        QCOMPARE(window.Pasek->panel(0)->geometry(), QRect(0, 2, 120, 15));
        // The second panel is as wide as its text, 50 at least; the third reaches from it to
        // the size grip at the bar's end.
        const QRect grip = window.Pasek->sizeGrip()->geometry();
        // The last pixel column of a window 500 wide, so the grip sits right at the edge.
        QCOMPARE(grip.right(), 499);
        const QRect second = window.Pasek->panel(1)->geometry();
        // The first panel ends at 120 and a gap of 2 follows.
        QCOMPARE(second.topLeft(), QPoint(122, 2));
        QCOMPARE(second.width(), std::max(50, window.Pasek->panel(1)->sizeHint().width()));
        // right() is the last column covered, so 1 leads past it and 2 make the gap: a second
        // panel 60 wide covers 122 to 181, and the third starts at 184.
        const int thirdLeft = second.right() + 3;
        QCOMPARE(window.Pasek->panel(2)->geometry(),
                 QRect(thirdLeft, 2, grip.left() - thirdLeft, 15));
        // A longer text widens the second panel; none of it is cut.
        window.Pasek->setPanelText(1, u"Dorezeduva Niestandardowe"_s);
        // The text is longer than the minimum of 50, so the hint alone decides the width.
        QCOMPARE(window.Pasek->panel(1)->width(), window.Pasek->panel(1)->sizeHint().width());
        // The third panel gives way and must not be covered by the wider one.
        QVERIFY(window.Pasek->panel(2)->x() > window.Pasek->panel(1)->geometry().right());
    }

    void memoLook()
    {
        TOkno window;
        sygnaturki::EditorMemo *memo = window.Tekst;
        // Taken from the application's palette, so the background follows the colour scheme
        // instead of a fixed value.
        QCOMPARE(memo->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Shadow));
        QCOMPARE(memo->palette().color(QPalette::Text), QColor(Qt::white));
        // QFontInfo describes the font really in use. The requested font could ask for fixed pitch
        // and still be replaced by another.
        QVERIFY(QFontInfo(memo->font()).fixedPitch());
        QCOMPARE(memo->font().pixelSize(), 12);
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(memo->tabChangesFocus());
        memo->setMemoText("a");
        memo->moveCursor(QTextCursor::End);
        // Tab moves the focus on and leaves no character behind, while Return adds a break: "a"
        // becomes "a" with CR LF and nothing more.
        QTest::keyClick(memo, Qt::Key_Tab);
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(memo->memoText(), QByteArray("a\r\n"));
    }

    void toolbarButtons_data()
    {
        QTest::addColumn<QString>("button");
        // The x position inside the toolbar; all titles share the same width and height.
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items"); // caption, "-" for a separator
        // 0 for Tekst, whose caption has no mnemonic, so the keyboard part is skipped for it.
        QTest::addColumn<int>("altKey");
        QTest::newRow("Program") << u"ToolButton1"_s << 0 << u"&Program"_s << u"Program1"_s
                                 << QStringList{u"Koniec"_s} << int(Qt::Key_P);
        QTest::newRow("ASCII") << u"ToolButton6"_s << 71 << u"&ASCII"_s << u"ASCII1"_s
                               << QStringList{u"ASCII Art"_s,     u"-"_s, u"Nowy"_s,
                                              u"Otwórz"_s,        u"-"_s, u"Zapisz"_s,
                                              u"Zapisz jako..."_s}
                               << int(Qt::Key_A);
        QTest::newRow("Dorezeduva")
            << u"ToolButton2"_s << 134 << u"&Dorezeduva"_s << u"Sygnaturki1"_s
            << QStringList{u"&1 Wersowe"_s, u"&2 Wersowe"_s, u"&3 Wersowe"_s,
                           u"&4 Wersowe"_s, u"&5 Wersowe"_s, u"-"_s,
                           u"&Inne"_s,      u"-"_s,          u"Zapisz"_s}
            << int(Qt::Key_D);
        QTest::newRow("Tekst") << u"ToolButton5"_s << 205 << u"Tekst"_s << u"Pliki1"_s
                               << QStringList{u"Z&astąp tekst"_s,   u"-"_s,
                                              u"Cofnij"_s,          u"-"_s,
                                              u"Wytnij"_s,          u"Kopiuj"_s,
                                              u"Wklej"_s,           u"-"_s,
                                              u"Zaznacz wszystko"_s}
                               << 0;
        QTest::newRow("Pomoc") << u"ToolButton3"_s << 276 << u"P&omoc"_s << u"Pomoc1"_s
                               << QStringList{u"Informacje"_s} << int(Qt::Key_O);
    }
    void toolbarButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, left);
        QFETCH(QString, caption);
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        QFETCH(int, altKey);

        TOkno window;
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Searched within the toolbar, so a button of that name elsewhere in the window wouldn't
        // do.
        auto *toolButton = window.PasekMenu->findChild<QToolButton *>(button);
        QVERIFY(toolButton);
        QCOMPARE(toolButton->geometry(), QRect(left, 0, 63, 21));
        QCOMPARE(toolButton->text(), caption);
        QVERIFY(toolButton->autoRaise());
        QMenu *dropDownMenu = static_cast<sygnaturki::MenuButton *>(toolButton)->dropDownMenu();
        QCOMPARE(dropDownMenu->objectName(), menu);
        QCOMPARE(dropDownMenu->title(), caption);
        QStringList seenItems;
        for (const QAction *action : dropDownMenu->actions()) {
            seenItems << (action->isSeparator() ? u"-"_s : action->text());
            // Key combinations written into the items would work even with the menu closed; there
            // are none.
            QVERIFY(action->shortcut().isEmpty());
        }
        QCOMPARE(seenItems, items);

        // Pressing the button, or Alt with its letter, drops the menu below it; from the
        // keyboard its first item is highlighted at once.
        const auto dropsDown = [&](const std::function<void()> &press) {
            // A place no menu takes here; it stays if nothing drops down, and the comparison below
            // then fails.
            QPoint shownAt(-1, -1);
            QAction *highlighted = nullptr;
            // The timer is set before the press so that it also fires if showing the menu blocks.
            // It reads the position and the highlighted item while the menu is still open.
            QTimer::singleShot(50, qApp, [&] {
                if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                    shownAt = popup->pos();
                    highlighted = popup->activeAction();
                    popup->close();
                }
            });
            press();
            // QTRY_COMPARE leaves its function with a plain return on failure, which wouldn't
            // compile in a lambda that returns a pointer. The inner lambda returns nothing and
            // takes that role.
            [&] {
                QTRY_COMPARE(shownAt, toolButton->mapToGlobal(QPoint(0, toolButton->height())));
            }();
            return highlighted;
        };
        // Opened with the mouse, no item is highlighted until the pointer reaches one.
        QCOMPARE(dropsDown([&] { QTest::mouseClick(toolButton, Qt::LeftButton); }), nullptr);
        if (altKey) {
            QAction *first = dropDownMenu->actions().constFirst();
            QCOMPARE(dropsDown([&] { QTest::keyClick(&window, Qt::Key(altKey), Qt::AltModifier); }),
                     first);
        }
    }
    // The toolbar as a menu bar from the keyboard alone: what is open and highlighted after
    // each sequence.
    void keyboardWalksTheMenus_data()
    {
        QTest::addColumn<QString>("keys");
        // Index from left to right, as in titles().
        QTest::addColumn<int>("title"); // highlighted or open, -1 for none
        QTest::addColumn<QString>("openMenu");
        QTest::addColumn<QString>("activeItem");
        QTest::newRow("F10 highlights the first title") << u"F10"_s << 0 << QString() << QString();
        QTest::newRow("Alt alone highlights the first title")
            << u"Alt"_s << 0 << QString() << QString();
        // F10 highlights title 0, and three steps to the right reach 3. No menu is open, so moving
        // just shifts the highlight.
        QTest::newRow("Right moves on")
            << u"F10 Right Right Right"_s << 3 << QString() << QString();
        // One step left of title 0 is the last title, 4.
        QTest::newRow("Left wraps round") << u"F10 Left"_s << 4 << QString() << QString();
        QTest::newRow("Down opens Tekst")
            << u"F10 Right Right Right Down"_s << 3 << u"Pliki1"_s << u"Z&astąp tekst"_s;
        QTest::newRow("Enter opens") << u"Alt Return"_s << 0 << u"Program1"_s << u"Koniec"_s;
        // With a menu open, Right opens the neighbour's menu instead of just moving the highlight,
        // and its first item is active.
        QTest::newRow("Right goes to the next menu")
            << u"F10 Down Right"_s << 1 << u"ASCII1"_s << u"ASCII Art"_s;
        QTest::newRow("Left goes round to the last menu")
            << u"F10 Down Left"_s << 4 << u"Pomoc1"_s << u"Informacje"_s;
        // Alt+D opens title 2, so Right leads to 3: the arrows work the same however the menu was
        // opened.
        QTest::newRow("from a menu opened by its letter")
            << u"Alt+D Right"_s << 3 << u"Pliki1"_s << u"Z&astąp tekst"_s;
        // Esc takes back one level at a time: first the menu, and with the next press, in the
        // following row, the highlight.
        QTest::newRow("Esc closes the menu, the title stays")
            << u"F10 Right Down Escape"_s << 1 << QString() << QString();
        QTest::newRow("Esc again leaves")
            << u"F10 Down Escape Escape"_s << -1 << QString() << QString();
        QTest::newRow("F10 again leaves") << u"F10 Right F10"_s << -1 << QString() << QString();
        QTest::newRow("Alt again leaves") << u"Alt Alt"_s << -1 << QString() << QString();
        // If the release of Alt were taken for Alt alone here, the toolbar would still be active
        // after the two Escapes.
        QTest::newRow("Alt with a letter is not Alt alone")
            << u"Alt+D Escape Escape"_s << -1 << QString() << QString();
    }
    void keyboardWalksTheMenus()
    {
        QFETCH(QString, keys);
        QFETCH(int, title);
        QFETCH(QString, openMenu);
        QFETCH(QString, activeItem);

        TOkno window;
        // Without an active window and a focused memo the keys would have no defined receiver.
        QVERIFY(showActive(window));
        pressKeys(keys);

        sygnaturki::MenuToolBar *bar = window.PasekMenu;
        // The toolbar's own account is checked first, then what Qt shows as the active popup and
        // how the titles are drawn, since these could drift apart.
        QCOMPARE(bar->currentTitle(), title);
        QMenu *open = bar->openMenu();
        QCOMPARE(open ? open->objectName() : QString(), openMenu);
        QCOMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(open));
        if (open) {
            // 21 is the height of a title, so the menu hangs directly below it. Rows with an open
            // menu have a title of 0 or more, so the index is valid.
            QCOMPARE(open->pos(), titles(window).at(title)->mapToGlobal(QPoint(0, 21)));
            QCOMPARE(open->activeAction() ? open->activeAction()->text() : QString(), activeItem);
        }
        // Just the current title may be highlighted, and none after leaving.
        QCOMPARE(highlightedTitles(window), title < 0 ? QList<int>{} : QList<int>{title});
        // Leaving the toolbar gives the keyboard back to the memo, so typing can go on at once.
        if (title < 0)
            QCOMPARE(QApplication::focusWidget(), window.Tekst);
    }

    void keyboardReachesReplace()
    {
        TOkno window;
        QVERIFY(showActive(window));
        // From title 0 one Left wraps to 4 and another reaches 3, Tekst. Down opens it with the
        // first item active, and Return chooses that item, the replacement.
        pressKeys(u"F10 Left Left Down Return"_s);
        QTRY_VERIFY(window.Zamiana->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
        // Choosing an item leaves the toolbar altogether, without an extra Esc.
        QCOMPARE(window.PasekMenu->currentTitle(), -1);
        QCOMPARE(highlightedTitles(window), QList<int>{});
    }

    // While a menu is open, the pointer over another title opens that title's menu; a press
    // outside, or on the open title, closes it and leaves no title highlighted.
    void pointerSwitchesOpenMenus()
    {
        TOkno window;
        QVERIFY(showActive(window));
        const QList<sygnaturki::MenuButton *> buttons = titles(window);
        // While a popup is open it receives the mouse, even for points outside it. The move is
        // therefore sent to the popup, in its own coordinates, which may be negative or beyond its
        // size.
        const auto pointerTo = [](QWidget *popup, QPoint global) {
            QMouseEvent move(QEvent::MouseMove, popup->mapFromGlobal(global), global, Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(popup, &move);
        };
        const auto centreOf = [](QWidget *widget) {
            return widget->mapToGlobal(widget->rect().center());
        };

        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        QCOMPARE(QApplication::activePopupWidget(), window.Program1);
        // The mouse opened it, so no item is active yet.
        QCOMPARE(window.Program1->activeAction(), nullptr);
        // From Program straight to Tekst, skipping the titles between: the one under the pointer
        // counts, not the neighbour.
        pointerTo(window.Program1, centreOf(buttons.at(3)));
        QCOMPARE(QApplication::activePopupWidget(), window.Pliki1);
        QVERIFY(!window.Program1->isVisible());
        QCOMPARE(window.Pliki1->pos(), buttons.at(3)->mapToGlobal(QPoint(0, 21)));
        QCOMPARE(highlightedTitles(window), QList<int>{3});
        // The pointer over the open menu's own title or over the menu itself changes nothing.
        pointerTo(window.Pliki1, centreOf(buttons.at(3)));
        pointerTo(window.Pliki1, centreOf(window.Pliki1));
        QCOMPARE(QApplication::activePopupWidget(), window.Pliki1);

        // The pointer itself is taken off the titles first, so none is raised under it when the
        // menu has closed.
        QCursor::setPos(centreOf(window.Tekst));
        // Sent to the menu with a position outside it, in the same way as the moves above.
        QTest::mouseClick(window.Pliki1, Qt::LeftButton, {},
                          window.Pliki1->mapFromGlobal(centreOf(window.Tekst)));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(window.PasekMenu->currentTitle(), -1);
        QCOMPARE(highlightedTitles(window), QList<int>{});

        QTest::mouseClick(buttons.at(2), Qt::LeftButton);
        QCOMPARE(QApplication::activePopupWidget(), window.Sygnaturki1);
        // The press on the title must close the menu and not open it again at once.
        QTest::mouseClick(window.Sygnaturki1, Qt::LeftButton, {},
                          window.Sygnaturki1->mapFromGlobal(centreOf(buttons.at(2))));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(window.PasekMenu->currentTitle(), -1);
    }

    // The open dialog takes a typed name of a file that is not there; opening it reports the
    // full path, and the signatures menu's Zapisz then writes there.
    void openTakesANameThatIsNotThere()
    {
        // An empty chooser brings up the real file dialog, whose handling of typed names is the
        // point here.
        const FileDialog::Chooser previous = FileDialog::setChooser({});
        CapturedReports captured;
        TOkno window;
        const QString missing = QDir::current().absoluteFilePath(u"brak.txt"_s);
        bool typed = false;
        // Runs inside the dialog's event loop, because triggering the menu item blocks until the
        // dialog is closed.
        QTimer::singleShot(0, qApp, [&typed] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // The object name of the name field in Qt's own dialog; a native dialog wouldn't have
            // it.
            if (auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)) {
                name->setText(u"brak.txt"_s);
                QTest::keyClick(name, Qt::Key_Return);
                typed = true;
            }
            // A dialog that refused the name would wait for ever.
            if (dialog->isVisible())
                dialog->reject();
        });
        item(window, u"Otwrz1"_s)->trigger();
        // Put back before the checks, as a failing one ends the test at once.
        FileDialog::setChooser(previous);

        // Without this, a dialog that never appeared would be noticed just by its later effects.
        QVERIFY(typed);
        // A bare name was typed, and the report shows it completed with the folder.
        QCOMPARE(captured.reports, QStringList{u"Wersopis|Cannot open file "_s + missing + u'.'});
        QCOMPARE(window.AktualnyPlik(), missing);
        QCOMPARE(window.Tekst->memoText(), introductionInMemo);
        QCOMPARE(window.panelText(1), u"Informacje"_s);
        window.Tekst->setMemoText("nowa\r\n");
        // Writes to the current file, which the failed opening has set, and so creates it.
        item(window, u"Zapisz3"_s)->trigger();
        QCOMPARE(fileContent(missing), QByteArray("nowa\r\n"));
    }

    // Saving into a folder the user may not write to: no temporary file can be made beside
    // the file, so it is written in place, and a short write there is still reported.
    void saveInFolderWithoutWritePermission_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("whole write") << false;
        QTest::newRow("short write") << true;
    }
    void saveInFolderWithoutWritePermission()
    {
        QFETCH(bool, diskFull);
        const QString folder = inFolder(u"@/zamknieta"_s);
        const QString path = folder + u"/syg1.txt"_s;
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(writeFile(path, "Poprzednia\r\n"));
        // Reading and entering, but no writing: existing files can be opened, while no new one can
        // be made in the folder.
        const QFile::Permissions readAndEnter = QFile::ReadOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ExeOther;
        // The file itself is writable for everybody, so writing it in place is allowed whoever
        // runs the save.
        const QFile::Permissions everyoneWrites = QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::WriteGroup |
                                                  QFile::ReadOther | QFile::WriteOther;
        QVERIFY(QFile::setPermissions(path, everyoneWrites));
        QVERIFY(QFile::setPermissions(folder, readAndEnter));
        // The working folder above must be readable and enterable as well, or another user
        // couldn't reach the closed folder.
        QVERIFY(QFile::setPermissions(QDir::currentPath(), readAndEnter | QFile::WriteOwner));
        const QByteArray edited = QByteArray("Nowa tre\x9c\xe6\r\n").repeated(300);

        // Run as root, the test would pass over the permissions. The callback reports by number,
        // since the QTest macros can't be used in a function returning int: 0 is success, 1 means
        // wrong reports, 2 a changed memo.
        const int result = platform::testing::runWithPermissionsEnforced([&] {
            ScriptedDialogs dialogs;
            dialogs.answers << path;
            CapturedReports captured;
            TOkno window;
            item(window, u"Otwrz1"_s)->trigger();
            window.Tekst->setMemoText(edited);
            {
                // Applies to the save alone; loading and the comparison afterwards run without the
                // limit.
                std::optional<platform::testing::FileSizeLimit> limit;
                if (diskFull)
                    limit.emplace(64);
                item(window, u"Zapisz3"_s)->trigger();
            }
            const QStringList expected =
                diskFull ? QStringList{u"Wersopis|Stream write error."_s} : QStringList{};
            if (captured.reports != expected) {
                // Printed because the number alone wouldn't tell which reports came.
                qWarning() << "reports:" << captured.reports;
                return 1;
            }
            return window.Tekst->memoText() == edited ? 0 : 2;
        });
        // Done before the skip and the checks, so that however the test ends the folder can be
        // emptied again.
        QVERIFY(QFile::setPermissions(folder, readAndEnter | QFile::WriteOwner));
        // A negative result means that the callback couldn't be run without privileges, so there
        // is nothing to judge.
        if (result < 0)
            QSKIP("no unprivileged user to save as");
        QCOMPARE(result, 0);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot),
                 QStringList{u"syg1.txt"_s});
        // Written in place, a short write leaves the first 64 bytes of the new text, five lines of
        // 12 bytes and 4 more. The old content is gone, unlike in failedSaveLosesNothing(), where
        // a temporary copy protects it.
        QCOMPARE(fileContent(path), diskFull ? edited.left(64) : edited);
    }

    // The memo wraps as Qt's own word-or-anywhere mode does: at word boundaries, and a word
    // longer than the line anywhere (the rule itself is tested with the platform's word wrap).
    void memoWrapsWordsAndLongRuns()
    {
        // Short words, then a run of 2000 letters longer than any line here, then words again with
        // Polish letters, so both kinds of break and the change between them occur.
        const QByteArray text = "Ala ma kota " + QByteArray(2000, 'x') +
                                " i psa, a kot ma Ale. Pozdrawiam, \xa3ukasz \xaf\xf3\xb3kiewicz.";
        TOkno window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        sygnaturki::EditorMemo *memo = window.Tekst;
        memo->setMemoText(text);
        QTextDocument *doc = memo->document();
        const QTextBlock block = doc->firstBlock();
        // Asking for the rectangle makes the document lay the block out; before that its layout
        // may hold no lines.
        doc->documentLayout()->blockBoundingRect(block);
        // The reference gets exactly the width the memo used, so margins and scroll bar needn't be
        // worked out.
        const qreal width = block.layout()->lineAt(0).width();
        // Start and length of each line, enough to compare where the breaks fall.
        QList<std::pair<int, int>> seen;
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            seen.append(
                {block.layout()->lineAt(i).textStart(), block.layout()->lineAt(i).textLength()});
        // A second layout of the same text in the same font, wrapped by Qt alone.
        QTextLayout reference(block.text(), doc->defaultFont());
        QTextOption option = doc->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        reference.setTextOption(option);
        QList<std::pair<int, int>> expected;
        reference.beginLayout();
        // createLine() returns an invalid line once the text is used up, which ends the loop.
        for (QTextLine line = reference.createLine(); line.isValid();
             line = reference.createLine()) {
            // The width has to be set first, as it decides how much text the line takes.
            line.setLineWidth(width);
            expected.append({line.textStart(), line.textLength()});
        }
        reference.endLayout();
        // Makes sure that the text did wrap; two layouts of one line each would agree without
        // proving anything.
        QVERIFY(expected.size() > 3);
        QCOMPARE(seen, expected);
    }

    // Tab stops every 8 columns of the memo's font, at any size of it.
    void tabStopsEveryEightColumns_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Counted from 0, so it is also the number of columns before the X.
        QTest::addColumn<int>("column"); // where the X stands
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("tab first") << QByteArray("\tX") << 8 << 12;
        QTest::newRow("after three") << QByteArray("abc\tX") << 8 << 12;
        QTest::newRow("after seven") << QByteArray("abcdefg\tX") << 8 << 12;
        // Column 8 is itself a stop, and a tab standing on it goes on to 16 instead of having no
        // width.
        QTest::newRow("after eight") << QByteArray("abcdefgh\tX") << 16 << 12;
        // The first tab leads from 1 to 8, the second bar stands there, and the second tab leads
        // from 9 to 16.
        QTest::newRow("two tabs") << QByteArray("|\t|\tX") << 16 << 12;
        // The stops must be worked out again when the font changes; those of the 12 pixel font
        // would be too narrow here.
        QTest::newRow("bigger font") << QByteArray("ab\t\tX") << 16 << 20;
    }
    void tabStopsEveryEightColumns()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, column);
        QFETCH(int, pixelSize);
        TOkno window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        sygnaturki::EditorMemo *memo = window.Tekst;
        QFont font = memo->font();
        font.setPixelSize(pixelSize);
        // Set after the window is shown, so this also covers a change of font at run time.
        memo->setFont(font);
        memo->setMemoText(text);
        const QTextBlock block = memo->document()->firstBlock();
        memo->document()->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineAt(0);
        QVERIFY(line.isValid());
        // In a fixed pitch font the width of a space is the width of every column.
        const qreal columnWidth = QFontMetricsF(memo->font()).horizontalAdvance(u' ');
        // Measured from the start of the line, which takes out the document margin. The index of
        // the X equals its cursor position because the text is a single ASCII line.
        const qreal x = line.cursorToX(int(text.indexOf('X'))) - line.cursorToX(0);
        // Half a pixel allows for rounding of fractional widths and is far less than a column.
        QVERIFY2(qAbs(x - column * columnWidth) < 0.5,
                 qPrintable(u"X at %1 px, column %2 at %3 px"_s.arg(x).arg(column).arg(
                     column * columnWidth)));
    }

    // Qt's own texts speak Polish once the program has started: the memo's context menu.
    void qtTextsArePolish()
    {
        platform::CommandLine commandLine = sygnaturki::programCommandLine();
        QString out;
        QString err;
        // With just the program name there is nothing to answer on the command line, and nullopt
        // is the result before the start goes on.
        QCOMPARE(commandLine.parse(QStringList{u"Dorezeduva"_s}, out, err), std::nullopt);
        // Loads the translations into the application, so the window and its menu are created
        // after it.
        QVERIFY(platform::startApplication(commandLine));
        TOkno window;
        // Qt hands this menu over to the caller, so the unique_ptr deletes it.
        std::unique_ptr<QMenu> menu(window.Tekst->createStandardContextMenu());
        QStringList captions;
        // Qt appends the shortcut to the text after a tab; the part before it is the caption.
        for (const QAction *action : menu->actions())
            captions << action->text().section(u'\t', 0, 0);
        QVERIFY2(captions.contains(u"&Cofnij"_s), qPrintable(captions.join(u", "_s)));
        QVERIFY2(captions.contains(u"Zaznacz wszystko"_s), qPrintable(captions.join(u", "_s)));
    }
};

// Creates a QApplication and runs the private slots as tests. The moc output is included below it
// because the class with Q_OBJECT is declared in a .cpp.
QTEST_MAIN(TestOkno)
#include "tst_okno.moc"
