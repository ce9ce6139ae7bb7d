// SPDX-License-Identifier: MIT
#include "core/credits.h"
#include "core/formescape.h"
#include "core/messagelength.h"
#include "core/numberrules.h"
#include "core/plusexchange.h"
#include "core/proimagegeometry.h"
#include "core/sendschedule.h"
#include "core/strtoint.h"

#include "platform/cp1250.h"

#include "testsupport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace depko;
using namespace testsupport;

// Feeds fixed inputs to free functions and compares what they return: number and text conversion,
// network choice, message length, scheduling, form bodies, picture placement and the credits
// scroll. In the table tests the _data slot fills the rows, and the slot of the same name runs
// once for each row. The current moment is passed in as an argument, so the schedules do not
// depend on when the tests run. The tests share no state and need no order. Several slots bear the
// name of the function they test and hide it inside the class, hence the depko:: prefix on those
// calls.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void integerConversion_data();
    void integerConversion();
    void numberRules_data();
    void numberRules();
    void messageLength_data();
    void messageLength();
    void cutKeepsWholeLineBreaks_data();
    void cutKeepsWholeLineBreaks();
    void schedule_data();
    void schedule();
    void deliveryMillisIsWallClock();
    void bringForward();
    void senderTag();
    void escapes_data();
    void escapes();
    void pictureRect_data();
    void pictureRect();
    void pictureCoversControl_data();
    void pictureCoversControl();
    void creditsCycle();
    void plusBody_data();
    void plusBody();
};

// The accepted form is leading blanks, one optional sign, then decimal digits, or hex digits after
// $, x, X, 0x or 0X, with nothing following. Refused rows carry 0 as filler, since the value is
// compared only for accepted text.
void TestRules::integerConversion_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << QByteArray("601123456") << true << 601123456;
    QTest::newRow("leading blanks") << QByteArray("  60") << true << 60;
    QTest::newRow("plus sign") << QByteArray("+60") << true << 60;
    QTest::newRow("minus sign") << QByteArray("-60123456") << true << -60123456;
    QTest::newRow("leading zero") << QByteArray("060123456") << true << 60123456;
    QTest::newRow("dollar hex") << QByteArray("$1F") << true << 31;
    QTest::newRow("x hex") << QByteArray("x1f") << true << 31;
    QTest::newRow("X hex") << QByteArray("X10") << true << 16;
    QTest::newRow("0x hex") << QByteArray("0x1A") << true << 26;
    QTest::newRow("0X hex after sign") << QByteArray("-0X10") << true << -16;
    // Hex may use all 32 bits, so eight F digits wrap to -1, while decimal text is held to the
    // signed range and 2147483648 is refused. $100000000 needs a 33rd bit and is refused as well.
    QTest::newRow("hex all bits") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
    // 2147483648 does not fit an int, so the literal is a long long that is negated and then
    // narrowed.
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << int(-2147483648LL);
    QTest::newRow("overflow") << QByteArray("2147483648") << false << 0;
    QTest::newRow("hex overflow") << QByteArray("$100000000") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("only blanks") << QByteArray("   ") << false << 0;
    QTest::newRow("trailing blank") << QByteArray("60 ") << false << 0;
    QTest::newRow("blank inside") << QByteArray("6 0") << false << 0;
    QTest::newRow("letter") << QByteArray("6011a") << false << 0;
    QTest::newRow("sign alone") << QByteArray("-") << false << 0;
    QTest::newRow("two signs") << QByteArray("+-6") << false << 0;
    QTest::newRow("hex prefix alone") << QByteArray("0x") << false << 0;
    QTest::newRow("dollar alone") << QByteArray("$") << false << 0;
    QTest::newRow("bad hex digit") << QByteArray("$1G") << false << 0;
    QTest::newRow("decimal point") << QByteArray("1.5") << false << 0;
}

void TestRules::integerConversion()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const std::optional<qint32> result = strToInt(text);
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, value);
}

