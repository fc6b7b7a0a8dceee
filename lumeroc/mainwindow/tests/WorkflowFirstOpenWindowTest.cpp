// Every workflow the suite edition lists, opened for the first time from the selector as a user opens
// it under xvfb: each in a window of its own, its selector reached the way a user reaches it (the
// advanced selector the window starts on, the basic mode chosen on the landing page, the partner
// printers' entry). Before anything is opened the selector offers every entry (a CMYK printer is
// stored, for which every printer workflow is offered); the workflow then shows its first step with
// its title and its own page, its step bar from that step on with every step enabled, and tells the
// user what it tells today.
#include "Customization.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DravikStyleSliderWidget.h"
#include "EditionChoice.h"
#include "LightingInfo.h"
#include "MainFrame.h"
#include "OBCInfo.h"
#include "QuorlenSettings.h"
#include "SlidingStackedWidget.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"

#include "PageEvents.h"
#include "PrinterProfileSettingsView.h"
#include "ProfileSettingsInfo.h"
#include "ShownMainWindowTest.h"
#include "StyledSnapshot.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <vector>

namespace {

class FirstOpenWindowTest : public lumeroc::test::ShownMainWindowTest
{
protected:
    FirstOpenWindowTest() : ShownMainWindowTest(QMessageBox::No) {}

    void SetUp() override
    {
        m_previous = Customization::exchange(m_suite.get());
        QuorlenSettings::instance()->setLastDeviceSelectionIndex(ChartColorSpaceCMYK);
        ShownMainWindowTest::SetUp();
    }

    void TearDown() override
    {
        ShownMainWindowTest::TearDown();
        Customization::exchange(m_previous);
    }

    // A window of its own for the next workflow: nothing has been opened in it.
    void reopen()
    {
        window.reset();
        driver.reset();
        openWindow();
    }

private:
    const std::unique_ptr<Customization> m_suite{Customization::create(Edition::Suite)};
    Customization* m_previous = nullptr;
};

// Where the selector lists an entry.
enum class Selector { Advanced, Basic, Partner };

// The entries of the three selectors, as the suite edition lists them.
const char* const kEntries[] = {
    "btnDisplayProfiling", "btnLoadCalibration", "btnAdvancedEditor", "btnDisplayQA", "btnDisplayUniformity",
    "btnProjectorProfiling", "btnProjectorQA", "btnPrinterLinearization", "btnPrinterProfiling",
    "btnPrinterOBCProfiling", "btnPrinterProfileOptimization", "btnPrinterMeasureChart",
    "btnPrinterMeasureReference", "btnLinkProfiling", "btnPrinterQA", "btnScannerProfiling", "btnTintgridProof",
    "btnDataAnalysis", "btnPatchSetEditor", "_displayProfilingButton", "_projectorProfilingButton",
    "_printerProfilingButton", "_scannerProfilingButton", "btnDastrinCalibration", "btnPembrelPrinterProfiling",
    "btnLinkProfile", "btnManageProfiles"};
// The partner printers' entries that start no workflow: listed, greyed.
const char* const kStartingNothing[] = {"btnPembrelDisplayProfiling", "btnPembrelPrinterProfileOptimization"};

std::string steps(const std::vector<int>& chain)
{
    QStringList texts;
    for (int step : chain)
        texts << QString::number(step);
    return texts.join(QLatin1Char(',')).toStdString();
}

} // namespace

