/*
 * Stores the patches and readings of a profiling run in a map from kind to patch list, with flare
 * readings and uniformity patches beside it. Target lists go in first; setDisplayMeasurements()
 * then attaches readings by index, and isComplete() tells whether a kind is fully read. Flare
 * pointers sit in m_flare, and those the store must delete are also in m_adoptedFlare. takeFrom()
 * moves all of it from another store.
 */
#include "DisplayMeasurementInfo.h"

#include "BridgeLog.h"
#include "ColorValue.h"
#include "MeasuredColorValue.h"

#include <memory>

DisplayMeasurementInfo::DisplayMeasurementInfo()
{
    // All four keys exist from the start, so kinds() lists them even while their lists are empty.
    for (int kind = 0; kind < 4; ++kind)
        m_patchSets.insert(kind, PatchList_t());
    resetPatchSets();
}

DisplayMeasurementInfo::~DisplayMeasurementInfo()
{
    forgetFlare();
}

void DisplayMeasurementInfo::forgetFlare()
{
    // m_flare may point to the adopted readings, so it is emptied before they are deleted.
    m_flare.clear();
    qDeleteAll(m_adoptedFlare);
    m_adoptedFlare.clear();
}

void DisplayMeasurementInfo::setFlareMeasurements(const QVector<KvCT::MeasuredColorValue*>& flare)
{
    // The old readings go first, so flare must not be the store's own measurementList(), which
    // this call empties.
    forgetFlare();
    m_flare = flare;
}

void DisplayMeasurementInfo::adoptFlareMeasurements(const QVector<KvCT::MeasuredColorValue*>& flare)
{
    forgetFlare();
    m_flare = flare;
    // Listed twice on purpose: m_flare is what readers see, m_adoptedFlare is what forgetFlare()
    // deletes.
    m_adoptedFlare = flare;
}

PatchList_t& DisplayMeasurementInfo::measurements(int kind)
{
    return m_patchSets[kind];
}

void DisplayMeasurementInfo::setMeasurements(int kind, const PatchList_t& patches)
{
    m_patchSets[kind] = patches;
}

bool DisplayMeasurementInfo::setDisplayMeasurements(int kind, const PatchList_t& measured)
{
    BridgeLog::info(BridgeLog::display(), QStringLiteral("DisplayMeasurementInfo::setDisplayMeasurements() ----"));
    PatchList_t& stored = m_patchSets[kind];
    if (stored.size() != measured.size())
        return false;
    for (int i = 0; i < measured.size(); ++i) {
        KvCT::MeasuredColorValue* reading = nullptr;
        if (!measured[i].measuredColor(kEmissive, reading) || !reading)
            return false;
        // The unique_ptr deletes the copy if the patch refuses it; release() below gives it up
        // only once the patch has accepted it.
        std::unique_ptr<KvCT::MeasuredColorValue> copy(new KvCT::MeasuredColorValue(*reading));
        if (!stored[i].setMeasuredColor(copy.get()))   // replaces the emissive reading held before
            return false;
        copy.release();
    }
    BridgeLog::info(BridgeLog::display(),
                    QStringLiteral("DisplayMeasurementInfo::setDisplayMeasurements() success: type = %1, patches = %2.")
                        .arg(kind)
                        .arg(measured.size()));
    return true;
}

bool DisplayMeasurementInfo::isComplete(int kind) const
{
    // value() does not add a missing kind, unlike the [] used in measurements().
    const PatchList_t patches = m_patchSets.value(kind);
    if (patches.isEmpty())
        return false;
    for (const KvCT::Patch& patch : patches) {
        KvCT::MeasuredColorValue* reading = nullptr;
        if (!patch.measuredColor(kEmissive, reading) || !reading)
            return false;
        KvCT::ColorValue* value = nullptr;
        if (!reading->colorValue(KV_CS_XYZ, value) && !reading->colorValue(KV_CS_LAB, value)
            && !reading->colorValue(KV_CS_SPECTRAL, value))
            return false;
    }
    return true;
}

int DisplayMeasurementInfo::clearMeasurements(int kind)
{
    BridgeLog::info(BridgeLog::display(),
                    QStringLiteral("DisplayMeasurementInfo::clearMeasurements(%1) ------------------------").arg(kind));
    PatchList_t& patches = m_patchSets[kind];
    for (KvCT::Patch& patch : patches)
        patch.clearMeasuredColors();
    return patches.size();
}

void DisplayMeasurementInfo::clearAllMeasurements()
{
    forgetFlare();
    // keys() returns a separate list, so the loop does not depend on the map while
    // clearMeasurements() changes its entries. The uniformity patches are left alone.
    for (int kind : m_patchSets.keys())
        clearMeasurements(kind);
}

void DisplayMeasurementInfo::resetPatchSets()
{
    forgetFlare();
    // Only the lists are emptied; the keys stay, and so does m_uniformity.
    for (PatchList_t& patches : m_patchSets)
        patches.clear();
}

void DisplayMeasurementInfo::appendAllPatches(PatchList_t& out) const
{
    // Appends to what out already holds. A list stored under a kind above 3 is not included.
    for (int kind = 0; kind < 4; ++kind)
        out.append(m_patchSets.value(kind));
}

bool DisplayMeasurementInfo::setUniformityMeasurements(const PatchList_t& patches)
{
    m_uniformity.clear();
    m_uniformity.append(patches);
    return !m_uniformity.isEmpty();
}

void DisplayMeasurementInfo::takeFrom(DisplayMeasurementInfo& other)
{
    // Without this check, a store given itself would lose its data in the calls below.
    if (&other == this)
        return;
    // Own flare readings are dropped before the swaps, so other receives empty flare lists. Both
    // flare lists must be swapped together, or a reading would be parted from its ownership. The
    // old patch sets land in other and are emptied there; its uniformity list needs its own
    // clear().
    forgetFlare();
    m_patchSets.swap(other.m_patchSets);
    m_flare.swap(other.m_flare);
    m_adoptedFlare.swap(other.m_adoptedFlare);
    m_uniformity.swap(other.m_uniformity);
    other.resetPatchSets();
    other.m_uniformity.clear();
}
