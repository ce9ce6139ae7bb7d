// SPDX-License-Identifier: MIT
#include "core/messageset.h"

#include "core/fortunes.h"
#include "core/komunikaty.h"

#include "platform/cp1250.h"
#include "platform/textencoding.h"

#include <QDir>
#include <QFileInfo>

namespace alert {
namespace {

// Gathers messages from several files into one numbered run. MessageSet expands the paths with
// messageFilesOf, has examineMessageFile settle each file's format and count, and keeps only those
// results, not the bytes. To show a message it maps the overall number to a source and a number
// within it, and readMessage opens that file again using the stored format. An exception for one
// path therefore stops the whole set from being built.
bool isIndexFile(const QFileInfo &file)
{
    // Has to come before the suffix test, since this name ends in ".dat" as well.
    if (file.fileName() == QLatin1StringView(messageFileName))
        return false;
    return file.fileName().endsWith(QLatin1StringView(".dat")) ||
           file.fileName().endsWith(QLatin1StringView(".u8"));
}

// On failure count holds the records read before the fault, so it means something only when the
// result is true.
bool readsAsRecords(QByteArrayView bytes, const QString &name, qint64 &count)
{
    RecordReader reader(bytes, name);
    count = 0;
    try {
        while (!reader.atEnd()) {
            reader.nextView();
            ++count;
        }
    } catch (const RunTimeError &) {
        return false;
    }
    // A file of blank lines only raises no error but has no records, so it is not taken for a
    // record file.
    return count > 0;
}

bool isRecordFileByName(const QString &path)
{
    return QFileInfo(path).fileName() == QLatin1StringView(messageFileName);
}

} // namespace

QStringList messageFilesOf(const QStringList &paths)
{
    QStringList files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // A path that doesn't exist is no folder either and passes as a file; opening it later
        // gives FileNotFound.
        if (!info.isDir()) {
            files.append(path);
            continue;
        }
        const QDir folder(path);
        qsizetype found = 0;
        // Subfolders are not entered, and hidden files are left out because QDir::Hidden is not
        // asked for.
        for (const QFileInfo &file : folder.entryInfoList(QDir::Files, QDir::Name)) {
            if (isIndexFile(file))
                continue;
            files.append(file.filePath());
            ++found;
        }
        // Checked per folder: one without messages is an error even when other paths supplied
        // some.
        if (found == 0)
            throw RunTimeError(RunTimeError::InputPastEndOfFile,
                               QStringLiteral("%1 (%2)").arg(
                                   RunTimeError(RunTimeError::InputPastEndOfFile).description(),
                                   info.absoluteFilePath()));
    }
    return files;
}

MessageSource examineMessageFile(const QString &path)
{
    MessageSource source{path, FileFormat::Records, 0};
    const QString name = QFileInfo(path).fileName();
    const MessageFile file(path);
    if (isRecordFileByName(path)) {
        RecordReader reader(file.bytes(), name);
        while (!reader.atEnd()) {
            reader.nextView();
            ++source.count;
        }
        if (source.count == 0)
            throw reader.pastEnd();
        return source;
    }
    // Records are tried first, because a record file without a "%" line would also pass as a
    // fortune file with one long message.
    if (readsAsRecords(file.bytes(), name, source.count))
        return source;
    if (!isFortuneFile(file.bytes()))
        throw RunTimeError(
            RunTimeError::TypeMismatch,
            QStringLiteral("%1 (%2)").arg(RunTimeError(RunTimeError::TypeMismatch).description(),
                                          QFileInfo(path).absoluteFilePath()));
    source.format = FileFormat::Fortunes;
    source.count = countFortunes(file.bytes());
    return source;
}

Message readMessage(const MessageSource &source, qint64 nr)
{
    const QString name = QFileInfo(source.path).fileName();
    const MessageFile file(source.path);
    Message shown;
    if (source.format == FileFormat::Records) {
        RecordReader reader(file.bytes(), name);
        RecordView chosen;
        for (qint64 i = 1; i <= nr; ++i) {
            // The count dates from the examination; a file shortened since then ends here with an
            // error.
            if (reader.atEnd())
                throw reader.pastEnd();
            chosen = reader.nextView();
        }
        shown.caption =
            chosen.title.isEmpty() ? QByteArray(programTitle) : chosen.title.toByteArray();
        shown.text = chosen.message.toByteArray();
        shown.style = styleForKind(chosen.kind);
        return shown;
    }
    shown.text = fortuneAt(file.bytes(), nr);
    // A fortune has at least one line that isn't blank, so an empty text can only mean there is no
    // such message.
    if (shown.text.isEmpty())
        throw RunTimeError(RunTimeError::InputPastEndOfFile,
                           QStringLiteral("%1 (%2)").arg(
                               RunTimeError(RunTimeError::InputPastEndOfFile).description(), name));
    shown.style = styleForKind(1);
    // Detected from the whole file, not the one message, so a message of plain ASCII gets the same
    // encoding as its neighbours.
    shown.encoding = platform::detectTextEncoding(file.bytes()) == platform::TextEncoding::Cp1250
                         ? TextEncoding::Windows1250
                         : TextEncoding::Utf8;
    // Message has a single encoding for both its fields, so the caption must be converted to the
    // text's.
    shown.caption = shown.encoding == TextEncoding::Utf8 ? name.toUtf8() : platform::toCp1250(name);
    return shown;
}

MessageSet::MessageSet(const QStringList &paths)
{
    // Repeated paths are not merged: a file named twice is counted twice and its messages come up
    // twice as often.
    for (const QString &path : messageFilesOf(paths)) {
        m_sources.push_back(examineMessageFile(path));
        m_count += m_sources.back().count;
    }
}

Message MessageSet::message(qint64 nr) const
{
    for (const MessageSource &source : m_sources) {
        if (nr <= source.count)
            return readMessage(source, nr);
        // With counts 3 and 5, number 4 becomes message 1 of the second file.
        nr -= source.count;
    }
    throw RunTimeError(RunTimeError::InputPastEndOfFile);
}

Message MessageSet::pick(std::mt19937_64 &generator) const
{
    // One draw over the total, not a file first and then a message, keeps messages of small files
    // from being favoured.
    return message(pickRecord(m_count, generator));
}

} // namespace alert
