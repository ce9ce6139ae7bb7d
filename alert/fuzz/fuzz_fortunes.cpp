// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the fortune reader. Every message counted can be read back, is no
// blank text, holds no separator line and has CR LF line breaks only; there is none past the
// count.
#include "core/fortunes.h"

#include "platform/textfile.h"

#include <cstddef>
#include <cstdint>

namespace {

void checkMessage(QByteArrayView bytes, qint64 nr)
{
    const QByteArray message = alert::fortuneAt(bytes, nr);
    if (message.isEmpty() ||
        message.count(' ') + message.count('\t') + message.count('\r') + message.count('\n') ==
            message.size())
        __builtin_trap();
    qsizetype pos = 0;
    while (pos < message.size()) {
        if (platform::nextLine(message, pos) == "%")
            __builtin_trap();
        const char last = message[pos - 1];
        if ((last == '\n' || last == '\r') &&
            !(pos >= 2 && message[pos - 2] == '\r' && last == '\n'))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qint64 count = alert::countFortunes(bytes);
    if (alert::isFortuneFile(bytes) != (count > 0 && !bytes.contains('\0')))
        __builtin_trap();
    if (count > 0) {
        checkMessage(bytes, 1);
        checkMessage(bytes, count);
    }
    if (!alert::fortuneAt(bytes, count + 1).isEmpty())
        __builtin_trap();
    return 0;
}
