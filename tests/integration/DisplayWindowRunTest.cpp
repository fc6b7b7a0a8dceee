// The display profiling workflow end to end through the program's main window of the suite edition:
// "kvdd app" with the spectrel plug-in on a private copy of the default virtual lab, this process
// its client, under xvfb-run, the engine's own display list. A user's path through the window, on
// the window-test driver: Display Profiling in the landing page's Advanced list, Next through the
// settings and profile settings steps, the "Medium" set chosen on the patch set step,
// pre-calibration and display control unticked and Start on the measurement step (the full-screen
// pages' Next clicked as a user clicks it), Next to the profile step, the name typed, Create.
// Judged from outside our own readers: the installed profile read by Little CMS against the lab's
// display model seen through the profile's video LUT, and the root window's _ICC_PROFILE atom
// (xprop) against the file. The projector run takes the same road with the projector's own steps
// (the angle finder before the test patches) and is judged the same way, and besides by its video
// LUT in the display's LUT store and the achieved white and luminance its result panel shows. Every
// wait is bounded and driven by the event loop.
#include "BoxTexts.h"
#include "DisplayRunTest.h"
#include "EmissionInstrument.h"
#include "FullScreenUp.h"
#include "LabCommand.h"
#include "MainLogText.h"
#include "RootAtom.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "ScreenPatch.h"
#include "SpectrelSessionTest.h"
#include "StyledSnapshot.h"
#include "TestLab.h"
#include "VcgtProfile.h"
#include "WindowDriver.h"
#include "WindowSteps.h"

#include "BaseDeviceView.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DisplayIccProfileModel.h"
#include "DisplayIccProfileView.h"
#include "DisplayInstructionPageView.h"
#include "DisplayMeasurementView.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "DisplayProjectorAngleFinderPageModel.h"
#include "DisplayProjectorAngleFinderPageView.h"
#include "EditionChoice.h"
#include "FullScreenStackedWidget.h"
#include "IccProfileView.h"
#include "LoadCalibrationView.h"
#include "Logger.h"
#include "MainFrame.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "StringsFactory.h"
#include "WorkflowModel.h"
#include "WorkflowButton.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"
#include "WorkFlow.h"

#include "VideoLutStore.h"
#include "VirtualLab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>

using lumeroc::test::ScopedOverride;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kWaitMs = 30000;
constexpr int kRunMs = 900000;   // a whole run of the "Medium" set through the daemon
constexpr int kBuildMs = 300000;

// Stands in for the user on the full-screen pages: each page that comes up is answered once with a
// click on its Next, once it shows one, except the pages that measure and leave on their own. Every
// full-screen page is a top-level window of its own; looks every 20 ms while the run lasts. Not DisplayQASteps.h's
// InstructionAnswerer, which walks only the QA run's pages and presses an instruction's Next again
// when it stays up: this one walks a profiling run's pages once each and keeps their names.
class PageDriver : public lumeroc::test::FullScreenPageWatch
{
public:
    QStringList answered;

private:
    void look(const std::vector<BaseDeviceView*>& up) override
    {
        for (BaseDeviceView* page : up) {
            if (answeredWhileUp(page))
                continue;   // answered while it has been up
            const QString kind = QString::fromLatin1(page->metaObject()->className());
            if (kind.contains(QLatin1String("ContrastClipTest")) || kind.contains(QLatin1String("TestPatches"))
                || kind.contains(QLatin1String("AngleFinder")))
                continue;   // these measure and leave on their own
            if (!pressNext(page))
                continue;   // no Next shown yet: as a user, wait for it
            answered << kind;
            m_answeredUp.insert(page);
        }
        std::set<QWidget*> stillUp;
        for (QWidget* page : m_answeredUp)
            if (std::find(up.begin(), up.end(), page) != up.end())
                stillUp.insert(page);
        m_answeredUp = stillUp;
    }

    bool answeredWhileUp(QWidget* page) const { return m_answeredUp.count(page) > 0; }

