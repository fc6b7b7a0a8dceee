// The main window as a user drives it: the landing page (its printer entries first drawn as the
// stored printer allows), starting a workflow from the selector and leaving it with Back, Next or
// Home (the basic-mode runs asking first), the display precondition, the page switch's title and action bar per step,
// saving and opening a workflow document (printer and display) across two windows, files dropped on the window, a page
// builder that throws, and the window geometry kept across a restart.
#include "ColorToolsLogger.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DisplayIccProfileModel.h"
#include "DisplayIccProfileView.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayQATrendsView.h"
#include "HelpView.h"
#include "Exception.h"
#include "KvSplitter.h"
#include "LabColorValue.h"
#include "LinkProfileWorkflow.h"
#include "LogStream.h"
#include "MainFrame.h"
#include "MessageBoxes.h"
#include "PatchSetEditorView.h"
#include "PatchSetView.h"
#include "TestChartView.h"
#include "ModelFactory.h"
#include "PatchWedgeView.h"
#include "ControlWedgeView.h"
#include "PrinterQAInfo.h"
#include "ReferenceQASettingsView.h"
#include "ProfilesDirectory.h"
#include "QuorlenSettings.h"
#include "SlidingStackedWidget.h"
#include "StringsFactory.h"
#include "WorkFlow.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"
#include "AssetView.h"
#include "BaseAssetTreeView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementModel.h"
#include "DisplayMeasurementView.h"
#include "EditionChoice.h"
#include "DisplayPatchSetModel.h"
#include "DisplayProfileOptionsModel.h"
#include "DisplayProfileSettingsModel.h"
#include "DisplayStoreReadings.h"
#include "HelpView.h"
#include "WorkspaceUtilities.h"
#include "iPhotoButton.h"

#include "BoxRecorder.h"
#include "DropEvents.h"
#include "DisplayTestSupport.h"
#include "ScopedOverride.h"
#include "TempHome.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QSet>
#include <QStandardItemModel>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using lumeroc::test::ScopedOverride;

using Box = lumeroc::test::RecordedBox;

class MainWindowTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        WorkflowSettings::instance()->setUseEasyMode(false);
        WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
        StringsFactory::instance()->initialize();
    }

    MainFrame& open()
    {
        MainFrameOptions options;
        options.displays = [this] { return displaysAttached ? QList<DisplayInfo>{DisplayInfo()} : QList<DisplayInfo>{}; };
        window = std::make_unique<MainFrame>(&models, CxfWrapper::instance(), options);
        window->resize(1200, 800);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    // A writable copy of the sRGB profile at `path`, marked as made by this program (its CreatorApp).
    static void writeOwnDisplayProfile(const QString& path)
    {
        ASSERT_TRUE(QFile::copy(ProfilesDirectory::instance()->srgbProfilePath(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(CorvexSDKWrapper::instance()->setProfileMetadataValue(path, QStringLiteral("CreatorApp"),
                                                                           QStringLiteral("Quorlen")));
    }

    // Drops local files on the window as a file manager does (file URLs).
    static void drop(MainFrame& frame, const QList<QUrl>& urls) { lumeroc::test::dropUrls(&frame, urls); }

    lumeroc::test::BoxRecorder boxes;   // answered No
    // Load on the printer Patch Set step opens the page's file dialog: answered as cancelled.
    ScopedOverride<PatchSetView::OpenFileDialog> openDialog{
        &PatchSetView::setOpenFileDialog,
        [](QWidget*, const QString&, const QString&, const QString&) { return QString(); }};
    // So are Load and Save on the printer Test Chart step.
    ScopedOverride<TestChartView::OpenFileDialog> testChartOpenDialog{
        &TestChartView::setOpenFileDialog,
        [](QWidget*, const QString&, const QString&, const QString&) { return QString(); }};
    ScopedOverride<TestChartView::SaveFileDialog> testChartSaveDialog{
        &TestChartView::setSaveFileDialog,
        [](QWidget*, const QString&, const QString&, const QString&, QString*) { return QString(); }};
    // So does Load on the Patch Set Editor's step.
    ScopedOverride<PatchSetEditorView::FileDialog> editorOpenDialog{
        &PatchSetEditorView::setOpenFileDialog,
        [](QWidget*, const QString&, const QString&, const QString&, QString*) { return QString(); }};
    // So does Import Reference on the printer QA Reference step.
    ScopedOverride<ReferenceQASettingsView::OpenFileDialog> referenceOpenDialog{
        &ReferenceQASettingsView::setOpenFileDialog,
        [](QWidget*, const QString&, const QString&, const QString&) { return QString(); }};
    bool displaysAttached = true;
    ModelFactory models;
    std::unique_ptr<MainFrame> window;
};

TEST_F(MainWindowTest, DisplayProfilingFromTheSelectorAndBackHome)
{
    MainFrame& frame = open();
    const Ui::MainFrameForm& f = frame.form();
    // The first show is the landing page: no title, no step bar, no action bar.
    EXPECT_EQ(frame.currentStep(), StepLandingsPage);
    EXPECT_FALSE(f._titleWidget->isVisible());
    EXPECT_FALSE(f._workflowFrame->isVisible());
    EXPECT_FALSE(f._workflowActionFrame->isVisible());
    EXPECT_NE(f.leftAssetStackWidget->currentIndex(), AssetsPageIndex) << "a workflow selector";
    ASSERT_TRUE(f.btnDisplayProfiling->isEnabled());
    EXPECT_EQ(f.btnDisplayProfiling->caption(), QStringLiteral("Profiling"));

    QTest::mouseClick(f.btnDisplayProfiling, Qt::LeftButton);
    EXPECT_EQ(WorkflowModel::currentWorkflowType(), WorkflowDisplayProfile);
    EXPECT_EQ(WorkFlow::getInstance()->workflowType(), WorkflowDisplayProfile);
    EXPECT_EQ(frame.currentStep(), StepDisplayProfileOptions);
    EXPECT_EQ(MainFrame::workflowModel()->currentStep(), StepDisplayProfileOptions);
    EXPECT_TRUE(f._titleWidget->isVisible());
    EXPECT_EQ(f._titleLabel->text(), QStringLiteral("Display Settings"));
    EXPECT_TRUE(f._workflowFrame->isVisible());
    ASSERT_FALSE(f._workflowFrame->buttonChain().isEmpty());
    EXPECT_EQ(f._workflowFrame->buttonChain().first()->workflowStep(), StepDisplayProfileOptions);
    EXPECT_TRUE(f._workflowFrame->buttonChain().first()->isChecked());
    EXPECT_EQ(f._backLabel->text(), QStringLiteral("Home"));
    EXPECT_EQ(f._nextLabel->text(), QStringLiteral("Next"));
    EXPECT_EQ(f.splitter->property("styleSheet").toString(), QStringLiteral("splitterHorAssets"));

    // Next moves along the chain; Back twice returns to the first step and then home.
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    EXPECT_EQ(frame.currentStep(), StepDisplayProfileSettings);
    EXPECT_EQ(f._backLabel->text(), QStringLiteral("Previous"));
    QTest::mouseClick(f._backButton, Qt::LeftButton);
    EXPECT_EQ(frame.currentStep(), StepDisplayProfileOptions);
    QTest::mouseClick(f._backButton, Qt::LeftButton);
    EXPECT_EQ(frame.currentStep(), StepLandingsPage);
    EXPECT_FALSE(f._workflowFrame->isVisible());
    EXPECT_FALSE(frame.barButton(MainFrame::BarHome)->isVisible());
    // Display QA's trends step has its page.
    EXPECT_NE(qobject_cast<DisplayQATrendsView*>(frame.pageForStep(StepTrending)), nullptr);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.texts().join('\n').toStdString();
}

// F1 opens help over the left pane and closes it again: on the landing page the workflow selector
// it covered comes back (the advanced, the basic and the saved-workflow selector alike), on a
// workflow step the asset pane; choosing a user mode while help is up shows that mode's selector
// and the next F1 opens help again.
TEST_F(MainWindowTest, F1TogglesHelpAndTheCoveredPaneComesBack)
{
    MainFrame& frame = open();
    SlidingStackedWidget* pane = frame.form().leftAssetStackWidget;
    pane->setSpeed(0);
    auto settle = [&] { return QTest::qWaitFor([&] { return !pane->isSliding(); }, 5000); };
    auto pressF1 = [&] {
        QTest::keyClick(&frame, Qt::Key_F1);
        return settle();
    };
    ASSERT_EQ(frame.currentStep(), StepLandingsPage);
    ASSERT_EQ(pane->currentIndex(), BasicPageIndex) << "the shipped edition's selector";
    const struct {
        int selector;
        const char* name;
    } selectors[] = {{WorkflowPageIndex, "advanced"}, {BasicPageIndex, "basic"}, {MyWorkflowPageIndex, "saved"}};
    for (const auto& s : selectors) {
        SCOPED_TRACE(s.name);
        pane->slideInIdx(s.selector);
        ASSERT_TRUE(settle());
        ASSERT_EQ(pane->currentIndex(), s.selector);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(pressF1());
            EXPECT_EQ(pane->currentIndex(), HelpPageIndex);
            EXPECT_TRUE(MainFrame::helpPaneShown());
            EXPECT_FALSE(frame.form()._helpDockWidget->findChild<QTextBrowser*>()->toPlainText().isEmpty());
            ASSERT_TRUE(pressF1());
            EXPECT_EQ(pane->currentIndex(), s.selector) << "round " << round;
            EXPECT_FALSE(MainFrame::helpPaneShown());
        }
    }

    // A user mode chosen while help is up: its selector, and help is closed.
    const struct {
        void (MainFrame::*choose)(bool);
        int selector;
    } modes[] = {{&MainFrame::onEasyModeButtonToggled, BasicPageIndex}, {&MainFrame::onDodModeButtonToggled, WorkflowPageIndex}};
    for (const auto& mode : modes) {
        ASSERT_TRUE(pressF1());
        ASSERT_EQ(pane->currentIndex(), HelpPageIndex);
        (frame.*mode.choose)(true);
        ASSERT_TRUE(settle());
        EXPECT_EQ(pane->currentIndex(), mode.selector);
        EXPECT_FALSE(MainFrame::helpPaneShown());
    }

    // On a workflow step help and the asset pane take turns (basic mode opens with help).
    frame.startWorkflow(WorkflowDisplayProfile, ChartColorSpaceNone);
    ASSERT_TRUE(settle());
    ASSERT_EQ(frame.currentStep(), StepDisplayProfileOptions);
    for (int round = 0; round < 2; ++round) {
        const bool helpBefore = MainFrame::helpPaneShown();
        ASSERT_TRUE(pressF1());
        EXPECT_EQ(pane->currentIndex(), helpBefore ? AssetsPageIndex : HelpPageIndex) << "round " << round;
        EXPECT_NE(MainFrame::helpPaneShown(), helpBefore);
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(MainWindowTest, WithoutDisplaysEveryWorkflowIsRefusedAndNothingChanges)
{
    MainFrame& frame = open();
    // First from inside a running workflow, then from the landing page.
    frame.startWorkflow(WorkflowDisplayProfile, ChartColorSpaceNone);
    frame.onWorkflowButtonPressed(StepDisplayProfileSettings);
    ASSERT_EQ(frame.currentStep(), StepDisplayProfileSettings);
    displaysAttached = false;
    const struct {
        eWorkflowType type;
        bool fromLanding;
    } cases[] = {{WorkflowDisplayProfile, false}, {WorkflowDisplayQA, false}, {WorkflowPrinterProfileDod, false},
                 {WorkflowEasyScannerProfile, false}, {WorkflowDisplayProfile, true}, {WorkflowTintgridProof, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        if (c.fromLanding) {
            frame.onHomeButtonClicked();
            ASSERT_EQ(frame.currentStep(), StepLandingsPage);
        }
        boxes.clear();
        WorkFlow* before = WorkFlow::current();
        const eWorkflowStep step = frame.currentStep();
        const eWorkflowType type = WorkflowModel::currentWorkflowType();
        const QString title = frame.form()._titleLabel->text();
        frame.startWorkflow(c.type, ChartColorSpaceCMYK);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].kind, kMessageCritical);
        EXPECT_EQ(boxes[0].text, Customization::instance()->noDisplayMessage());
        EXPECT_EQ(WorkFlow::current(), before) << "the workflow object stays";
        EXPECT_EQ(WorkflowModel::currentWorkflowType(), type);
        EXPECT_EQ(frame.currentStep(), step);
        EXPECT_EQ(MainFrame::workflowModel()->currentStep(), step);
        EXPECT_EQ(frame.form()._titleLabel->text(), title);
    }
}

TEST_F(MainWindowTest, EachStepSetsItsTitleAndActionBar)
{
    MainFrame& frame = open();
    const Ui::MainFrameForm& f = frame.form();
    enum Shown { Hidden = 0, Visible = 1 };
    const struct {
        eWorkflowType type;
        eWorkflowStep step;
        const char* title;        // null: the title bar is hidden
        const char* load;         // null: Load hidden
        const char* loadStyle;
        Shown save;
        Shown back;
        eWorkflowStep current;
    } cases[] = {
        {WorkflowPrinterProfileDod, StepPatchSet, "Patch Set", "Load", "mac_btn_left", Visible, Visible, StepPatchSet},
        {WorkflowPrinterQA, StepPatchSet, "Control Wedge", nullptr, nullptr, Hidden, Visible, StepPatchSet},
        {WorkflowPrinterQA, StepTestChart, "Wedge Layout", nullptr, nullptr, Hidden, Visible, StepTestChart},
        {WorkflowPrinterQA, StepPrinterQAReference, "Reference", "Import Reference", "mac_btn_single", Hidden, Visible,
         StepPrinterQAReference},
        {WorkflowDataAnalysis, StepDataSetA, "Measurement Data Analysis", "Load", "mac_btn_single", Hidden, Visible,
         StepDataSetA},
        {WorkflowDeviceLinkProfile, StepSelectSourceProfile, "Select Source Profile", "Load", "mac_btn_single", Hidden,
         Visible, StepSelectSourceProfile},
        {WorkflowProjectorProfile, StepProjectorProfileOptions, "Projector Settings", "Load", "mac_btn_left", Visible,
         Visible, StepProjectorProfileOptions},
        {WorkflowDisplayQA, StepDisplayQAMeasurement, "Display QA Measurement", nullptr, nullptr, Hidden, Visible,
         StepDisplayQAMeasurement},
        {WorkflowDisplayQA, StepTrending, "Display QA Trending", nullptr, nullptr, Hidden, Visible, StepTrending},
        {WorkflowTintgridProof, StepTintgrid, "Tintgrid Proof", nullptr, nullptr, Hidden, Hidden, StepTintgrid},
        {WorkflowPatchSetEditor, StepPatchSetEditor, "Patch Set Editor", "Load", "mac_btn_left", Visible, Hidden,
         StepPatchSetEditor},
        // Basic-mode types show no page-data buttons.
        {WorkflowEasyDisplayProfile, StepDisplayProfileOptions, "Display Settings", nullptr, nullptr, Hidden, Visible,
         StepDisplayProfileOptions},
        // A step without a page: empty hidden title, and Load and Save then announce step 0.
        {WorkflowManagePartnerProfiles, StepNone41, nullptr, "Load", "mac_btn_left", Visible, Visible, StepUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 step %2").arg(c.type).arg(c.step).toStdString());
        frame.setUpWorkflowType(c.type, ChartColorSpaceCMYK);
        frame.onWorkflowButtonPressed(c.step);
        EXPECT_EQ(f._titleWidget->isVisible(), c.title != nullptr);
        EXPECT_EQ(f._titleLabel->text(), c.title ? QString::fromLatin1(c.title) : QString());
        EXPECT_EQ(f._importButton->isVisible(), c.load != nullptr);
        if (c.load) {
            EXPECT_EQ(f._importButton->text(), QString::fromLatin1(c.load));
            EXPECT_EQ(f._importButton->styleSheet(), QString::fromLatin1(c.loadStyle));
        }
        EXPECT_EQ(f._saveButton->isVisible(), c.save == Visible);
        EXPECT_EQ(f._backButton->isVisible(), c.back == Visible);
        EXPECT_EQ(frame.currentStep(), c.current);
        EXPECT_EQ(MainFrame::workflowModel()->currentStep(), c.step);
        // Printer QA shows its own pages on the steps it shares with printer profiling.
        QWidget* qaPage = c.type != WorkflowPrinterQA      ? nullptr
                          : c.step == StepPatchSet         ? static_cast<QWidget*>(frame.patchWedgeView())
                          : c.step == StepTestChart        ? static_cast<QWidget*>(frame.controlWedgeView())
                                                           : nullptr;
        if (QWidget* page = qaPage ? qaPage : frame.pageForStep(c.step)) {
            EXPECT_EQ(f.scrollAreaWidgetContents->page(), page) << "the step's own page is shown";
        }
        QSignalSpy load(&frame, &MainFrame::sgImportButtonPressed);
        frame.on__importButton_clicked();
        ASSERT_EQ(load.size(), 1);
        EXPECT_EQ(load[0][0].value<eWorkflowStep>(), c.current);
    }
}

TEST_F(MainWindowTest, ASavedWorkflowOpensInANewWindowOnItsStepWithItsData)
{
    const QString path = home.filePath(QStringLiteral("press check.pwxf"));
    PatchList_t wedge;
    {
        MainFrame& frame = open();
        WorkFlow::setCurrentWorkflow(WorkflowPrinterQA);
        frame.setUpWorkflowType(WorkflowPrinterQA, ChartColorSpaceCMYK);
        frame.onWorkflowButtonPressed(StepPrinterQAReference);
        models.printerQAInfo()->setReferenceFileName(QStringLiteral("/refs/press-reference.mxf"));
        ASSERT_EQ(frame.currentStep(), StepPrinterQAReference);
        QSignalSpy saved(MainFrame::workflowModel(), &WorkflowModel::sgWorkflowSaved);
        emit frame.sgSaveWorkFlow(path);
        ASSERT_EQ(saved.size(), 1);
        ASSERT_TRUE(saved[0][0].toBool());
        frame.close();
        window.reset();
    }
    // A fresh start: another record, the landing page.
    models.printerQAInfo()->setReferenceFileName(QString());
    MainFrame& frame = open();
    ASSERT_EQ(frame.currentStep(), StepLandingsPage);
    // Dropped on the window as a file URL (the blank in the name is percent-encoded in the URL).
    const QUrl url = QUrl::fromLocalFile(path);
    ASSERT_TRUE(url.toEncoded().contains("%20"));
    drop(frame, {url});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(WorkflowModel::currentWorkflowType(), WorkflowPrinterQA);
    EXPECT_EQ(frame.currentStep(), StepPrinterQAReference);
    EXPECT_EQ(frame.form()._titleLabel->text(), QStringLiteral("Reference"));
    // The record keeps a reference's file name only (it is looked up in the reference folder).
    EXPECT_EQ(models.printerQAInfo()->referenceFileName(), QStringLiteral("press-reference.mxf"));
    EXPECT_TRUE(frame.form()._workflowFrame->isVisible());

    // Without a display the document is refused before it replaces anything.
    frame.onHomeButtonClicked();
    displaysAttached = false;
    WorkFlow* before = WorkFlow::current();
    drop(frame, {url});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, Customization::instance()->noDisplayMessage());
    EXPECT_EQ(frame.currentStep(), StepLandingsPage);
    EXPECT_EQ(WorkFlow::current(), before);
}

// A device-link workflow document dropped on the window reaches the device-link workflow object the
// window puts into the workflow factory, with the document's settings; the user is told nothing went
// wrong.
TEST_F(MainWindowTest, ADeviceLinkWorkflowDocumentReachesTheLinkWorkflow)
{
    const QString path = home.filePath(QStringLiteral("press to proof.lwxf"));
    {
        LinkProfileWorkflow saved;
        saved.info().linkProfileName = QStringLiteral("Press to proof");
        saved.info().totalInkCoverage = 280;
        saved.info().preserve[InkBlack] = true;
        saved.setIntOption(StepDeviceLinkProfileSettings);
        QMap<QString, QString> unused;
        ASSERT_TRUE(saved.save(path, unused));
    }
    MainFrame& frame = open();
    drop(frame, {QUrl::fromLocalFile(path)});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(WorkflowModel::currentWorkflowType(), WorkflowDeviceLinkProfile);
    LinkProfileWorkflow* link = WorkFlow::currentLinkProfileWorkflow();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->info().linkProfileName, QStringLiteral("Press to proof"));
    EXPECT_EQ(link->info().totalInkCoverage, 280);
    EXPECT_TRUE(link->info().preserve[InkBlack]);
    if (!qEnvironmentVariableIsEmpty("LUMEROC_SCREENSHOT_DIR"))
        frame.grab().save(qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR") + QStringLiteral("/link-document-opened.png"));
}

TEST_F(MainWindowTest, ASavedDisplayWorkflowOpensOnItsStepWithItsTargets)
{
    const QString path = home.filePath(QStringLiteral("office display.dwxf"));
    DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
    {
        MainFrame& frame = open();
        QTest::mouseClick(frame.form().btnDisplayProfiling, Qt::LeftButton);
        ASSERT_EQ(frame.currentStep(), StepDisplayProfileOptions);
        options->whitePointKind = 0;
        options->colorTemperature = 6100;
        options->luminance = 160.0;
        options->gammaType = 1;   // custom, as the page sets it for a gamma other than 2.2
        options->gammaValue = 2.4;
        frame.onWorkflowButtonPressed(StepIccDisplayProfile);
        ASSERT_EQ(frame.currentStep(), StepIccDisplayProfile);
        QSignalSpy saved(MainFrame::workflowModel(), &WorkflowModel::sgWorkflowSaved);
        emit frame.sgSaveWorkFlow(path);
        ASSERT_EQ(saved.size(), 1);
        ASSERT_TRUE(saved[0][0].toBool()) << boxes.texts().join('\n').toStdString();
        frame.close();
        window.reset();
    }
    options->reset(WorkflowDisplayProfile);
    ASSERT_NE(options->colorTemperature, 6100);
    ASSERT_NE(options->luminance, 160.0);

    MainFrame& frame = open();
    ASSERT_EQ(frame.currentStep(), StepLandingsPage);
    drop(frame, {QUrl::fromLocalFile(path)});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(WorkflowModel::currentWorkflowType(), WorkflowDisplayProfile);
    EXPECT_EQ(frame.currentStep(), StepIccDisplayProfile);
    EXPECT_EQ(options->whitePointKind, 0);
    EXPECT_EQ(options->colorTemperature, 6100);
    EXPECT_DOUBLE_EQ(options->luminance, 160.0);
    EXPECT_EQ(options->gammaType, 1);
    EXPECT_NEAR(options->gammaValue, 2.4, 1e-6);
}

TEST_F(MainWindowTest, DroppedProfilesOpenTheirPageOrGetTheValidationMessage)
{
    const QString damaged = home.filePath(QStringLiteral("damaged.icc"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(200, 'x'));
    }
    const QString display = home.filePath(QStringLiteral("my display.icc"));
    ASSERT_NO_FATAL_FAILURE(writeOwnDisplayProfile(display));

    MainFrame& frame = open();
    drop(frame, {QUrl::fromLocalFile(damaged)});
    ASSERT_EQ(boxes.size(), 1) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("not created by"))) << boxes[0].text.toStdString();
    EXPECT_EQ(frame.currentStep(), StepLandingsPage) << "a refused profile opens nothing";

    // A display profile opens display profiling on its profile step (the copy question answered No).
    boxes.clear();
    drop(frame, {QUrl::fromLocalFile(display)});
    EXPECT_EQ(WorkflowModel::currentWorkflowType(), WorkflowDisplayProfile);
    EXPECT_EQ(frame.currentStep(), StepIccDisplayProfile);
    EXPECT_EQ(frame.form()._titleLabel->text(), QStringLiteral("ICC Profile"));
    auto* profilePage = qobject_cast<DisplayIccProfileView*>(frame.pageForStep(StepIccDisplayProfile));
    ASSERT_NE(profilePage, nullptr);
    EXPECT_EQ(profilePage->model()->profilePath(), display) << "the display profile model holds the dropped profile";
    for (const Box& box : boxes)
        EXPECT_EQ(box.kind, kMessageQuestion) << box.text.toStdString();

    // Anything else dropped is named in a message and changes nothing.
    boxes.clear();
    const QString text = home.filePath(QStringLiteral("notes.txt"));
    QFile(text).open(QIODevice::WriteOnly);
    drop(frame, {QUrl::fromLocalFile(text)});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("notes.txt")));
    EXPECT_EQ(frame.currentStep(), StepIccDisplayProfile);
}

