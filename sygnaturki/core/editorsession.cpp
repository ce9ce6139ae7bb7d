// SPDX-License-Identifier: MIT
#include "core/editorsession.h"

#include "core/textformat.h"

namespace sygnaturki {

void EditorSession::startUp()
{
    m_memo.setMemoText(loadTextFile(introductionFile));
    m_aktualnyPlik = scratchFile;
}

void EditorSession::loadCollection(const Collection &collection)
{
    m_memo.setMemoText(loadTextFile(collection.fileName));
    m_aktualnyPlik = collection.fileName;
    m_memo.setSecondPanel(collection.statusText);
}

void EditorSession::saveCollection()
{
    saveTextFile(m_aktualnyPlik, m_memo.memoText());
}

void EditorSession::newDocument()
{
    m_memo.setMemoText({});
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
    saveTextFile(m_documentFileName, m_memo.memoText());
    return true;
}

void EditorSession::saveAs(const QString &path)
{
    m_documentFileName = path;
    saveTextFile(path, m_memo.memoText());
}

} // namespace sygnaturki
