#include "TransformWorkers.h"

#include <lcms2_plugin.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Exported by Little CMS for its plug-ins (the optimisation it runs on a pipeline no factory took);
// its plug-in header does not declare it.
extern "C" cmsBool _cmsOptimizePipeline(cmsContext ContextID, cmsPipeline** PtrLut, cmsUInt32Number Intent,
                                        cmsUInt32Number* InputFormat, cmsUInt32Number* OutputFormat,
                                        cmsUInt32Number* dwFlags);

namespace corvex {

namespace {

// The rendering intent that Little CMS passes to the optimisation of the transform this thread is
// making through createTransform and its kin; -1 outside them.
thread_local std::int64_t intentBeingMade = -1;

// Sets intentBeingMade for one constructor call (restored after: a nested call cannot happen, but
// costs nothing to allow).
class IntentBeingMade
{
public:
    explicit IntentBeingMade(cmsUInt32Number intent) : m_previous(intentBeingMade) { intentBeingMade = intent; }
    ~IntentBeingMade() { intentBeingMade = m_previous; }
    IntentBeingMade(const IntentBeingMade&) = delete;
    IntentBeingMade& operator=(const IntentBeingMade&) = delete;

private:
    std::int64_t m_previous;
};

// The 1.15 fixed-point range of XYZ in Little CMS's pipelines: 0xFFFF is 1 + 32767/32768.
constexpr double kMaxEncodableXyz = 1.0 + 32767.0 / 32768.0;

// Format bits a plain interleaved buffer leaves clear: no extra channels, planes, swapped or reversed
// channels, byte-swapped words or premultiplied alpha.
constexpr cmsUInt32Number kLayoutBits = EXTRA_SH(7) | PLANAR_SH(1) | DOSWAP_SH(1) | SWAPFIRST_SH(1) |
                                        FLAVOR_SH(1) | ENDIAN16_SH(1) | PREMUL_SH(1);

inline cmsUInt16Number from8(cmsUInt8Number v)
{
    return cmsUInt16Number((cmsUInt16Number(v) << 8) | v);
}

// Little CMS's rounding of a 16-bit sample to 8 bits.
inline cmsUInt8Number to8(cmsUInt16Number v)
{
    return cmsUInt8Number(((cmsUInt32Number(v) * 65281u + 8388608u) >> 24) & 0xFFu);
}

// How a side of a double transform reads or writes a sample; Other leaves it to Little CMS's formatter.
enum class DoubleSide { Unit, Ink, Lab, Other };

DoubleSide doubleSide(cmsUInt32Number format)
{
    switch (T_COLORSPACE(format)) {
    case PT_RGB: case PT_GRAY: return DoubleSide::Unit;
    case PT_CMY: case PT_CMYK: case PT_MCH5: case PT_MCH6: case PT_MCH7: case PT_MCH8: return DoubleSide::Ink;
    case PT_Lab: return T_CHANNELS(format) == 3 ? DoubleSide::Lab : DoubleSide::Other;
    default: return DoubleSide::Other;
    }
}

struct TetrahedralTable;

// Little CMS's value in floating point of a curve that is a table of words (cmsEvalToneCurveFloat of a
// curve without segments): the sample rounded to a word, the table interpolated linearly between its
// words as LinLerp1D does, the word back to a float. Three calls into the library a sample there.
struct WordCurve {
    const cmsUInt16Number* table = nullptr; // null: not such a curve
    std::int32_t domain = 0;                // entries - 1 (at most 32767: its products stay in an int)

    [[gnu::always_inline]] inline cmsFloat32Number operator()(cmsFloat32Number v) const;
    // The curve's word of a word (cmsEvalToneCurve16 of the curve).
    [[gnu::always_inline]] inline cmsUInt16Number word(cmsUInt16Number in) const;
};

// One stage of a double pipeline the loop evaluates itself.
struct Step {
    enum class Kind { Curves, Matrix, XyzToLab, LabToXyz, Copy, Table, ClipNegatives } kind;
    cmsUInt32Number in = 0, out = 0;
    cmsToneCurve* const* curves = nullptr; // Curves
    std::uint32_t identities = 0;          // Curves: bit i set when curve i is y = x (identityCurve)
    const WordCurve* words = nullptr;      // Curves: null, or each curve's as a table of words
    bool allWords = false;                 // Curves: every curve one of words
    bool wordsOut = false;                 // a step of words whose next step takes words: hands them on
    const double* matrix = nullptr;        // Matrix: out rows of in values
    const double* offset = nullptr;        // Matrix: null or out values
    const _cmsStageCLutData* table = nullptr; // Table: its grid and Little CMS's interpolation of it
    const TetrahedralTable* tetrahedral = nullptr; // Table: null, or the same interpolation inline
    bool trilinear = false;                          // Table: tetrahedral's cell, blended trilinearly
};

// Little CMS's matrix-shaper of 8-bit RGB to 8-bit RGB (cmsopt.c) made again from the pipeline it
// leaves, curves, matrix, curves: the input curves at the 256 input values in 1.14 fixed point, the
// matrix in 1.14, and the output curves at 16385 points of 0..1 rounded to the 8-bit answer, here
// kept as bytes (Little CMS keeps them as words), half the memory a pixel's lookups wander through.
struct MatrixShaper8 {
    std::int32_t shaper1[3][256];
    std::int32_t matrix[3][3];
    std::int32_t offset[3];
    std::uint8_t shaper2[3][16385];

    void run(const cmsUInt8Number* in, cmsUInt8Number* out) const
    {
        const std::int32_t r = shaper1[0][in[0]], g = shaper1[1][in[1]], b = shaper1[2][in[2]];
        for (int c = 0; c < 3; ++c) {
            // 32-bit arithmetic that wraps as Little CMS's does.
            const std::uint32_t sum = std::uint32_t(matrix[c][0]) * std::uint32_t(r) +
                                      std::uint32_t(matrix[c][1]) * std::uint32_t(g) +
                                      std::uint32_t(matrix[c][2]) * std::uint32_t(b) + std::uint32_t(offset[c]) + 0x2000u;
            const std::int32_t l = std::int32_t(sum) >> 14;
            out[c] = shaper2[c][l < 0 ? 0 : l > 16384 ? 16384 : l];
        }
    }
};

// Little CMS's tetrahedral interpolation of a 16-bit table of three inputs (cmsintrp.c), the one its
// optimisation leaves for a pipeline it resamples into a table and the one of a profile's tables of
// three inputs: the same cell, the same fixed-point weights and rounding.
struct TetrahedralTable {
    struct Axis {
        std::int32_t base = 0, step = 0, rest = 0; // offset of the cell's corner, to the next node, weight
    };
    const cmsUInt16Number* table = nullptr;
    cmsUInt32Number outputs = 0;
    std::int32_t opta[3] = {0, 0, 0};
    cmsUInt32Number domain[3] = {0, 0, 0};

    // The table of Little CMS's interpolation parameters.
    void take(const cmsInterpParams& p)
    {
        table = static_cast<const cmsUInt16Number*>(p.Table);
        outputs = p.nOutputs;
        for (int c = 0; c < 3; ++c) {
            opta[c] = std::int32_t(p.opta[c]);
            domain[c] = p.Domain[c];
        }
    }

    // The axis of a 16-bit input on channel c (X, Y, Z take opta 2, 1, 0).
    Axis axis(int c, cmsUInt16Number v) const
    {
        // Never negative: the division by 0xffff of Little CMS's signed arithmetic, unsigned.
        const std::uint32_t a = std::uint32_t(v) * domain[c];
        const std::int32_t f = std::int32_t(a + (a + 0x7fffu) / 0xffffu); // to the 16.16 domain
        const std::int32_t o = opta[2 - c];
        return {o * (f >> 16), v == 0xFFFFu ? 0 : o, f & 0xFFFF};
    }

