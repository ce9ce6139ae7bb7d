// SPDX-License-Identifier: MIT
#include "helpviewer.h"
#include "taboutbox.h"
#include "tmainform.h"
#include "treklamaform.h"

#include "platform/widgets/errorreport.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    platform::setApplicationTitle(u"Rastrik"_s);
    QCoreApplication::setApplicationVersion(u"1.0.0"_s);

    pasmor::HelpViewer help;
    help.setHelpFile(pasmor::helpFilePath());

    pasmor::TMainForm MainForm(&help);
    pasmor::TAboutBox AboutBox(&help, &MainForm);
    pasmor::TReklamaForm ReklamaForm(&MainForm);
    MainForm.AboutBox = &AboutBox;
    AboutBox.ReklamaForm = &ReklamaForm;

    MainForm.showOnScreen();
    return QApplication::exec();
}
