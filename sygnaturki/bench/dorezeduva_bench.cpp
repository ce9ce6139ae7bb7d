// SPDX-License-Identifier: MIT
// Loads an 8 MiB collection into the editor's memo and sets the same text into a bare
// QPlainTextEdit, and prints both times and their ratio. Then loads a 1 MiB line without break
// points and 1 MiB of ordinary text in lines until the memo has drawn them, and prints their ratio
// (goal: at most 2) beside a bare QPlainTextEdit loading the same line, the floor, Qt's layout
// of the line as one block, and the time of one character typed at the end of each. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bin/dorezeduva-bench
#include "app/editormemo.h"
#include "app/tokno.h"
#include "core/collections.h"

#include "platform/cp1250.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype collectionSize = qsizetype(8) * 1024 * 1024;
constexpr int rounds = 3;

QByteArray collection()
{
    const QByteArray signatures[] = {
        "-- \r\nPozdrawiam serdecznie, \xa3ukasz \xaf\xf3\xb3kiewicz\r\n",
        "  _____\r\n /     \\  Mi\xb3"
        "ego dnia \xbfyczy Ma\xb3gorzata\r\n \\_____/\r\n",
        "Jan Wierszyk | ul. Zmy\x9clona 7 | 00-000 \xa3\xf3"
        "d\x9f\r\n\r\n",
    };
    QByteArray text;
    text.reserve(collectionSize + 128);
    for (int i = 0; text.size() < collectionSize; ++i)
        text += signatures[i % 3];
    text.truncate(collectionSize);
    return text;
}

template<class Step> qint64 bestOf(Step &&step)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        step();
        QCoreApplication::processEvents();
        best = std::min(best, timer.elapsed());
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // Each figure shows as soon as it is measured.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 1;
    const QByteArray text = collection();
    QFile intro(u"info.txt"_s);
    if (!intro.open(QIODevice::WriteOnly))
        return 1;
    intro.close();
    QFile file(u"syg1.txt"_s);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return 1;
    file.close();

    sygnaturki::TOkno window;
    window.show();
    const qint64 editor = bestOf([&] { window.Jednowersowe1Click(); });
    if (window.Tekst->memoText() != text)
        return 2;

    // Every replace and save takes the whole text back out of the memo.
    QByteArray back;
    const qint64 textOut = bestOf([&] { back = window.Tekst->memoText(); });

    QPlainTextEdit bare;
    bare.resize(window.Tekst->size());
    bare.show();
    const QString decoded = platform::fromCp1250(text);
    const qint64 plain = bestOf([&] { bare.setPlainText(decoded); });

    std::printf("collection: %lld bytes, best of %d\n", static_cast<long long>(text.size()),
                rounds);
    std::printf("editor memo (read, convert, load): %lld ms\n", static_cast<long long>(editor));
    std::printf("bare QPlainTextEdit::setPlainText: %lld ms\n", static_cast<long long>(plain));
    std::printf("memo text back out as bytes: %lld ms\n", static_cast<long long>(textOut));
    std::printf("ratio: %.2f\n", plain > 0 ? double(editor) / double(plain) : 0.0);

    // A 1 MiB line without break points against 1 MiB of ordinary text in lines, each loaded
    // until the memo has drawn it. One line is one paragraph, which Qt lays out whole before it
    // can tell the scroll bar how many lines there are; lines are laid out as they come in sight.
    constexpr qsizetype megabyte = 1024 * 1024;
    const QByteArray run(megabyte, '=');
    QByteArray lines;
    lines.reserve(megabyte + 64);
    while (lines.size() < megabyte)
        lines += "Pozdrawiam serdecznie, \xa3ukasz \xaf\xf3\xb3kiewicz.\r\n";
    lines.truncate(megabyte);
    const auto load = [&](const QByteArray &content) {
        window.Tekst->setMemoText("x");
        QCoreApplication::processEvents();
        return bestOf([&] {
            window.Tekst->setMemoText(content);
            window.Tekst->repaint();
        });
    };
    // The editor's floor: a bare QPlainTextEdit of the memo's size and font, wrapping anywhere,
    // loading the same line.
    QPlainTextEdit bareAnywhere;
    bareAnywhere.setFont(window.Tekst->font());
    bareAnywhere.setWordWrapMode(QTextOption::WrapAnywhere);
    bareAnywhere.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bareAnywhere.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bareAnywhere.resize(window.Tekst->size());
    bareAnywhere.show();
    const QString runString = platform::fromCp1250(run);
    const auto loadBare = [&] {
        bareAnywhere.setPlainText(u"x"_s);
        QCoreApplication::processEvents();
        return bestOf([&] {
            bareAnywhere.setPlainText(runString);
            bareAnywhere.repaint();
        });
    };
    // Interleaved, best of each.
    qint64 runTime = std::numeric_limits<qint64>::max();
    qint64 linesTime = std::numeric_limits<qint64>::max();
    qint64 bareRunTime = std::numeric_limits<qint64>::max();
    for (int round = 0; round < 2; ++round) {
        runTime = std::min(runTime, load(run));
        linesTime = std::min(linesTime, load(lines));
        bareRunTime = std::min(bareRunTime, loadBare());
    }

    // The floor: Qt's own layout of the same run as one block in lines of the memo's width, in
    // its cheapest mode (anywhere), with no word rule and no editor around it.
    const QString runText = platform::fromCp1250(run);
    const qreal width = window.Tekst->viewport()->width();
    const qint64 floor = bestOf([&] {
        QTextLayout layout(runText, window.Tekst->document()->defaultFont());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
    });

    // One character typed at the end of the run: the paragraph is laid out again whole.
    window.Tekst->setMemoText(run);
    window.Tekst->repaint();
    window.Tekst->moveCursor(QTextCursor::End);
    const qint64 typing = bestOf([&] {
        window.Tekst->insertPlainText(u"x"_s);
        window.Tekst->repaint();
    });
    window.Tekst->setMemoText(lines);
    window.Tekst->repaint();
    window.Tekst->moveCursor(QTextCursor::End);
    const qint64 typingInLines = bestOf([&] {
        window.Tekst->insertPlainText(u"x"_s);
        window.Tekst->repaint();
    });

    std::printf("1 MiB line without break points: %lld ms\n", static_cast<long long>(runTime));
    std::printf("1 MiB of ordinary text in lines: %lld ms\n", static_cast<long long>(linesTime));
    std::printf("line / lines ratio: %.2f (goal <= 2)\n",
                linesTime > 0 ? double(runTime) / double(linesTime) : 0.0);
    std::printf("bare QPlainTextEdit loading the line, anywhere: %lld ms (line / lines ratio "
                "%.2f)\n",
                static_cast<long long>(bareRunTime),
                linesTime > 0 ? double(bareRunTime) / double(linesTime) : 0.0);
    std::printf("floor, Qt laying the line out as one block, anywhere: %lld ms (%.0f%% of the "
                "line's load)\n",
                static_cast<long long>(floor),
                runTime > 0 ? 100.0 * double(floor) / double(runTime) : 0.0);
    std::printf("one character typed at the end of the line: %lld ms\n",
                static_cast<long long>(typing));
    std::printf("one character typed at the end of the lines: %lld ms\n",
                static_cast<long long>(typingInLines));
    return 0;
}
