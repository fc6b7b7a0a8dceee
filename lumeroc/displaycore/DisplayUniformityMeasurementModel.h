#pragma once

#include "Patch.h"
#include "PatchList.h"

#include <QList>
#include <QMap>
#include <QObject>

struct DisplayInfo;
class DisplayUniformityInfo;

// The pages' way to the shared screen-uniformity record: the measurement page, the display
// measurement page (its uniformity-correction grid), the sequencer and the documents. Holds no
// state of its own besides the record, which it does not own.
class DisplayUniformityMeasurementModel : public QObject
{
    Q_OBJECT

public:
    explicit DisplayUniformityMeasurementModel(DisplayUniformityInfo* record);

    DisplayUniformityInfo* record() const { return m_record; }
    void resetRecord();
    QList<QMap<int, KvCT::Patch>>& cells();
    int displayId() const;
    void setSelectedDisplay(const DisplayInfo& display);
    // The grid choice: 0 none, 1 three by three, 2 five by five.
    int gridSize() const;
    void setGridSize(int choice);
    bool isUniformityCorrectionEnabled() const;
    void setUniformityCorrectionEnabled(bool enabled);
    // 0 white only, 1 white, gray and dark gray.
    void buildCells(int greyLevelMode);
    bool isMeasurementComplete() const;
    // The accelerated measurement mode, kept in the workflow settings ("FastModeOn").
    bool isFastMode() const;
    void setFastMode(bool on);
    // An older document's measurements: exactly 9, else logged and false.
    bool checkMeasurementCount(const PatchList_t& patches) const;
    // Desktop composition off before a run (the sequencer switches it back on at the end).
    void disableDesktopComposition();

private:
    DisplayUniformityInfo* m_record;
};
