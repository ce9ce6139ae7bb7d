// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the loader as a file's content and checks the character set it
// finds: UTF-8 text decodes without a fault, holds no mark, and saved back (with the mark when
// it had one) loads again as the same text in the same set; plain ASCII is Windows-1250.
#include "core/textformat.h"

#include "platform/error.h"
#include "platform/textencoding.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const platform::TextEncoding detected = platform::detectTextEncoding(bytes);
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; });
    if (ascii && detected != platform::TextEncoding::Cp1250)
        __builtin_trap();
    if (detected == platform::TextEncoding::Utf8) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        if (utf8.hasError() || text.toUtf8() != bytes)
            __builtin_trap();
    }

    sygnaturki::TextFile file;
    try {
        file = sygnaturki::textFileFromBytes(bytes);
    } catch (const platform::Error &) {
        __builtin_trap(); // no input here reaches the capacity
    }
    // What would be saved loads back unchanged and in the same set.
    const QByteArray saved = file.encoding == platform::TextEncoding::Utf8WithBom
                                 ? QByteArray(platform::utf8ByteOrderMark) + file.text
                                 : file.text;
    const sygnaturki::TextFile again = sygnaturki::textFileFromBytes(saved);
    if (again != file)
        __builtin_trap();
    return 0;
}