TEST_F(MainWindowTest, AnExceptionWhileADroppedProfileIsTakenIsCaughtAndTheUserTold)
{
    const QString display = home.filePath(QStringLiteral("display.icc"));
    ASSERT_NO_FATAL_FAILURE(writeOwnDisplayProfile(display));
    MainFrame& frame = open();
    frame.startWorkflow(WorkflowDisplayProfile, ChartColorSpaceNone);
    // The copy question throws (as a failing presenter would).
    boxes.setAnswerByKind([](int kind) -> int {
        if (kind == kMessageQuestion)
            throw Exception(QStringLiteral("no answer"));
        return int(QMessageBox::Ok);
    });
    drop(frame, {QUrl::fromLocalFile(display)});
    ASSERT_GE(boxes.size(), 2) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(boxes.last().kind, kMessageWarning);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("no answer"))) << boxes.last().text.toStdString();
    EXPECT_EQ(frame.currentStep(), StepDisplayProfileOptions) << "the failed drop opens no page";
}

TEST_F(MainWindowTest, APageBuilderThatThrowsLeavesNothingBehind)
{
    MainFrameOptions options;
    options.displays = [] { return QList<DisplayInfo>{DisplayInfo()}; };
    options.extraPages = [](MainFrame& frame) {
        frame.addPage(StepTintgrid, new QWidget);
        throw Exception(QStringLiteral("page failed"));
    };
    EXPECT_THROW(MainFrame(&models, CxfWrapper::instance(), options), Exception);
    EXPECT_EQ(MainFrame::workflowModel(), nullptr);
    // The channels carry no observer of the failed window; a text on each is delivered safely.
    for (int channel = 0; channel < 5; ++channel)
        if (LogStream* stream = KvCT::ColorToolsLogger::stream(channel))
            stream->message(QStringLiteral("after the failed window"));
    // A window built afterwards works.
    MainFrame& frame = open();
    EXPECT_EQ(frame.currentStep(), StepLandingsPage);
}

