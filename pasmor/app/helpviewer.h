// SPDX-License-Identifier: MIT
#pragma once

#include <QTextBrowser>

#include <memory>

namespace pasmor {

// The program's help file, relative to the installed program, ending in Pasmor.hlp.
QString helpFilePath();

// A small window that shows the help file (an HTML document) at its contents or at a
// numbered topic; a file it cannot read it reports in its own page.
class HelpViewer : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);

    void setHelpFile(const QString &path);
    QString helpFile() const { return m_path; }

    void showContents();
    void showTopic(int context);
    // Where the viewer was last asked to go: "spis" (the contents) or "kontekst<n>".
    QString place() const { return m_place; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void open(const QString &anchor);
    void leaveRoomAfterLastTopic();

    QString m_path;
    QString m_place;
};

// The program's help engine: opens the help file in its viewer, which is made when help is first
// asked for; a program start that shows no help need not build a text browser.
class Help
{
public:
    Help();
    ~Help();

    void setHelpFile(const QString &path);
    QString helpFile() const { return m_path; }

    void showContents();
    void showTopic(int context);
    // The viewer window, made on the first call.
    HelpViewer *viewer();
    bool isViewerMade() const { return bool(m_viewer); }
    bool isShown() const { return m_viewer && m_viewer->isVisible(); }

private:
    QString m_path;
    std::unique_ptr<HelpViewer> m_viewer;
};

} // namespace pasmor
