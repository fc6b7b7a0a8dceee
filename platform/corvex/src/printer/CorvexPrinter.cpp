// The C interface of printer profiling: progress controls, parameter read-back, black curves and the
// profile builds.
#include "CorvexPrinter.h"

#include "ColorConverter.h"
#include "ColorMath.h"
#include "Colorimetry.h"
#include "Cxf3Document.h"
#include "IccFile.h"
#include "PrinterBuild.h"
#include "PrinterObjects.h"
#include "RecentResults.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <tuple>

using namespace corvex;
using namespace corvex::printer;

namespace {

// A stored value wins even when it is 0; only a missing name gives the fallback. The lookup uses
// find, so reading never adds a key, which matters because the Has... functions below test for the
// presence of keys.
double numberOr(const ParamsData& p, const char* name, double fallback)
{
    auto it = p.numbers.find(name);
    return it == p.numbers.end() ? fallback : it->second;
}

// Inks count from 1, so index 2 gives "InkGeneration2.", which callers complete with a field name
// such as "HueLikeness". settingsOf and the extra-ink query share this spelling of the keys.
std::string inkPrefix(int index)
{
    if (index < 1 || index > 4)
        failArgument(CX_OUT_OF_RANGE, "ink index " + std::to_string(index) + " is outside 1-4");
    return "InkGeneration" + std::to_string(index) + ".";
}

// A2B grid points of a table-size code for a device of dim channels, B2A grid points of a code.
int a2bPoints(int code, int dim)
{
    // Per channel count 3-8; more channels take fewer points, so that a table stays below 1.2 M nodes.
    static const int points[6][4] = {{17, 33, 45, 65}, {9, 17, 23, 33}, {7, 11, 13, 15},
                                     {6, 9, 9, 11}, {5, 7, 7, 7}, {5, 5, 5, 5}};
    // Both values index the table, so both are checked before it is read.
    if (code < 1 || code > 4 || dim < 3 || dim > 8)
        failArgument(CX_BAD_PARAMETER, "table quality " + std::to_string(code) + " is outside 1-4, or " +
                                       std::to_string(dim) + " channels outside 3-8");
    // The row is the channel count less 3, the column the code less 1: 4 channels with code 2 give
    // 17 points per channel.
    return points[dim - 3][code - 1];
}

int b2aPoints(int code)
{
    // B2A tables start from a three-component colour whatever the device, so the points depend on
    // the code alone. Code 2 gives 33 points, or 35937 nodes.
    static const int points[4] = {17, 33, 45, 65};
    if (code < 1 || code > 4)
        failArgument(CX_BAD_PARAMETER, "table quality " + std::to_string(code) + " is outside 1-4");
    return points[code - 1];
}

// Checks a caller's black curve before it is copied into a rule. Equal neighbouring positions
// pass; only a falling position is refused.
void checkCurve(const double* k, const double* l, int count)
{
    // The count is tested before the pointers, so an empty curve with null arrays is reported as
    // having too few points, not as a missing array.
    if (count < 2)
        failArgument(CX_BAD_PARAMETER, "the black curve has " + std::to_string(count) + " points, fewer than 2");
    CORVEX_REQUIRE_POINTERS(k, l);
    for (int i = 0; i < count; ++i) {
        // Finiteness comes before the order test, because any comparison with NaN is false and a
        // NaN position would otherwise pass as not falling.
        if (!std::isfinite(k[i]) || !std::isfinite(l[i]))
            failArgument(CX_BAD_VALUE, "point " + std::to_string(i) + " of the black curve is not finite");
        if (i > 0 && l[i] < l[i - 1])
            failArgument(CX_BAD_VALUE, "the black curve's positions fall at point " + std::to_string(i) +
                                       ": they must not decrease");
    }
}

// Translates the named parameters into build settings. Missing values take defaults. Out-of-range
// values are clamped for smoothness, gray neutralizing and the ink limit, but refused for table
// sizes and the rendering type. The defaults repeat those of the read-back functions below, so
// change both together.
BuildSettings settingsOf(const ParamsData& p, int channels)
{
    BuildSettings s;
    // Codes 0, 2 and 3 select version 2 and all other values version 4.
    int version = integerValue(numberOr(p, "ProfileVersion", 4));
    // The program's version codes: 0 is version 2, 4 and above version 4.
    s.version = (version == 2 || version == 0 || version == 3) ? 2 : 4;
    // Only exactly 8 selects 8-bit tables; every other number falls back to 16.
    s.bits = integerValue(numberOr(p, "TableBitDepth", 16)) == 8 ? 8 : 16;
    s.a2bPoints = a2bPoints(integerValue(numberOr(p, "TableSizeAToB", 2)), channels);
    s.b2aPoints = b2aPoints(integerValue(numberOr(p, "TableSizeBToA", 2)));
    s.saturation = numberOr(p, "Saturation", 50);
    s.contrast = numberOr(p, "Contrast", 50);
    // The clamp also settles NaN: std::max keeps its first argument when the comparison is false,
    // so a NaN comes out as 0.
    s.smoothness = std::min(100.0, std::max(0.0, numberOr(p, "Smoothness", 50)));
    s.neutralizeGray = std::min(100.0, std::max(0.0, numberOr(p, "NeutralizeGray", 0)));
    // A document's unknown rendering is refused, not guessed.
    s.perceptualType = integerValue(numberOr(p, "PerceptualType", KV_PERCEPTUAL_STANDARD));
    if (s.perceptualType < KV_PERCEPTUAL_STANDARD || s.perceptualType > KV_PERCEPTUAL_SATURATED)
        fail(CX_BAD_PARAMETER, "PerceptualType " + std::to_string(s.perceptualType) + " is outside " +
                               std::to_string(KV_PERCEPTUAL_STANDARD) + "-" + std::to_string(KV_PERCEPTUAL_SATURATED));
    // Percent becomes a sum of ink fractions, held within 1 to 4: 300 gives 3.0, 50 gives 1.0 and
    // 450 gives 4.0. The upper bound stays 4 for devices with more than four inks too.
    s.inkLimit = std::min(4.0, std::max(1.0, numberOr(p, "InkLimit.Total", 300) / 100.0));
    // A stored curve counts only when both lists exist, have the same length and hold at least two
    // points. Anything else falls back silently to the preset, whereas a usable pair with falling
    // positions is an error.
    auto k = p.lists.find("BlackGeneration.K"), l = p.lists.find("BlackGeneration.L");
    if (k != p.lists.end() && l != p.lists.end() && k->second.size() >= 2 && k->second.size() == l->second.size()) {
        s.black.k = k->second;
        s.black.position = l->second;
        for (std::size_t i = 1; i < s.black.position.size(); ++i)
            if (s.black.position[i] < s.black.position[i - 1])
                fail(CX_ERROR_GET_BLACKGEN, "the black generation's positions fall at point " + std::to_string(i) +
                                            ": they must not decrease");
    } else {
        // The arguments are the black start, the maximum black and the curve type.
        // KvProfileCmykPlusNCreate asks for the same preset.
        presetBlackCurve(30, 100, 4, s.black.k, s.black.position);
    }
    // Maximum black: K rising from the paper to 100 % at the darkest neutral, as the print preview shows it.
    if (numberOr(p, "BlackGeneration.UseMaximumBlack", 0) != 0) {
        // This runs after the stored lists were read, so it replaces either a stored or a preset
        // curve. A stored curve with falling positions is still refused first, even with maximum
        // black on.
        s.black.position = {0.0, 100.0};
        s.black.k = {0.0, 100.0};
    }
    s.black.width = numberOr(p, "BlackGeneration.Width", 50);
    s.intelligentBlack = numberOr(p, "BlackGeneration.UseIntelligentBlack", 1) != 0;
    // The loop runs once per ink beyond CMYK: not at all for 3 or 4 channels, twice for 6.
    // a2bPoints has already refused more than 8 channels, so e stays within the 1-4 that inkPrefix
    // accepts.
    for (int e = 1; e <= channels - 4; ++e) {
        InkRule rule;
        const std::string prefix = inkPrefix(e);
        rule.hueLikeness = numberOr(p, (prefix + "HueLikeness").c_str(), 50);
        rule.neutralAmount = numberOr(p, (prefix + "NeutralAmount").c_str(), 0);
        rule.preserveGamut = numberOr(p, (prefix + "PreserveGamut").c_str(), 0) != 0;
        auto f = p.lists.find(prefix + "Fractions"), q = p.lists.find(prefix + "Percentages");
        // Without a usable pair of lists the rule keeps the demand and percent it was constructed
        // with; there is no preset here as there is for black.
        if (f != p.lists.end() && q != p.lists.end() && f->second.size() >= 2 && f->second.size() == q->second.size()) {
            for (std::size_t i = 1; i < f->second.size(); ++i)
                if (f->second[i] < f->second[i - 1])
                    fail(CX_BAD_VALUE, "the ink generation's fractions (" + prefix + "Fractions) fall at point " +
                                       std::to_string(i) + ": they must not decrease");
            rule.demand = f->second;
            rule.percent = q->second;
        }
        // Rules are appended in ink order, so the rule of extra ink e is found at index e - 1.
        s.extraInks.push_back(rule);
    }
    return s;
}

// The parameters' viewing illuminant; false without one.
bool viewingLight(const ParamsData& p, Spectrum& light)
{
    // A missing entry and an entry without colours both mean no illuminant, and light is then left
    // as it was. Callers must test the result before using it.
    auto it = p.colors.find("ViewIlluminant");
    if (it == p.colors.end() || it->second.empty())
        return false;
    // Only the first colour of the entry is used. The layout's count comes from the values
    // actually present, so a spectrum that does not match its layout throws instead of passing as
    // no illuminant.
    const CxfColor& c = it->second.front();
    SpectralLayout layout;
    layout.first = c.layout.first;
    layout.interval = c.layout.interval;
    layout.count = int(c.values.size());
    if (!layout.valid())
        fail(CX_BAD_VALUE, "a measured spectrum's values do not fit its layout");
    light = Colorimetry::resample(c.values.data(), layout);
    return true;
}

// XYZ under D50 of a measurement: Lab and other colorimetric colours as they are, spectra under the
// viewing illuminant of the parameters or D50. A viewing illuminant's colours are carried to D50 by the
// parameters' chromatic adaptation (Bradford unless set), as the eye adapts to the light, so that a
// colour keeps its appearance and the illuminant's white becomes D50's.
Vec3 measuredXYZ(const KvColor& color, const ParamsData& p)
{
    // Only spectra can be computed under another light. For all other measurements the viewing
    // illuminant and the adaptation method in the parameters have no effect.
    if (color.space != KV_CS_SPECTRAL)
        return ColorConverter::toXYZ(color);
    Spectrum light;
    if (!viewingLight(p, light))
        return ColorConverter::spectralXYZ(color, Colorimetry::instance().d50(), 0);
    const Vec3 xyz = ColorConverter::spectralXYZ(color, light, 0);
    const Vec3 white = Colorimetry::instance().whitePoint(light, 0);
    const Vec3 d50 = Colorimetry::instance().d50White();
    Vec3 adapted{};
    // An unknown method is noticed only here and in viewingAdaptation, that is, only when a
    // spectral measurement meets a viewing illuminant.
    if (!ColorMath::adapt(integerValue(numberOr(p, "ChromaticAdaptation", KV_CAT_BRADFORD)), xyz, white, d50, adapted))
        fail(CX_BAD_PARAMETER, "ChromaticAdaptation is no known chromatic adaptation");
    return adapted;
}

// The adaptation measuredXYZ applies to spectra under the parameters' viewing illuminant, as a matrix;
// false when the measurements are not spectra, there is no illuminant, it is D50's white or the
// parameters adapt nothing.
bool viewingAdaptation(const ParamsData& p, const KvColorRef* measurements, int count, Mat3& matrix)
{
    // One spectral measurement is enough, so the search stops at the first.
    bool spectral = false;
    for (int i = 0; i < count && !spectral; ++i)
        spectral = object(measurements[i]).space == KV_CS_SPECTRAL;
    const int method = integerValue(numberOr(p, "ChromaticAdaptation", KV_CAT_BRADFORD));
    Spectrum light;
    // The order of the tests matters: viewingLight runs last and fills light only when an
    // adaptation is still possible. On every false return the matrix is left unwritten.
    if (!spectral || method == KV_CAT_NONE || !viewingLight(p, light))
        return false;
    const Vec3 white = Colorimetry::instance().whitePoint(light, 0);
    const Vec3 d50 = Colorimetry::instance().d50White();
    // Dividing by Y compares only the colour of the two whites, so a brighter or dimmer light of
    // D50's colour also counts as D50. For illuminant A, X/Y is about 1.10 against D50's 0.96, far
    // beyond the tolerance.
    if (std::fabs(white[0] / white[1] - d50[0] / d50[1]) < 1e-4 && std::fabs(white[2] / white[1] - d50[2] / d50[1]) < 1e-4)
        return false;
    // The adaptation is linear: its columns are the adapted unit vectors.
    for (int col = 0; col < 3; ++col) {
        // The result for (1,0,0) becomes column 0, and so on. Multiplying the matrix by an XYZ
        // column vector then gives what adapt gives for that colour directly.
        Vec3 unit{{0, 0, 0}}, out{};
        unit[std::size_t(col)] = 1.0;
        if (!ColorMath::adapt(method, unit, white, d50, out))
            fail(CX_BAD_PARAMETER, "chromatic adaptation " + std::to_string(method) + " is no known method");
        for (int row = 0; row < 3; ++row)
            matrix[std::size_t(row)][std::size_t(col)] = out[std::size_t(row)];
    }
    return true;
}

// The build input of count patches: targets in the colour space of the parameters (or of the first
// target), measurements as XYZ D50.
BuildInput inputOf(const KvColorRef* targets, const KvColorRef* measurements, int count, const ParamsData& p)
{
    CORVEX_REQUIRE_POINTERS(targets, measurements);
    // This also guarantees that targets[0], read just below for the default colour space, exists.
    if (count < 20 || count > 100000)
        failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 20-100000 patches");
    BuildInput input;
    // The fallback argument is evaluated even when ColorSpace is set, so the first target must be
    // a valid handle in either case.
    input.space = integerValue(numberOr(p, "ColorSpace", object(targets[0]).space));
    // The channel count follows from the space: 4 for CMYK, 3 for RGB, and 5 to 8 for KV_CS_CMYK1
    // to KV_CS_CMYK4. The last formula relies on those four codes being consecutive.
    if (input.space == KV_CS_CMYK)
        input.channels = 4;
    else if (input.space == KV_CS_RGB)
        input.channels = 3;
    else if (input.space >= KV_CS_CMYK1 && input.space <= KV_CS_CMYK4)
        input.channels = 4 + input.space - KV_CS_CMYK1 + 1;
    else
        failArgument(CX_COLORSPACE_NOTSUPPORTED, "colour space " + std::to_string(input.space) +
                                                 " is neither RGB nor CMYK with up to four extra inks");
    for (int i = 0; i < count; ++i) {
        const KvColor& t = object(targets[i]);
        const KvColor& m = object(measurements[i]);
        // Values beyond the channel count are tolerated and ignored; too few would make the loop
        // below read past the end.
        if (t.space != input.space || int(t.values.size()) < input.channels)
            failArgument(CX_COLORSPACE_MISMATCH, "target " + std::to_string(i) +
                                                 " is not in the profile's colour space or has too few values");
        for (int c = 0; c < input.channels; ++c) {
            // Device values become fractions: an RGB value of 127.5 and an ink value of 50 both
            // give 0.5.
            double v = t.values[std::size_t(c)] / (input.space == KV_CS_RGB ? 255.0 : 100.0);
            // The negated range test also catches NaN. The small tolerance lets rounding noise at
            // the ends through, and the clamp below then removes it.
            if (!(v >= -1e-9 && v <= 1 + 1e-9))
                failArgument(CX_BAD_VALUE, "target " + std::to_string(i) + " has a device value outside 0-" +
                                           (input.space == KV_CS_RGB ? std::string("255") : std::string("100")));
            // device is one flat array: channel c of patch i is at i * channels + c, while xyz
            // holds one entry per patch. Both must grow in step, or colours would be paired with
            // the wrong patches.
            input.device.push_back(std::min(1.0, std::max(0.0, v)));
        }
        input.xyz.push_back(measuredXYZ(m, p));
    }
    return input;
}

// Adds to the numeric settings what the parameters alone do not give: metadata, which may be null,
// and the CxF3 text. The description comes from the parameters as UTF-8, with a general name when
// none is set.
BuildSettings settingsOf(const ParamsData& p, int channels, KvNameValueMapRef metadata, const std::string& cxf)
{
    BuildSettings settings = settingsOf(p, channels);
    if (metadata)
        settings.metadata = object(metadata).entries;
    settings.cxf = cxf;
    auto name = p.texts.find("Description");
    settings.description = name == p.texts.end() ? std::string("Printer profile") : utf8(name->second);
    return settings;
}

// Writes a built profile to path and hands it out opened.
KvProfileRef finish(std::vector<std::uint8_t> bytes, const std::string& path, const Progress& steps)
{
    // The last chance to stop: a process stopped before this point leaves no file at path.
    steps.check();
    // The file must be written before the bytes are moved into the handle's profile, because the
    // move leaves the vector without its content.
    writeFileAtomically(path, bytes, CX_FILE_CREATE_ERROR);
    auto profile = std::make_unique<KvProfile>();
    profile->icc = IccFile::fromMemory(std::move(bytes));
    return newHandle(std::move(profile));
}

// The common path of both build entry points. Handles, path, patches and parameters are all
// resolved before the long build starts, so a bad argument fails early and no file is written.
KvProfileRef build(const KvColorRef* targets, const KvColorRef* measurements, int count, KvUniStringRef path,
                   KvProfileParamsRef params, KvNameValueMapRef metadata, KvProgressControlRef progress,
                   const std::string& cxf)
{
    // p refers into the caller's params object, which must therefore stay alive until the build
    // returns.
    const ParamsData& p = object(params).data;
    KvProgressControl* control = progress ? &object(progress) : nullptr;
    std::string out = pathOf(path);
    BuildInput input = inputOf(targets, measurements, count, p);
    BuildSettings settings = settingsOf(p, input.channels, metadata, cxf);
    // viewingAdaptation fills settings.adaptation only when it returns true, so adapted tells
    // whether the matrix may be used.
    settings.adapted = viewingAdaptation(p, measurements, count, settings.adaptation);
    Progress steps(control);
    return finish(buildPrinterProfile(input, settings, steps), out, steps);
}

// The CxF3 document embedded in the profile at path, empty without one.
std::string embeddedCxf(KvUniStringRef path)
{
    // The status goes into a local and is not looked at, so a failed read counts as no embedded
    // document and does not stop the caller.
    int local = 0;
    KvUniStringRef text = KvProfileGetCxfDataBuffer(path, &local);
    if (!text)
        return std::string();
    std::string cxf = utf8(object(text).text);
    KvUniStringRelease(text);
    return cxf;
}

// The points of a curve (x and y, as many of each) into the caller's arrays of count entries:
// CX_BUFFER_TOO_SMALL unless count is the curve's size, CX_INVALID_PTR for a missing array.
void copyCurve(const std::vector<double>& x, const std::vector<double>& y, double* xOut, double* yOut, int count)
{
    // The size must match exactly. A count larger than the curve is refused with the same code, so
    // callers should ask for the number of points first.
    if (count != int(x.size()))
        failArgument(CX_BUFFER_TOO_SMALL, "count " + std::to_string(count) + " is not the curve's " +
                                          std::to_string(x.size()) + " points");
    // An empty curve succeeds without touching the arrays, so they may be null in that case.
    if (count == 0)
        return;
    CORVEX_REQUIRE_POINTERS(xOut, yOut);
    copyPoints(x, y, xOut, yOut);
}

} // namespace

