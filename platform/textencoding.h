// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>

// Which character set a text file's bytes are in. Files written by the programs themselves are
// Windows-1250; files from elsewhere (mail programs keep signatures so) are often UTF-8.
namespace platform {

enum class TextEncoding
{
    Cp1250,
    Utf8,        // valid UTF-8 with at least one multi-byte sequence, no byte-order mark
    Utf8WithBom, // starts with the UTF-8 byte-order mark EF BB BF
};

inline constexpr char utf8ByteOrderMark[] = "\xef\xbb\xbf";

// UTF-8 when the bytes start with the byte-order mark, or are valid UTF-8 (no overlong form,
// no surrogate, nothing past U+10FFFF, no sequence cut short) and hold at least one multi-byte
// sequence; Windows-1250 for everything else, plain ASCII included. Pure; linear in the size.
TextEncoding detectTextEncoding(QByteArrayView bytes);

} // namespace platform
