// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <exception>
#include <functional>
#include <random>

// The message file: a plain run of records, each a title line, a text line and a kind line,
// in Windows-1250 with CR LF, LF or CR line ends. Nothing here knows about windows.
namespace alert {

inline constexpr char messageFileName[] = "komunikaty.dat";
inline constexpr char programTitle[] = "Bzdurnik";

// A run-time error ends the program with the platform's report; the numbers and words are the
// classic ones.
class RunTimeError : public std::exception
{
public:
    enum Number : int
    {
        Overflow = 6,
        TypeMismatch = 13,
        FileNotFound = 53,
        InputPastEndOfFile = 62,
        PathFileAccessError = 75,
    };

    RunTimeError(Number number, QString description);
    // The classic words for the number.
    explicit RunTimeError(Number number);

    Number number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return "run-time error"; }

private:
    Number m_number;
    QString m_description;
};

struct Record
{
    QByteArray title;
    QByteArray message;
    quint8 kind = 0;
};

// A record as views into the file's bytes: scanning past records copies nothing.
struct RecordView
{
    QByteArrayView title;
    QByteArrayView message;
    quint8 kind = 0;

    Record toRecord() const { return {title.toByteArray(), message.toByteArray(), kind}; }
};

// Reads records one after another from the file's bytes (which must outlive the reader). A
// UTF-8 byte-order mark at the start is skipped; every other byte is Windows-1250.
class RecordReader
{
public:
    // The name is the file's, for the errors that point at one of its lines.
    explicit RecordReader(QByteArrayView data, QString name = QString::fromLatin1(messageFileName));

    // True when nothing but blank lines is left: trailing blank lines are not a record.
    bool atEnd() const;
    // Throws InputPastEndOfFile (naming the line the record begins on) when the file ends inside
    // the record, TypeMismatch or Overflow (naming the kind's line) when the kind line is not a
    // whole number from 0 to 255.
    Record next() { return nextView().toRecord(); }
    RecordView nextView();
    // The error of reading a record where none is left, naming the line it would begin on.
    RunTimeError pastEnd() const;

private:
    RunTimeError errorAt(RunTimeError::Number number, qint64 line) const;
    QByteArrayView readLine();
    quint8 readKind();

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    QString m_name;
    qint64 m_line = 0;
    qint64 m_recordLine = 1;
};

// The bytes of the message file, mapped into memory where the file allows it (no copy of a big
// file), read whole otherwise. Throws FileNotFound when the file is missing and
// PathFileAccessError when it is a folder or can't be read, both naming the file's full path.
class MessageFile
{
public:
    explicit MessageFile(const QString &path);
    QByteArrayView bytes() const { return m_bytes; }

private:
    QFile m_file;
    QByteArray m_read;
    QByteArrayView m_bytes;
};

// The message-box flags for a kind: 64 information, 48 exclamation, 16 stop, 36 question with
// Yes and No, 0 a plain box with OK.
int styleForKind(quint8 kind);

// A generator seeded from the clock, so that each run gives a new sequence.
std::mt19937_64 clockSeededGenerator();

// A record number from 1 to count, every one equally likely; 1 when count is 0.
qint64 pickRecord(qint64 count, std::mt19937_64 &generator);

// The program's state and its three procedures. The message box is handed in, so the whole run
// can be driven without a windowing system.
class Bzdurnik
{
public:
    using MessageBox =
        std::function<void(const QByteArray &message, int style, const QByteArray &caption)>;

    explicit Bzdurnik(QString path = QString::fromLatin1(messageFileName)) : m_path(std::move(path))
    {}

    // Counts the records of the message file into Count.
    void Odczyt();
    // A record number from 1 to Count, from a generator seeded by the clock.
    qint64 Random() const;
    // Reads the file up to record Nr, keeps it in Title, Message and Kind, sets Style and shows
    // the box; an empty title shows the program's title as the caption. Throws
    // InputPastEndOfFile, naming the line after the last record, when the file holds fewer than
    // Nr records.
    void Napis(qint64 Nr, const MessageBox &showBox);

    qint64 Count = 0;
    QByteArray Title;
    QByteArray Message;
    quint8 Kind = 0;
    int Style = 0;

private:
    QString m_path;
};

} // namespace alert
