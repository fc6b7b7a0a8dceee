/*
 * Turns RGB drive values into the light of ten modelled displays and measures how well a profile
 * predicts it. Patches from targen or the engine pass through measureAll, which adds seeded noise.
 * The resulting Measured feeds either buildOurs or writeTi3, and runColprof then works on that
 * .ti3 file, so it must be written first under the same folder and name. The judge functions
 * compare a finished profile with the model's noiseless XYZ, never with the noisy measurements.
 * Failures come back as false, an empty list or huge errors rather than as exceptions.
 */
#include "OutsideDisplays.h"

#include "Corvex.h"
#include "CorvexCxf3.h"
#include "DisplayTestSupport.h"

#include <lcms2.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

namespace corvextest {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A power law with an offset (the toe), 0 at 0 and 1 at 1.
double toePower(double v, double offset, double gamma)
{
    // The value of the bare power at v = 0. Subtracting it and dividing by the remaining swing
    // pins both ends. For offset 0.04 and gamma 2.4 it is about 0.0004.
    const double floor = std::pow(offset / (1.0 + offset), gamma);
    return (std::pow((v + offset) / (1.0 + offset), gamma) - floor) / (1.0 - floor);
}

// The sRGB decoding curve. Its linear part reaches about 0.0031 at 0.04045, where the power law
// takes over without a visible step.
double srgbCurve(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// Gives XYZ with Y equal to luminance; y must not be 0. For x 0.64, y 0.33 and luminance 1 the
// result is about 1.939, 1, 0.091.
Xyz fromChromaticity(double x, double y, double luminance)
{
    return {{x / y * luminance, luminance, (1.0 - x - y) / y * luminance}};
}

// Primaries (columns) of chromaticities whose sum is a white of chromaticity wx, wy and luminance Y.
std::array<Xyz, 3> primariesFor(const double (&xy)[3][2], double wx, double wy, double luminance)
{
    // Each primary starts at luminance 1, because its chromaticity fixes only the ratios of X, Y
    // and Z. The factors s found below are therefore the primaries' luminances, and they add up to
    // that of the white.
    std::array<Xyz, 3> unit;
    for (int c = 0; c < 3; ++c)
        unit[std::size_t(c)] = fromChromaticity(xy[c][0], xy[c][1], 1.0);
    const Xyz white = fromChromaticity(wx, wy, luminance);
    // Solve sum s_c unit_c = white (Cramer's rule).
    auto det = [](const Xyz& a, const Xyz& b, const Xyz& c) {
        return a[0] * (b[1] * c[2] - b[2] * c[1]) - b[0] * (a[1] * c[2] - a[2] * c[1]) +
               c[0] * (a[1] * b[2] - a[2] * b[1]);
    };
    // Zero if the three chromaticities lay on one line. A new panel must have primaries that span
    // a triangle.
    const double d = det(unit[0], unit[1], unit[2]);
    const double s[3] = {det(white, unit[1], unit[2]) / d, det(unit[0], white, unit[2]) / d,
                         det(unit[0], unit[1], white) / d};
    std::array<Xyz, 3> out;
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k)
            out[std::size_t(c)][std::size_t(k)] = unit[std::size_t(c)][std::size_t(k)] * s[c];
    return out;
}

using corvextest::stepFailed;

// What each kind of display is made of: its name, primaries (x, y), white (x, y, luminance in cd/m2)
// and black (XYZ); its curves and how its channels mix are its own, in OutsideDisplay::xyz.
struct Panel {
    OutsideDisplay::Kind kind;
    const char* name;
    double xy[3][2];
    double whiteX, whiteY, luminance;
    Xyz black;
};

// Rows are found by kind, not by position, so their order is free, but each kind needs one. The
// luminance is the plain sum of the full primaries: losses, gains and the black are applied to it
// in OutsideDisplay::xyz.
const Panel kPanels[] = {
    {OutsideDisplay::TypicalLcd, "typical LCD", {{0.640, 0.330}, {0.300, 0.600}, {0.150, 0.060}}, 0.3100, 0.3300,
     151.5, {{0.17, 0.16, 0.30}}},
    {OutsideDisplay::WideGamut, "wide gamut", {{0.680, 0.310}, {0.210, 0.710}, {0.150, 0.050}}, 0.3127, 0.3290, 206.0,
     {{0.22, 0.23, 0.36}}},
    {OutsideDisplay::PowerLimitedPanel, "power-limited panel", {{0.675, 0.322}, {0.235, 0.705}, {0.140, 0.052}}, 0.3127,
     0.3290, 400.0, {{0.0004, 0.0004, 0.0006}}},
    {OutsideDisplay::LowEndBump, "low-end bump", {{0.645, 0.335}, {0.305, 0.595}, {0.152, 0.062}}, 0.3127, 0.3290,
     180.0, {{0.12, 0.12, 0.20}}},
    {OutsideDisplay::NarrowSteep, "narrow steep", {{0.585, 0.345}, {0.335, 0.555}, {0.158, 0.125}}, 0.3050, 0.3200,
     220.0, {{0.25, 0.26, 0.40}}},
    {OutsideDisplay::ClearSegmentProjector, "clear-segment projector", {{0.630, 0.345}, {0.310, 0.590}, {0.150, 0.070}},
     0.3000, 0.3250, 60.0, {{0.55, 0.58, 0.85}}},
    {OutsideDisplay::MixedLaws, "mixed laws", {{0.655, 0.330}, {0.285, 0.625}, {0.148, 0.058}}, 0.3127, 0.3290, 160.0,
     {{0.10, 0.11, 0.16}}},
    {OutsideDisplay::RedHump, "red hump", {{0.640, 0.332}, {0.298, 0.605}, {0.151, 0.061}}, 0.3130, 0.3295, 250.0,
     {{0.20, 0.21, 0.33}}},
    {OutsideDisplay::LaptopPanel, "laptop panel", {{0.625, 0.335}, {0.310, 0.580}, {0.155, 0.075}}, 0.3110, 0.3270,
     280.0, {{0.28, 0.29, 0.42}}},
    {OutsideDisplay::SCurveCrosstalk, "s-curve crosstalk", {{0.662, 0.326}, {0.272, 0.668}, {0.149, 0.056}}, 0.3140,
     0.3305, 320.0, {{0.16, 0.17, 0.26}}},
};

const Panel* panelOf(OutsideDisplay::Kind kind)
{
    for (const Panel& p : kPanels)
        if (p.kind == kind)
            return &p;
    return nullptr;
}

} // namespace

