// SPDX-License-Identifier: MIT
#pragma once

#include "platform/cp1250.h"
#include "platform/testing/files.h"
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

using platform::testing::FileSizeLimit;
using platform::testing::writeFile;

} // namespace testsupport