    std::set<QWidget*> m_answeredUp;
};

// The last lines of the program's display log, for a failure's message.
std::string displayLogTail()
{
    const QString tail = lumeroc::test::displayLogTail(40);
    return tail.isEmpty() ? std::string("(no display log)") : tail.toStdString();
}

class DisplayWindowRun : public lumeroc::test::SpectrelSessionTest
{
protected:
    static void SetUpTestSuite()
    {
        // The lab display's own white and luminance differ from the display targets (D65,
        // 120 cd/m2), so a run that aims for the native ones shows it.
        startSession([](lumeroc::test::TestLab& lab) {
            lab.set(QStringLiteral("display.whitePoint"), QJsonArray{0.3200, 0.3350});
            lab.set(QStringLiteral("display.whiteLuminance"), 150.0);
        });
    }

    void SetUp() override
    {
        SpectrelSessionTest::SetUp();
        if (IsSkipped())
            return;
        previousEdition = Customization::exchange(suite.get());
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("tmp")));
        ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("system")));   // the colour folder exists
        // The profile goes to a colour folder of this test's own; the cached previous profile to
        // its own temporary folder.
        qputenv("LUMEROC_COLOR_DIR", QFile::encodeName(work.filePath(QStringLiteral("icc"))));
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(work.filePath(QStringLiteral("tmp"))));
        WorkflowSettings::instance()->setUseEasyMode(false);
        WorkflowSettings::instance()->setCheckUpdatesAtStartup(false);
        WorkflowSettings::instance()->setSaveToSystemFolder(true);
        WorkflowSettings::instance()->setSaveToUserFolder(false);
        StringsFactory::instance()->initialize();
        ASSERT_TRUE(DisplayProfileUtil::setLinearLuts(0));
        // A run through the window leaves the instrument part-way along its steps (1 -> 201 -> 200)
        // when its pages go; it is stepped on to where it rests, as the instrument panel steps it.
        if (auto* c = TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel))
            for (int step = 0; step < 2 && (c->state() == 201 || c->state() == 200); ++step)
                c->updateState();
        ASSERT_TRUE(lumeroc::test::prepareEmissionInstrument(kWaitMs)) << "the instrument in the emission mode";
    }

    void TearDown() override
    {
        driver.reset();
        window.reset();
        if (previousEdition)
            Customization::exchange(previousEdition);
        DisplayProfileUtil::setLinearLuts(0);
        qunsetenv("LUMEROC_COLOR_DIR");
        if (savedTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmp);
    }

    // No fixed pause: a painted patch has settled when the X screen shows it.
    DisplayPacing screenPacing()
    {
        return lumeroc::test::unpausedPacing([this](const QColor& colour) {
            ++painted;
            EXPECT_TRUE(lumeroc::test::screenShows(reader, colour, kWaitMs))
                << "the screen shows " << colour.name().toStdString();
        });
    }

    // The main window on its landing page, the driver on it.
    void openWindow()
    {
        window = std::make_unique<MainFrame>(&models, CxfWrapper::instance());
        window->resize(1200, 800);
        window->show();
        driver = std::make_unique<WindowDriver>(*window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(driver->waitForStep(StepLandingsPage));
    }

    // Next in the window's bar, until the window has settled on `step`.
    void next(eWorkflowStep step)
    {
        ASSERT_TRUE(driver->clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(driver->settle());
        ASSERT_TRUE(driver->waitForStep(step, kWaitMs))
            << "at step " << driver->currentStep() << ", not " << int(step) << "\n" << shown().join(QLatin1Char('\n')).toStdString();
    }

    // On the patch set step: the default patches' section opened where it is folded, and the
    // "Medium" set chosen in its size box.
    void chooseMediumSet()
    {
        auto* sizes = driver->byName<QComboBox>(QStringLiteral("_defaultOptimizationPatchesComboBox"));
        if (!sizes) {
            ASSERT_TRUE(driver->clickName(QStringLiteral("defaultPatchesBtn")));
        }
        sizes = driver->byName<QComboBox>(QStringLiteral("_defaultOptimizationPatchesComboBox"));
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::chooseWithKeys(sizes, QStringLiteral("Medium")));
        ASSERT_TRUE(driver->settle());
        EXPECT_EQ(DisplayProfileOptionsInfo::instance()->standardChartType, 1) << "the run measures the medium set";
        driver->screenshot(QStringLiteral("display-window-patch-set"));
    }

    // On the measurement step: each of these boxes unticked where it is ticked, as a user unticks
    // it; a box the page does not offer must be unticked already.
    void untick(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            auto* box = window->findChild<QCheckBox*>(QLatin1String(name));
            ASSERT_NE(box, nullptr) << name;
            if (box->isChecked() && box->isVisible() && box->isEnabled()) {
                ASSERT_TRUE(driver->click(box)) << name;
            }
            EXPECT_FALSE(box->isChecked()) << name << (box->isVisible() ? "" : " (not shown)")
                                           << (box->isEnabled() ? "" : " (not offered)");
        }
    }

    // The main window from its landing page to the display profiling workflow's measurement step,
    // as a user gets there: Display Profiling in the Advanced list, Next through the settings and
    // profile settings steps, the "Medium" set on the patch set step, Next; on the measurement
    // step neither pre-calibration nor display control. The display the window chose (the lab's
    // only one) and no flare step are the workflow's own start.
    void openMeasurementStep(DisplayMeasurementView*& measurement)
    {
        ASSERT_NO_FATAL_FAILURE(openWindow());
        MainFrame& frame = *window;
        const Ui::MainFrameForm& f = frame.form();
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(*driver, QStringLiteral("btnDisplayProfiling")));
        ASSERT_TRUE(driver->waitForStep(StepDisplayProfileOptions)) << shown().join(QLatin1Char('\n')).toStdString();
        ASSERT_NO_FATAL_FAILURE(next(StepDisplayProfileSettings));
        ASSERT_NO_FATAL_FAILURE(next(StepMonitorPatchSet));
        ASSERT_NO_FATAL_FAILURE(chooseMediumSet());
        ASSERT_NO_FATAL_FAILURE(next(StepDisplayMeasurement));
        measurement = qobject_cast<DisplayMeasurementView*>(frame.pageForStep(StepDisplayMeasurement));
        ASSERT_NE(measurement, nullptr);
        ASSERT_EQ(f.scrollAreaWidgetContents->page(), measurement);
        ASSERT_NO_FATAL_FAILURE(untick({"preCalCheckBox", "enableDDCCheckBox"}));
        EXPECT_FALSE(DisplayProfileOptionsInfo::instance()->veilmend) << "no flare step";
        driver->screenshot(QStringLiteral("display-window-measurement"));
    }

    // The saved profile in this test's colour folder and the root window's atom equal to it.
    void expectInstalled(const QString& saved)
    {
        ASSERT_TRUE(QFileInfo(saved).isFile()) << saved.toStdString();
        EXPECT_TRUE(saved.startsWith(work.filePath(QStringLiteral("system")))) << saved.toStdString();
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(lumeroc::test::rootAtomBytes(QStringLiteral("_ICC_PROFILE")), file.readAll()) << "xprop -root _ICC_PROFILE";
    }

    // On the measurement step: Calibrate (a new workflow asks for a fresh instrument calibration,
    // so Start waits for it), then Start: the full-screen run, its pages answered by the driver,
    // until the step turns green.
    void measure(const Ui::MainFrameForm& f, DisplayMeasurementView* measurement, PageDriver& pages)
    {
        QPushButton* start = measurement->form().btnStartMeasurement;
        QPushButton* calibrate = measurement->form().btnCalibrate;
        QPushButton* panelCalibrate = measurement->findChild<QPushButton*>(QStringLiteral("calibrateButton"));
        ASSERT_NE(panelCalibrate, nullptr) << "the instrument panel on the measurement page";
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !WorkflowSettings::instance()->needToClearCalibration() && panelCalibrate->isEnabled()
                    && calibrate->isEnabled() && calibrate->isVisible() && !start->isEnabled();
            },
            kWaitMs))
            << "the instrument's calibration cleared, Calibrate offered (once the page has seen the "
               "instrument connected), Start off";
        ASSERT_TRUE(driver->click(calibrate));
        ASSERT_TRUE(QTest::qWaitFor([start] { return start->isEnabled(); }, kWaitMs))
            << "Start follows the instrument panel (connected, calibrated)";

        QSignalSpy green(measurement, &DisplayMeasurementView::sgWorkflowStepSetGreen);
        ASSERT_TRUE(driver->click(start));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !green.isEmpty(); }, kRunMs)) << "the run ends";
        ASSERT_TRUE(green.first().at(1).toBool())
            << "the run succeeded: " << shown().join(QLatin1Char('\n')).toStdString() << "\npages answered: "
            << pages.answered.join(QLatin1Char(' ')).toStdString() << "\n" << displayLogTail();
        EXPECT_TRUE(f._workflowFrame->displayMeasurementButton()->isGreen()) << "the step bar marks the step done";
    }

    // Next from the measurement step to the profile step, the name (made unique with the process
    // id) typed over the one proposed, then Create until the build has succeeded; the window is
    // unlocked afterwards.
    void createProfile(MainFrame& frame, const QString& base, DisplayIccProfileView*& page)
    {
        const Ui::MainFrameForm& f = frame.form();
        ASSERT_NO_FATAL_FAILURE(next(StepIccDisplayProfile));
        page = qobject_cast<DisplayIccProfileView*>(f.scrollAreaWidgetContents->page());
        ASSERT_NE(page, nullptr) << "the profile step after the measurement";
        QPushButton* create = page->form().createProfileButton;
        ASSERT_TRUE(QTest::qWaitFor([create] { return create->isEnabled(); }, kWaitMs))
            << "the profile step offers Create once the measurements are complete\n" << displayLogTail();
        const QString name = QStringLiteral("%1 %2").arg(base).arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(driver->type(page->form().profileNameLineEdit, name, true));
        EXPECT_EQ(page->form().profileNameLineEdit->text(), name);
        QSignalSpy finished(page->model(), &IccProfileModel::sgProfileCreationFinish);
        ASSERT_TRUE(driver->click(create));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, kBuildMs)) << "the build ends";
        ASSERT_TRUE(finished.first().at(0).toBool()) << shown().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(QFileInfo(page->model()->profilePath()).completeBaseName(), name) << "saved under the name typed";
        driver->screenshot(base.toLower().replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral("-profile"));
        QTest::qWait(0);
        QCoreApplication::processEvents();
        EXPECT_TRUE(f._workflowFrame->isEnabled()) << "the window is unlocked after the build";
    }

    QTemporaryDir work;
    QByteArray savedTmp;
    // A question is answered Yes, any other box Ok.
    lumeroc::test::BoxRecorder boxes{
        [](int kind) { return int(kind == kMessageQuestion ? QMessageBox::Yes : QMessageBox::Ok); }};
    QStringList installErrorTexts;
    ScopedOverride<DisplayIccProfileView::InstallErrorPresenter> installErrors{
        &DisplayIccProfileView::setInstallErrorPresenter, [this](const QString& text) { installErrorTexts << text; }};
    // What the message boxes said, then what the install error dialog said.
    QStringList shown() const { return boxes.texts() + installErrorTexts; }
    ScopedOverride<QString> systemFolder{&IccProfileModel::setSystemColorFolder, work.filePath(QStringLiteral("system"))};
    virtuallab::ScreenReader reader;
    int painted = 0;
    ModelFactory models;
    // The suite edition, which offers every workflow (the projector's among them).
    const std::unique_ptr<Customization> suite{Customization::create(Edition::Suite)};
    Customization* previousEdition = nullptr;
    std::unique_ptr<MainFrame> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(DisplayWindowRun, FromTheLandingPageToAnInstalledProfileThroughTheWindowsButtons)
{
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
    DisplayMeasurementView* measurement = nullptr;
    ASSERT_NO_FATAL_FAILURE(openMeasurementStep(measurement));
    MainFrame& frame = *window;
    const Ui::MainFrameForm& f = frame.form();
    PageDriver pages;
    ASSERT_NO_FATAL_FAILURE(measure(f, measurement, pages));

    // Next -> the profile step; Create and save.
    DisplayIccProfileView* profilePage = nullptr;
    ASSERT_NO_FATAL_FAILURE(createProfile(frame, QStringLiteral("Window run"), profilePage));
    ASSERT_EQ(frame.currentStep(), StepIccDisplayProfile);
    ASSERT_EQ(profilePage, frame.pageForStep(StepIccDisplayProfile));

    // Installed: the file in the colour folder, the root window's atom equal to it, and the profile
    // predicting the lab's display through its own LUT.
    const QString saved = profilePage->model()->profilePath();
    ASSERT_NO_FATAL_FAILURE(expectInstalled(saved));
    const lumeroc::test::PredictionError error = lumeroc::test::profileAccuracy(*model, saved);
    EXPECT_GE(error.mean, 0.0) << "the profile cannot be read";
    // The lab's panel does not add up (tinted black, channels that interact): a profile of it from
    // the medium set still predicts 500 random colours within CIEDE2000 0.3 on average.
    EXPECT_LT(error.mean, 0.3);
    std::cout << "window run: " << painted << " patches painted, pages answered " << pages.answered.join(QLatin1Char(' ')).toStdString()
              << "; installed profile mean dE2000 " << error.mean << ", max " << error.max << "\n";
}

