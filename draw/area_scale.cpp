#include "draw/area_scale.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int WeightOne = 256;
constexpr Uint32 Half = WeightOne / 2; // added before the shift: rounds to nearest
constexpr Uint32 EvenBytes = 0x00FF00FF;

// Output pixel j covers [j * from, (j + 1) * from) and source pixel i covers
// [i * to, (i + 1) * to), both in 1 / (from * to) of a source pixel.
void prepareAxis(AxisTaps& a, int from, int to) {
    a.taps = 1;
    for (int j = 0; j < to; j++) {
        a.taps = std::max(a.taps, ((j + 1) * from - 1) / to - j * from / to + 1);
    }
    a.first.assign(static_cast<size_t>(to), 0);
    a.weights.assign(static_cast<size_t>(to) * a.taps, 0);
    for (int j = 0; j < to; j++) {
        const int lo = j * from, hi = lo + from;
        const int first = lo / to, last = (hi - 1) / to;
        // Near the far edge the taps start early, so none reads past it; the
        // weights of the pixels not covered stay 0.
        const int start = std::min(first, from - a.taps);
        Uint16* w = &a.weights[static_cast<size_t>(j) * a.taps];
        int sum = 0, largest = first - start;
        for (int i = first; i <= last; i++) {
            const int covered = std::min(hi, (i + 1) * to) - std::max(lo, i * to);
            const int weight = (covered * WeightOne + from / 2) / from;
            w[i - start] = static_cast<Uint16>(weight);
            sum += weight;
            if (weight > w[largest]) {
                largest = i - start;
            }
        }
        // Rounding may leave the weights a little off 256; the largest
        // takes up the difference, so a flat picture stays flat.
        w[largest] = static_cast<Uint16>(w[largest] + WeightOne - sum);
        a.first[static_cast<size_t>(j)] = start;
    }
}

// Two channels at once, in the even and odd bytes: each half of the sum
// stays below 65536, as 255 * 256 + 128 does.
template <int Taps>
void scaleAcross(const AxisTaps& c, int taps, const Uint32* from, Uint32* to, int toW) {
    const int n = Taps > 0 ? Taps : taps;
    const Uint16* w = c.weights.data();
    for (int j = 0; j < toW; j++, w += n) {
        const Uint32* p = from + c.first[static_cast<size_t>(j)];
        if (n == 1) {
            to[j] = *p;
            continue;
        }
        Uint32 even = Half | Half << 16, odd = even;
        for (int k = 0; k < n; k++) {
            even += (p[k] & EvenBytes) * w[k];
            odd += (p[k] >> 8 & EvenBytes) * w[k];
        }
        to[j] = (even >> 8 & EvenBytes) | (odd & ~EvenBytes);
    }
}

#ifdef __SSE2__
// Two taps, four window pixels at a time: a source pixel and its right
// neighbour interleaved channel by channel, in 16-bit lanes, and one
// multiply-and-add of 16-bit pairs weighs and sums all four channels. When
// enlarging, a source pixel serves one window pixel or more, so each is
// interleaved once, ahead.
template <bool Ahead> void scaleAcrossTwo(AreaScale& s, const Uint32* from, Uint32* to) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi32(Half);
    const int* __restrict first = s.columns.first.data();
    const __m128i* __restrict weights = reinterpret_cast<const __m128i*>(s.pairWeights.data());
    __m128i* __restrict pairs = reinterpret_cast<__m128i*>(s.pairs.data());
    const int fromW = s.fromW, toW = s.toW;
    auto interleave = [&](int i) {
        const __m128i p = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + i));
        return _mm_unpacklo_epi8(_mm_unpacklo_epi8(p, _mm_srli_epi64(p, 32)), zero);
    };
    if (Ahead) {
        for (int i = 0; i + 1 < fromW; i++) {
            _mm_storeu_si128(pairs + i, interleave(i));
        }
    }
    auto pixel = [&](int j) {
        const __m128i pair = Ahead ? _mm_loadu_si128(pairs + first[j]) : interleave(first[j]);
        const __m128i sum = _mm_madd_epi16(pair, _mm_loadu_si128(weights + j));
        return _mm_srli_epi32(_mm_add_epi32(sum, half), 8);
    };
    int j = 0;
    for (; j + 4 <= toW; j += 4) {
        const __m128i low = _mm_packs_epi32(pixel(j), pixel(j + 1));
        const __m128i high = _mm_packs_epi32(pixel(j + 2), pixel(j + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + j), _mm_packus_epi16(low, high));
    }
    for (; j < toW; j++) {
        const __m128i one = _mm_packs_epi32(pixel(j), zero);
        to[j] = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(one, zero)));
    }
}
#endif

