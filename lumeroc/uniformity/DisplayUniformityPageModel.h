#pragma once

#include "Patch.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVector>

#include <functional>

#include "Corvex.h"

class BaseDisplayController;
class DisplayMeasureTestPatchesModel;
class DisplayMeasurementModel;
class DisplayUniformityInfo;

// One cell of the uniformity grid page: its rectangle on the page and its place in the grid.
struct UniformityCell
{
    QRect rect;
    int row = 0;
    int column = 0;
};

// The uniformity grid page's link to the shared uniformity record: the cells to measure, storing a
// measured cell (with the colour temperature of each reading) and the hardware uniformity
// correction at the end of a profiling run with a correction grid.
class DisplayUniformityPageModel : public QObject
{
    Q_OBJECT

public:
    explicit DisplayUniformityPageModel(DisplayUniformityInfo* record);

    DisplayUniformityInfo* record() const { return m_record; }
    // The profiling measurements the correction starts from (the current display measurement model).
    void setMeasurementModel(DisplayMeasurementModel* model);
    // Where the correction's controller comes from (default: the controller table's, for the
    // display of the display profile options).
    void setControllerSource(std::function<BaseDisplayController*()> source) { m_controllerSource = std::move(source); }
    // The test-patch model of the profiling runs, whose uniformity primaries the correction needs.
    void setTestPatchesModel(DisplayMeasureTestPatchesModel* model);
    // Whether the finished grid ends with the hardware correction: a correction grid is chosen, the
    // workflow is a display profiling one and the run measured its uniformity primaries (it went
    // through the monitor's own calibration). Otherwise the grid is only measured.
    bool isCorrectionDue() const;

    int gridDimension() const;
    QList<QMap<int, KvCT::Patch>>& recordCells();
    // The record's cell whose white patch lies at the cell's row and column; false when none.
    bool loadCellPatches(const UniformityCell& cell, QMap<int, KvCT::Patch>& patches) const;
    // Completes every reading with its colour temperature and replaces the record's cell at the
    // patches' place; false (nothing stored) when a reading lacks XYZ and spectrum, its colour
    // temperature cannot be computed, or no cell lies there.
    bool storeCellMeasurements(QMap<int, KvCT::Patch>& patches);
    bool gridSize(int& rows, int& columns) const;
    // The white reading of every cell with its target, as engine colours that the record's
    // values keep.
    bool gridMeasurements(QVector<KvColorRef>& targets, QVector<KvColorRef>& measurements);
    void logCellMeasurements(int row, int column, const QMap<int, KvCT::Patch>& patches) const;

signals:
    void sgUniformityComplete(bool success);

public slots:
    bool applyUniformityCorrection();

private:
    // Both cleared when their model goes away first: the correction is then neither due nor made.
    QPointer<DisplayMeasurementModel> m_measurementModel;
    QPointer<DisplayMeasureTestPatchesModel> m_testPatchesModel;
    bool m_testPatchesModelSet = false;
    std::function<BaseDisplayController*()> m_controllerSource;
    DisplayUniformityInfo* m_record;
};
