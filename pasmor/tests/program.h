// SPDX-License-Identifier: MIT
#pragma once

#include "app/helpviewer.h"
#include "app/taboutbox.h"
#include "app/tmainform.h"
#include "app/treklamaform.h"

#include <QCloseEvent>
#include <QImage>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

// The pictures the windows are made with.
struct Pictures
{
    QByteArray strip = pasmor::stored::animationStrip();
    QByteArray advert = pasmor::stored::advert();
};

// The program's three windows as start-up makes them, the pattern window shown at a fixed
// size and activated.
struct Program
{
    pasmor::Help help;
    pasmor::TMainForm form{&help};
    pasmor::TAboutBox about;
    pasmor::TReklamaForm advert;

    explicit Program(QSize size = {1024, 768}, const Pictures &pictures = {})
        : about(&help, &form, pictures.strip), advert(&form, pictures.advert)
    {
        help.setHelpFile(QStringLiteral(PASMOR_HELP_SOURCE));
        form.AboutBox = &about;
        about.ReklamaForm = &advert;
        form.setGeometry(QRect(QPoint(0, 0), size));
        form.show();
        activate(&form);
    }

    static bool activate(QWidget *window)
    {
        window->activateWindow();
        return waitForFocus(window);
    }

    // The window is the application's focus window (a dialog counts as active as soon as
    // its owner is, before it has the focus itself).
    static bool waitForFocus(QWidget *window)
    {
        return QTest::qWaitFor(
            [window] { return QGuiApplication::focusWindow() == window->windowHandle(); });
    }

    // A close asked for by the window manager (its close button, Alt+F4), not by the program.
    static void closeFromWindowManager(QWidget *window)
    {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QCoreApplication::sendEvent(window->windowHandle(), &close);
    }

    // What the window shows now, as a repaint the window system asks for would paint it.
    QImage screen() { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};