extern "C" {

KvProgressControlRef KvProgressControlObjectCreate(int maximum, int* status)
{
    return guarded<KvProgressControlRef>(status, nullptr, [&] {
        if (maximum < 1)
            failArgument(CX_BAD_PARAMETER, "maximum " + std::to_string(maximum) + " is not positive");
        auto c = std::make_unique<KvProgressControl>();
        c->maximum = maximum;
        return newHandle(std::move(c));
    });
}

void KvProgressControlObjectRelease(KvProgressControlRef control) { releaseHandle(control); }

int KvProgressControlGetCurrentValue(KvProgressControlRef control, int* status)
{
    return guarded<int>(status, 0, [&] { return object(control).value.load(); });
}

void KvProgressControlStopProcess(KvProgressControlRef control, int* status)
{
    // This only raises a flag. The build ends at its next progress check, and finish checks once
    // more before it writes the file.
    guardedVoid(status, [&] { object(control).stop = true; });
}

int KvProgressControlIsStopped(KvProgressControlRef control, int* status)
{
    return guarded<int>(status, 0, [&] { return object(control).stop.load() ? 1 : 0; });
}

int KvProfilePrinterParamsGetProfileVersion(KvProfileParamsRef params, int* status)
{
    // The read-back functions return the stored number cut to its type, without the clamps and
    // code mapping of settingsOf: a ProfileVersion of 0 reads as 0 here, though the build makes
    // version 2 of it.
    return guarded<int>(status, 0, [&] { return int(numberOr(object(params).data, "ProfileVersion", 4)); });
}
int KvProfilePrinterParamsGetColorSpace(KvProfileParamsRef params, int* status)
{
    // CMYK here may just mean that nothing is stored; inputOf then goes by the first target's
    // space instead.
    return guarded<int>(status, 0, [&] { return int(numberOr(object(params).data, "ColorSpace", KV_CS_CMYK)); });
}
double KvProfilePrinterParamsGetSaturation(KvProfileParamsRef params, int* status)
{
    return guarded<double>(status, 0.0, [&] { return numberOr(object(params).data, "Saturation", 50); });
}
double KvProfilePrinterParamsGetSmoothness(KvProfileParamsRef params, int* status)
{
    return guarded<double>(status, 0.0, [&] { return numberOr(object(params).data, "Smoothness", 50); });
}
double KvProfilePrinterParamsGetContrast(KvProfileParamsRef params, int* status)
{
    return guarded<double>(status, 0.0, [&] { return numberOr(object(params).data, "Contrast", 50); });
}
double KvProfilePrinterParamsGetNeutralizeGray(KvProfileParamsRef params, int* status)
{
    return guarded<double>(status, 0.0, [&] { return numberOr(object(params).data, "NeutralizeGray", 0); });
}
int KvProfilePrinterParamsGetPerceptualType(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return int(numberOr(object(params).data, "PerceptualType", 0)); });
}
int KvProfilePrinterParamsGetTableBitDepth(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return int(numberOr(object(params).data, "TableBitDepth", 16)); });
}
int KvProfilePrinterParamsGetTableSizeAToBEnum(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return int(numberOr(object(params).data, "TableSizeAToB", 2)); });
}
int KvProfilePrinterParamsGetTableSizeBToAEnum(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return int(numberOr(object(params).data, "TableSizeBToA", 2)); });
}
int KvProfilePrinterParamsGetChromaticAdaptation(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] {
        return int(numberOr(object(params).data, "ChromaticAdaptation", KV_CAT_BRADFORD));
    });
}
double KvProfilePrinterParamsGetGeometry(KvProfileParamsRef params, int* status)
{
    return guarded<double>(status, 0.0, [&] { return numberOr(object(params).data, "Geometry", 45); });
}
void KvProfilePrinterParamsSetGeometry(KvProfileParamsRef params, double degrees, int* status)
{
    KvProfileParamsSetNumber(params, "Geometry", degrees, status);
}

