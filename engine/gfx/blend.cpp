/*
 * Blends rows of packed 32-bit pixels in place, with alpha in the top byte. A row passes through
 * up to three widths: eight pixels with AVX2 where kWide holds, four with SSE2, then single pixels
 * for the remainder. The widths have to give identical bytes, because n and the processor decide
 * where one hands over to the next. BlendRow and BlendRowColor round by shifting 8 bits, while
 * BlendRowModulated and FillRowBlended divide by 255 exactly. The one-colour functions work out
 * the colour's share once as ColorTerms, and RowColor adds it to the scaled target.
 */
#include "engine/gfx/blend.h"

#include <immintrin.h>

#include <algorithm>

namespace engine::gfx::detail {
namespace {

// The two early returns are part of the result, not just a shortcut: the shifts lose a little, so
// alpha 255 would turn a colour byte of 255 into 255 * 255 >> 8 = 254, and alpha 0 would darken
// the target the same way.
inline std::uint32_t BlendOne(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
    // With a = 128, a source colour of 200 over 100 gives 100 + 49 = 149. The alpha byte over an
    // opaque target gives 127 + 126 = 253, so the target's alpha can sink below 255.
    const std::uint32_t k = shift == 24 ? 255 : a;
    std::uint32_t v = ((sc * k) >> 8) + ((dc * (255 - a)) >> 8);
    if (v > 255) v = 255;
    out |= v << shift;
  }
  return out;
}

// x / 255 rounded down without a division, exact for products of two bytes: 254 gives 255 >> 8 =
// 0, 255 gives 256 >> 8 = 1. The largest sum, 65025 + 1 + 254 = 65280, still fits 16 bits, so the
// vector code can use the same formula in its lanes.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline std::uint32_t ModulateOne(std::uint32_t s, std::uint32_t d, const std::uint8_t mod[4]) {
  // The faded alpha comes first, as the colours are scaled by it. With source alpha 255 and mod
  // 128 throughout, a is 128; a colour of 200 over 100 becomes 100, then 50, the target adds 49,
  // and the result is 99.
  const std::uint32_t a = Div255((s >> 24) * mod[3]);
  std::uint32_t out = 0;
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t sc = k == 3 ? a : Div255(Div255(((s >> (8 * k)) & 255) * mod[k]) * a);
    const std::uint32_t dc = (d >> (8 * k)) & 255;
    // No clamp is needed: the source term is at most a and the target term at most 255 - a, so the
    // sum cannot carry into the next byte.
    out |= (sc + Div255((255 - a) * dc)) << (8 * k);
  }
  return out;
}

// Eight pixels at a time; answers how many it did.
__attribute__((target("avx2"))) int BlendRowWide(const std::uint32_t* src, std::uint32_t* dst,
                                                 int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi32(255);
  const __m256i alphaByte = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i ones = _mm256_set1_epi32(-1);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i a = _mm256_srli_epi32(s, 24);
    const __m256i clear = _mm256_cmpeq_epi32(a, zero), solid = _mm256_cmpeq_epi32(a, full);
    if (_mm256_movemask_epi8(clear) == -1) continue;
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    if (_mm256_movemask_epi8(solid) == -1) {
      _mm256_storeu_si256(out, s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(out);
    // Copies a into all four bytes of its pixel by doubling: 0x80, then 0x8080, then 0x80808080.
    __m256i a4 = _mm256_or_si256(a, _mm256_slli_epi32(a, 8));
    a4 = _mm256_or_si256(a4, _mm256_slli_epi32(a4, 16));
    const __m256i ks = _mm256_or_si256(a4, alphaByte);
    // Flipping the bits of a byte gives 255 minus it: 0x80 (128) becomes 0x7F (127).
    const __m256i kd = _mm256_xor_si256(a4, ones);
    // Unpacking and packing both work within each 128-bit half, so the pixels keep their order.
    const __m256i lo = _mm256_add_epi16(
        _mm256_srli_epi16(
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(ks, zero)), 8),
        _mm256_srli_epi16(
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(kd, zero)), 8));
    const __m256i hi = _mm256_add_epi16(
        _mm256_srli_epi16(
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(ks, zero)), 8),
        _mm256_srli_epi16(
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(kd, zero)), 8));
    __m256i mixed = _mm256_packus_epi16(lo, hi);
    // A group can mix clear, solid and partly transparent pixels. The compare masks cover whole
    // pixels, so each takes the blend, the old target or the source, matching BlendOne's early
    // returns.
    mixed = _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(clear, solid), mixed),
                            _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_and_si256(solid, s)));
    _mm256_storeu_si256(out, mixed);
  }
  return i;
}

