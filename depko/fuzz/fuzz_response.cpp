// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the HTTP response reader, whole and in pieces of varying sizes: it
// must neither crash nor read differently depending on where the reads end, and never keep more
// than its caps allow.
#include "core/httpmessage.h"

#include <cstdint>
#include <cstdlib>

using namespace depko::http;

namespace {

bool sameReading(const ResponseParser &a, const ResponseParser &b)
{
    return a.state() == b.state() && a.statusCode() == b.statusCode() &&
           a.statusLine() == b.statusLine() && a.body() == b.body() &&
           a.extraHeaders() == b.extraHeaders() && a.headers() == b.headers() &&
           a.errorText() == b.errorText() && a.failure() == b.failure();
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

// Input: a flags byte (bit 0 a HEAD request, bit 1 the server closes at the end), a body limit
// byte (0 for the program's own cap), a count of piece sizes and those sizes (each plus one,
// used in turn), then the bytes the server sends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const bool head = data[0] & 1;
    const bool closes = data[0] & 2;
    const qsizetype limit = data[1] == 0 ? maxBodySize : qsizetype(data[1]);
    const size_t splits = data[2] % 8;
    if (size < 3 + splits)
        return 0;
    const uint8_t *const pieceSizes = data + 3;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 3 + splits),
                               qsizetype(size - 3 - splits));

    ResponseParser whole(head, limit);
    whole.feed(bytes);
    ResponseParser pieces(head, limit);
    size_t turn = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype piece = splits == 0 ? 1 : qsizetype(pieceSizes[turn++ % splits]) + 1;
        const QByteArrayView part = bytes.sliced(at, qMin(piece, bytes.size() - at));
        pieces.feed(part);
        check(pieces.bufferedSize() <= limit + maxHeaderSize + 2 * maxHeaderLine);
        at += part.size();
    }
    if (closes) {
        whole.finish();
        pieces.finish();
        check(whole.isFinished());
    }
    check(sameReading(whole, pieces));
    check(whole.body().size() <= limit);
    check(!whole.isDone() || whole.errorText().isEmpty());
    check(!whole.hasFailed() || !whole.errorText().isEmpty());
    // Every failure has a kind, for the client's reason; nothing else has one.
    check(whole.hasFailed() == (whole.failure() != ResponseParser::Failure::None));
    // Only the first header of each taken-out name is taken out.
    for (qsizetype i = 0; i < whole.headers().size(); ++i) {
        const QByteArray &name = whole.headers()[i].first;
        check(isTakenOutHeader(name));
        for (qsizetype j = 0; j < i; ++j)
            check(whole.headers()[j].first.compare(name, Qt::CaseInsensitive) != 0);
    }

    // Bytes after the end of a response change nothing.
    if (whole.isFinished()) {
        const QByteArray before = whole.body();
        const ResponseParser::State state = whole.state();
        whole.feed(bytes);
        whole.finish();
        check(whole.body() == before && whole.state() == state);
    }
    return 0;
}
