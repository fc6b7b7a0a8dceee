/*
 * Turns a LinkBuildRequest into a device link through the engine. createLinkProfile() has
 * linkProfileParams() create and fill the parameter object, gathers the metadata map, adds both
 * sides' colours with setLinkData() and then starts the build. The request's link type picks a
 * helper that writes a link type and, for some types, a black generation into the same parameters.
 * The engine's sides are crossed against the request's: sides[0], the link's input, becomes the
 * engine's target, and sides[1] its source.
 */
#include "Cxf3LinkProfileFile.h"

#include "ColorToolsLogger.h"
#include "CorvexSDKWrapper.h"
#include "CorvexUtilities.h"
#include "Logger.h"
#include "PatchVec.h"

#include "CorvexPrinter.h"

#include <QCoreApplication>
#include <QVector>

#include <memory>

namespace {

// Parameter building and link-type steps report on the application's main log.
void mainError(const QMessageLogContext& location, const QString& message)
{
    Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))->error(location, message);
}

// These deleters let std::unique_ptr hand engine objects back through their own release functions,
// so an early return needs no clean-up code. A null pointer never reaches a deleter, so the result
// of a failed create call can be wrapped directly.
struct LinkParamsDeleter {
    void operator()(KvLinkProfileParams* p) const { KvLinkProfileParamsRelease(p); }
};
struct LinkMapDeleter {
    void operator()(KvNameValueMap* m) const { KvNameValueMapRelease(m); }
};
struct BlackDeleter {
    void operator()(KvBlackGeneration* b) const { KvBlackGenerationRelease(b); }
};
struct StringDeleter {
    void operator()(KvUniString* s) const { KvUniStringRelease(s); }
};
using BlackPtr = std::unique_ptr<KvBlackGeneration, BlackDeleter>;

// A side's perceptual setting as the engine takes it: one the profile did not carry (0, a profile of
// another program) is the neutral 50.
double perceptual(double value)
{
    // 0.5 and 100 pass unchanged, while 0, -5, 100.5 and NaN become 50.
    return value > 0 && value <= 100 ? value : 50.0;
}

} // namespace

Cxf3LinkProfileFile::Cxf3LinkProfileFile(LogStream* log) : Cxf3MeasurementFile1_1(log) {}
Cxf3LinkProfileFile::~Cxf3LinkProfileFile() = default;

// status is left as the caller passed it, so the false result alone tells that no link was built.
bool Cxf3LinkProfileFile::createLinkProfile(const LinkBuildRequest&, const QString&, int&, KvProgressControlRef)
{
    logError(LOG_HERE, QStringLiteral("Cxf3LinkProfileFile::saveProfile(%1): creating v1.0 profiles is not supported.")
                               .arg(filePath()));
    return false;
}

// The caller gets a plain pointer to a new object and must test it for null. The 1.0 object is
// returned like the other one and refuses later, in createLinkProfile().
Cxf3LinkProfileFile* Cxf3LinkProfileFile::create(const QString& path, int code)
{
    Cxf3LinkProfileFile* file = nullptr;
    if (code == 2)
        file = new Cxf3LinkProfileFile(KvCT::ColorToolsLogger::stream(0));
    else if (code == 3)
        file = new Cxf3LinkProfileFile1_1(KvCT::ColorToolsLogger::stream(0));
    if (file)
        file->setFilePath(path);
    return file;
}

Cxf3LinkProfileFile1_1::Cxf3LinkProfileFile1_1(LogStream* log) : Cxf3LinkProfileFile(log) {}
Cxf3LinkProfileFile1_1::~Cxf3LinkProfileFile1_1() = default;

int Cxf3LinkProfileFile1_1::gamutMappingCode(int colorMapping)
{
    switch (colorMapping) {
    case 0:
        return KV_LINK_GAMUT_RELATIVE_BPC;
    case 1:
        return KV_LINK_GAMUT_PERCEPTUAL;
    case 2:
        return KV_LINK_GAMUT_ABSOLUTE;
    case 3:
        return KV_LINK_GAMUT_RELATIVE;
    default:
        return -1;
    }
}

