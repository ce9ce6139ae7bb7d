// SPDX-License-Identifier: MIT
#include "core/komunikaty.h"
#include "messagebox.h"

#include "platform/widgets/errorreport.h"

#include <QApplication>
#include <QIcon>

namespace {

// The whole run: count, pick, show, end. Nothing is caught here; a run-time error ends the
// program with the platform's report.
void Form_Load()
{
    alert::Bzdurnik program;
    program.Odczyt();
    program.Napis(program.Random(), alert::showMessageBox);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("alert"));
    QApplication::setApplicationVersion(QStringLiteral("1.01"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/alert/bzdurnik.png")));
    platform::setApplicationTitle(QString::fromLatin1(alert::programTitle));
    try {
        Form_Load();
    } catch (const alert::RunTimeError &error) {
        platform::showRunTimeError(error.number(), error.description());
        return 1;
    }
    return 0;
}
