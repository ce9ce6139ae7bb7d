// SPDX-License-Identifier: MIT
#include "platform/widgets/wordwrap.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace {

using Lines = QList<std::pair<int, int>>; // start and length of each line

// Turns a finished layout into plain pairs, so two layouts can be compared with one QCOMPARE.
// Positions count UTF-16 units from the start of the layout's own text, not of a document.
Lines linesOf(const QTextLayout &layout)
{
    Lines lines;
    for (int i = 0; i < layout.lineCount(); ++i)
        lines.append({layout.lineAt(i).textStart(), layout.lineAt(i).textLength()});
    return lines;
}

// How Qt's own word-or-anywhere mode breaks the text.
Lines qtLines(const QString &text, const QFont &font, QTextOption option, qreal width)
{
    QTextLayout reference(text, font);
    // Set whatever mode the caller's option holds, so an option taken from a document that wraps
    // anywhere still gives word wrap here; its other settings are kept.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    reference.setTextOption(option);
    reference.beginLayout();
    // A line must get its width before the next is created, because the width decides how much
    // text it takes and so where the next one starts. An empty text still gives one line, of
    // length 0.
    for (QTextLine line = reference.createLine(); line.isValid(); line = reference.createLine())
        line.setLineWidth(width);
    reference.endLayout();
    return linesOf(reference);
}

QFont fontFor(bool fixedPitch)
{
    return fixedPitch ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
}

} // namespace