TEST_F(MainWindowTest, AWindowKeptTallerThanTheScreenComesBackInsideIt)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    {
        MainFrame& frame = open();
        frame.setGeometry(room.x() + 300, room.y() + 200, frame.minimumWidth(), room.height() * 3);
        frame.close();
        window.reset();
    }
    MainFrame again(&models, CxfWrapper::instance(), MainFrameOptions());
    EXPECT_LE(again.height(), room.height());
    EXPECT_TRUE(room.contains(again.pos())) << again.pos().x() << "," << again.pos().y();
}

TEST_F(MainWindowTest, GeometryIsKeptAcrossARestartAndPagesBuiltLaterAreShown)
{
    QSize closedSize;
    {
        MainFrame& frame = open();
        // A size the test's screen holds (the window is never narrower than its minimum).
        frame.resize(frame.minimumWidth(), 417);
        closedSize = frame.size();
        frame.close();
        window.reset();
    }
    // The printer chosen last is a CMYK one, for which printer QA is offered.
    QuorlenSettings::instance()->setLastDeviceSelectionIndex(ChartColorSpaceCMYK);
    MainFrameOptions options;
    options.displays = [] { return QList<DisplayInfo>{DisplayInfo()}; };
    auto* tintgrid = new QWidget;
    options.extraPages = [tintgrid](MainFrame& frame) { frame.addPage(StepTintgrid, tintgrid); };
    MainFrame frame(&models, CxfWrapper::instance(), options);
    EXPECT_EQ(frame.size(), closedSize);
    frame.show();
    // A workflow whose first page exists is offered (printer QA with its own pages).
    EXPECT_TRUE(frame.form().btnTintgridProof->isEnabled());
    EXPECT_TRUE(frame.form().btnPrinterQA->isEnabled());
    frame.form().btnTintgridProof->click();
    EXPECT_EQ(frame.form().scrollAreaWidgetContents->page(), tintgrid);
    frame.onHomeButtonClicked();
    EXPECT_NE(frame.form().scrollAreaWidgetContents->page(), tintgrid);
    EXPECT_FALSE(tintgrid->isVisible()) << "taken out, not deleted";
}

} // namespace

