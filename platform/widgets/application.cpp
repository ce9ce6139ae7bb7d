// SPDX-License-Identifier: MIT
#include "platform/widgets/application.h"

#include "platform/error.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

void printLine(const QString &line)
{
    // Written as UTF-8 whatever the locale, so the Polish letters in the messages are kept.
    std::fputs((line + u'\n').toUtf8().constData(), stderr);
}

} // namespace

void installPolishTranslations()
{
    // The application object becomes the parent and frees the translator at exit, so it must exist
    // before this call. When the texts can't be loaded, Qt's built-in ones stay in use and nothing
    // is reported.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(u"qtbase_pl"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

bool startApplication(const CommandLine &commandLine)
{
    const ProgramInfo &info = commandLine.info();
    QCoreApplication::setApplicationName(info.name);
    QCoreApplication::setApplicationVersion(info.version);
    QGuiApplication::setDesktopFileName(info.desktopId);
    installPolishTranslations();

    // Without a data folder the option has no effect, and the current folder stays as it was.
    if (info.dataFolder.isEmpty() || !commandLine.isSet(u"user-folder"_s))
        return true;
    try {
        QStringList notCopied;
        const QString folder = prepareUserFolder(
            info.dataFolder, installedExamplesFolder(info.dataFolder), &notCopied);
        // An example that couldn't be copied costs one line each, but doesn't stop the start.
        for (const QString &file : notCopied)
            printLine(info.name + u": nie udało się skopiować pliku przykładowego "_s + file +
                      u'.');
        // Relative paths resolve against the user's folder from here on. A failure joins those of
        // prepareUserFolder in the handler below.
        if (!QDir::setCurrent(folder))
            throw Error(u"Cannot change to folder "_s + folder);
    } catch (const Error &error) {
        printLine(info.name + u": "_s + error.message() + u'.');
        return false;
    }
    return true;
}

int leaveApplication(int status)
{
    if (QGuiApplication::platformName().startsWith(u"wayland"_s)) {
        // _Exit runs no exit handlers or static destructors and needn't flush buffered output, so
        // it is flushed first.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace platform
