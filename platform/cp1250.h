// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1250 is the one character set of every text the programs read, show, store and send.
// The tables agree with Qt's "windows-1250" decoder; all 256 bytes round-trip (undefined bytes
// map to the C1 control of the same number). A character the code page cannot hold becomes '?',
// both when text is encoded and when it enters a widget, so what is shown is what is stored.
namespace platform {

inline constexpr char replacementByte = '?';

QString fromCp1250(QByteArrayView bytes);
QChar fromCp1250(char byte);

QByteArray toCp1250(QStringView text);
// The byte for one character, or '?' when Windows-1250 has none.
char toCp1250(QChar ch);

bool isCp1250(QChar ch);
// The text as Windows-1250 can hold it: each other character replaced by '?'.
QString cp1250Representable(QStringView text);

} // namespace platform