// The projector workflow through the same window with a projector's own targets, native white and
// native luminance: its landing entry, Next to the measurement step, Calibrate and Start (the angle
// finder measures white, black and the centred field, finds the instrument at the centre of the
// picture and leaves on its own), Create. Judged from outside: the installed file against the
// root window's atom, the display's LUT store against the profile's vcgt as Little CMS reads it,
// and the result panel's achieved white and luminance against the lab's display model seen through
// that LUT (CIEDE2000 and luminance by Little CMS).
TEST_F(DisplayWindowRun, ProjectorWithNativeWhiteAndLuminanceThroughTheWindowsButtons)
{
    // The angle finder paints the white patch under black masks: a paint has settled when the
    // screen's centre, where the instrument hangs, shows what the page draws there.
    int finderPaints = 0;
    DisplayPacing centred = screenPacing();
    centred.paintSettle = [settle = centred.paintSettle, &finderPaints](const QColor& colour) {
        QColor drawn = colour;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* finder = qobject_cast<DisplayProjectorAngleFinderPageView*>(top);
            if (finder && finder->isVisible()) {
                ++finderPaints;
                drawn = finder->grab().toImage().pixelColor(finder->rect().center());
            }
        }
        settle(drawn);
    };
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, centred);
    ScopedOverride<DisplayProjectorAngleFinderPageModel::Pause> noPause(&DisplayProjectorAngleFinderPageModel::setPause,
                                                                        [](int) {});
    ASSERT_NO_FATAL_FAILURE(openWindow());
    MainFrame& frame = *window;
    const Ui::MainFrameForm& f = frame.form();

    // Landing page -> the projector settings step, with the projector's own targets: the Projector
    // section's "Profiling" of the Advanced list.
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(*driver, QStringLiteral("btnProjectorProfiling")));
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowProjectorProfile) << shown().join(QLatin1Char('\n')).toStdString();
    const DisplayProfileOptionsInfo& options = *DisplayProfileOptionsInfo::instance();
    ASSERT_TRUE(options.isWhitePointNative()) << "a projector aims for its native white";
    ASSERT_TRUE(options.isLuminanceFromMeasurement()) << "and its native luminance";

    // Next through the settings steps to the measurement step, the "Medium" set chosen on the
    // patch set step on the way.
    ASSERT_NE(frame.pageForStep(StepProjectorMeasurement), nullptr) << "the window lists a page for the projector measurement step";
    QStringList steps;
    DisplayMeasurementView* measurement = nullptr;
    bool mediumChosen = false;
    for (int step = 0; step < 4 && !measurement; ++step) {
        if (frame.currentStep() == StepMonitorPatchSet && !mediumChosen) {
            ASSERT_NO_FATAL_FAILURE(chooseMediumSet());
            mediumChosen = true;
        }
        ASSERT_TRUE(driver->clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(driver->settle());
        steps << QString::number(frame.currentStep());
        measurement = qobject_cast<DisplayMeasurementView*>(f.scrollAreaWidgetContents->page());
    }
    ASSERT_NE(measurement, nullptr) << "steps " << steps.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(mediumChosen) << "a patch set step on the way: steps " << steps.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(frame.currentStep(), StepProjectorMeasurement);
    // Native white and luminance: neither pre-calibration nor display control to untick.
    ASSERT_NO_FATAL_FAILURE(untick({"preCalCheckBox", "enableDDCCheckBox"}));
    EXPECT_FALSE(options.veilmend) << "no flare step";
    driver->screenshot(QStringLiteral("projector-window-measurement"));
    PageDriver pages;
    ASSERT_NO_FATAL_FAILURE(measure(f, measurement, pages));
    EXPECT_GE(finderPaints, 4) << "the angle finder's white reference, white, black and centred field";

    DisplayIccProfileView* profilePage = nullptr;
    ASSERT_NO_FATAL_FAILURE(createProfile(frame, QStringLiteral("Projector run"), profilePage));
    EXPECT_EQ(frame.currentStep(), StepIccDisplayProfile) << "the step bar keeps the display profile step";
    const QString saved = profilePage->model()->profilePath();
    ASSERT_NO_FATAL_FAILURE(expectInstalled(saved));

    // The video LUT the display shows through is the profile's vcgt.
    QString error;
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    std::vector<std::uint16_t> luts;
    ASSERT_TRUE(os::VideoLutStore::read(reader.displayName(&error), reader.outputAt(centre, &error), luts, &error))
        << error.toStdString();
    ASSERT_EQ(luts.size(), std::size_t(os::VideoLutStore::kEntries));
    std::array<std::vector<std::uint16_t>, 3> tables;
    int fromIdentity = 0;
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t i = 0; i < 256; ++i) {
            tables[c].push_back(luts[c * 256 + i]);
            fromIdentity = std::max(fromIdentity, std::abs(int(luts[c * 256 + i]) - int(i * 257)));
        }
    EXPECT_EQ(lumeroc::test::vcgtDifferences(saved, tables), 0) << "the LUT store holds the profile's vcgt";

    // The result panel: native targets, and the achieved white and luminance of the lab's display.
    const Ui::IccProfileForm& page = profilePage->form();
    EXPECT_EQ(page.viewStackedWidget->currentWidget(), page.resultsPage);
    EXPECT_EQ(page.lblTargetLuminance->text(), QStringLiteral("Native"));
    const QRegularExpression number(QStringLiteral("\\d+(\\.\\d+)?"));
    QList<double> shownXy;
    for (auto it = number.globalMatch(page.lblAchievedWhitexy->text()); it.hasNext();)
        shownXy << it.next().captured(0).toDouble();
    const QRegularExpressionMatch luminance = number.match(page.lblAchievedLuminance->text());
    ASSERT_EQ(shownXy.size(), 2) << page.lblAchievedWhitexy->text().toStdString();
    ASSERT_TRUE(luminance.hasMatch()) << page.lblAchievedLuminance->text().toStdString();
    const virtuallab::Xyz white = model->colorimetry().absoluteXyz(model->display().emissionThroughLut(255, 255, 255, luts));
    const double sum = white.X + white.Y + white.Z;
    const cmsCIExyY expectedXyY{white.X / sum, white.Y / sum, 1.0}, shownXyY{shownXy[0], shownXy[1], 1.0};
    cmsCIEXYZ expectedXyz, shownXyz;
    cmsxyY2XYZ(&expectedXyz, &expectedXyY);
    cmsxyY2XYZ(&shownXyz, &shownXyY);
    cmsCIELab expectedLab, shownLab;
    cmsXYZ2Lab(&expectedXyz, &expectedLab, &expectedXyz);   // the model's white as the reference
    cmsXYZ2Lab(&expectedXyz, &shownLab, &shownXyz);
    const double whiteError = cmsCIE2000DeltaE(&expectedLab, &shownLab, 1, 1, 1);
    EXPECT_LT(whiteError, 1.0) << page.lblAchievedWhitexy->text().toStdString();
    const double shownLuminance = luminance.captured(0).toDouble();
    EXPECT_NEAR(shownLuminance, white.Y, 0.02 * white.Y) << page.lblAchievedLuminance->text().toStdString();
    const lumeroc::test::PredictionError accuracy = lumeroc::test::profileAccuracy(*model, saved);
    EXPECT_GE(accuracy.mean, 0.0) << "the profile cannot be read";
    EXPECT_LT(accuracy.mean, 0.5);
    std::cout << "projector run: steps " << steps.join(QLatin1Char(' ')).toStdString() << ", pages answered "
              << pages.answered.join(QLatin1Char(' ')).toStdString() << ", " << finderPaints
              << " angle finder paints; lab white x " << expectedXyY.x << " y " << expectedXyY.y << " Y " << white.Y
              << ", shown " << page.lblAchievedWhitexy->text().toStdString() << " "
              << page.lblAchievedLuminance->text().toStdString() << " (dE2000 " << whiteError
              << "); LUT at most " << fromIdentity << " codes from identity; profile mean dE2000 " << accuracy.mean
              << ", max " << accuracy.max << "\n";
}

