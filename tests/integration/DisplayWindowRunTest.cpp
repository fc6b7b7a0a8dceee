// The display profiling workflow end to end through the program's main window: "kvdd app" with the
// spectrel plug-in on a private copy of the default virtual lab, this process its client, under
// xvfb-run, the engine's own display list. A user's path through the window's own buttons: Display
// Profiling on the landing page, Next through the settings, profile settings and patch set steps,
// Start on the measurement step (the full-screen pages answered as a user would), Next to the
// profile step, Create. Judged from outside our own readers: the installed profile read by Little
// CMS against the lab's display model seen through the profile's video LUT, and the root window's
// _ICC_PROFILE atom (xprop) against the file. The projector run takes the same road with the
// projector's own steps (the angle finder before the test patches) and is judged the same way, and
// besides by its video LUT in the display's LUT store and the achieved white and luminance its
// result panel shows. Every wait is bounded and driven by the event loop.
#include "BoxTexts.h"
#include "DisplayRunTest.h"
#include "EmissionInstrument.h"
#include "FullScreenUp.h"
#include "MainLogText.h"
#include "RootAtom.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "ScreenPatch.h"
#include "SpectrelSessionTest.h"
#include "StyledSnapshot.h"
#include "TestLab.h"
#include "VcgtProfile.h"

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
#include "FullScreenStackedWidget.h"
#include "IccProfileForm.h"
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

namespace {

constexpr int kWaitMs = 30000;
constexpr int kRunMs = 900000;   // a whole run of the "Medium" set through the daemon
constexpr int kBuildMs = 300000;

// Stands in for the user on the full-screen pages: each page that comes up is answered once with
// Next, except the pages that measure and leave on their own. Every full-screen page is a
// top-level window of its own; looks every 20 ms while the run lasts. Not DisplayQASteps.h's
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
            if (m_up.count(page))
                continue;   // answered while it has been up
            const QString kind = QString::fromLatin1(page->metaObject()->className());
            if (kind.contains(QLatin1String("ContrastClipTest")) || kind.contains(QLatin1String("TestPatches"))
                || kind.contains(QLatin1String("AngleFinder")))
                continue;   // these measure and leave on their own
            answered << kind;
            pressNext(page);
        }
        m_up = std::set<QWidget*>(up.begin(), up.end());
    }

    std::set<QWidget*> m_up;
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
        window.reset();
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

    // The main window on its landing page.
    void openWindow()
    {
        window = std::make_unique<MainFrame>(&models, CxfWrapper::instance());
        window->resize(1200, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_EQ(window->currentStep(), StepLandingsPage);
    }

    // The main window from its landing page to the display profiling workflow's measurement step:
    // Display Profiling, the run's options (the "Medium" set on the first display, no display
    // control, pre-calibration or flare step), Next through the profile settings and patch set steps.
    void openMeasurementStep(DisplayMeasurementView*& measurement)
    {
        ASSERT_NO_FATAL_FAILURE(openWindow());
        MainFrame& frame = *window;
        const MainFrameForm& f = frame.form();
        QTest::mouseClick(f.btnDisplayProfiling, Qt::LeftButton);
        ASSERT_EQ(frame.currentStep(), StepDisplayProfileOptions) << shown().join(QLatin1Char('\n')).toStdString();
        DisplayProfileOptionsInfo& options = *DisplayProfileOptionsInfo::instance();
        options.standardChartType = 1;   // "Medium"
        options.enableDDC = false;
        options.preCalibration = false;
        options.veilmend = false;
        options.displayIndex = 0;
        const eWorkflowStep expected[] = {StepDisplayProfileSettings, StepMonitorPatchSet, StepDisplayMeasurement};
        for (eWorkflowStep step : expected) {
            QTest::mouseClick(f._nextButton, Qt::LeftButton);
            ASSERT_EQ(frame.currentStep(), step);
        }
        measurement = qobject_cast<DisplayMeasurementView*>(frame.pageForStep(StepDisplayMeasurement));
        ASSERT_NE(measurement, nullptr);
        ASSERT_EQ(f.scrollAreaWidgetContents->page(), measurement);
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
    void measure(const MainFrameForm& f, DisplayMeasurementView* measurement, PageDriver& driver)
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
        QTest::mouseClick(calibrate, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([start] { return start->isEnabled(); }, kWaitMs))
            << "Start follows the instrument panel (connected, calibrated)";

        QSignalSpy green(measurement, &DisplayMeasurementView::sgWorkflowStepSetGreen);
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !green.isEmpty(); }, kRunMs)) << "the run ends";
        ASSERT_TRUE(green.first().at(1).toBool())
            << "the run succeeded: " << shown().join(QLatin1Char('\n')).toStdString() << "\npages answered: "
            << driver.answered.join(QLatin1Char(' ')).toStdString() << "\n" << displayLogTail();
        EXPECT_TRUE(f._workflowFrame->displayMeasurementButton()->isGreen()) << "the step bar marks the step done";
    }

    // Next from the measurement step to the profile step, then Create under the name (made unique
    // with the process id) until the build has succeeded; the window is unlocked afterwards.
    void createProfile(MainFrame& frame, const QString& base, DisplayIccProfileView*& page)
    {
        const MainFrameForm& f = frame.form();
        QTest::mouseClick(f._nextButton, Qt::LeftButton);
        page = qobject_cast<DisplayIccProfileView*>(f.scrollAreaWidgetContents->page());
        ASSERT_NE(page, nullptr) << "the profile step after the measurement";
        QPushButton* create = page->form().createProfileButton;
        ASSERT_TRUE(QTest::qWaitFor([create] { return create->isEnabled(); }, kWaitMs))
            << "the profile step offers Create once the measurements are complete\n" << displayLogTail();
        page->form().profileNameLineEdit->setText(QStringLiteral("%1 %2").arg(base).arg(QCoreApplication::applicationPid()));
        emit page->form().profileNameLineEdit->editingFinished();
        QSignalSpy finished(page->model(), &IccProfileModel::sgProfileCreationFinish);
        QTest::mouseClick(create, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, kBuildMs)) << "the build ends";
        ASSERT_TRUE(finished.first().at(0).toBool()) << shown().join(QLatin1Char('\n')).toStdString();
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
    std::unique_ptr<MainFrame> window;
};