int KvProfilePrinterParamsHasInkLimit(KvProfileParamsRef params, int* status)
{
    // Tells whether a limit was stored, not whether one applies: without the key settingsOf still
    // uses 300 percent.
    return guarded<int>(status, 0, [&] { return object(params).data.numbers.count("InkLimit.Total") ? 1 : 0; });
}
KvInkLimitRef KvProfilePrinterParamsInkLimitCopy(KvProfileParamsRef params, int* status)
{
    return KvProfilePrinterParamsGetInkLimit(params, status);
}
double KvInkLimitGetInkValue(KvInkLimitRef inkLimit, int* status)
{
    return guarded<double>(status, 0.0, [&] { return double(object(inkLimit).total); });
}

int KvProfilePrinterParamsHasBlackGeneration(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] {
        // The width key stands for the whole group of black settings, so code that stores black
        // generation must store the width for it to be seen here.
        return object(params).data.numbers.count("BlackGeneration.Width") ? 1 : 0;
    });
}
KvBlackGenerationRef KvProfilePrinterParamsBlackGenerationCopy(KvProfileParamsRef params, int* status)
{
    return KvProfilePrinterParamsGetBlackGeneration(params, status);
}
int KvBlackGenerationGetBlackType(KvBlackGenerationRef black, int* status)
{
    return guarded<int>(status, 0, [&] {
        const KvBlackGeneration& b = object(black);
        // Maximum black wins when both flags are set, just as it replaces the curve in settingsOf.
        // The codes are 0 for maximum, 1 for intelligent and 2 for neither.
        return b.useMaximumBlack ? 0 : b.useIntelligentBlack ? 1 : 2;
    });
}
int KvBlackGenerationGetUseMaximumBlack(KvBlackGenerationRef black, int* status)
{
    return guarded<int>(status, 0, [&] { return object(black).useMaximumBlack ? 1 : 0; });
}
int KvBlackGenerationGetIsIntelligentBlackEnabled(KvBlackGenerationRef black, int* status)
{
    return guarded<int>(status, 0, [&] { return object(black).useIntelligentBlack ? 1 : 0; });
}
double KvBlackGenerationGetBlackWidth(KvBlackGenerationRef black, int* status)
{
    return guarded<double>(status, 0.0, [&] { return object(black).width; });
}
int KvBlackGenerationGetCurveType(KvBlackGenerationRef black, int* status)
{
    return guarded<int>(status, 0, [&] { return object(black).curveType; });
}
int KvBlackGenerationGetCurveNumberOfPoints(KvBlackGenerationRef black, int* status)
{
    // KvBlackGenerationGetCurvePoints accepts exactly this count.
    return guarded<int>(status, 0, [&] { return int(object(black).k.size()); });
}
void KvBlackGenerationGetCurvePoints(KvBlackGenerationRef black, double* k, double* l, int count, int* status)
{
    guardedVoid(status, [&] {
        const KvBlackGeneration& b = object(black);
        copyCurve(b.k, b.l, k, l, count);
    });
}