// Runs last of its suite: the instrument's cable pulled (the lab's operator command) a few patches
// into the run. The run ends, the window comes back on the measurement step, and the page says when
// the instrument went and that the run's readings went with it; the step is not done and nothing
// of the run is offered for the profile. Plugged in again, the page offers Calibrate again.
TEST_F(DisplayWindowRun, AnInstrumentPulledMidRunIsSaidWithWhatWasLost)
{
    QString serial;
    bool pulled = false;
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, lumeroc::test::unpausedPacing([&](const QColor& colour) {
        EXPECT_TRUE(lumeroc::test::screenShows(reader, colour, kWaitMs)) << colour.name().toStdString();
        if (++painted == 12 && !pulled) {
            unplugInstrument(&serial);
            pulled = !serial.isEmpty();
        }
    }));
    DisplayMeasurementView* measurement = nullptr;
    ASSERT_NO_FATAL_FAILURE(openMeasurementStep(measurement));
    MainFrame& frame = *window;
    const Ui::MainFrameForm& f = frame.form();
    QPushButton* start = measurement->form().btnStartMeasurement;
    QPushButton* calibrate = measurement->form().btnCalibrate;
    ASSERT_TRUE(QTest::qWaitFor([&] { return calibrate->isEnabled() && calibrate->isVisible(); }, kWaitMs));
    ASSERT_TRUE(driver->click(calibrate));
    ASSERT_TRUE(QTest::qWaitFor([start] { return start->isEnabled(); }, kWaitMs));

    PageDriver pages;
    QSignalSpy green(measurement, &DisplayMeasurementView::sgWorkflowStepSetGreen);
    ASSERT_TRUE(driver->click(start));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !green.isEmpty(); }, kRunMs)) << "the run ends";
    ASSERT_TRUE(pulled) << "the cable was pulled during the run (" << painted << " patches painted)";
    EXPECT_FALSE(green.first().at(1).toBool()) << "the run failed";
    ASSERT_TRUE(QTest::qWaitFor([] { return !lumeroc::test::fullScreenUp(); }, kWaitMs)) << "the full-screen pages are gone";
    const QString said = measurement->form().lblInstructions->text();
    EXPECT_TRUE(said.startsWith(QStringLiteral("The instrument was disconnected during the measurement."))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("None of this run's readings were kept"))) << said.toStdString();
    EXPECT_TRUE(measurement->isVisible());
    EXPECT_FALSE(f._workflowFrame->displayMeasurementButton()->isGreen());
    lumeroc::test::styledSnapshot(frame, QStringLiteral("display-instrument-pulled.png"), QString::fromUtf8(LUMEROC_STYLESHEET));

    // The cable back in: the page sees the instrument again and offers its calibration.
    ASSERT_NO_FATAL_FAILURE(plugInstrument(serial));
    EXPECT_TRUE(QTest::qWaitFor([&] { return calibrate->isEnabled(); }, kWaitMs)) << "Calibrate offered again";
}

