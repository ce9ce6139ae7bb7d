// SPDX-License-Identifier: MIT
#include "tokno.h"

#include "platform/widgets/errorreport.h"

#include <QApplication>
#include <QIcon>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    platform::setApplicationTitle(u"Wersopis"_s);
    QApplication::setWindowIcon(QIcon(u":/sygnaturki/dorezeduva.png"_s));

    // Creating the window loads the introduction; a failure is reported before it shows.
    sygnaturki::TOkno Okno;
    Okno.show();
    return application.exec();
}