// Every help key the window's forms carry (the What's-This text of the widgets of the window and
// of every step's page, in the display edition and in the suite edition's workflows) names a help
// page, and the help pane shows that page, not "not found".
TEST_F(MainWindowTest, EveryHelpKeyTheFormsCarryHasItsPage)
{
    MainFrame& frame = open();
    QSet<QWidget*> roots{&frame};
    for (int step = 0; step <= 80; ++step) {
        if (QWidget* page = frame.pageForStep(eWorkflowStep(step)))
            roots.insert(page);
    }
    QMap<QString, QString> keys;    // key -> a widget that carries it
    for (QWidget* root : roots) {
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        widgets << root;
        for (QWidget* w : widgets) {
            const QString key = w->whatsThis();
            if (!key.isEmpty() && !keys.contains(key))
                keys.insert(key, w->objectName());
        }
    }
    ASSERT_GT(keys.size(), 20) << "the forms carry their help keys";
    for (const char* widgetKey : {"whitepoint", "luminance", "toneresponsecurve", "contrastratio", "presets"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(widgetKey))) << widgetKey;
    HelpView* help = frame.form()._helpDockWidget;
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    QStringList missing;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        // Its own page or the one the help's alias table gives it, an English page beside the program.
        const QString file = help->topicFile(it.key());
        if (file.isEmpty()
            || QFileInfo(file).absolutePath()
                   != QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/Help/en")).absoluteFilePath()) {
            missing << QStringLiteral("%1 (%2)").arg(it.key(), it.value());
            continue;
        }
        if (!Customization::instance()->isHelpTopicAvailable(it.key()))
            continue;
        help->showTopic(it.key());
        EXPECT_FALSE(browser->toPlainText().contains(QStringLiteral("not found"))) << it.key().toStdString();
        EXPECT_FALSE(browser->toPlainText().trimmed().isEmpty()) << it.key().toStdString();
    }
    EXPECT_TRUE(missing.isEmpty()) << "keys without a page: " << missing.join(QStringLiteral(", ")).toStdString();
}

