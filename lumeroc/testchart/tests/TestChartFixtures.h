// Shared pieces of the Test Chart tests: a chart record with patches on the real generator, the
// model on them, and outside judges (Ghostscript, xmllint, tiffinfo).
#pragma once

#include "CmykColorValue.h"
#include "CxfWrapper.h"
#include "Patch.h"
#include "TestChartInfo.h"
#include "TestChartModel.h"
#include "TestChartWrapper.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace testcharttest {

// count CMYK patches, each different.
inline PatchList_t cmykPatches(int count)
{
    PatchList_t list;
    for (int i = 0; i < count; ++i) {
        KvCT::Patch patch;
        patch.setIndex(i);
        KvCT::CmykColorValue cmyk(
            QVector<double>{double((i * 37) % 101), double((i * 11) % 101), double((i * 7) % 101), double(i % 100)});
        patch.setTargetColor(&cmyk);
        list << patch;
    }
    return list;
}

// The shared record, the generator and the model, as the main window holds them.
struct ChartBench
{
    explicit ChartBench(int patches = 530, int device = 5)
    {
        chart.setColorSpace(1);
        chart.setMeasurementDevice(device);
        chart.setDimensionUnit(2);
        chart.setPaperFormat(2);
        chart.setPaperOrientation(0);
        if (patches > 0)
            chart.setCorePatches(cmykPatches(patches));
        model = std::make_unique<TestChartModel>(&generator, CxfWrapper::instance(), &chart);
        model->rebuildGenerator();
    }
    TestChartInfo chart;
    TestChartWrapper generator;
    std::unique_ptr<TestChartModel> model;
};

// An outside program's exit code (and its output), -1 when it did not finish in a minute.
inline int run(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(60000))
        return -1;
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitCode();
}

// Ghostscript renders every page of a PDF or EPS without an error.
inline bool gsReads(const QString& file)
{
    return run(QStringLiteral("gs"), {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-dEPSCrop", "-sDEVICE=nullpage", file}) == 0;
}

} // namespace testcharttest
