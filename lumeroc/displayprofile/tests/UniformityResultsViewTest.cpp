// The uniformity results page over documents in the workspace: which document of the display is
// shown, what a damaged one leaves behind, the tolerances handed to the grid and the 3-D view.
#include "DisplayUniformityResult3DView.h"
#include "DisplayUniformityResultsView.h"

#include "Cxf3PatchSetFile.h"
#include "Cxf3UniformityFile1_1.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityResultsModel.h"
#include "DravikStyleSliderWidget.h"
#include "GridWidget.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"
#include "XYZColorValue.h"

#include "ScopedOverride.h"
#include "StyledSnapshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <memory>

using lumeroc::test::ScopedOverride;

namespace {

// Every cell and grey level read Y = white x (1 - 0.1 w) at the level's fraction.
void fillWithWhite(DisplayUniformityInfo& record, double white)
{
    record.setGridChoice(1);
    record.buildCells(1);
    const double fractions[3] = {1.0, 0.25, 0.06};
    for (int i = 0; i < record.cells().size(); ++i)
        for (int level = 0; level < 3; ++level) {
            const double y = white * fractions[level] * (1 - 0.02 * i);
            auto* reading = new KvCT::MeasuredColorValue(5, nullptr);
            reading->addColorValue(new KvCT::XYZColorValue(0.95 * y, y, 1.08 * y));
            reading->setColorTemperature(6500);
            record.cells()[i][level].setMeasuredColor(reading);
        }
}

// A document of the display with the given white, under the given name.
void writeDocument(const QString& name, double white)
{
    DisplayUniformityInfo run;
    fillWithWhite(run, white);
    run.displayName = QStringLiteral("Lab Display");
    run.assetFolder = WorkspaceUtilities::displayUniformityMeasurementsFile(3);
    std::unique_ptr<Cxf3UniformityFile1_1> out(Cxf3UniformityFile1_1::create(CxfVersion1_1));
    ASSERT_TRUE(out->saveAssetFile(run));
    const QString target = run.assetFolder + name;
    QFile::remove(target);
    ASSERT_TRUE(QFile::rename(out->assetFilePath(), target));
}

double whiteOf(const DisplayUniformityResultsModel& results)
{
    double y = 0;
    EXPECT_TRUE(results.luminance(0, 0, y));
    return y;
}

class UniformityResultsViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(WorkspaceUtilities::displayUniformityMeasurementsFile(3)).removeRecursively();
        record.displayName = QStringLiteral("Lab Display");
        fillWithWhite(record, 50);
    }

    ScopedOverride<MessagePresenter> boxes{&setMessagePresenter,
                                           [this](int, QWidget*, const QString& title, const QString& text,
                                                  QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                               shown << title + QLatin1Char('|') + text;
                                               return int(QMessageBox::Ok);
                                           }};
    QStringList shown;
    DisplayUniformityInfo record;
};

} // namespace

// Name order is time order: the newest document of the display is shown; another display's
// documents are not listed, one whose name contains this display's name is.
TEST_F(UniformityResultsViewTest, ShowsTheNewestDocumentOfTheDisplay)
{
    writeDocument(QStringLiteral("uni_Lab Display_20261201_090000.duxf"), 100);
    writeDocument(QStringLiteral("uni_Lab Display_20261215_210509.duxf"), 140);
    writeDocument(QStringLiteral("uni_Lab Display_20261203_120000.duxf"), 120);
    writeDocument(QStringLiteral("uni_Office Display_20261231_235959.duxf"), 80);
    writeDocument(QStringLiteral("uni_Lab Display 2_20261230_000000.duxf"), 60);
    DisplayUniformityResultsModel results(&record);
    DisplayUniformityResultsView view(&results);
    QSignalSpy green(&view, &DisplayUniformityResultsView::sgWorkflowStepSetGreen);
    view.resize(1200, 800);
    view.show();
    EXPECT_EQ(view.measurementFiles(),
              (QStringList{QStringLiteral("uni_Lab Display 2_20261230_000000.duxf"),
                           QStringLiteral("uni_Lab Display_20261201_090000.duxf"),
                           QStringLiteral("uni_Lab Display_20261203_120000.duxf"),
                           QStringLiteral("uni_Lab Display_20261215_210509.duxf")}));
    EXPECT_EQ(view.form()._loadFileTss->upperLimit(), 4.0f);
    EXPECT_EQ(view.form()._loadFileTss->data(), 4.0f);
    EXPECT_NEAR(whiteOf(results), 140, 1e-3);
    ASSERT_EQ(green.size(), 1);
    EXPECT_TRUE(green[0][1].toBool());
    ASSERT_TRUE(view.gridWidget());
    EXPECT_EQ(view.gridWidget()->gridLayout()->count(), 9);
    lumeroc::test::styledSnapshot(view, QStringLiteral("uniformity_results_grid.png"), QString::fromUtf8(LUMEROC_STYLESHEET));
    view.form()._dataGrid3DButton->setChecked(true);
    lumeroc::test::styledSnapshot(view, QStringLiteral("uniformity_results_3d.png"), QString::fromUtf8(LUMEROC_STYLESHEET));
    view.form()._dataGridButton->setChecked(true);
    // An earlier document on request; a position past the end does nothing.
    view.onLoadFileDataChanged(1);
    EXPECT_NEAR(whiteOf(results), 100, 1e-3);
    view.onLoadFileDataChanged(4);
    view.onLoadFileDataChanged(-1);
    EXPECT_NEAR(whiteOf(results), 100, 1e-3);
    EXPECT_EQ(green.size(), 2);
    EXPECT_TRUE(shown.isEmpty());
}