TEST_F(DisplayWindowRun, FromTheLandingPageToAnInstalledProfileThroughTheWindowsButtons)
{
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
    DisplayMeasurementView* measurement = nullptr;
    ASSERT_NO_FATAL_FAILURE(openMeasurementStep(measurement));
    MainFrame& frame = *window;
    const MainFrameForm& f = frame.form();
    PageDriver driver;
    ASSERT_NO_FATAL_FAILURE(measure(f, measurement, driver));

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
    std::cout << "window run: " << painted << " patches painted, pages answered " << driver.answered.join(QLatin1Char(' ')).toStdString()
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
    const MainFrameForm& f = frame.form();

    // Landing page -> the projector settings step, with the projector's own targets. The shipped
    // edition shows the basic landing page and no Projector section; the entry is the Projector
    // section's "Profiling" of the advanced selector, as an edition that offers projectors shows it
    // (the display run above takes the advanced selector's display entry the same way).
    QTest::mouseClick(f.btnProjectorProfiling, Qt::LeftButton);
    ASSERT_EQ(WorkflowModel::currentWorkflowType(), WorkflowProjectorProfile) << shown().join(QLatin1Char('\n')).toStdString();
    DisplayProfileOptionsInfo& options = *DisplayProfileOptionsInfo::instance();
    ASSERT_TRUE(options.isWhitePointNative()) << "a projector aims for its native white";
    ASSERT_TRUE(options.isLuminanceFromMeasurement()) << "and its native luminance";
    options.standardChartType = 1;   // "Medium"
    options.enableDDC = false;
    options.veilmend = false;
    options.displayIndex = 0;

    // Next through the settings steps to the measurement step.
    ASSERT_NE(frame.pageForStep(StepProjectorMeasurement), nullptr) << "the window lists a page for the projector measurement step";
    QStringList steps;
    DisplayMeasurementView* measurement = nullptr;
    for (int next = 0; next < 4 && !measurement; ++next) {
        QTest::mouseClick(f._nextButton, Qt::LeftButton);
        steps << QString::number(frame.currentStep());
        measurement = qobject_cast<DisplayMeasurementView*>(f.scrollAreaWidgetContents->page());
    }
    ASSERT_NE(measurement, nullptr) << "steps " << steps.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(frame.currentStep(), StepProjectorMeasurement);
    PageDriver driver;
    ASSERT_NO_FATAL_FAILURE(measure(f, measurement, driver));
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
    const IccProfileForm& page = profilePage->form();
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
              << driver.answered.join(QLatin1Char(' ')).toStdString() << ", " << finderPaints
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
    const MainFrameForm& f = frame.form();
    QPushButton* start = measurement->form().btnStartMeasurement;
    QPushButton* calibrate = measurement->form().btnCalibrate;
    ASSERT_TRUE(QTest::qWaitFor([&] { return calibrate->isEnabled() && calibrate->isVisible(); }, kWaitMs));
    QTest::mouseClick(calibrate, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([start] { return start->isEnabled(); }, kWaitMs));

    PageDriver driver;
    QSignalSpy green(measurement, &DisplayMeasurementView::sgWorkflowStepSetGreen);
    QTest::mouseClick(start, Qt::LeftButton);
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
// library serves (a lab monitor of route "library"): only then do their landing entries show, and
// the load entry opens the load-calibration page on its own workflow.
// The window alone, without the daemon or an instrument.
class CalibrationLibraryEntries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!lumeroc::test::ScreenPatch::available())
            GTEST_SKIP() << "needs an X display (xvfb-run)";
        StringsFactory::instance()->initialize();
    }

    lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
    ModelFactory models;
    std::unique_ptr<MainFrame> window;
};

