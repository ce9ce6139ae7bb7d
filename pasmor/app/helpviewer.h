// SPDX-License-Identifier: MIT
#pragma once

#include <QTextBrowser>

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

} // namespace pasmor
