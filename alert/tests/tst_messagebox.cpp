// SPDX-License-Identifier: MIT
#include "messagebox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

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
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
