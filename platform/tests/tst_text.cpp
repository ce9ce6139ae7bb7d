// SPDX-License-Identifier: MIT
#include "platform/cp1250.h"
#include "platform/error.h"
#include "platform/textencoding.h"
#include "platform/textfile.h"

#include <QStringDecoder>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the functions that turn file bytes into text and back: choosing between UTF-8 and
// Windows-1250, converting Windows-1250 both ways, ending a message with a period, and breaking
// text into lines. Each test with a _data partner runs once per row. Conversions are also run
// backwards, so a change to one direction must keep the other in step. The line functions differ
// on NUL: normalizeLineBreaks and splitLines end the text there, while nextLine treats it as an
// ordinary byte.
class TestText : public QObject
{
    Q_OBJECT
private slots:
    // A file is UTF-8 when it starts with the byte-order mark, or is valid UTF-8 with at least one
    // multi-byte sequence; every other file is Windows-1250.
    void detectsTheEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<platform::TextEncoding>("expected");
        using E = platform::TextEncoding;
        QTest::newRow("empty") << QByteArray() << E::Cp1250;
        QTest::newRow("ascii only") << QByteArray("-- \r\nJan\r\n") << E::Cp1250;
        QTest::newRow("mark alone") << QByteArray("\xef\xbb\xbf") << E::Utf8WithBom;
        QTest::newRow("mark and ascii") << QByteArray("\xef\xbb\xbf-- \r\nJan") << E::Utf8WithBom;
        // The mark decides alone: A3 cannot start a UTF-8 sequence, yet the bytes are not checked
        // for validity once the mark is found.
        QTest::newRow("mark before invalid bytes")
            << QByteArray("\xef\xbb\xbf\xa3ukasz") << E::Utf8WithBom;
        QTest::newRow("polish letters in utf-8")
            << QByteArray("-- \r\n\xc5\x81ukasz \xc5\xbb\xc3\xb3\xc5\x82kiewicz") << E::Utf8;
        QTest::newRow("three-byte euro") << QByteArray("10 \xe2\x82\xac") << E::Utf8;
        QTest::newRow("four-byte emoji") << QByteArray("\xf0\x9f\x98\x80") << E::Utf8;
        // A3 is a continuation byte with no lead byte before it, so the text fails as UTF-8 at its
        // first byte.
        QTest::newRow("polish letters in windows-1250")
            << QByteArray("\xa3ukasz \xaf\xf3\xb3kiewicz") << E::Cp1250;
        // Windows-1250 text whose bytes happen to form valid UTF-8 is taken as UTF-8: the rule
        // cannot tell them apart. "Ă“" (C3 93) reads as "Ó".
        QTest::newRow("windows-1250 that is valid utf-8") << QByteArray("\xc3\x93") << E::Utf8;
        QTest::newRow("windows-1250 lead byte without follower")
            << QByteArray("\xc3 ") << E::Cp1250;
        // C5 announces a two-byte sequence and the data ends before the second byte, which makes
        // it invalid, not merely incomplete.
        QTest::newRow("cut short at the end") << QByteArray("abc \xc5") << E::Cp1250;
        QTest::newRow("lone continuation byte") << QByteArray("\x80 euro") << E::Cp1250;
        // C0 AF would spell "/" (2F) in two bytes. UTF-8 allows the shortest form only, so
        // checking the lead and continuation bit patterns is not enough.
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << E::Cp1250;
        QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << E::Cp1250;
        // ED A0 80 would decode to U+D800, half of a surrogate pair, which UTF-8 may not carry.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << E::Cp1250;
        // F4 may lead a sequence, but with 90 as the second byte the value is 110000 hex, one past
        // the last code point.
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << E::Cp1250;
        QTest::newRow("mark not at the start")
            << QByteArray("a\xef\xbb\xbf") << E::Utf8; // a valid three-byte sequence
        QTest::newRow("half a mark") << QByteArray("\xef\xbb") << E::Cp1250;
        // One invalid byte turns the whole file into Windows-1250, even after a good multi-byte
        // sequence.
        QTest::newRow("valid then invalid") << QByteArray("\xc5\x81ukasz \xa3ukasz") << E::Cp1250;
    }
    void detectsTheEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(platform::TextEncoding, expected);
        QCOMPARE(platform::detectTextEncoding(bytes), expected);
    }

    // Getting all 256 bytes back means that no two of them share a character, so undefined bytes
    // need characters of their own too.
    void everyByteRoundTrips()
    {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString text = platform::fromCp1250(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(platform::toCp1250(text), all);
        for (const QChar ch : text)
            QVERIFY(platform::isCp1250(ch));
    }

    // The written-out table gives every byte the character Qt's own decoder gives, the five
    // bytes the code page leaves undefined included.
    void everyByteDecodesAsQtDecodes()
    {
        // Stateless, so each one-byte call is decoded by itself and nothing carries over from the
        // byte before.
        QStringDecoder decoder("windows-1250", QStringDecoder::Flag::Stateless);
        // Windows-1250 is not among the encodings Qt always has built in, so the decoder may turn
        // out invalid.
        QVERIFY(decoder.isValid());
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString expected = decoder(QByteArrayView(&byte, 1));
            QCOMPARE(expected.size(), 1);
            QCOMPARE(platform::fromCp1250(byte), expected.at(0));
        }
    }

    void polishLetters_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("lower") << QByteArray("\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf")
                               << u"ąćęłńóśźż"_s;
        QTest::newRow("upper") << QByteArray("\xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf")
                               << u"ĄĆĘŁŃÓŚŹŻ"_s;
        QTest::newRow("euro and quotes") << QByteArray("\x80\x84\x94") << u"€„”"_s;
        QTest::newRow("ascii") << QByteArray("Ala ma kota.\r\n") << u"Ala ma kota.\r\n"_s;
    }
    // Each row is checked in both directions, so it may hold only characters that Windows-1250
    // has.
    void polishLetters()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(platform::fromCp1250(bytes), text);
        QCOMPARE(platform::toCp1250(text), bytes);
    }

    void unrepresentableBecomesQuestionMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cyrillic") << u"Жук"_s << QByteArray("???");
        // The letter has no place in Windows-1250 and must not be softened to a plain "n".
        QTest::newRow("latin-1 only") << u"ñ"_s << QByteArray("?");
        QTest::newRow("mixed") << u"zł→gr"_s << QByteArray("z\xb3?gr");
        // The emoji takes two UTF-16 units in a QString, so four units give three bytes: one
        // question mark for the pair, not two.
        QTest::newRow("emoji is one character") << u"a😀b"_s << QByteArray("a?b");
    }
    void unrepresentableBecomesQuestionMark()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(platform::toCp1250(text), bytes);
        // What a widget keeps is exactly what will be encoded.
        QCOMPARE(platform::cp1250Representable(text), platform::fromCp1250(bytes));
    }

    void reportTextAddsPeriod_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << u"Cannot open file syg1.txt"_s
                                << u"Cannot open file syg1.txt."_s;
        // The message for an empty file name ends in a blank; a period after it would stand alone,
        // so none is added.
        QTest::newRow("blank") << u"Cannot create file "_s << u"Cannot create file "_s;
        QTest::newRow("period") << u"Koniec."_s << u"Koniec."_s;
        QTest::newRow("exclamation") << u"Uwaga!"_s << u"Uwaga!"_s;
        QTest::newRow("comma") << u"a,"_s << u"a,"_s;
        // A slash gets a period while a comma does not, so the rule is neither "letters and digits
        // only" nor "anything but a period".
        QTest::newRow("slash") << u"/tmp/"_s << u"/tmp/."_s;
        QTest::newRow("digit") << u"Error 5"_s << u"Error 5."_s;
        QTest::newRow("polish letter") << u"Błąd"_s << u"Błąd."_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void reportTextAddsPeriod()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(platform::reportText(message), shown);
    }

    void normalizeLineBreaks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("crlf kept") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("lf") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("cr") << QByteArray("a\rb") << QByteArray("a\r\nb");
        // Only CR followed by LF is a pair. In the opposite order the LF ends one line and the CR
        // ends another.
        QTest::newRow("lf cr is two breaks") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
        // The first CR stands alone because another CR follows it; the second pairs with the LF.
        QTest::newRow("cr cr lf") << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb");
        QTest::newRow("no break at end") << QByteArray("abc") << QByteArray("abc");
        // The explicit length of 7 keeps the NUL and what follows in the input; the plain literal
        // would already end at "ab".
        QTest::newRow("nul ends text") << QByteArray("ab\0cd\r\n", 7) << QByteArray("ab");
        QTest::newRow("nul first") << QByteArray("\0abc", 4) << QByteArray();
        QTest::newRow("polish bytes untouched")
            << QByteArray("\xb3\xf3\n") << QByteArray("\xb3\xf3\r\n");
    }
    void normalizeLineBreaks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, text);
        QCOMPARE(platform::normalizeLineBreaks(bytes), text);
    }

    // Lines around the lengths where the scanner widens its search, with every kind of break,
    // and a CR LF pair split across two searched stretches.
    void nextLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("lines");
        // The position after each call, just behind the line's break, where the next line starts.
        QTest::addColumn<QList<qsizetype>>("ends");
        // The lengths put the break just before, at and just after offsets 64 and 192, and 5000
        // goes far beyond both.
        for (const qsizetype length : {0, 1, 62, 63, 64, 65, 127, 191, 192, 193, 5000}) {
            const QByteArray line(length, 'x');
            for (const QByteArray &brk : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
                // The second line ends in a different break, so every row holds both a CR and an
                // LF, and the nearer one must win over the other kind further on.
                const QByteArray next = brk == "\r" ? "y\n" : "y\r";
                // For length 63 and CR LF, the CR is at 63 and the LF at 64, so the calls end at
                // 65 and, after "y" and its break, at 67.
                QTest::addRow("%lld then %s", qlonglong(length),
                              brk == "\r\n" ? "CR LF"
                              : brk == "\n" ? "LF"
                                            : "CR")
                    << line + brk + next << QList<QByteArray>{line, "y"}
                    << QList<qsizetype>{length + brk.size(), length + brk.size() + 2};
            }
        }
        QTest::newRow("no break") << QByteArray(300, 'z') << QList<QByteArray>{QByteArray(300, 'z')}
                                  << QList<qsizetype>{300};
        // There is no byte after this CR to look at for an LF; the line must end at 2 without
        // reading on.
        QTest::newRow("CR at the end")
            << QByteArray("a\r") << QList<QByteArray>{"a"} << QList<qsizetype>{2};
        QTest::newRow("LF before CR is two breaks")
            << QByteArray("a\n\rb") << QList<QByteArray>{"a", "", "b"} << QList<qsizetype>{2, 3, 4};
        QTest::newRow("NUL is a byte")
            << QByteArray("a\0b\nc", 5) << QList<QByteArray>{QByteArray("a\0b", 3), "c"}
            << QList<qsizetype>{4, 5};
        QByteArray lone(4000, '\r');
        // Holds 4000 empty arrays, one for each CR, since none is followed by an LF and each ends
        // an empty line by itself.
        QList<QByteArray> empty(4000);
        QList<qsizetype> each;
        for (qsizetype i = 1; i <= 4000; ++i)
            each << i;
        QTest::newRow("lone CRs") << lone << empty << each;
    }
    void nextLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QList<qsizetype>, ends);
        QList<QByteArray> seen;
        QList<qsizetype> positions;
        // nextLine moves pos itself, so the loop has no step of its own and would not end if a
        // call failed to advance. Stopping at the size means that a break at the very end adds no
        // empty line.
        for (qsizetype pos = 0; pos < bytes.size();) {
            seen << platform::nextLine(bytes, pos).toByteArray();
            positions << pos;
        }
        QCOMPARE(seen, lines);
        QCOMPARE(positions, ends);
    }

    void splitLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("empty") << QByteArray() << QList<QByteArray>();
        QTest::newRow("one without break") << QByteArray("a") << QList<QByteArray>{"a"};
        QTest::newRow("break after last adds nothing")
            << QByteArray("a\r\n") << QList<QByteArray>{"a"};
        QTest::newRow("mixed breaks")
            << QByteArray("a\nb\rc\r\nd") << QList<QByteArray>{"a", "b", "c", "d"};
        QTest::newRow("empty lines kept")
            << QByteArray("\r\n\r\nx") << QList<QByteArray>{"", "", "x"};
        // "b" is kept as the last line although the NUL, not a break, ends it; "c" is dropped.
        QTest::newRow("nul ends text")
            << QByteArray("a\r\nb\0c\r\n", 8) << QList<QByteArray>{"a", "b"};
    }
    void splitLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(platform::splitLines(bytes), lines);
        // The first two rows stop here. For the others the lines must survive joining and
        // splitting again; the bytes need not, since mixed breaks are not recorded in the lines.
        if (!bytes.contains('\0') && !bytes.contains('\n') && !bytes.contains('\r'))
            return;
        QCOMPARE(platform::splitLines(platform::joinLines(lines)), lines);
    }
};

// No application object is created, so tests added here must not need an event loop or a
// clipboard.
QTEST_APPLESS_MAIN(TestText)
#include "tst_text.moc"
