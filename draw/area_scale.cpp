#include "draw/area_scale.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int WeightOne = 256;
constexpr Uint32 Half = WeightOne / 2; // added before the shift: rounds to nearest
constexpr Uint32 EvenBytes = 0x00FF00FF;

// Output pixel j covers [j * from, (j + 1) * from) and source pixel i covers
// [i * to, (i + 1) * to), both in 1 / (from * to) of a source pixel. Each
// weight is the step of the running share rounded, so they are never
// negative and always sum to 256: a flat picture stays flat.
void prepareAxis(AxisTaps& a, int from, int to) {
    a.taps = 1;
    for (int j = 0; j < to; j++) {
        a.taps = std::max(a.taps, int((Sint64{j + 1} * from - 1) / to - Sint64{j} * from / to + 1));
    }
    a.first.assign(static_cast<size_t>(to), 0);
    a.weights.assign(static_cast<size_t>(to) * a.taps, 0);
    for (int j = 0; j < to; j++) {
        const Sint64 lo = Sint64{j} * from, hi = lo + from;
        const int first = static_cast<int>(lo / to), last = static_cast<int>((hi - 1) / to);
        // The share of the span up to t, in 256ths, rounded to nearest.
        auto share = [&](Sint64 t) {
            return static_cast<int>(((t - lo) * 2 * WeightOne + from) / (2 * from));
        };
        // Near the far edge the taps start early, so none reads past it; the
        // weights of the pixels not covered stay 0.
        const int start = std::min(first, from - a.taps);
        Uint16* w = &a.weights[static_cast<size_t>(j) * a.taps];
        for (int i = first; i <= last; i++) {
            const Sint64 end = std::min(hi, Sint64{i + 1} * to);
            w[i - start] = static_cast<Uint16>(share(end) - share(std::max(lo, Sint64{i} * to)));
        }
        a.first[static_cast<size_t>(j)] = start;
    }
}

// Two channels at once, in the even and odd bytes: each half of the sum
// stays below 65536, as 255 * 256 + 128 does.
template <int Taps>
void scaleAcross(const AxisTaps& c, int taps, const Uint32* from, Uint32* to, int j, int toW) {
    const int n = Taps > 0 ? Taps : taps;
    const Uint16* w = c.weights.data() + static_cast<size_t>(j) * n;
    for (; j < toW; j++, w += n) {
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
// Two taps, two window pixels a step, in 16-bit lanes (255 * 256 + 128
// fits): a frame pixel and its right neighbour lie side by side in the row,
// so one 8-byte load fetches both, and a shuffle puts the two window
// pixels' left frame pixels in one half and their neighbours in the other.
void scaleAcrossTwo(const AreaScale& s, const Uint32* from, Uint32* to) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(Half);
    const int* __restrict first = s.columns.first.data();
    const __m128i* __restrict w = reinterpret_cast<const __m128i*>(s.pairWeights.data());
    auto two = [&](int j) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + first[j]));
        const __m128i ab = _mm_castpd_si128(_mm_loadh_pd(
            _mm_castsi128_pd(a), reinterpret_cast<const double*>(from + first[j + 1])));
        const __m128i p = _mm_shuffle_epi32(ab, _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i left = _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), w[j]);
        const __m128i right = _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), w[j + 1]);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(left, right), half), 8);
    };
    const int toW = s.toW;
    int j = 0;
    for (; j + 4 <= toW; j += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + j), _mm_packus_epi16(two(j), two(j + 2)));
    }
    if (j + 2 <= toW) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + j), _mm_packus_epi16(two(j), zero));
        j += 2;
    }
    if (j < toW) { // an odd width's last pixel
        scaleAcross<2>(s.columns, 2, from, to, j, toW);
    }
}
#endif

#ifdef __SSE2__
// Any number of taps, a pixel at a time: its four bytes in 16-bit lanes,
// each tap one multiply (255 * 256 + 128 fits, as the weights sum to 256).
void scaleAcrossMany(const AxisTaps& c, const Uint32* from, Uint32* to, int toW) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(Half);
    const Uint16* w = c.weights.data();
    for (int j = 0; j < toW; j++, w += c.taps) {
        const Uint32* p = from + c.first[static_cast<size_t>(j)];
        __m128i sum = half;
        for (int k = 0; k < c.taps; k++) {
            const __m128i v = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p[k])), zero);
            sum = _mm_add_epi16(sum, _mm_mullo_epi16(v, _mm_set1_epi16(static_cast<short>(w[k]))));
        }
        to[j] =
            static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_srli_epi16(sum, 8), zero)));
    }
}
#endif

void scaleRowAcross(const AreaScale& s, const Uint32* from, Uint32* to) {
    switch (s.columns.taps) {
    case 1:
        scaleAcross<1>(s.columns, 1, from, to, 0, s.toW);
        break;
    case 2:
#ifdef __SSE2__
        scaleAcrossTwo(s, from, to);
#else
        scaleAcross<2>(s.columns, 2, from, to, 0, s.toW);
#endif
        break;
    default:
#ifdef __SSE2__
        scaleAcrossMany(s.columns, from, to, s.toW);
#else
        scaleAcross<0>(s.columns, s.columns.taps, from, to, 0, s.toW);
#endif
    }
}

