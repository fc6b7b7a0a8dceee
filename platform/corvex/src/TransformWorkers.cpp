#include "TransformWorkers.h"

#include <lcms2_plugin.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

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

// One stage of a double pipeline the loop evaluates itself.
struct Step {
    enum class Kind { Curves, Matrix, XyzToLab, LabToXyz, Copy } kind;
    cmsUInt32Number in = 0, out = 0;
    cmsToneCurve* const* curves = nullptr; // Curves
    std::uint32_t identities = 0;          // Curves: bit i set when curve i is y = x (identityCurve)
    const double* matrix = nullptr;        // Matrix: out rows of in values
    const double* offset = nullptr;        // Matrix: null or out values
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
// optimisation leaves for a pipeline it resamples into a table: the same cell, the same fixed-point
// weights and rounding. For 8-bit input each channel's cell and weight are worked out once per
// value.
struct Tetrahedral3 {
    struct Axis {
        std::int32_t base = 0, step = 0, rest = 0; // offset of the cell's corner, to the next node, weight
    };
    const cmsUInt16Number* table = nullptr;
    cmsUInt32Number outputs = 0;
    std::int32_t opta[3] = {0, 0, 0};
    cmsUInt32Number domain[3] = {0, 0, 0};
    Axis axes8[3][256]; // channel (0 red: Little CMS's X), 8-bit value

    // The axis of a 16-bit input on channel c (X, Y, Z take opta 2, 1, 0).
    Axis axis(int c, cmsUInt16Number v) const
    {
        // Never negative: the division by 0xffff of Little CMS's signed arithmetic, unsigned.
        const std::uint32_t a = std::uint32_t(v) * domain[c];
        const std::int32_t f = std::int32_t(a + (a + 0x7fffu) / 0xffffu); // to the 16.16 domain
        const std::int32_t o = opta[2 - c];
        return {o * (f >> 16), v == 0xFFFFu ? 0 : o, f & 0xFFFF};
    }

    // One output per table entry of the cell: c0 the corner's, c1..c3 the differences along the
    // tetrahedron's edges as Order takes them.
    // Outputs: the table's outputs when the caller knows them (the loop unrolls), 0 to read them.
    template <int Order, int Outputs>
    void corners(const cmsUInt16Number* t, std::int32_t X1, std::int32_t Y1, std::int32_t Z1, std::int32_t rx,
                 std::int32_t ry, std::int32_t rz, cmsUInt16Number* out) const
    {
        const cmsUInt32Number n = Outputs > 0 ? cmsUInt32Number(Outputs) : outputs;
        for (cmsUInt32Number k = 0; k < n; ++k, ++t) {
            std::int32_t c1 = t[X1], c2 = t[Y1], c3 = t[Z1];
            const std::int32_t c0 = t[0];
            if (Order == 0) { c3 -= c2; c2 -= c1; c1 -= c0; }
            else if (Order == 1) { c2 -= c1; c1 -= c3; c3 -= c0; }
            else if (Order == 2) { c2 -= c3; c3 -= c1; c1 -= c0; }
            else if (Order == 3) { c3 -= c1; c1 -= c2; c2 -= c0; }
            else if (Order == 4) { c1 -= c3; c3 -= c2; c2 -= c0; }
            else { c1 -= c2; c2 -= c3; c3 -= c0; }
            const std::int32_t rest = c1 * rx + c2 * ry + c3 * rz + 0x8001;
            out[k] = cmsUInt16Number(cmsUInt16Number(c0) + ((rest + (rest >> 16)) >> 16));
        }
    }