    // Inline into the pixel loops: the call (its arguments on the stack, six registers saved) would
    // cost a sixth of a pixel's instructions.
    // The tetrahedron holding the point is the one Little CMS picks: its corners are reached from the
    // cell's corner by stepping along the axes from the largest rest down, and each output is the
    // corner's value plus the differences along those steps weighted by the rests. Little CMS picks it
    // with a branch six ways, which a spread of colours mispredicts about every other pixel; here the
    // axes are sorted with selects instead. Where rests are equal, either tetrahedron gives the same
    // sum to the bit (the difference between them is weighted by the difference of the rests), and the
    // sum is Little CMS's in any order (32-bit integers that wrap as its int arithmetic does).
    // Outputs: the table's outputs when the caller knows them (the loop unrolls), 0 to read them.
    // OutBytes: 2 writes each answer as a word at out (any alignment), 1 as Little CMS's byte of it.
    // Written one by one where they go: words gathered first and copied on as one load would wait on
    // the stores before it.
    template <int Outputs, int OutBytes = 2>
    [[gnu::always_inline]] inline void run(const Axis& x, const Axis& y, const Axis& z, cmsUInt8Number* out) const
    {
        const cmsUInt16Number* t = table + x.base + y.base + z.base;
        // The rests from the largest down, each with the step along its axis: three exchanges of
        // a sorting network, each done with a mask (a compiler may make a branch of a select).
        std::int32_t r0 = x.rest, r1 = y.rest, r2 = z.rest;
        std::int32_t s0 = x.step, s1 = y.step, s2 = z.step;
        const auto order = [](std::int32_t& ra, std::int32_t& rb, std::int32_t& sa, std::int32_t& sb) {
            const std::int32_t swap = -std::int32_t(rb > ra);
            const std::int32_t r = (ra ^ rb) & swap, s = (sa ^ sb) & swap;
            ra ^= r;
            rb ^= r;
            sa ^= s;
            sb ^= s;
        };
        order(r0, r1, s0, s1);
        order(r1, r2, s1, s2);
        order(r0, r1, s0, s1);
        const std::int32_t rMax = r0, rMid = r1, rMin = r2;
        const cmsUInt16Number* a = t + s0;
        const cmsUInt16Number* b = t + (s0 + s1);
        const cmsUInt16Number* c = t + (s0 + s1 + s2);
#if defined(__SSE2__)
        if (Outputs == 4) {
            fourOutputs<OutBytes>(t, a, b, c, rMax, rMid, rMin, out);
            return;
        }
#endif
        // A table has at most cmsMAXCHANNELS outputs (tetrahedralOf and the steps take no other).
        const cmsUInt32Number n = Outputs > 0 ? cmsUInt32Number(Outputs) : std::min<cmsUInt32Number>(outputs, cmsMAXCHANNELS);
        for (cmsUInt32Number k = 0; k < n; ++k) {
            const std::int32_t c0 = t[k], cA = a[k], cB = b[k], cC = c[k];
            const std::uint32_t sum = std::uint32_t(cA - c0) * std::uint32_t(rMax) +
                                      std::uint32_t(cB - cA) * std::uint32_t(rMid) +
                                      std::uint32_t(cC - cB) * std::uint32_t(rMin) + 0x8001u;
            const std::int32_t rest = std::int32_t(sum);
            const std::int32_t rounded = std::int32_t(sum + std::uint32_t(rest >> 16));
            const cmsUInt16Number word = cmsUInt16Number(cmsUInt16Number(c0) + (rounded >> 16));
            if (OutBytes == 1)
                out[k] = to8(word);
            else
                std::memcpy(out + k * sizeof word, &word, sizeof word);
        }
    }

#if defined(__SSE2__)
    // run's sums for a table of four outputs, the four at once. The sum is written as the corners
    // weighted by the differences of the rests, cA (rMax - rMid) + cB (rMid - rMin) + cC rMin - c0 rMax,
    // which is the same 32-bit number (both sums wrap alike) but needs only products of two unsigned
    // 16-bit numbers: SSE2 makes those eight at a time, and has no 32-bit product.
    template <int OutBytes>
    [[gnu::always_inline]] static inline void fourOutputs(const cmsUInt16Number* t, const cmsUInt16Number* a,
                                                          const cmsUInt16Number* b, const cmsUInt16Number* c,
                                                          std::int32_t rMax, std::int32_t rMid, std::int32_t rMin,
                                                          cmsUInt8Number* out)
    {
        const __m128i ab = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
        const __m128i c0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t));
        const __m128i cz = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(c)), c0);
        const short w1 = short(rMax - rMid), w2 = short(rMid - rMin), w3 = short(rMin), w0 = short(rMax);
        const __m128i wab = _mm_set_epi16(w2, w2, w2, w2, w1, w1, w1, w1);
        const __m128i wcz = _mm_set_epi16(w0, w0, w0, w0, w3, w3, w3, w3);
        const __m128i loAB = _mm_mullo_epi16(ab, wab), hiAB = _mm_mulhi_epu16(ab, wab);
        const __m128i loCZ = _mm_mullo_epi16(cz, wcz), hiCZ = _mm_mulhi_epu16(cz, wcz);
        const __m128i pA = _mm_unpacklo_epi16(loAB, hiAB), pB = _mm_unpackhi_epi16(loAB, hiAB);
        const __m128i pC = _mm_unpacklo_epi16(loCZ, hiCZ), p0 = _mm_unpackhi_epi16(loCZ, hiCZ);
        const __m128i sum = _mm_add_epi32(_mm_sub_epi32(_mm_add_epi32(_mm_add_epi32(pA, pB), pC), p0),
                                          _mm_set1_epi32(0x8001));
        const __m128i rounded = _mm_srai_epi32(_mm_add_epi32(sum, _mm_srai_epi32(sum, 16)), 16);
        // c0 + rounded, of which the low 16 bits are the answer: sign-extended so that the packing's
        // saturation keeps them as they are.
        const __m128i words = _mm_add_epi32(_mm_unpacklo_epi16(c0, _mm_setzero_si128()), rounded);
        const __m128i packed = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(words, 16), 16), _mm_setzero_si128());
        if (OutBytes == 1) {
            alignas(16) cmsUInt16Number w[8];
            _mm_store_si128(reinterpret_cast<__m128i*>(w), packed);
            for (int k = 0; k < 4; ++k)
                out[k] = to8(w[k]);
        } else {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
        }
    }
#endif

    // run for this table's outputs: the unrolled loops of three and four, otherwise the general one.
    void runAny(const Axis& x, const Axis& y, const Axis& z, cmsUInt16Number* out) const
    {
        cmsUInt8Number* bytes = reinterpret_cast<cmsUInt8Number*>(out);
        if (outputs == 3)
            run<3>(x, y, z, bytes);
        else if (outputs == 4)
            run<4>(x, y, z, bytes);
        else
            run<0>(x, y, z, bytes);
    }

    // runAny of three input words.
    void runWords(const cmsUInt16Number* in, cmsUInt16Number* out) const
    {
        runAny(axis(0, in[0]), axis(1, in[1]), axis(2, in[2]), out);
    }
};

// The interpolation of a table that Little CMS resampled a pipeline of 8-bit or 16-bit samples into:
// for 8-bit input each channel's cell and weight are worked out once per value.
struct Tetrahedral3 : TetrahedralTable {
    Axis axes8[3][256]; // channel (0 red: Little CMS's X), 8-bit value
};

