/*
 * Turns a display profiling run into CxF colour sets, custom attributes and profile parameters,
 * and back. Saving gathers named sets from the patch kinds and the flare readings, adds them to
 * the stream with the parameters, then writes the file or returns the text. Each load entry first
 * parses its source into the stream and then shares readDisplayData, which restores patches, flare
 * and options in that order. Engine parameters and maps are freed by holders and colours copied
 * while reading by their reader, while colours gathered for saving stay with the patches they come
 * from.
 */
#include "Cxf3DisplayMeasurementFile.h"
#include "LogLocation.h"

#include "BridgeLog.h"
#include "ColorValue.h"
#include "CurrentWorkflow.h"
#include "CxfEngineString.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayProfileOptionsInfo.h"
#include "MeasuredColorValue.h"
#include "PatchVec.h"

#include <memory>

namespace {

// Saving and loading use this same condition, so readings return to the slot they were taken from.
constexpr int kEmissive = DisplayMeasurementInfo::kEmissive;

// A display's readings are the light it emits, in absolute XYZ (cd/m2), not colours under an
// illuminant: the document says so (an emissive colorimetric specification), so that a reader
// does not take them for D50 reflectance colorimetry.
void markEmitted(const QVector<KvColorRef>& colors)
{
    // The handles still belong to the measurements' own colour values, so the mark is set on those
    // and not on copies.
    for (KvColorRef color : colors) {
        int status = CX_SUCCESS;
        KvColorSetEmmisive(color, 1, &status);
    }
}
// Bounds the two name tables and the loops over the kinds. A further kind needs a name in both
// tables, or its object type would be an empty string.
constexpr int kKinds = 4;

bool wantsMeasurements(int step)
{
    return step == 19 || step == 39;
}

// The engine's blocks must go back through its own release call, not delete. The holder does that
// on every return path and skips it for null.
struct ParamsDeleter {
    void operator()(KvProfileParams* params) const { KvProfileDisplayParamsRelease(params); }
};
using ParamsHolder = std::unique_ptr<KvProfileParams, ParamsDeleter>;

struct MapDeleter {
    void operator()(KvNameValueMap* map) const { KvNameValueMapRelease(map); }
};
using MapHolder = std::unique_ptr<KvNameValueMap, MapDeleter>;

} // namespace

Cxf3DisplayMeasurementFile::Cxf3DisplayMeasurementFile(LogStream* log) : Cxf3MeasurementFile(log) {}

Cxf3DisplayMeasurementFile::~Cxf3DisplayMeasurementFile() = default;

QString Cxf3DisplayMeasurementFile::targetObjectType(int kind)
{
    // The index is the patch kind, so the order must match the measurement names below. The extra
    // target sets append a suffix to these names: kind 2 with "Lab" gives "SpotColorTargetLab".
    static const QString names[kKinds] = {QStringLiteral("Target"), QStringLiteral("OptTarget"),
                                          QStringLiteral("SpotColorTarget"), QStringLiteral("ImageExtractedTarget")};
    return kind >= 0 && kind < kKinds ? names[kind] : QString();
}

QString Cxf3DisplayMeasurementFile::measurementObjectType(int kind)
{
    static const QString names[kKinds] = {QStringLiteral("Measurement"), QStringLiteral("OptMeasurement"),
                                          QStringLiteral("SpotColorMeasurement"),
                                          QStringLiteral("ImageExtractedMeasurement")};
    return kind >= 0 && kind < kKinds ? names[kind] : QString();
}

const QString& Cxf3DisplayMeasurementFile::flareObjectType()
{
    static const QString name = QStringLiteral("FlareMeasurement");
    return name;
}

bool Cxf3DisplayMeasurementFile::saveToFile(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& measurements,
                                            const QString& path, bool includeMeasurements)
{
    // An empty map skips the attribute step, so the parameters keep just the attributes
    // createDisplayParams gave them.
    return saveToFile(options, measurements, QMap<QString, QString>(), path, includeMeasurements);
}

