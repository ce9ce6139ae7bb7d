// SPDX-License-Identifier: MIT
#include "core/editorsession.h"

namespace sygnaturki {

namespace {

// Moves text between the memo and files for the menu commands, with two separate save targets:
// m_aktualnyPlik, which saveCollection writes, and m_documentFileName, which save writes. Both
// kinds of save pass through here, so the bytes go out in the character set the memo reports.
void saveMemo(const QString &path, const MemoAccess &memo)
{
    saveTextFile(path, memo.memoText(), memo.memoEncoding());
}

} // namespace

void EditorSession::startUp()
{
    m_memo.setMemoText(loadTextFile(introductionFile));
    m_aktualnyPlik = scratchFile;
}

void EditorSession::loadCollection(const Collection &collection)
{
    m_memo.setMemoText(loadTextFile(collection.fileName));
    // Reached only if the load did not throw, so after a failure saveCollection still writes to
    // the file that was current before.
    m_aktualnyPlik = collection.fileName;
    m_memo.setSecondPanel(collection.statusText);
}

void EditorSession::saveCollection()
{
    saveMemo(m_aktualnyPlik, m_memo);
}

void EditorSession::newDocument()
{
    m_memo.setMemoText({{}, m_memo.memoEncoding()});
    m_documentFileName.clear();
}

void EditorSession::open(const QString &path)
{
    m_aktualnyPlik = path;
    m_memo.setMemoText(loadTextFile(path));
    m_documentFileName = path;
    m_memo.setSecondPanel(openedFileStatusText);
}

bool EditorSession::save()
{
    if (m_documentFileName.isEmpty())
        return false;
    saveMemo(m_documentFileName, m_memo);
    return true;
}

void EditorSession::saveAs(const QString &path)
{
    m_documentFileName = path;
    saveMemo(path, m_memo);
}

} // namespace sygnaturki