// Little CMS's trilinear interpolation of a 16-bit table of three inputs (TrilinearInterp16), which it
// gives the tables of a Lab PCS: the same cell and weights, each of the seven blends rounded to a
// word as there (its products in 32-bit integers that wrap as its int arithmetic does).
void trilinearWords(const TetrahedralTable& t, const cmsUInt16Number* in, cmsUInt16Number* out)
{
    std::int32_t rest[3], lower[3], upper[3];
    for (int c = 0; c < 3; ++c) {
        const TetrahedralTable::Axis a = t.axis(c, in[c]);
        rest[c] = a.rest;
        lower[c] = a.base;
        upper[c] = a.base + a.step;
    }
    const auto blend = [](std::int32_t r, std::int32_t low, std::int32_t high) {
        const std::uint32_t product = std::uint32_t(high - low) * std::uint32_t(r);
        const std::int32_t rounded = std::int32_t(product + 0x8000u) >> 16;
        return std::int32_t(cmsUInt16Number(low + rounded));
    };
    // The cell's corners, x y z each at the lower or the upper node (bits 2, 1, 0 of the index).
    const cmsUInt16Number* corner[8];
    for (int i = 0; i < 8; ++i)
        corner[i] = t.table + (i & 4 ? upper[0] : lower[0]) + (i & 2 ? upper[1] : lower[1]) + (i & 1 ? upper[2] : lower[2]);
#if defined(__SSE2__)
    if (t.outputs == 4) {
        // The four outputs at once: each blend's products of words made eight at a time, as
        // (high - low) r = high r - low r, the same 32-bit number.
        const auto load = [](const cmsUInt16Number* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
        const auto blend4 = [](__m128i highLow, __m128i low, std::int32_t r) {
            const __m128i weight = _mm_set1_epi16(short(r));
            const __m128i lo = _mm_mullo_epi16(highLow, weight), hi = _mm_mulhi_epu16(highLow, weight);
            const __m128i product = _mm_sub_epi32(_mm_unpacklo_epi16(lo, hi), _mm_unpackhi_epi16(lo, hi));
            const __m128i rounded = _mm_srai_epi32(_mm_add_epi32(product, _mm_set1_epi32(0x8000)), 16);
            return _mm_and_si128(_mm_add_epi32(low, rounded), _mm_set1_epi32(0xFFFF));
        };
        // Words held in 32-bit lanes back to words: sign-extended so that the packing keeps them.
        const auto words = [](__m128i high, __m128i low) {
            return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(high, 16), 16), _mm_srai_epi32(_mm_slli_epi32(low, 16), 16));
        };
        const __m128i zero = _mm_setzero_si128();
        __m128i dx[4];
        for (int i = 0; i < 4; ++i) {
            const __m128i low = load(corner[i]);
            dx[i] = blend4(_mm_unpacklo_epi64(load(corner[i + 4]), low), _mm_unpacklo_epi16(low, zero), rest[0]);
        }
        const __m128i dxy0 = blend4(words(dx[2], dx[0]), dx[0], rest[1]);
        const __m128i dxy1 = blend4(words(dx[3], dx[1]), dx[1], rest[1]);
        const __m128i dxyz = blend4(words(dxy1, dxy0), dxy0, rest[2]);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), words(dxyz, dxyz));
        return;
    }
#endif
    for (cmsUInt32Number k = 0; k < t.outputs; ++k) {
        const std::int32_t dx00 = blend(rest[0], corner[0][k], corner[4][k]), dx01 = blend(rest[0], corner[1][k], corner[5][k]);
        const std::int32_t dx10 = blend(rest[0], corner[2][k], corner[6][k]), dx11 = blend(rest[0], corner[3][k], corner[7][k]);
        const std::int32_t dxy0 = blend(rest[1], dx00, dx10), dxy1 = blend(rest[1], dx01, dx11);
        out[k] = cmsUInt16Number(blend(rest[2], dxy0, dxy1));
    }
}

// Which of the two interpolations above a function of Little CMS for 16-bit tables of three inputs
// is: both are run beside it on tables of random words of three and of four outputs (neighbours less
// than a sixth of the range apart: where they differ by more, Little CMS's sums overflow its int, and
// what it gives there is its compiler's), once for each function.
enum class Interpolation3 { Other, Tetrahedral, Trilinear };

Interpolation3 interpolationOf(_cmsInterpFn16 lerp)
{
    static std::mutex mutex;
    static std::vector<std::pair<_cmsInterpFn16, Interpolation3>> known;
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& k : known)
        if (k.first == lerp)
            return k.second;
    // A table of three outputs and one of four (whose sums the SSE2 paths make), from the same words.
    constexpr cmsUInt32Number n = 5;
    std::vector<cmsUInt16Number> words(n * n * n * 4);
    std::uint32_t state = 4321;
    for (std::size_t i = 0; i < words.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const std::size_t node = i / 4, r = node / (n * n), g = node / n % n, b = node % n;
        words[i] = cmsUInt16Number((r + g + b) * 4000 + (i % 4) * 1000 + (state >> 16) % 4000);
    }
    bool tetrahedral = true, trilinear = true;
    for (cmsUInt32Number outputs : {3u, 4u}) {
        cmsInterpParams p{};
        p.nInputs = 3;
        p.nOutputs = outputs;
        for (int c = 0; c < 3; ++c) {
            p.nSamples[c] = n;
            p.Domain[c] = n - 1;
        }
        p.opta[0] = outputs;
        p.opta[1] = outputs * n;
        p.opta[2] = outputs * n * n;
        p.Table = words.data();
        p.Interpolation.Lerp16 = lerp;
        TetrahedralTable ours;
        ours.take(p);
        for (int k = 0; (tetrahedral || trilinear) && k < 4096; ++k) {
            cmsUInt16Number in[3], theirs[cmsMAXCHANNELS] = {0}, a[cmsMAXCHANNELS] = {0}, b[cmsMAXCHANNELS] = {0};
            for (cmsUInt16Number& v : in) {
                state = state * 1664525u + 1013904223u;
                // Every node and edge now and then, otherwise anywhere.
                v = k % 4 == 0 ? cmsUInt16Number(((state >> 16) % n) * 0xFFFFu / (n - 1)) : cmsUInt16Number(state >> 16);
            }
            lerp(in, theirs, &p);
            ours.runWords(in, a);
            trilinearWords(ours, in, b);
            tetrahedral = tetrahedral && std::memcmp(theirs, a, outputs * sizeof a[0]) == 0;
            trilinear = trilinear && std::memcmp(theirs, b, outputs * sizeof b[0]) == 0;
        }
    }
    const Interpolation3 kind = tetrahedral ? Interpolation3::Tetrahedral
                                            : trilinear ? Interpolation3::Trilinear : Interpolation3::Other;
    known.emplace_back(lerp, kind);
    return kind;
}

std::int32_t fixed14(double v)
{
    return std::int32_t(std::floor(v * 16384.0 + 0.5));
}

// Little CMS's rounding of a value of 0..65535 to a word.
cmsUInt16Number saturateWord(double d)
{
    d += 0.5;
    if (d <= 0)
        return 0;
    if (d >= 65535.0)
        return 0xffff;
    // The floor of d as its fast floor takes it: d - 32767 in 16.16 fixed point, rounded to nearest.
    const double magic = 68719476736.0 * 1.5;
    const double shifted = (d - 32767.0) + magic;
    std::uint64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    return cmsUInt16Number(cmsUInt16Number(std::int32_t(std::uint32_t(bits)) >> 16) + 32767);
}

constexpr std::array<cmsFloat32Number, 256> kGridSamples = []() constexpr {
    std::array<cmsFloat32Number, 256> samples{};
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = cmsFloat32Number(double(k) / 255.0);
    return samples;
}();

struct Worker {
    cmsPipeline* lut = nullptr; // the transform's pipeline (Little CMS keeps and frees it)
    std::unique_ptr<MatrixShaper8> matrixShaper; // 8-bit RGB to 8-bit RGB that Little CMS made a matrix-shaper
    std::unique_ptr<Tetrahedral3> tetrahedral;   // three inputs that Little CMS resampled into one table
    cmsUInt32Number inChannels = 0, outChannels = 0;
    cmsUInt32Number inBytes = 0, outBytes = 0; // integer workers: 1 or 2; 0: Little CMS's formatters
    bool lowByte = false; // 8-bit output of an evaluator that leaves its answer in each word's low byte
    DoubleSide inSide = DoubleSide::Other, outSide = DoubleSide::Other;
    bool doubles = false;   // a worker of double buffers (doublePixels)
    bool stepsOnly = false; // double workers: every stage is one of steps
    // Steps that include a table, which they evaluate as Little CMS does and no faster: worth taking
    // over Little CMS's own evaluation only for a colour whose curves come from gridValues.
    bool tableSteps = false;
    std::vector<Step> steps;
    std::vector<std::unique_ptr<TetrahedralTable>> tables; // the steps' inline interpolations
    std::vector<std::unique_ptr<WordCurve[]>> wordCurves;   // the steps' curves of words
    // Double workers whose first step is curves on device values: each curve's value at the 256
    // samples of 8-bit values (k / 255 as Little CMS's float), worked out the first time a sample
    // needs it (a transform made for a few colours would spend more on the table than on them). A
    // sample that is exactly one of those takes its value from here; any other goes through the
    // curve. NaN until worked out; threads that work one out at once store the same value.
    std::unique_ptr<std::atomic<cmsFloat32Number>[]> gridValues; // channel c, sample k at c * 256 + k

