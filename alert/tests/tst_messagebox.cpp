// SPDX-License-Identifier: MIT
#include "app/messagebox.h"
#include "app/messageview.h"
#include "app/recordbox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "platform/cp1250.h"
#include "platform/testing/accessibility.h"
#include "platform/widgets/messagebox.h"

using namespace Qt::StringLiterals;
using alert::TextEncoding;

// Checks the message box built from a record: its icon, buttons, decoded text, size, position,
// keyboard use, timeout and accessibility. makeMessageBox returns a box that keeps a short message
// in the usual label and moves a longer one into a MessageView, which scrolls when the text is
// taller than the view. Tests of layout first show the box and wait until it is exposed, because
// sizes and scroll ranges are settled only then. messageView returns null when the label holds the
// text, and several tests use that to tell the two forms apart.
Q_DECLARE_METATYPE(alert::TextEncoding)

namespace {

// Whole words are added until the size is reached, so the result can run slightly over: 4100 gives
// 4102 bytes. The running number makes each word different, so a lost or swapped word changes the
// text.
QByteArray manyWords(qsizetype size)
{
    QByteArray words;
    for (int i = 0; words.size() < size; ++i)
        words += "s\xb3owo" + QByteArray::number(i) + ' ';
    return words;
}

// Whether an element a screen reader reaches from the box (hidden ones left out) gives the
// text, by its name or its text interface.
bool readerFinds(QAccessibleInterface *element, const QString &text, int depth = 0)
{
    // Covers a null child as well, so the loop below can pass on child(i) unchecked. A hidden
    // element ends the search for everything beneath it, and the depth limit stops a tree that
    // loops back on itself.
    if (!element || !element->isValid() || element->state().invisible || depth > 32)
        return false;
    if (element->text(QAccessible::Name) == text)
        return true;
    // A label gives its text as its name, while a text view may offer it only through the text
    // interface, so both are tried.
    if (QAccessibleTextInterface *textInterface = element->textInterface();
        textInterface && textInterface->text(0, textInterface->characterCount()) == text)
        return true;
    for (int i = 0; i < element->childCount(); ++i) {
        if (readerFinds(element->child(i), text, depth + 1))
            return true;
    }
    return false;
}

} // namespace

