// SPDX-License-Identifier: MIT
#include "tform1.h"

#include "platform/widgets/errorreport.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Depko"_s);
    QApplication::setApplicationVersion(u"1.0"_s);
    QGuiApplication::setDesktopFileName(u"org.narzedzia.Depko"_s);
    platform::setApplicationTitle(u"Kalwex - Tirlik"_s);

    depko::TForm1 form(depko::TForm1::defaultEnvironment());
    form.show();
    return app.exec();
}