// Must be checked before calling a function built for AVX2, whose instructions fault on a
// processor without them. A call made before this is initialised reads false and takes the
// narrower path, with the same pixels.
const bool kWide = __builtin_cpu_supports("avx2");

}  // namespace

// Loads and stores are unaligned, so src and dst may start at any pixel. After the wide pass at
// most seven pixels remain for the loops below; an n of 0 or less does nothing.
void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int n) {
  if (kWide) {
    const int done = BlendRowWide(src, dst, n);
    src += done;
    dst += done;
    n -= done;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(255);
  const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i ones = _mm_set1_epi32(-1);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, zero), solid = _mm_cmpeq_epi32(a, full);
    const int clearBits = _mm_movemask_epi8(clear), solidBits = _mm_movemask_epi8(solid);
    if (clearBits == 0xFFFF) continue;
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    if (solidBits == 0xFFFF) {
      _mm_storeu_si128(out, s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(out);
    // a in every byte of its pixel; the source's multiplier has 255 for the alpha byte.
    __m128i a4 = _mm_or_si128(a, _mm_slli_epi32(a, 8));
    a4 = _mm_or_si128(a4, _mm_slli_epi32(a4, 16));
    const __m128i ks = _mm_or_si128(a4, alphaByte);
    const __m128i kd = _mm_xor_si128(a4, ones);
    // Source and target are shifted separately before the sum, as in BlendOne; one shift of the
    // sum would keep a carry from the low bits and could come out one higher.
    const auto half = [&](__m128i sv, __m128i ksv, __m128i dv, __m128i kdv) {
      const __m128i x = _mm_srli_epi16(_mm_mullo_epi16(sv, ksv), 8);
      const __m128i y = _mm_srli_epi16(_mm_mullo_epi16(dv, kdv), 8);
      return _mm_add_epi16(x, y);
    };
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(ks, zero),
                            _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(kd, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(ks, zero),
                            _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(kd, zero));
    __m128i mixed = _mm_packus_epi16(lo, hi);
    // Clear pixels keep the target, solid ones take the source as it is.
    mixed = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, solid), mixed),
                         _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(solid, s)));
    _mm_storeu_si128(out, mixed);
  }
  for (; i < n; ++i) dst[i] = BlendOne(src[i], dst[i]);
}

