// The exported functions of the simulated scanning-table SDK.
#include "KeltSdk.h"

#include "SdkRuntime.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <utility>

using spectrelsim::Sample;
using spectrelsim::SdkRuntime;
using spectrelsim::SimulatedDevice;

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr SdkRuntime::Need kTable = SdkRuntime::Need::Table;

bool onTable(const SimulatedDevice& d, const QPointF& p)
{
    return p.x() >= 0.0 && p.y() >= 0.0 && p.x() <= d.device().tableWidth && p.y() <= d.device().tableHeight;
}

// The patches a strip from a to b crosses, in reading order: those whose centre lies within half
// a patch of the segment.
std::vector<int> patchesCrossed(const virtuallab::PrintedChart& chart, const QPointF& a, const QPointF& b)
{
    std::vector<int> crossed;
    const QPointF d = b - a;
    const double length2 = d.x() * d.x() + d.y() * d.y();
    const double half = std::min(chart.pitchX(), chart.pitchY()) / 2.0;
    for (int i = 0; i < chart.patchCount(); ++i) {
        const QPointF c = chart.patchCentre(i) - a;
        const double t = length2 > 0.0 ? (c.x() * d.x() + c.y() * d.y()) / length2 : 0.0;
        const double along = t * std::sqrt(length2);
        const QPointF foot = a + d * std::clamp(t, 0.0, 1.0);
        const double distance = QLineF(foot, chart.patchCentre(i)).length();
        if (along >= -half && along <= std::sqrt(length2) + half && distance <= half)
            crossed.push_back(i);
    }
    return crossed;
}

} // namespace

extern "C" {

OXEL_Result OXEL_RegisterTableExtensions(void)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    Lock lock(sdk.mutex());
    sdk.registerTables();
    return sdk.finish(OXEL_SUCCESS);
}

OXEL_Result OXEL_SetPosition(OXEL_DeviceHandle device, float x, float y)
{
    return SdkRuntime::onDevice(device, "OXEL_SetPosition", kTable, [&](SimulatedDevice& d, QString& error, int) {
        QPointF aperture{double(x), double(y)};
        if (d.isVisorCoordinate())
            aperture -= d.visorOffset();
        if (!onTable(d, aperture)) {
            error = QStringLiteral("%1, %2 is outside the table").arg(double(x)).arg(double(y));
            return OXEL_Result(OXEL_ERR_ILLEGAL_POSITION);
        }
        d.setPosition(aperture);
        return OXEL_Result(OXEL_SUCCESS);
    });
}

OXEL_Result OXEL_GetPosition(OXEL_DeviceHandle device, float* x, float* y)
{
    return SdkRuntime::onDevice(device, "OXEL_GetPosition", kTable, [&](SimulatedDevice& d, QString& error, int) {
        if (!x || !y) {
            error = QStringLiteral("null argument");
            return OXEL_Result(OXEL_ERR_INVALID_ARGUMENT);
        }
        QPointF p = d.position();
        if (d.isVisorCoordinate())
            p += d.visorOffset();
        *x = float(p.x());
        *y = float(p.y());
        return OXEL_Result(OXEL_SUCCESS);
    });
}

OXEL_Result OXEL_MoveToHomePosition(OXEL_DeviceHandle device)
{
    return SdkRuntime::onDevice(device, "OXEL_MoveToHomePosition", kTable, [](SimulatedDevice& d, QString&, int) {
        d.setPosition(QPointF(0.0, 0.0));
        return OXEL_Result(OXEL_SUCCESS);
    });
}

OXEL_Result OXEL_Scan(OXEL_DeviceHandle device, float fromX, float fromY, float toX, float toY)
{
    const QPointF from{double(fromX), double(fromY)};
    const QPointF to{double(toX), double(toY)};
    return SdkRuntime::onDevice(device, "OXEL_Scan", kTable, [&](SimulatedDevice& d, QString& error, int forcedSamples) {
        OXEL_Result result = d.checkReady(&error);
        if (result != OXEL_SUCCESS)
            return result;
        if (!d.mode().endsWith(QLatin1String("Scan"))) {
            error = QStringLiteral("the measurement mode is not a scanning mode");
            return OXEL_Result(OXEL_ERR_WRONG_MODE);
        }
        if (!onTable(d, from) || !onTable(d, to)) {
            error = QStringLiteral("the strip leaves the table");
            return OXEL_Result(OXEL_ERR_ILLEGAL_POSITION);
        }
        SdkRuntime::instance().events().post(device, OXEL_EVENT_SCAN_READY_TO_MOVE);
        const auto chart = d.currentChart(&error);
        if (!chart)
            return OXEL_Result(OXEL_ERR_NO_DATA);

        // Samples come in reading order whichever way the head travels.
        const bool leftToRight = from.x() <= to.x();
        const QPointF a = leftToRight ? from : to;
        const QPointF b = leftToRight ? to : from;
        std::vector<Sample> samples;
        const int perLine = d.option(QStringLiteral("PatchesPerLine")).value_or(QString()).toInt();
        if (d.mode() == QLatin1String("DualReflectanceScan") && perLine >= 2) {
            // The dual scan starts and ends one patch inside the row; it knows how many patches
            // the row has and reads them at equal steps from one patch length beyond each end.
            const double patchLength = d.option(QStringLiteral("OXELT_PatchLength")).value_or(QString()).toDouble();
            const QLineF line(a, b);
            const QPointF unit = line.length() > 0.0 ? (b - a) / line.length() : QPointF(1.0, 0.0);
            const QPointF start = a - unit * patchLength;
            const QPointF end = b + unit * patchLength;
            for (int k = 0; k < perLine; ++k)
                samples.push_back(d.readAt(*chart, start + (end - start) * (double(k) / (perLine - 1))));
        } else if (chart->raster()) {
            // A printed sheet: the strip splits where the colour under it changes.
            for (const QPointF& at : virtuallab::VirtualLab::stripSamples(*chart, a, b))
                samples.push_back(d.readAt(*chart, at));
        } else {
            for (int index : patchesCrossed(*chart, a, b))
                samples.push_back(d.readPatch(*chart, index));
        }
        d.setSamples(std::move(samples));
        if (forcedSamples >= 0)
            d.keepSamples(forcedSamples);
        d.setPosition(to);
        return OXEL_Result(OXEL_SUCCESS);
    });
}

