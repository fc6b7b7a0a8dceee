/*
 * Keeps spot colours in a chart record of its own and pairs them with device values made through
 * the target profile. A load converts the incoming colours first, appends them to the record and
 * then emits sgPatchesChanged. A change of profile runs the colours already held through
 * reconvertSpotColors, so that older and newer loads end up on the same profile.
 */
#include "SpotColorPatchSetModel.h"

#include "Customization.h"
#include "CxfWrapper.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "TestChartInfo.h"

#include <QFileInfo>

namespace {

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}

} // namespace

// The chart record belongs to the model and is deleted with it; the CxfWrapper is borrowed and
// must stay alive as long as colours are loaded.
SpotColorPatchSetModel::SpotColorPatchSetModel(CxfWrapper* cxf) : m_chart(new TestChartInfo), m_cxf(cxf)
{
    m_chart->reset();
}

SpotColorPatchSetModel::~SpotColorPatchSetModel()
{
    delete m_chart;
}

bool SpotColorPatchSetModel::loadSpotColors(const KvColorVec_t& colors)
{
    PatchList_t converted;
    if (!m_cxf->colorsToDeviceFromKvColorRef(colors, m_targetProfilePath, converted)) {
        // A failed conversion leaves the record as it was and emits nothing: the colours stay and
        // only the name is lost.
        m_name.clear();
        logError(LOG_HERE, QStringLiteral("Error loading spot patches"));
        return false;
    }
    m_chart->addSpotColors(converted);
    m_name = tr("Spot Colors");
    emit sgPatchesChanged();
    return true;
}

bool SpotColorPatchSetModel::loadSpotColorFile(const QString& path)
{
    PatchList_t converted;
    if (!m_cxf->importCxfColorsToDevice(m_targetProfilePath, path, converted)) {
        m_name.clear();
        logError(LOG_HERE, QStringLiteral("Error loading patch file : %1").arg(path));
        return false;
    }
    m_chart->addSpotColors(converted);
    m_name = QFileInfo(path).completeBaseName();
    emit sgPatchesChanged();
    return true;
}

void SpotColorPatchSetModel::setTargetColorProfilePath(const QString& path)
{
    // The base call comes first because the lines after it read m_targetProfilePath.
    BasePatchSetModel::setTargetColorProfilePath(path);
    m_chart->setOptimizeProfile(m_targetProfilePath);
    if (reconvertSpotColors())
        emit sgPatchesChanged();
}

bool SpotColorPatchSetModel::reconvertSpotColors()
{
    PatchList_t spots = m_chart->spotColors();
    if (spots.isEmpty())
        return false;
    for (int i = 0; i < spots.size(); ++i) {
        KvCT::Patch& patch = spots[i];
        // The colour as delivered and, for a spectrum, its Lab; the device value of the old profile
        // is dropped and made again from the Lab.
        KvCT::Color kept;
        for (const KvCT::ColorValue* value : patch.targetColors())
            if (value && (value->colorSpace() == KV_CS_SPECTRAL || value->colorSpace() == KV_CS_LAB))
                kept.setColorValue(value);
        KvCT::ColorValue* found = nullptr;
        // This empties the patch, so the values to keep had to be collected before it.
        patch.clearTargetColors();
        for (const KvCT::ColorValue* value : kept)
            patch.addTargetColorCopy(value);
        auto* lab = patch.targetColorValue(KV_CS_LAB, found) ? dynamic_cast<KvCT::LabColorValue*>(found) : nullptr;
        // A patch without a Lab, or whose conversion fails below, stays at its place in the list
        // without a device value.
        if (!lab)
            continue;
        KvCT::ColorValue* device = nullptr;
        if (!lab->exportWithProfile(m_targetProfilePath, device) || !device) {
            delete device;
            logError(LOG_HERE, QStringLiteral("Convert Lab-to-device failed; spot color %1 keeps no device value.").arg(i));
            continue;
        }
        patch.addTargetColor(device);
    }
    m_chart->setSpotColors(spots);
    return true;
}

PatchList_t& SpotColorPatchSetModel::patches()
{
    // Read anew at each call, so a change made to the returned list is lost at the next one;
    // setPatches changes the record.
    m_spots = m_chart->spotColors();
    return m_spots;
}

void SpotColorPatchSetModel::setPatches(const PatchList_t& patches, const QString& patchSetName)
{
    m_chart->setSpotColors(patches);
    BasePatchSetModel::setPatches(patches, patchSetName);
}

void SpotColorPatchSetModel::clearPatches(bool notify)
{
    m_chart->clearSpotColors();
    BasePatchSetModel::clearPatches(notify);
}
