// The uniformity steps' pages without an instrument: the measurement page's grey levels, the end
// of a run (a complete one saved and announced, a failed one leaving fresh cells and no document)
// and its connections; the selection page's grid list and preview.
#include "DisplayTestSupport.h"

#include "BoxTexts.h"
#include "ColorSample.h"
#include "DisplayMeasurementSequence.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityMeasurementModel.h"
#include "DisplayUniformityMeasurementView.h"
#include "DisplayUniformitySelectModel.h"
#include "DisplayUniformitySelectView.h"
#include "GridWidget.h"

#include "DisplayInfo.h"
#include "MessageBoxes.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "StyledSnapshot.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QComboBox>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;

namespace {

// The sequencer as the page sees it: counts the starts; the test ends the runs.
class FakeSequence : public DisplayMeasurementSequence
{
public:
    int starts = 0;
    void startSequence(int) override { ++starts; }
    void startSequenceWithCalibration(bool, bool) override { ++starts; }
    void onCalibrationDone(int, int) override {}
};

void measureAll(DisplayUniformityInfo& record)
{
    for (int i = 0; i < record.cells().size(); ++i)
        for (auto it = record.cells()[i].begin(); it != record.cells()[i].end(); ++it) {
            const double y = 100.0 / (1 << it.key()) * (1 - 0.02 * i);
            auto* reading = new KvCT::MeasuredColorValue(displaytest::emissiveXyz(0.95 * y, y, 1.08 * y));
            reading->setColorTemperature(6500);
            it->setMeasuredColor(reading);
        }
}

class UniformityPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        record.displayName = QStringLiteral("Lab Display");
        record.setGridChoice(1);
        record.buildCells(1);
        QDir(WorkspaceUtilities::displayUniformityMeasurementsFile(3)).removeRecursively();
    }

    QStringList documents() const
    {
        return QDir(WorkspaceUtilities::displayUniformityMeasurementsFile(3)).entryList({QStringLiteral("*.duxf")}, QDir::Files);
    }

    ScopedWorkflowType workflow{WorkflowDisplayUniformity, ChartColorSpaceNone};
    lumeroc::test::BoxTexts shown;
    DisplayUniformityInfo record;
    FakeSequence sequence;
};

} // namespace

TEST_F(UniformityPagesTest, ACompleteRunIsSavedAndACancelledOneLeavesFreshCells)
{
    DisplayUniformityMeasurementModel model(&record);
    DisplayUniformityMeasurementView page(&model, &sequence);
    // The grey levels, their keys, the first chosen.
    ASSERT_EQ(page.form().cbGreyLevels->count(), 3);
    const QStringList names{QStringLiteral("White(255, 255, 255)"), QStringLiteral("Gray(127, 127, 127)"),
                            QStringLiteral("Dark Gray(63, 63, 63)")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page.form().cbGreyLevels->itemText(i), names[i]);
        EXPECT_EQ(page.form().cbGreyLevels->itemData(i).toInt(), i);
    }
    EXPECT_EQ(page.form().cbGreyLevels->currentIndex(), 0);
    page.show();
    page.show();   // a second showing connects nothing twice
    EXPECT_TRUE(page.isConnected());
    EXPECT_EQ(page.form().colorGridStackWidget->currentWidget(), page.form().deviceCalibrationPage);
    page.onDeviceCalibrationChanged(true);
    EXPECT_EQ(page.form().colorGridStackWidget->currentWidget(), page.form().ColorGridPage);
    ASSERT_TRUE(page.gridWidget());
    EXPECT_EQ(page.gridWidget()->gridLayout()->count(), 9);

    // A complete run: one document, announced before the step turns green.
    QStringList order;
    QObject::connect(&page, &DisplayUniformityMeasurementView::sgRebuildAssetView, [&] { order << QStringLiteral("assets"); });
    QObject::connect(&page, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen, [&](eWorkflowStep step, bool green) {
        order << QStringLiteral("step %1 %2").arg(int(step)).arg(green);
    });
    page.form().btnStartMeasurement->click();
    EXPECT_EQ(sequence.starts, 1);
    EXPECT_FALSE(page.form().btnStartMeasurement->isEnabled()) << "one run at a time";
    measureAll(record);
    emit sequence.sgMeasurementsDone(true);
    EXPECT_EQ(order, (QStringList{QStringLiteral("assets"), QStringLiteral("step 30 1")}));
    page.resize(1400, 900);
    lumeroc::test::styledSnapshot(page, QStringLiteral("uniformity_measurement_page.png"),
                                  QString::fromUtf8(LUMEROC_STYLESHEET));
    EXPECT_EQ(documents().size(), 1);
    EXPECT_TRUE(page.form().btnStartMeasurement->isEnabled());
    EXPECT_TRUE(shown.isEmpty());

    // Dark gray shows each cell's dark-gray readings, and stays chosen.
    page.form().cbGreyLevels->setCurrentIndex(2);
    QMetaObject::invokeMethod(&page, "on_cbGreyLevels_activated", Q_ARG(int, 2));
    EXPECT_EQ(page.greyLevel(), 2);

    // A cancelled run: fresh cells of three levels, nothing saved, no message, not green.
    order.clear();
    page.form().btnStartMeasurement->click();
    emit sequence.sgMeasurementsDone(false);
    EXPECT_EQ(order, QStringList{QStringLiteral("step 30 0")});
    EXPECT_EQ(record.cells().size(), 9);
    EXPECT_EQ(record.cells()[4].size(), 3);
    EXPECT_FALSE(record.isMeasurementComplete());
    EXPECT_EQ(documents().size(), 1);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(page.greyLevel(), 2);

    // A run that ends well but leaves a cell unmeasured saves nothing either.
    order.clear();
    page.form().btnStartMeasurement->click();
    emit sequence.sgMeasurementsDone(true);
    EXPECT_EQ(order, QStringList{QStringLiteral("step 30 0")});
    EXPECT_EQ(documents().size(), 1);

    // No cells: the grid shown stays.
    GridWidget* before = page.gridWidget();
    record.buildCells(7);
    ASSERT_TRUE(record.cells().isEmpty());
    QMetaObject::invokeMethod(&page, "onUpdateView");
    EXPECT_EQ(page.gridWidget(), before);

    page.hide();
    page.hide();
    EXPECT_FALSE(page.isConnected());
    // A hidden page hears no end of a run.
    emit sequence.sgMeasurementsDone(true);
    EXPECT_EQ(order.size(), 1);
}

