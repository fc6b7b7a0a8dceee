/*
 * Loads a measurement file as a reference set and gives each patch a device colour for the target
 * profile. Loading reads into a local list, converts it whole through referenceLab and the
 * profile, and only then hands it to setPatches, so a failure at any step leaves the current set
 * as it was. The profile path must be set before loading, because conversion refuses an empty one.
 */
#include "CustomPatchSetModel.h"

#include "ColorValue.h"
#include "Customization.h"
#include "CurrentWorkflow.h"
#include "Cxf3MeasurementFile.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"

#include "Corvex.h"

#include <QFileInfo>

#include <cmath>
#include <memory>

namespace {

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())->error(where, message);
}

} // namespace

CustomPatchSetModel::CustomPatchSetModel(CxfWrapper* cxf)
    : m_cxf(cxf)
{
}

CustomPatchSetModel::~CustomPatchSetModel() = default;

// Measurement order counts before colour type: a spectral-only first measurement wins over Lab in
// the second, while within one measurement Lab wins. The array may have been written even when the
// result is false, so use it only on true.
bool CustomPatchSetModel::referenceLab(const KvCT::Patch& patch, double lab[3])
{
    for (int i = 0; i < patch.measurementCount(); ++i) {
        KvCT::MeasuredColorValue* measured = nullptr;
        if (!patch.measuredColorByIndex(i, measured) || !measured)
            continue;
        KvCT::ColorValue* value = nullptr;
        KvCT::LabColorValue* found = nullptr;
        KvCT::LabColorValue converted;
        if (measured->colorValue(KV_CS_LAB, value) && value && value->asLab(found) && found) {
            converted = *found;
        } else {
            KvCT::SpectralColorValue* spectrum = nullptr;
            if (!measured->colorValue(KV_CS_SPECTRAL, value) || !value || !value->asSpectral(spectrum) || !spectrum)
                continue;
            if (!spectrum->convertTo(converted, 1, 0)) {   // D50, 2 degree
                logError(LOG_HERE, QStringLiteral("Failed to convert Spectral values to Lab color space."));
                continue;
            }
        }
        lab[0] = converted.L();
        lab[1] = converted.a();
        lab[2] = converted.b();
        // A NaN or infinite component rejects this measurement, and the search goes on with the
        // next one.
        if (std::isfinite(lab[0]) && std::isfinite(lab[1]) && std::isfinite(lab[2]))
            return true;
    }
    return false;
}

// Changes the list in place and stops at the first failure, leaving earlier patches already
// converted. Callers must therefore pass a working copy, as loadMeasurementFile does.
bool CustomPatchSetModel::convertToDevice(PatchList_t& patches) const
{
    if (m_targetProfilePath.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("Failed to convert LAB values to profile color space. Profiler[ %1 ]").arg(m_targetProfilePath));
        return false;
    }
    for (KvCT::Patch& patch : patches) {
        double values[3];
        if (!referenceLab(patch, values)) {
            logError(LOG_HERE, QStringLiteral("Failed to load Lab or spectral measurements"));
            return false;
        }
        KvCT::LabColorValue lab(values[0], values[1], values[2]);
        KvCT::ColorValue* device = nullptr;
        if (!lab.exportWithProfile(m_targetProfilePath, device) || !device) {
            // The export may have set a pointer and still reported failure; deleting null does
            // nothing.
            delete device;
            logError(LOG_HERE, QStringLiteral("Failed to convert LAB values to profile color space. Profiler[ %1 ]")
                         .arg(m_targetProfilePath));
            return false;
        }
        // Old targets go only after the conversion succeeded. The device colour is added first
        // because the grid draws a patch's first target.
        patch.clearTargetColors();
        patch.addTargetColor(device);
        patch.addTargetColor(new KvCT::LabColorValue(lab));
    }
    return true;
}

bool CustomPatchSetModel::loadMeasurementFile(const QString& path, QString* unreadable)
{
    PatchList_t patches;
    try {
        int version = 0;
        QString why;
        std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::openForRead(path, version, why));
        TestChartInfo chart;
        if (!file || !file->load(chart, CurrentWorkflow::type())) {
            // A failed open leaves its reason in why; a failed load on an open file is explained
            // by the file's readError.
            if (why.isEmpty() && file)
                why = file->readError();
            if (unreadable)
                *unreadable = why;
            logError(LOG_HERE, QStringLiteral("Failed to load measurements") + (why.isEmpty() ? QString() : QStringLiteral(": ") + why));
            return false;
        }
        patches = chart.patches();
    } catch (const std::exception& e) {
        logError(LOG_HERE, QStringLiteral("Failed to load measurements: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    if (patches.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("Failed to load measurements"));
        return false;
    }
    if (!convertToDevice(patches))
        return false;
    // Only the last suffix is dropped, so "run.2.mxf" names the set "run.2".
    setPatches(patches, QFileInfo(path).completeBaseName());
    return true;
}