// The first three characters pick the network: 601 and 607 give PLUS, 602 and 608 ERA, 501 and 502
// IDEA. The whole field has to convert as well, so 6011a gets the digits-only text in spite of its
// good prefix. Fewer than three characters, or a leading blank, keep the neutral text, even though
// strToInt() accepts leading blanks.
void TestRules::numberRules_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("status");
    // An empty key means that no network is expected; budget and scheduling are then filler and
    // are not compared.
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("budget");
    QTest::addColumn<bool>("scheduling");
    // Also true for fields that convert but have an unknown prefix, so it does not signal that a
    // network was found.
    QTest::addColumn<bool>("refresh");
    const QString wrong = u"Zły Numer Telefonu sieci GSM !"_s;
    const QString digitsOnly = u"Używaj tylko cyfr np. 601123456 !!!"_s;
    QTest::newRow("empty") << u""_s << u"Kalwex - SMS"_s << QByteArray() << 0 << false << false;
    QTest::newRow("two characters")
        << u"60"_s << u"Kalwex - SMS"_s << QByteArray() << 0 << false << false;
    QTest::newRow("plus prefix alone")
        << u"601"_s << u"SMS - PLUS GSM"_s << QByteArray("PLUS") << 1500 << true << true;
    QTest::newRow("plus 607") << u"607000000"_s << u"SMS - PLUS GSM"_s << QByteArray("PLUS") << 1500
                              << true << true;
    QTest::newRow("era") << u"602123456"_s << u"SMS - ERA GSM"_s << QByteArray("ERA") << 160
                         << false << true;
    QTest::newRow("era 608") << u"608"_s << u"SMS - ERA GSM"_s << QByteArray("ERA") << 160 << false
                             << true;
    QTest::newRow("idea") << u"501222222"_s << u"SMS - IDEA GSM"_s << QByteArray("IDEA") << 640
                          << true << true;
    QTest::newRow("idea 502") << u"502"_s << u"SMS - IDEA GSM"_s << QByteArray("IDEA") << 640
                              << true << true;
    QTest::newRow("unknown prefix")
        << u"500123456"_s << wrong << QByteArray() << 0 << false << true;
    QTest::newRow("609") << u"609123456"_s << wrong << QByteArray() << 0 << false << true;
    QTest::newRow("letter") << u"6011a"_s << digitsOnly << QByteArray() << 0 << false << false;
    QTest::newRow("trailing blank")
        << u"601 "_s << digitsOnly << QByteArray() << 0 << false << false;
    QTest::newRow("leading blank")
        << u" 60123456"_s << u"Kalwex - SMS"_s << QByteArray() << 0 << false << false;
    QTest::newRow("minus sign") << u"-60123456"_s << wrong << QByteArray() << 0 << false << true;
    QTest::newRow("leading zero") << u"060123456"_s << wrong << QByteArray() << 0 << false << true;
    QTest::newRow("country code") << u"486012345"_s << wrong << QByteArray() << 0 << false << true;
    QTest::newRow("hex number") << u"$25B"_s << wrong << QByteArray() << 0 << false << true;
    // The whole field converts to -5, but its first three characters, -0x, do not convert. The
    // outcome is still the wrong-number text, not the digits-only one.
    QTest::newRow("prefix fails alone") << u"-0x5"_s << wrong << QByteArray() << 0 << false << true;
}

void TestRules::numberRules()
{
    QFETCH(QString, field);
    QFETCH(QString, status);
    QFETCH(QByteArray, key);
    QFETCH(int, budget);
    QFETCH(bool, scheduling);
    QFETCH(bool, refresh);
    const NumberOutcome outcome = depko::numberRules(cp(field));
    QCOMPARE(platform::fromCp1250(outcome.status), status);
    QCOMPARE(outcome.refresh, refresh);
    // Needed before the block below, which would otherwise skip its checks silently when a network
    // is missing.
    QCOMPARE(outcome.network.has_value(), !key.isEmpty());
    if (outcome.network) {
        QCOMPARE(outcome.network->key, key);
        QCOMPARE(outcome.network->charBudget, budget);
        QCOMPARE(outcome.network->scheduling, scheduling);
    }
}