bool Cxf3LinkProfileFile1_1::createLinkProfile(const LinkBuildRequest& request, const QString& path, int& status,
                                               KvProgressControlRef progress)
{
    // status stays 0 until the engine build itself, so a failed preparation gives false together
    // with status 0. Judge the outcome by the result, not by status.
    status = 0;
    KvLinkProfileParamsRef raw = nullptr;
    if (!linkProfileParams(request, raw)) {
        logError(LOG_HERE, QStringLiteral("getLinkProfileParamsRefCopy() failed."));
        // linkProfileParams() can also refuse after handing the parameters out, when its link type
        // step fails, so they are released here. raw starts as null to tell that case from the
        // earlier refusals.
        if (raw)
            KvLinkProfileParamsRelease(raw);
        return false;
    }
    std::unique_ptr<KvLinkProfileParams, LinkParamsDeleter> params(raw);
    int local = 0;
    std::unique_ptr<KvNameValueMap, LinkMapDeleter> map(KvNameValueMapCreate(&local));
    if (!map || local != 0) {
        logError(LOG_HERE, QStringLiteral("Error calling KvNameValueMapCreate()"));
        return false;
    }
    CorvexUtilities::qMapToNameValueMap(map.get(), request.settings);
    // Both attach calls report into one variable. The second runs only while it is still 0, so a
    // first error is not overwritten and one test covers both.
    int attached = 0;
    CorvexSDKWrapper::attachQuorlenMetadata(map.get(), attached);
    if (attached == 0)
        CorvexSDKWrapper::attachDeviceLinkProfileNames(map.get(), request.sides[0].profilePath,
                                                       request.sides[1].profilePath, attached);
    if (attached != 0) {
        logError(LOG_HERE, QStringLiteral("Error attaching meta data"));
        return false;
    }
    // false files the link's input as the engine's target data, and true below files the
    // destination as its source data. linkProfileParams() crosses the perceptual looks and the
    // smoothing in the same way, so these places must change together.
    if (!setLinkData(params.get(), request.sides[0].patches, false, request.sides[0].condition,
                     request.sides[0].colorSpace)) {
        logError(LOG_HERE, QStringLiteral("Failed to set source data from %1 into link params.")
                                   .arg(request.sides[0].profilePath));
        return false;
    }
    if (!setLinkData(params.get(), request.sides[1].patches, true, request.sides[1].condition,
                     request.sides[1].colorSpace)) {
        logError(LOG_HERE, QStringLiteral("Failed to set destination data from %1 into link params.")
                                   .arg(request.sides[1].profilePath));
        return false;
    }
    std::unique_ptr<KvUniString, StringDeleter> file(newEngineString(path));
    // The returned reference serves just as proof that a profile was built. It is released at
    // once, and afterwards the pointer is compared with null but not used.
    KvProfileRef profile = KvLinkProfileCreateAdv(params.get(), file.get(), map.get(), progress, &status);
    if (profile)
        KvProfileRelease(profile);
    // A stopped build wrote nothing: it is not a success.
    return profile != nullptr && status == 0;
}

bool Cxf3LinkProfileFile1_1::setLinkData(KvLinkProfileParamsRef params, const PatchList_t& patches, bool engineSource,
                                         int condition, int colorSpace)
{
    if (patches.isEmpty())
        return false;
    PatchList_t copy = patches;
    KvCT::PatchVec vec(&copy);
    QVector<KvColorRef> targets, measurements;
    // A failure with the targets does not skip the measurements, so one run logs both problems.
    bool ok = true;
    if (!vec.kvTargets(colorSpace, targets)) {
        logError(LOG_HERE, QStringLiteral("Failed to add targets"));
        ok = false;
    }
    if (!vec.kvMeasurementsOfTypes(condition, KvCT::ColorTypeList({KV_CS_SPECTRAL, KV_CS_LAB}), measurements)) {
        logError(LOG_HERE, QStringLiteral("Failed to add measurements"));
        ok = false;
    }
    // The engine takes a single count for both arrays, so target and measurement must pair up one
    // to one. With 100 targets and 99 measurements, the count of 100 would lead past the end of
    // the second array.
    if (!ok || targets.size() != measurements.size())
        return false;
    // Starting at -1 makes a setter that leaves status untouched count as a failure.
    int status = -1;
    if (engineSource)
        KvLinkProfileParamsSetSourceData(params, targets.constData(), measurements.constData(), targets.size(), &status);
    else
        KvLinkProfileParamsSetTargetData(params, targets.constData(), measurements.constData(), targets.size(), &status);
    return status == 0;
}

