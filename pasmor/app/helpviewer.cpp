// SPDX-License-Identifier: MIT
#include "helpviewer.h"

#include "activationwatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace pasmor {

QString helpFilePath()
{
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(PASMOR_HELP_FILE)));
}

HelpViewer::HelpViewer(QWidget *parent) : QTextBrowser(parent)
{
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral(u"Pomoc"));
    // The program ends with its pattern window, also while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setOpenExternalLinks(true);
    resize(520, 480);
    ActivationWatch::markOutsideProgram(this);
}

void HelpViewer::setHelpFile(const QString &path)
{
    m_path = path;
}

void HelpViewer::showContents()
{
    open(QStringLiteral("spis"));
}

void HelpViewer::showTopic(int context)
{
    open(QStringLiteral("kontekst%1").arg(context));
}

void HelpViewer::open(const QString &anchor)
{
    m_place = anchor;
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) {
        setHtml(QString::fromUtf8(file.readAll()));
        scrollToAnchor(anchor);
    } else {
        setPlainText(QStringLiteral(u"Nie można otworzyć pliku pomocy:\n%1\n\n"
                                    u"Sprawdź, czy plik istnieje i czy można go czytać.")
                         .arg(QDir::toNativeSeparators(m_path)));
    }
    show();
    raise();
    activateWindow();
}

} // namespace pasmor
