#pragma once

#include "PatchList.h"

#include <QMap>
#include <QVector>

namespace KvCT {
class MeasuredColorValue;
}

// The one store of a display or projector run's patch sets and readings: kind 0 the engine's first
// target set, 1 the iterative set, 2 spot-colour patches, 3 image patches (each patch carries its
// emissive reading, condition 5), the flare readings (not owned) and the uniformity patches.
// GUI thread only.
class DisplayMeasurementInfo
{
public:
    DisplayMeasurementInfo();
    virtual ~DisplayMeasurementInfo();

    // The kind's list, inserted empty when not present yet.
    PatchList_t& measurements(int kind);
    void setMeasurements(int kind, const PatchList_t& patches);
    // Copies the emissive readings of `measured` into the stored patches of the kind, index by
    // index; false for a size mismatch (nothing changes) or a patch without an emissive reading
    // (the patches before it keep their new readings).
    bool setDisplayMeasurements(int kind, const PatchList_t& measured);
    // True when the kind holds patches and every one has an emissive XYZ, Lab or spectral value.
    bool isComplete(int kind) const;
    // Deletes the readings of the kind's patches (targets stay); the number of patches.
    int clearMeasurements(int kind);
    void clearAllMeasurements();
    void resetPatchSets();
    void appendAllPatches(PatchList_t& out) const;

    QVector<KvCT::MeasuredColorValue*>& measurementList() { return m_flare; }
    void setFlareMeasurements(const QVector<KvCT::MeasuredColorValue*>& flare) { m_flare = flare; }
    bool hasFlareMeasurements() const { return !m_flare.isEmpty(); }

    bool setUniformityMeasurements(const PatchList_t& patches);
    const PatchList_t& uniformityMeasurements() const { return m_uniformity; }

    // Takes everything of `other` (patch sets, flare references, uniformity patches) in one step;
    // for a loader that has read a whole document into a scratch store first, so that a failed load
    // leaves this store as it was.
    void takeFrom(DisplayMeasurementInfo& other);

private:
    QMap<int, PatchList_t> m_patchSets;
    QVector<KvCT::MeasuredColorValue*> m_flare;
    PatchList_t m_uniformity;
};
