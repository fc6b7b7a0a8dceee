// The profile white point taken from a saved measurement: the paper patches of a CxF3 measurement or
// a CGATS file (any letter case of the ending) as the lab read them (CIEDE2000 by lcms2); a file
// without paper readings or of another kind is refused with a word and the white point stays.
#include "CGATSFile.h"
#include "MeasurementModel.h"
#include "MessageBoxes.h"
#include "OBCInfo.h"
#include "PlusNColorInfo.h"
#include "PrinterLabChart.h"
#include "PrinterProfileSettingsModel.h"
#include "PrinterProfileSettingsView.h"
#include "ProfileSettingsInfo.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "StyledSnapshot.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using lumeroc::test::ScopedOverride;

namespace {

// Paper, a few tints and the solids.
QList<printerlab::Device> chartDevices(bool withPaper)
{
    QList<printerlab::Device> devices;
    if (withPaper)
        devices << printerlab::Device{0, 0, 0, 0} << printerlab::Device{0, 0, 0, 0};
    devices << printerlab::Device{50, 0, 0, 0} << printerlab::Device{0, 100, 0, 0} << printerlab::Device{0, 0, 100, 0}
            << printerlab::Device{0, 0, 0, 100} << printerlab::Device{20, 30, 40, 10};
    return devices;
}

} // namespace

TEST(WhitePointSource, SavedMeasurementGivesThePaperAsRead)
{
    lumeroc::test::ScopedWorkflowType type(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
    QStringList boxes;
    ScopedOverride<MessagePresenter> presenter(&setMessagePresenter,
                                               [&](int, QWidget*, const QString&, const QString& text,
                                                   QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                                   boxes << text;
                                                   return int(QMessageBox::Ok);
                                               });
    ScopedOverride<CGATSFile::ConditionQuestion> condition(&CGATSFile::setConditionQuestion, [] { return 2; });
    QTemporaryDir dir;

    // The files: a CxF3 measurement and a CGATS file of the lab's readings, one without paper.
    const QList<printerlab::Device> devices = chartDevices(true);
    const std::vector<printerlab::Lab> labs = printerlab::measure(devices);
    TestChartInfo measured;
    printerlab::fillChart(measured, devices, labs);
    MeasurementModel writer(nullptr, &measured);
    const QString mxf = dir.filePath(QStringLiteral("paper.MXF"));
    ASSERT_TRUE(writer.saveCxfFile(mxf));
    const QString txt = dir.filePath(QStringLiteral("paper.TXT"));
    ASSERT_TRUE(printerlab::writeTi3(devices, labs, txt));
    const QList<printerlab::Device> inked = chartDevices(false);
    TestChartInfo noPaper;
    printerlab::fillChart(noPaper, inked, printerlab::measure(inked));
    MeasurementModel writer2(nullptr, &noPaper);
    const QString none = dir.filePath(QStringLiteral("nopaper.mxf"));
    ASSERT_TRUE(writer2.saveCxfFile(none));

    TestChartInfo chart;
    ProfileSettingsInfo settings;
    settings.setDefaults(true);
    settings.setColorSpace(1);
    OBCInfo obc;
    PlusNColorInfo inks;
    PrinterProfileSettingsModel model(nullptr, &settings, &chart, &obc, &inks);
    PrinterProfileSettingsView view(&model);

    for (const QString& path : {mxf, txt}) {
        settings.setProfileWhitePointType(1);
        settings.setProfileWhitePoint(90, 1, 1);
        boxes.clear();
        ASSERT_TRUE(view.loadWhitePointFromMeasurement(path)) << path.toStdString() << boxes.join('|').toStdString();
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(settings.profileWhitePointType(), 3);
        const printerlab::Lab white{settings.profileWhitePointL(), settings.profileWhitePointA(),
                                    settings.profileWhitePointB()};
        EXPECT_LT(printerlab::deltaE2000(white, labs[0]), 0.05) << path.toStdString();
    }

    view.resize(1200, 900);
    view.show();
    lumeroc::test::styledSnapshot(view, QStringLiteral("settings-white-point.png"), QStringLiteral(LUMEROC_STYLESHEET));

    // Refused: no paper, another kind of file, a missing file. Nothing changes.
    settings.setProfileWhitePointType(1);
    settings.setProfileWhitePoint(90, 1, 1);
    for (const QString& path : {none, dir.filePath(QStringLiteral("paper.icc")), dir.filePath(QStringLiteral("gone.mxf"))}) {
        boxes.clear();
        EXPECT_FALSE(view.loadWhitePointFromMeasurement(path)) << path.toStdString();
        ASSERT_FALSE(boxes.isEmpty()) << path.toStdString();
        EXPECT_EQ(boxes.last(), QStringLiteral("Unable to extract the white point"));
        EXPECT_EQ(settings.profileWhitePointType(), 1);
        EXPECT_DOUBLE_EQ(settings.profileWhitePointL(), 90.0);
    }
}
