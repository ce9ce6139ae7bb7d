// SPDX-License-Identifier: MIT
#include "platform/widgets/errorreport.h"

#include "platform/widgets/messagebox.h"

#include <cstdio>

namespace platform {
namespace {

QString &titleStorage()
{
    // Made on first use, so it is ready even for a call made while other static objects are being
    // built.
    static QString title;
    return title;
}

ErrorReporter &reporterStorage()
{
    static ErrorReporter reporter;
    return reporter;
}

void showBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    // An empty function tests as false, which leads on to the message box. A set reporter gets the
    // same title and text, but not the icon.
    if (const ErrorReporter &reporter = reporterStorage()) {
        reporter(title, text);
        return;
    }
    MessageBox box(icon, title, text, QMessageBox::Ok);
    box.exec();
}

} // namespace

void setApplicationTitle(const QString &title)
{
    titleStorage() = title;
}

QString applicationTitle()
{
    return titleStorage();
}

void showErrorReport(const QString &message)
{
    showBox(QMessageBox::Critical, applicationTitle(), reportText(message));
}

ErrorReporter setErrorReporter(ErrorReporter reporter)
{
    // Returning the old reporter lets a caller put it back when done.
    return std::exchange(reporterStorage(), std::move(reporter));
}

QString runTimeErrorText(int number, const QString &description)
{
    // The description goes in last, so a "%1" within it stays as it is.
    return QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(description);
}

void showRunTimeError(int number, const QString &description)
{
    const QByteArray line = QStringLiteral("%1: Run-time error '%2': %3\n")
                                .arg(applicationTitle())
                                .arg(number)
                                .arg(description)
                                .toLocal8Bit();
    // Written and flushed before the box opens, because exec() blocks until the user closes it;
    // the line is out even if the box never shows.
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    showBox(QMessageBox::Critical, applicationTitle(), runTimeErrorText(number, description));
}

} // namespace platform
