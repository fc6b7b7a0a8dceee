// Stand-ins for the models the patch grid reads (chart measurement, compare details, data sets,
// control wedge), holding plain lists.
#pragma once

#include "PatchGridSources.h"

#include "LabColorValue.h"
#include "Patch.h"
#include "XYZColorValue.h"

#include <QMap>
#include <QStandardItemModel>

namespace patchgridtest {

inline KvCT::Patch patchAt(int page, int row, int column)
{
    KvCT::Patch p;
    p.location().setPage(page);
    p.location().setRow(row);
    p.location().setColumn(column);
    return p;
}

// A chart page of rows x columns (0-based locations), the last row holding lastRow patches (0: full).
inline PatchList_t chartPage(int page, int rows, int columns, int lastRow = 0)
{
    PatchList_t out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (r < rows - 1 || lastRow == 0 || c < lastRow) {
                KvCT::Patch p = patchAt(page, r, c);
                // Lab forms a ramp: L* runs from 20 in the first row to 80 in the last, a* from
                // -40 to 40 across the columns. On a 4 x 6 page, row 1 column 2 gets L* 20 + 60 /
                // 3 = 40 and a* -40 + 160 / 5 = -8. The max() keeps a single row or column from
                // dividing by zero.
                p.addTargetColor(new KvCT::LabColorValue(20 + 60.0 * r / std::max(1, rows - 1),
                                                         -40 + 80.0 * c / std::max(1, columns - 1), 10));
                // Taken before the append, so indexes count from 0 row by row: with three columns,
                // row 1 column 1 gets 4.
                p.setIndex(out.size());
                out << p;
            }
    return out;
}

class FakeMeasurement : public MeasurementPatchSource
{
public:
    PatchList_t list;
    QMap<int, int> rows;   // rows per page
    int columns = 0;
    bool onlyMeasured = false;
    PatchList_t& patches() override { return list; }
    // A page without an entry in rows has no rows.
    int rowsOnPage(int page) const override { return rows.value(page, 0); }
    int patchColumns() const override { return columns; }
    bool measuredOnly() const override { return onlyMeasured; }
};

class FakeDetails : public MeasurementDetailSource
{
public:
    QStandardItemModel model;
    QList<KvCT::Patch> setA, setB;
    QMap<int, QColor> annotations;   // by row
    explicit FakeDetails(int rows = 0, int columns = 2) : model(rows, columns) {}
    const QAbstractItemModel* itemModel() const override { return &model; }
    // Column 0 reads set A, any other column set B. The pointer leads into the list itself, so
    // changing the set's length can invalidate it. A row out of range gives null.
    KvCT::Patch* patchAt(int row, int column) const override
    {
        QList<KvCT::Patch>& set = const_cast<QList<KvCT::Patch>&>(column == 0 ? setA : setB);
        return row >= 0 && row < set.size() ? &set[row] : nullptr;
    }
    // Leaves color untouched when the row has no annotation.
    bool annotationColor(int row, int, QColor& color) const override
    {
        if (!annotations.contains(row))
            return false;
        color = annotations.value(row);
        return true;
    }
};

class FakeDataSets : public DataSetSource
{
public:
    int conditionA = 0, conditionB = 2;
    // Data sets count from 1 here: 1 gives conditionA, any other number conditionB.
    int measurementCondition(int dataSet) const override { return dataSet == 1 ? conditionA : conditionB; }
};

class FakeWedge : public ControlWedgeSource
{
public:
    PatchList_t wedge;
    PatchList_t controlWedgePatches() const override { return wedge; }
};

} // namespace patchgridtest