int KvProfilePrinterParamsHasExtraColorInkGeneration(KvProfileParamsRef params, int index, int* status)
{
    return guarded<int>(status, 0, [&] {
        // The neutral amount stands for the ink's whole group of settings. An index outside 1-4 is
        // an error, not a plain 0.
        return object(params).data.numbers.count(inkPrefix(index) + "NeutralAmount") ? 1 : 0;
    });
}
KvInkGenerationRef KvProfilePrinterParamsExtraColorInkGenerationCopy(KvProfileParamsRef params, int index,
                                                                    int* status)
{
    return KvProfilePrinterParamsGetExtraColorInkGeneration(params, index, status);
}
double KvInkGenerationGetNeutralAmount(KvInkGenerationRef generation, int* status)
{
    return guarded<double>(status, 0.0, [&] { return object(generation).neutralAmount; });
}
double KvInkGenerationGetHueLikeness(KvInkGenerationRef generation, int* status)
{
    return guarded<double>(status, 0.0, [&] { return object(generation).hueLikeness; });
}
int KvInkGenerationGetPreserveGamut(KvInkGenerationRef generation, int* status)
{
    return guarded<int>(status, 0, [&] { return object(generation).preserveGamut ? 1 : 0; });
}
int KvInkGenerationGetCurveNumberOfPoints(KvInkGenerationRef generation, int* status)
{
    // The count that KvInkGenerationGetCurvePoints requires; fractions and percentages are stored
    // as pairs.
    return guarded<int>(status, 0, [&] { return int(object(generation).fractions.size()); });
}
void KvInkGenerationGetCurvePoints(KvInkGenerationRef generation, double* fractions, double* percentages, int count,
                                   int* status)
{
    guardedVoid(status, [&] {
        const KvInkGeneration& g = object(generation);
        copyCurve(g.fractions, g.percentages, fractions, percentages, count);
    });
}