// The window's rows are written with streaming stores, which go to memory
// without reading the lines first: the X server read them from there after
// the last frame, on another core, and a plain store would wait for each
// line to come back. Measured with a reader like it, this halved the cost
// of a scaled frame's writes. The first bytes up to a 16-byte boundary go
// plainly.
int plainHead(const Uint8* to, int bytes) {
#ifdef __SSE2__
    return std::min(bytes, static_cast<int>(-reinterpret_cast<uintptr_t>(to) & 15));
#else
    return bytes;
#endif
}

void copyToWindow(Uint8* to, const Uint8* from, int bytes) {
    int i = plainHead(to, bytes);
    std::memcpy(to, from, static_cast<size_t>(i));
#ifdef __SSE2__
    for (; i + 16 <= bytes; i += 16) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    }
#endif
    std::memcpy(to + i, from + i, static_cast<size_t>(bytes - i));
}

// The scaled rows' bytes, weighted and summed, into a window row.
void blendDown(const Uint8* const* rows, const Uint16* w, int taps, Uint8* to, int bytes) {
    if (taps == 2) {
        const Uint8 *a = rows[0], *b = rows[1];
        const Uint32 wa = w[0], wb = w[1];
        auto one = [&](int i) { to[i] = static_cast<Uint8>((a[i] * wa + b[i] * wb + Half) >> 8); };
        int i = 0;
#ifdef __SSE2__
        for (const int head = plainHead(to, bytes); i < head; i++) {
            one(i);
        }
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
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(low, high));
        }
#endif
        for (; i < bytes; i++) {
            one(i);
        }
        return;
    }
    int i = 0;
#ifdef __SSE2__
    // 16 bytes at a time, in 16-bit lanes, as for two taps.
    for (const int head = plainHead(to, bytes); i < head; i++) {
        Uint32 sum = Half;
        for (int k = 0; k < taps; k++) {
            sum += rows[k][i] * Uint32{w[k]};
        }
        to[i] = static_cast<Uint8>(sum >> 8);
    }
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(Half);
    for (; i + 16 <= bytes; i += 16) {
        __m128i low = half, high = half;
        for (int k = 0; k < taps; k++) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + i));
            const __m128i wk = _mm_set1_epi16(static_cast<short>(w[k]));
            low = _mm_add_epi16(low, _mm_mullo_epi16(_mm_unpacklo_epi8(x, zero), wk));
            high = _mm_add_epi16(high, _mm_mullo_epi16(_mm_unpackhi_epi8(x, zero), wk));
        }
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8)));
    }
#endif
    for (; i < bytes; i++) {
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
    // Two taps' weights, for window pixels j and j + 1 (j even): the left
    // pixels' in one block of 16-bit lanes, four to a pixel, then the right.
    s.pairWeights.assign(static_cast<size_t>(toW) * 8, 0);
    for (size_t j = 0; s.columns.taps == 2 && j + 1 < static_cast<size_t>(toW); j += 2) {
        for (size_t k = 0; k < 2; k++) {
            Uint16* block = s.pairWeights.data() + 8 * (j + k);
            std::fill_n(block, 4, s.columns.weights[2 * j + k]);
            std::fill_n(block + 4, 4, s.columns.weights[2 * (j + 1) + k]);
        }
    }
}

void scaleArea(AreaScale& s, const SourceRows& from, Uint32* to, int toPitch) {
    const int taps = s.rows.taps;
    const int rowBytes = s.toW * static_cast<int>(sizeof(Uint32));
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
                scaleRowAcross(s, from.row(from.context, row), cached);
                s.slotRow[slot] = row;
            }
            scaled[k] = reinterpret_cast<const Uint8*>(cached);
            if (w[k] == WeightOne) {
                whole = k;
            }
        }
        Uint8* out = reinterpret_cast<Uint8*>(to) + static_cast<size_t>(y) * toPitch;
        if (whole >= 0) {
            copyToWindow(out, scaled[whole], rowBytes);
        } else {
            blendDown(scaled, w, taps, out, rowBytes);
        }
    }
#ifdef __SSE2__
    _mm_sfence(); // the streamed rows are all in memory before the X server is told
#endif
}

namespace {

struct PlainRows {
    const Uint8* first;
    int pitch;
};

const Uint32* plainRow(void* context, int y) {
    const PlainRows* rows = static_cast<const PlainRows*>(context);
    return reinterpret_cast<const Uint32*>(rows->first + static_cast<ptrdiff_t>(y) * rows->pitch);
}

} // namespace

void scaleArea(AreaScale& s, const Uint32* from, int fromPitch, Uint32* to, int toPitch) {
    PlainRows rows = {reinterpret_cast<const Uint8*>(from), fromPitch};
    scaleArea(s, SourceRows{plainRow, &rows}, to, toPitch);
}