bool Cxf3DisplayMeasurementFile::saveToFile(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& measurements,
                                            const QMap<QString, QString>& attributes, const QString& path,
                                            bool includeMeasurements)
{
    ParamsHolder params(options.createDisplayParams(int(CurrentWorkflow::type())));
    if (!params) {
        logError(LOG_HERE, QStringLiteral("Failed to build KvProfileParamsRef from DisplayProfileOptionsInfo"));
        return false;
    }
    if (!attributes.isEmpty()) {
        int status = CX_SUCCESS;
        // Starts from the attributes the parameters already have, so that the caller's join them
        // instead of replacing them. If there are none to be had, an empty map takes their place,
        // and the status is reset so that the first failure does not count against it.
        MapHolder map(KvProfileDisplayParamsGetCustomAttributes(params.get(), &status));
        if (!map || status != CX_SUCCESS) {
            status = CX_SUCCESS;
            map.reset(KvNameValueMapCreate(&status));
        }
        if (!map || status != CX_SUCCESS || !fillEngineMap(map.get(), attributes)) {
            logError(LOG_HERE, QStringLiteral("Cxf3DisplayMeasurementFile::saveToFile(): custom attributes"));
            return false;
        }
        // Has to happen before the sets are added, because saveDisplayDataToCxf3 takes the custom
        // attributes from the parameters.
        KvProfileDisplayParamsSetCustomAttributes(params.get(), map.get(), &status);
        if (status != CX_SUCCESS) {
            logError(LOG_HERE, QStringLiteral("KvProfileDisplayParamsSetCustomAttributes() failed: Error %1").arg(status));
            return false;
        }
    }
    QList<DisplayColorSet> sets;
    // Nothing reaches path unless both steps succeed.
    if (!collectColorSets(measurements, includeMeasurements, sets) || !saveDisplayDataToCxf3(sets, params.get()))
        return false;
    return writeFile(path);
}

bool Cxf3DisplayMeasurementFile::saveToString(DisplayMeasurementInfo& measurements, KvProfileParamsRef displayParams,
                                              QString& text, bool includeMeasurements)
{
    QList<DisplayColorSet> sets;
    if (!collectColorSets(measurements, includeMeasurements, sets) || !saveDisplayDataToCxf3(sets, displayParams))
        return false;
    text = streamText();
    return !text.isEmpty();
}

bool Cxf3DisplayMeasurementFile::collectColorSets(DisplayMeasurementInfo& measurements, bool includeMeasurements,
                                                  QList<DisplayColorSet>& sets)
{
    for (int kind = 0; kind < kKinds; ++kind) {
        PatchList_t& patches = measurements.measurements(kind);
        if (patches.isEmpty())
            continue;
        KvCT::PatchVec vec(&patches);
        DisplayColorSet targets{targetObjectType(kind), {}};
        // A kind whose RGB targets cannot be had is logged and left out, and the other kinds are
        // still saved. Its measurements go too, since readKind ignores a kind without targets.
        if (!vec.kvTargets(KV_CS_RGB, targets.colors)) {
            BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Missing target colors from patch list"));
            continue;
        }
        sets.append(targets);
        // Readings travel only for a fully measured kind; a partly measured one is saved as
        // targets alone. The reader pairs readings and patches by position, so a gap would shift
        // those after it.
        if (includeMeasurements && measurements.isComplete(kind)) {
            DisplayColorSet measured{measurementObjectType(kind), {}};
            if (!vec.kvMeasurements(kEmissive, KV_CS_XYZ, measured.colors)) {
                BridgeLog::error(BridgeLog::main(), LOG_HERE,
                                 QStringLiteral("Missing Measurement colors from patch list"));
                // Goes on to the next kind: the targets added above stay in the document, but this
                // kind's extra sets are skipped.
                continue;
            }
            markEmitted(measured.colors);
            sets.append(measured);
        }
        // Stays empty for kinds 0 and 1, so the loop below does nothing for them.
        QList<QPair<QString, int>> extra;
        if (kind == 2)
            extra = {{QStringLiteral("Lab"), KV_CS_LAB}, {QStringLiteral("Spectral"), KV_CS_SPECTRAL}};
        else if (kind == 3)
            extra = {{QStringLiteral("Lab"), KV_CS_LAB}};
        for (const auto& e : extra) {
            // An extra set travels when every patch of the kind has it; spot colours read from a
            // Lab file have no spectral targets, which is no loss. Only a set some patches lack
            // is left out, and the log says how many of the kind's patches have it.
            int holding = 0;
            for (const KvCT::Patch& patch : patches) {
                KvCT::ColorValue* value = nullptr;
                // && binds tighter than ?:, so a patch counts only when the call succeeds and also
                // gives a value.
                holding += patch.targetColorValue(e.second, value) && value ? 1 : 0;
            }
            if (holding == 0)
                continue;
            DisplayColorSet set{targetObjectType(kind) + e.first, {}};
            // With 10 patches, 10 holding Lab saves the set, 7 logs "7 of its 10", and 0 was
            // passed over above without a message. A shorter set would be of no use, as readKind
            // skips one whose size differs from the patch count.
            if (holding == patches.size() && vec.kvTargets(e.second, set.colors))
                sets.append(set);
            else
                BridgeLog::error(BridgeLog::main(), LOG_HERE,
                                 QStringLiteral("The %1 targets of %2 are not saved: %3 of its %4 patches have them")
                                     .arg(e.first, targetObjectType(kind))
                                     .arg(holding)
                                     .arg(patches.size()));
        }
    }
    // Flare is all or nothing: a single reading without an XYZ value fails the whole save, whereas
    // a patch kind with missing colours is only logged.
    if (includeMeasurements && measurements.hasFlareMeasurements()) {
        DisplayColorSet flare{flareObjectType(), {}};
        for (KvCT::MeasuredColorValue* measured : measurements.measurementList()) {
            KvCT::ColorValue* value = nullptr;
            if (!measured || !measured->colorValue(KV_CS_XYZ, value) || !value)
                return false;
            // The handle remains the colour value's, so it is not released here.
            flare.colors.append(value->kvUpdate());
        }
        markEmitted(flare.colors);
        sets.append(flare);
    }
    return true;
}