// Sending a stored calibration back and editing presets belong to a display that the calibration
// library serves (a lab monitor of route "library", set with the lab's operator command): only then
// does the suite edition's landing page list their entries, and the load entry opens the
// load-calibration page on its own workflow. The window alone, without the daemon or an instrument.
class CalibrationLibraryEntries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!lumeroc::test::ScreenPatch::available())
            GTEST_SKIP() << "needs an X display (xvfb-run)";
        StringsFactory::instance()->initialize();
        previousEdition = Customization::exchange(suite.get());
    }

    void TearDown() override
    {
        driver.reset();
        window.reset();
        if (previousEdition)
            Customization::exchange(previousEdition);
    }

    lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
    ModelFactory models;
    const std::unique_ptr<Customization> suite{Customization::create(Edition::Suite)};
    Customization* previousEdition = nullptr;
    std::unique_ptr<MainFrame> window;
    std::unique_ptr<WindowDriver> driver;
};

TEST_F(CalibrationLibraryEntries, FollowTheLabMonitorsRoute)
{
    const QByteArray savedLab = qgetenv("LUMEROC_VIRTUAL_LAB");
    for (const char* route : {"ddc", "library"}) {
        SCOPED_TRACE(route);
        const bool library = QByteArray(route) == "library";
        lumeroc::test::TestLab lab;
        const QString labPath = lab.write();
        ASSERT_TRUE(lumeroc::test::labCommand(labPath, {QStringLiteral("monitor"), QStringLiteral("route"), QLatin1String(route)}));
        qputenv("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
        window = std::make_unique<MainFrame>(&models, CxfWrapper::instance());
        window->show();
        driver = std::make_unique<WindowDriver>(*window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(lumeroc::test::toAdvancedList(*driver));
        EXPECT_EQ(driver->byName(QStringLiteral("btnLoadCalibration")) != nullptr, library) << "Load Calibration listed";
        EXPECT_EQ(driver->byName(QStringLiteral("btnAdvancedEditor")) != nullptr, library) << "the colour editor listed";
        if (library) {
            // The page is there once the click has been taken; the window is closed without waiting
            // for the page's connection to the display, which closing waits for.
            ASSERT_TRUE(driver->clickName(QStringLiteral("btnLoadCalibration")));
            const Ui::MainFrameForm& f = window->form();
            EXPECT_NE(qobject_cast<LoadCalibrationView*>(f.scrollAreaWidgetContents->page()), nullptr)
                << boxes.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_NE(WorkFlow::currentLoadCalibrationWorkflow(), nullptr);
            EXPECT_EQ(driver->byName(QStringLiteral("_nextButton")), nullptr) << "one page: Home is the only way on";
            EXPECT_EQ(driver->byName(QStringLiteral("_saveButton")), nullptr);
        }
        driver.reset();
        window.reset();
    }
    if (savedLab.isNull())
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    else
        qputenv("LUMEROC_VIRTUAL_LAB", savedLab);
}

} // namespace

