// The display measurement start page: its form (names, pages, the settings column), the by-name
// slots and the two choices that never stay on together, the patch chart's geometry, a run from
// Start to its end (the machine held awake meanwhile, the readings kept or dropped), loading
// documents by drop: a damaged one warns and leaves the run as it was, the instrument panel heard
// only while the program is in front, and the uniformity-correction grid switching the correction.
#include "ApplicationFocus.h"
#include "BoxTexts.h"
#include "DeviceDisplayMeasurementBase.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementModel.h"
#include "DisplayMeasurementSequence.h"
#include "DisplayMeasurementView.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityMeasurementModel.h"
#include "DisplayTestSupport.h"
#include "DropEvents.h"
#include "ReadingCounter.h"
#include "ScopedOverride.h"

#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DeviceSettings.h"
#include "DeviceStatusControlBase.h"
#include "MessageBoxes.h"
#include "KvShrinkWidget.h"
#include "SlidingStackedWidget.h"
#include "WorkflowSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QLayout>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using namespace displaytest;
using lumeroc::test::ScopedOverride;

namespace {

// Notes which start was asked for and with what values, and measures nothing. A run therefore goes
// on until the test itself emits sgMeasurementsDone.
class RecordingSequence : public DisplayMeasurementSequence
{
public:
    void startSequence(int displayIndex) override { started << QStringLiteral("plain %1").arg(displayIndex); }
    void startSequenceWithCalibration(bool ddc, bool preCal) override
    {
        started << QStringLiteral("calibration ddc=%1 precal=%2").arg(ddc).arg(preCal);
    }
    void onCalibrationDone(int, int) override {}
    QStringList started;
};

class PlainStatusPanel : public DeviceStatusControlBase
{
public:
    void deviceNotFound() override {}
    void deviceConnected(TorvaneDevice::DeviceController*) override {}
    void deviceError(TorvaneDevice::DeviceController*, int) override {}
};

// An instrument panel that reports what it is told to; it counts how often it listens.
class ScriptedPanel : public DeviceDisplayMeasurementBase
{
public:
    explicit ScriptedPanel(int deviceType)
        : DeviceDisplayMeasurementBase(true, false, new PlainStatusPanel, "scripted")
        , type(deviceType)
    {
    }
    // No listener is offered, so what the page learns from this panel comes from report() alone.
    TorvaneDevice::IDeviceControllerListener* listener() override { return nullptr; }
    // The count is a balance, not a total: connecting twice without a disconnect shows as 2, and
    // one disconnect too many as -1.
    void connectDevice() override { ++listening; }
    void disconnectDevice() override { --listening; }
    QString measurementsFolder() const override { return QString(); }
    // The online state goes first, and the calibration follows just for an instrument that is
    // online; report(false, false) emits a single signal.
    void report(bool online, bool calibrated)
    {
        emit sgDeviceOnline(online);
        if (online)
            emit sgDeviceCalibrationChanged(calibrated);
    }
    int type;
    int listening = 0;
};

// Members are destroyed in reverse order, so the model goes before the options and the store it
// points to. The pages are locals of the tests and go before all of them.
class DisplayMeasurementViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CurrentWorkflow::set(WorkflowDisplayProfile, CurrentWorkflow::colorSpace());
        // Every test starts from the first run's choice (a test that ticks ADC keeps it).
        WorkflowSettings::instance()->setAutomaticDisplayControl(false);
        options.reset(1);
        model.setDisplayRestorer([](const QString&, int, QString&) { return true; });
        model.setLinearLutLoader([](int) { return true; });
    }

    void fillRun()
    {
        PatchList_t first, second;
        for (int i = 0; i < 4; ++i)
            first << measuredPatch(i * 60, 40, 30);
        for (int i = 0; i < 6; ++i)
            second << measuredPatch(20, i * 40, 90);
        store.setMeasurements(0, first);
        store.setMeasurements(1, second);
    }

    // Counts patches that carry a reading, not patches: after a new start the list may still hold
    // its patches while this gives 0.
    int readings(int kind)
    {
        int n = 0;
        for (const KvCT::Patch& p : store.measurements(kind)) {
            KvCT::MeasuredColorValue* m = nullptr;
            n += p.measuredColor(5, m) ? 1 : 0;
        }
        return n;
    }

    lumeroc::test::BoxTexts shown;
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    DisplayMeasurementModel model{&options, &store};
    RecordingSequence sequence;
};