int KvBlackGenerationGetPresetBlackCurve(double blackStart, double maximumBlack, int curveType, const double** k,
                                         const double** l, int* count)
{
    int status = CX_SUCCESS;
    guardedVoid(&status, [&] {
        CORVEX_REQUIRE_POINTERS(k, l, count);
        // The arrays stay with the engine: one pair per distinct set of arguments, kept for the process.
        static std::mutex mutex;
        // A std::map never moves its entries when others are added, so pointers handed out earlier
        // stay valid. The key compares the doubles exactly, so a slightly different start makes a
        // new entry, and the map grows with each distinct set.
        static std::map<std::tuple<double, double, int>, std::pair<std::vector<double>, std::vector<double>>> kept;
        std::vector<double> kv, lv;
        // The curve is computed before the lock is taken and before the map is touched, so a
        // failure here leaves no empty entry behind.
        presetBlackCurve(blackStart, maximumBlack, curveType, kv, lv);
        std::lock_guard<std::mutex> lock(mutex);
        auto& entry = kept[std::make_tuple(blackStart, maximumBlack, curveType)];
        // An existing entry is never assigned again, since that could free the arrays earlier
        // callers still point to.
        if (entry.first.empty())
            entry = {kv, lv};
        *k = entry.first.data();
        *l = entry.second.data();
        *count = int(entry.first.size());
    });
    return status;
}