OXEL_Result OXEL_ScanChart(OXEL_DeviceHandle device, float topLeftX, float topLeftY, float bottomLeftX,
                           float bottomLeftY, float bottomRightX, float bottomRightY, int32_t rows,
                           int32_t columns, OXEL_ScanRowCallback rowStart, OXEL_ScanRowCallback rowEnd,
                           void* context)
{
    SdkRuntime& sdk = SdkRuntime::instance();
    std::unique_lock<std::recursive_mutex> lock(sdk.mutex());
    SimulatedDevice* d = sdk.openDevice(device);
    if (!d)
        return sdk.lastError();
    if (!d->isTable())
        return sdk.finish(OXEL_ERR_INVALID_ARGUMENT, QStringLiteral("the device is not a scanning table"));
    if (rows < 1 || columns < 1)
        return sdk.finish(OXEL_ERR_INVALID_ARGUMENT, QStringLiteral("a chart needs at least one row and column"));
    QString error;
    const OXEL_Result ready = d->checkReady(&error);
    if (ready != OXEL_SUCCESS)
        return sdk.finish(ready, error);
    if (const auto fault = sdk.injected(*d, "OXEL_ScanChart"))
        return sdk.finish(*fault, QStringLiteral("injected failure of OXEL_ScanChart"));
    const QPointF topLeft{double(topLeftX), double(topLeftY)};
    const QPointF bottomLeft{double(bottomLeftX), double(bottomLeftY)};
    const QPointF rowVector = QPointF{double(bottomRightX), double(bottomRightY)} - bottomLeft;
    if (!onTable(*d, topLeft) || !onTable(*d, bottomLeft) || !onTable(*d, topLeft + rowVector)
        || !onTable(*d, bottomLeft + rowVector))
        return sdk.finish(OXEL_ERR_ILLEGAL_POSITION, QStringLiteral("the chart does not lie on the table"));

    // A row callback's answer (non-zero stops the scan). The callbacks run without the SDK's lock:
    // they call back into the SDK, possibly from code that takes its own locks first.
    const auto callBack = [&](OXEL_ScanRowCallback callback, int32_t row) {
        lock.unlock();
        const int32_t go = callback(device, row, context);
        lock.lock();
        return go;
    };
    for (int32_t row = 0; row < rows; ++row) {
        if (rowStart) {
            if (const int32_t go = callBack(rowStart, row))
                return sdk.finish(go, QStringLiteral("the scan was stopped before row %1").arg(row));
        }
        d = sdk.openDevice(device);
        if (!d)
            return sdk.lastError();
        if (const auto fault = sdk.injected(*d, "OXEL_ScanChart", row))
            return sdk.finish(*fault, QStringLiteral("injected failure of OXEL_ScanChart in row %1").arg(row));
        const auto chart = d->currentChart(&error);
        if (!chart)
            return sdk.finish(OXEL_ERR_NO_DATA, error);
        const QPointF start = rows > 1 ? topLeft + (bottomLeft - topLeft) * (double(row) / (rows - 1)) : topLeft;
        std::vector<Sample> samples;
        for (int32_t k = 0; k < columns; ++k)
            samples.push_back(d->readAt(*chart, columns > 1 ? start + rowVector * (double(k) / (columns - 1)) : start));
        d->setSamples(std::move(samples));
        d->setPosition(start + rowVector);
        if (rowEnd) {
            if (const int32_t go = callBack(rowEnd, row))
                return sdk.finish(go, QStringLiteral("the scan was stopped after row %1").arg(row));
        }
    }
    return sdk.finish(OXEL_SUCCESS);
}

} // extern "C"
