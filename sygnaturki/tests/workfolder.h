// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/testing/files.h"
#include "platform/testing/filesizelimit.h"

// The collections are looked up in the working folder: each case runs in an empty one.
class WorkFolder
{
public:
    WorkFolder() : m_startFolder(QDir::currentPath()) {}
    ~WorkFolder() { QDir::setCurrent(m_startFolder); }

    // Empties the folder and makes it the working folder; false when that failed.
    bool enterEmpty()
    {
        return m_folder.isValid() && QDir(m_folder.path()).removeRecursively() &&
               QDir().mkpath(m_folder.path()) && QDir::setCurrent(m_folder.path());
    }

private:
    QTemporaryDir m_folder;
    QString m_startFolder;
};

inline QByteArray fileContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

using platform::testing::FileSizeLimit;
using platform::testing::writeFile;
