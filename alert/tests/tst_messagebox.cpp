// SPDX-License-Identifier: MIT
#include "app/messagebox.h"
#include "app/messageview.h"
#include "app/recordbox.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "platform/widgets/messagebox.h"

using namespace Qt::StringLiterals;

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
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
        std::sort(shown.begin(), shown.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(shown, buttons);
        // The first button is the default one.
        const int first = style == 36 ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        QCOMPARE(int(box->standardButton(box->defaultButton())), first);
    }

    void textAndCaptionAreWindows1250()
    {
        const auto box = alert::makeMessageBox("Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1", 0,
                                               "\xa3\xf3\x64\x9f");
        QCOMPARE(box->text(), u"Zażółć gęślą jaźń"_s);
        QCOMPARE(box->windowTitle(), u"Łódź"_s);
    }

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
        QVERIFY(QTest::qWaitForWindowExposed(box));
        const QSize available = box->screen()->availableGeometry().size();
        QVERIFY2(box->width() <= available.width() && box->height() <= available.height(),
                 qPrintable(u"%1x%2"_s.arg(box->width()).arg(box->height())));
        for (QAbstractButton *button : box->buttons())
            QVERIFY(box->rect().contains(QRect(button->mapTo(box, QPoint()), button->size())));

        alert::MessageView *view = box->messageView();
        QVERIFY(view);
        QVERIFY(box->rect().contains(QRect(view->mapTo(box, QPoint()), view->size())));
        const QList<QStringView> lines = view->shownLines();
        const bool scrolls =
            lines.size() * view->fontMetrics().lineSpacing() > view->viewport()->height();
        QVERIFY(scrolls || !mustScroll);
        QCOMPARE(view->verticalScrollBar()->isVisible(), scrolls);
        QCOMPARE(view->verticalScrollBar()->maximum() > 0, scrolls);
        QString joined;
        for (const QStringView line : lines) {
            QVERIFY2(view->fontMetrics().horizontalAdvance(line.trimmed().toString()) <=
                         view->viewport()->width(),
                     qPrintable(line.left(40).toString()));
            joined += line;
        }
        QCOMPARE(joined, box->text());
        // Words break at spaces where they can: only a word wider than the line is split.
        for (qsizetype i = 0; i + 1 < lines.size() && i < 200; ++i)
            QVERIFY2(lines[i].endsWith(u' ') || !lines[i].contains(u' '),
                     qPrintable(lines[i].toString()));
    }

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
        platform::MessageBox plain(QMessageBox::Information, u"Tytu\u0142"_s, box->text(),
                                   QMessageBox::Ok);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QCOMPARE(box->size(), plain.size());
        QCOMPARE(box->grab().toImage(), plain.grab().toImage());
    }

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
        QFont bold = box->font();
        bold.setBold(true);
        QVERIFY(box->width() > QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 50);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
