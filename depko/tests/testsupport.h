// SPDX-License-Identifier: MIT
#pragma once

#include "platform/cp1250.h"
#include "platform/testing/filesizelimit.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// What the tests share: Windows-1250 bytes of a text, whole-file reads and writes.
namespace testsupport {

inline QByteArray cp(const QString &text)
{
    return platform::toCp1250(text);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

using platform::testing::FileSizeLimit;

} // namespace testsupport