TEST_F(CalibrationLibraryEntries, FollowTheLabMonitorsRoute)
{
    const QByteArray savedLab = qgetenv("LUMEROC_VIRTUAL_LAB");
    for (const char* route : {"ddc", "library"}) {
        SCOPED_TRACE(route);
        const bool library = QByteArray(route) == "library";
        lumeroc::test::TestLab lab;
        lab.set(QStringLiteral("display.monitor.route"), QString::fromLatin1(route));
        qputenv("LUMEROC_VIRTUAL_LAB", lab.write().toUtf8());
        window = std::make_unique<MainFrame>(&models, CxfWrapper::instance());
        const MainFrameForm& f = window->form();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_EQ(!f.DisplayLoadCalibration->isHidden(), library);
        bool offered = true;
        emit Customization::instance()->sgShowAdvancedEditorWorkflow(offered);
        EXPECT_EQ(!f.DisplayAdvancedEditor->isHidden(), library);
        if (library) {
            QTest::mouseClick(f.btnLoadCalibration, Qt::LeftButton);
            EXPECT_NE(qobject_cast<LoadCalibrationView*>(f.scrollAreaWidgetContents->page()), nullptr)
                << boxes.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_NE(WorkFlow::currentLoadCalibrationWorkflow(), nullptr);
            EXPECT_TRUE(f._nextButton->isHidden()) << "one page: Home is the only way on";
            EXPECT_TRUE(f._saveButton->isHidden());
        }
        window.reset();
    }
    if (savedLab.isNull())
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    else
        qputenv("LUMEROC_VIRTUAL_LAB", savedLab);
}

} // namespace