// A double click on a display or projector file in the asset tree opens it on the page of its
// step: settings, profile settings, patch set and measurements, each with its content; on another
// step the same file does nothing.
TEST_F(MainWindowTest, DisplayAssetsOpenOnTheirPageByDoubleClick)
{
    // The files, written by models of their own on records of their own.
    DisplayProfileOptionsInfo source;
    source.reset(1);
    // A gamma of its own is a custom curve (the standard one is always 2.2).
    source.gammaType = 1;
    source.gammaValue = 2.4;
    source.chromaticAdaptation = 2;
    DisplayMeasurementInfo sourceStore;
    DisplayStoreReadings sourceReadings{&sourceStore};
    DisplayProfileOptionsModel optionsWriter{&source, &sourceReadings};
    DisplayProfileSettingsModel settingsWriter{&source};
    DisplayMeasurementModel measurementWriter{&source, &sourceStore};
    displaytest::storeCompletedRun(sourceStore);
    sourceStore.setMeasurements(2, {displaytest::rgbPatch(10, 20, 30), displaytest::rgbPatch(200, 20, 30)});
    DisplayPatchSetModel patchSetWriter{&source, &sourceStore};
    auto in = [](QString folder, const char* name) {
        QDir().mkpath(folder);
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        return folder + QString::fromLatin1(name);
    };
    ASSERT_TRUE(optionsWriter.saveConfigurationFile(in(WorkspaceUtilities::displayProfileOptionsFolder(), "desk.dpxf")));
    ASSERT_TRUE(optionsWriter.saveConfigurationFile(in(WorkspaceUtilities::projectorProfileOptionsFolder(), "hall.ppxf")));
    ASSERT_TRUE(settingsWriter.saveSettingsFile(in(WorkspaceUtilities::displayProfileSettingsFolder(), "desk.dpsf")));
    ASSERT_TRUE(settingsWriter.saveSettingsFile(in(WorkspaceUtilities::projectorProfileSettingsFolder(), "hall.ppsf")));
    ASSERT_TRUE(patchSetWriter.savePatchSet(in(WorkspaceUtilities::displayPatchSetsFolder(), "spots.dptf")));
    ASSERT_TRUE(measurementWriter.saveMeasurements(in(WorkspaceUtilities::displayMeasurementsFolder(), "desk.dmxf")));
    ASSERT_TRUE(measurementWriter.saveMeasurements(in(WorkspaceUtilities::projectorMeasurementsFolder(), "hall.pmxf")));

    MainFrame& frame = open();
    auto* tree = frame.form()._assetView->treeView();
    ASSERT_NE(tree, nullptr);
    DisplayProfileOptionsInfo& shown = *DisplayProfileOptionsInfo::instance();
    auto* measurementPage = qobject_cast<DisplayMeasurementView*>(frame.pageForStep(StepDisplayMeasurement));
    ASSERT_NE(measurementPage, nullptr);
    DisplayMeasurementInfo& store = *measurementPage->model()->store();
    auto customGamma = [&] { return shown.gammaType == 1 && shown.gammaValue == 2.4; };
    // Saved measurements come with a note, answered as a user would (OK).
    QStringList notes;
    QTimer answerNotes;
    answerNotes.setInterval(20);
    QObject::connect(&answerNotes, &QTimer::timeout, [&] {
        if (auto* note = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            notes << note->text();
            note->done(QMessageBox::Ok);
        }
    });
    answerNotes.start();
    const QString savedNote = QStringLiteral("Please note: It is not recommended to use saved measurements to create "
                                             "display profiles.");
    const struct {
        const char* name;
        eWorkflowType type;
        eWorkflowStep step;
        std::function<bool()> shows;
    } cases[] = {
        {"desk.dpxf", WorkflowDisplayProfile, StepDisplayProfileOptions, customGamma},
        {"hall.ppxf", WorkflowProjectorProfile, StepProjectorProfileOptions, customGamma},
        {"desk.dpsf", WorkflowDisplayProfile, StepDisplayProfileSettings, [&] { return shown.chromaticAdaptation == 2; }},
        {"hall.ppsf", WorkflowProjectorProfile, StepProjectorProfileSettings,
         [&] { return shown.chromaticAdaptation == 2; }},
        {"spots.dptf", WorkflowDisplayProfile, StepMonitorPatchSet, [&] { return store.measurements(2).size() == 2; }},
        {"desk.dmxf", WorkflowDisplayProfile, StepDisplayMeasurement, [&] { return store.measurements(1).size() == 6; }},
        {"hall.pmxf", WorkflowProjectorProfile, StepProjectorMeasurement, [&] { return store.measurements(1).size() == 6; }},
    };
    QStandardItemModel names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* item = new QStandardItem(QString::fromLatin1(c.name));
        names.appendRow(item);
        // Elsewhere in the workflow the file is not taken.
        frame.startWorkflow(c.type, ChartColorSpaceNone);
        frame.onWorkflowButtonPressed(StepIccDisplayProfile);
        shown.reset(1);
        store.resetPatchSets();
        emit tree->doubleClicked(item->index());
        EXPECT_FALSE(c.shows());
        // On its own step the page shows the file's content.
        frame.onWorkflowButtonPressed(c.step);
        ASSERT_EQ(MainFrame::workflowModel()->currentStep(), c.step);
        notes.clear();
        emit tree->doubleClicked(item->index());
        EXPECT_TRUE(c.shows());
        const bool measurements = QByteArray(c.name).endsWith("mxf");
        EXPECT_EQ(notes, measurements ? QStringList{savedNote} : QStringList());
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.texts().join('\n').toStdString();
}