// Each test builds its own box and owns it through the returned pointer, so no state passes from
// one test to the next.
class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    // The styles are the ones that Napis hands to its callback for the different kinds. Only 36
    // asks for Yes and No; the others get a single OK.
    void kindDecidesIconAndButtons_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QList<int>>("buttons");
        const QList<int> ok{QMessageBox::Ok};
        QTest::newRow("information") << 64 << int(QMessageBox::Information) << ok;
        QTest::newRow("exclamation") << 48 << int(QMessageBox::Warning) << ok;
        QTest::newRow("stop") << 16 << int(QMessageBox::Critical) << ok;
        QTest::newRow("question yes no")
            << 36 << int(QMessageBox::Question) << QList<int>{QMessageBox::Yes, QMessageBox::No};
        QTest::newRow("plain") << 0 << int(QMessageBox::NoIcon) << ok;
    }
    void kindDecidesIconAndButtons()
    {
        QFETCH(int, style);
        QFETCH(int, icon);
        QFETCH(QList<int>, buttons);
        const auto box = alert::makeMessageBox("Tre\x9c\xe6", style, "Tytu\xb3");
        QCOMPARE(int(box->icon()), icon);
        QList<int> shown;
        for (QAbstractButton *button : box->buttons())
            shown << int(box->standardButton(button));
        // The order of buttons() can follow the platform's layout, so both lists are sorted and
        // only the set of buttons is compared.
        std::sort(shown.begin(), shown.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(shown, buttons);
        // The first button is the default one.
        const int first = style == 36 ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        QCOMPARE(int(box->standardButton(box->defaultButton())), first);
    }

    // The bytes above 0x7F are decoded as Windows-1250, for example 0xA3 to Ł and 0x9F to ź. The d
    // is written as \x64 because a plain d after \xf3 would be read as a further hex digit.
    void textAndCaptionAreWindows1250()
    {
        const auto box = alert::makeMessageBox("Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1", 0,
                                               "\xa3\xf3\x64\x9f");
        QCOMPARE(box->text(), u"Zażółć gęślą jaźń"_s);
        QCOMPARE(box->windowTitle(), u"Łódź"_s);
    }

    // QMessageBox by default guesses whether its text is rich text and would turn these tags into
    // bold type, so the plain format has to be set explicitly.
    void markupIsShownAsText()
    {
        const auto box = alert::makeMessageBox("<b>pogrubione</b>", 64, "T");
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), u"<b>pogrubione</b>"_s);
    }

    // However long the message, the box stays on the screen with its buttons, and no part of the
    // text is cut off: each shown line fits the view, and together they are the whole text.
    void boxNeverOutgrowsTheScreen_data()
    {
        // The rows are all too much for the label, by word width or by length, so the test
        // requires a view in each. With mustScroll false a scroll bar is allowed but not demanded,
        // since that depends on the screen and font.
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("mustScroll");
        QTest::newRow("long word") << QByteArray(300, 'x') << false;
        QTest::newRow("very long word") << QByteArray(50000, 'x') << true;
        QByteArray words;
        for (int i = 0; words.size() < 100 * 1024; ++i)
            words += "s\xb3owo" + QByteArray::number(i) + ' ';
        QTest::newRow("100 KB of words") << words << true;
        QTest::newRow("just over the label's share") << words.left(4100) << false;
        QTest::newRow("word among words")
            << QByteArray("Kr\xf3tkie s\xb3owa, potem ") + QByteArray(900, 'w') + " i koniec."
            << false;
        QTest::newRow("2 MB line") << QByteArray(2 * 1024 * 1024, 'y') << true;
    }
    void boxNeverOutgrowsTheScreen()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, mustScroll);
        const auto made = alert::makeMessageBox(message, 48, "D\xb3ugi");
        auto *box = qobject_cast<alert::RecordBox *>(made.get());
        QVERIFY(box);
        box->show();
        // Before the window is exposed the layout may still change, and the geometry checked below
        // would not be the one a user sees.
        QVERIFY(QTest::qWaitForWindowExposed(box));
        const QSize available = box->screen()->availableGeometry().size();
        QVERIFY2(box->width() <= available.width() && box->height() <= available.height(),
                 qPrintable(u"%1x%2"_s.arg(box->width()).arg(box->height())));
        // Button positions are relative to their parent widget, so they are mapped to the box
        // before testing that the whole button lies inside it.
        for (QAbstractButton *button : box->buttons())
            QVERIFY(box->rect().contains(QRect(button->mapTo(box, QPoint()), button->size())));

        alert::MessageView *view = box->messageView();
        QVERIFY(view);
        QVERIFY(box->rect().contains(QRect(view->mapTo(box, QPoint()), view->size())));
        const QList<QStringView> lines = view->shownLines();
        // Works out from the line count whether the text is taller than the view. The scroll bar
        // must agree both ways: visible with a range when it is, hidden without one when it is
        // not.
        const bool scrolls =
            lines.size() * view->fontMetrics().lineSpacing() > view->viewport()->height();
        QVERIFY(scrolls || !mustScroll);
        QCOMPARE(view->verticalScrollBar()->isVisible(), scrolls);
        QCOMPARE(view->verticalScrollBar()->maximum() > 0, scrolls);
        QString joined;
        for (const QStringView line : lines) {
            // The line is trimmed first because the space at which it was broken may hang over the
            // edge without hiding any letter.
            QVERIFY2(view->fontMetrics().horizontalAdvance(line.trimmed().toString()) <=
                         view->viewport()->width(),
                     qPrintable(line.left(40).toString()));
            joined += line;
        }
        // Joined without separators, the lines must give the text exactly, so a break may neither
        // drop its space nor add a character.
        QCOMPARE(joined, box->text());
        // Words break at spaces where they can: only a word wider than the line is split.
        for (qsizetype i = 0; i + 1 < lines.size() && i < 200; ++i)
            QVERIFY2(lines[i].endsWith(u' ') || !lines[i].contains(u' '),
                     qPrintable(lines[i].toString()));
    }

    // The position starts at 0, so Page Down must give exactly one page step, and Down then adds
    // the height of one text line.
    void viewScrollsFromTheKeyboard()
    {
        const auto box = alert::makeMessageBox(QByteArray(20000, 'k'), 0, "T");
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        alert::MessageView *view = static_cast<alert::RecordBox *>(box.get())->messageView();
        QVERIFY(view);
        QTest::keyClick(view, Qt::Key_PageDown);
        QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->pageStep());
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->verticalScrollBar()->value(),
                 view->verticalScrollBar()->pageStep() + view->fontMetrics().lineSpacing());
    }

    // A message the label holds keeps the box exactly as the platform's own box draws it.
    void shortMessageBoxIsThePlatformsBox_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("one line") << QByteArray("Kr\xf3tki komunikat.");
        QByteArray words;
        // Each pass adds 36 bytes, so 42 passes give 1512: enough to wrap over several lines, yet
        // still held by the label.
        while (words.size() < 1500)
            words += "Zupe\xb3nie zwyczajne zdanie o niczym. ";
        QTest::newRow("wrapped words") << words;
    }
    void shortMessageBoxIsThePlatformsBox()
    {
        QFETCH(QByteArray, message);
        const auto box = alert::makeMessageBox(message, 64, "Tytu\xb3");
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY(!static_cast<alert::RecordBox *>(box.get())->messageView());
        // Takes the text from the box under test, so the comparison is about layout and drawing
        // and not about decoding. The images must match pixel for pixel.
        platform::MessageBox plain(QMessageBox::Information, u"Tytu\u0142"_s, box->text(),
                                   QMessageBox::Ok);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QCOMPARE(box->size(), plain.size());
        QCOMPARE(box->grab().toImage(), plain.grab().toImage());
    }

    // Both rows hold the same words in different bytes. Windows-1250 has no Cyrillic letters, so
    // its row ends in a question mark where the UTF-8 row has Ж. The literals are split before
    // "arty" because a is a hex digit and would join the escape.
    void fortuneKeepsItsLinesAndEncoding_data()
    {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::newRow("UTF-8") << QByteArray("\xc5\xbc"
                                             "arty")
                               << QByteArray("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\r\n"
                                             "  g\xc4\x99\xc5\x9bl\xc4\x85 \xe2\x80\x94 \xd0\x96")
                               << TextEncoding::Utf8;
        QTest::newRow("Windows-1250") << QByteArray("\xbf"
                                                    "arty")
                                      << QByteArray("Za\xbf\xf3\xb3\xe6\r\n  g\xea\x9cl\xb9 \x97 ?")
                                      << TextEncoding::Windows1250;
    }
    void fortuneKeepsItsLinesAndEncoding()
    {
        QFETCH(QByteArray, caption);
        QFETCH(QByteArray, text);
        QFETCH(TextEncoding, encoding);
        const auto box = alert::makeMessageBox(alert::Message{caption, text, 64, encoding});
        QCOMPARE(box->windowTitle(), u"żarty"_s);
        const QString shown = box->text();
        // CRLF becomes a single line feed, and the two spaces that indent the second line must
        // survive.
        QVERIFY2(shown.startsWith(u"Zażółć\n  gęślą — "_s), qPrintable(shown));
        QVERIFY(!shown.contains(u'\r'));
        if (encoding == TextEncoding::Utf8)
            QVERIFY(shown.endsWith(u"Ж"_s));
        QCOMPARE(box->icon(), QMessageBox::Information);
    }

    // A caption too long for any title bar on the screen: the box stays on the screen, shows the
    // caption cut short inside, and keeps it whole for the window manager.
    void longCaptionIsCutInsideTheBox_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("short message") << QByteArray("Kr\xf3tko.") << false;
        QTest::newRow("long message") << manyWords(100 * 1024) << true;
    }
    void longCaptionIsCutInsideTheBox()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, scrolls);
        QByteArray caption;
        // Each pass adds 12 bytes, so 17 passes give 204.
        while (caption.size() < 200)
            caption += "D\xb3ugi tytu\xb3 ";
        const auto made = alert::makeMessageBox(message, 64, caption);
        auto *box = static_cast<alert::RecordBox *>(made.get());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        const QRect available = box->screen()->availableGeometry();
        // Uses the frame geometry, so any window frame has to fit on the screen as well as the
        // content.
        QVERIFY2(available.contains(box->frameGeometry()),
                 qPrintable(u"%1x%2"_s.arg(box->width()).arg(box->height())));
        QCOMPARE(box->windowTitle().toUtf8(), platform::fromCp1250(caption).toUtf8());
        QLabel *label = box->captionLabel();
        QVERIFY(label);
        QVERIFY(label->isVisible());
        QVERIFY2(label->text().endsWith(u'…') && label->text().size() < box->windowTitle().size(),
                 qPrintable(label->text()));
        // Without its final ellipsis the label must be a true beginning of the full title, so the
        // caption is cut at the end and nowhere else.
        QVERIFY(box->windowTitle().startsWith(label->text().chopped(1)));
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <=
                label->contentsRect().width());
        QCOMPARE(box->messageView() != nullptr, scrolls);
        // A long caption on its own must not bring in scrolling: the box may have no scroll bar,
        // or one that stays hidden.
        if (!scrolls)
            QVERIFY(!box->findChild<QScrollBar *>() ||
                    !box->findChild<QScrollBar *>()->isVisible());
        for (QAbstractButton *button : box->buttons())
            QVERIFY(box->rect().contains(QRect(button->mapTo(box, QPoint()), button->size())));
    }

    // The rows take the box through its forms: text in the label, then in a view because of length
    // or one wide word, then in a view that scrolls. Each form changes the size, and the box must
    // still be centred.
    void everyBoxStandsInTheMiddle_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("short") << QByteArray("Kr\xf3tko.");
        QTest::newRow("tall") << manyWords(4100);
        QTest::newRow("wide word") << QByteArray(300, 'x');
        QTest::newRow("scrolling") << manyWords(100 * 1024);
    }
    void everyBoxStandsInTheMiddle()
    {
        QFETCH(QByteArray, message);
        const auto box = alert::makeMessageBox(message, 48, "\x8crodek");
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        // Centred with the frame a window manager would draw; there is none here, so the box
        // itself may sit off the middle by that frame's guess at most.
        const QPoint offset =
            box->geometry().center() - box->screen()->availableGeometry().center();
        QVERIFY2(std::abs(offset.x()) <= 8 && std::abs(offset.y()) <= 16,
                 qPrintable(u"%1,%2"_s.arg(offset.x()).arg(offset.y())));
    }

    void homeAndEndReachTheEnds_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("alone") << int(Qt::NoModifier);
        QTest::newRow("with Ctrl") << int(Qt::ControlModifier);
    }
    void homeAndEndReachTheEnds()
    {
        QFETCH(int, modifiers);
        const auto box = alert::makeMessageBox(manyWords(100 * 1024), 0, "T");
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        alert::MessageView *view = static_cast<alert::RecordBox *>(box.get())->messageView();
        QVERIFY(view);
        QScrollBar *bar = view->verticalScrollBar();
        // There must be more than one page to scroll, otherwise Page Down alone could reach the
        // end and the End key would prove nothing.
        QVERIFY(bar->maximum() > bar->pageStep());
        // Moves off the top first, so that End starts from the middle of the text.
        QTest::keyClick(view, Qt::Key_PageDown);
        QTest::keyClick(view, Qt::Key_End, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(view, Qt::Key_Home, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(bar->value(), 0);
    }

    // Closed after its time as if its first button were pressed.
    void timeoutPressesTheFirstButton_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("pressed");
        QTest::newRow("OK") << 64 << int(QMessageBox::Ok);
        QTest::newRow("Yes and No") << 36 << int(QMessageBox::Yes);
    }
    void timeoutPressesTheFirstButton()
    {
        QFETCH(int, style);
        QFETCH(int, pressed);
        const auto box = alert::makeMessageBox("Zaraz zniknie.", style, "T");
        // The timer is set before the box opens and only fires once the event loop runs, which
        // QTRY_VERIFY provides while it waits.
        alert::closeAfter(box.get(), std::chrono::milliseconds(50));
        // open returns at once, whereas exec would block here until the box was closed.
        box->open();
        QVERIFY(box->isVisible());
        QTRY_VERIFY(!box->isVisible());
        // A box that merely hid itself would have no clicked button, so this shows that the
        // timeout gave the caller a real answer: Yes for the question, OK otherwise.
        QCOMPARE(int(box->standardButton(box->clickedButton())), pressed);
    }

    // A screen reader reads the message that is shown, wherever it is drawn, and can name and
    // act on everything a user can act on.
    void screenReaderReadsTheMessage_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("inView");
        QTest::newRow("short") << QByteArray("Kr\xf3tki komunikat.") << false;
        QTest::newRow("long word") << QByteArray(300, 'x') << true;
        QTest::newRow("100 KB of words") << manyWords(100 * 1024) << true;
    }
    void screenReaderReadsTheMessage()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, inView);
        // Style 36 gives the box two buttons, so the accessibility check has more than one control
        // to look at.
        const auto box = alert::makeMessageBox(message, 36, "Pytanie");
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QCOMPARE(static_cast<alert::RecordBox *>(box.get())->messageView() != nullptr, inView);
        QCOMPARE(platform::testing::accessibilityProblems(box.get()), QStringList());
        // The search starts at the box and compares with the whole text, so a view that exposed
        // only its visible part would fail.
        QVERIFY(readerFinds(QAccessible::queryAccessibleInterface(box.get()), box->text()));
        if (auto *view = static_cast<alert::RecordBox *>(box.get())->messageView()) {
            QAccessibleTextInterface *text =
                QAccessible::queryAccessibleInterface(view)->textInterface();
            QVERIFY(text);
            QCOMPARE(text->text(0, 5), box->text().left(5));
            // Asking for the last character must bring the end into view. When nothing needs
            // scrolling, value and maximum are both 0 and the check still holds.
            text->scrollToSubstring(text->characterCount() - 1, text->characterCount());
            QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
        }
    }

    // The box must widen for its caption whether the message sits in the label or in a view.
    void boxIsWideEnoughForItsCaption_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("short message") << QByteArray("Tak?");
        QTest::newRow("long word") << QByteArray(5000, 'z');
    }
    void boxIsWideEnoughForItsCaption()
    {
        QFETCH(QByteArray, message);
        const QByteArray caption =
            "Bardzo d\xb3ugi tytu\xb3 komunikatu, kt\xf3ry ledwie si\xea mie\x9c"
            "ci na pasku";
        const auto box = alert::makeMessageBox(message, 36, caption);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        // The title is measured in bold, which needs more room than the regular font, so the box
        // is wide enough even where title bars are bold. The 50 pixels come on top of the text.
        QFont bold = box->font();
        bold.setBold(true);
        QVERIFY(box->width() > QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 50);
    }
};

// Starts a full QApplication, which widgets need; a main without a GUI would not be enough for
// this test.
QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