    cmsFloat32Number gridValue(const Step& first, cmsUInt32Number channel, std::size_t k) const
    {
        std::atomic<cmsFloat32Number>& slot = gridValues[channel * 256 + k];
        cmsFloat32Number y = slot.load(std::memory_order_relaxed);
        if (std::isnan(y)) {
            y = cmsEvalToneCurveFloat(first.curves[channel], kGridSamples[k]);
            slot.store(y, std::memory_order_relaxed);
        }
        return y;
    }
};

void freeWorker(cmsContext, void* data)
{
    delete static_cast<Worker*>(data);
}

// The range of values on which a curve that identityCurve accepts gives its input back.
constexpr cmsFloat32Number kIdentityRange = 1e20f;

// True for a curve Little CMS evaluates as y = x on -kIdentityRange..kIdentityRange: one segment of
// its type 1 (y = x^g) with g exactly 1, as profiles store a linear curve (a power of exactly 1 gives
// its base back). Checked against Little CMS at the ends of the range, which one segment covers then
// whole, and at samples between, negative values included.
bool identityCurve(const cmsToneCurve* curve)
{
    if (cmsGetToneCurveParametricType(curve) != 1)
        return false;
    const cmsFloat64Number* params = cmsGetToneCurveParams(curve);
    if (!params || params[0] != 1.0)
        return false;
    for (cmsFloat32Number v : {-kIdentityRange, -3.5f, -1.0f, -1e-30f, -0.0f, 0.0f, 1e-40f, 1e-30f, 0.2f, 0.5f,
                               1.0f / 3.0f, 1.0f, 1.7f, 1e10f, kIdentityRange}) {
        const cmsFloat32Number y = cmsEvalToneCurveFloat(curve, v);
        if (std::memcmp(&y, &v, sizeof v) != 0)
            return false;
    }
    return true;
}

inline cmsFloat32Number WordCurve::operator()(cmsFloat32Number v) const
{
    return cmsFloat32Number(word(saturateWord(v * 65535.0)) / 65535.0);
}

inline cmsUInt16Number WordCurve::word(cmsUInt16Number in) const
{
    cmsUInt16Number out;
    if (in == 0xFFFFu || domain == 0) {
        out = table[domain];
    } else {
        // Never negative: Little CMS's signed division by 0xffff, unsigned.
        const std::uint32_t a = std::uint32_t(domain) * in;
        const std::uint32_t fixed = a + (a + 0x7fffu) / 0xffffu; // to 16.16
        const std::uint32_t cell = fixed >> 16, rest = fixed & 0xFFFFu;
        const std::int32_t low = table[cell], high = table[cell + 1];
        const std::uint32_t blend = std::uint32_t(high - low) * std::uint32_t(rest) + 0x8000u;
        out = cmsUInt16Number((blend >> 16) + std::uint32_t(low));
    }
    return out;
}

// Whether a word that a curve of words or a table of words hands on as a float comes back as the same
// word where the next curve or table rounds the float to a word, for every word: then the steps hand
// words on without the floats between (the same answers). Asked once.
bool wordsComeBack()
{
    static const bool back = [] {
        for (std::uint32_t w = 0; w <= 0xFFFFu; ++w) {
            const cmsFloat32Number ofCurve = cmsFloat32Number(w / 65535.0);
            const cmsFloat32Number ofTable = cmsFloat32Number(w) / 65535.0F;
            if (saturateWord(ofCurve * 65535.0) != w || saturateWord(ofTable * 65535.0) != w)
                return false;
        }
        return true;
    }();
    return back;
}

// The curve as a table of words, when Little CMS evaluates it so: a curve of no parametric type with
// a table, whose values at samples between words agree with Little CMS's to the bit (a curve of
// segments is evaluated on its segments, not on its table, and does not).
WordCurve wordCurveOf(const cmsToneCurve* curve)
{
    WordCurve w;
    const cmsUInt32Number entries = cmsGetToneCurveEstimatedTableEntries(curve);
    if (cmsGetToneCurveParametricType(curve) != 0 || entries < 2 || entries > 32768)
        return w;
    w.table = cmsGetToneCurveEstimatedTable(curve);
    w.domain = std::int32_t(entries - 1);
    if (!w.table)
        return WordCurve();
    for (cmsFloat32Number v : {-0.25f, 0.333333f, 0.61803f, 1.5f}) {
        const cmsFloat32Number theirs = cmsEvalToneCurveFloat(curve, v), ours = w(v);
        if (std::memcmp(&theirs, &ours, sizeof ours) != 0)
            return WordCurve();
    }
    return w;
}

// Whether saturateWord rounds as the Little CMS of this process rounds a value to a word (its fast
// floor is a build option), asked once: its encoding of L* is that rounding of L* x 655.35.
bool roundsAsLittleCms()
{
    static const bool same = [] {
        std::uint32_t state = 12345;
        for (int k = 0; k < 4096; ++k) {
            // Values at and beside the halves where a floor and a rounding part, and a spread.
            state = state * 1664525u + 1013904223u;
            const double at = k < 2048 ? double((state >> 16) % 65535) + 0.5 + ((k % 3) - 1) * 1e-6
                                       : (state >> 8) / 16777216.0 * 65535.0;
            const cmsCIELab lab{at / 655.35, 0.0, 0.0};
            cmsUInt16Number words[3];
            cmsFloat2LabEncoded(words, &lab);
            if (words[0] != saturateWord(lab.L * 655.35))
                return false;
        }
        return true;
    }();
    return same;
}

// The stages of a double pipeline as steps; false when one is of another kind.
// Whether a step works in words: a table of words, or curves that are all tables of words.
bool inWords(const Step& s)
{
    return (s.kind == Step::Kind::Table && !s.table->HasFloatValues) || (s.kind == Step::Kind::Curves && s.allWords);
}

