// Loading and plotting a display's QA trend of 1,000 entries (the trends page's work when it is
// shown; the goal is well under 200 ms), against a baseline in the same run: reading the same
// file and walking its XML with a plain stream reader, the least any loader has to do.
#include "DisplayQATrendingFile.h"
#include "TrendingCurvePlot.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

namespace {

const QString kKey = QStringLiteral("BENCH-0001");

// 1,000 checks, one every 8 hours (about 333 days, so the plot has 334 points).
void writeTrend()
{
    static bool written = false;
    if (written)
        return;
    written = true;
    DisplayQATrendingFile::deleteTrendFile(kKey);
    // One add writes the file; the rest are appended the same way the program does.
    const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
    for (int i = 0; i < 1000; ++i)
        DisplayQATrendingFile::addMeasurement(kKey, 0.3 + (i % 17) * 0.05, start.addSecs(8 * 3600 * i));
}

void BM_TrendBaseline_ReadAndStreamParse(benchmark::State& state)
{
    writeTrend();
    const QString path = DisplayQATrendingFile::trendFilePath(kKey);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(file.readAll());
        int entries = 0;
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("Measurement"))
                ++entries;
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_TrendBaseline_ReadAndStreamParse)->Unit(benchmark::kMillisecond);

void BM_TrendLoad(benchmark::State& state)
{
    writeTrend();
    for (auto _ : state) {
        const auto trend = DisplayQATrendingFile::measurements(kKey);
        if (trend.size() != 1000)
            state.SkipWithError("the trend did not load");
        benchmark::DoNotOptimize(trend);
    }
}
BENCHMARK(BM_TrendLoad)->Unit(benchmark::kMillisecond);

// Load, hand to the plot and draw it (the page's plot size).
void BM_TrendLoadAndPlot(benchmark::State& state)
{
    writeTrend();
    TrendingCurvePlot plot;
    plot.resize(800, 500);
    plot.initPlot();
    for (auto _ : state) {
        plot.setTrendData(DisplayQATrendingFile::measurements(kKey));
        plot.setThreshold(1.0);
        const QPixmap picture = plot.grab();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_TrendLoadAndPlot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The trend file goes to a temporary home, never the user's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
