// SPDX-License-Identifier: MIT
#include "surface.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PASMOR_STREAMING_STORES 1
#endif

namespace pasmor {
namespace {

#ifdef PASMOR_STREAMING_STORES
// 32 bytes a store, each store aligned; the few pixels before the first aligned one and after
// the last whole store are written as usual.
__attribute__((target("avx2"))) void streamPixels(QRgb *to, const QRgb *from, qsizetype count)
{
    constexpr qsizetype perStore = 32 / sizeof(QRgb);
    qsizetype i = 0;
    for (; i < count && reinterpret_cast<std::uintptr_t>(to + i) % 32 != 0; ++i)
        to[i] = from[i];
    for (; i + perStore <= count; i += perStore)
        _mm256_stream_si256(reinterpret_cast<__m256i *>(to + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from + i)));
    for (; i < count; ++i)
        to[i] = from[i];
}

bool canStream()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#endif

} // namespace

RowCopier::~RowCopier()
{
#ifdef PASMOR_STREAMING_STORES
    // Stores past the caches are ordered by nothing else; a fence per row would wait for each
    // row to reach memory and cost more than the copies save.
    if (m_streamed)
        _mm_sfence();
#endif
}

void RowCopier::copy(int from, int to) const
{
#ifdef PASMOR_STREAMING_STORES
    if (canStream()) {
        streamPixels(m_surface.row(to), m_surface.row(from), m_surface.width);
        m_streamed = true;
        return;
    }
#endif
    std::memcpy(m_surface.row(to), m_surface.row(from),
                std::size_t(m_surface.width) * sizeof(QRgb));
}

} // namespace pasmor