    // Inline into the pixel loops: the call (its arguments on the stack, six registers saved) would
    // cost a sixth of a pixel's instructions.
    template <int Outputs>
    [[gnu::always_inline]] inline void run(const Axis& x, const Axis& y, const Axis& z, cmsUInt16Number* out) const
    {
        const cmsUInt16Number* t = table + x.base + y.base + z.base;
        const std::int32_t rx = x.rest, ry = y.rest, rz = z.rest;
        const std::int32_t X1 = x.step, Y1 = y.step, Z1 = z.step;
        // The tetrahedron holding the point, and its corners, as Little CMS orders them.
        if (rx >= ry) {
            if (ry >= rz)
                corners<0, Outputs>(t, X1, Y1 + X1, Z1 + Y1 + X1, rx, ry, rz, out);
            else if (rz >= rx)
                corners<1, Outputs>(t, X1 + Z1, Y1 + X1 + Z1, Z1, rx, ry, rz, out);
            else
                corners<2, Outputs>(t, X1, Y1 + Z1 + X1, Z1 + X1, rx, ry, rz, out);
        } else {
            if (rx >= rz)
                corners<3, Outputs>(t, X1 + Y1, Y1, Z1 + X1 + Y1, rx, ry, rz, out);
            else if (ry >= rz)
                corners<4, Outputs>(t, X1 + Z1 + Y1, Y1, Z1 + Y1, rx, ry, rz, out);
            else
                corners<5, Outputs>(t, X1 + Y1 + Z1, Y1 + Z1, Z1, rx, ry, rz, out);
        }
    }

