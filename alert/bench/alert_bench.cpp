// SPDX-License-Identifier: MIT
// Times counting and reading a 100,000-record message file against the least any pass must do:
// read the file and count its line ends. Then times the box showing a 2 MiB line without break
// points and 2 MiB of words, each until it is drawn. alert-bench [records]; bench/run-all.sh runs
// it (off screen).
#include "app/messagebox.h"
#include "core/komunikaty.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const qint64 records = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("komunikaty.dat"));
    QByteArray file;
    for (qint64 i = 1; i <= records; ++i)
        file += "Komunikat nr " + QByteArray::number(i) +
                "\r\nTre\x9c\xe6 zupe\xb3nie g\xb3upiego komunikatu\r\n" +
                QByteArray::number(i % 6) + "\r\n";
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return 1;
    out.close();

    using Clock = std::chrono::steady_clock;
    std::vector<double> count, read, floor;
    for (int run = 0; run < 15; ++run) {
        auto begin = Clock::now();
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = in.readAll();
        volatile auto lines = std::count(bytes.begin(), bytes.end(), '\n');
        (void)lines;
        floor.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        alert::Bzdurnik program(path);
        auto start = Clock::now();
        program.Odczyt();
        count.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        start = Clock::now();
        program.Napis(program.Count, [](const QByteArray &, int, const QByteArray &) {});
        read.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (program.Count != records)
            return 1;
    }
    // The ratio of each run to the reading pass of the same round, as median and quartiles.
    const auto row = [&](const char *measure, const std::vector<double> &times) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < times.size(); ++i)
            ratios.push_back(times[i] / floor[i]);
        std::sort(ratios.begin(), ratios.end());
        const auto at = [&](double p) {
            return ratios[std::size_t(p * double(ratios.size() - 1))];
        };
        std::printf("ROW\talert\t%s\t%.2f\t%.2f-%.2f\t-\n", measure, at(0.5), at(0.25), at(0.75));
    };
    row("counting (Odczyt) vs reading the file", count);
    row("reading the last record (Napis) vs reading the file", read);
    std::sort(floor.begin(), floor.end());
    std::printf("%lld records, %.1f MiB; reading the file and counting its lines: %.2f ms\n",
                static_cast<long long>(records), file.size() / 1048576.0, floor[floor.size() / 2]);

    // A message far too long for the label: the box wraps it in its scrolling view. Interleaved,
    // best of each.
    constexpr qsizetype twoMegabytes = 2 * 1024 * 1024;
    const QByteArray run(twoMegabytes, 'y');
    QByteArray words;
    words.reserve(twoMegabytes + 64);
    while (words.size() < twoMegabytes)
        words += "Tre\x9c\xe6 zupe\xb3nie g\xb3upiego komunikatu. ";
    words.truncate(twoMegabytes);
    const auto show = [](const QByteArray &message) {
        QElapsedTimer timer;
        timer.start();
        const auto box = alert::makeMessageBox(message, 48, "D\xb3ugi");
        box->show();
        box->repaint();
        QCoreApplication::processEvents();
        return timer.elapsed();
    };
    qint64 runTime = std::numeric_limits<qint64>::max();
    qint64 wordsTime = std::numeric_limits<qint64>::max();
    for (int round = 0; round < 3; ++round) {
        runTime = std::min(runTime, show(run));
        wordsTime = std::min(wordsTime, show(words));
    }
    std::printf("box with a 2 MiB line without break points: %lld ms\n",
                static_cast<long long>(runTime));
    std::printf("box with 2 MiB of words: %lld ms\n", static_cast<long long>(wordsTime));
    return 0;
}
