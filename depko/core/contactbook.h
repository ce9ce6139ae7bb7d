// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The contact book: lines of name "=" number, kept in file order, looked up by name without
// regard to letter case. Lines without "=" and empty lines are kept as they are.
namespace depko {

class ContactBook
{
public:
    // CR LF, a lone CR or a lone LF end a line; a NUL ends the text.
    static ContactBook fromBytes(QByteArrayView bytes);
    // Every line followed by CR LF.
    QByteArray toBytes() const;

    // The lines are split from the file's bytes when first asked for, so loading a large book
    // costs no more than reading it until the book is used.
    const QList<QByteArray> &lines() const;
    static QByteArray nameOf(QByteArrayView line);   // before the first "="
    static QByteArray numberOf(QByteArrayView line); // after the first "="

    // The first line whose name matches; -1 when none does.
    qsizetype indexOf(QByteArrayView name) const;
    QByteArray numberFor(QByteArrayView name) const;

    void append(QByteArrayView name, QByteArrayView number);
    void replace(qsizetype index, QByteArrayView name, QByteArrayView number);
    void remove(qsizetype index);

private:
    friend ContactBook loadContactBook(const QString &path);
    QList<QByteArray> &splitLines() const;

    mutable QByteArray m_unsplit; // the file's bytes until the lines are first needed
    mutable QList<QByteArray> m_lines;
};

// Names compared as the contact book does: letter case ignored, Polish letters included.
bool sameContactName(QByteArrayView a, QByteArrayView b);

// Reads the book; a missing file is an empty book. Throws platform::Error when it exists but
// cannot be read.
ContactBook loadContactBook(const QString &path);
// Creates the missing folders, then replaces the file as one step, so a failed write leaves
// the previous book whole. Throws platform::Error("Cannot create file <path>").
void saveContactBook(const QString &path, const ContactBook &book);

} // namespace depko
