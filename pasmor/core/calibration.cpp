// SPDX-License-Identifier: MIT
#include "calibration.h"

#include "colours.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace Qt::StringLiterals;

namespace pasmor {
namespace {

constexpr QRgb grey(int level)
{
    return 0xff000000u | QRgb(level) << 16 | QRgb(level) << 8 | QRgb(level);
}

void fillSpan(const Surface &surface, int y, int from, int to, QRgb colour)
{
    from = std::max(from, 0);
    to = std::min(to, surface.width);
    if (from < to)
        std::fill(surface.row(y) + from, surface.row(y) + to, colour);
}

void copyFirstRow(const Surface &surface)
{
    const RowCopier copier(surface);
    for (int y = 1; y < surface.height; ++y)
        copier.copy(0, y);
}

// Bar i of `count` over columns i * W / count to (i + 1) * W / count - 1.
template<class Colour> void paintBarsOf(const Surface &surface, int count, Colour colour)
{
    if (surface.isEmpty())
        return;
    for (int i = 0; i < count; ++i)
        fillSpan(surface, 0, int(qint64(i) * surface.width / count),
                 int(qint64(i + 1) * surface.width / count), colour(i));
    copyFirstRow(surface);
}

// to[i] = table[index[i]]; four at a time, as the loop's own steps would cost as much as the
// look-ups.
void lookUp(QRgb *__restrict to, const QRgb *__restrict table, const quint32 *__restrict index,
            qint64 count)
{
    qint64 i = 0;
    for (; i + 4 <= count; i += 4) {
        const QRgb a = table[index[i]];
        const QRgb b = table[index[i + 1]];
        const QRgb c = table[index[i + 2]];
        const QRgb d = table[index[i + 3]];
        to[i] = a;
        to[i + 1] = b;
        to[i + 2] = c;
        to[i + 3] = d;
    }
    for (; i < count; ++i)
        to[i] = table[index[i]];
}

// to[i] = from[count - 1 - i], four at a time.
void mirror(QRgb *__restrict to, const QRgb *__restrict from, qint64 count)
{
    qint64 i = 0;
#ifdef __SSE2__
    for (; i + 4 <= count; i += 4) {
        const __m128i four =
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + count - 4 - i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i),
                         _mm_shuffle_epi32(four, _MM_SHUFFLE(0, 1, 2, 3)));
    }
#else
    for (; i + 4 <= count; i += 4) {
        const QRgb *four = from + count - 4 - i;
        const QRgb a = four[3];
        const QRgb b = four[2];
        const QRgb c = four[1];
        const QRgb d = four[0];
        to[i] = a;
        to[i + 1] = b;
        to[i + 2] = c;
        to[i + 3] = d;
    }
#endif
    for (; i < count; ++i)
        to[i] = from[count - 1 - i];
}

} // namespace

int gammaLevel(double gamma)
{
    return int(std::lround(255 * std::pow(0.5, 1 / gamma)));
}

void paintGamma(Surface surface)
{
    const RowCopier copier(surface);
    if (surface.isEmpty())
        return;
    const int w = surface.width;
    const int h = surface.height;
    const int stripTop = h - h / 10;
    const int column = w / GammaCount;
    const int side = column / 2;
    const int squareTop = (stripTop - side) / 2;
    // The first row of each kind is built, the others copied from it.
    int built[2][2] = {{-1, -1}, {-1, -1}}; // [with squares][odd row]
    for (int y = 0; y < stripTop; ++y) {
        const bool squares = y >= squareTop && y < squareTop + side;
        const int odd = y % 2;
        int &first = built[squares][odd];
        if (first >= 0) {
            copier.copy(first, y);
            continue;
        }
        first = y;
        fillSpan(surface, y, 0, w, odd ? colours::Black : colours::White);
        if (squares) {
            for (int i = 0; i < GammaCount; ++i) {
                const int left = i * w / GammaCount + (column - side) / 2;
                fillSpan(surface, y, left, left + side, grey(gammaLevel(Gammas[i])));
            }
        }
    }
    const int strip = std::max(stripTop, 0);
    for (int y = strip; y < h; ++y) {
        if (y == strip)
            fillSpan(surface, y, 0, w, colours::Black);
        else
            copier.copy(strip, y);
    }
}

QList<PatternLabel> gammaLabels(int width, int height)
{
    const int stripTop = height - height / 10;
    QList<PatternLabel> labels;
    for (int i = 0; i < GammaCount; ++i) {
        const int left = i * width / GammaCount;
        const int right = (i + 1) * width / GammaCount;
        labels.append({QRect(left, stripTop, right - left, height - stripTop),
                       u"γ = %1"_s.arg(QString::number(Gammas[i], 'f', 1).replace(u'.', u','))});
    }
    return labels;
}