int KvBlackGenerationGetCurveInterpolation(const double* k, const double* l, int count, const double* positions,
                                           double* results, int positionCount)
{
    int status = CX_SUCCESS;
    guardedVoid(&status, [&] {
        // The curve is checked even when no positions are asked for, so a bad curve is reported in
        // either case.
        checkCurve(k, l, count);
        if (positionCount < 0)
            failArgument(CX_BAD_PARAMETER, "positionCount " + std::to_string(positionCount) + " is negative");
        if (positionCount == 0)
            return;
        CORVEX_REQUIRE_POINTERS(positions, results);
        BlackRule rule;
        rule.k.assign(k, k + count);
        rule.position.assign(l, l + count);
        // Each position is read before the result of the same index is written, so both arrays may
        // be the same one.
        for (int i = 0; i < positionCount; ++i)
            results[i] = rule.curve(positions[i]);
    });
    return status;
}

namespace {

// The extra-ink profiles of the last few sets of inks, as built (the build depends on the inks alone):
// the patch set pages ask for the profile of the inks they show again on every ink chosen and every
// refresh, and a build takes seconds.
using CmykPlusNProfiles = RecentResults<std::vector<Vec3>, std::vector<std::uint8_t>>;

CmykPlusNProfiles& cmykPlusNProfiles()
{
    // Created on first use, which the language makes thread-safe, and never destroyed, so it stays
    // usable while the process shuts down.
    static auto* profiles = new CmykPlusNProfiles;
    return *profiles;
}

} // namespace

