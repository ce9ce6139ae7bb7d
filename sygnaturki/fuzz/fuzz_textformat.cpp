// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the loader as a file's content, and searches the loaded text for a
// piece of the input as the replace command does. The loaded text must hold no NUL and only
// CR LF pairs as line breaks, load again unchanged, and every match must lie inside the memo.
// Small capacities around the text's size stand in for the 16 MiB no input here can reach.
#include "core/replacerule.h"
#include "core/textformat.h"

#include "platform/error.h"

#include <cstddef>
#include <cstdint>

namespace {

// True when the loader refused the bytes as too long for `capacity`; anything else it throws
// is a fault.
bool refused(QByteArrayView bytes, qsizetype capacity, QByteArray *text = nullptr)
{
    try {
        const QByteArray loaded = sygnaturki::memoTextFromFile(bytes, capacity);
        if (text)
            *text = loaded;
        return false;
    } catch (const platform::Error &error) {
        if (error.message() != QLatin1StringView("Text exceeds memo capacity"))
            __builtin_trap();
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray text;
    if (refused(bytes, sygnaturki::memoCapacity, &text))
        __builtin_trap();
    if (text.contains('\0') || text.size() > sygnaturki::memoCapacity)
        __builtin_trap();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            __builtin_trap();
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            __builtin_trap();
    }
    if (sygnaturki::memoTextFromFile(text) != text)
        __builtin_trap();

    // The capacity counts the text after conversion: exactly its size fits, one less does not,
    // and neither does anything shorter than the part before the first NUL.
    QByteArray fitting;
    if (refused(bytes, text.size(), &fitting) || fitting != text)
        __builtin_trap();
    if (!text.isEmpty() && !refused(bytes, text.size() - 1))
        __builtin_trap();
    const qsizetype nul = bytes.indexOf('\0');
    const qsizetype beforeNul = nul < 0 ? bytes.size() : nul;
    if (beforeNul > 0 && !refused(bytes, beforeNul - 1))
        __builtin_trap();

    const qsizetype pairs = text.count("\r\n");
    const QByteArrayView find = bytes.first(std::min<qsizetype>(bytes.size(), 1 + size % 7));
    if (const auto range = sygnaturki::firstOccurrence(text, find)) {
        if (range->start < 0 || range->length < 0 ||
            range->start + range->length > text.size() - pairs)
            __builtin_trap();
    }
    return 0;
}
