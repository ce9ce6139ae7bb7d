// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Fortune files: messages of any number of lines, separated by lines holding only "%".
namespace alert {

// Walks the messages of a fortune file's bytes (which must outlive the scanner). Lines end at
// CR LF, a lone CR or a lone LF. A message of blank lines only is no message.
class FortuneScanner
{
public:
    explicit FortuneScanner(QByteArrayView data);

    // The next message's bytes as they stand in the file, from its first line to the end of its
    // last (the break before the separator not included); false when none is left.
    bool next(QByteArrayView &message);

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

// Whether the bytes can be a fortune file: text (no NUL byte) with at least one message.
bool isFortuneFile(QByteArrayView data);
qint64 countFortunes(QByteArrayView data);
// Message number nr (from 1) with its line breaks as CR LF; empty when there are fewer.
QByteArray fortuneAt(QByteArrayView data, qint64 nr);

} // namespace alert
