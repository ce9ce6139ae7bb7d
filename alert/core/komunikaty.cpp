// SPDX-License-Identifier: MIT
#include "komunikaty.h"

#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>

namespace alert {
namespace {

// Reads the message file and drives the program's three steps: count the records, pick a number,
// show that record. MessageFile supplies the bytes, RecordReader cuts them into records of three
// lines, and Bzdurnik keeps the last record read in its public fields. Odczyt has to run before
// Random, which depends on Count; Napis opens the file anew and relies only on the number it is
// given. Faults in the file travel as RunTimeError.
QString classicWords(RunTimeError::Number number)
{
    switch (number) {
    case RunTimeError::Overflow:
        return QStringLiteral("Overflow");
    case RunTimeError::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case RunTimeError::FileNotFound:
        return QStringLiteral("File not found");
    case RunTimeError::InputPastEndOfFile:
        return QStringLiteral("Input past end of file");
    case RunTimeError::PathFileAccessError:
        return QStringLiteral("Path/File access error");
    }
    return {};
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

RunTimeError::RunTimeError(Number number, QString description)
    : m_number(number), m_description(std::move(description))
{}

RunTimeError::RunTimeError(Number number) : RunTimeError(number, classicWords(number)) {}

RecordReader::RecordReader(QByteArrayView data, QString name)
    : m_data(data), m_name(std::move(name))
{
    if (m_data.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
}

// Looks ahead without moving m_pos. Blank lines followed by anything else do not count as the end,
// so a record may have an empty title and an empty text.
bool RecordReader::atEnd() const
{
    for (qsizetype i = m_pos; i < m_data.size(); ++i) {
        const char c = m_data[i];
        if (c != '\r' && c != '\n' && !isBlank(c))
            return false;
    }
    return true;
}

RunTimeError RecordReader::errorAt(RunTimeError::Number number, qint64 line) const
{
    return RunTimeError(
        number, QStringLiteral("%1 (%2, line %3)").arg(classicWords(number), m_name).arg(line));
}

RunTimeError RecordReader::pastEnd() const
{
    // m_line is the number of lines already read, so the missing record would begin on the next
    // one.
    return errorAt(RunTimeError::InputPastEndOfFile, m_line + 1);
}

QByteArrayView RecordReader::readLine()
{
    // A record cut short is named by the line it begins on.
    if (m_pos >= m_data.size())
        throw errorAt(RunTimeError::InputPastEndOfFile, m_recordLine);
    // Counted only after the end check, so a failed read leaves m_line at the last line really
    // read.
    ++m_line;
    return platform::nextLine(m_data, m_pos);
}

quint8 RecordReader::readKind()
{
    const QByteArrayView line = readLine();
    const auto problem = [this](RunTimeError::Number number) { return errorAt(number, m_line); };
    qsizetype i = 0;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    bool negative = false;
    // Takes one sign at most; in "+-1" the second sign stops the digit loop at once and the line
    // is a type mismatch.
    if (i < line.size() && (line[i] == '+' || line[i] == '-'))
        negative = line[i++] == '-';
    const qsizetype digitsStart = i;
    qint64 value = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        // Stops adding once the value is over 255, so it can't exceed 2559 however long the number
        // is. The digits are still stepped over, so that what follows them is checked too.
        if (value <= 255)
            value = value * 10 + (line[i] - '0');
        ++i;
    }
    const bool hasDigits = i > digitsStart;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    // Form is judged before range: "999x" is a type mismatch, "999" an overflow.
    if (!hasDigits || i != line.size())
        throw problem(RunTimeError::TypeMismatch);
    // "-0" passes as 0; any other negative number is an overflow.
    if (value > 255 || (negative && value != 0))
        throw problem(RunTimeError::Overflow);
    return quint8(value);
}

RecordView RecordReader::nextView()
{
    RecordView record;
    // Must be set before the first readLine(), which names this line if the file ends anywhere in
    // the record.
    m_recordLine = m_line + 1;
    record.title = readLine();
    record.message = readLine();
    record.kind = readKind();
    return record;
}

MessageFile::MessageFile(const QString &path) : m_file(path)
{
    if (!m_file.exists())
        throw RunTimeError(RunTimeError::FileNotFound,
                           QStringLiteral("%1 (%2)").arg(classicWords(RunTimeError::FileNotFound),
                                                         QFileInfo(path).absoluteFilePath()));
    const auto accessError = [&path] {
        return RunTimeError(
            RunTimeError::PathFileAccessError,
            QStringLiteral("%1 (%2)").arg(classicWords(RunTimeError::PathFileAccessError),
                                          QFileInfo(path).absoluteFilePath()));
    };
    // A folder opens on some systems and reads as nothing.
    if (QFileInfo(path).isDir() || !m_file.open(QIODevice::ReadOnly))
        throw accessError();
    const qint64 size = m_file.size();
    // An empty file can't be mapped and a sequential one has no fixed size, so both are read
    // below, as is a file whose mapping fails. The mapping lasts as long as m_file, so bytes()
    // must not be used after this object is gone.
    if (size > 0 && !m_file.isSequential()) {
        if (const uchar *mapped = m_file.map(0, size)) {
            m_bytes = QByteArrayView(reinterpret_cast<const char *>(mapped), qsizetype(size));
            return;
        }
    }
    m_read = m_file.readAll();
    // readAll() has no failure result of its own: a read error would otherwise look like a short
    // or empty file.
    if (m_file.error() != QFileDevice::NoError)
        throw accessError();
    m_bytes = m_read;
}

int styleForKind(quint8 kind)
{
    switch (kind) {
    case 1:
        return 64;
    case 2:
        return 48;
    case 3:
        return 16;
    case 4:
        return 36;
    // Kind 0 and kinds 5 to 255 all end here; an unknown kind is no error.
    default:
        return 0;
    }
}

qint64 pickRecord(qint64 count, std::mt19937_64 &generator)
{
    if (count <= 0)
        return 1;
    // The distribution rejects the generator's surplus values, so no record is favoured.
    return std::uniform_int_distribution<qint64>(1, count)(generator);
}

void Bzdurnik::Odczyt()
{
    // If a record is faulty the exception leaves Count at the number of records read before it,
    // with Title, Message and Kind unchanged.
    Count = 0;
    const MessageFile file(m_path);
    RecordReader reader(file.bytes(), QFileInfo(m_path).fileName());
    RecordView last;
    while (!reader.atEnd()) {
        last = reader.nextView();
        ++Count;
    }
    if (Count > 0) {
        // The views point into the file's bytes, which go away with the local file, so they are
        // copied before returning.
        Title = last.title.toByteArray();
        Message = last.message.toByteArray();
        Kind = last.kind;
    }
}

std::mt19937_64 clockSeededGenerator()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return std::mt19937_64(static_cast<std::uint64_t>(now));
}

qint64 Bzdurnik::Random() const
{
    std::mt19937_64 generator = clockSeededGenerator();
    // With Count at 0 this gives 1, and Napis then reports the missing first record.
    return pickRecord(Count, generator);
}

void Bzdurnik::Napis(qint64 Nr, const MessageBox &showBox)
{
    const MessageFile file(m_path);
    RecordReader reader(file.bytes(), QFileInfo(m_path).fileName());
    RecordView chosen;
    // The file may have changed since it was counted, so the end is checked before each record. An
    // Nr below 1 reads nothing and shows an empty text with style 0.
    for (qint64 i = 1; i <= Nr; ++i) {
        // Only blank lines left is no further record, whatever the kind line would make of them.
        if (reader.atEnd())
            throw reader.pastEnd();
        chosen = reader.nextView();
    }
    // Assigned only after the loop, so an exception while reading leaves the earlier message in
    // place.
    Title = chosen.title.toByteArray();
    Message = chosen.message.toByteArray();
    Kind = chosen.kind;
    Style = styleForKind(Kind);
    showBox(Message, Style, Title.isEmpty() ? QByteArray(programTitle) : Title);
}

} // namespace alert