bool Cxf3DisplayMeasurementFile::saveDisplayDataToCxf3(const QList<DisplayColorSet>& sets,
                                                       KvProfileParamsRef displayParams)
{
    // This failure is what is returned when there are neither sets nor parameters. With parameters
    // but no sets, the result is that of the calls further down.
    int status = CX_FAILURE;
    MapHolder attributes;
    if (displayParams) {
        int mapStatus = CX_SUCCESS;
        attributes.reset(KvProfilePrinterParamsGetCustomAttributes(displayParams, &mapStatus));
        if (mapStatus != CX_SUCCESS)
            attributes.reset();
    }
    for (const DisplayColorSet& set : sets) {
        CxfEngineString objectName(set.name);
        KvUniStringRef group = nullptr;
        status = CX_SUCCESS;
        KvCxf3AddColors(stream(), objectName.get(), set.colors.constData(), set.colors.size(), displayParams, &group, &status);
        // The text is copied out before the handle is released, because the error message below
        // still needs it.
        const QString groupId = engineText(group);
        KvUniStringRelease(group);
        if (status != CX_SUCCESS) {
            BridgeLog::error(BridgeLog::display(), LOG_HERE,
                             QStringLiteral("Cxf3DisplayMeasurementFile::saveDisplayDataToCxf3() failed: Error %1 = %2")
                                 .arg(status)
                                 .arg(groupId));
            // Sets added before the failing one remain in the stream, but both save paths stop
            // here and hand out neither file nor text.
            return false;
        }
    }
    if (attributes) {
        status = CX_SUCCESS;
        KvCxf3AddCustomAttributes(stream(), attributes.get(), &status);
        if (status != CX_SUCCESS) {
            logError(LOG_HERE, QStringLiteral("KvCxf3AddCustomAttributes() failed: Error %1").arg(status));
            return false;
        }
    }
    // Without parameters this step is skipped, as are the attributes taken from them, and the
    // document holds the colour sets alone.
    if (displayParams) {
        status = CX_SUCCESS;
        KvCxf3AddProfileParams(stream(), displayParams, &status);
        if (status != CX_SUCCESS) {
            logError(LOG_HERE, QStringLiteral("KvCxf3AddProfileParams() failed: Error %1").arg(status));
            return false;
        }
    }
    return status == CX_SUCCESS;
}