bool Cxf3LinkProfileFile1_1::linkProfileParams(const LinkBuildRequest& request, KvLinkProfileParamsRef& out)
{
    // 29 is the value a LinkBuildSide starts with, so a side whose colour space was never filled
    // in stops here, before any engine object exists.
    const int destinationSpace = request.sides[1].colorSpace, sourceSpace = request.sides[0].colorSpace;
    if (destinationSpace == 29 || sourceSpace == 29) {
        mainError(LOG_HERE, QStringLiteral("Error getting colorspace."));
        return false;
    }
    int status = 0;
    std::unique_ptr<KvLinkProfileParams, LinkParamsDeleter> params(
        KvLinkProfileParamsCreate(destinationSpace, sourceSpace, &status));
    if (!params || status != 0) {
        mainError(LOG_HERE, QStringLiteral("Failed to create a reference to the profile params. "
                                               "KvLinkProfileParamsCreate() returned error code: %1")
                                    .arg(status));
        return false;
    }
    // check reads status by reference and so judges the latest engine call. It must directly
    // follow each setter, or the next one could overwrite an error.
    auto check = [&](const QString& call) {
        if (status == 0)
            return true;
        mainError(LOG_HERE, QStringLiteral("Failed calling %1 returned error code: %2").arg(call).arg(status));
        return false;
    };
    KvLinkProfileParamsRef p = params.get();
    KvLinkProfileParamsSetProfileVersion(p, request.profileVersion == 0 ? 2 : 4, &status);
    if (!check(QStringLiteral("KvLinkProfileParamsSetProfileVersion()")))
        return false;
    KvLinkProfileParamsSetGamutMapping(p, gamutMappingCode(request.colorMapping), &status);
    if (!check(QStringLiteral("KvLinkProfileParamsSetGamutMapping()")))
        return false;
    // The perceptual look of each side, the target's (sides[0]) first, then the source's.
    const struct {
        void (*set)(KvLinkProfileParamsRef, double, int*);
        double value;
        const char* call;
    } looks[] = {
        {KvLinkProfileParamsSetTargetPerceptualSaturation, perceptual(request.sides[0].saturation),
         "KvLinkProfileParamsSetTargetPerceptualSaturation()"},
        {KvLinkProfileParamsSetTargetPerceptualContrast, perceptual(request.sides[0].contrast),
         "KvLinkProfileParamsSetTargetPerceptualContrast()"},
        {KvLinkProfileParamsSetSourcePerceptualSaturation, perceptual(request.sides[1].saturation),
         "KvLinkProfileParamsSetSourcePerceptualSaturation()"},
        {KvLinkProfileParamsSetSourcePerceptualContrast, perceptual(request.sides[1].contrast),
         "KvLinkProfileParamsSetSourcePerceptualContrast()"},
    };
    for (const auto& look : looks) {
        look.set(p, look.value, &status);
        if (!check(QLatin1String(look.call)))
            return false;
    }
    // The ink limit is the destination's inks': an RGB destination has none, an RGB source's link to
    // a printer keeps it like any other.
    if (destinationSpace != KV_CS_RGB) {
        KvLinkProfileParamsSetInkLimit(p, request.totalInkCoverage, &status);
        if (!check(QStringLiteral("KvLinkProfileParamsSetInkLimit()")))
            return false;
    }
    // InkChannel order of the request, in the order the components are set, with their engine codes.
    static const struct {
        int channel, component;
        const char* name;
    } kComponents[7] = {{3, KV_LINK_COMPONENT_BLACK, "COMPONENT_BLACK"},     {0, KV_LINK_COMPONENT_CYAN, "COMPONENT_CYAN"},
                        {1, KV_LINK_COMPONENT_MAGENTA, "COMPONENT_MAGENTA"}, {2, KV_LINK_COMPONENT_YELLOW, "COMPONENT_YELLOW"},
                        {4, KV_LINK_COMPONENT_RED, "COMPONENT_RED"},         {5, KV_LINK_COMPONENT_GREEN, "COMPONENT_GREEN"},
                        {6, KV_LINK_COMPONENT_BLUE, "COMPONENT_BLUE"}};
    for (const auto& c : kComponents) {
        if (!request.preserve[c.channel])
            continue;
        // The arrays are indexed by ink channel, not by position in kComponents, where black
        // (channel 3) comes first. The solid ink mapping is sent one higher than requested: with
        // the default array, black's 1 goes out as 2 and cyan's 0 as 1. Inks that are not
        // preserved get no call at all.
        KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings(p, c.component, request.toneRange[c.channel],
                                                                        request.colorRange[c.channel],
                                                                        request.solidInkMapping[c.channel] + 1, &status);
        if (!check(QStringLiteral("KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings() with %1")
                       .arg(QLatin1String(c.name))))
            return false;
    }
    KvLinkProfileParamsSetSourceSmoothing(p, request.destinationSmoothing, &status);
    if (!check(QStringLiteral("KvLinkProfileParamsSetTargetSmoothing() with INPUT_DST")))
        return false;
    KvLinkProfileParamsSetTargetSmoothing(p, request.sourceSmoothing, &status);
    if (!check(QStringLiteral("KvLinkProfileParamsSetTargetSmoothing() with INPUT_SRC")))
        return false;
    KvLinkProfileParamsSetTableDimensions(p, request.gridPoints, &status);
    if (!check(QStringLiteral("KvLinkProfileParamsSetTableDimensions()")))
        return false;
    bool result = true;
    // The range test relies on the numeric order of the engine's colour space codes. A source
    // space outside it gets no link type, and the result stays true.
    if (sourceSpace >= KV_CS_RGB && sourceSpace <= KV_CS_CMYK4) {
        // For an RGB source, types 1 to 4 count as done without an engine call, while types 0 and
        // 5 are still set. The default linkType 1 therefore succeeds at once for RGB, but sends a
        // CMYK4 source through setProfileBlackGeneration().
        const bool rgb = sourceSpace == KV_CS_RGB;
        switch (request.linkType) {
        case 0:
            result = setColorLinkType(p);
            break;
        case 1:
            result = rgb || setProfileBlackGeneration(p, request);
            break;
        case 2:
            result = rgb || setPreserveBlackLinkType(p);
            break;
        case 3:
            result = rgb || setSaveInkBlackGeneration(p);
            break;
        case 4:
            result = rgb || setCustomBlackGeneration(p, request);
            break;
        case 5:
            result = setSpectralLinkType(p);
            break;
        default:
            result = false;
            break;
        }
    }
    // Ownership passes to the caller even when result is false, so the caller has to release the
    // parameters on both outcomes.
    out = params.release();
    return result;
}

