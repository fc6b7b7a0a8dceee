/*
 * Runs a simulated display through display profiling and measures how good the result is.
 * LabDisplay turns drive values into XYZ; profileWithEngine shows it the engine's patches, feeds
 * back the readings and saves a profile. CalibratedDisplay puts a profile's video LUT in front of
 * the same display, and both the CIEDE2000 figures of judge and the .ti3 readings of writeLabTi3
 * are taken through it.
 */
#include "LabDisplays.h"

#include "Corvex.h"
#include "CorvexCxf3.h"
#include "DisplayTestSupport.h"

#include "TestLab.h"
#include "VirtualLab.h"

#include <QFile>
#include <QJsonArray>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <random>

namespace corvextest {

namespace {

using corvextest::stepFailed;

} // namespace

LabDisplay::LabDisplay(bool demanding) : m_lab(std::make_unique<lumeroc::test::TestLab>())
{
    if (demanding) {
        // The curves are what this display tries, so its channels add up (the default display's do not).
        m_lab->set("display.toneCurves.red", QStringLiteral("srgb"));
        m_lab->set("display.toneCurves.green", 2.4);
        m_lab->set("display.toneCurves.blue", QJsonArray{0.0, 0.012, 0.045, 0.1, 0.18, 0.29, 0.42, 0.58, 0.77, 1.0});
        m_lab->set("display.whitePoint", QJsonArray{0.300, 0.315});
        m_lab->set("display.whiteLuminance", 180.0);
        m_lab->set("display.blackLevel", 0.4);
        m_lab->set("display.blackPoint", QJsonValue(QJsonValue::Undefined));
        m_lab->set("display.channelInteraction", 0.0);
        m_lab->set("display.brightnessLimit", 0.0);
    }
    QString error;
    // The settings above go in before load builds the model. If it returns null, valid() is false,
    // error() has the reason, and xyz must not be called because it dereferences the model.
    m_model = m_lab->load(&error);
    if (!m_model)
        m_error = error.toStdString();
}

// Defined here, where TestLab and VirtualLab are complete types; the header only declares them,
// and unique_ptr needs the full type to delete.
LabDisplay::~LabDisplay() = default;

Xyz LabDisplay::xyz(const Rgb& drive) const
{
    const virtuallab::Xyz v =
        m_model->colorimetry().absoluteXyz(m_model->display().emission(drive[0], drive[1], drive[2]));
    return {{v.X, v.Y, v.Z}};
}

// Keeps a reference to the display, which must outlive this object.
CalibratedDisplay::CalibratedDisplay(const LabDisplay& display, cmsHPROFILE profile) : m_display(display)
{
    // The curves in the tag belong to the profile, so they are duplicated and the profile may be
    // closed afterwards. Without the tag m_vcgt stays null and valid() is false.
    auto* vcgt = static_cast<cmsToneCurve**>(cmsReadTag(profile, cmsSigVcgtTag));
    for (int c = 0; c < 3 && vcgt; ++c)
        m_vcgt[c] = cmsDupToneCurve(vcgt[c]);
}

CalibratedDisplay::~CalibratedDisplay()
{
    for (cmsToneCurve* c : m_vcgt)
        if (c)
            cmsFreeToneCurve(c);
}

Xyz CalibratedDisplay::xyz(const Rgb& rgb) const
{
    Rgb drive;
    for (int c = 0; c < 3; ++c)
        drive[std::size_t(c)] = cmsEvalToneCurveFloat(m_vcgt[c], float(rgb[std::size_t(c)]));
    return m_display.xyz(drive);
}

Errors CalibratedDisplay::judge(cmsHPROFILE profile) const
{
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM transform = lab ? cmsCreateTransform(profile, TYPE_RGB_DBL, lab, TYPE_Lab_DBL,
                                                       INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE)
                                  : nullptr;
    // The transform no longer needs the Lab profile once it is created, so closing it here covers
    // both outcomes.
    if (lab)
        cmsCloseProfile(lab);
    // Huge figures keep a profile that Little CMS cannot use from looking like a perfect one.
    if (!transform)
        return {1e9, 1e9, 1e9};
    // The truth is taken relative to the calibrated display's own white, to match the relative
    // colorimetric intent of the transform.
    const Xyz white = xyz({{1, 1, 1}});
    // A fixed seed gives each judged profile the same 500 colours, so their figures can be
    // compared.
    std::mt19937 random(500);
    std::uniform_real_distribution<double> level(0.0, 1.0);
    std::vector<double> errors;
    for (int i = 0; i < 500; ++i) {
        const double rgb[3] = {level(random), level(random), level(random)};
        cmsCIELab predicted;
        cmsDoTransform(transform, rgb, &predicted, 1);
        const cmsCIELab truth = labD50(xyz({{rgb[0], rgb[1], rgb[2]}}), white);
        errors.push_back(cmsCIE2000DeltaE(&truth, &predicted, 1, 1, 1));
    }
    cmsDeleteTransform(transform);
    std::sort(errors.begin(), errors.end());
    Errors e;
    for (double v : errors)
        e.mean += v / double(errors.size());
    // 0.95 * 499 = 474.05 is cut to index 474, the 475th smallest of the 500 errors.
    e.p95 = errors[std::size_t(0.95 * double(errors.size() - 1))];
    e.max = errors.back();
    return e;
}

bool profileWithEngine(const LabDisplay& display, const LabCase& c, const QString& path, EngineRun& run,
                       std::string& error)
{
    int status = -1;
    Owned<KvProfileParams, KvProfileParamsRelease> params(KvProfileDisplayParamsCreate(&status));
    KvProfileDisplayParamsSetWhitePointCIEIlluminant(params.get(), 2, &status);
    KvProfileDisplayParamsSetGamma(params.get(), 2.2, &status);
    KvProfileDisplayParamsSetLuminanceType(params.get(), 0, &status);
    KvProfileDisplayParamsSetTargetLuminosity(params.get(), 120.0, &status);
    KvProfileDisplayParamsSetHitTargetLuminosity(params.get(), 1, &status);
    KvProfileDisplayParamsSetChromaticAdaptation(params.get(), KV_CAT_BRADFORD, &status);
    KvProfileDisplayParamsSetProfileVersion(params.get(), c.version, &status);
    KvProfileDisplayParamsSetProfileType(params.get(), c.profileType, &status);
    KvProfileDisplayParamsSetNumInitialPatchSet(params.get(), 27, &status);
    KvProfileDisplayParamsSetNumIterativeGridPoints(params.get(), c.profileType ? 5 : 7, &status);
    if (status != CX_SUCCESS) {
        error = stepFailed("parameters", status);
        return false;
    }
    Owned<KvNameValueMap, KvNameValueMapRelease> metadata(KvNameValueMapCreate(&status));
    const char* const entries[3][2] = {{"CreatorApp", "Quorlen"}, {"MeasuredAmbient", "-1"}, {"ProjectorProfile", "False"}};
    for (const auto& entry : entries) {
        Owned<KvUniString, KvUniStringRelease> name(KvUniStringCreateWithUTF8(entry[0], &status));
        Owned<KvUniString, KvUniStringRelease> value(KvUniStringCreateWithUTF8(entry[1], &status));
        KvNameValueMapAddValue(metadata.get(), name.get(), value.get(), &status);
    }
    KvProfileDisplayParamsSetDictTagMap(params.get(), metadata.get(), &status);
    if (status != CX_SUCCESS) {
        error = stepFailed("metadata", status);
        return false;
    }
    Owned<KvDisplayProfileObject, KvDisplayProfileObjectRefRelease> object(
        KvDisplayProfileObjectRefCreate(params.get(), &status));
    if (status != CX_SUCCESS) {
        error = stepFailed("object", status);
        return false;
    }
    // Pass 0 takes the initial patches and pass 1 the grid; the first readings are handed over
    // before the second targets are asked for.
    for (int which = 0; which < 2; ++which) {
        int count = 0;
        KvColorRef* proposed = KvDisplayProfileObjectGetTargetPreview(object.get(), &count, which, &status);
        if (status != CX_SUCCESS) {
            error = stepFailed("targets", status);
            return false;
        }
        std::vector<std::array<double, 3>> levels, measured;
        for (int i = 0; i < count; ++i) {
            double v[3] = {0, 0, 0};
            KvColorGetCoordinates(proposed[i], v, &status);
            // Rounds to whole 8-bit codes: a proposed 127.6 is shown as 128/255. The engine is
            // then told the rounded level, so each reading belongs to the colour actually shown.
            const Rgb rgb{{std::round(v[0]) / 255.0, std::round(v[1]) / 255.0, std::round(v[2]) / 255.0}};
            run.shown.push_back(rgb);
            measured.push_back(display.xyz(rgb));
            levels.push_back({{rgb[0] * 255.0, rgb[1] * 255.0, rgb[2] * 255.0}});
        }
        // Released only after the loop has read the last colour, and before the check below that
        // can return early.
        KvColorArrayRelease(proposed, count);
        if (!corvextest::setDisplayPatches(object.get(), levels, measured, error))
            return false;
    }
    if (!corvextest::buildAndSaveDisplayProfile(object.get(), c.name, path.toStdString(), error))
        return false;
    // Set only on success, while run.shown is appended to along the way, so pass in an empty run
    // and ignore its patches after a failure.
    run.path = path;
    return true;
}

bool writeLabTi3(const QString& path, const std::vector<Rgb>& shown, const CalibratedDisplay& display,
                 Ti3Summary& summary)
{
    // Serves as both the header's absolute white and the divisor for the rows: with a white Y of
    // 120, a patch Y of 30 is written as 25.
    const Xyz white = display.xyz({{1, 1, 1}});
    // Built in memory first so that the digest covers the same bytes that go to disk.
    QByteArray bytes;
    QTextStream out(&bytes);
    out.setRealNumberPrecision(8);
    out << "CTI3\n\nDESCRIPTOR \"Argyll Calibration Target chart information 3\"\n"
        << "ORIGINATOR \"Argyll dispread\"\nCREATED \"Thu Dec 17 09:00:00 2026\"\n"
        << "KEYWORD \"DEVICE_CLASS\"\nDEVICE_CLASS \"DISPLAY\"\n"
        << "KEYWORD \"COLOR_REP\"\nCOLOR_REP \"RGB_XYZ\"\n"
        << "KEYWORD \"LUMINANCE_XYZ_CDM2\"\nLUMINANCE_XYZ_CDM2 \"" << white[0] << " " << white[1] << " " << white[2]
        << "\"\nKEYWORD \"NORMALIZED_TO_Y_100\"\nNORMALIZED_TO_Y_100 \"YES\"\n\n"
        << "NUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\n\n"
        << "NUMBER_OF_SETS " << shown.size() << "\nBEGIN_DATA\n";
    // The means below are running sums, so a reused summary has to start from zero.
    summary = Ti3Summary();
    int id = 1;
    for (const Rgb& rgb : shown) {
        const Xyz xyz = display.xyz(rgb);
        double row[6];
        for (int k = 0; k < 3; ++k) {
            row[k] = rgb[std::size_t(k)] * 100.0;
            row[3 + k] = xyz[std::size_t(k)] / white[1] * 100.0;
        }
        out << id++;
        for (int k = 0; k < 6; ++k) {
            out << " " << row[k];
            summary.means[std::size_t(k)] += row[k] / double(shown.size());
        }
        out << "\n";
    }
    out << "END_DATA\n";
    // QTextStream buffers its output; without the flush the digest and the file could lack the
    // last part.
    out.flush();
    summary.patches = int(shown.size());
    // FNV-1a of the file as written.
    summary.digest = 14695981039346656037ull;
    for (char byte : bytes) {
        // The cast keeps a negative char from sign-extending and flipping the upper bits of the
        // digest.
        summary.digest ^= std::uint8_t(byte);
        summary.digest *= 1099511628211ull;
    }
    QFile file(path);
    // Opened without the Text flag so line ends are not translated and the file matches the
    // digest; a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace corvextest