void paintLevels(Surface surface, int firstLevel)
{
    paintBarsOf(surface, LevelCount,
                [firstLevel](int i) { return grey(qBound(0, firstLevel + i, 255)); });
}

QRgb bar75Colour(int bar)
{
    // Which of red, green and blue each bar has on, white to black.
    static constexpr QRgb on[Bars75Count] = {0xffffff, 0xffff00, 0x00ffff, 0x00ff00,
                                             0xff00ff, 0xff0000, 0x0000ff, 0x000000};
    return 0xff000000u | (grey(191) & on[qBound(0, bar, Bars75Count - 1)]);
}

void paintBars75(Surface surface)
{
    paintBarsOf(surface, Bars75Count, bar75Colour);
}

void paintSubpixels(Surface surface, bool rows)
{
    const RowCopier copier(surface);
    if (surface.isEmpty())
        return;
    static constexpr QRgb primaries[3] = {colours::Red, colours::Green, colours::Blue};
    if (rows) {
        for (int y = 0; y < surface.height; ++y) {
            if (y < 3)
                fillSpan(surface, y, 0, surface.width, primaries[y]);
            else
                copier.copy(y % 3, y);
        }
        return;
    }
    QRgb *first = surface.row(0);
    for (int x = 0; x < surface.width; ++x)
        first[x] = primaries[x % 3];
    copyFirstRow(surface);
}

int geometryPitch(int height)
{
    return height / 12;
}

void paintGeometry(Surface surface)
{
    const RowCopier copier(surface);
    if (surface.isEmpty())
        return;
    const int w = surface.width;
    const int h = surface.height;
    const int pitch = geometryPitch(h);
    auto onGrid = [pitch](int v, int size) {
        return pitch > 0 && v >= (size % pitch) / 2 && (v - (size % pitch) / 2) % pitch == 0;
    };
    // Rows without a horizontal line: black, the border's sides and the grid's columns.
    int plainRow = -1;
    int whiteRow = -1;
    for (int y = 0; y < h; ++y) {
        if (y == 0 || y == h - 1 || onGrid(y, h)) {
            if (whiteRow < 0) {
                fillSpan(surface, y, 0, w, colours::White);
                whiteRow = y;
            } else {
                copier.copy(whiteRow, y);
            }
        } else if (plainRow < 0) {
            QRgb *row = surface.row(y);
            std::fill_n(row, w, colours::Black);
            row[0] = row[w - 1] = colours::White;
            if (pitch > 0)
                for (int x = (w % pitch) / 2; x < w; x += pitch)
                    row[x] = colours::White;
            plainRow = y;
        } else {
            copier.copy(plainRow, y);
        }
    }
    // The circle: white where |dx² + dy² - R²| <= R, found per row from the range of dx².
    const qint64 cx = w / 2;
    const qint64 cy = h / 2;
    const qint64 r = h / 2 - 1;
    if (r < 0)
        return;
    auto isqrt = [](qint64 v) {
        qint64 s = qint64(std::sqrt(double(v)));
        while (s * s > v)
            --s;
        while ((s + 1) * (s + 1) <= v)
            ++s;
        return s;
    };
    for (int y = 0; y < h; ++y) {
        const qint64 dy = y - cy;
        const qint64 high = r * r + r - dy * dy; // dx² at most this
        if (high < 0)
            continue;
        const qint64 low = std::max<qint64>(r * r - r - dy * dy, 0); // dx² at least this
        const qint64 outer = isqrt(high);
        qint64 inner = isqrt(low);
        if (inner * inner < low)
            ++inner;
        QRgb *row = surface.row(y);
        for (qint64 dx = inner; dx <= outer; ++dx) {
            for (qint64 x : {cx - dx, cx + dx})
                if (x >= 0 && x < w)
                    row[x] = colours::White;
        }
    }
}