// setupUi names the host only when it has no name yet: "mine" stays, the unnamed widget becomes
// "DisplayMeasurementForm".
TEST_F(DisplayMeasurementViewTest, TheFormNamesItsHostAndStartsOnTheSettingsAndConnectionPages)
{
    QWidget named;
    named.setObjectName(QStringLiteral("mine"));
    Ui::DisplayMeasurementForm form;
    form.setupUi(&named);
    EXPECT_EQ(named.objectName(), QStringLiteral("mine"));
    QWidget plain;
    Ui::DisplayMeasurementForm other;
    other.setupUi(&plain);
    EXPECT_EQ(plain.objectName(), QStringLiteral("DisplayMeasurementForm"));
    EXPECT_EQ(other.controlStackedWidget->currentWidget(), other.measurementPage);
    EXPECT_EQ(other.colorGridStackWidget->currentIndex(), 1);
    EXPECT_EQ(other.colorGridStackWidget->currentWidget(), other.usbConnectionPage);
    EXPECT_EQ(other.controlStackedWidget->minimumWidth(), 450);
    EXPECT_EQ(other.controlStackedWidget->maximumWidth(), 450);
    EXPECT_EQ(other._colorChartWidget->minimumWidth(), 400);
    for (QPushButton* b : {other.instrumentButton, other.measurementOptionsButton, other.calibrationOptionsButton})
        EXPECT_TRUE(b->isCheckable() && b->isChecked()) << b->objectName().toStdString();
}

// The two options exclude each other, yet both can be stored as true. The page then keeps DDC,
// drops pre-calibration, and writes that back to the options, not merely to its boxes.
TEST_F(DisplayMeasurementViewTest, StoredPreCalibrationAndDdcShowAsDdcOnly)
{
    options.preCalibration = true;
    options.enableDDC = true;
    DisplayMeasurementView page(&model, &sequence);
    page.show();
    EXPECT_TRUE(page.form().enableDDCCheckBox->isChecked());
    EXPECT_FALSE(page.form().preCalCheckBox->isChecked());
    EXPECT_FALSE(options.preCalibration);
    EXPECT_TRUE(options.enableDDC);
    // Checking one box unchecks the other, whose own slot stores false; the ADC choice is kept for
    // the next run.
    page.form().enableDDCCheckBox->setChecked(true);
    EXPECT_TRUE(WorkflowSettings::instance()->automaticDisplayControl());
    // One change runs through both boxes: this one stores preCalibration as true and unchecks the
    // other, whose slot then sets enableDDC and the remembered ADC choice to false.
    page.form().preCalCheckBox->setChecked(true);
    EXPECT_FALSE(page.form().enableDDCCheckBox->isChecked());
    EXPECT_TRUE(options.preCalibration);
    EXPECT_FALSE(options.enableDDC);
    EXPECT_FALSE(WorkflowSettings::instance()->automaticDisplayControl());
    // A locked choice is shown but greyed out.
    page.onDDC(true, true);
    EXPECT_TRUE(page.form().enableDDCCheckBox->isChecked());
    EXPECT_FALSE(page.form().enableDDCCheckBox->isEnabled());
    EXPECT_FALSE(page.form().labelADC->isEnabled());
}

TEST_F(DisplayMeasurementViewTest, ThePatchChartLaysPatchesOutOnASquareGrid)
{
    struct Case {
        int patches;
        int items;
        QPointF last;
        double cell;
    };
    // No patches, no items. With 16 the last one has index 15 and sits at the left edge of the
    // fourth row, which fits five in a row: 15 = 3 x 5 + 0, so y = 100 + 3 x 1666 = 5098. A single
    // patch starts at the margin of 100 and gets a cell about twice as wide.
    const Case cases[] = {{0, 0, {}, 0}, {1, 1, {100, 100}, 3333}, {16, 16, {100, 100 + 3 * 1666}, 1666}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patches);
        store.setMeasurements(0, rgbPatches(c.patches));
        DisplayMeasurementView page(&model, &sequence);
        page.onUpdateView();
        // Ascending order lists the items from the bottom of the stack up, so patches of equal z
        // value come in the order they were added and last() is the last patch.
        QList<QGraphicsItem*> items = page.chartScene()->items(Qt::AscendingOrder);
        ASSERT_EQ(items.size(), c.items);
        if (c.items) {
            EXPECT_EQ(items.last()->pos(), c.last);
            EXPECT_DOUBLE_EQ(items.last()->boundingRect().width(), c.cell);
        }
    }
}

