// The program's own time per patch of a display measurement run: the test-patch page paints the
// patch (repaint, events, X sync), sends the measure command, takes the reading through the queued
// callback, converts it, and its model stores it and picks the next patch. The instrument answers
// at once and every pause of the pacing is zero, so what is measured is the overhead the program
// adds to the instrument's own integration time (the goal: well below 50 ms a patch).
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasureTestPatchesView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayPacing.h"

#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DisplayProfileOptionsInfo.h"
#include "KvDevice.h"
#include "KvValues.h"
#include "Measurement.h"
#include "MessageBoxes.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>

namespace {

TorvaneDevice::Measurement xyzReading(const QColor& c)
{
    const double r = std::pow(c.redF(), 2.2), g = std::pow(c.greenF(), 2.2), b = std::pow(c.blueF(), 2.2);
    const double xyz[3] = {120 * (0.4124 * r + 0.3576 * g + 0.1805 * b) + 0.2,
                           120 * (0.2126 * r + 0.7152 * g + 0.0722 * b) + 0.2,
                           120 * (0.0193 * r + 0.1192 * g + 0.9505 * b) + 0.2};
    KvMeasurementRef raw = KvMeasurementCreate(KvConstStringCreateWithCString("SpotEmission"));
    KvMeasurementColorRef color = KvMeasurementColorCreate(KvConstStringCreateWithCString("XYZ"));
    KvMeasurementColorSetDoubleValues(color, xyz, 3);
    KvMeasurementAddColor(raw, color);
    KvRelease(color);
    return TorvaneDevice::Measurement(raw, true);
}

// Answers every measure command at once, queued as the device factory delivers a reading.
class InstantPage : public DisplayMeasureTestPatchesView
{
public:
    using DisplayMeasureTestPatchesView::DisplayMeasureTestPatchesView;
    int readings = 0;

    bool takeMeasurement() override
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                ++readings;
                deviceControllerDidReceiveMeasurement(controller(), {xyzReading(patchColor())});
            },
            Qt::QueuedConnection);
        return true;
    }

    static TorvaneDevice::DeviceController* controller()
    {
        return TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
    }
};

void BM_TestPatchOverhead(benchmark::State& state)
{
    DisplayPacing pacing;
    pacing.modelSettleMs = pacing.firstPatchMs = pacing.paintSettleMs = pacing.measureDelayMs = 0;
    pacing.cursorHideMs = 0;
    DisplayPacing::exchange(pacing);
    DisplayProfileOptionsInfo options;
    options.reset(1);
    options.standardChartType = 1;
    DisplayMeasurementInfo store;
    DisplayMeasureTestPatchesModel model(&options, &store);
    model.setLutLoader([](const QString&, int) { return true; });   // no display to load into
    int boxes = 0;
    setMessagePresenter([&](int, QWidget*, const QString&, const QString&, QMessageBox::StandardButtons,
                            QMessageBox::StandardButton) {
        ++boxes;
        return int(QMessageBox::Ok);
    });
    InstantPage page(&model, DeviceConstants::kKvDeviceIdentifierSpectrel);
    auto startPass = [&] {
        page.showPage();
        while (page.readings == 0)
            QCoreApplication::processEvents();
    };
    startPass();
    for (auto _ : state) {
        if (model.status() != PreCalStatus_MeasureTestPatches || !page.isRunning()) {
            state.PauseTiming();
            // The run goes on through the profile build and the white and black points.
            while (page.isRunning())
                QCoreApplication::processEvents();
            page.readings = 0;
            startPass();
            state.ResumeTiming();
        }
        const int before = page.readings;
        while (page.readings == before && page.isRunning() && model.status() == PreCalStatus_MeasureTestPatches)
            QCoreApplication::processEvents();
    }
    page.hidePage();
    setMessagePresenter(nullptr);
    state.SetItemsProcessed(state.iterations());
    if (boxes > 0)
        state.SkipWithError("a run ended with an error box");
}
BENCHMARK(BM_TestPatchOverhead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TORVANE_DEVICE_PORT", "1");   // no daemon: the shared controller only names the family
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