// Builds a profile for CMYK with 1-4 extra inks from solid colours alone: labs[0] is the paper,
// the rest are the inks in channel order. Patches are computed by a simple ink model instead of
// being measured, then go through the normal printer build.
void KvProfileCmykPlusNCreate(const KvColorRef* labs, int count, KvUniStringRef path, int* status)
{
    guardedVoid(status, [&] {
        requirePointer(labs, "labs");
        // One paper and 5 to 8 inks.
        if (count < 6 || count > 9)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 6-9 solid colours");
        std::vector<Vec3> solids;
        for (int i = 0; i < count; ++i) {
            Vec3 xyz = ColorConverter::toXYZ(object(labs[i]));
            // The model divides by the paper and raises ratios to fractional powers, so zero,
            // negative or NaN components would spoil the patches. The negated test catches NaN as
            // well.
            for (double v : xyz)
                if (!(v > 0) || !std::isfinite(v))
                    failArgument(CX_BAD_VALUE, "solid colour " + std::to_string(i) +
                                               " has an XYZ value that is not positive and finite");
            solids.push_back(xyz);
        }
        const std::string out = pathOf(path);
        std::vector<std::uint8_t> kept;
        // The key is the list of XYZ values in order, so the same inks in another order are built
        // anew. Any further input that changes the build would have to join the key, or a kept
        // profile would be returned wrongly.
        if (cmykPlusNProfiles().find(solids, kept)) {
            writeFileAtomically(out, kept, CX_FILE_CREATE_ERROR);
            return;
        }
        BuildInput input;
        // A count of 6 gives 5 channels and KV_CS_CMYK1, a count of 9 gives 8 channels and
        // KV_CS_CMYK4.
        input.channels = count - 1;
        input.space = KV_CS_CMYK1 + (count - 6);
        // The model's patches: the paper, each solid, and a seeded spread over the device space.
        std::uint32_t seed = 12345;
        // A linear congruential generator whose unsigned arithmetic wraps at 32 bits. The upper 24
        // bits divided by 2^24 give a number from 0 to just below 1. The fixed seed makes the same
        // solids give the same patches on every run.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return double(seed >> 8) / double(1u << 24);
        };
        // 800 patches for 5 channels, 1160 for 8.
        const int patches = 200 + 120 * input.channels;
        for (int p = 0; p < patches; ++p) {
            std::vector<double> d(static_cast<std::size_t>(input.channels), 0.0);
            // Patch 0 keeps all inks at zero and is the paper; patches 1 to channels each print
            // one solid. In the remaining patches an ink is left out with a chance of one in four,
            // which adds patches with few inks; otherwise a second draw sets its amount.
            if (p > 0 && p <= input.channels)
                d[std::size_t(p - 1)] = 1.0;
            else if (p > input.channels)
                for (double& v : d)
                    v = next() < 0.25 ? 0.0 : next();
            // Each ink multiplies the paper by its own solid-to-paper ratio raised to the amount,
            // so ink densities add up. With paper at 80 and a solid at 20, an amount of 0.5 gives
            // 80 * 0.25^0.5 = 40, and an amount of 1 gives the solid's 20 again.
            Vec3 xyz = solids[0];
            for (int c = 0; c < input.channels; ++c)
                for (int k = 0; k < 3; ++k)
                    xyz[std::size_t(k)] *= std::pow(solids[std::size_t(c + 1)][std::size_t(k)] / solids[0][std::size_t(k)],
                                                    d[std::size_t(c)]);
            // The same layout as in inputOf: device values flat, patch after patch, with one XYZ
            // per patch.
            input.device.insert(input.device.end(), d.begin(), d.end());
            input.xyz.push_back(xyz);
        }
        BuildSettings settings;
        // The smallest table sizes: for 5 channels 7 A2B points per channel, and 17 points for
        // B2A.
        settings.a2bPoints = a2bPoints(1, input.channels);
        settings.b2aPoints = b2aPoints(1);
        // One full ink less than the device has: 4.0 for 5 channels, 7.0 for 8. This is set
        // directly, without the upper bound of 4 that settingsOf applies.
        settings.inkLimit = std::min(double(input.channels), 3.0 + (input.channels - 4));
        presetBlackCurve(30, 100, 4, settings.black.k, settings.black.position);
        settings.description = "CMYK+" + std::to_string(input.channels - 4) + " printer";
        // Without a progress control this build can be neither followed nor stopped by the caller.
        std::vector<std::uint8_t> bytes = buildPrinterProfile(input, settings, Progress(nullptr));
        writeFileAtomically(out, bytes, CX_FILE_CREATE_ERROR);
        // Kept only after both the build and the write have succeeded, so a failure is tried
        // afresh on the next call.
        cmykPlusNProfiles().keep(solids, bytes);
    });
}

