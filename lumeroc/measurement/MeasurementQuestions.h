#pragma once

#include "MeasurementModel.h"

#include <QString>

// What the pages that hold a measurement model ask and tell the user around its loads: the model
// says what it needs answered and how a load ended, these ask and show it with the titles and
// texts the pages have always shown, in the order the load meets them.
namespace measurementquestions {

// Readings of another standard are about to be stored: false when the chart holds measurements
// of another standard and the user keeps them (nothing changes); true when the chart is (now) in
// KVGA. Measurements are only cleared after the user agreed.
bool switchToKvgaCalibration(MeasurementModel& model);

// MeasurementModel::loadCgatsFile, its notice shown and its colour-setup question asked: the
// result is never CgatsNeedsColorSetupChange.
MeasurementModel::CgatsLoadResult loadCgatsFile(MeasurementModel& model, const QString& path);

// Tells the user a CGATS load's notice (MeasurementModel::cgatsNotice and its kind by `result`):
// for CgatsNotOpened an error of the current workflow, otherwise a warning; nothing when empty.
void tellCgatsNotice(MeasurementModel::CgatsLoadResult result, const QString& text);

} // namespace measurementquestions
