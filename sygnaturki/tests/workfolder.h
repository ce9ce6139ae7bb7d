// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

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

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Makes every write past `bytes` into a file fail, as on a disk that filled up, for this scope.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The signal would end the process; ignored, the write just comes up short.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
};
