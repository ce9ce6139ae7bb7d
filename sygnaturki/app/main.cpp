// SPDX-License-Identifier: MIT
#include "program.h"
#include "tokno.h"

#include "platform/widgets/application.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/fonts.h"

#include <QApplication>
#include <QFileInfo>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    platform::CommandLine commandLine = sygnaturki::programCommandLine();
    if (const std::optional<int> status = commandLine.parse(argc, argv))
        return *status;
    // A file named on the command line opens as "Otwórz" opens it, with its full path; taken
    // before --user-folder changes the working folder.
    const QStringList files = commandLine.positionalArguments();
    const QString file =
        files.isEmpty() ? QString() : QFileInfo(files.constFirst()).absoluteFilePath();

    platform::FontConfigurationLoader fontConfiguration;
    QApplication application(argc, argv);
    if (!platform::startApplication(commandLine))
        return 1;
    platform::setApplicationTitle(u"Wersopis"_s);
    QApplication::setWindowIcon(sygnaturki::programIcon());
    fontConfiguration.wait();

    int status = 0;
    {
        // Creating the window loads the introduction; a failure is reported before it shows.
        sygnaturki::TOkno Okno;
        Okno.show();
        if (!file.isEmpty())
            Okno.openFile(file);
        status = QApplication::exec();
    }
    return platform::leaveApplication(status);
}
