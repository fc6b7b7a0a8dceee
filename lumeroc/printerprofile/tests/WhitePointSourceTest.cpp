// The profile white point taken from a saved measurement: the paper patches of a CxF3 measurement or
// a CGATS file (any letter case of the ending) as the lab read them (CIEDE2000 by lcms2); a file
// without paper readings or of another kind is refused with a word and the white point stays.
#include "BoxRecorder.h"
#include "CGATSFile.h"
#include "CxfWrapper.h"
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

#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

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
    lumeroc::test::BoxRecorder boxes([&](int) {
        return int(boxes.last().buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok);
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
    PrinterProfileSettingsModel model(CxfWrapper::instance(), &settings, &chart, &obc, &inks);
    PrinterProfileSettingsView view(&model);
    // The user picks "From saved measurement" and answers the file dialog with path.
    const auto pick = [&](const QString& path) {
        int asked = 0;
        ScopedOverride<PrinterProfileSettingsView::FileChooser> chooser(
            &PrinterProfileSettingsView::setOpenFileChooser, [&](QWidget*, const QString&, const QString&, const QString&) {
                ++asked;
                return path;
            });
        view._whitePointComboBox->setCurrentIndex(3);
        emit view._whitePointComboBox->activated(3);
        return QTest::qWaitFor([&] { return asked > 0; });
    };

    for (const QString& path : {mxf, txt}) {
        settings.setProfileWhitePointType(1);
        settings.setProfileWhitePoint(90, 1, 1);
        boxes.clear();
        ASSERT_TRUE(pick(path));
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(settings.profileWhitePointType(), 3);
        const printerlab::Lab white{settings.profileWhitePointL(), settings.profileWhitePointA(),
                                    settings.profileWhitePointB()};
        EXPECT_LT(printerlab::deltaE2000(white, labs[0]), 0.05) << path.toStdString();
    }

    // The value labels: two decimals in a field of 8.
    EXPECT_EQ(QStringLiteral("%1").arg(settings.profileWhitePointL(), 8, 'f', 2), view._Llabel->text());

    // A settings file whose white point fails the display's test (a* -130), loaded with its white
    // point: the page says so and shows "-"; a* -120 is shown.
    const QString sxf = dir.filePath(QStringLiteral("stored.sxf"));
    for (const double a : {-130.0, -120.0}) {
        SCOPED_TRACE(a);
        settings.setProfileWhitePoint(95, a, 2);
        ASSERT_TRUE(model.saveProfileSettings(sxf));
        boxes.clear();
        view.onProfileSettingsDropped(sxf);
        ASSERT_EQ(3, settings.profileWhitePointType());
        ASSERT_EQ(a, settings.profileWhitePointA());
        const QString invalid =
            QStringLiteral("White point loaded from settings is not valid. \n\nL = 95, a = %1, b = 2").arg(a);
        EXPECT_EQ(a < -120, boxes.texts().contains(invalid)) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(a < -120 ? QStringLiteral("-") : QStringLiteral(" -120.00"), view._Alabel->text());
    }

    view.resize(1200, 900);
    view.show();
    lumeroc::test::styledSnapshot(view, QStringLiteral("settings-white-point.png"), QStringLiteral(LUMEROC_STYLESHEET));

    // Refused: no paper, another kind of file, a missing file. Nothing changes.
    settings.setProfileWhitePointType(1);
    settings.setProfileWhitePoint(90, 1, 1);
    for (const QString& path : {none, dir.filePath(QStringLiteral("paper.icc")), dir.filePath(QStringLiteral("gone.mxf"))}) {
        boxes.clear();
        ASSERT_TRUE(pick(path));
        ASSERT_FALSE(boxes.isEmpty()) << path.toStdString();
        EXPECT_EQ(boxes.last().text, QStringLiteral("Unable to extract the white point"));
        // A chart without paper: the page says why first (the model gives the reason, no box).
        EXPECT_EQ(path == none, boxes.texts().contains(QStringLiteral("No white patches found.")))
            << boxes.texts().join('|').toStdString();
        EXPECT_EQ(settings.profileWhitePointType(), 1);
        EXPECT_DOUBLE_EQ(settings.profileWhitePointL(), 90.0);
        EXPECT_EQ(view._whitePointComboBox->currentIndex(), 1) << "back on the type in force";
    }
}