// Leaving a basic-mode display or printer workflow whose measurements are complete but whose
// profile was never made asks first, by Next after its last step and by the bar's Home alike; No
// (the answer here) leaves. Without complete measurements both leave at once.
TEST_F(MainWindowTest, LeavingAnEasyRunWithoutItsProfileAsksFirst)
{
    MainFrame& frame = open();
    const Ui::MainFrameForm& f = frame.form();
    auto* measurementPage = qobject_cast<DisplayMeasurementView*>(frame.pageForStep(StepDisplayMeasurement));
    ASSERT_NE(measurementPage, nullptr);
    DisplayMeasurementInfo& store = *measurementPage->model()->store();
    const QString question = QStringLiteral("A profile file has not yet been created from your measurement data.\n"
                                            "Do you want to create a profile before leaving this workflow?");
    auto measureChart = [&] {
        PatchList_t patches;
        for (int i = 0; i < 3; ++i) {
            KvCT::Patch patch;
            patch.addMeasuredColor(0, new KvCT::LabColorValue(90.0 - 30 * i, 2.0 * i, -3.0 * i));
            patches << patch;
        }
        models.chart()->setCorePatches(patches);
    };
    const struct {
        eWorkflowType type;
        TestChartColorSpace colorSpace;
        eWorkflowStep step;   // where the user leaves from
        bool bySteps;         // Next after the last step, else the bar's Home
    } cases[] = {
        {WorkflowEasyDisplayProfile, ChartColorSpaceNone, StepIccDisplayProfile, true},
        {WorkflowEasyDisplayProfile, ChartColorSpaceNone, StepIccDisplayProfile, false},
        {WorkflowEasyDisplayProfile, ChartColorSpaceNone, StepDisplayMeasurement, false},
        {WorkflowPrinterProfileEasy, ChartColorSpaceCMYK, StepEasyModePrinterSelect, false},
    };
    for (const auto& c : cases)
        for (bool measured : {false, true}) {
            SCOPED_TRACE(QStringLiteral("type %1 step %2 %3, %4")
                             .arg(c.type)
                             .arg(c.step)
                             .arg(c.bySteps ? "Next" : "Home")
                             .arg(measured ? "measured" : "nothing measured")
                             .toStdString());
            // Started as from the basic-mode selector (the displays are listed first); the start
            // clears the measurements, so the run's come after it.
            frame.startWorkflow(c.type, c.colorSpace);
            store.resetPatchSets();
            models.chart()->setCorePatches({});
            DisplayProfileOptionsInfo::instance()->veilmend = false;
            frame.onWorkflowButtonPressed(c.step);
            if (measured)
                c.type == WorkflowPrinterProfileEasy ? measureChart() : displaytest::storeCompletedRun(store);
            boxes.clear();
            QSignalSpy wentHome(f._workflowFrame, &WorkflowView::sgHomeButtonClicked);
            if (c.bySteps) {
                f._workflowFrame->selectStep(c.step);
                ASSERT_FALSE(f._workflowFrame->canGoForward()) << "the profile step is the last one";
                f._workflowFrame->nextStep();
                EXPECT_EQ(wentHome.size(), 1);
            } else {
                iPhotoButton* homeButton = frame.barButton(MainFrame::BarHome);
                ASSERT_TRUE(homeButton->isVisible());
                QTest::mouseClick(homeButton, Qt::LeftButton);
            }
            EXPECT_EQ(frame.currentStep(), StepLandingsPage);
            EXPECT_EQ(boxes.texts(), measured ? QStringList{question} : QStringList());
        }
}