bool readSteps(const cmsPipeline* lut, std::vector<Step>& steps,
               std::vector<std::unique_ptr<TetrahedralTable>>& tables,
               std::vector<std::unique_ptr<WordCurve[]>>& wordCurves)
{
    for (cmsStage* s = cmsPipelineGetPtrToFirstStage(lut); s; s = cmsStageNext(s)) {
        Step step{};
        step.in = cmsStageInputChannels(s);
        step.out = cmsStageOutputChannels(s);
        if (step.in > cmsMAXCHANNELS || step.out > cmsMAXCHANNELS)
            return false;
        switch (cmsStageType(s)) {
        case cmsSigCurveSetElemType: {
            const auto* data = static_cast<const _cmsStageToneCurvesData*>(cmsStageData(s));
            if (!data || !data->TheCurves || data->nCurves != step.in || step.in != step.out)
                return false;
            step.kind = Step::Kind::Curves;
            step.curves = data->TheCurves;
            for (cmsUInt32Number i = 0; i < step.in; ++i)
                if (identityCurve(step.curves[i]))
                    step.identities |= std::uint32_t(1) << i;
            {
                std::unique_ptr<WordCurve[]> words(new (std::nothrow) WordCurve[step.in]);
                bool any = false;
                for (cmsUInt32Number i = 0; words && i < step.in; ++i) {
                    if (!(step.identities >> i & 1u))
                        words[i] = wordCurveOf(step.curves[i]);
                    any = any || words[i].table;
                }
                if (any) {
                    step.words = words.get();
                    step.allWords = !step.identities;
                    for (cmsUInt32Number i = 0; i < step.in; ++i)
                        step.allWords = step.allWords && words[i].table;
                    wordCurves.push_back(std::move(words));
                }
            }
            break;
        }
        case cmsSigMatrixElemType: {
            const auto* data = static_cast<const _cmsStageMatrixData*>(cmsStageData(s));
            if (!data || !data->Double)
                return false;
            step.kind = Step::Kind::Matrix;
            step.matrix = data->Double;
            step.offset = data->Offset;
            break;
        }
        case cmsSigXYZ2LabElemType:
            if (step.in != 3 || step.out != 3)
                return false;
            step.kind = Step::Kind::XyzToLab;
            break;
        case cmsSigLab2XYZElemType:
            if (step.in != 3 || step.out != 3)
                return false;
            step.kind = Step::Kind::LabToXyz;
            break;
        case cmsSigIdentityElemType:
            if (step.in != step.out)
                return false;
            step.kind = Step::Kind::Copy;
            break;
        case cmsSigCLutElemType: {
            const auto* data = static_cast<const _cmsStageCLutData*>(cmsStageData(s));
            if (!data || !data->Params || data->Params->nInputs != step.in || data->Params->nOutputs != step.out)
                return false;
            if (data->HasFloatValues ? !data->Params->Interpolation.LerpFloat
                                     : !data->Params->Interpolation.Lerp16 || !roundsAsLittleCms())
                return false;
            step.kind = Step::Kind::Table;
            step.table = data;
            const Interpolation3 kind = data->HasFloatValues || data->Params->nInputs != 3 || !data->Params->Table
                                            ? Interpolation3::Other
                                            : interpolationOf(data->Params->Interpolation.Lerp16);
            if (kind != Interpolation3::Other) {
                auto inline3 = std::unique_ptr<TetrahedralTable>(new (std::nothrow) TetrahedralTable);
                if (inline3) {
                    inline3->take(*data->Params);
                    step.tetrahedral = inline3.get();
                    step.trilinear = kind == Interpolation3::Trilinear;
                    tables.push_back(std::move(inline3));
                }
            }
            break;
        }
        case cmsSigClipNegativesElemType:
            if (step.in != step.out)
                return false;
            step.kind = Step::Kind::ClipNegatives;
            break;
        default: fprintf(stderr, "STAGE %08x\n", unsigned(cmsStageType(s))); return false;
        }
        steps.push_back(step);
    }
    for (std::size_t k = 0; k + 1 < steps.size() && wordsComeBack(); ++k)
        steps[k].wordsOut = inWords(steps[k]) && inWords(steps[k + 1]);
    return true;
}

// Whether every input sample of a colour is one of the 8-bit samples whose first curves gridValues keeps.
inline bool onGrid(const Worker& w, const cmsFloat32Number* in)
{
    if (!w.gridValues)
        return false;
    for (cmsUInt32Number i = 0; i < w.inChannels; ++i) {
        const cmsFloat32Number v = in[i];
        if (!(v >= 0.0f && v <= 1.0f) || kGridSamples[std::size_t(v * 255.0f + 0.5f)] != v)
            return false;
    }
    return true;
}

// The stages as Little CMS evaluates them in floating point (cmslut.c), in the same order of
// operations, so that every value rounds as it does there.
void runSteps(const Worker& w, const cmsFloat32Number* in, cmsFloat32Number* out)
{
    cmsFloat32Number a[cmsMAXCHANNELS], b[cmsMAXCHANNELS];
    const cmsFloat32Number* from = in;
    cmsFloat32Number* to = a;
    // The words a step of words handed on (handed: the next step takes them instead of from).
    cmsUInt16Number words[cmsMAXCHANNELS];
    bool handed = false;
    for (const Step& s : w.steps) {
        const bool took = handed;
        handed = false;
        switch (s.kind) {
        case Step::Kind::Curves:
            if (s.allWords && (took || !(from == in && w.gridValues))) {
                for (cmsUInt32Number i = 0; i < s.in; ++i) {
                    const cmsUInt16Number word = s.words[i].word(took ? words[i] : saturateWord(from[i] * 65535.0));
                    if (s.wordsOut)
                        words[i] = word;
                    else
                        to[i] = cmsFloat32Number(word / 65535.0);
                }
                handed = s.wordsOut;
                break;
            }
            if (from == in && w.gridValues) {
                for (cmsUInt32Number i = 0; i < s.in; ++i) {
                    const cmsFloat32Number v = from[i];
                    const int k = v >= 0.0f && v <= 1.0f ? int(v * 255.0f + 0.5f) : 0;
                    to[i] = kGridSamples[std::size_t(k)] == v ? w.gridValue(s, i, std::size_t(k))
                            : s.words && s.words[i].table     ? s.words[i](v)
                                                              : cmsEvalToneCurveFloat(s.curves[i], v);
                }
                break;
            }
            if (s.words && !s.identities) {
                for (cmsUInt32Number i = 0; i < s.in; ++i)
                    to[i] = s.words[i].table ? s.words[i](from[i]) : cmsEvalToneCurveFloat(s.curves[i], from[i]);
                break;
            }
            for (cmsUInt32Number i = 0; i < s.in; ++i) {
                const cmsFloat32Number v = from[i];
                // A linear curve (a profile's identity) gives v back without the library's power.
                if ((s.identities >> i & 1u) && v >= -kIdentityRange && v <= kIdentityRange)
                    to[i] = v;
                else if (s.words && s.words[i].table)
                    to[i] = s.words[i](v);
                else
                    to[i] = cmsEvalToneCurveFloat(s.curves[i], v);
            }
            break;
        case Step::Kind::Matrix:
            if (s.in == 3 && s.out == 3) {
                // Written out, in the same order of operations as the loop below.
                const double* m = s.matrix;
                for (int i = 0; i < 3; ++i, m += 3) {
                    double sum = 0;
                    sum += from[0] * m[0];
                    sum += from[1] * m[1];
                    sum += from[2] * m[2];
                    if (s.offset)
                        sum += s.offset[i];
                    to[i] = cmsFloat32Number(sum);
                }
                break;
            }
            for (cmsUInt32Number i = 0; i < s.out; ++i) {
                double sum = 0;
                for (cmsUInt32Number j = 0; j < s.in; ++j)
                    sum += from[j] * s.matrix[i * s.in + j];
                if (s.offset)
                    sum += s.offset[i];
                to[i] = cmsFloat32Number(sum);
            }
            break;
        case Step::Kind::XyzToLab: {
            const cmsCIEXYZ xyz{from[0] * kMaxEncodableXyz, from[1] * kMaxEncodableXyz, from[2] * kMaxEncodableXyz};
            cmsCIELab lab;
            cmsXYZ2Lab(nullptr, &lab, &xyz);
            to[0] = cmsFloat32Number(lab.L / 100.0);
            to[1] = cmsFloat32Number((lab.a + 128.0) / 255.0);
            to[2] = cmsFloat32Number((lab.b + 128.0) / 255.0);
            break;
        }
        case Step::Kind::LabToXyz: {
            const cmsCIELab lab{from[0] * 100.0, from[1] * 255.0 - 128.0, from[2] * 255.0 - 128.0};
            cmsCIEXYZ xyz;
            cmsLab2XYZ(nullptr, &xyz, &lab);
            to[0] = cmsFloat32Number(xyz.X / kMaxEncodableXyz);
            to[1] = cmsFloat32Number(xyz.Y / kMaxEncodableXyz);
            to[2] = cmsFloat32Number(xyz.Z / kMaxEncodableXyz);
            break;
        }
        case Step::Kind::Copy: std::memcpy(to, from, s.in * sizeof(cmsFloat32Number)); break;
        case Step::Kind::Table:
            if (s.table->HasFloatValues) {
                s.table->Params->Interpolation.LerpFloat(from, to, s.table->Params);
            } else {
                // A table of words: the samples as words, its interpolation, the words as samples.
                cmsUInt16Number in16[cmsMAXCHANNELS], out16[cmsMAXCHANNELS];
                for (cmsUInt32Number i = 0; i < s.in; ++i)
                    in16[i] = took ? words[i] : saturateWord(from[i] * 65535.0);
                if (s.tetrahedral && s.trilinear)
                    trilinearWords(*s.tetrahedral, in16, out16);
                else if (s.tetrahedral)
                    s.tetrahedral->runWords(in16, out16);
                else
                    s.table->Params->Interpolation.Lerp16(in16, out16, s.table->Params);
                if (s.wordsOut) {
                    std::memcpy(words, out16, s.out * sizeof out16[0]);
                    handed = true;
                } else {
                    for (cmsUInt32Number i = 0; i < s.out; ++i)
                        to[i] = cmsFloat32Number(out16[i]) / 65535.0F;
                }
            }
            break;
        case Step::Kind::ClipNegatives:
            for (cmsUInt32Number i = 0; i < s.in; ++i)
                to[i] = from[i] < 0 ? 0 : from[i];
            break;
        }
        from = to;
        to = to == a ? b : a;
    }
    const cmsUInt32Number n = w.steps.empty() ? 0 : w.steps.back().out;
    std::memcpy(out, from, n * sizeof(cmsFloat32Number));
}