void scaleRowAcross(AreaScale& s, const Uint32* from, Uint32* to) {
    switch (s.columns.taps) {
    case 1:
        scaleAcross<1>(s.columns, 1, from, to, s.toW);
        break;
    case 2:
#ifdef __SSE2__
        if (s.toW >= s.fromW) {
            scaleAcrossTwo<true>(s, from, to);
        } else {
            scaleAcrossTwo<false>(s, from, to);
        }
#else
        scaleAcross<2>(s.columns, 2, from, to, s.toW);
#endif
        break;
    default:
        scaleAcross<0>(s.columns, s.columns.taps, from, to, s.toW);
    }
}

// The scaled rows' bytes, weighted and summed.
void blendDown(const Uint8* const* rows, const Uint16* w, int taps, Uint8* to, int bytes) {
    if (taps == 2) {
        const Uint8 *a = rows[0], *b = rows[1];
        const Uint32 wa = w[0], wb = w[1];
        int i = 0;
#ifdef __SSE2__
        // 16 bytes at a time, in 16-bit lanes: 255 * 256 + 128 fits.
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(Half);
        const __m128i va = _mm_set1_epi16(static_cast<short>(wa));
        const __m128i vb = _mm_set1_epi16(static_cast<short>(wb));
        auto blend = [&](__m128i x, __m128i y) {
            return _mm_srli_epi16(
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, va), _mm_mullo_epi16(y, vb)), half),
                8);
        };
        for (; i + 16 <= bytes; i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
            const __m128i low = blend(_mm_unpacklo_epi8(x, zero), _mm_unpacklo_epi8(y, zero));
            const __m128i high = blend(_mm_unpackhi_epi8(x, zero), _mm_unpackhi_epi8(y, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(low, high));
        }
#endif
        for (; i < bytes; i++) {
            to[i] = static_cast<Uint8>((a[i] * wa + b[i] * wb + Half) >> 8);
        }
        return;
    }
    for (int i = 0; i < bytes; i++) {
        Uint32 sum = Half;
        for (int k = 0; k < taps; k++) {
            sum += rows[k][i] * Uint32{w[k]};
        }
        to[i] = static_cast<Uint8>(sum >> 8);
    }
}

} // namespace

void prepareAreaScale(AreaScale& s, int fromW, int fromH, int toW, int toH) {
    s.fromW = fromW;
    s.fromH = fromH;
    s.toW = toW;
    s.toH = toH;
    prepareAxis(s.columns, fromW, toW);
    prepareAxis(s.rows, fromH, toH);
    s.scaledRows.assign(static_cast<size_t>(toW) * s.rows.taps, 0);
    s.slotRow.assign(static_cast<size_t>(s.rows.taps), -1);
    // Two taps' weights as a 16-bit pair, four times over: one load a pixel.
    s.pairWeights.assign(static_cast<size_t>(toW) * 4, 0);
    for (size_t j = 0; s.columns.taps == 2 && j < static_cast<size_t>(toW); j++) {
        const Uint32 pair = s.columns.weights[2 * j] | Uint32{s.columns.weights[2 * j + 1]} << 16;
        std::fill_n(s.pairWeights.data() + 4 * j, 4, pair);
    }
    s.pairs.assign(static_cast<size_t>(fromW) * 4, 0);
}

void scaleArea(AreaScale& s, const Uint32* from, int fromPitch, Uint32* to, int toPitch) {
    const int taps = s.rows.taps;
    const size_t rowBytes = static_cast<size_t>(s.toW) * sizeof(Uint32);
    std::fill(s.slotRow.begin(), s.slotRow.end(), -1);
    const Uint8* rows[16];
    std::vector<const Uint8*> manyRows;
    const Uint8** scaled = rows;
    if (taps > 16) {
        manyRows.resize(static_cast<size_t>(taps));
        scaled = manyRows.data();
    }
    for (int y = 0; y < s.toH; y++) {
        const int first = s.rows.first[static_cast<size_t>(y)];
        const Uint16* w = &s.rows.weights[static_cast<size_t>(y) * taps];
        int whole = -1; // the one tap that has all the weight, if one does
        for (int k = 0; k < taps; k++) {
            const int row = first + k;
            const size_t slot = static_cast<size_t>(row % taps);
            Uint32* cached = &s.scaledRows[slot * s.toW];
            if (w[k] != 0 && s.slotRow[slot] != row) {
                scaleRowAcross(s,
                               reinterpret_cast<const Uint32*>(
                                   reinterpret_cast<const Uint8*>(from) + row * fromPitch),
                               cached);
                s.slotRow[slot] = row;
            }
            scaled[k] = reinterpret_cast<const Uint8*>(cached);
            if (w[k] == WeightOne) {
                whole = k;
            }
        }
        Uint8* out = reinterpret_cast<Uint8*>(to) + static_cast<size_t>(y) * toPitch;
        if (whole >= 0) {
            std::memcpy(out, scaled[whole], rowBytes);
        } else {
            blendDown(scaled, w, taps, out, static_cast<int>(rowBytes));
        }
    }
}