TEST_F(FirstOpenWindowTest, EveryWorkflowOpensOnItsFirstPageAsBefore)
{
    const QString noProfile = QStringLiteral("No active profile was found for the display selected.");
    const struct {
        const char* entry;
        Selector selector;
        eWorkflowType type;
        eWorkflowStep step;        // the step the workflow opens on
        const char* title;
        const char* page;          // the class of the page in the centre
        std::vector<int> chain;    // the step bar's steps (a one-page workflow: one button of no step)
        bool noProfileNote;        // the note that the display has no profile yet
    } cases[] = {
        {"btnDisplayProfiling", Selector::Advanced, WorkflowDisplayProfile, StepDisplayProfileOptions, "Display Settings",
         "DisplayProfileOptionsView", {16, 17, 18, 19, 20}, false},
        {"btnLoadCalibration", Selector::Advanced, WorkflowLoadCalibration, StepNone32, "", "LoadCalibrationView",
         {0}, false},
        {"btnAdvancedEditor", Selector::Advanced, WorkflowAdvancedDisplayEditor, StepNone33, "", "AdvancedEditorView",
         {0}, false},
        {"btnDisplayQA", Selector::Advanced, WorkflowDisplayQA, StepDisplayQAReference, "Display QA Reference",
         "DisplayQAReferenceView", {26, 27, 15, 28}, true},
        {"btnDisplayUniformity", Selector::Advanced, WorkflowDisplayUniformity, StepDisplayUniformity, "Select Display",
         "DisplayUniformitySelectView", {29, 30, 31}, false},
        {"btnProjectorProfiling", Selector::Advanced, WorkflowProjectorProfile, StepDisplayProfileOptions,
         "Projector Settings", "DisplayProfileOptionsView", {16, 17, 18, 24, 20}, false},
        {"btnProjectorQA", Selector::Advanced, WorkflowProjectorQA, StepProjectorQAReference, "Projector QA Reference",
         "DisplayQAReferenceView", {26, 35, 15, 28}, true},
        {"btnPrinterLinearization", Selector::Advanced, WorkflowPrinterProfileLinearization, StepPatchSet, "Patch Set",
         "PatchSetView", {6, 7, 8, 10}, false},
        {"btnPrinterProfiling", Selector::Advanced, WorkflowPrinterProfileDod, StepPatchSet, "Patch Set", "PatchSetView",
         {6, 7, 8, 12, 13, 14}, false},
        {"btnPrinterOBCProfiling", Selector::Advanced, WorkflowPrinterProfileOBC, StepPatchSet, "Patch Set",
         "PatchSetView", {6, 7, 8, 11, 12, 13, 14}, false},
        {"btnPrinterProfileOptimization", Selector::Advanced, WorkflowPrinterProfileOptimization, StepPatchSet,
         "Patch Set", "PatchSetView", {6, 7, 8, 14}, false},
        {"btnPrinterMeasureChart", Selector::Advanced, WorkflowMeasureChart, StepDefineChart, "Define Chart",
         "DefinePatchChartView", {57, 8}, false},
        {"btnPrinterMeasureReference", Selector::Advanced, WorkflowMeasureReferenceChart, StepDefineChart,
         "Define Chart", "DefinePatchChartView", {57, 8}, false},
        {"btnLinkProfiling", Selector::Advanced, WorkflowDeviceLinkProfile, StepSelectSourceProfile,
         "Select Source Profile", "SelectProfilesView", {45, 44, 43, 42}, false},
        {"btnPrinterQA", Selector::Advanced, WorkflowPrinterQA, StepPatchSet, "Control Wedge", "PatchWedgeView",
         {6, 7, 8, 9, 15}, false},
        {"btnScannerProfiling", Selector::Advanced, WorkflowEasyScannerProfile, StepScannerLoadTarget, "Load Target",
         "ScannerLoadTargetView", {53, 54, 56}, false},
        {"btnTintgridProof", Selector::Advanced, WorkflowTintgridProof, StepTintgrid, "Tintgrid Proof", "SievegridView",
         {4}, false},
        {"btnDataAnalysis", Selector::Advanced, WorkflowDataAnalysis, StepDataSetA, "Measurement Data Analysis",
         "DataSetView", {36, 37, 38}, false},
        {"btnPatchSetEditor", Selector::Advanced, WorkflowPatchSetEditor, StepPatchSetEditor, "Patch Set Editor",
         "PatchSetEditorView", {58}, false},
        {"_displayProfilingButton", Selector::Basic, WorkflowEasyDisplayProfile, StepDisplayProfileOptions,
         "Display Settings", "DisplayProfileOptionsView", {16, 19, 20}, false},
        {"_projectorProfilingButton", Selector::Basic, WorkflowEasyProjectorProfile, StepDisplayProfileOptions,
         "Projector Settings", "DisplayProfileOptionsView", {16, 24, 20}, false},
        {"_printerProfilingButton", Selector::Basic, WorkflowPrinterProfileEasy, StepEasyModePrinterSelect, "Printer",
         "EasyModePrinterSelectView", {5, 8, 12, 14}, false},
        {"_scannerProfilingButton", Selector::Basic, WorkflowEasyScannerProfile, StepScannerLoadTarget, "Load Target",
         "ScannerLoadTargetView", {53, 54, 56}, false},
        {"btnDastrinCalibration", Selector::Partner, WorkflowPartnerPrinterCalibration, StepEasyModePrinterSelect,
         "Printer", "DastrinCalTestChartView", {5, 8, 14}, false},
        {"btnPembrelPrinterProfiling", Selector::Partner, WorkflowConsumerPrinterProfile, StepEasyModePrinterSelect,
         "Printer", "PembrelTestChartView", {5, 8, 14}, false},
        {"btnLinkProfile", Selector::Partner, WorkflowDeviceLinkProfile, StepSelectSourceProfile,
         "Select Source Profile", "SelectProfilesView", {45, 44, 43, 42}, false},
        // A step without a row of its own: its page shows under an empty, hidden title.
        {"btnManageProfiles", Selector::Partner, WorkflowManagePartnerProfiles, StepNone41, "", "Management", {41},
         false},
    };
    ASSERT_EQ(std::size(cases), std::size(kEntries)) << "every entry is opened";
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        if (!first) {
            reopen();
        }
        first = false;
        const Ui::MainFrameForm& f = window->form();
        ASSERT_EQ(window->currentStep(), StepLandingsPage);
        // Every entry is offered before anything is opened; the lighting entry is never listed.
        for (const char* entry : kEntries) {
            auto* button = window->findChild<QPushButton*>(QString::fromLatin1(entry));
            ASSERT_NE(button, nullptr) << entry;
            EXPECT_TRUE(button->isEnabled()) << entry;
            EXPECT_TRUE(button->property("workflowAvailable").toBool()) << entry;
        }
        for (const char* entry : kStartingNothing) {
            auto* button = window->findChild<QPushButton*>(QString::fromLatin1(entry));
            ASSERT_NE(button, nullptr) << entry;
            EXPECT_FALSE(button->isEnabled()) << entry;
        }
        EXPECT_FALSE(f.btnLighting->isVisibleTo(window.get()));
        EXPECT_EQ(f.leftAssetStackWidget->currentIndex(), WorkflowPageIndex) << "the advanced selector comes first";

        // The basic selector through the landing page's mode, the partner printers' through their
        // entry among the printer workflows.
        const char* const way = c.selector == Selector::Basic     ? "_easyModeButton"
                                : c.selector == Selector::Partner ? "btnPartnerPrinters"
                                                                  : nullptr;
        if (way) {
            ASSERT_TRUE(driver->clickName(QString::fromLatin1(way)));
        }
        ASSERT_TRUE(driver->settle());
        ASSERT_TRUE(driver->clickName(QString::fromLatin1(c.entry)));
        ASSERT_TRUE(driver->settle());

        EXPECT_EQ(WorkflowModel::currentWorkflowType(), c.type);
        EXPECT_EQ(MainFrame::workflowModel()->currentStep(), c.step);
        EXPECT_EQ(f._titleLabel->text(), QString::fromLatin1(c.title));
        QWidget* page = f.scrollAreaWidgetContents->page();
        ASSERT_NE(page, nullptr);
        EXPECT_STREQ(page->metaObject()->className(), c.page);
        EXPECT_TRUE(shows(page));
        std::vector<int> chain;
        for (WorkflowButton* button : f._workflowFrame->buttonChain()) {
            chain.push_back(button->workflowStep());
            EXPECT_TRUE(button->isEnabled()) << "step " << button->workflowStep();
        }
        EXPECT_EQ(steps(chain), steps(c.chain));
        ASSERT_FALSE(f._workflowFrame->buttonChain().isEmpty());
        EXPECT_TRUE(f._workflowFrame->buttonChain().first()->isChecked());
        const QStringList notes = driver->takeMessages();
        EXPECT_EQ(notes.size(), c.noProfileNote ? 1 : 0) << notes.join(QLatin1Char('\n')).toStdString();
        if (c.noProfileNote && !notes.isEmpty()) {
            EXPECT_TRUE(notes.first().contains(noProfile)) << notes.first().toStdString();
        }
    }
}

