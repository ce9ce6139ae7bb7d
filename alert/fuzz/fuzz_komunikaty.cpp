// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the message-file reader: counting every record, then reading the
// last one again, as the program does. Only run-time errors may come out, and the title and
// text lines are those the platform's line scanner finds.
#include "core/komunikaty.h"

#include "platform/textfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    qint64 count = 0;
    try {
        alert::RecordReader counter(bytes);
        qsizetype pos = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        while (!counter.atEnd()) {
            const alert::Record record = counter.next();
            if (alert::styleForKind(record.kind) < 0)
                __builtin_trap();
            if (platform::nextLine(bytes, pos) != record.title ||
                platform::nextLine(bytes, pos) != record.message)
                __builtin_trap();
            if (pos < bytes.size())
                platform::nextLine(bytes, pos);
            ++count;
        }
        alert::RecordReader reader(bytes);
        for (qint64 i = 0; i < count; ++i)
            reader.next();
    } catch (const alert::RunTimeError &error) {
        if (error.description().isEmpty())
            __builtin_trap();
    }
    return 0;
}