// A sender costs its length plus an overhead set by the key: 6 for PLUS, 8 for ERA, none for IDEA
// or an empty key. What remains is budget − memo − sender − overhead, so PLUS with 3 and 3 gives
// 1500 − 3 − 3 − 6 = 1488. The limit is the same sum without the memo, here 1491. The count allows
// 160 characters to a message and is 1 even for an empty memo.
void TestRules::messageLength_data()
{
    QTest::addColumn<int>("budget");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("memo");
    QTest::addColumn<int>("sender");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("limit"); // -1: unchanged
    QTest::addColumn<int>("cutTo"); // -1: no cut
    QTest::newRow("plus empty") << 1500 << QByteArray("PLUS") << 0 << 0 << 1500 << 1 << 1500 << -1;
    QTest::newRow("plus sender Jan memo abc")
        << 1500 << QByteArray("PLUS") << 3 << 3 << 1488 << 1 << 1491 << -1;
    QTest::newRow("era full") << 160 << QByteArray("ERA") << 160 << 0 << 0 << 1 << 160 << -1;
    // The sender is added when the memo is already full: 160 − 160 − 3 − 8 = −11, so the memo has
    // to shrink to 149.
    QTest::newRow("era full then sender Jan")
        << 160 << QByteArray("ERA") << 160 << 3 << -11 << 2 << 149 << 149;
    // The memo cut by the row above, fed back in, fills the budget exactly and asks for no second
    // cut.
    QTest::newRow("era cut result") << 160 << QByteArray("ERA") << 149 << 3 << 0 << 1 << 149 << -1;
    QTest::newRow("idea 161") << 640 << QByteArray("IDEA") << 161 << 0 << 479 << 2 << 640 << -1;
    QTest::newRow("idea 640") << 640 << QByteArray("IDEA") << 640 << 0 << 0 << 4 << 640 << -1;
    QTest::newRow("idea sender no overhead")
        << 640 << QByteArray("IDEA") << 10 << 4 << 626 << 1 << 636 << -1;
    QTest::newRow("line break counts two") << 160 << QByteArray() << 6 << 0 << 154 << 1 << -1 << -1;
    // An empty key leaves the typing limit unchanged, yet the cut still applies: 160 − 5 = 155.
    QTest::newRow("no network over budget")
        << 160 << QByteArray() << 170 << 5 << -15 << 2 << -1 << 155;
    // The sender alone exceeds the budget: 160 − 200 − 8 = −48. The limit is handed on as a
    // negative number, while the cut length stops at 0.
    QTest::newRow("sender longer than budget")
        << 160 << QByteArray("ERA") << 1 << 200 << -49 << 2 << -48 << 0;
    QTest::newRow("161 characters")
        << 1500 << QByteArray("PLUS") << 161 << 0 << 1339 << 2 << 1500 << -1;
    QTest::newRow("320 characters")
        << 1500 << QByteArray("PLUS") << 320 << 0 << 1180 << 2 << 1500 << -1;
}

void TestRules::messageLength()
{
    QFETCH(int, budget);
    QFETCH(QByteArray, key);
    QFETCH(int, memo);
    QFETCH(int, sender);
    QFETCH(int, remaining);
    QFETCH(int, count);
    QFETCH(int, limit);
    QFETCH(int, cutTo);
    const LengthOutcome outcome = depko::messageLength(budget, key, memo, sender);
    QCOMPARE(outcome.remaining, remaining);
    QCOMPARE(outcome.smsCount, count);
    QCOMPARE(outcome.typingLimit.value_or(-1), limit);
    QCOMPARE(outcome.cutTo.value_or(-1), cutTo);
}

// A cut that would fall between CR and LF drops the CR too: keeping 3 of ab CR LF cd leaves ab,
// while keeping 4 takes the whole pair. Zero or a negative count gives an empty text.
void TestRules::cutKeepsWholeLineBreaks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain") << QByteArray("abcdef") << 4 << QByteArray("abcd");
    QTest::newRow("after line break") << QByteArray("ab\r\ncd") << 4 << QByteArray("ab\r\n");
    QTest::newRow("inside line break") << QByteArray("ab\r\ncd") << 3 << QByteArray("ab");
    QTest::newRow("nothing left") << QByteArray("abc") << 0 << QByteArray();
    QTest::newRow("below zero") << QByteArray("abc") << -2 << QByteArray();
}

