#pragma once

#include <QColor>
#include <QList>

// The reading order of a hand-held strip against its row of patches (n patches, counted from 0):
//   0 forward: reading i is patch i; 1 backward: reading n-1-i is patch i;
//   2 forward shifted: the first reading is extra, reading i+1 is patch i;
//   3 backward shifted: reversed with the first reading extra, reading n-i is patch i;
//   4 invalid: the readings do not match the patches.
enum MeasureOrder : int {
    MeasureOrder_Forward = 0,
    MeasureOrder_Backward = 1,
    MeasureOrder_ForwardShifted = 2,
    MeasureOrder_BackwardShifted = 3,
    MeasureOrder_Invalid = 4
};

// Euclidean distance of the 8-bit red, green and blue components.
double rgbDistance(const QColor& a, const QColor& b);

// The mean distance a row's patches may be off in both directions before the row is refused: 384 x tolerance on RGB charts (230.4 for the default 0.6); on other charts 128/3 x
// tolerance (64 for the default 1.5), a limit the sRGB distances of a wrong row reach (the plain
// 384 x 1.5 = 576 lies beyond any sRGB distance and never refused a row).
double measureOrderLimit(double tolerance, bool rgbChart);

// The distance one patch alone may be off in both directions before the row is refused: the mean
// limit on RGB charts; on other charts twice the mean limit (128 for the default 1.5), so that a
// saturated patch read in its place does not refuse its row.
double measureOrderPatchLimit(double tolerance, bool rgbChart);

// The mean sRGB distance of targets and readings matched in the given order; -1 when the order
// does not fit the counts (or is invalid).
double orderMeanDistance(const QList<QColor>& targets, const QList<QColor>& measured, MeasureOrder order);

// targets in layout order, measured in the order received; errors are logged. `limit` is both the
// one patch's and the row's mean limit; the second form takes them apart.
MeasureOrder checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured, double tolerance,
                                   double limit);
MeasureOrder checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured, double tolerance,
                                   double limit, double meanLimit);
MeasureOrder checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured, double tolerance);
