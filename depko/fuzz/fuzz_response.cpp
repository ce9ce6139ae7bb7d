// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the HTTP response reader, whole and in pieces: it must neither crash
// nor read differently depending on where the reads end, and never keep more body than its cap.
#include "httpmessage.h"

#include <cstdint>
#include <cstdlib>

using depko::http::ResponseParser;

namespace {

constexpr qsizetype fuzzBodyLimit = 4096;

bool sameReading(const ResponseParser &a, const ResponseParser &b)
{
    return a.state() == b.state() && a.statusCode() == b.statusCode() && a.body() == b.body() &&
           a.extraHeaders() == b.extraHeaders() && a.headers() == b.headers();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the piece size and whether the server closes at the end; the second
    // whether the request was a HEAD.
    const qsizetype piece = (data[0] & 0x3f) + 1;
    const bool closes = data[0] & 0x40;
    const bool head = data[1] & 1;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    ResponseParser whole(head, fuzzBodyLimit);
    whole.feed(bytes);
    ResponseParser pieces(head, fuzzBodyLimit);
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        pieces.feed(bytes.sliced(at, qMin(piece, bytes.size() - at)));
    if (closes) {
        whole.finish();
        pieces.finish();
    }
    if (!sameReading(whole, pieces) || whole.body().size() > fuzzBodyLimit)
        std::abort();
    return 0;
}