// The printer entries of the selector are drawn once, as the stored printer's colour space allows
// them: never drawn enabled and then greyed. Every paint of each entry, from the window's first
// show, sees its final state.
TEST_F(MainWindowTest, ThePrinterEntriesAreFirstDrawnAsTheStoredPrinterAllows)
{
    const std::unique_ptr<Customization> profile(Customization::create(Edition::Suite));
    Customization* previous = Customization::exchange(profile.get());
    struct Painted : QObject {
        QMap<QString, QList<bool>> states;   // entry -> enabled at each paint
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            static const QSet<QString> entries = {QStringLiteral("btnPrinterOBCProfiling"),
                                                  QStringLiteral("btnPrinterLinearization"),
                                                  QStringLiteral("btnPrinterQA"), QStringLiteral("btnLinkProfiling")};
            if (event->type() == QEvent::Paint && entries.contains(watched->objectName()))
                states[watched->objectName()] << static_cast<QWidget*>(watched)->isEnabled();
            return false;
        }
    };
    const struct {
        int stored;          // "Last Device Selection Index"
        bool obc, linearization, qa, link;
    } cases[] = {
        {0, true, false, false, true},    // RGB Printer
        {1, true, true, true, true},      // CMYK Printer
        {3, false, false, false, true},   // CMYK+2 Printer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        QuorlenSettings::instance()->setLastDeviceSelectionIndex(c.stored);
        Painted painted;
        qApp->installEventFilter(&painted);
        MainFrame& frame = open();
        const Ui::MainFrameForm& f = frame.form();
        const QMap<QString, bool> expected = {{f.btnPrinterOBCProfiling->objectName(), c.obc},
                                              {f.btnPrinterLinearization->objectName(), c.linearization},
                                              {f.btnPrinterQA->objectName(), c.qa},
                                              {f.btnLinkProfiling->objectName(), c.link}};
        EXPECT_TRUE(QTest::qWaitFor([&] { return painted.states.size() == expected.size(); }, 5000))
            << "every entry is drawn: " << painted.states.keys().join(' ').toStdString();
        qApp->removeEventFilter(&painted);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            EXPECT_EQ(it.value(), frame.findChild<QWidget*>(it.key())->isEnabled()) << it.key().toStdString();
            for (bool drawn : painted.states.value(it.key()))
                EXPECT_EQ(it.value(), drawn) << it.key().toStdString() << " drawn in another state first";
        }
        window.reset();
    }
    Customization::exchange(previous);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.texts().join('\n').toStdString();
}

// The suite edition offers the measurement step's uniformity-correction grid and the window wires
// it to the run: the user's choice reaches the shared uniformity record (shown again when the step
// comes back); the display edition hides it.
TEST_F(MainWindowTest, TheSuiteEditionsMeasurementStepOffersTheCorrectionGrid)
{
    for (Edition edition : {Edition::Display, Edition::Suite}) {
        SCOPED_TRACE(edition == Edition::Suite ? "suite" : "display");
        const std::unique_ptr<Customization> profile(Customization::create(edition));
        Customization* previous = Customization::exchange(profile.get());
        MainFrame& frame = open();
        const Ui::MainFrameForm& f = frame.form();
        QTest::mouseClick(f.btnDisplayProfiling, Qt::LeftButton);
        frame.onWorkflowButtonPressed(StepDisplayMeasurement);
        auto* page = qobject_cast<DisplayMeasurementView*>(frame.pageForStep(StepDisplayMeasurement));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([page] { return page->isVisible(); }, 5000));
        QComboBox* grids = page->form().cbxUniformityCorrectionGrid;
        if (edition == Edition::Display) {
            EXPECT_FALSE(page->form().uniformityCorrectionWidget->isVisibleTo(page));
        } else {
            EXPECT_TRUE(page->form().uniformityCorrectionWidget->isVisibleTo(page));
            ASSERT_EQ(grids->count(), 2);
            EXPECT_EQ(grids->currentIndex(), 0);
            grids->setCurrentIndex(1);
            // Away and back: the page shows what the record now holds.
            frame.onWorkflowButtonPressed(StepMonitorPatchSet);
            frame.onWorkflowButtonPressed(StepDisplayMeasurement);
            ASSERT_TRUE(QTest::qWaitFor([page] { return page->isVisible(); }, 5000));
            EXPECT_EQ(grids->currentIndex(), 1) << "the 3x3 grid stays chosen";
            grids->setCurrentIndex(0);
        }
        window.reset();
        Customization::exchange(previous);
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.texts().join('\n').toStdString();
}