// A document that cannot be written: the user is told, the readings stay, the step is not green.
TEST_F(UniformityPagesTest, ASaveThatFailsKeepsTheReadings)
{
    // The grid size's folder is taken by a file, so no document can be written there.
    const QString folder = WorkspaceUtilities::displayUniformityMeasurementsFile(3);
    QDir(folder).removeRecursively();
    QFile blocker(folder.chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DisplayUniformityMeasurementModel model(&record);
    DisplayUniformityMeasurementView page(&model, &sequence);
    page.show();
    QSignalSpy green(&page, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen);
    QSignalSpy assets(&page, &DisplayUniformityMeasurementView::sgRebuildAssetView);
    page.form().btnStartMeasurement->click();
    measureAll(record);
    emit sequence.sgMeasurementsDone(true);
    QFile::remove(folder.chopped(1));
    ASSERT_EQ(shown, QStringList{QStringLiteral("Unable to save the measurements.")});
    ASSERT_EQ(green.size(), 1);
    EXPECT_FALSE(green[0][1].toBool());
    EXPECT_TRUE(assets.isEmpty());
    EXPECT_TRUE(record.isMeasurementComplete());
}

TEST_F(UniformityPagesTest, SelectionListsTheGridsAndPreviewsTheCells)
{
    struct Case
    {
        int choice;
        int selected;   // index in the grid box; -1 none
        int cells, side, pitch;
    };
    // 0: a record just reset, no grid chosen yet: the page shows (and chooses) the 3 x 3 grid it
    // measures, never an empty box.
    const Case cases[] = {{0, 0, 9, 2500, 3000}, {1, 0, 9, 2500, 3000}, {2, -1, 25, 1666, 2166}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        DisplayUniformityInfo shared;
        if (c.choice != 0)
            shared.setGridChoice(c.choice);
        DisplayUniformitySelectModel model(&shared);
        DisplayUniformitySelectView page(&model);
        page.show();
        ASSERT_EQ(page.form().cbGridType->count(), 1);
        EXPECT_EQ(page.form().cbGridType->itemText(0), QStringLiteral("3x3 Grid"));
        EXPECT_EQ(page.form().cbGridType->itemData(0).toInt(), 1);
        EXPECT_EQ(page.form().cbGridType->currentIndex(), c.selected);
        EXPECT_EQ(shared.gridChoice(), c.choice == 0 ? 1 : c.choice);
        EXPECT_EQ(shared.cells().size(), c.cells) << "the cells rebuilt on showing";
        QList<QPointF> places;
        for (QGraphicsItem* item : page.scene()->items()) {
            places << item->pos();
            EXPECT_EQ(int(item->boundingRect().width() + 0.5) >= c.side, true);
        }
        ASSERT_EQ(places.size(), c.cells);
        const int n = c.choice == 2 ? 5 : 3;
        for (int i = 0; i < n * n; ++i)
            EXPECT_TRUE(places.contains(QPointF(c.pitch * (i / n) + 100, c.pitch * (i % n) + 100))) << i;
    }
    // Choosing a display: its name above, the step green at every choice.
    DisplayUniformityInfo shared;
    DisplayUniformitySelectModel model(&shared);
    DisplayUniformitySelectView page(&model);
    QSignalSpy green(&page, &DisplayUniformitySelectView::sgWorkflowStepSetGreen);
    DisplayInfo display;
    display.displayName = QStringLiteral("Lab Display");
    display.displayId = 0;
    page.on_multipleDisplayWidget_displaySelected(display);
    page.on_multipleDisplayWidget_displaySelected(display);
    ASSERT_EQ(green.size(), 2);
    EXPECT_EQ(green[1][0].value<eWorkflowStep>(), StepDisplayUniformity);
    EXPECT_TRUE(green[1][1].toBool());
    EXPECT_EQ(shared.displayName, QStringLiteral("Lab Display"));
    EXPECT_EQ(page.form().displayNameTitleLabel->text(), QStringLiteral("Lab Display"));
    // Shown (the cells built for one display), then another chosen and the first again: the
    // heading follows each choice.
    page.show();
    for (const char* name : {"Lab Projector", "Lab Display"}) {
        display.displayName = QLatin1String(name);
        page.on_multipleDisplayWidget_displaySelected(display);
        EXPECT_EQ(page.form().displayNameTitleLabel->text(), QLatin1String(name));
    }
    page.resize(1400, 900);
    lumeroc::test::styledSnapshot(page, QStringLiteral("uniformity_select_page.png"), QString::fromUtf8(LUMEROC_STYLESHEET));
}