    // run for this table's outputs: the unrolled loops of three and four, otherwise the general one.
    void runAny(const Axis& x, const Axis& y, const Axis& z, cmsUInt16Number* out) const
    {
        if (outputs == 3)
            run<3>(x, y, z, out);
        else if (outputs == 4)
            run<4>(x, y, z, out);
        else
            run<0>(x, y, z, out);
    }
};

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

struct Worker {
    cmsPipeline* lut = nullptr; // the transform's pipeline (Little CMS keeps and frees it)
    std::unique_ptr<MatrixShaper8> matrixShaper; // 8-bit RGB to 8-bit RGB that Little CMS made a matrix-shaper
    std::unique_ptr<Tetrahedral3> tetrahedral;   // three inputs that Little CMS resampled into one table
    cmsUInt32Number inChannels = 0, outChannels = 0;
    cmsUInt32Number inBytes = 0, outBytes = 0; // integer workers: 1 or 2; 0: Little CMS's formatters
    bool lowByte = false; // 8-bit output of an evaluator that leaves its answer in each word's low byte
    DoubleSide inSide = DoubleSide::Other, outSide = DoubleSide::Other;
    bool stepsOnly = false; // double workers: every stage is one of steps
    std::vector<Step> steps;
    // Double workers whose first step is curves on device values: each curve's value at the 256
    // samples of 8-bit values (k / 255 as Little CMS's float), worked out once. A sample that is
    // exactly one of those takes its value from here; any other goes through the curve.
    std::vector<cmsFloat32Number> gridValues; // channel c, sample k at c * 256 + k
};

constexpr std::array<cmsFloat32Number, 256> kGridSamples = []() constexpr {
    std::array<cmsFloat32Number, 256> samples{};
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = cmsFloat32Number(double(k) / 255.0);
    return samples;
}();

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

// The stages of a double pipeline as steps; false when one is of another kind.
bool readSteps(const cmsPipeline* lut, std::vector<Step>& steps)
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
        default: return false;
        }
        steps.push_back(step);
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
    for (const Step& s : w.steps) {
        switch (s.kind) {
        case Step::Kind::Curves:
            if (from == in && !w.gridValues.empty()) {
                for (cmsUInt32Number i = 0; i < s.in; ++i) {
                    const cmsFloat32Number v = from[i];
                    const int k = v >= 0.0f && v <= 1.0f ? int(v * 255.0f + 0.5f) : 0;
                    to[i] = kGridSamples[std::size_t(k)] == v ? w.gridValues[i * 256 + std::size_t(k)]
                                               : cmsEvalToneCurveFloat(s.curves[i], v);
                }
                break;
            }
            for (cmsUInt32Number i = 0; i < s.in; ++i) {
                const cmsFloat32Number v = from[i];
                // A linear curve (a profile's identity) gives v back without the library's power.
                to[i] = (s.identities >> i & 1u) && v >= -kIdentityRange && v <= kIdentityRange
                            ? v
                            : cmsEvalToneCurveFloat(s.curves[i], v);
            }
            break;
        case Step::Kind::Matrix:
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
    const cmsUInt32Number outputs = Outputs > 0 ? cmsUInt32Number(Outputs) : w.outChannels;
    cmsUInt16Number out[cmsMAXCHANNELS];
    for (cmsUInt32Number p = 0; p < pixels; ++p) {
        if (InBytes == 1) {
            t.run<Outputs>(t.axes8[0][from[0]], t.axes8[1][from[1]], t.axes8[2][from[2]], out);
            from += 3;
        } else {
            cmsUInt16Number v[3];
            std::memcpy(v, from, sizeof v);
            t.run<Outputs>(t.axis(0, v[0]), t.axis(1, v[1]), t.axis(2, v[2]), out);
            from += sizeof v;
        }
        if (OutBytes == 1) {
            for (cmsUInt32Number c = 0; c < outputs; ++c)
                to[c] = to8(out[c]);
            to += outputs;
        } else if (Outputs > 0) {
            std::memcpy(to, out, std::size_t(Outputs) * sizeof(cmsUInt16Number));
            to += std::size_t(Outputs) * sizeof(cmsUInt16Number);
        } else {
            for (cmsUInt32Number c = 0; c < outputs; ++c)
                std::memcpy(to + c * sizeof(cmsUInt16Number), out + c, sizeof(cmsUInt16Number));
            to += outputs * sizeof(cmsUInt16Number);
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
            // The input's samples into Little CMS's float units; the output's switch below is its
            // inverse, kept apart and written out in the pixel loop for its speed.
            const double* v = reinterpret_cast<const double*>(from);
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
            case DoubleSide::Other: from = fromInput(transform, in, from, stride->BytesPerPlaneIn); break;
            }
            if (w.inSide != DoubleSide::Other)
                from += w.inChannels * sizeof(double);
            if (w.stepsOnly)
                runSteps(w, in, out);
            else
                cmsPipelineEvalFloat(in, out, w.lut);
            // Little CMS's float units back into the output's samples: the inverse of the input's switch.
            double* o = reinterpret_cast<double*>(to);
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
            case DoubleSide::Other: to = toOutput(transform, out, to, stride->BytesPerPlaneOut); break;
            }
            if (w.outSide != DoubleSide::Other)
                to += w.outChannels * sizeof(double);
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
    const cmsInterpParams& p = *clut->Params;
    t->table = clut->Tab.T;
    t->outputs = p.nOutputs;
    for (int c = 0; c < 3; ++c) {
        t->opta[c] = std::int32_t(p.opta[c]);
        t->domain[c] = p.Domain[c];
    }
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
        worker->stepsOnly = readSteps(*lut, worker->steps) && !worker->steps.empty() &&
                            worker->steps.front().in == worker->inChannels &&
                            worker->steps.back().out == worker->outChannels;
        if (worker->stepsOnly && worker->inSide == DoubleSide::Unit && worker->steps.front().kind == Step::Kind::Curves) {
            const Step& first = worker->steps.front();
            worker->gridValues.resize(std::size_t(first.in) * 256);
            for (cmsUInt32Number c = 0; c < first.in; ++c)
                for (std::size_t k = 0; k < 256; ++k)
                    worker->gridValues[c * 256 + k] = cmsEvalToneCurveFloat(first.curves[c], kGridSamples[k]);
        }
        *xform = doublePixels;
    }
    *inputFormat = optimisedIn;
    *outputFormat = optimisedOut;
    *userData = worker;
    *freeUserData = freeWorker;
    return TRUE;
}

} // namespace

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