// A pixel's 16-bit answer written as Little CMS's formatters write it; the place after it.
inline cmsUInt8Number* writeSamples(const Worker& w, const cmsUInt16Number* out, cmsUInt8Number* to)
{
    if (w.lowByte) {
        for (cmsUInt32Number c = 0; c < w.outChannels; ++c)
            to[c] = cmsUInt8Number(out[c] & 0xFFu);
        return to + w.outChannels;
    }
    if (w.outBytes == 1) {
        for (cmsUInt32Number c = 0; c < w.outChannels; ++c)
            to[c] = to8(out[c]);
        return to + w.outChannels;
    }
    // Word by word: a copy of a length known only here would be a library call for a few bytes.
    for (cmsUInt32Number c = 0; c < w.outChannels; ++c)
        std::memcpy(to + c * sizeof(cmsUInt16Number), out + c, sizeof(cmsUInt16Number));
    return to + w.outChannels * sizeof(cmsUInt16Number);
}

// The pixels of a line through a three-input table: InBytes and OutBytes a sample (1 or 2), Outputs
// the table's outputs (0: read from the table). Reads and writes as integerPixels does.
template <int InBytes, int OutBytes, int Outputs>
void tetrahedralLine(const Worker& w, const cmsUInt8Number* from, cmsUInt8Number* to, cmsUInt32Number pixels)
{
    const Tetrahedral3& t = *w.tetrahedral;
    const std::size_t step = std::size_t(Outputs > 0 ? cmsUInt32Number(Outputs) : w.outChannels) * OutBytes;
    for (cmsUInt32Number p = 0; p < pixels; ++p, to += step) {
        if (InBytes == 1) {
            t.run<Outputs, OutBytes>(t.axes8[0][from[0]], t.axes8[1][from[1]], t.axes8[2][from[2]], to);
            from += 3;
        } else {
            cmsUInt16Number v[3];
            std::memcpy(v, from, sizeof v);
            t.run<Outputs, OutBytes>(t.axis(0, v[0]), t.axis(1, v[1]), t.axis(2, v[2]), to);
            from += sizeof v;
        }
    }
}

template <int InBytes, int OutBytes>
void tetrahedralLine(const Worker& w, const cmsUInt8Number* from, cmsUInt8Number* to, cmsUInt32Number pixels)
{
    const cmsUInt32Number outputs = w.tetrahedral->outputs;
    if (outputs == 3 && w.outChannels == 3)
        tetrahedralLine<InBytes, OutBytes, 3>(w, from, to, pixels);
    else if (outputs == 4 && w.outChannels == 4)
        tetrahedralLine<InBytes, OutBytes, 4>(w, from, to, pixels);
    else
        tetrahedralLine<InBytes, OutBytes, 0>(w, from, to, pixels);
}

// Integer buffers: each pixel's samples as Little CMS's 16-bit formatters give them, the optimised
// pipeline's 16-bit evaluator, the samples written back as its formatters write them.
void integerPixels(struct _cmstransform_struct* transform, const void* input, void* output,
                   cmsUInt32Number pixels, cmsUInt32Number lines, const cmsStride* stride)
{
    const Worker& w = *static_cast<const Worker*>(_cmsGetTransformUserData(transform));
    cmsFormatter16 fromInput = nullptr, toOutput = nullptr;
    if (w.inBytes == 0)
        _cmsGetTransformFormatters16(transform, &fromInput, &toOutput);
    cmsUInt16Number in[cmsMAXCHANNELS] = {0}, out[cmsMAXCHANNELS] = {0};
    for (cmsUInt32Number line = 0; line < lines; ++line) {
        cmsUInt8Number* from = const_cast<cmsUInt8Number*>(static_cast<const cmsUInt8Number*>(input)) +
                               std::size_t(line) * stride->BytesPerLineIn;
        cmsUInt8Number* to = static_cast<cmsUInt8Number*>(output) + std::size_t(line) * stride->BytesPerLineOut;
        if (w.matrixShaper) {
            for (cmsUInt32Number p = 0; p < pixels; ++p, from += 3, to += 3)
                w.matrixShaper->run(from, to);
            continue;
        }
        if (w.tetrahedral) {
            // The sample sizes and the outputs chosen once a line, not at every pixel.
            if (w.inBytes == 1)
                (w.outBytes == 1 ? tetrahedralLine<1, 1> : tetrahedralLine<1, 2>)(w, from, to, pixels);
            else
                (w.outBytes == 1 ? tetrahedralLine<2, 1> : tetrahedralLine<2, 2>)(w, from, to, pixels);
            continue;
        }
        if (w.inBytes == 0) {
            for (cmsUInt32Number p = 0; p < pixels; ++p) {
                from = fromInput(transform, in, from, stride->BytesPerPlaneIn);
                cmsPipelineEval16(in, out, w.lut);
                to = toOutput(transform, out, to, stride->BytesPerPlaneOut);
            }
            continue;
        }
        for (cmsUInt32Number p = 0; p < pixels; ++p) {
            if (w.inBytes == 1) {
                for (cmsUInt32Number c = 0; c < w.inChannels; ++c)
                    in[c] = from8(from[c]);
                from += w.inChannels;
            } else {
                std::memcpy(in, from, w.inChannels * sizeof(cmsUInt16Number));
                from += w.inChannels * sizeof(cmsUInt16Number);
            }
            cmsPipelineEval16(in, out, w.lut);
            to = writeSamples(w, out, to);
        }
    }
}

// A double sample of each of a colour's channels into Little CMS's float units, as its double formatters
// scale them (sides other than Other).
[[gnu::always_inline]] inline void toFloats(const Worker& w, const double* v, cmsFloat32Number* in)
{
    switch (w.inSide) {
    case DoubleSide::Unit:
        for (cmsUInt32Number c = 0; c < w.inChannels; ++c)
            in[c] = cmsFloat32Number(v[c]);
        break;
    case DoubleSide::Ink:
        for (cmsUInt32Number c = 0; c < w.inChannels; ++c)
            in[c] = cmsFloat32Number(v[c] / 100.0);
        break;
    case DoubleSide::Lab:
        in[0] = cmsFloat32Number(v[0] / 100.0);
        in[1] = cmsFloat32Number((v[1] + 128) / 255.0);
        in[2] = cmsFloat32Number((v[2] + 128) / 255.0);
        break;
    case DoubleSide::Other: break;
    }
}

// Little CMS's float units back into the output's samples: the inverse of toFloats.
[[gnu::always_inline]] inline void fromFloats(const Worker& w, const cmsFloat32Number* out, double* o)
{
    switch (w.outSide) {
    case DoubleSide::Unit:
        for (cmsUInt32Number c = 0; c < w.outChannels; ++c)
            o[c] = double(out[c]);
        break;
    case DoubleSide::Ink:
        for (cmsUInt32Number c = 0; c < w.outChannels; ++c)
            o[c] = out[c] * 100.0;
        break;
    case DoubleSide::Lab:
        o[0] = out[0] * 100.0;
        o[1] = out[1] * 255.0 - 128.0;
        o[2] = out[2] * 255.0 - 128.0;
        break;
    case DoubleSide::Other: break;
    }
}