void TestRules::cutKeepsWholeLineBreaks()
{
    QFETCH(QByteArray, text);
    QFETCH(int, keep);
    QFETCH(QByteArray, expected);
    QCOMPARE(cutMessage(text, keep), expected);
}

// The picked moment is used only when checked is true and it is not earlier than now; otherwise
// the fields come from now. An equal moment still passes. An invalid date is replaced by today's
// while the picked time stays, so 20:00 is still scheduled.
void TestRules::schedule_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QList<int>>("fields"); // day, month, year, hour, minute
    // For a scheduled send this text brings its own &termin=ON field along, and day and month have
    // no leading zeros.
    QTest::addColumn<QByteArray>("dayText");
    QTest::addColumn<bool>("scheduled");
    const QDateTime now(QDate(2000, 9, 4), QTime(14, 5, 30, 250));
    QTest::newRow("unchecked") << now << QDate(2000, 9, 7) << QTime(18, 30) << false
                               << QList<int>{4, 9, 2000, 14, 5} << QByteArray("dzisiaj") << false;
    QTest::newRow("ahead") << now << QDate(2000, 9, 7) << QTime(18, 30) << true
                           << QList<int>{7, 9, 2000, 18, 30} << QByteArray("7.9.2000&termin=ON")
                           << true;
    QTest::newRow("one minute ahead")
        << now << QDate(2000, 9, 4) << QTime(14, 6, 30, 250) << true
        << QList<int>{4, 9, 2000, 14, 6} << QByteArray("4.9.2000&termin=ON") << true;
    QTest::newRow("equal counts as ahead")
        << now << QDate(2000, 9, 4) << QTime(14, 5, 30, 250) << true
        << QList<int>{4, 9, 2000, 14, 5} << QByteArray("4.9.2000&termin=ON") << true;
    QTest::newRow("one minute ago")
        << now << QDate(2000, 9, 4) << QTime(14, 4, 30) << true << QList<int>{4, 9, 2000, 14, 5}
        << QByteArray("dzisiaj") << false;
    QTest::newRow("unreadable date is today")
        << now << QDate() << QTime(20, 0) << true << QList<int>{4, 9, 2000, 20, 0}
        << QByteArray("4.9.2000&termin=ON") << true;
}

void TestRules::schedule()
{
    QFETCH(QDateTime, now);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(bool, checked);
    QFETCH(QList<int>, fields);
    QFETCH(QByteArray, dayText);
    QFETCH(bool, scheduled);
    const SendSchedule s = makeSendSchedule(now, date, time, checked);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QList<int>{s.day, s.month, s.year, s.hour, s.minute}), fields);
    QCOMPARE(s.plusDayText, dayText);
    if (scheduled) {
        QVERIFY(s.deliveryMillis > 0);
        // Whole seconds only: a pick of 14:06:30.250 must lose its 250 ms.
        QCOMPARE(std::fmod(s.deliveryMillis, 1000.0), 0.0);
    } else {
        QCOMPARE(s.deliveryMillis, 0.0);
    }
}

// The expected values are plain differences of calendar date and clock time. The LL suffix forces
// 64-bit arithmetic, because the product, about 968 thousand million, is far beyond an int.
void TestRules::deliveryMillisIsWallClock()
{
    // The zero point is two in the morning, not midnight.
    QCOMPARE(deliveryMillis(QDateTime(QDate(1970, 1, 1), QTime(2, 0))), 0.0);
    // The fraction is cut off, not rounded: 1.999 s gives 1000.
    QCOMPARE(deliveryMillis(QDateTime(QDate(1970, 1, 1), QTime(2, 0, 1, 999))), 1000.0);
    // 7 September 2000 18:30 is 11207 days, 16 h 30 min after the reference instant.
    QCOMPARE(deliveryMillis(QDateTime(QDate(2000, 9, 7), QTime(18, 30))),
             double((11207LL * 86400 + 16 * 3600 + 30 * 60) * 1000));
    // A daylight-saving change between the two moments adds or removes nothing.
    QCOMPARE(deliveryMillis(QDateTime(QDate(2000, 3, 27), QTime(2, 0))) -
                 deliveryMillis(QDateTime(QDate(2000, 3, 25), QTime(2, 0))),
             double(2 * 86400 * 1000));
}

