// SPDX-License-Identifier: MIT
#include "platform/widgets/application.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/hints.h"
#include "platform/widgets/inputguard.h"
#include "platform/widgets/messagebox.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Checks the widget helpers on live widgets: error boxes, copying a message box, hints, input kept
// to Windows-1250, Polish button texts and font choice. SeenBox carries what a timer callback read
// from a modal box to the checks made after the box has closed, and typeText and the clipboard are
// the two ways text gets into the edit fields. The tests share the application's title, error
// reporter, clipboard and translations. Their order therefore matters: once qtTextsArePolish has
// run, the translations stay, while ctrlCCopiesTheBox before it looks for "Yes" and "No".
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// QTest::keyClicks takes Latin-1 only; this types any characters, one key event each.
void typeText(QWidget *widget, const QString &text)
{
    // Goes by UTF-16 units, so an emoji would arrive as two separate key events; the emoji case
    // below is pasted instead.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void errorReportIsModalBoxWithTitleIconAndOk()
    {
        platform::setApplicationTitle(u"Wersopis"_s);
        SeenBox seen;
        // Set before the call because reportErrors does not return while its modal box is open.
        // The timer fires inside the box's own event loop, where the box can be read and closed.
        QTimer::singleShot(0, qApp, [&seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Copied by value, as the box may be gone once reportErrors returns.
            seen = {box->windowTitle(), box->text(), box->icon(), {}};
            for (QAbstractButton *button : box->buttons())
                seen.buttons << button->text();
            // Without this the box would stay open and the test would hang.
            box->accept();
        });
        const bool finished =
            platform::reportErrors([] { throw platform::Error(u"Cannot open file syg1.txt"_s); });
        // False tells the caller that the function threw; reporterReplacesTheBox covers the true
        // case.
        QVERIFY(!finished);
        QCOMPARE(seen.title, u"Wersopis"_s);
        QCOMPARE(seen.text, u"Cannot open file syg1.txt."_s);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons.size(), 1);
        // Button text may hold an "&" marking the shortcut letter, so it is removed before
        // comparing.
        QCOMPARE(seen.buttons.first().remove(u'&'), u"OK"_s);
    }

    void reporterReplacesTheBox()
    {
        platform::setApplicationTitle(u"Rastrik"_s);
        QStringList reports;
        // The reporter refers to the local list, so the previous one must be put back before the
        // test ends, or a later report would write to a list that no longer exists.
        auto previous = platform::setErrorReporter(
            [&](const QString &title, const QString &text) { reports << title + u'|' + text; });
        QVERIFY(platform::reportErrors([] {}));
        QVERIFY(!platform::reportErrors([] { throw platform::Error(u"Cannot create file "_s); }));
        platform::setErrorReporter(previous);
        // One entry in all: the call that succeeded reported nothing. The text keeps its final
        // blank and gets no period.
        QCOMPARE(reports, QStringList{u"Rastrik|Cannot create file "_s});
    }

    void runTimeErrorText()
    {
        QCOMPARE(platform::runTimeErrorText(53, u"File not found"_s),
                 u"Run-time error '53':\n\nFile not found"_s);
    }

    void ctrlCCopiesTheBox()
    {
        platform::MessageBox box(QMessageBox::Question, u"Pytanie"_s, u"Czy żółw?"_s,
                                 QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.textFormat(), Qt::PlainText); // what was typed is never taken as markup
        // Emptied first, so text left from an earlier copy cannot pass for the box's.
        QGuiApplication::clipboard()->clear();
        // The key goes straight to the box, which is never shown, so no event loop has to be left.
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.contains(u"\nPytanie\n"_s) && copied.contains(u"\nCzy żółw?\n"_s),
                 qPrintable(copied));
        // The buttons must appear in order. A missing "No" gives -1, which fails the comparison as
        // well.
        QVERIFY(copied.indexOf(u"Yes"_s) >= 0 &&
                copied.indexOf(u"Yes"_s) < copied.indexOf(u"No"_s));
    }

    void hintNamesControlsWithoutCaption()
    {
        QLineEdit edit;
        platform::setHint(&edit, u"Numer telefonu\nw sieci Plus, Era lub Idea"_s);
        QCOMPARE(edit.toolTip(), u"Numer telefonu\nw sieci Plus, Era lub Idea"_s);
        QCOMPARE(edit.accessibleDescription(), edit.toolTip());
        // Only the first line becomes the name; the tool tip and the description keep the whole
        // hint.
        QCOMPARE(edit.accessibleName(), u"Numer telefonu"_s);

        QPushButton button(u"&Wyślij"_s);
        platform::setHint(&button, u"Wysyła wiadomość"_s);
        QCOMPARE(button.toolTip(), u"Wysyła wiadomość"_s);
        QVERIFY(button.accessibleName().isEmpty()); // its caption names it

        // With no caption to name it, this button takes its name from the hint, unlike the one
        // above.
        QPushButton iconOnly;
        platform::setHint(&iconOnly, u"Koniec"_s);
        QCOMPARE(iconOnly.accessibleName(), u"Koniec"_s);
    }

    void lineEditKeepsCp1250()
    {
        QLineEdit edit;
        platform::keepCp1250(&edit);
        edit.show();
        typeText(&edit, u"zażółć Ж"_s);
        QCOMPARE(edit.text(), u"zażółć ?"_s);
        edit.clear();
        // Three characters in four UTF-16 units. The emoji must give one question mark, the same
        // count as toCp1250 gives.
        QGuiApplication::clipboard()->setText(u"€→😀"_s);
        edit.paste();
        QCOMPARE(edit.text(), u"€??"_s);
    }

    void memoKeepsCp1250()
    {
        platform::Memo memo;
        memo.show();
        typeText(&memo, u"ąЖ"_s);
        QCOMPARE(memo.toPlainText(), u"ą?"_s);
        QGuiApplication::clipboard()->setText(u"→x"_s);
        memo.paste();
        // The paste lands behind the typed text: the second question mark is the arrow.
        QCOMPARE(memo.toPlainText(), u"ą??x"_s);
        memo.setPlainText(u"ŻÓŁW"_s);
        QCOMPARE(memo.toPlainText(), u"ŻÓŁW"_s);
    }

    // Qt's own buttons and menus speak the programs' language.
    void qtTextsArePolish()
    {
        // Built before the translations are installed, to show that the English text is what
        // changes.
        QDialogButtonBox english(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
        QCOMPARE(english.button(QDialogButtonBox::Cancel)->text(), u"Cancel"_s);
        platform::installPolishTranslations();
        // A new box is needed, since this check is about buttons created after the installation.
        QDialogButtonBox polish(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
        QCOMPARE(polish.button(QDialogButtonBox::Cancel)->text(), u"Anuluj"_s);
        QCOMPARE(polish.button(QDialogButtonBox::Open)->text(), u"Otwórz"_s);
    }

    // Only the first installed family is kept, whatever foundry Qt lists it under, and the face
    // drawn is the one the whole list gives; a list with nothing installed is left for the
    // system to match.
    void firstInstalledFamily_data()
    {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<bool>("fixedPitch");
        QTest::addColumn<QStringList>("kept");
        // These rows rely on the machine's fonts: the first family has to be missing and Nimbus
        // Sans and the DejaVu faces installed.
        QTest::newRow("window font's list, first listed with its foundry")
            << QStringList{u"MS Sans Serif"_s, u"Nimbus Sans"_s, u"Liberation Sans"_s,
                           u"DejaVu Sans Condensed"_s, u"DejaVu Sans"_s}
            << false << QStringList{u"Nimbus Sans"_s};
        QTest::newRow("missing first, then two installed")
            << QStringList{u"No Such Face"_s, u"DejaVu Sans Mono"_s, u"Nimbus Mono PS"_s} << true
            << QStringList{u"DejaVu Sans Mono"_s};
        // Case is ignored when matching, but the name is kept as the list spells it.
        QTest::newRow("other letter case")
            << QStringList{u"dejavu sans mono"_s, u"Nimbus Mono PS"_s} << true
            << QStringList{u"dejavu sans mono"_s};
        QTest::newRow("a foundry's prefix is not a family")
            << QStringList{u"Nimbus"_s, u"DejaVu Sans"_s} << false << QStringList{u"DejaVu Sans"_s};
        QTest::newRow("none installed")
            << QStringList{u"No Such Face"_s, u"Nor This One"_s} << false
            << QStringList{u"No Such Face"_s, u"Nor This One"_s};
    }
    void firstInstalledFamily()
    {
        QFETCH(QStringList, families);
        QFETCH(bool, fixedPitch);
        QFETCH(QStringList, kept);
        QFont whole;
        whole.setFamilies(families);
        whole.setPixelSize(11);
        // The style hint and pitch take part in Qt's font matching, so the fixed-width rows ask
        // for them as well.
        if (fixedPitch) {
            whole.setStyleHint(QFont::TypeWriter);
            whole.setFixedPitch(true);
        }
        const QFont first = platform::withFirstInstalledFamily(whole);
        QCOMPARE(first.families(), kept);
        // QFontInfo tells which face is really used, not which was asked for, so shortening the
        // list must not change what is drawn.
        QCOMPARE(QFontInfo(first).family(), QFontInfo(whole).family());
        QCOMPARE(QFontInfo(first).styleName(), QFontInfo(whole).styleName());
        QCOMPARE(first.pixelSize(), 11);
    }

    // The early reading of the font configuration may be waited for any number of times or not
    // at all, and may still be running when Qt looks up a font: the fonts come out the same.
    void fontConfigurationLoaderLeavesFontsAsTheyWere()
    {
        // Read before any loader exists, to have a value that the early loading cannot have
        // influenced.
        const QString expected = QFontInfo(platform::windowFont()).family();
        {
            // Destroyed at once without wait(), which must neither hang nor crash.
            platform::FontConfigurationLoader notWaitedFor;
        }
        {
            platform::FontConfigurationLoader loader;
            // Looked up before wait(), so the loader may still be at work.
            QCOMPARE(QFontInfo(platform::windowFont()).family(), expected);
            loader.wait();
            // A second wait must simply return.
            loader.wait();
        }
        // Two empty names would compare equal above, so an empty one is ruled out.
        QVERIFY(!expected.isEmpty());
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