const char* OutsideDisplay::name() const
{
    const Panel* panel = panelOf(m_kind);
    return panel ? panel->name : "";
}

Xyz OutsideDisplay::xyz(const Rgb& rgb) const
{
    // Drive values are clamped to 0-1 first, since the power laws below would give NaN for a
    // negative base.
    Rgb v;
    for (int c = 0; c < 3; ++c)
        v[std::size_t(c)] = std::min(1.0, std::max(0.0, rgb[std::size_t(c)]));
    Xyz out{}, black{};
    Rgb c{};
    std::array<Xyz, 3> primaries;
    if (const Panel* panel = panelOf(m_kind)) {
        primaries = primariesFor(panel->xy, panel->whiteX, panel->whiteY, panel->luminance);
        black = panel->black;
    }
    // A factor common to all three channels. Only the kinds whose total light depends on the whole
    // colour change it from 1.
    double gain = 1.0;
    switch (m_kind) {
    case TypicalLcd: {
        // The sine is 0 at both ends of the drive, so blue's bend leaves black and full blue alone
        // and adds 5 % at the middle: 0.233 becomes 0.245.
        c = {{toePower(v[0], 0.04, 2.4), srgbCurve(v[1]),
              std::pow(v[2], 2.1) * (1.0 + 0.05 * std::sin(kPi * v[2]))}};
        break;
    }
    case WideGamut: {
        // The undimmed values are kept apart because each channel's loss depends on the others
        // before their own losses. At white, red and blue fall to 0.96 and green to 0.97.
        const Rgb plain{{toePower(v[0], 0.02, 2.2), std::pow(v[1], 2.3), toePower(v[2], 0.06, 2.1)}};
        // Each channel gives a little less where the others are lit.
        c = {{plain[0] * (1.0 - 0.03 * plain[1] - 0.01 * plain[2]), plain[1] * (1.0 - 0.02 * plain[2] - 0.01 * plain[0]),
              plain[2] * (1.0 - 0.04 * plain[0])}};
        break;
    }
    case PowerLimitedPanel: {
        c = {{std::pow(v[0], 2.25), std::pow(v[1], 2.2), toePower(v[2], 0.01, 2.3)}};
        // The power a colour draws, blue the least efficient; the panel dims everything as it grows.
        const double power = 0.27 * c[0] + 0.30 * c[1] + 0.43 * c[2];
        // The weights add up to 1, so full white draws power 1 and gets a gain of 1 / 1.22, about
        // 0.82. Full red draws 0.27 and keeps about 0.96.
        gain = 1.0 / (1.0 + 0.22 * std::pow(power, 1.3));
        break;
    }
    case LowEndBump: {
        // x e^(1-x) peaks at exactly 1 where x is 1, that is at level 4. At level 20 the bump adds
        // about 0.0015 and the power law 0.0036. Together that is 0.0051, a third of the 0.016
        // peak, which makes the curve dip.
        const double at = 4.0 / 255.0, bump = v[2] / at * std::exp(1.0 - v[2] / at);
        c = {{toePower(v[0], 0.03, 2.3), srgbCurve(v[1]), std::pow(v[2], 2.2) * (1.0 - 0.016) + 0.016 * bump}};
        break;
    }
    case NarrowSteep: {
        const Rgb plain{{toePower(v[0], 0.01, 2.6), std::pow(v[1], 2.75), toePower(v[2], 0.02, 2.8)}};
        c = {{plain[0] + 0.01 * plain[1], plain[1] + 0.008 * plain[0] + 0.006 * plain[2], plain[2] + 0.01 * plain[1]}};
        // The leakage lifts white to at most 1.014 in a channel (green). Dividing by 1.02 brings
        // every channel back below 1.
        for (double& x : c)
            x /= 1.02;
        break;
    }
    case ClearSegmentProjector: {
        c = {{std::pow(v[0], 2.2), std::pow(v[1], 2.2), toePower(v[2], 0.02, 2.1)}};
        // The clear segment adds light where the channels are lit together, most where all three are
        // (white 43 % above the sum of its primaries).
        const double together = std::min({c[0], c[1], c[2]}), pair = std::min(c[0], c[1]) + std::min(c[1], c[2]);
        // At white, together is 1 and pair is 2, so the gain is 1 + 0.33 + 0.10 = 1.43. Full
        // yellow has together 0 and pair 1, so it gains 5 %.
        gain = 1.0 + 0.33 * together + 0.05 * pair;
        break;
    }
    case MixedLaws: {
        // Red: a power 2.4 of the drive over a black level of a twentieth of the swing.
        const double lift = 0.05, floor = std::pow(lift, 2.4);
        // The lift is part of the drive, so the power never starts from 0. Taking off the floor,
        // about 0.00075, returns red to 0 at no drive and 1 at full; the panel's black is added
        // separately below.
        const double red = (std::pow(lift + (1.0 - lift) * v[0], 2.4) - floor) / (1.0 - floor);
        // Green: a power 2.5 with an offset, linear below 8 % (meeting it there).
        const double knee = 0.08, offset = 0.099;
        // The height of the power law at the knee, about 0.0107. The linear part is scaled to end
        // there, so the curve has no jump: a drive of 0.04 gives half of it.
        const double atKnee = std::pow((knee + offset) / (1.0 + offset), 2.5);
        const double green = v[1] < knee ? v[1] / knee * atKnee : std::pow((v[1] + offset) / (1.0 + offset), 2.5);
        c = {{red, green, std::pow(v[2], 1.9)}};
        break;
    }
    case RedHump: {
        const double at = 12.0 / 255.0, width = 5.0 / 255.0;
        // The last factor takes the hump to 0 at no drive, and 1 - v[0] below does the same at
        // full drive, so the ends of red's curve do not move. At level 12 the hump adds about
        // 0.0076 to a power of only 0.0008.
        const double hump =
            0.008 * std::exp(-0.5 * (v[0] - at) * (v[0] - at) / (width * width)) * std::min(1.0, v[0] / at);
        c = {{std::pow(v[0], 2.35) + hump * (1.0 - v[0]), toePower(v[1], 0.05, 2.25), std::pow(v[2], 2.25)}};
        break;
    }
    case LaptopPanel: {
        // sRGB's form at other powers: linear below 4 %, meeting the power there.
        auto law = [](double x, double g) {
            const double knee = 0.04, atKnee = std::pow((knee + 0.055) / 1.055, g);
            return x <= knee ? x / knee * atKnee : std::pow((x + 0.055) / 1.055, g);
        };
        c = {{law(v[0], 2.35), law(v[1], 2.45), law(v[2], 2.3)}};
        // A copy, because c is overwritten from products of all three channels. At white each
        // channel keeps 0.988, while a primary alone loses nothing.
        const Rgb plain = c;
        c = {{plain[0] * (1.0 - 0.012 * plain[1] * plain[2]), plain[1] * (1.0 - 0.012 * plain[0] * plain[2]),
              plain[2] * (1.0 - 0.012 * plain[0] * plain[1])}};
        break;
    }
    case SCurveCrosstalk: {
        // Each channel's drive takes a little of its neighbours' where it is itself dark.
        const Rgb driven{{v[0] + (1.0 - v[0]) * (0.03 * v[1] + 0.01 * v[2]), v[1] + (1.0 - v[1]) * (0.02 * v[0] + 0.02 * v[2]),
                          v[2] + (1.0 - v[2]) * (0.01 * v[0] + 0.03 * v[1])}};
        // A power at the low end, rolled off towards white: (1 + s) x^g / (x^g + s).
        auto law = [](double x, double g, double s) {
            // The factor 1 + s makes the curve end at exactly 1. For x 0.5, g 2.5 and s 0.6, p is
            // 0.177 and the result 0.364, well above the bare power. A smaller s rolls the
            // highlights off harder.
            const double p = std::pow(x, g);
            return (1.0 + s) * p / (p + s);
        };
        c = {{law(driven[0], 2.5, 0.6), law(driven[1], 2.6, 0.45), law(driven[2], 2.4, 0.75)}};
        break;
    }
    }
    for (int ch = 0; ch < 3; ++ch)
        for (int k = 0; k < 3; ++k)
            out[std::size_t(k)] += gain * c[std::size_t(ch)] * primaries[std::size_t(ch)][std::size_t(k)];
    // Runs before the black is added, so share is the emitted light alone. 151.5 is this panel's
    // luminance in kPanels and must change with it. At half light the loss is about 0.35 %.
    if (m_kind == TypicalLcd) {
        // The brightest light is compressed: 1 % at white.
        const double share = out[1] / 151.5;
        const double factor = 1.0 - 0.01 * std::pow(share, 1.5);
        for (double& x : out)
            x *= factor;
    }
    // Added after gain and compression, so the black is the same under every colour and is what
    // remains at zero drive.
    for (int k = 0; k < 3; ++k)
        out[std::size_t(k)] += black[std::size_t(k)];
    return out;
}