bool Cxf3DisplayMeasurementFile::loadFromFile(const QString& path, DisplayProfileOptionsInfo& options,
                                              DisplayMeasurementInfo& measurements,
                                              QMap<QString, QString>& attributes, int step)
{
    // Parsing must come first, as readDisplayData reads from the stream it fills. The loads
    // without an attribute map pass null, which skips the last step there.
    return parseFile(path) && readDisplayData(options, measurements, &attributes, step);
}

bool Cxf3DisplayMeasurementFile::loadFromFile(const QString& path, DisplayProfileOptionsInfo& options,
                                              DisplayMeasurementInfo& measurements, int step)
{
    return parseFile(path) && readDisplayData(options, measurements, nullptr, step);
}

bool Cxf3DisplayMeasurementFile::loadFromCxfString(const QString& text, DisplayProfileOptionsInfo& options,
                                                   DisplayMeasurementInfo& measurements, int step)
{
    return parseString(text) && readDisplayData(options, measurements, nullptr, step);
}

bool Cxf3DisplayMeasurementFile::loadFromProfile(const QString& profilePath, DisplayProfileOptionsInfo& options,
                                                 DisplayMeasurementInfo& measurements, int step)
{
    CxfEngineString path(profilePath);
    int status = CX_SUCCESS;
    KvUniStringRef buffer = KvProfileGetCxfDataBuffer(path.get(), &status);
    // A failed call becomes an empty text, so a profile without CxF data is turned down by the
    // same path as an unreadable text.
    const QString text = status == CX_SUCCESS ? engineText(buffer) : QString();
    KvUniStringRelease(buffer);
    return loadFromCxfString(text, options, measurements, step);
}

QVector<KvColorRef> Cxf3DisplayMeasurementFile::readColors(const QString& objectType, int colorSpace, bool optional)
{
    KvColorRef* colors = nullptr;
    unsigned count = 0;
    if (!getColors(objectType, colorSpace, colors, count, optional) || !colors)
        return {};
    QVector<KvColorRef> out;
    // Each colour is copied because the engine's array is released as a whole just below. The
    // copies belong to the caller, who must release them one by one.
    for (unsigned i = 0; i < count; ++i)
        out.append(KvColorCopy(colors[i], nullptr));
    KvColorArrayRelease(colors, int(count));
    return out;
}

void Cxf3DisplayMeasurementFile::readKind(int kind, bool withMeasurements, DisplayMeasurementInfo& measurements)
{
    // Frees the copied colours on every way out, early returns included. It must not be copied
    // itself, or two holders would release the same handles.
    struct Release {
        QVector<KvColorRef> colors;
        ~Release()
        {
            for (KvColorRef c : colors)
                KvColorRelease(c);
        }
    };
    // The targets come first because they create the patches; all other sets are only attached to
    // patches that exist, by position.
    Release targets{readColors(targetObjectType(kind), KV_CS_RGB, true)};
    if (targets.colors.isEmpty())
        return;   // the kind is not in the document
    Release measured;
    if (withMeasurements)
        measured.colors = readColors(measurementObjectType(kind), KV_CS_XYZ, false);

    PatchList_t patches;
    KvCT::PatchVec vec(&patches);
    if (!vec.kvAddTargets(targets.colors.constData(), targets.colors.size())) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Could not add target colors into display patches vec"));
        return;
    }
    // Readings are attached only when there is one for each patch. With 100 targets and 98
    // readings the kind is loaded unmeasured, while a failure to attach matching readings drops
    // the kind altogether.
    if (!measured.colors.isEmpty() && measured.colors.size() == patches.size()
        && !vec.kvSetMeasurements(kEmissive, measured.colors.constData(), measured.colors.size())) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Could not add Measure colors into display patches vec"));
        return;
    }
    // The suffixes must be those collectColorSets appends. They are tried for each kind although
    // only kinds 2 and 3 are saved with them; a set that is absent comes back empty and is passed
    // over.
    const struct {
        const char* suffix;
        int colorSpace;
        const char* failure;
    } extras[] = {
        {"Lab", KV_CS_LAB, "Could not add target colors (With lab color space) into display patches vec"},
        {"Spectral", KV_CS_SPECTRAL, "Could not add target colors (With Specral color space) into display patches vec"},
    };
    for (const auto& e : extras) {
        Release set{readColors(targetObjectType(kind) + QLatin1String(e.suffix), e.colorSpace, true)};
        if (set.colors.isEmpty() || set.colors.size() != patches.size())
            continue;
        if (!vec.kvSetTargets(set.colors.constData(), set.colors.size())) {
            BridgeLog::error(BridgeLog::main(), LOG_HERE, QLatin1String(e.failure));
            return;
        }
    }
    // Reached only when every step above succeeded, so a kind is handed over complete or not at
    // all. A dropped kind does not fail the load, since nothing is returned to readDisplayData.
    measurements.setMeasurements(kind, patches);
}