TEST_F(DisplayMeasurementViewTest, ARunHoldsTheMachineAwakeUntilItEnds)
{
    struct Case {
        const char* name;
        bool success;
        bool green;
        int readingsAfter;
        bool startEnabled;
    };
    // After a success the 4 readings stay and Start is disabled; after a failure they are dropped,
    // which leaves 0, and Start is free for another try.
    const Case cases[] = {{"success", true, true, 4, false}, {"failed or cancelled", false, false, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillRun();
        sequence.started.clear();
        DisplayMeasurementView page(&model, &sequence);
        page.show();
        page.onDeviceCalibrationChanged(true);
        ASSERT_TRUE(page.form().btnStartMeasurement->isEnabled());
        QSignalSpy green(&page, &DisplayMeasurementView::sgWorkflowStepSetGreen);
        page.form().btnStartMeasurement->click();
        EXPECT_TRUE(page.isRunHeld());
        EXPECT_EQ(sequence.started, QStringList{QStringLiteral("calibration ddc=0 precal=1")});
        EXPECT_EQ(readings(0), 0) << "a new run starts without the old readings";
        fillRun();   // what the sequence measured
        // The readings are already in the store when the end is announced, so dropping them is
        // part of handling a failed end: 4 before, 0 after.
        emit sequence.sgMeasurementsDone(c.success);
        EXPECT_FALSE(page.isRunHeld());
        ASSERT_EQ(green.size(), 1);
        EXPECT_EQ(green.first().at(1).toBool(), c.green);
        EXPECT_EQ(readings(0), c.readingsAfter);
        EXPECT_EQ(page.justMeasured(), c.success);
        EXPECT_EQ(page.form().btnStartMeasurement->isEnabled(), c.startEnabled);
    }
}

// No calibrated instrument is reported here. As click() does nothing on a disabled button, the
// recorded start also shows that this workflow leaves Start enabled without one.
TEST_F(DisplayMeasurementViewTest, OtherWorkflowsStartThePlainSequenceOnTheChosenDisplay)
{
    CurrentWorkflow::set(WorkflowProjectorProfile, CurrentWorkflow::colorSpace());
    options.displayIndex = 2;
    DisplayMeasurementView page(&model, &sequence);
    page.show();
    page.form().btnStartMeasurement->click();
    EXPECT_EQ(sequence.started, QStringList{QStringLiteral("plain 2")});
    EXPECT_EQ(page.displayIndexAtStart(), 2);
    EXPECT_FALSE(page.form().measurementOptionsWidget->isVisible()) << "no hardware set-up for a projector";
    // A 0 in first place is the same as false above: the run ended without success, and the hold
    // must be released for it too.
    emit sequence.sgMeasurementsDone(0, 1);
    EXPECT_FALSE(page.isRunHeld());
}

TEST_F(DisplayMeasurementViewTest, ADroppedDamagedDocumentWarnsAndKeepsTheRun)
{
    QTemporaryDir dir;
    fillRun();
    const QString broken = dir.filePath(QStringLiteral("broken.DMXF"));
    {
        // The inner block closes the file, so its text is written out before the page reads it.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The root element is opened and never closed, so the text is not well-formed XML and
        // reading it has to fail.
        f.write("<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">");
    }
    DisplayMeasurementView page(&model, &sequence);
    page.show();
    struct Case {
        const char* name;
        QString file;
        int boxes;
    };
    // The extension in capitals has to be accepted. notes.txt is never created, so the missing box
    // shows that it is passed over by its name rather than opened and found unreadable.
    const Case cases[] = {
        {"a measurement document, any case", broken, 1},
        {"another kind of file is ignored", dir.filePath(QStringLiteral("notes.txt")), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        lumeroc::test::dropUrl(&page, QUrl::fromLocalFile(c.file));
        ASSERT_EQ(shown.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(shown.first(), QStringLiteral("Cannot load display settings file."));
        }
        // Both lists are checked because a load that clears before it reads would lose them even
        // though it warns.
        EXPECT_EQ(readings(0), 4);
        EXPECT_EQ(readings(1), 6);
    }
}

// The instrument panel of the default display instrument: made by the panel maker in the page's
// two containers, listened to only while the page is shown, Start following its state, and
// replaced in place when the default instrument changes.
TEST_F(DisplayMeasurementViewTest, StartFollowsTheInstrumentPanelWhileThePageIsShown)
{
    // A QPointer turns null when its object is deleted, which lets the test see the page destroy a
    // panel the test never owns itself.
    QList<QPointer<ScriptedPanel>> made;
    // The maker is static and holds a reference to the local list, so it must not be called once
    // that list is gone; further down it is replaced by nullptr.
    BaseDisplayMeasurementView::setPanelMaker([&made](int type) {
        auto* panel = new ScriptedPanel(type);
        made << panel;
        return panel;
    });
    DeviceSettings::instance()->setDefaultDisplayDevice(QString::fromLatin1(DeviceSettings::kSpectrelName));
    {
        DisplayMeasurementView page(&model, &sequence);
        ASSERT_EQ(made.size(), 1);
        ScriptedPanel* panel = made.first();
        EXPECT_EQ(panel->type, 0);
        EXPECT_EQ(page.measurementWidget(), panel);
        EXPECT_EQ(panel->parentWidget(), page.form().deviceCalibrationPage);
        EXPECT_EQ(panel->statusPanel()->parentWidget(), page.form().measurementStatusWidget);
        EXPECT_EQ(panel->listening, 0) << "not before the page is shown";
        // The count with one panel in place; a replacement must give the same, neither leaving the
        // old entry nor adding a second.
        const int items = page.form().deviceCalibrationPage->layout()->count();

        page.show();
        EXPECT_EQ(panel->listening, 1);
        struct Step {
            bool online, calibrated, startEnabled;
        };
        // The expected states alternate, so each step after the first has to change something. In
        // the last one the panel emits sgDeviceOnline(false) alone, and that must be enough to
        // disable Start.
        const Step steps[] = {{true, true, true}, {true, false, false}, {true, true, true}, {false, false, false}};
        for (const Step& s : steps) {
            panel->report(s.online, s.calibrated);
            EXPECT_EQ(page.form().btnStartMeasurement->isEnabled(), s.startEnabled)
                << "online " << s.online << ", calibrated " << s.calibrated;
        }
        // Start is brought to enabled before the page is hidden, so the offline report that
        // follows would show if the page still heard it.
        panel->report(true, true);
        page.hide();
        EXPECT_EQ(panel->listening, 0);
        panel->report(false, false);
        EXPECT_TRUE(page.form().btnStartMeasurement->isEnabled()) << "a hidden page does not listen";

        page.show();
        // The event loop does not run between this call and the checks, so making the new panel
        // and deleting the old must both be finished when the setter returns.
        DeviceSettings::instance()->setDefaultDisplayDevice(QString::fromLatin1(DeviceSettings::kGlimraName));
        ASSERT_EQ(made.size(), 2);
        EXPECT_TRUE(made.first().isNull()) << "the old panel is gone";
        ScriptedPanel* glimra = made.last();
        EXPECT_EQ(glimra->type, 11);
        EXPECT_EQ(page.measurementWidget(), glimra);
        EXPECT_EQ(glimra->parentWidget(), page.form().deviceCalibrationPage);
        EXPECT_EQ(page.form().deviceCalibrationPage->layout()->count(), items) << "replaced in place";
        EXPECT_EQ(glimra->listening, 1) << "a shown page listens to the new panel";
        EXPECT_FALSE(page.form().acceleratedModeWidget->isVisibleTo(&page)) << "the spectrophotometer's own row";
        glimra->report(true, false);
        EXPECT_FALSE(page.form().btnStartMeasurement->isEnabled());
    }
    EXPECT_TRUE(made.last().isNull()) << "the panel goes with the page";

    // An instrument type without a panel: none, and nothing to listen to.
    BaseDisplayMeasurementView::setPanelMaker(nullptr);
    // With no maker the page has a null panel, and showing and hiding it must cope with that
    // instead of connecting and disconnecting.
    DeviceSettings::instance()->setDefaultDisplayDevice(QString::fromLatin1(DeviceSettings::kSpectrelName));
    DisplayMeasurementView page(&model, &sequence);
    EXPECT_EQ(page.measurementWidget(), nullptr);
    page.show();
    page.hide();
}


// The page hears its instrument panel only while it is shown and the program is the active
// application: with another application in front the panel is let go (and what it reports does
// not reach Start), back in front it is connected again and the instrument announces its state.
// Focus moves inside the program, a run's time (its full-screen pages hold the instrument; its end
// announces the state) and a hidden page change nothing.
TEST_F(DisplayMeasurementViewTest, ThePanelIsHeardOnlyWhileTheProgramIsInFront)
{
    using lumeroc::test::bringProgramToFront;
    using lumeroc::test::sendProgramToBack;
    ScriptedPanel* panel = nullptr;
    BaseDisplayMeasurementView::setPanelMaker([&panel](int type) { return panel = new ScriptedPanel(type); });
    // Takes the maker out on every way out of the test, a failed ASSERT included, since the maker
    // writes to the local panel pointer. It is declared before the page and so runs after the page
    // is gone.
    struct NoMaker {
        ~NoMaker() { BaseDisplayMeasurementView::setPanelMaker(nullptr); }
    } noMaker;
    DeviceSettings::instance()->setDefaultDisplayDevice(QString::fromLatin1(DeviceSettings::kSpectrelName));
    TorvaneDevice::DeviceController* instrument =
        TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
    ASSERT_NE(instrument, nullptr);
    lumeroc::test::ReadingCounter announced;
    instrument->addListener(&announced);
    // Declared after announced, so it is destroyed first and the controller is not left with a
    // pointer to a counter that no longer exists.
    struct Detach {
        TorvaneDevice::DeviceController* controller;
        TorvaneDevice::IDeviceControllerListener* listener;
        ~Detach() { controller->removeListener(listener); }
    } detach{instrument, &announced};

    DisplayMeasurementView page(&model, &sequence);
    ASSERT_NE(panel, nullptr);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    ASSERT_FALSE(panel->isVisible()) << "the panel's own focus handling stays out of this";
    // Coming to the front on show may have refreshed the state already: counted from here.
    QCoreApplication::processEvents();
    const int announcedBefore = announced.states.load();
    QWidget other;   // another window of the program
    other.setFocusPolicy(Qt::StrongFocus);
    QCheckBox* anotherField = page.form().uniformityCheckBox;

    struct Step {
        const char* what;
        std::function<bool()> act;
        int listening;
        int refreshes;   // announcements of the instrument's state since the page came up
        bool hears;      // what the panel reports reaches Start
    };
    // The order matters: each step starts from the state the one before left, and refreshes runs
    // on through them. It rises by one at each return to the front with the page shown and no run
    // going, and by one when the run ends: 0, 0, 1, 1, 1, 2, 2, 3, 3, 4, 4, 4.
    const Step steps[] = {
        {"shown", [] { return true; }, 1, 0, true},
        {"another application in front", [] { return sendProgramToBack(); }, 0, 0, false},
        {"back in front", [&] { return bringProgramToFront(page); }, 1, 1, true},
        {"focus moves inside the page", [&] {
             anotherField->setFocusPolicy(Qt::StrongFocus);
             anotherField->setFocus();
             return QApplication::focusWidget() != nullptr;
         }, 1, 1, true},
        {"another application in front again", [] { return sendProgramToBack(); }, 0, 1, false},
        {"back in front again", [&] { return bringProgramToFront(page); }, 1, 2, true},
        {"a run going: another application in front and back", [&] {
             // The panel's report at the end of the step before may have left Start disabled, and
             // click() would then do nothing, so it is enabled first.
             page.onDeviceCalibrationChanged(true);
             page.form().btnStartMeasurement->click();
             return page.isRunHeld() && sendProgramToBack() && bringProgramToFront(page);
         }, 1, 2, true},
        {"the run ended: the state announced", [&] {
             emit sequence.sgMeasurementsDone(false);
             return !page.isRunHeld();
         }, 1, 3, true},
        {"another application in front after the run", [] { return sendProgramToBack(); }, 0, 3, false},
        {"back in front after the run", [&] { return bringProgramToFront(page); }, 1, 4, true},
        {"hidden, then another application in front", [&] {
             // Hiding alone lets the panel go; the move to the back that follows must not
             // disconnect it again, which would show as -1.
             page.hide();
             return sendProgramToBack();
         }, 0, 4, false},
        {"a hidden page back in front", [&] {
             // The program comes to the front through its other window, so a page that looked at
             // the program alone, not at its own visibility, would connect here.
             other.show();
             return bringProgramToFront(other);
         }, 0, 4, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.act());
        QCoreApplication::processEvents();
        EXPECT_EQ(panel->listening, step.listening);
        EXPECT_EQ(announced.states.load() - announcedBefore, step.refreshes);
        // The panel reports the opposite of what Start shows; only a listening page follows.
        const bool startBefore = page.form().btnStartMeasurement->isEnabled();
        // With Start enabled the panel reports uncalibrated, with Start disabled calibrated, so a
        // report that gets through flips the button and one that is not heard leaves it.
        panel->report(true, !startBefore);
        EXPECT_EQ(page.form().btnStartMeasurement->isEnabled() != startBefore, step.hears);
    }
}

// The uniformity-correction grid, where the edition offers it: a grid switches the correction on
// with its size (for the sequencer and the test-patch model), "No Correction" switches it off and
// keeps the grid; Start with a grid chosen builds the white cells of that grid.
TEST_F(DisplayMeasurementViewTest, TheCorrectionGridSwitchesTheUniformityCorrection)
{
    class CorrectionEdition : public Customization
    {
    public:
        bool offersUniformityCorrection() const override { return true; }
        bool uniformityCorrectionGrids(QMap<int, QString>& grids) const override
        {
            // The key is the grid's number, not its side: number 1 stands for 3x3 and is what
            // gridSize() returns afterwards.
            grids.insert(1, QStringLiteral("3x3 Grid"));
            grids.insert(2, QStringLiteral("5x5 Grid"));
            return true;
        }
    } correctionEdition;
    ScopedOverride<Customization*> edition{&Customization::exchange, &correctionEdition};
    DisplayUniformityInfo record;
    DisplayUniformityMeasurementModel uniformity(&record);
    DisplayMeasureTestPatchesModel testPatches(&options, &store);
    DisplayMeasurementView page(&model, &sequence);
    page.setUniformityCorrectionTargets(&uniformity, &testPatches);
    page.show();
    QComboBox* grids = page.form().cbxUniformityCorrectionGrid;
    ASSERT_TRUE(grids->isVisibleTo(&page));
    ASSERT_EQ(grids->count(), 3);

    struct Choice {
        const char* text;
        bool enabled;
        int grid;
        int cellsAtStart;
    };
    // "No Correction" follows each grid in turn, so the number kept has to be the latest, first 1,
    // then 2, and not a default. Cells are the side squared: 3 x 3 = 9, 5 x 5 = 25.
    const Choice choices[] = {
        {"3x3 Grid", true, 1, 9},
        {"No Correction", false, 1, 0},
        {"5x5 Grid", true, 2, 25},
        {"No Correction", false, 2, 0},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.text);
        // The cells of the previous run would otherwise stay, and the "No Correction" row after
        // 3x3 would find 9 where it expects 0.
        record.cells().clear();
        grids->setCurrentIndex(grids->findText(QString::fromLatin1(c.text)));
        EXPECT_EQ(uniformity.isUniformityCorrectionEnabled(), c.enabled);
        EXPECT_EQ(uniformity.gridSize(), c.grid);
        EXPECT_EQ(testPatches.isUniformityRequested(), c.enabled);

        page.onDeviceCalibrationChanged(true);
        ASSERT_TRUE(page.form().btnStartMeasurement->isEnabled());
        page.form().btnStartMeasurement->click();
        ASSERT_EQ(record.cells().size(), c.cellsAtStart);
        for (const auto& cell : record.cells())
            EXPECT_EQ(cell.keys(), QList<int>{0}) << "white only";
        // Ends the run without success, which leaves Start free for the next choice.
        emit sequence.sgMeasurementsDone(false);
    }
}

} // namespace