// A damaged newest document: the user is told once, by the page (no box of the document reader's
// own), the step is not green, and the record keeps every reading it had (none of the file's
// half-read levels).
TEST_F(UniformityResultsViewTest, ADamagedDocumentLeavesTheRecordAsItWas)
{
    writeDocument(QStringLiteral("uni_Lab Display_20261201_090000.duxf"), 100);
    const QString folder = WorkspaceUtilities::displayUniformityMeasurementsFile(3);
    QFile whole(folder + QStringLiteral("uni_Lab Display_20261201_090000.duxf"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    struct Case
    {
        const char* what;
        QByteArray contents;
    };
    // Cut after the first level's readings, and garbage.
    const int cut = bytes.indexOf("UniformityMeasurement_Gray1");
    ASSERT_GT(cut, 0);
    const Case cases[] = {{"truncated", bytes.left(cut + 200)}, {"garbage", QByteArray(4000, '\x7f')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile damaged(folder + QStringLiteral("uni_Lab Display_20261231_000000.duxf"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(c.contents);
        damaged.close();
        fillWithWhite(record, 50);
        shown.clear();
        DisplayUniformityResultsModel results(&record);
        DisplayUniformityResultsView view(&results);
        QSignalSpy green(&view, &DisplayUniformityResultsView::sgWorkflowStepSetGreen);
        view.show();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0], QStringLiteral("Error|Unable to load the measurements."));
        ASSERT_EQ(green.size(), 1);
        EXPECT_FALSE(green[0][1].toBool());
        for (int cell = 0; cell < 9; ++cell)
            for (int level = 0; level < 3; ++level) {
                double y = 0;
                ASSERT_TRUE(results.luminance(cell, level, y)) << cell << " " << level;
                EXPECT_NEAR(y, 50 * (QList<double>{1.0, 0.25, 0.06})[level] * (1 - 0.02 * cell), 1e-9);
            }
    }
}

// No document: nothing is loaded or announced and the grid shows the record; the tolerances reach
// the grid as whole numbers and the 3-D view as they are, and are kept for the next page.
TEST_F(UniformityResultsViewTest, TolerancesReachTheGridAndThe3DView)
{
    DisplayUniformityResultsModel results(&record);
    {
        DisplayUniformityResultsView view(&results);
        QSignalSpy green(&view, &DisplayUniformityResultsView::sgWorkflowStepSetGreen);
        view.show();
        EXPECT_TRUE(view.measurementFiles().isEmpty());
        EXPECT_EQ(view.form()._loadFileTss->upperLimit(), 0.0f);
        EXPECT_TRUE(green.isEmpty());
        ASSERT_TRUE(view.gridWidget());
        EXPECT_EQ(view.valueTypes(), (QList<int>{Luminance, LuminanceDelta}));
        view.onDeltaLThresholdChanged(75.9f);
        EXPECT_NEAR(view.luminanceThreshold(), 75.9, 1e-4);
        EXPECT_NEAR(*view.form()._dataGrid3DView->luminanceTolerance, 75.9, 1e-4);
        view.onDeltaTThresholdChanged(300);
        // The results type picks the pair of values every cell shows.
        view.form()._cbResultsType->setCurrentIndex(2);
        QMetaObject::invokeMethod(&view, "on__cbResultsType_activated", Q_ARG(int, 2));
        EXPECT_EQ(view.valueTypes(), (QList<int>{UVPrime, UVPrimeDelta}));
        // The 3-D view and back.
        view.form()._dataGrid3DButton->setChecked(true);
        EXPECT_EQ(view.displayMode(), 1);
        EXPECT_EQ(view.form()._stackedWidget->currentWidget(), view.form()._dataGrid3DPage);
        view.form()._dataGridButton->setChecked(true);
        EXPECT_EQ(view.displayMode(), 0);
    }
    DisplayUniformityResultsView again(&results);
    EXPECT_NEAR(again.luminanceThreshold(), 75.9, 1e-4);
    EXPECT_NEAR(again.temperatureThreshold(), 300, 1e-9);
    EXPECT_NEAR(again.uvThreshold(), 0.01, 1e-9);
}
