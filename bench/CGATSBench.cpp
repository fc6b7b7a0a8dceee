// CGATS read and write speed in MB/s: a CMYK chart of 10,000 patches with 36-band measured spectra,
// written in the own dialect (spectral flavour) and read back.
#include "CGATSQuorlenSpectralFile.h"

#include "CmykColorValue.h"
#include "SpectralColorValue.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// The row and column arithmetic fills the 100 x 100 grid only when patches is 10000: patch 9999
// lands at row 99, column 99. Rows and columns count from 0, sample ids from 1.
TestChartInfo makeChart(int patches)
{
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setCalibrationStandard(1);
    chart.setNumberPatchColumns(100);
    chart.setNumberPatchRows(100);
    QList<KvCT::Patch> list;
    for (int i = 0; i < patches; ++i) {
        KvCT::Patch patch;
        // The inks step by 1, 7 and 13 modulo 101, so patch 20 gets C 20, M 39, Y 58. The
        // combinations repeat after 101 patches; black stays 0.
        KvCT::CmykColorValue cmyk(QVector<double>{double(i % 101), double(i * 7 % 101), double(i * 13 % 101), 0});
        patch.setTargetColor(&cmyk);
        QVector<double> spectrum(36);
        // The sine is scaled into 0.05 to 0.95, and its phase moves by 0.01 a patch, so
        // neighbouring spectra differ slightly.
        for (int b = 0; b < 36; ++b)
            spectrum[b] = 0.05 + 0.9 * (0.5 + 0.5 * std::sin(0.3 * b + 0.01 * i));
        patch.addMeasuredColor(1, new KvCT::SpectralColorValue(spectrum, 1));
        patch.location().setPage(1);
        patch.location().setRow(i % 100);
        patch.location().setColumn(i / 100);
        patch.location().setSampleId(i + 1);
        list.append(patch);
    }
    chart.setCorePatches(list);
    return chart;
}

struct Fixture
{
    QTemporaryDir dir;
    TestChartInfo chart = makeChart(10000);
    QString written;
};

// Built on the first call, which both benchmarks make before their timed loop, so making the chart
// is not measured.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_WriteSpectral10k(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString path = f.dir.filePath("bench.txt");
    for (auto _ : state) {
        CGATSQuorlenSpectralFile writer;
        if (!writer.saveWithOptions(path, &f.chart, 1))
            state.SkipWithError("save failed");
    }
    // The reading benchmark opens this path, which comes from outputPath rather than from the name
    // passed to the save.
    f.written = CGATSFile::outputPath(path, 1);
    state.SetBytesProcessed(state.iterations() * QFileInfo(f.written).size());
}
BENCHMARK(BM_WriteSpectral10k)->Unit(benchmark::kMillisecond);

void BM_ReadSpectral10k(benchmark::State& state)
{
    Fixture& f = fixture();
    // Empty when a filter selects only the reading benchmark; the file is then written here,
    // outside the timing.
    if (f.written.isEmpty()) {
        CGATSQuorlenSpectralFile writer;
        writer.saveWithOptions(f.dir.filePath("bench.txt"), &f.chart, 1);
        f.written = CGATSFile::outputPath(f.dir.filePath("bench.txt"), 1);
    }
    for (auto _ : state) {
        CGATSQuorlenSpectralFile reader;
        CGATSHeaderInfo header;
        QList<KvCT::Patch> patches;
        // The expected count must match the one Fixture passes to makeChart.
        if (reader.loadMeasurements(f.written, header, patches) != 0 || patches.size() != 10000)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(f.written).size());
}
BENCHMARK(BM_ReadSpectral10k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    // Both variables must be set before QApplication is constructed, because Qt picks its platform
    // plugin there.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumeroc Bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