// True only when the first moment is strictly later than the picker: one second is enough, an
// equal moment is not.
void TestRules::bringForward()
{
    const QDateTime picker(QDate(2000, 9, 4), QTime(21, 14));
    QVERIFY(needsBringForward(picker.addSecs(1), picker));
    QVERIFY(!needsBringForward(picker, picker));
    QVERIFY(!needsBringForward(picker.addSecs(-60), picker));
}

// Without a name there is no tag, not even empty brackets. With one, the tag adds six characters
// including the final blank, which equals the PLUS overhead in messageLength_data().
void TestRules::senderTag()
{
    QCOMPARE(depko::senderTag(""), QByteArray());
    QCOMPARE(depko::senderTag("Jan"), QByteArray("(Od:Jan) "));
}

// Characters with a meaning in a form body (& = % + ;) are encoded, while blanks, line breaks and
// Polish letters pass unchanged. The percent sign must be replaced before the others, or all in a
// single pass; otherwise the %26 made from & would turn into %2526.
void TestRules::escapes_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("escaped");
    QTest::newRow("plain stays") << QByteArray("Ala ma kota") << QByteArray("Ala ma kota");
    QTest::newRow("ampersand") << QByteArray("Ala & Ola") << QByteArray("Ala %26 Ola");
    QTest::newRow("field injection") << QByteArray("&cena=5") << QByteArray("%26cena%3D5");
    // Text that already looks encoded is encoded again, so that decoding gives back what was
    // typed.
    QTest::newRow("percent first") << QByteArray("100%26") << QByteArray("100%2526");
    QTest::newRow("plus and semicolon") << QByteArray("a+b;c") << QByteArray("a%2Bb%3Bc");
    QTest::newRow("line break and letters") << cp(u"zażółć\r\nb"_s) << cp(u"zażółć\r\nb"_s);
}

void TestRules::escapes()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, escaped);
    QCOMPARE(escapeFormValue(value), escaped);
}

// The typed values are escaped, but the & between fields and the one inside the day text stay as
// they are. The number gains 48 without a plus, the tag stands before the message, and hour and
// minute are not padded: 14:05 gives min=5.
void TestRules::plusBody_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("sender");
    QTest::addColumn<bool>("scheduled");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("plain, sent now")
        << QByteArray("Ala ma kota") << QByteArray() << false
        << QByteArray("numer=48601234567&mail=sms@example.org&tekst=Ala ma kota"
                      "&potwierdzenie=OFF&dzien=dzisiaj&godz=14&min=5");
    QTest::newRow("sender and schedule")
        << QByteArray("Ala ma kota") << QByteArray("Jan") << true
        << QByteArray("numer=48601234567&mail=sms@example.org&tekst=(Od:Jan) Ala ma kota"
                      "&potwierdzenie=OFF&dzien=7.9.2000&termin=ON&godz=18&min=30");
    QTest::newRow("two lines") << QByteArray("Ala\r\nOla") << QByteArray() << false
                               << QByteArray(
                                      "numer=48601234567&mail=sms@example.org&tekst=Ala\r\nOla"
                                      "&potwierdzenie=OFF&dzien=dzisiaj&godz=14&min=5");
    QTest::newRow("typed fields are escaped")
        << QByteArray("Ala & Ola&cena=5") << QByteArray("J=n") << false
        << QByteArray("numer=48601234567&mail=sms@example.org&tekst=(Od:J%3Dn) Ala %26 "
                      "Ola%26cena%3D5&potwierdzenie=OFF&dzien=dzisiaj&godz=14&min=5");
}

