// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the JPEG decoder of the advert: either a picture within the size
// limit comes out or an error with a message; nothing else.
#include "core/jpegdecoder.h"

#include "platform/error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const QImage picture = pasmor::decodeJpeg(bytes);
        if (picture.isNull() || picture.width() > pasmor::MaxJpegSide ||
            picture.height() > pasmor::MaxJpegSide)
            __builtin_trap();
    } catch (const platform::Error &error) {
        if (error.message().isEmpty())
            __builtin_trap();
    }
    return 0;
}
