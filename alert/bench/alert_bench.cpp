// SPDX-License-Identifier: MIT
// Times counting and reading a 100,000-record message file. Run by hand: alert-bench [records]
#include "core/komunikaty.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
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
    std::vector<double> count, read;
    for (int run = 0; run < 15; ++run) {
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
    std::sort(count.begin(), count.end());
    std::sort(read.begin(), read.end());
    std::printf("%lld records, %.1f MiB\n", static_cast<long long>(records),
                file.size() / 1048576.0);
    std::printf("count (Odczyt):           median %.2f ms\n", count[count.size() / 2]);
    std::printf("read last record (Napis): median %.2f ms\n", read[read.size() / 2]);
    return 0;
}
