#pragma once

#include "PatchList.h"

#include <QMap>
#include <QVector>

namespace KvCT {
class MeasuredColorValue;
}

// The patch sets of one display or projector profiling run and their emissive readings: kind 0
// the engine's first target list, 1 the iterative list, 2 spot-colour patches, 3 colours taken
// from images; besides them the flare readings (owned by the page that took them) and the patches
// of the last uniformity phase. One shared instance serves the whole run; short-lived ones read the
// data kept in a stored display document. GUI thread only.
class DisplayMeasurementInfo
{
public:
    static constexpr int kEmissive = 5;   // the measurement condition of display readings

    DisplayMeasurementInfo();
    virtual ~DisplayMeasurementInfo();

    // The kind's list (a kind not yet present is added empty first).
    PatchList_t& measurements(int kind);
    void setMeasurements(int kind, const PatchList_t& patches);
    // Copies the emissive reading of each given patch into the stored patch of the same index. False
    // (nothing changed) when the sizes differ; false at the first given patch without an emissive
    // reading (the patches before it keep their new readings).
    bool setDisplayMeasurements(int kind, const PatchList_t& measured);
    // The kind has patches and every one has an emissive reading with an XYZ, Lab or spectral value.
    bool isComplete(int kind) const;
    // Deletes every reading of the kind's patches (the targets stay); the number of patches.
    int clearMeasurements(int kind);
    // Forgets the flare readings and deletes every reading of every kind.
    void clearAllMeasurements();
    // Forgets the flare readings and empties every kind.
    void resetPatchSets();
    // Kinds 0, 1, 2 and 3 in that order.
    void appendAllPatches(PatchList_t& out) const;
    QList<int> kinds() const { return m_patchSets.keys(); }

    // The flare readings. Those the flare page hands over stay the page's; those read from a
    // document are adopted and deleted by the store when the flare readings are replaced, cleared or
    // the store ends.
    QVector<KvCT::MeasuredColorValue*>& measurementList() { return m_flare; }
    const QVector<KvCT::MeasuredColorValue*>& measurementList() const { return m_flare; }
    void setFlareMeasurements(const QVector<KvCT::MeasuredColorValue*>& flare);
    void adoptFlareMeasurements(const QVector<KvCT::MeasuredColorValue*>& flare);
    bool hasFlareMeasurements() const { return !m_flare.isEmpty(); }

    const PatchList_t& uniformityMeasurements() const { return m_uniformity; }
    // Replaces the uniformity patches by copies of the given ones; true when there is one at least.
    bool setUniformityMeasurements(const PatchList_t& patches);

    // Takes everything of `other` in one step (patch sets, flare readings with the ownership of
    // those it adopted, uniformity patches) and leaves `other` empty; what this store held before is
    // dropped. For a loader that reads a whole document into a scratch store first, so that a failed
    // load leaves this store as it was.
    void takeFrom(DisplayMeasurementInfo& other);

    DisplayMeasurementInfo(const DisplayMeasurementInfo&) = delete;
    DisplayMeasurementInfo& operator=(const DisplayMeasurementInfo&) = delete;

private:
    void forgetFlare();

    QMap<int, PatchList_t> m_patchSets;
    QVector<KvCT::MeasuredColorValue*> m_flare;
    QVector<KvCT::MeasuredColorValue*> m_adoptedFlare;   // owned
    PatchList_t m_uniformity;
};
