/*
 * Holds the patches and readings of a run in a map of lists keyed by kind, beside separate flare
 * and uniformity lists. Targets go in through setMeasurements, readings are then matched to them
 * by index, and isComplete tells whether a kind can be used. The clearing methods differ in reach:
 * some drop only readings, others the patches too, and the uniformity list is emptied only by its
 * own setter and by takeFrom.
 */
#include "DisplayMeasurementInfo.h"

#include "Customization.h"
#include "Logger.h"
#include "MeasuredColorValue.h"

#include "Corvex.h"

namespace {

constexpr int kEmissive = 5;

void logInfo(const QString& message)
{
    Logger::instance(Customization::instance()->displayLoggerFileName())->info(message);
}

} // namespace

DisplayMeasurementInfo::DisplayMeasurementInfo()
{
    // Kinds 0 to 3 exist from the start, so loops over the map's keys meet them even while their
    // lists are empty.
    for (int kind = 0; kind < 4; ++kind)
        m_patchSets.insert(kind, PatchList_t());
    resetPatchSets();
}

DisplayMeasurementInfo::~DisplayMeasurementInfo() = default;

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
    logInfo(QStringLiteral("DisplayMeasurementInfo::setDisplayMeasurements() ----"));
    PatchList_t& stored = m_patchSets[kind];
    // Matching is by position only, so the sizes must agree before anything is written: 24 stored
    // against 23 measured returns false with all 24 untouched.
    if (stored.size() != measured.size())
        return false;
    for (int i = 0; i < measured.size(); ++i) {
        KvCT::MeasuredColorValue* reading = nullptr;
        if (!measured[i].measuredColor(kEmissive, reading))
            return false;
        // A fresh copy keeps the stored patch from sharing the reading object of the measured
        // list.
        stored[i].setMeasuredColor(new KvCT::MeasuredColorValue(*reading));
    }
    logInfo(QStringLiteral("DisplayMeasurementInfo::setDisplayMeasurements() success: type = %1, patches = %2.")
                .arg(kind)
                .arg(measured.size()));
    return true;
}

bool DisplayMeasurementInfo::isComplete(int kind) const
{
    // value() gives an empty list for an unknown kind without inserting it, unlike the [] used
    // elsewhere.
    const PatchList_t patches = m_patchSets.value(kind);
    if (patches.isEmpty())
        return false;
    for (const KvCT::Patch& patch : patches) {
        KvCT::MeasuredColorValue* reading = nullptr;
        if (!patch.measuredColor(kEmissive, reading))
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
    logInfo(QStringLiteral("DisplayMeasurementInfo::clearMeasurements(%1) ------------------------").arg(kind));
    PatchList_t& patches = m_patchSets[kind];
    for (KvCT::Patch& patch : patches)
        patch.clearMeasuredColors();
    return patches.size();
}

void DisplayMeasurementInfo::clearAllMeasurements()
{
    m_flare.clear();
    // keys() is a separate list, so the [] lookup in clearMeasurements cannot disturb this loop.
    for (int kind : m_patchSets.keys())
        clearMeasurements(kind);
}

void DisplayMeasurementInfo::resetPatchSets()
{
    m_flare.clear();
    for (PatchList_t& patches : m_patchSets)
        patches.clear();
}

void DisplayMeasurementInfo::appendAllPatches(PatchList_t& out) const
{
    // Appends to whatever is already there, in kind order: sizes 10, 0, 3 and 2 add 15 patches,
    // kind 2 starting 10 after the old end.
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
    m_patchSets.swap(other.m_patchSets);
    m_flare.swap(other.m_flare);
    m_uniformity.swap(other.m_uniformity);
    // After the swaps the other store holds this one's old contents; they are emptied here, the
    // uniformity list separately because resetPatchSets leaves it alone.
    other.resetPatchSets();
    other.m_uniformity.clear();
}
