// SPDX-License-Identifier: MIT
#pragma once

#include "platform/error.h"

#include <QString>

#include <functional>

class QWidget;

namespace platform {

// The application title heads the error reports (and names the program to the user). It is
// kept apart from QGuiApplication::applicationDisplayName, which the window system would
// append to every window caption.
void setApplicationTitle(const QString &title);
QString applicationTitle();

// The application's default error report: a modal message box titled with the application
// title, with the error icon, one OK button and reportText(message).
void showErrorReport(const QString &message);

// Runs one command; an Error it throws ends the command and is reported. Returns whether the
// command ran to its end.
template<class Command> bool reportErrors(Command &&command)
{
    try {
        command();
        return true;
    } catch (const Error &error) {
        showErrorReport(error.message());
        return false;
    }
}

// Where error reports go instead of the message box, e.g. in a test; returns the previous
// reporter. An empty function restores the message box.
using ErrorReporter = std::function<void(const QString &title, const QString &text)>;
ErrorReporter setErrorReporter(ErrorReporter reporter);

// The report of an unhandled run-time error of a program that catches nothing: a critical
// message box titled with the application title reading "Run-time error '<n>':", an empty line
// and the description; the same words go to standard error. The caller then ends the program.
void showRunTimeError(int number, const QString &description);
QString runTimeErrorText(int number, const QString &description);

} // namespace platform