// The pipeline of a double worker on one colour in float units.
[[gnu::always_inline]] inline void evaluate(const Worker& w, const cmsFloat32Number* in, cmsFloat32Number* out)
{
    if (w.stepsOnly && (!w.tableSteps || onGrid(w, in)))
        runSteps(w, in, out);
    else
        cmsPipelineEvalFloat(in, out, w.lut);
}

// Double buffers: the samples scaled as Little CMS's double formatters scale them (its formatter
// itself for other colour spaces), then the steps or, for other stages, the pipeline.
void doublePixels(struct _cmstransform_struct* transform, const void* input, void* output,
                  cmsUInt32Number pixels, cmsUInt32Number lines, const cmsStride* stride)
{
    const Worker& w = *static_cast<const Worker*>(_cmsGetTransformUserData(transform));
    cmsFormatterFloat fromInput = nullptr, toOutput = nullptr;
    if (w.inSide == DoubleSide::Other || w.outSide == DoubleSide::Other)
        _cmsGetTransformFormattersFloat(transform, &fromInput, &toOutput);
    cmsFloat32Number in[cmsMAXCHANNELS] = {0}, out[cmsMAXCHANNELS] = {0};
    for (cmsUInt32Number line = 0; line < lines; ++line) {
        cmsUInt8Number* from = const_cast<cmsUInt8Number*>(static_cast<const cmsUInt8Number*>(input)) +
                               std::size_t(line) * stride->BytesPerLineIn;
        cmsUInt8Number* to = static_cast<cmsUInt8Number*>(output) + std::size_t(line) * stride->BytesPerLineOut;
        for (cmsUInt32Number p = 0; p < pixels; ++p) {
            if (w.inSide == DoubleSide::Other) {
                from = fromInput(transform, in, from, stride->BytesPerPlaneIn);
            } else {
                toFloats(w, reinterpret_cast<const double*>(from), in);
                from += w.inChannels * sizeof(double);
            }
            evaluate(w, in, out);
            if (w.outSide == DoubleSide::Other) {
                to = toOutput(transform, out, to, stride->BytesPerPlaneOut);
            } else {
                fromFloats(w, out, reinterpret_cast<double*>(to));
                to += w.outChannels * sizeof(double);
            }
        }
    }
}

// The matrix-shaper of an 8-bit RGB pipeline that Little CMS optimised to one, made again; null when
// the pipeline is not of that shape or the tables do not give Little CMS's answers on a sample.
std::unique_ptr<MatrixShaper8> matrixShaperOf(cmsPipeline* lut)
{
    cmsStage* first = cmsPipelineGetPtrToFirstStage(lut);
    cmsStage* middle = first ? cmsStageNext(first) : nullptr;
    cmsStage* last = middle ? cmsStageNext(middle) : nullptr;
    if (!last || cmsStageNext(last) || cmsStageType(first) != cmsSigCurveSetElemType ||
        cmsStageType(middle) != cmsSigMatrixElemType || cmsStageType(last) != cmsSigCurveSetElemType)
        return nullptr;
    for (cmsStage* s : {first, middle, last})
        if (cmsStageInputChannels(s) != 3 || cmsStageOutputChannels(s) != 3)
            return nullptr;
    const auto* in = static_cast<const _cmsStageToneCurvesData*>(cmsStageData(first));
    const auto* m = static_cast<const _cmsStageMatrixData*>(cmsStageData(middle));
    const auto* out = static_cast<const _cmsStageToneCurvesData*>(cmsStageData(last));
    if (!in || !in->TheCurves || in->nCurves != 3 || !m || !m->Double || !out || !out->TheCurves || out->nCurves != 3)
        return nullptr;
    auto t = std::unique_ptr<MatrixShaper8>(new (std::nothrow) MatrixShaper8);
    if (!t)
        return nullptr;
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < 256; ++i) {
            const cmsFloat32Number y = cmsEvalToneCurveFloat(in->TheCurves[c], cmsFloat32Number(i / 255.0));
            t->shaper1[c][i] = y < 131072.0 ? fixed14(y) : 0x7fffffff;
        }
        for (int i = 0; i < 16385; ++i) {
            cmsFloat32Number v = cmsEvalToneCurveFloat(out->TheCurves[c], cmsFloat32Number(i / 16384.0));
            v = v < 0 ? 0 : v > 1.0f ? 1.0f : v;
            t->shaper2[c][i] = to8(saturateWord(v * 65535.0));
        }
        for (int j = 0; j < 3; ++j)
            t->matrix[c][j] = fixed14(m->Double[c * 3 + j]);
        t->offset[c] = m->Offset ? fixed14(m->Offset[c]) : 0;
    }
    // Every grey, every level of each channel alone, and a spread of other colours against Little
    // CMS's own evaluator.
    std::uint32_t state = 12345;
    for (int k = 0; k < 256 * 4 + 4096; ++k) {
        cmsUInt8Number rgb[3];
        if (k < 256 * 4) {
            const int level = k % 256, which = k / 256;
            for (int c = 0; c < 3; ++c)
                rgb[c] = cmsUInt8Number(which == 3 || which == c ? level : 0);
        } else {
            state = state * 1664525u + 1013904223u;
            for (int c = 0; c < 3; ++c)
                rgb[c] = cmsUInt8Number(state >> (8 + 8 * c));
        }
        cmsUInt16Number words[3] = {from8(rgb[0]), from8(rgb[1]), from8(rgb[2])}, theirs[3];
        cmsPipelineEval16(words, theirs, lut);
        cmsUInt8Number ours[3];
        t->run(rgb, ours);
        for (int c = 0; c < 3; ++c)
            if (ours[c] != cmsUInt8Number(theirs[c] & 0xFFu))
                return nullptr;
    }
    return t;
}

// The interpolation of a pipeline of three inputs that is one 16-bit table, made again; null for
// another pipeline or when it does not give Little CMS's answers on a sample.
std::unique_ptr<Tetrahedral3> tetrahedralOf(cmsPipeline* lut)
{
    cmsStage* only = cmsPipelineGetPtrToFirstStage(lut);
    if (!only || cmsStageNext(only) || cmsStageType(only) != cmsSigCLutElemType || cmsStageInputChannels(only) != 3)
        return nullptr;
    const auto* clut = static_cast<const _cmsStageCLutData*>(cmsStageData(only));
    if (!clut || clut->HasFloatValues || !clut->Tab.T || !clut->Params || clut->Params->nInputs != 3 ||
        clut->Params->nOutputs != cmsStageOutputChannels(only) || clut->Params->nOutputs > cmsMAXCHANNELS ||
        clut->Params->Table != clut->Tab.T)
        return nullptr;
    auto t = std::unique_ptr<Tetrahedral3>(new (std::nothrow) Tetrahedral3);
    if (!t)
        return nullptr;
    t->take(*clut->Params);
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v)
            t->axes8[c][v] = t->axis(c, from8(cmsUInt8Number(v)));
    // Every grey, every level of each channel alone, a spread of 8-bit and of 16-bit colours against
    // Little CMS's own evaluator.
    std::uint32_t state = 12345;
    for (int k = 0; k < 256 * 4 + 8192; ++k) {
        cmsUInt16Number words[3];
        if (k < 256 * 4) {
            const int level = k % 256, which = k / 256;
            for (int c = 0; c < 3; ++c)
                words[c] = from8(cmsUInt8Number(which == 3 || which == c ? level : 0));
        } else {
            state = state * 1664525u + 1013904223u;
            const std::uint32_t more = state * 1664525u + 1013904223u;
            for (int c = 0; c < 3; ++c)
                words[c] = k % 2 ? from8(cmsUInt8Number(state >> (8 + 8 * c)))
                                 : cmsUInt16Number((c == 2 ? more : state >> (16 * c)) & 0xFFFFu);
        }
        cmsUInt16Number theirs[cmsMAXCHANNELS], ours[cmsMAXCHANNELS];
        cmsPipelineEval16(words, theirs, lut);
        t->runAny(t->axis(0, words[0]), t->axis(1, words[1]), t->axis(2, words[2]), ours);
        if (std::memcmp(theirs, ours, t->outputs * sizeof(cmsUInt16Number)) != 0)
            return nullptr;
    }
    return t;
}