bool Cxf3DisplayMeasurementFile::readDisplayData(DisplayProfileOptionsInfo& options,
                                                 DisplayMeasurementInfo& measurements,
                                                 QMap<QString, QString>* attributes, int step)
{
    setMeasurementsOptional(true);
    // Clears the sets first, so that a kind the document lacks does not keep the patches of an
    // earlier run. They are gone even if a later step fails.
    measurements.resetPatchSets();
    const bool withMeasurements = wantsMeasurements(step);
    for (int kind = 0; kind < kKinds; ++kind)
        readKind(kind, withMeasurements, measurements);

    if (withMeasurements) {
        QVector<KvCT::MeasuredColorValue*> flare;
        const QVector<KvColorRef> colors = readColors(flareObjectType(), KV_CS_XYZ, true);
        bool failed = false;
        // The loop runs on after a failure because every copied colour must still be released; the
        // flag only stops further readings from being built.
        for (KvColorRef color : colors) {
            if (!failed) {
                std::unique_ptr<KvCT::MeasuredColorValue> measured(new KvCT::MeasuredColorValue(kEmissive, nullptr));
                std::unique_ptr<KvCT::ColorValue> value(KvCT::ColorValue::colorValueFactory(color));
                if (value && measured->addColorValue(value.get())) {
                    // Ownership passes to the reading only once it has accepted the value. Until
                    // then both pointers free their objects if this step fails.
                    value.release();
                    flare.append(measured.release());
                } else {
                    failed = true;
                }
            }
            KvColorRelease(color);
        }
        // One bad reading discards the flare as a whole, including the readings already built, and
        // ends the load. The patch kinds read before it stay set.
        if (failed) {
            qDeleteAll(flare);
            BridgeLog::error(BridgeLog::main(), LOG_HERE,
                             QStringLiteral("Could not add flare emissive measurement into measure color class"));
            return false;
        }
        // The pointers now belong to measurements and must not be deleted here. A document without
        // flare hands over an empty list.
        measurements.adoptFlareMeasurements(flare);
    }

    int status = CX_SUCCESS;
    ParamsHolder params(KvProfileDisplayParamsCreate(&status));
    if (!params || status != CX_SUCCESS) {
        logError(LOG_HERE,
                 QStringLiteral("Error unmarshaling display profile params from CxF. Error code: %1").arg(status));
        return false;
    }
    KvCxf3GetDisplayProfileParams(stream(), params.get(), &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("CxF3 error calling KvCxf3GetDisplayProfileParams. Error: %1").arg(status));
        return false;
    }
    // The custom attributes are stored apart from the parameters, so they are read separately and
    // joined to them before readDisplayParams sees the block.
    MapHolder map(KvNameValueMapCreate(&status));
    if (!map || status != CX_SUCCESS || !readCustomAttributeMap(map.get()))
        return false;
    KvProfileDisplayParamsSetCustomAttributes(params.get(), map.get(), &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE,
                 QStringLiteral("CxF3 error calling KvProfileDisplayParamsSetCustomAttributes. Error: %1").arg(status));
        return false;
    }
    // The options are first touched here, so any earlier failure leaves them unchanged although
    // the patch sets have already been replaced.
    if (!options.readDisplayParams(params.get(), step))
        return false;
    if (attributes) {
        // This last read is optional: if it fails, the caller's map keeps its content and the load
        // still succeeds.
        MapHolder read(KvProfileDisplayParamsGetCustomAttributes(params.get(), &status));
        if (read && status == CX_SUCCESS)
            *attributes = toQMap(read.get());
    }
    return true;
}