namespace {

// The link type of the parameters; a refusal is logged with the type's name and the engine's status.
bool setLinkType(KvLinkProfileParamsRef params, int type, const char* typeName)
{
    int status = 0;
    KvLinkProfileParamsSetLinkType(params, type, &status);
    if (status != 0)
        mainError(LOG_HERE, QStringLiteral("Failed calling KvLinkProfileParamsSetLinkType(%1) with returned error code: %2")
                                    .arg(QLatin1String(typeName))
                                    .arg(status));
    return status == 0;
}

} // namespace

// Alone this serves link type 0 and sends no black generation. The profile, save-ink and custom
// variants call it first and then add theirs with setBlack().
bool Cxf3LinkProfileFile1_1::setColorLinkType(KvLinkProfileParamsRef params)
{
    return setLinkType(params, kKvLinkType_BlackGenParameters, "kKvLinkType_BlackGenParameters");
}

namespace {

// The callers hold black in a BlackPtr that releases their reference after this call, so ownership
// is not passed on here.
bool setBlack(KvLinkProfileParamsRef params, KvBlackGenerationRef black)
{
    int status = 0;
    KvLinkProfileParamsSetBlackGeneration(params, black, &status);
    if (status != 0)
        mainError(LOG_HERE,
                  QStringLiteral("Failed calling KvLinkProfileParamsSetBlackGeneration() with returned error code: %1").arg(status));
    return status == 0;
}

} // namespace

