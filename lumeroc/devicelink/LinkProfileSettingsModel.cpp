/*
 * Maps the record's black-curve setting to an engine preset code, fetches that preset's points and
 * resamples them at kCurvePoints evenly spaced positions. The result leaves through sgUpdateCurve,
 * as points with black in x and position in y; LinkProfileSettingsView relies on that axis order.
 */
#include "LinkProfileSettingsModel.h"

#include "CorvexSDKWrapper.h"
#include "LinkProfileWorkflow.h"
#include "WorkFlow.h"

#include <vector>

LinkProfileSettingsModel::LinkProfileSettingsModel()
{
    // The signal's argument by the name it is declared with, for queued connections and spies.
    qRegisterMetaType<QList<BlackCoordinate>>("QList<BlackCoordinate>");
}

int LinkProfileSettingsModel::presetCurveCode(int blackCurve)
{
    switch (blackCurve) {
    case 0: return 3;
    case 1: return 1;
    case 2: return 5;
    default: return -1;
    }
}

QList<double> LinkProfileSettingsModel::samplePositions()
{
    QList<double> positions;
    positions.reserve(kCurvePoints);
    // Dividing by kCurvePoints - 1 puts the last sample on 100: k = 0 gives 0, k = 1 about 0.50
    // and k = 199 gives 100.
    for (int k = 0; k < kCurvePoints; ++k)
        positions.append(100.0 * k / (kCurvePoints - 1));
    return positions;
}

void LinkProfileSettingsModel::updateBlackCurve()
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w)
        return;
    const LinkProfileInfo& info = w->info();
    QList<BlackCoordinate> preset =
        CorvexSDKWrapper::presetBlackCurve(info.maxBlack, double(info.blackStart), presetCurveCode(info.blackCurve));
    // The first point is dropped before the emptiness test, so with a black start of 0 a one-point
    // preset also ends as an empty curve.
    if (info.blackStart == 0 && !preset.isEmpty())
        preset.removeFirst();
    QList<BlackCoordinate> curve;
    if (preset.isEmpty()) {
        emit sgUpdateCurve(curve);
        return;
    }
    const int n = preset.size();
    std::vector<double> black(static_cast<size_t>(n)), position(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        black[size_t(i)] = preset[i].x();
        position[size_t(i)] = preset[i].y();
    }
    const QList<double> samples = samplePositions();
    std::vector<double> at(samples.begin(), samples.end());
    std::vector<double> out(size_t(kCurvePoints), 0.0);
    // A non-zero result counts as failure; the empty list then tells listeners to drop the curve
    // they hold.
    if (CorvexSDKWrapper::blackCurveInterpolation(black.data(), position.data(), n, at.data(), out.data(),
                                                   kCurvePoints) != 0) {
        emit sgUpdateCurve(curve);
        return;
    }
    curve.reserve(kCurvePoints);
    for (int k = 0; k < kCurvePoints; ++k)
        curve.append(BlackCoordinate(out[size_t(k)], at[size_t(k)]));
    emit sgUpdateCurve(curve);
}