Xyz OutsideDisplay::measure(const Rgb& rgb, std::mt19937& random) const
{
    // The noise is relative and drawn separately for X, Y and Z, so dark colours get
    // proportionally small errors. The draws advance the caller's generator, which makes a
    // measurement depend on those taken before it.
    std::normal_distribution<double> noise(0.0, 0.002);
    Xyz v = xyz(rgb);
    for (double& x : v)
        x *= 1.0 + noise(random);
    return v;
}

std::string describe(const Errors& e)
{
    std::ostringstream out;
    out << "mean " << e.mean << ", 95th percentile " << e.p95 << ", max " << e.max;
    return out.str();
}

// Not PrinterTestData's run: a run cut off at its time still hands back what it wrote so far.
bool runTool(const QString& program, const QStringList& arguments, const QString& folder, int timeoutSeconds,
             QString* output)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // Error output is merged into standard output, so the text handed back also holds the tool's
    // complaints, which runColprof returns as its error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // False on a timeout and also when the program could not be started. Both end as a failed run.
    const bool finished = process.waitForFinished(timeoutSeconds * 1000);
    if (!finished) {
        process.kill();
        // Gives the killed process time to end before its output is read and the QProcess is
        // destroyed.
        process.waitForFinished(5000);
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // The exit code means something only after a normal exit, so a crash has to be ruled out as
    // well.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool haveArgyll()
{
    // One missing tool is enough to answer false, so a caller never starts a run that could only
    // go part of the way.
    for (const char* tool : {"targen", "colprof", "iccdump"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

std::vector<Rgb> targenPatches(int count, const QString& folder)
{
    // The count is part of the file name, so sets of different sizes can share a folder without
    // overwriting one another.
    const QString name = QStringLiteral("targen%1").arg(count);
    if (!runTool(QStringLiteral("targen"), {"-v0", "-d3", QStringLiteral("-f%1").arg(count), name}, folder, 120))
        return {};
    QFile file(QDir(folder).filePath(name + ".ti1"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    std::vector<Rgb> out;
    QStringList fields;
    bool format = false, data = false;
    int r = -1, g = -1, b = -1;
    while (!in.atEnd()) {
        const QStringList words = in.readLine().split(' ', QString::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        // Keywords are compared as whole words, so BEGIN_DATA further down does not match this
        // line.
        if (words[0] == "BEGIN_DATA_FORMAT") {
            format = true;
            continue;
        }
        if (words[0] == "END_DATA_FORMAT") {
            format = false;
            // Column positions come from the file's own format block. A missing name gives -1, and
            // then no row is accepted and the result stays empty.
            r = int(fields.indexOf("RGB_R"));
            g = int(fields.indexOf("RGB_G"));
            b = int(fields.indexOf("RGB_B"));
            continue;
        }
        if (format) {
            fields += words;
            continue;
        }
        if (words[0] == "BEGIN_DATA") {
            data = true;
            continue;
        }
        // Reading stops at the first END_DATA, so later tables in the file are ignored.
        if (words[0] == "END_DATA")
            break;
        // Only rows with as many words as there are fields are taken. The file's 0-100 becomes
        // 0-1: 50 is read as 0.5.
        if (data && r >= 0 && g >= 0 && b >= 0 && words.size() == fields.size())
            out.push_back({{words[r].toDouble() / 100.0, words[g].toDouble() / 100.0, words[b].toDouble() / 100.0}});
    }
    return out;
}

std::vector<Rgb> enginePatches(int initialCount, int gridPoints)
{
    std::vector<Rgb> out;
    int status = -1;
    KvProfileParamsRef params = KvProfileDisplayParamsCreate(&status);
    KvProfileDisplayParamsSetNumInitialPatchSet(params, initialCount, &status);
    if (gridPoints)
        KvProfileDisplayParamsSetNumIterativeGridPoints(params, gridPoints, &status);
    KvDisplayProfileObjectRef object = KvDisplayProfileObjectRefCreate(params, &status);
    // Set 0 is the initial patches and set 1 the grid, which is asked for only when grid points
    // were given. Without an object the loop does not run and the list stays empty.
    for (int which = 0; which < (gridPoints ? 2 : 1) && object; ++which) {
        int count = 0;
        KvColorRef* proposed = KvDisplayProfileObjectGetTargetPreview(object, &count, which, &status);
        for (int i = 0; proposed && i < count; ++i) {
            double v[3] = {0, 0, 0};
            KvColorGetCoordinates(proposed[i], v, &status);
            // The engine proposes levels of 0-255, while the models and Measured work in 0-1.
            // buildOurs multiplies by 255 again.
            out.push_back({{v[0] / 255.0, v[1] / 255.0, v[2] / 255.0}});
        }
        if (proposed)
            KvColorArrayRelease(proposed, count);
    }
    KvDisplayProfileObjectRefRelease(object);
    KvProfileParamsRelease(params);
    return out;
}

Measured measureAll(const OutsideDisplay& display, const std::vector<Rgb>& patches, unsigned seed)
{
    // One generator runs through the whole list. The same seed and patches repeat the same
    // measurements, but inserting a patch changes the noise of all that follow.
    std::mt19937 random(seed);
    Measured m;
    for (const Rgb& rgb : patches) {
        m.rgb.push_back(rgb);
        m.xyz.push_back(display.measure(rgb, random));
    }
    return m;
}

bool buildOurs(const Measured& measured, bool table, const QString& path, std::string& error)
{
    int status = -1;
    // Owned with its release function, so the early returns below free it. The object made from it
    // is declared later and is therefore released first.
    std::unique_ptr<KvProfileParams, void (*)(KvProfileParamsRef)> params(KvProfileDisplayParamsCreate(&status),
                                                                           KvProfileParamsRelease);
    KvProfileDisplayParamsSetApplyLinearVideoLuts(params.get(), 1, &status);
    KvProfileDisplayParamsSetProfileVersion(params.get(), 2, &status);
    KvProfileDisplayParamsSetProfileType(params.get(), table ? 0 : 1, &status);
    if (status != CX_SUCCESS) {
        error = stepFailed("parameters", status);
        return false;
    }
    std::unique_ptr<KvDisplayProfileObject, void (*)(KvDisplayProfileObjectRef)> object(
        KvDisplayProfileObjectRefCreate(params.get(), &status), KvDisplayProfileObjectRefRelease);
    if (status != CX_SUCCESS) {
        error = stepFailed("object", status);
        return false;
    }
    // Only the drive values are rescaled for the engine. The XYZ goes in as measured, in cd/m2.
    std::vector<std::array<double, 3>> levels;
    for (const Rgb& rgb : measured.rgb)
        levels.push_back({{rgb[0] * 255.0, rgb[1] * 255.0, rgb[2] * 255.0}});
    // The profile is built only if the patches were accepted, so error holds the message of the
    // step that failed.
    return corvextest::setDisplayPatches(object.get(), levels, measured.xyz, error) &&
           corvextest::buildAndSaveDisplayProfile(object.get(), "Outside display", path.toStdString(), error);
}

bool writeTi3(const Measured& measured, const QString& path)
{
    // The mean of all patches at exactly 1, 1, 1 serves as the white, which evens out some noise.
    // Two whites of Y 150 and 152 give 151. Without one there is nothing to normalise by, and no
    // file is written.
    Xyz white{};
    int whites = 0;
    for (std::size_t i = 0; i < measured.rgb.size(); ++i)
        if (measured.rgb[i] == Rgb{{1, 1, 1}}) {
            for (int k = 0; k < 3; ++k)
                white[std::size_t(k)] += measured.xyz[i][std::size_t(k)];
            ++whites;
        }
    if (!whites)
        return false;
    for (double& v : white)
        v /= whites;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    // The stream's default of 6 digits would round the measurements.
    out.setRealNumberPrecision(10);
    // The absolute white is written to the header because the rows below are relative to it. The
    // seven fields named must match the order in which each row is written.
    out << "CTI3\n\nDESCRIPTOR \"Calibration Target chart information 3\"\n"
        << "CREATED \"Sat Dec 19 09:00:00 2026\"\n"
        << "KEYWORD \"DEVICE_CLASS\"\nDEVICE_CLASS \"DISPLAY\"\n"
        << "KEYWORD \"COLOR_REP\"\nCOLOR_REP \"RGB_XYZ\"\n"
        << "KEYWORD \"LUMINANCE_XYZ_CDM2\"\nLUMINANCE_XYZ_CDM2 \"" << white[0] << " " << white[1] << " " << white[2]
        << "\"\nKEYWORD \"NORMALIZED_TO_Y_100\"\nNORMALIZED_TO_Y_100 \"YES\"\n\n"
        << "NUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\n\n"
        << "NUMBER_OF_SETS " << measured.rgb.size() << "\nBEGIN_DATA\n";
    for (std::size_t i = 0; i < measured.rgb.size(); ++i) {
        // All three components are divided by the white's Y, not each by its own, so the white
        // keeps its colour. With a white of Y 151.5, a patch of Y 75.75 is written as 50.
        out << i + 1;
        for (int k = 0; k < 3; ++k)
            out << " " << measured.rgb[i][std::size_t(k)] * 100.0;
        for (int k = 0; k < 3; ++k)
            out << " " << measured.xyz[i][std::size_t(k)] / white[1] * 100.0;
        out << "\n";
    }
    out << "END_DATA\n";
    return out.status() == QTextStream::Ok;
}

bool runColprof(const QString& folder, const QString& name, const QStringList& arguments, std::string& error)
{
    QString output;
    QStringList all = arguments;
    // The caller's options come first and the base name last. colprof derives both the .ti3 it
    // reads and the profile it writes from that name.
    all << "-D" << name << name;
    if (!runTool(QStringLiteral("colprof"), all, folder, 600, &output)) {
        error = output.toStdString();
        return false;
    }
    return true;
}

Errors judge(const OutsideDisplay& display, const QString& profilePath, int count)
{
    // A fixed seed gives every profile and display the same colours for a given count, so their
    // errors can be compared directly.
    std::mt19937 random(20261219);
    std::uniform_real_distribution<double> level(0.0, 1.0);
    std::vector<Rgb> colours;
    for (int i = 0; i < count; ++i) {
        // In this order: the three of one colour are drawn in turn.
        const double r = level(random), g = level(random), b = level(random);
        colours.push_back({{r, g, b}});
    }
    return judge(display, profilePath, colours);
}

Errors judge(const OutsideDisplay& display, const QString& profilePath, const std::vector<Rgb>& colours)
{
    // An unusable profile or an empty colour list returns these huge errors. Zeros would look like
    // a perfect profile.
    Errors e{1e9, 1e9, 1e9};
    cmsHTRANSFORM transform = corvextest::rgbToLabOf(profilePath.toLocal8Bit().toStdString());
    if (!transform || colours.empty()) {
        if (transform)
            cmsDeleteTransform(transform);
        return e;
    }
    // The white is the model's own, without noise and including its black, so the truth is adapted
    // from what the display really shows.
    const Xyz white = display.xyz({{1, 1, 1}});
    std::vector<double> errors;
    for (const Rgb& c : colours) {
        const double rgb[3] = {c[0], c[1], c[2]};
        cmsCIELab predicted;
        cmsDoTransform(transform, rgb, &predicted, 1);
        const cmsCIELab truth = labD50(display.xyz(c), white);
        errors.push_back(cmsCIE2000DeltaE(&truth, &predicted, 1, 1, 1));
    }
    cmsDeleteTransform(transform);
    // Sorting is what lets the percentile and the largest error be read off by position below.
    std::sort(errors.begin(), errors.end());
    e = Errors{};
    for (double v : errors)
        e.mean += v / double(errors.size());
    // The index is rounded down: 1000 colours give 0.95 * 999 = 949.05, so element 949. A single
    // colour gives element 0.
    e.p95 = errors[std::size_t(0.95 * double(errors.size() - 1))];
    e.max = errors.back();
    return e;
}

} // namespace corvextest