// The black generation comes out of the destination profile itself: its CxF text is fetched,
// unmarshalled as UTF-8 into printer parameters, and the black generation is copied from those
// into the link parameters.
bool Cxf3LinkProfileFile1_1::setProfileBlackGeneration(KvLinkProfileParamsRef params, const LinkBuildRequest& request)
{
    const QString path = request.sides[1].profilePath;
    if (path.isEmpty())
        return false;
    int status = 0;
    std::unique_ptr<KvUniString, StringDeleter> file(newEngineString(path));
    std::unique_ptr<KvUniString, StringDeleter> cxf(KvProfileGetCxfDataBuffer(file.get(), &status));
    if (!cxf || status != 0) {
        mainError(LOG_HERE, QStringLiteral("Failed calling KvProfileGetCxfDataBuffer() with returned error code: %1").arg(status));
        return false;
    }
    KvStreamHandle stream = KvCxf3OpenStream(&status);
    if (!stream)
        return false;
    const QByteArray utf8 = engineText(cxf.get()).toUtf8();
    KvProfileParamsRef printer = KvUnmarshalProfileParamsFromCxf3(stream, utf8.constData(), nullptr, &status);
    // From here on failures collect in ok instead of returning, because printer and stream are raw
    // handles released at the end of the method. The returns above leave only smart pointers to
    // clean up.
    bool ok = printer && status == 0;
    if (!ok)
        mainError(LOG_HERE, QStringLiteral("Failed calling KvUnmarshalProfileParamsFromCxf3() with returned error code: %1").arg(status));
    BlackPtr black;
    if (ok) {
        black.reset(KvProfilePrinterParamsBlackGenerationCopy(printer, &status));
        ok = black && status == 0;
        if (!ok)
            mainError(LOG_HERE,
                      QStringLiteral("Failed calling KvProfilePrinterParamsBlackGenerationCopy() with returned error code: %1").arg(status));
    }
    // The && chain sets the link type before the black generation and runs neither after an
    // earlier failure, so setBlack() gets no null from here.
    ok = ok && setColorLinkType(params) && setBlack(params, black.get());
    if (printer)
        KvProfileParamsRelease(printer);
    // Closing reports into its own variable and does not change the result.
    int closed = 0;
    KvCxf3CloseStream(stream, &closed);
    return ok;
}

bool Cxf3LinkProfileFile1_1::setPreserveBlackLinkType(KvLinkProfileParamsRef params)
{
    return setLinkType(params, kKvLinkType_PreserveBlackChannel, "kKvLinkType_PreserveBlackChannel");
}

bool Cxf3LinkProfileFile1_1::setSaveInkBlackGeneration(KvLinkProfileParamsRef params)
{
    int status = 0;
    // Read against the call in setCustomBlackGeneration(), this one has both switches on, a width
    // of 100 and no curve, hence two null pointers with a count of 0. Nothing of the request
    // enters it.
    BlackPtr black(KvBlackGenerationCreate(1, 1, 100.0, nullptr, nullptr, 0, 7, &status));
    if (!black || status != 0) {
        mainError(LOG_HERE, QStringLiteral("Failed calling KvBlackGenerationCreate() with returned error code: %1").arg(status));
        return false;
    }
    return setColorLinkType(params) && setBlack(params, black.get());
}

bool Cxf3LinkProfileFile1_1::setCustomBlackGeneration(KvLinkProfileParamsRef params, const LinkBuildRequest& request)
{
    // The printer settings' preset codes of the three curves: medium 3, light 1, heavy 5.
    static const int kPresets[3] = {3, 1, 5};
    // The range has to be checked before the table is read, as -1 or 3 would index outside
    // kPresets.
    if (request.blackCurve < 0 || request.blackCurve > 2) {
        mainError(LOG_HERE, QStringLiteral("Black curve %1 is not one of the three curves.").arg(request.blackCurve));
        return false;
    }
    const int code = kPresets[request.blackCurve];
    const double* k = nullptr;
    const double* l = nullptr;
    int count = 0;
    // This call returns its status instead of writing it through a pointer. With the request's
    // defaults it is asked for start 30, maximum 100 and code 3, and the curve it gives goes into
    // the black generation below with that same code.
    int status = KvBlackGenerationGetPresetBlackCurve(double(request.blackStart), double(request.maxBlack), code, &k, &l, &count);
    if (status != 0) {
        mainError(LOG_HERE, QStringLiteral("Failed calling KvBlackGenerationGetPresetBlackCurve() with returned error code: %1")
                                    .arg(status));
        return false;
    }
    BlackPtr black(KvBlackGenerationCreate(request.maximumBlack ? 1 : 0, request.intelligentBlack ? 1 : 0,
                                           double(request.blackWidth), k, l, count, code, &status));
    if (!black || status != 0) {
        mainError(LOG_HERE, QStringLiteral("Failed calling KvBlackGenerationCreate() with returned error code: %1").arg(status));
        return false;
    }
    return setColorLinkType(params) && setBlack(params, black.get());
}

// Unlike types 1 to 4, this one is set for RGB sources too.
bool Cxf3LinkProfileFile1_1::setSpectralLinkType(KvLinkProfileParamsRef params)
{
    return setLinkType(params, kKvLinkType_SpectralMatch, "kKvLinkType_SpectralMatch");
}