namespace {

// BlendRowModulated eight pixels at a time, the same 16-bit arithmetic; answers how many it did.
__attribute__((target("avx2"))) int BlendRowModulatedWide(const std::uint32_t* src,
                                                          std::uint32_t* dst, int n,
                                                          const std::uint8_t mod[4]) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i one = _mm256_set1_epi16(1);
  const __m256i k255 = _mm256_set1_epi16(255);
  // The arguments run from the highest lane down, so the -1s land in lanes 3, 7, 11 and 15, the
  // alpha of each pixel; m lists mod backwards for the same reason.
  const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
  const __m256i m =
      _mm256_set_epi16(mod[3], mod[2], mod[1], mod[0], mod[3], mod[2], mod[1], mod[0], mod[3],
                       mod[2], mod[1], mod[0], mod[3], mod[2], mod[1], mod[0]);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    // Skipping changes nothing: at source alpha 0 the source terms are 0 and the target term is d
    // * 255 / 255 = d.
    if (_mm256_testz_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)))) continue;
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    const __m256i d = _mm256_loadu_si256(out);
    __m256i halves[2];
    for (int hi = 0; hi < 2; ++hi) {
      const __m256i sw = hi ? _mm256_unpackhi_epi8(s, zero) : _mm256_unpacklo_epi8(s, zero);
      const __m256i dw = hi ? _mm256_unpackhi_epi8(d, zero) : _mm256_unpacklo_epi8(d, zero);
      __m256i x = _mm256_mullo_epi16(sw, m);
      const __m256i s1 =
          _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)), 8);
      // Copies lane 3 of each four over its group, so that a pixel's faded alpha stands beside
      // each of its bytes.
      const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s1, 0xFF), 0xFF);
      // The alpha lanes get 255 as their multiplier, and a * 255 / 255 is still a, so the alpha is
      // not applied to itself.
      const __m256i k =
          _mm256_or_si256(_mm256_andnot_si256(alphaLanes, a), _mm256_and_si256(alphaLanes, k255));
      x = _mm256_mullo_epi16(s1, k);
      const __m256i s2 =
          _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)), 8);
      x = _mm256_mullo_epi16(_mm256_sub_epi16(k255, a), dw);
      const __m256i d2 =
          _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)), 8);
      halves[hi] = _mm256_add_epi16(s2, d2);
    }
    _mm256_storeu_si256(out, _mm256_packus_epi16(halves[0], halves[1]));
  }
  return i;
}

}  // namespace

void BlendRowModulated(const std::uint32_t* src, std::uint32_t* dst, int n,
                       const std::uint8_t mod[4]) {
  if (kWide) {
    const int done = BlendRowModulatedWide(src, dst, n, mod);
    src += done;
    dst += done;
    n -= done;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi16(1);
  const __m128i k255 = _mm_set1_epi16(255);
  // Lanes of two pixels: the alpha lanes are the fourth and eighth.
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i m = _mm_set_epi16(mod[3], mod[2], mod[1], mod[0], mod[3], mod[2], mod[1], mod[0]);
  const auto div255 = [&](__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
  // Keeps ModulateOne's steps and order, each with its own rounding down; merging two of the
  // divisions would change low bits.
  const auto two = [&](__m128i s, __m128i d) {
    const __m128i s1 = div255(_mm_mullo_epi16(s, m));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s1, 0xFF), 0xFF);
    const __m128i k = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, k255));
    const __m128i s2 = div255(_mm_mullo_epi16(s1, k));
    return _mm_add_epi16(s2, div255(_mm_mullo_epi16(_mm_sub_epi16(k255, a), d)));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero)) == 0xFFFF) continue;
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_loadu_si128(out);
    const __m128i lo = two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) dst[i] = ModulateOne(src[i], dst[i], mod);
}

namespace {

// The colour's fixed part of each byte and the multiplier of the target's bytes, both as
// 16-bit lanes of two pixels.
struct ColorTerms {
  // The four terms twice over, so that one 128-bit load serves two unpacked pixels.
  std::uint16_t add[8];
  std::uint16_t mul;
};

// BlendRow's arithmetic: colours (c * a >> 8), alpha (a * 255 >> 8), target (d * (255 - a) >> 8).
ColorTerms ShiftTerms(std::uint32_t color) {
  // For a colour byte of 200 at alpha 128, add is 25600 >> 8 = 100 and mul is 127; a target byte
  // of 100 then gives 100 + 49 = 149, as in BlendOne.
  const std::uint32_t a = color >> 24;
  ColorTerms t{};
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t c = (color >> (8 * k)) & 255;
    t.add[k] = t.add[k + 4] = static_cast<std::uint16_t>((c * (k == 3 ? 255 : a)) >> 8);
  }
  t.mul = static_cast<std::uint16_t>(255 - a);
  return t;
}

