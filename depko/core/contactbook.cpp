// SPDX-License-Identifier: MIT
#include "contactbook.h"

#include "platform/cp1250.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace depko {

// Bytes from a file or from fromBytes sit untouched in m_unsplit until splitLines turns them into
// m_lines, and the methods that read or edit a book's lines go through that one step. Lookup walks
// the lines in file order, compares names with sameContactName and yields an index, which replace
// and remove take back. A remove shifts the lines behind it, so an index found earlier must be
// looked up again.
ContactBook ContactBook::fromBytes(QByteArrayView bytes)
{
    ContactBook book;
    book.m_unsplit = bytes.toByteArray();
    return book;
}

QList<QByteArray> &ContactBook::splitLines() const
{
    // Clearing m_unsplit marks the split as done; otherwise the next call would split the old
    // bytes again and overwrite what append, replace or remove had changed.
    if (!m_unsplit.isEmpty()) {
        m_lines = platform::splitLines(m_unsplit);
        m_unsplit.clear();
    }
    return m_lines;
}

const QList<QByteArray> &ContactBook::lines() const
{
    return splitLines();
}

QByteArray ContactBook::toBytes() const
{
    return platform::joinLines(splitLines());
}

QByteArray ContactBook::nameOf(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
    // A line without "=" gives an empty name, so a search for an empty name can stop at it.
    return eq < 0 ? QByteArray() : line.first(eq).toByteArray();
}

QByteArray ContactBook::numberOf(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QByteArray() : line.sliced(eq + 1).toByteArray();
}

bool sameContactName(QByteArrayView a, QByteArrayView b)
{
    return platform::fromCp1250(a).compare(platform::fromCp1250(b), Qt::CaseInsensitive) == 0;
}

qsizetype ContactBook::indexOf(QByteArrayView name) const
{
    const QList<QByteArray> &all = lines();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (sameContactName(nameOf(all[i]), name))
            return i;
    }
    return -1;
}

QByteArray ContactBook::numberFor(QByteArrayView name) const
{
    const qsizetype index = indexOf(name);
    return index < 0 ? QByteArray() : numberOf(lines()[index]);
}

void ContactBook::append(QByteArrayView name, QByteArrayView number)
{
    splitLines().append(name.toByteArray() + '=' + number.toByteArray());
}

void ContactBook::replace(qsizetype index, QByteArrayView name, QByteArrayView number)
{
    // The index must lie inside the list; the -1 of a failed indexOf has to be caught before this
    // call.
    splitLines()[index] = name.toByteArray() + '=' + number.toByteArray();
}

void ContactBook::remove(qsizetype index)
{
    splitLines().removeAt(index);
}

ContactBook loadContactBook(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    ContactBook book;
    book.m_unsplit = platform::readWholeFile(path);
    return book;
}

void saveContactBook(const QString &path, const ContactBook &book)
{
    // A folder that cannot be made shows up as the file that cannot be created.
    if (!QFileInfo::exists(path))
        QDir().mkpath(QFileInfo(path).absolutePath());
    platform::replaceWholeFile(path, book.toBytes());
}

} // namespace depko