KvProfileRef KvPrinterProfileCreate(const KvColorRef* targets, const KvColorRef* measurements, int count,
                                    KvUniStringRef path, KvProfileParamsRef params, KvNameValueMapRef metadata,
                                    KvProgressControlRef progress, int* status)
{
    return guarded<KvProfileRef>(status, nullptr, [&] {
        // No CxF3 document is passed on here, whatever EnableCxfData says; KvCxf3CreateProfileAdv
        // is the call that supplies one.
        return build(targets, measurements, count, path, params, metadata, progress, std::string());
    });
}

KvProfileRef KvCxf3CreateProfileAdv(KvStreamHandle stream, const KvColorRef* targets, const KvColorRef* measurements,
                                    KvUniStringRef path, int count, KvProfileParamsRef params,
                                    KvNameValueMapRef metadata, KvProgressControlRef progress, int* status)
{
    return guarded<KvProfileRef>(status, nullptr, [&] {
        std::string cxf;
        // On unless the parameters set it to 0, in which case the stream is not read at all.
        if (numberOr(object(params).data, "EnableCxfData", 1) != 0) {
            char* text = nullptr;
            int length = 0, local = 0;
            if (!KvCxf3WriteStream(stream, &text, &length, &local)) {
                // A failed write may still have handed out text, so it is released before the
                // error is raised.
                if (text)
                    KvUniCStringRelease(text);
                fail(local ? local : CX_CXF_MARSHAL_ERROR,
                     local ? std::string(KvLastErrorReason()) : std::string("the CxF3 stream cannot be written"));
            }
            // The text is taken by its length, not up to a terminating zero, and copied before the
            // buffer is released.
            cxf.assign(text, std::size_t(length));
            KvUniCStringRelease(text);
        }
        return build(targets, measurements, count, path, params, metadata, progress, cxf);
    });
}

KvProfileRef KvProfileCreateOptimizedAdv(KvUniStringRef inputProfile, const KvColorRef* targets,
                                         const KvColorRef* measurements, KvUniStringRef outputPath, int count,
                                         KvProfileParamsRef params, KvProgressControlRef progress,
                                         KvNameValueMapRef metadata, KvCxf3ProcessFileParamsRef processParams,
                                         int* status)
{
    return guarded<KvProfileRef>(status, nullptr, [&] {
        if (processParams)
            object(processParams);
        const ParamsData& p = object(params).data;
        KvProgressControl* control = progress ? &object(progress) : nullptr;
        const std::string out = pathOf(outputPath);
        // The profile and its embedded document are both read from the input path before finish
        // writes the output.
        auto original = IccFile::open(pathOf(inputProfile));
        // The verification patches pass the same checks as those of a new profile, including the
        // minimum of 20, and measuredXYZ treats their spectra the same way.
        BuildInput verification = inputOf(targets, measurements, count, p);
        // The original's embedded document goes with it (its chart, printer parameters and OBC data).
        const std::string cxf = numberOr(p, "EnableCxfData", 1) != 0 ? embeddedCxf(inputProfile) : std::string();
        BuildSettings settings = settingsOf(p, verification.channels, metadata, cxf);
        settings.adapted = viewingAdaptation(p, measurements, count, settings.adaptation);
        Progress steps(control);
        // The optimization is an argument of finish, so it is complete before the file is written,
        // and an error in it leaves the output path untouched.
        return finish(optimizePrinterProfile(*original, verification, settings, steps), out, steps);
    });
}

KvColorRef* KvOptimizedTargetCreateFromProfile(KvUniStringRef profile, int count, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        auto icc = IccFile::open(pathOf(profile));
        // Each row holds the device values of one target. The colours are created in the profile's
        // own colour space, which inputOf demands of targets when the parameters name that space
        // or none.
        std::vector<std::vector<double>> rows = optimizationTargets(*icc, count);
        return newColorArray(icc->colorSpaceCode(), rows);
    });
}

} // extern "C"
