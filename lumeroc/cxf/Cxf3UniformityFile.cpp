/*
 * Moves emissive XYZ measurements between patch lists and the colours of one object type in a CxF
 * document, and works out a colour temperature for each. Writing takes the colours from the
 * patches and adds them with display profile parameters; reading fills a patch list from the
 * stream, and addColorTemperatures then completes it. Writing, reading and the temperature step
 * share one measurement condition. Importing a file means parsing it first, since reading works on
 * the parsed stream.
 */
#include "Cxf3UniformityFile.h"
#include "LogLocation.h"

#include "ColorToolsLogger.h"
#include "ColorValue.h"
#include "DisplayUniformityInfo.h"
#include "Exception.h"
#include "MeasuredColorValue.h"
#include "PatchVec.h"
#include "XYZColorValue.h"

#include <QVector>

namespace {
// The condition number that the colours are written from, read back into and looked up under. The
// uses must agree: patches read under another number would make addColorTemperatures fail.
constexpr int kUniformityEmissive = 5;
}

Cxf3UniformityFile::Cxf3UniformityFile(LogStream* log) : Cxf3MeasurementFile(log) {}

Cxf3UniformityFile::~Cxf3UniformityFile() = default;

const QString& Cxf3UniformityFile::objectType()
{
    static const QString name = QStringLiteral("UniformityMeasurement");
    return name;
}

bool Cxf3UniformityFile::addMeasuredColors(const QString& objectType, PatchList_t& patches, KvProfileParamsRef params)
{
    if (patches.isEmpty())
        return false;
    return guarded(QStringLiteral("Unexpected exception."), [&] {
        // One colour per patch is required, because the document stores the colours by order
        // alone; with one left out, every later measurement would move to the wrong grid position.
        // Failures are thrown so that guarded handles them in one place.
        QVector<KvColorRef> colors;
        if (!KvCT::PatchVec(&patches).kvMeasurements(kUniformityEmissive, KV_CS_XYZ, colors) || colors.size() != patches.size())
            throw Exception(QStringLiteral("Cxf3UniformityFile::addMeasuredColors(): kvMeasurements() failed."));
        if (!addColors(colors.constData(), colors.size(), objectType, params))
            throw Exception(QStringLiteral("KvCxf3AddColors() failed: %1").arg(objectType));
        return true;
    });
}

KvProfileParamsRef Cxf3UniformityFile::createDisplayParams(const char* caller)
{
    // status starts as a failure code, so a call that never sets it is not taken for success. On
    // success the caller owns the handle and has to release it.
    int status = -1;
    KvProfileParamsRef params = KvProfileDisplayParamsCreate(&status);
    if (params && status == CX_SUCCESS)
        return params;
    logError(LOG_HERE, QStringLiteral("%1(): KvProfileDisplayParamsCreate() failed. Error code = %2.")
                               .arg(QLatin1String(caller))
                               .arg(status));
    return nullptr;
}

bool Cxf3UniformityFile::addMeasuredColors(PatchList_t& patches)
{
    KvProfileParamsRef params = createDisplayParams("Cxf3UniformityFile::addMeasuredColors");
    if (!params)
        return false;
    // The result is kept in a variable so the parameters can be released whether or not the
    // colours were added.
    const bool added = addMeasuredColors(objectType(), patches, params);
    KvProfileDisplayParamsRelease(params);
    return added;
}

bool Cxf3UniformityFile::readMeasuredColors(const QString& objectType, PatchList_t& patches)
{
    KvColorRef* colors = nullptr;
    unsigned count = 0;
    if (!getColors(objectType, KV_CS_XYZ, colors, count, false) || count == 0) {
        logError(LOG_HERE, QStringLiteral("getMeasuredColors(): getColorObjects() failed."));
        return false;
    }
    // The caller's list is emptied only once colours have been read, so a missing object type
    // leaves it untouched. The engine's array is released before the result is looked at, which
    // covers both outcomes.
    patches.clear();
    const bool added = KvCT::PatchVec(&patches).kvAddMeasurements(kUniformityEmissive, colors, int(count));
    KvColorArrayRelease(colors, int(count));
    if (!added)
        logError(LOG_HERE, QStringLiteral("Cxf3UniformityFile1_1::getMeasuredColors(): adding measurements"));
    return added;
}

bool Cxf3UniformityFile::getMeasuredColors(PatchList_t& patches)
{
    return readMeasuredColors(objectType(), patches);
}

bool Cxf3UniformityFile::addColorTemperatures(PatchList_t& patches)
{
    // Each link from patch to XYZ value has to exist before the next is used, hence the order of
    // the tests. The first patch that breaks the chain ends the call, and patches before it keep
    // the temperature they were given.
    for (KvCT::Patch& patch : patches) {
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* value = nullptr;
        KvCT::XYZColorValue* xyz = nullptr;
        double kelvin = 0.0;
        if (!patch.measuredColor(kUniformityEmissive, measured) || !measured || !measured->colorValue(KV_CS_XYZ, value) ||
            !value || !value->asXYZ(xyz) || !xyz || !xyz->colorTemperature(kelvin))
            return false;
        measured->setColorTemperature(kelvin);
    }
    return true;
}

bool Cxf3UniformityFile::saveAssetFile(DisplayUniformityInfo&)
{
    return false;
}

bool Cxf3UniformityFile::loadAssetFile(const QString& path, DisplayUniformityInfo&)
{
    if (!parseFile(path))
        return false;
    // The measurements live in a local list and go no further than the check; the run passed in is
    // not used. Temperatures are stored first, so the check sees complete patches.
    PatchList_t measurements;
    if (!getMeasuredColors(measurements) || !addColorTemperatures(measurements))
        return false;
    return DisplayUniformityInfo::checkImport(measurements);
}
