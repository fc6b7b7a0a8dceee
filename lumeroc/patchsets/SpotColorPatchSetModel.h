#pragma once

#include "BasePatchSetModel.h"
#include "DropAreaWidget.h"

class CxfWrapper;
class TestChartInfo;

// Spot colours dropped from another application or loaded from CxF3 colour-library files, each a
// patch holding the colour as delivered, its Lab when spectral, and its device value in the target
// profile. The patches live in the model's own chart record; drops and loads append. A new target
// profile converts the colours held again (sgPatchesChanged).
class SpotColorPatchSetModel : public BasePatchSetModel
{
public:
    explicit SpotColorPatchSetModel(CxfWrapper* cxf);
    ~SpotColorPatchSetModel() override;

    // Appends the colours (the caller keeps and releases them); false (name emptied) when the
    // conversion fails.
    bool loadSpotColors(const KvColorVec_t& colors);
    // Appends the spectral (else Lab) colours of every colour group of the file; false (name
    // emptied, colours kept) when none results.
    bool loadSpotColorFile(const QString& path);

    void setTargetColorProfilePath(const QString& path) override;
    PatchList_t& patches() override;
    void setPatches(const PatchList_t& patches, const QString& patchSetName) override;
    void clearPatches(bool notify) override;

private:
    // Makes the device values of the spot colours held again from their Lab (or spectral) target
    // through the target profile; false when there are none.
    bool reconvertSpotColors();

    TestChartInfo* m_chart;
    CxfWrapper* m_cxf;
    PatchList_t m_spots;   // the chart record's spot group as last read
};
