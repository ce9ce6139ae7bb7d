// SPDX-License-Identifier: MIT
#include "helpviewer.h"

#include "activationwatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextFrame>

namespace pasmor {

// Shows the help file in a text browser window that Help makes on the first request. Requests for
// the contents and for a topic both end in HelpViewer::open, which reads the file anew each time,
// shows the window and scrolls to an anchor. The file's path is resolved against the program's own
// directory, so the current directory does not matter.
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
    // Going to help and back therefore does not count as a change between the program's windows.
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
    // Topic 12 is the anchor "kontekst12" in the help file.
    open(QStringLiteral("kontekst%1").arg(context));
}

void HelpViewer::open(const QString &anchor)
{
    m_place = anchor;
    QFile file(m_path);
    const bool found = file.open(QIODevice::ReadOnly);
    if (found) {
        setHtml(QString::fromUtf8(file.readAll()));
    } else {
        setPlainText(QStringLiteral(u"Nie można otworzyć pliku pomocy:\n%1\n\n"
                                    u"Sprawdź, czy plik istnieje i czy można go czytać.")
                         .arg(QDir::toNativeSeparators(m_path)));
    }
    show();
    raise();
    activateWindow();
    // The room below the text comes before the scrolling: without it the scroll range could end
    // before a late topic reaches the top.
    if (found) {
        leaveRoomAfterLastTopic();
        scrollToAnchor(anchor);
    }
}

void HelpViewer::leaveRoomAfterLastTopic()
{
    // Room below the text for one page, so the last topics scroll up to their heading too.
    QTextFrameFormat format = document()->rootFrame()->frameFormat();
    const qreal room = viewport()->height();
    // An unchanged margin is left alone, which spares the document a new layout.
    if (format.bottomMargin() != room) {
        format.setBottomMargin(room);
        document()->rootFrame()->setFrameFormat(format);
    }
}

void HelpViewer::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    leaveRoomAfterLastTopic();
}

void HelpViewer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

Help::Help() = default;
Help::~Help() = default;

void Help::setHelpFile(const QString &path)
{
    // The path is kept here too, for a viewer that is made later.
    m_path = path;
    if (m_viewer)
        m_viewer->setHelpFile(path);
}

HelpViewer *Help::viewer()
{
    if (!m_viewer) {
        m_viewer = std::make_unique<HelpViewer>();
        m_viewer->setHelpFile(m_path);
    }
    return m_viewer.get();
}

void Help::showContents()
{
    viewer()->showContents();
}

void Help::showTopic(int context)
{
    viewer()->showTopic(context);
}

} // namespace pasmor
