// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the message-file reader: counting every record, then reading the
// last one again, as the program does. Only run-time errors may come out.
#include "core/komunikaty.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    qint64 count = 0;
    try {
        alert::RecordReader counter(bytes);
        while (!counter.atEnd()) {
            const alert::Record record = counter.next();
            if (alert::styleForKind(record.kind) < 0)
                __builtin_trap();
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
