// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the loader of the About box animation: either a strip of exactly
// 60 x 2700 pixels comes out or an error with a message; nothing else.
#include "core/animationstrip.h"

#include "platform/error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const QImage strip = pasmor::strip::loadAnimationStrip(bytes);
        if (strip.size() != pasmor::strip::StripSize)
            __builtin_trap();
    } catch (const platform::Error &error) {
        if (error.message().isEmpty())
            __builtin_trap();
    }
    return 0;
}
