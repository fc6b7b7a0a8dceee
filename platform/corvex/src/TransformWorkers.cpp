#include "TransformWorkers.h"

#include <lcms2_plugin.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

// Exported by Little CMS for its plug-ins (the optimisation it runs on a pipeline no factory took);
// its plug-in header does not declare it.
extern "C" cmsBool _cmsOptimizePipeline(cmsContext ContextID, cmsPipeline** PtrLut, cmsUInt32Number Intent,
                                        cmsUInt32Number* InputFormat, cmsUInt32Number* OutputFormat,
                                        cmsUInt32Number* dwFlags);

namespace corvex {

namespace {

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
    const double* matrix = nullptr;        // Matrix: out rows of in values
    const double* offset = nullptr;        // Matrix: null or out values
};

struct Worker {
    cmsPipeline* lut = nullptr; // the transform's pipeline (Little CMS keeps and frees it)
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

const std::array<cmsFloat32Number, 256> kGridSamples = [] {
    std::array<cmsFloat32Number, 256> samples{};
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = cmsFloat32Number(double(k) / 255.0);
    return samples;
}();

void freeWorker(cmsContext, void* data)
{
    delete static_cast<Worker*>(data);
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
            for (cmsUInt32Number i = 0; i < s.in; ++i)
                to[i] = cmsEvalToneCurveFloat(s.curves[i], from[i]);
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
            if (w.lowByte) {
                for (cmsUInt32Number c = 0; c < w.outChannels; ++c)
                    to[c] = cmsUInt8Number(out[c] & 0xFFu);
                to += w.outChannels;
            } else if (w.outBytes == 1) {
                for (cmsUInt32Number c = 0; c < w.outChannels; ++c)
                    to[c] = to8(out[c]);
                to += w.outChannels;
            } else {
                std::memcpy(to, out, w.outChannels * sizeof(cmsUInt16Number));
                to += w.outChannels * sizeof(cmsUInt16Number);
            }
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
    auto* worker = new (std::nothrow) Worker;
    if (!worker)
        return FALSE;
    // From here the transform is ours: Little CMS optimises only a pipeline no factory took. The
    // rendering intent plays no part in its optimisations.
    cmsUInt32Number optimisedIn = in, optimisedOut = out;
    _cmsOptimizePipeline(cmsGetPipelineContextID(*lut), lut, INTENT_PERCEPTUAL, &optimisedIn, &optimisedOut, flags);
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