// The later steps' pages of a printer workflow come when first shown: a settings file dropped on the
// Profile Settings step before that step was ever shown is taken all the same, the page shows it when
// the user goes there, and making the OBC, Lighting, Profile Settings and ICC Profile pages changes
// none of the records.
TEST_F(FirstOpenWindowTest, AFileDroppedOnALaterStepBeforeItWasShownIsTaken)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Ink 265.sxf"));
    {
        ProfileSettingsInfo kept;
        kept.setDefaults(true);
        kept.setColorSpace(1);
        kept.setInkLimit(265);
        const QString text = CxfWrapper::instance()->serializeProfileSettings(kept);
        ASSERT_FALSE(text.isEmpty());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(text.toUtf8()), text.toUtf8().size());
    }

    ASSERT_TRUE(driver->clickName(QStringLiteral("btnPrinterOBCProfiling")));
    ASSERT_TRUE(driver->settle());
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterProfileOBC);
    ASSERT_NE(models.profileSettings()->inkLimit(), 265.0);
    WorkflowView* steps = window->form()._workflowFrame;
    lumeroc::test::dropOnPage(steps->profileSettingsButton(), QUrl::fromLocalFile(file));
    ASSERT_TRUE(driver->settle());
    EXPECT_DOUBLE_EQ(models.profileSettings()->inkLimit(), 265.0) << driver->takeMessages().join('\n').toStdString();
    EXPECT_EQ(MainFrame::workflowModel()->currentStep(), StepPatchSet) << "the drop does not move the user";

    const auto records = [this] {
        const LightingInfo& light = *models.lighting();
        const OBCInfo& obc = *models.obcInfo();
        QStringList grey;
        for (int index : obc.grayPatchIndices())
            grey << QString::number(index);
        // The settings as a document holds them (but for the time it was written).
        QString settings = CxfWrapper::instance()->serializeProfileSettings(*models.profileSettings());
        settings.remove(QRegularExpression(QStringLiteral("<cc:CreationDate>[^<]*</cc:CreationDate>")));
        return settings
               + QStringLiteral("\nlight %1 %2\nobc %3 %4")
                     .arg(light.kind())
                     .arg(light.standardIlluminant())
                     .arg(obc.containsPatches())
                     .arg(grey.join(QLatin1Char(',')));
    };
    const QString before = records();
    // Pressed where they are: the step bar's hint lies over the buttons' middle in a window of the
    // test's process.
    for (WorkflowButton* step : {steps->obcButton(), steps->lightingButton(), steps->profileSettingsButton(),
                                 steps->iccProfileButton()}) {
        SCOPED_TRACE(step->workflowStep());
        QTest::mouseClick(step, Qt::LeftButton);
        ASSERT_TRUE(driver->settle());
        ASSERT_EQ(MainFrame::workflowModel()->currentStep(), step->workflowStep());
        EXPECT_EQ(records().toStdString(), before.toStdString());
        lumeroc::test::styledSnapshot(*window, QStringLiteral("printer-step-%1-first-shown.png").arg(step->workflowStep()),
                                      QStringLiteral(LUMEROC_STYLESHEET));
        if (step == steps->profileSettingsButton()) {
            auto* page = qobject_cast<PrinterProfileSettingsView*>(window->form().scrollAreaWidgetContents->page());
            ASSERT_NE(page, nullptr);
            EXPECT_DOUBLE_EQ(double(page->_inkLimitTss->data()), 265.0);
        }
    }
}

