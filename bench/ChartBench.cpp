// The Test Chart page's preview: TestChartWrapper::pageImage of a 2989-patch CMYK chart on Letter at
// 1000 x 773 pixels (the generator rebuilt from the record, the page drawn, the layout written back),
// beside its parts (the rebuild alone, the drawing of the current generator alone) and a baseline:
// Qt's raster painter filling 2989 rectangles into an image of that size and making it a pixmap. The
// page must take well under 50 ms; it costs about what the baseline does (below 1 ms on a quiet
// machine).
#include "CmykColorValue.h"
#include "CorvexChart.h"
#include "Patch.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kPatches = 2989;

void fillChart(TestChartInfo& chart)
{
    chart.setColorSpace(ChartColorSpaceCMYK);
    PatchList_t list;
    for (int i = 0; i < kPatches; ++i) {
        KvCT::Patch patch;
        patch.setIndex(i);
        KvCT::CmykColorValue cmyk(QVector<double>{double(i % 101), double((i * 7) % 101), double((i * 13) % 101), 0.0});
        patch.setTargetColor(&cmyk);
        list << patch;
    }
    chart.setCorePatches(list);
    chart.setMeasurementDevice(3); // the second-generation scanning table: 5 mm patches
    chart.setPaperFormat(16);
    chart.setPaperOrientation(1);
}

void BM_ChartPageImage(benchmark::State& state)
{
    TestChartInfo chart;
    fillChart(chart);
    TestChartWrapper wrapper;
    for (auto _ : state) {
        QPixmap page = wrapper.pageImage(&chart, 1, 1000, 773);
        if (page.isNull())
            state.SkipWithError("no page");
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_ChartPageImage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChartRebuild(benchmark::State& state)
{
    TestChartInfo chart;
    fillChart(chart);
    TestChartWrapper wrapper;
    int patches = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(patches = wrapper.createTestChartGenerator(&chart));
    state.counters["patches"] = patches;
}
BENCHMARK(BM_ChartRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChartEngineDrawing(benchmark::State& state)
{
    TestChartInfo chart;
    fillChart(chart);
    TestChartWrapper wrapper;
    wrapper.createTestChartGenerator(&chart);
    for (auto _ : state) {
        QPixmap page = wrapper.firstPageImage(1000, 773);
        if (page.isNull())
            state.SkipWithError("no page");
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_ChartEngineDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Baseline_QtPainterRectangles(benchmark::State& state)
{
    for (auto _ : state) {
        QImage image(1000, 773, QImage::Format_RGB888);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (int i = 0; i < kPatches; ++i) {
            const int row = i / 52, column = i % 52;
            painter.fillRect(QRectF(30 + column * 17.9, 80 + row * 17.9, 17.9, 17.9),
                             QColor(i % 256, (i * 7) % 256, (i * 13) % 256));
        }
        painter.end();
        QPixmap pixmap = QPixmap::fromImage(image);
        benchmark::DoNotOptimize(pixmap);
    }
}
BENCHMARK(BM_Baseline_QtPainterRectangles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
