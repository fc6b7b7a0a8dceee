#pragma once

#include "PatchList.h"

#include <QColor>

class QAbstractItemModel;

namespace KvCT {
class Patch;
}

// What the patch grid and its cells read from the models of chart measurement, data compare,
// printer QA and the measurement details. Read-only: the grid never changes or owns a source.

// One test chart being measured: its patches (with their page, row and column) and layout.
class MeasurementPatchSource
{
public:
    virtual ~MeasurementPatchSource() = default;
    virtual PatchList_t& patches() = 0;
    virtual int rowsOnPage(int page) const = 0;
    virtual int patchColumns() const = 0;
    // True when the chart has no target colours to show (cells show the measurement only).
    virtual bool measuredOnly() const = 0;
};

// The rows of a comparison of two data sets; column 0 is data set A, column 1 data set B.
class MeasurementDetailSource
{
public:
    virtual ~MeasurementDetailSource() = default;
    // The item model the compare page shows; the grid reads its row count and checks its indexes.
    virtual const QAbstractItemModel* itemModel() const = 0;
    // The patch at (row, column); null when there is none.
    virtual KvCT::Patch* patchAt(int row, int column) const = 0;
    // The annotation colour of (row, column); false when the patch carries no annotation.
    virtual bool annotationColor(int row, int column, QColor& color) const = 0;
};

// The data sets of a comparison: the measurement condition chosen for each (set 1 is A, 2 is B).
class DataSetSource
{
public:
    virtual ~DataSetSource() = default;
    virtual int measurementCondition(int dataSet) const = 0;
};

// Printer QA: the patches of the control-wedge chart, whose locations place a compare grid.
class ControlWedgeSource
{
public:
    virtual ~ControlWedgeSource() = default;
    virtual PatchList_t controlWedgePatches() const = 0;
};
