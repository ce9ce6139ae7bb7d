// SPDX-License-Identifier: MIT
#pragma once

#include "core/collections.h"
#include "core/textformat.h"

#include <QByteArray>
#include <QString>

// What the editor's commands do to the files, the current collection file and the document file
// name, apart from any window: the window supplies its memo and status bar through MemoAccess.
namespace sygnaturki {

class MemoAccess
{
public:
    virtual ~MemoAccess() = default;
    // The whole text, every line break as CR LF, in the character set of the file it came from.
    virtual QByteArray memoText() const = 0;
    virtual platform::TextEncoding memoEncoding() const = 0;
    virtual void setMemoText(const TextFile &text) = 0;
    virtual void setSecondPanel(const QString &text) = 0;
};

// Every command either runs to its end or throws platform::Error at the first failing step,
// leaving what the later steps would have changed as it was.
class EditorSession
{
public:
    explicit EditorSession(MemoAccess &memo) : m_memo(memo) {}

    // Loads the introduction, then makes the scratch file current.
    void startUp();
    // Loads the collection, makes its file current and shows its status text.
    void loadCollection(const Collection &collection);
    // The signatures menu's "Zapisz": the memo's text to the current collection file.
    void saveCollection();

    // "Nowy": empties the memo and forgets the document file name; the character set stays.
    void newDocument();
    // "Otwórz" once a path was chosen. The path becomes current before the load, so a failed
    // load still leaves it there.
    void open(const QString &path);
    // The ASCII menu's "Zapisz": false when there is no document file name yet, and the caller
    // must ask for one as "Zapisz jako..." does.
    bool save();
    // "Zapisz jako..." once a path was chosen; the name is kept even when the save fails.
    void saveAs(const QString &path);

    // AktualnyPlik: the name exactly as it was given; empty until the start-up load succeeded.
    const QString &currentFile() const { return m_aktualnyPlik; }
    // The save dialog's file name: the file the ASCII menu's "Zapisz" writes to.
    const QString &documentFileName() const { return m_documentFileName; }

private:
    MemoAccess &m_memo;
    QString m_aktualnyPlik;
    QString m_documentFileName;
};

} // namespace sygnaturki
