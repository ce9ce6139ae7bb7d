// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <random>
#include <vector>

// Messages from any files and folders: message files of records and fortune files, one pick
// over all their messages.
namespace alert {

enum class TextEncoding
{
    Windows1250,
    Utf8,
};

// One message as the box shows it; line breaks are CR LF.
struct Message
{
    QByteArray caption;
    QByteArray text;
    int style = 0;
    TextEncoding encoding = TextEncoding::Windows1250;
};

enum class FileFormat
{
    Records,
    Fortunes,
};

struct MessageSource
{
    QString path;
    FileFormat format = FileFormat::Records;
    qint64 count = 0;
};

// The files the paths name: a file itself, a folder every regular file in it (by name) but the
// index files fortune programs keep beside their files (".dat" and ".u8"); komunikaty.dat is a
// message file, never an index. Throws FileNotFound for a path that is not there and
// InputPastEndOfFile for a folder without such files.
QStringList messageFilesOf(const QStringList &paths);

// What the file holds: records when it is komunikaty.dat (whose faults are run-time errors as
// always) or when all of it reads as records, otherwise fortunes. Throws FileNotFound,
// PathFileAccessError, or TypeMismatch (naming the file) for a file of neither kind.
MessageSource examineMessageFile(const QString &path);

// Message nr (from 1) of the source, read from its file again. A record is shown as usual; a
// fortune with the file's name as its caption and the information icon, in UTF-8 when the file
// is UTF-8 text and in Windows-1250 otherwise.
Message readMessage(const MessageSource &source, qint64 nr);

// Every message of every file named, each one as likely as any other.
class MessageSet
{
public:
    explicit MessageSet(const QStringList &paths);

    const std::vector<MessageSource> &sources() const { return m_sources; }
    qint64 count() const { return m_count; }
    // Message nr from 1 to count(), counted through the files in order.
    Message message(qint64 nr) const;
    Message pick(std::mt19937_64 &generator) const;

private:
    std::vector<MessageSource> m_sources;
    qint64 m_count = 0;
};

} // namespace alert