// exact: the target's share is x / 255 rounded down; otherwise x >> 8.
__attribute__((target("avx2"))) int BlendRowColorWide(const ColorTerms& t, std::uint32_t* dst,
                                                      int n, bool exact) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i add =
      _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t.add)));
  const __m256i mul = _mm256_set1_epi16(static_cast<short>(t.mul));
  // One path does both roundings: with 0 here and a shift of 16 below, the correction adds nothing
  // and the later >> 8 is a plain shift.
  const __m256i one = exact ? _mm256_set1_epi16(1) : zero;
  const int high = exact ? 8 : 16;  // x >> 16 is 0 in a 16-bit lane
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    const __m256i d = _mm256_loadu_si256(out);
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), mul);
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), mul);
    lo = _mm256_add_epi16(_mm256_add_epi16(lo, one), _mm256_srl_epi16(lo, _mm_cvtsi32_si128(high)));
    hi = _mm256_add_epi16(_mm256_add_epi16(hi, one), _mm256_srl_epi16(hi, _mm_cvtsi32_si128(high)));
    lo = _mm256_add_epi16(_mm256_srli_epi16(lo, 8), add);
    hi = _mm256_add_epi16(_mm256_srli_epi16(hi, 8), add);
    _mm256_storeu_si256(out, _mm256_packus_epi16(lo, hi));
  }
  return i;
}

int RowColorNarrow(const ColorTerms& t, std::uint32_t* dst, int n, bool exact) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i add = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.add));
  const __m128i mul = _mm_set1_epi16(static_cast<short>(t.mul));
  const __m128i one = _mm_set1_epi16(1);
  const auto scale = [&](__m128i d) {
    const __m128i x = _mm_mullo_epi16(d, mul);
    return exact ? _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8)
                 : _mm_srli_epi16(x, 8);
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_loadu_si128(out);
    const __m128i lo = _mm_add_epi16(scale(_mm_unpacklo_epi8(d, zero)), add);
    const __m128i hi = _mm_add_epi16(scale(_mm_unpackhi_epi8(d, zero)), add);
    _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
  }
  return i;
}

// Each stage starts where the one before stopped; without AVX2 the narrow one gets the whole row.
void RowColor(const ColorTerms& t, std::uint32_t* dst, int n, bool exact) {
  int done = kWide ? BlendRowColorWide(t, dst, n, exact) : 0;
  done += RowColorNarrow(t, dst + done, n - done, exact);
  for (int i = done; i < n; ++i) {
    std::uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
      const std::uint32_t x = ((dst[i] >> (8 * k)) & 255) * t.mul;
      const std::uint32_t v = (exact ? Div255(x) : x >> 8) + t.add[k];
      out |= (v > 255 ? 255 : v) << (8 * k);
    }
    dst[i] = out;
  }
}

}  // namespace

void BlendRowColor(std::uint32_t color, std::uint32_t* dst, int n) {
  const std::uint32_t a = color >> 24;
  // Also keeps a negative n from std::fill, whose range would run backwards.
  if (a == 0 || n <= 0) return;
  // ShiftTerms would turn a byte of 255 into 254, so a solid colour is written as it is.
  if (a == 255) {
    std::fill(dst, dst + n, color);
    return;
  }
  RowColor(ShiftTerms(color), dst, n, false);
}

// Alpha 0 and 255 need no case of their own, as the division is exact at both ends: 0 adds nothing
// and keeps d * 255 / 255 = d, while 255 makes mul 0 and leaves just the colour.
void FillRowBlended(std::uint32_t color, std::uint32_t* dst, int n) {
  if (n <= 0) return;
  const std::uint32_t a = color >> 24;
  ColorTerms t{};
  for (int k = 0; k < 4; ++k) {
    // Taking 255 for the alpha byte makes its term a itself. At a = 128 over an opaque target the
    // alpha is 128 + 127 = 255, where BlendRowColor gives 253.
    const std::uint32_t c = k == 3 ? 255 : (color >> (8 * k)) & 255;
    t.add[k] = t.add[k + 4] = static_cast<std::uint16_t>(Div255(c * a));
  }
  t.mul = static_cast<std::uint16_t>(255 - a);
  RowColor(t, dst, n, true);
}

}  // namespace engine::gfx::detail