// The display profiling steps after the first: each shows its page with its title when the user first
// goes there, and the step bar stays whole.
TEST_F(FirstOpenWindowTest, EachDisplayStepShowsItsPageWhenFirstShown)
{
    ASSERT_TRUE(driver->clickName(QStringLiteral("btnDisplayProfiling")));
    ASSERT_TRUE(driver->settle());
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowDisplayProfile);
    const Ui::MainFrameForm& f = window->form();
    WorkflowView* steps = f._workflowFrame;
    const struct {
        WorkflowButton* button;
        const char* page;
        const char* title;
    } cases[] = {
        {steps->displayProfileSettingsButton(), "DisplayProfileSettingsView", "Profile Settings"},
        {steps->displayPatchSetButton(), "DisplayPatchSetView", "Patch Set"},
        {steps->displayMeasurementButton(), "DisplayMeasurementView", "Measurement"},
        {steps->iccDisplayProfileButton(), "DisplayIccProfileView", "ICC Profile"},
        {steps->displayProfileOptionsButton(), "DisplayProfileOptionsView", "Display Settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_TRUE(driver->settle());
        EXPECT_EQ(MainFrame::workflowModel()->currentStep(), c.button->workflowStep());
        QWidget* page = f.scrollAreaWidgetContents->page();
        ASSERT_NE(page, nullptr);
        EXPECT_STREQ(page->metaObject()->className(), c.page);
        EXPECT_TRUE(shows(page));
        EXPECT_EQ(f._titleLabel->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(f._workflowFrame->buttonChain().size(), 5);
        lumeroc::test::styledSnapshot(*window, QStringLiteral("display-step-%1-first-shown.png").arg(c.button->workflowStep()),
                                      QStringLiteral(LUMEROC_STYLESHEET));
    }
    EXPECT_TRUE(driver->takeMessages().isEmpty());
}
