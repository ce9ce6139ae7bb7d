// SPDX-License-Identifier: MIT
#include "contactbook.h"

#include "platform/cp1250.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace depko {

ContactBook ContactBook::fromBytes(QByteArrayView bytes)
{
    ContactBook book;
    book.m_lines = platform::splitLines(bytes);
    return book;
}

QByteArray ContactBook::toBytes() const
{
    return platform::joinLines(m_lines);
}

QByteArray ContactBook::nameOf(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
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
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (sameContactName(nameOf(m_lines[i]), name))
            return i;
    }
    return -1;
}

QByteArray ContactBook::numberFor(QByteArrayView name) const
{
    const qsizetype index = indexOf(name);
    return index < 0 ? QByteArray() : numberOf(m_lines[index]);
}

void ContactBook::append(QByteArrayView name, QByteArrayView number)
{
    m_lines.append(name.toByteArray() + '=' + number.toByteArray());
}

void ContactBook::replace(qsizetype index, QByteArrayView name, QByteArrayView number)
{
    m_lines[index] = name.toByteArray() + '=' + number.toByteArray();
}

void ContactBook::remove(qsizetype index)
{
    m_lines.removeAt(index);
}

ContactBook loadContactBook(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    return ContactBook::fromBytes(platform::readWholeFile(path));
}

void saveContactBook(const QString &path, const ContactBook &book)
{
    // A folder that cannot be made shows up as the file that cannot be created.
    if (!QFileInfo::exists(path))
        QDir().mkpath(QFileInfo(path).absolutePath());
    platform::replaceWholeFile(path, book.toBytes());
}

} // namespace depko
