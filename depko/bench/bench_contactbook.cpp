// SPDX-License-Identifier: MIT
// Time from creating the window to its first shown frame with a large contact book, against the
// same window with an empty book plus reading the large file. Rounds alternate between the two.
// Run by hand: depko-bench-contactbook [lines] [rounds]
#include "app/tform1.h"

#include "platform/testing/files.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace depko;
using platform::testing::writeFile;

namespace {

QByteArray makeBook(int lines)
{
    QByteArray bytes;
    for (int i = 0; i < lines; ++i) {
        // Names in no particular order, some sharing their start, as a real book has.
        const int n = int((quint64(i) * 2654435761u) % 1000003u);
        bytes += "Osoba" + QByteArray::number(n) + "=60" + QByteArray::number(1000000 + i) + "\r\n";
    }
    return bytes;
}

// Milliseconds from construction to a shown, exposed window; -1 when the book did not hold
// `lines` lines.
double shownWindowMs(const QString &bookPath, const QString &alsoRead, int lines)
{
    QElapsedTimer timer;
    timer.start();
    if (!alsoRead.isEmpty())
        (void)platform::readWholeFile(alsoRead);
    TForm1::Environment environment = TForm1::defaultEnvironment();
    environment.localAddress = [] { return std::optional<QString>(u"127.0.0.1"_s); };
    environment.bookPath = bookPath;
    TForm1 form(environment);
    form.show();
    while (!form.windowHandle() || !form.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    return form.contactBook().lines().size() == lines ? elapsed : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? atoi(argv[2]) : 15;

    QTemporaryDir dir;
    const QString full = dir.filePath(u"full.txt"_s);
    const QString empty = dir.filePath(u"empty.txt"_s);
    if (!writeFile(full, makeBook(lines)) || !writeFile(empty, QByteArray())) {
        std::fprintf(stderr, "cannot write the books in %s\n", qPrintable(dir.path()));
        return 1;
    }
    shownWindowMs(empty, QString(), 0); // fonts, styles and caches warm

    std::vector<double> withBook;
    std::vector<double> reference;
    for (int round = 0; round < rounds; ++round) {
        // Each goes first in every other round.
        if (round % 2 == 0) {
            withBook.push_back(shownWindowMs(full, QString(), lines));
            reference.push_back(shownWindowMs(empty, full, 0));
        } else {
            reference.push_back(shownWindowMs(empty, full, 0));
            withBook.push_back(shownWindowMs(full, QString(), lines));
        }
        if (withBook.back() < 0) {
            std::fprintf(stderr, "the window did not hold the %d lines of the book\n", lines);
            return 1;
        }
    }
    const double book = median(withBook);
    const double base = median(reference);
    std::printf("contact book of %d lines: window shown in %.1f ms (median of %d)\n", lines, book,
                rounds);
    std::printf("empty book plus reading the file: %.1f ms\n", base);
    std::printf("ratio: %.2f (goal: at most 1.20; and under 300 ms)\n", book / base);
    return 0;
}
