#include "engine/gfx/blend.h"

#include <emmintrin.h>


namespace engine::gfx::detail {
namespace {

inline std::uint32_t BlendOne(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sc = (s >> shift) & 255, dc = (d >> shift) & 255;
    const std::uint32_t k = shift == 24 ? 255 : a;
    std::uint32_t v = ((sc * k) >> 8) + ((dc * (255 - a)) >> 8);
    if (v > 255) v = 255;
    out |= v << shift;
  }
  return out;
}

}  // namespace

void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int n) {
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

}  // namespace engine::gfx::detail
