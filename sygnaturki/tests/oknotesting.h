// SPDX-License-Identifier: MIT
// What the editor window's tests share: the working folder's files, scripted file dialogs,
// captured error reports, message boxes, menu items and keys.
#pragma once

#include "app/editormemo.h"
#include "app/filedialog.h"
#include "app/menubutton.h"
#include "app/menutoolbar.h"
#include "app/panelstatusbar.h"
#include "app/program.h"
#include "app/replacedialog.h"
#include "app/tokno.h"
#include "core/textformat.h"
#include "workfolder.h"

#include "platform/cp1250.h"
#include "platform/testing/filesizelimit.h"
#include "platform/testing/unprivileged.h"
#include "platform/widgets/application.h"
#include "platform/widgets/errorreport.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using sygnaturki::FileDialog;
using sygnaturki::TOkno;

namespace oknotesting {

const QByteArray introduction("Witaj w programie Wersopis!\nSygnatury s\xb9 w menu.\n");
const QByteArray introductionInMemo("Witaj w programie Wersopis!\r\nSygnatury s\xb9 w menu.\r\n");

// The working folder's collections; syg3.txt is missing and ASCII.txt has LF-only breaks.
const QList<std::pair<QString, QByteArray>> fixtureFiles{
    {u"info.txt"_s, introduction},
    {u"syg1.txt"_s, "-- \r\nPozdrawiam, \xa3ukasz\r\n"},
    {u"syg2.txt"_s, "Jan\r\nul. Zmy\x9clona 1"},
    {u"syg4.txt"_s, "1\r\n2\r\n3\r\n4"},
    {u"syg5.txt"_s, ""},
    {u"inne.txt"_s, "   ~~~ \xaf\xf3\xb3w ~~~\r\n"},
    {u"ASCII.txt"_s, " /\\_/\\\n( o.o )\n > ^ <\n"},
    {u"plik.txt"_s, "Otwarty\rplik"},
};

// Answers the file dialogs from a list, and records what each was asked with.
struct ScriptedDialogs
{
    QStringList answers; // "" cancels
    QStringList asked;   // "Open:<start name>" or "Save:<start name>"
    FileDialog::Chooser previous;

    ScriptedDialogs()
    {
        previous = FileDialog::setChooser([this](QWidget *, FileDialog::Kind kind,
                                                 const QString &start) -> std::optional<QString> {
            asked << (kind == FileDialog::Kind::Open ? u"Open:"_s : u"Save:"_s) + start;
            if (answers.isEmpty())
                return std::nullopt;
            const QString answer = answers.takeFirst();
            if (answer.isEmpty())
                return std::nullopt;
            return answer;
        });
    }
    ~ScriptedDialogs() { FileDialog::setChooser(previous); }
};

struct CapturedReports
{
    QStringList reports;
    platform::ErrorReporter previous;
    CapturedReports()
    {
        previous = platform::setErrorReporter(
            [this](const QString &title, const QString &text) { reports << title + u'|' + text; });
    }
    ~CapturedReports() { platform::setErrorReporter(previous); }
};

struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QPoint offCentre; // of the box's middle from the screen's
    Qt::TextFormat format = Qt::AutoText;
};

// Looks at the next modal message box once it is up, and closes it with its OK.
void answerNextMessageBox(SeenBox &seen)
{
    QTimer::singleShot(0, qApp, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = {box->windowTitle(),
                box->text(),
                box->icon(),
                {},
                box->frameGeometry().center() - box->screen()->availableGeometry().center(),
                box->textFormat()};
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text().remove(u'&');
        box->accept();
    });
}

QAction *item(TOkno &window, const QString &name)
{
    auto *action = window.findChild<QAction *>(name);
    if (!action)
        qFatal("no menu item %s", qPrintable(name));
    return action;
}

enum class SaveFault
{
    DiskFull,
    ReadOnly,
    FolderGone
};

// The folder's path in place of "@" in the test tables.
QString inFolder(QString path)
{
    return path.replace(u'@', QDir::currentPath());
}

// Presses keys as the keyboard would: into the open menu, else into the focus widget.
// "Alt" alone is the Alt key pressed and released by itself.
void pressKeys(const QString &keys)
{
    for (const QString &name : keys.split(u' ', Qt::SkipEmptyParts)) {
        auto *target = static_cast<QWidget *>(nullptr);
        if (name == u"Alt") {
            QTest::keyClick(target, Qt::Key_Alt);
            continue;
        }
        const QKeyCombination combination = QKeySequence(name)[0];
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }
}

QList<sygnaturki::MenuButton *> titles(TOkno &window)
{
    QList<sygnaturki::MenuButton *> buttons;
    for (QToolButton *button : {window.ToolButton1, window.ToolButton6, window.ToolButton2,
                                window.ToolButton5, window.ToolButton3})
        buttons << static_cast<sygnaturki::MenuButton *>(button);
    return buttons;
}

// Titles drawn raised or pressed, by index.
QList<int> highlightedTitles(TOkno &window)
{
    QList<int> seen;
    const QList<sygnaturki::MenuButton *> buttons = titles(window);
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->looksHighlighted())
            seen << i;
    }
    return seen;
}

bool showActive(TOkno &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    // The pointer rests on the memo, away from the titles.
    QCursor::setPos(window.Tekst->mapToGlobal(window.Tekst->rect().center()));
    window.Tekst->setFocus();
    return true;
}

} // namespace oknotesting

using namespace oknotesting;
