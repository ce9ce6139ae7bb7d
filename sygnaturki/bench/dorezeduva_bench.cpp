// SPDX-License-Identifier: MIT
// Loads an 8 MiB collection into the editor's memo and sets the same text into a bare
// QPlainTextEdit, and prints both times and their ratio. Then loads a 1 MiB run without break
// points and 1 MiB of ordinary words, each one paragraph, until the memo has drawn them, and
// prints their ratio (goal: at most 2). Run by hand:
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

    // One paragraph each, so the memo lays the whole megabyte out for its first line.
    constexpr qsizetype paragraphSize = 1024 * 1024;
    const QByteArray run(paragraphSize, '=');
    QByteArray words;
    words.reserve(paragraphSize + 64);
    while (words.size() < paragraphSize)
        words += "Pozdrawiam serdecznie, \xa3ukasz \xaf\xf3\xb3kiewicz. ";
    words.truncate(paragraphSize);
    const auto load = [&](const QByteArray &paragraph) {
        window.Tekst->setMemoText("x");
        QCoreApplication::processEvents();
        return bestOf([&] {
            window.Tekst->setMemoText(paragraph);
            window.Tekst->repaint();
        });
    };
    // Interleaved, best of each.
    qint64 runTime = std::numeric_limits<qint64>::max();
    qint64 wordsTime = std::numeric_limits<qint64>::max();
    for (int round = 0; round < 2; ++round) {
        runTime = std::min(runTime, load(run));
        wordsTime = std::min(wordsTime, load(words));
    }
    std::printf("1 MiB run without break points: %lld ms\n", static_cast<long long>(runTime));
    std::printf("1 MiB of ordinary words: %lld ms\n", static_cast<long long>(wordsTime));
    std::printf("run / words ratio: %.2f (goal <= 2)\n",
                wordsTime > 0 ? double(runTime) / double(wordsTime) : 0.0);
    return 0;
}