void paintOverscan(Surface surface)
{
    const RowCopier copier(surface);
    if (surface.isEmpty())
        return;
    const int w = surface.width;
    const int h = surface.height;
    struct Outline
    {
        int left, top, right, bottom;
    };
    std::vector<Outline> outlines;
    for (int p : OverscanPermille) {
        const int ix = int(qint64(w) * p / 1000);
        const int iy = int(qint64(h) * p / 1000);
        outlines.push_back({ix, iy, w - 1 - ix, h - 1 - iy});
    }
    // A row is told by the outlines it crosses as an edge or a side; the same means a copy.
    quint32 lastKind = ~0u;
    int lastBuilt = 0;
    for (int y = 0; y < h; ++y) {
        quint32 kind = 0;
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            const Outline &o = outlines[i];
            if (y == o.top || y == o.bottom)
                kind |= 1u << (2 * i);
            else if (y > o.top && y < o.bottom)
                kind |= 2u << (2 * i);
        }
        if (y > 0 && kind == lastKind) {
            copier.copy(lastBuilt, y);
            continue;
        }
        lastKind = kind;
        lastBuilt = y;
        QRgb *row = surface.row(y);
        std::fill_n(row, w, colours::Black);
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            const Outline &o = outlines[i];
            if (o.left > o.right)
                continue;
            if (kind >> (2 * i) & 1u) {
                fillSpan(surface, y, o.left, o.right + 1, colours::White);
            } else if (kind >> (2 * i) & 2u) {
                row[o.left] = colours::White;
                row[o.right] = colours::White;
            }
        }
    }
}

void paintZonePlate(Surface surface)
{
    const RowCopier copier(surface);
    if (surface.isEmpty())
        return;
    const int w = surface.width;
    const int h = surface.height;
    // cos(pi r² / H) repeats every 2H in r², and r² = dx² + dy², so a pixel is the level at
    // (dx² mod 2H) + (dy² mod 2H); the table runs over two periods, so the sum needs no
    // reduction.
    const qint64 period = 2 * qint64(h);
    std::vector<QRgb> levels(static_cast<std::size_t>(2 * period));
    for (qint64 k = 0; k <= h; ++k) { // cos(pi k / H) = cos(pi (2H - k) / H)
        const QRgb level =
            grey(int(std::lround(127.5 + 127.5 * std::cos(M_PI * double(k) / double(h)))));
        for (qint64 at : {k, period - k, period + k, 2 * period - k})
            if (at < 2 * period)
                levels[std::size_t(at)] = level;
    }
    // Along a row, dx² mod 2H repeats every `repeat` columns (H when H is even, 2H when odd)
    // and mirrors within that: dx and repeat - dx agree. So a row is one cycle of `repeat`
    // levels, of which the first half and one more are looked up and the rest is their
    // mirror, laid along the row from the phase of its first column.
    const qint64 repeat = h % 2 == 0 ? qint64(h) : period;
    const qint64 half = repeat / 2;
    const qint64 reach = std::max<qint64>(half, h / 2);
    std::vector<quint32> squares(static_cast<std::size_t>(reach + 1)); // a² mod 2H
    for (qint64 a = 1, square = 0; a <= reach; ++a) {
        square += 2 * a - 1;
        while (square >= period)
            square -= period;
        squares[std::size_t(a)] = quint32(square);
    }
    // Rows whose dy² mod 2H agree are the same row, and there are few such residues: each is
    // built once in its first row and copied from there, while it is still in the cache, into
    // the later rows that share it.
    std::vector<int> lastWith(static_cast<std::size_t>(period), -1);
    std::vector<int> nextWith(static_cast<std::size_t>(h), -1);
    std::vector<quint32> parts(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const quint32 part = squares[std::size_t(std::abs(y - h / 2))];
        parts[std::size_t(y)] = part;
        int &last = lastWith[part];
        if (last >= 0)
            nextWith[std::size_t(last)] = y;
        last = y;
    }
    std::vector<QRgb> cycle(static_cast<std::size_t>(repeat));
    const QRgb *table = levels.data();
    const quint32 *column = squares.data();
    const qint64 start = ((-qint64(w / 2)) % repeat + repeat) % repeat; // phase of column 0
    for (int y = 0; y < h; ++y) {
        const quint32 part = parts[std::size_t(y)];
        if (lastWith[part] < 0)
            continue; // built already
        lastWith[part] = -1;
        QRgb *levelAt = cycle.data();
        lookUp(levelAt, table + part, column, half + 1);
        mirror(levelAt + half + 1, levelAt + 1, repeat - half - 1);
        QRgb *row = surface.row(y);
        for (qint64 x = 0, phase = start; x < w; x += repeat - phase, phase = 0)
            std::memcpy(row + x, levelAt + phase,
                        std::size_t(std::min<qint64>(w - x, repeat - phase)) * sizeof(QRgb));
        for (int to = nextWith[std::size_t(y)]; to >= 0; to = nextWith[std::size_t(to)])
            copier.copy(y, to);
    }
}

} // namespace pasmor