bool integerFormat(cmsUInt32Number f)
{
    return !T_FLOAT(f) && (T_BYTES(f) == 1 || T_BYTES(f) == 2) && T_COLORSPACE(f) != PT_LabV2;
}

bool doubleFormat(cmsUInt32Number f)
{
    return T_FLOAT(f) && T_BYTES(f) == 0;
}

cmsBool factory(_cmsTransform2Fn* xform, void** userData, _cmsFreeUserDataFn* freeUserData, cmsPipeline** lut,
                cmsUInt32Number* inputFormat, cmsUInt32Number* outputFormat, cmsUInt32Number* flags)
{
    const cmsUInt32Number in = *inputFormat, out = *outputFormat;
    if (!lut || !*lut || (in & kLayoutBits) || (out & kLayoutBits))
        return FALSE;
    if (*flags & (cmsFLAGS_GAMUTCHECK | cmsFLAGS_NULLTRANSFORM | cmsFLAGS_COPY_ALPHA))
        return FALSE;
    const bool integers = integerFormat(in) && integerFormat(out);
    const bool doubles = doubleFormat(in) && doubleFormat(out);
    if (!integers && !doubles)
        return FALSE;
    if (T_CHANNELS(in) != cmsPipelineInputChannels(*lut) || T_CHANNELS(out) != cmsPipelineOutputChannels(*lut) ||
        T_CHANNELS(in) == 0 || T_CHANNELS(out) == 0)
        return FALSE;
    // Without the intent the optimisation cannot be the one Little CMS would make.
    if (intentBeingMade < 0)
        return FALSE;
    auto* worker = new (std::nothrow) Worker;
    if (!worker)
        return FALSE;
    // From here the transform is ours: Little CMS optimises only a pipeline no factory took.
    cmsUInt32Number optimisedIn = in, optimisedOut = out;
    _cmsOptimizePipeline(cmsGetPipelineContextID(*lut), lut, cmsUInt32Number(intentBeingMade), &optimisedIn,
                         &optimisedOut, flags);
    worker->lut = *lut;
    worker->inChannels = T_CHANNELS(in);
    worker->outChannels = T_CHANNELS(out);
    // An optimisation that chose other formats has the formatters of those read and write; the one
    // format change the loop knows is 8-bit output marked optimised (the answer in the low byte).
    const bool lowByte = integers && T_BYTES(out) == 1 && optimisedOut == (out | OPTIMIZED_SH(1));
    const bool ownFormats = optimisedIn == in && (optimisedOut == out || lowByte);
    if (integers) {
        worker->inBytes = ownFormats ? T_BYTES(in) : 0;
        worker->outBytes = ownFormats ? T_BYTES(out) : 0;
        worker->lowByte = ownFormats && lowByte;
        if (worker->lowByte && worker->inBytes == 1 && worker->inChannels == 3 && worker->outChannels == 3)
            worker->matrixShaper = matrixShaperOf(*lut);
        if (!worker->matrixShaper && !worker->lowByte && worker->inBytes != 0 && worker->inChannels == 3)
            worker->tetrahedral = tetrahedralOf(*lut);
        *xform = integerPixels;
    } else {
        worker->inSide = ownFormats ? doubleSide(in) : DoubleSide::Other;
        worker->outSide = ownFormats ? doubleSide(out) : DoubleSide::Other;
        worker->stepsOnly = readSteps(*lut, worker->steps, worker->tables, worker->wordCurves) && !worker->steps.empty() &&
                            worker->steps.front().in == worker->inChannels &&
                            worker->steps.back().out == worker->outChannels;
        for (const Step& step : worker->steps)
            worker->tableSteps = worker->tableSteps || (step.kind == Step::Kind::Table && !step.tetrahedral);
        if (worker->stepsOnly && worker->inSide == DoubleSide::Unit && worker->steps.front().kind == Step::Kind::Curves) {
            const std::size_t n = std::size_t(worker->steps.front().in) * 256;
            worker->gridValues.reset(new (std::nothrow) std::atomic<cmsFloat32Number>[n]);
            for (std::size_t i = 0; worker->gridValues && i < n; ++i)
                worker->gridValues[i].store(std::numeric_limits<cmsFloat32Number>::quiet_NaN(), std::memory_order_relaxed);
        }
        worker->doubles = true;
        *xform = doublePixels;
    }
    *inputFormat = optimisedIn;
    *outputFormat = optimisedOut;
    *userData = worker;
    *freeUserData = freeWorker;
    return TRUE;
}

} // namespace

bool transformOneDouble(cmsHTRANSFORM handle, const double* in, double* out)
{
    auto* transform = static_cast<struct _cmstransform_struct*>(handle);
    const auto* w = static_cast<const Worker*>(_cmsGetTransformUserData(transform));
    if (!w || !w->doubles || w->inSide == DoubleSide::Other || w->outSide == DoubleSide::Other)
        return false;
    cmsFloat32Number a[cmsMAXCHANNELS] = {0}, b[cmsMAXCHANNELS] = {0};
    toFloats(*w, in, a);
    evaluate(*w, a, b);
    fromFloats(*w, b, out);
    return true;
}

cmsHTRANSFORM createTransform(cmsContext context, cmsHPROFILE input, cmsUInt32Number inputFormat, cmsHPROFILE output,
                              cmsUInt32Number outputFormat, cmsUInt32Number intent, cmsUInt32Number flags)
{
    IntentBeingMade scope(intent);
    return cmsCreateTransformTHR(context, input, inputFormat, output, outputFormat, intent, flags);
}

cmsHTRANSFORM createProofingTransform(cmsContext context, cmsHPROFILE input, cmsUInt32Number inputFormat,
                                      cmsHPROFILE output, cmsUInt32Number outputFormat, cmsHPROFILE proofing,
                                      cmsUInt32Number intent, cmsUInt32Number proofingIntent, cmsUInt32Number flags)
{
    // A soft proof (or a gamut check) ends on the output with the proofing intent; without either
    // Little CMS makes a plain transform with the first intent.
    IntentBeingMade scope(flags & (cmsFLAGS_SOFTPROOFING | cmsFLAGS_GAMUTCHECK) ? proofingIntent : intent);
    return cmsCreateProofingTransformTHR(context, input, inputFormat, output, outputFormat, proofing, intent,
                                         proofingIntent, flags);
}

cmsHTRANSFORM createExtendedTransform(cmsContext context, cmsUInt32Number profiles, cmsHPROFILE chain[],
                                      cmsBool blackPointCompensation[], cmsUInt32Number intents[],
                                      cmsFloat64Number adaptationStates[], cmsHPROFILE gamut,
                                      cmsUInt32Number gamutPosition, cmsUInt32Number inputFormat,
                                      cmsUInt32Number outputFormat, cmsUInt32Number flags)
{
    if (profiles == 0 || profiles > 255)
        return nullptr;
    IntentBeingMade scope(intents[profiles - 1]);
    return cmsCreateExtendedTransform(context, profiles, chain, blackPointCompensation, intents, adaptationStates,
                                      gamut, gamutPosition, inputFormat, outputFormat, flags);
}

bool installTransformWorkers(cmsContext context)
{
    static cmsPluginTransform plugin = [] {
        cmsPluginTransform p{};
        p.base.Magic = cmsPluginMagicNumber;
        p.base.ExpectedVersion = 2080; // the factory of whole buffers (lines and strides)
        p.base.Type = cmsPluginTransformSig;
        p.base.Next = nullptr;
        p.factories.xform = factory;
        return p;
    }();
    return cmsPluginTHR(context, &plugin) != FALSE;
}

} // namespace corvex