void TestRules::plusBody()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, sender);
    QFETCH(bool, scheduled);
    QFETCH(QByteArray, body);
    // With scheduled false the pick of 7 September is ignored and the body carries 14 and 5 from
    // the first argument.
    const SendSchedule schedule = makeSendSchedule(QDateTime(QDate(2000, 9, 4), QTime(14, 5)),
                                                   QDate(2000, 9, 7), QTime(18, 30), scheduled);
    // The tag is built from the raw sender, and escaping is left to plusBody(): J=n arrives
    // unescaped and leaves as J%3Dn.
    const SendFields fields{"601234567", message, sender, depko::senderTag(sender), 0};
    QCOMPARE(depko::plusBody(fields, "sms@example.org", schedule), body);
}

// Stretching wins over centring. Centred offsets are half the difference, cut toward zero: 299 −
// 213 = 86 gives 43 and 59 − 46 = 13 gives 6. A picture larger than the control gets negative
// offsets: 10 − 15 = −5 gives −2, where rounding down would give −3.
void TestRules::pictureRect_data()
{
    QTest::addColumn<QSize>("control");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("stretch fills")
        << QSize(299, 59) << QSize(213, 46) << true << true << QRect(0, 0, 299, 59);
    QTest::newRow("centred, odd difference")
        << QSize(299, 59) << QSize(213, 46) << false << true << QRect(43, 6, 213, 46);
    QTest::newRow("centred larger picture")
        << QSize(10, 10) << QSize(15, 13) << false << true << QRect(-2, -1, 15, 13);
    QTest::newRow("top-left") << QSize(299, 59) << QSize(213, 46) << false << false
                              << QRect(0, 0, 213, 46);
}

void TestRules::pictureRect()
{
    QFETCH(QSize, control);
    QFETCH(QSize, picture);
    QFETCH(bool, stretch);
    QFETCH(bool, center);
    QFETCH(QRect, rect);
    QCOMPARE(depko::pictureRect(control, picture, stretch, center), rect);
}

// Without stretching, both sides must reach the control's 100 by 50: one row falls short in
// height, the other in width. A stretched picture covers the control even at 10 by 10, unless it
// is transparent.
void TestRules::pictureCoversControl_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("stretched") << QSize(10, 10) << true << false << true;
    QTest::newRow("stretched transparent") << QSize(10, 10) << true << true << false;
    QTest::newRow("smaller, not stretched") << QSize(100, 10) << false << false << false;
    QTest::newRow("narrower, not stretched") << QSize(10, 100) << false << false << false;
    QTest::newRow("as large") << QSize(100, 50) << false << false << true;
}

void TestRules::pictureCoversControl()
{
    QFETCH(QSize, picture);
    QFETCH(bool, stretch);
    QFETCH(bool, transparent);
    QFETCH(bool, opaque);
    QCOMPARE(depko::pictureCoversControl(QSize(100, 50), picture, stretch, transparent), opaque);
}

// The top starts at 63 and moves up by one for each step, so step 10 gives 53. The step that
// equals the cycle length is back at 63, without the caller resetting its counter.
void TestRules::creditsCycle()
{
    const QList<QByteArray> lines = creditLines();
    // The same 27 is passed to the scroll functions below, so a change in the number of lines has
    // to be carried over there.
    QCOMPARE(lines.size(), 27);
    QCOMPARE(lines[19], QByteArray("ZAPRASZAMY"));
    QCOMPARE(lines[4], cp(u"Ten program to tylko część większego programu"_s));
    QCOMPARE(lines[8], cp(u"który można zassać z naszej strony:"_s));
    QCOMPARE(creditsTop(0, 63, 13, 27), 63);
    QCOMPARE(creditsTop(10, 63, 13, 27), 53);
    const int cycle = depko::creditsCycle(63, 13, 27);
    QCOMPARE(creditsTop(cycle - 1, 63, 13, 27), 63 - (cycle - 1)); // last line just leaving the top
    QCOMPARE(creditsTop(cycle, 63, 13, 27), 63);                   // and again from the start
}

// No application object is created, so code tested here must not rely on an event loop or a
// display.
QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