// Lines break exactly where Qt's own word-or-anywhere wrap breaks them: at word boundaries, and
// anywhere in a word longer than the line.
class TestWordWrap : public QObject
{
    Q_OBJECT
private slots:
    void breaksAsQtDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fixedPitch");
        const QString words = u"Pozdrawiam serdecznie, Łukasz Żółkiewicz, ul. Zmyślona 7, "
                              u"00-000 Łódź. "_s;
        // Lines laid out anywhere end after a space in some places and inside a word in others.
        QString everyLength;
        // The letter changes with the length (1 gives 'b', 25 'z', 26 'a', 27 'b'), so
        // neighbouring words differ. The 60 words with their spaces make 1890 characters.
        for (int length = 1; length <= 60; ++length)
            everyLength += QString(length, QChar(u'a' + length % 26)) + u' ';
        // Every text is tested in both kinds of font; the font's name in the row title keeps the
        // two rows apart in the output.
        for (const bool fixedPitch : {true, false}) {
            const char *font = fixedPitch ? "fixed pitch" : "proportional";
            QTest::addRow("ordinary words, %s", font) << words.repeated(8) << fixedPitch;
            QTest::addRow("a long run alone, %s", font) << QString(3000, u'=') << fixedPitch;
            QTest::addRow("words around a long run, %s", font)
                << u"Ala ma kota "_s + QString(2000, u'x') + u" i psa, a kot ma Ale. "_s + words
                << fixedPitch;
            QTest::addRow("a long run, then words, %s", font)
                << QString(2000, u'=') + u" i psa, a kot ma Ale. "_s + words << fixedPitch;
            QTest::addRow("words of every length, %s", font) << everyLength << fixedPitch;
            QTest::addRow("a run just longer than a line, %s", font)
                << u"tekst "_s + QString(70, u'y') + u" dalej "_s + QString(50, u'z') + u" koniec"_s
                << fixedPitch;
            // A tab's width depends on where in the line it starts, so it can't be measured as a
            // character on its own. The rows for breakLines hold no tabs.
            QTest::addRow("tabs around a run, %s", font)
                << u"|\t"_s + QString(500, u'-') + u"\t|\tkoniec"_s << fixedPitch;
            QTest::addRow("a run of Polish letters, %s", font)
                << u"ąćęłńóśźż"_s.repeated(200) << fixedPitch;
            // Each of these letters is a surrogate pair, so the run is 600 UTF-16 units long and a
            // break between the two halves would show as a different start.
            QTest::addRow("letters outside the basic plane, %s", font)
                << u"\U0001F600"_s.repeated(300) + u" koniec"_s << fixedPitch;
        }
    }

    void breaksAsQtDoes()
    {
        QFETCH(QString, text);
        QFETCH(bool, fixedPitch);
        const QFont font = fontFor(fixedPitch);
        // One width is fractional: with letters 8 pixels wide, 333.5 has room for 41 (328 pixels)
        // but not for 42 (336).
        for (const qreal width : {150.0, 333.5, 700.0}) {
            QTextLayout layout(text, font);
            layout.beginLayout();
            // Called between beginLayout() and endLayout(), since it makes the layout's lines
            // itself. The layout keeps its default option, which is why the reference gets {}
            // below.
            platform::wrapWords(layout, font, width);
            layout.endLayout();
            QCOMPARE(linesOf(layout), qtLines(text, font, {}, width));
        }
    }

    // The rule from character widths alone breaks as Qt does where spaces are the only break
    // points and every letter has the same width; lines after '\n' start anew.
    void breakLinesAsQtDoes_data()
    {
        QTest::addColumn<QString>("text");
        QString everyLength;
        for (int length = 1; length <= 60; ++length)
            everyLength += QString(length, QChar(u'a' + length % 26)) + u' ';
        const QString words = u"Pozdrawiam serdecznie, Łukasz Żółkiewicz, ul. Zmyślona 7. "_s;
        QTest::newRow("ordinary words") << words.repeated(8);
        QTest::newRow("a long run alone") << QString(3000, u'=');
        QTest::newRow("words around a long run")
            << u"Ala ma kota "_s + QString(2000, u'x') + u" i psa. "_s + words;
        QTest::newRow("words of every length") << everyLength;
        QTest::newRow("a run just longer than a line")
            << u"tekst "_s + QString(70, u'y') + u" dalej "_s + QString(50, u'z') + u" koniec"_s;
        QTest::newRow("a run of Polish letters") << u"ąćęłńóśźż"_s.repeated(200);
        // The two breaks in a row make an empty paragraph, which must still count as a line with a
        // start of its own.
        QTest::newRow("paragraphs")
            << words.repeated(3) + u"\n\n"_s + QString(300, u'=') + u"\n"_s + everyLength;
    }
    void breakLinesAsQtDoes()
    {
        QFETCH(QString, text);
        const QFont font = fontFor(true);
        const QFontMetricsF metrics(font);
        for (const qreal width : {150.0, 333.5, 700.0}) {
            std::vector<qsizetype> expected;
            qsizetype paragraphStart = 0;
            // Each paragraph is laid out alone, and its line starts are then moved to positions in
            // the whole text. The 1 added to its size stands for the '\n'. For "ab\n\ncd" the
            // paragraphs start at 0, 3 and 4, and as each fits on one line, those are the expected
            // starts.
            for (const QStringView paragraph : QStringView(text).tokenize(u'\n')) {
                for (const auto &[start, length] : qtLines(paragraph.toString(), font, {}, width)) {
                    Q_UNUSED(length);
                    expected.push_back(paragraphStart + start);
                }
                paragraphStart += paragraph.size() + 1;
            }
            // Only starts are compared, as breakLines returns no lengths. It learns the font
            // solely through this callback, which measures a character apart from its neighbours.
            const std::vector<qsizetype> starts =
                platform::breakLines(text, width, [&](QStringView character) {
                    return metrics.horizontalAdvance(character.toString());
                });
            QCOMPARE(starts, expected);
        }
    }

    // In a document, every paragraph wraps by the rule, also once an edit inside a long run
    // has laid its paragraph out again, and once the font has changed.
    void documentBreaksAsQtDoes_data() { breaksAsQtDoes_data(); }
    void documentBreaksAsQtDoes()
    {
        QFETCH(QString, text);
        QFETCH(bool, fixedPitch);
        QPlainTextEdit edit;
        edit.setFont(fontFor(fixedPitch));
        QTextDocument *doc = edit.document();
        // The document owns the layout it is given, so nothing here deletes it.
        doc->setDocumentLayout(new platform::WordWrapLayout(doc));
        // The editor itself asks for breaks anywhere, yet the lines are compared with word wrap,
        // so the word boundaries have to come from the layout.
        edit.setWordWrapMode(QTextOption::WrapAnywhere);
        edit.resize(400, 300);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        const auto compareWithQt = [&] {
            for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next()) {
                // Called for its effect, not its result: blocks are laid out lazily, and lineAt(0)
                // below needs a line to exist.
                doc->documentLayout()->blockBoundingRect(block);
                // The width comes from the line itself because frame, margins and scroll bar take
                // part of the editor's 400 pixels. The range check after it stops the test if the
                // line has an unset or unlimited width, with which the comparison would mean
                // little.
                const qreal width = block.layout()->lineAt(0).width();
                QVERIFY(width > 100 && width < 1000);
                const Lines expected =
                    qtLines(block.text(), doc->defaultFont(), doc->defaultTextOption(), width);
                QCOMPARE(linesOf(*block.layout()), expected);
                // The block keeps its own line count apart from its QTextLayout, so the two could
                // disagree even when the breaks are right.
                QCOMPARE(block.lineCount(), int(expected.size()));
            }
        };
        edit.setPlainText(u"krótki\n"_s + text + u"\n\n"_s + text.left(300));
        compareWithQt();
        // A failed check inside the lambda returns only from the lambda, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QTextCursor cursor(doc);
        // The position counts from the document's start, where "krótki" and its break take 7
        // places: 600 is offset 593 in a long text. A text of 140 characters gives position 140,
        // offset 133, still inside its paragraph.
        cursor.setPosition(int(qMin(text.size(), qsizetype(600))));
        // The space adds a new break point in the middle of a run, so lines after it can move as
        // well.
        cursor.insertText(u"ab c"_s);
        compareWithQt();
        if (QTest::currentTestFailed())
            return;
        // Measurements kept from the smaller font must not survive it.
        QFont larger = edit.font();
        larger.setPointSizeF(larger.pointSizeF() * 1.5);
        // The document's default font changes with the editor's, and compareWithQt reads it
        // afresh, so the expected lines follow the larger size.
        edit.setFont(larger);
        compareWithQt();
    }
};

// Creates the application object before the tests run; the editor and the font look-ups need one.
QTEST_MAIN(TestWordWrap)
#include "tst_wordwrap.moc"
