// The display profiling workflow end to end through the program's main window: "kvdd app" with the
// spectrel plug-in on a private copy of the default virtual lab, this process its client, under
// xvfb-run, the engine's own display list. A user's path through the window's own buttons: Display
// Profiling on the landing page, Next through the settings, profile settings and patch set steps,
// Start on the measurement step (the full-screen pages answered as a user would), Next to the
// profile step, Create. Judged from outside our own readers: the installed profile read by Little
// CMS against the lab's display model seen through the profile's video LUT, and the root window's
// _ICC_PROFILE atom (xprop) against the file. Every wait is bounded and driven by the event loop.
#include "EmissionInstrument.h"
#include "ScopedOverride.h"
#include "ScreenPatch.h"
#include "TestLab.h"

#include "BaseDeviceView.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "DisplayIccProfileModel.h"
#include "DisplayIccProfileView.h"
#include "DisplayInstructionPageView.h"
#include "DisplayMeasurementForm.h"
#include "DisplayMeasurementView.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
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

#include "VirtualLab.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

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
// top-level window of its own; looks every 20 ms while the run lasts.
class PageDriver : public QObject
{
public:
    PageDriver()
    {
        connect(&m_timer, &QTimer::timeout, this, &PageDriver::look);
        m_timer.start(20);
    }

    QStringList answered;

private:
    void look()
    {
        std::set<QWidget*> up;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* page = qobject_cast<BaseDeviceView*>(top);
            if (!page || !page->isVisible())
                continue;
            up.insert(page);
            if (m_up.count(page))
                continue;   // answered while it has been up
            const QString kind = QString::fromLatin1(page->metaObject()->className());
            if (kind.contains(QLatin1String("ContrastClipTest")) || kind.contains(QLatin1String("TestPatches")))
                continue;   // these measure and leave on their own
            answered << kind;
            if (auto* instruction = qobject_cast<DisplayInstructionPageView*>(page))
                QMetaObject::invokeMethod(instruction->nextButton(), &QPushButton::click, Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(page, "onNextPageClicked", Qt::QueuedConnection);
        }
        m_up = up;
    }

    std::set<QWidget*> m_up;
    QTimer m_timer;
};

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kWaitMs))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The bytes of the root window's _ICC_PROFILE atom, as xprop prints them.
QByteArray rootProfileAtom()
{
    const QString out = runTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_ICC_PROFILE")});
    QByteArray bytes;
    const int eq = out.indexOf(QLatin1Char('='));
    if (eq < 0)
        return bytes;
    for (const QString& part : out.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        bytes.append(char(part.trimmed().toInt()));
    return bytes;
}

// The last lines of the program's display log, for a failure's message.
std::string displayLogTail()
{
    QFile log(Logger::instance(Customization::instance()->displayLoggerFileName())->filePath());
    if (!log.open(QIODevice::ReadOnly))
        return "(no display log)";
    const QList<QByteArray> lines = log.readAll().split('\n');
    return lines.mid(qMax(0, lines.size() - 40)).join('\n').toStdString();
}

class DisplayWindowRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!lumeroc::test::ScreenPatch::available())
            return;
        session = std::make_unique<lumeroc::test::SpectrelLab>();
        const std::string failure =
            session->start(QStringLiteral(KVDD_PATH), QStringLiteral(SPECTREL_PLUGIN_PATH), &model);
        ASSERT_TRUE(failure.empty()) << failure;
    }

    static void TearDownTestSuite()
    {
        model.reset();
        session.reset();
    }

    void SetUp() override
    {
        if (!lumeroc::test::ScreenPatch::available())
            GTEST_SKIP() << "needs an X display (xvfb-run)";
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
        DisplayPacing pacing;
        pacing.modelSettleMs = 0;
        pacing.firstPatchMs = 0;
        pacing.measureDelayMs = 0;
        pacing.paintSettleMs = 0;
        pacing.paintSettle = [this](const QColor& colour) {
            ++painted;
            EXPECT_TRUE(lumeroc::test::screenShows(reader, colour, kWaitMs))
                << "the screen shows " << colour.name().toStdString();
        };
        return pacing;
    }

    static std::unique_ptr<lumeroc::test::SpectrelLab> session;
    static std::unique_ptr<virtuallab::VirtualLab> model;

    QTemporaryDir work;
    QByteArray savedTmp;
    QStringList shown;
    ScopedOverride<MessagePresenter> boxes{&setMessagePresenter,
                                           [this](int kind, QWidget*, const QString&, const QString& text,
                                                  QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                               shown << text;
                                               return int(kind == kMessageQuestion ? QMessageBox::Yes
                                                                                   : QMessageBox::Ok);
                                           }};
    ScopedOverride<DisplayIccProfileModel::InstallErrorPresenter> installErrors{
        &DisplayIccProfileModel::setInstallErrorPresenter, [this](const QString& text) { shown << text; }};
    ScopedOverride<QString> systemFolder{&IccProfileModel::setSystemColorFolder, work.filePath(QStringLiteral("system"))};
    virtuallab::ScreenReader reader;
    int painted = 0;
    ModelFactory models;
    std::unique_ptr<MainFrame> window;
};

std::unique_ptr<lumeroc::test::SpectrelLab> DisplayWindowRun::session;
std::unique_ptr<virtuallab::VirtualLab> DisplayWindowRun::model;

TEST_F(DisplayWindowRun, FromTheLandingPageToAnInstalledProfileThroughTheWindowsButtons)
{
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
    window = std::make_unique<MainFrame>(&models, CxfWrapper::instance());
    MainFrame& frame = *window;
    const MainFrameForm& f = frame.form();
    frame.resize(1200, 800);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    ASSERT_EQ(frame.currentStep(), StepLandingsPage);

    // Landing page -> the display settings step.
    QTest::mouseClick(f.btnDisplayProfiling, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepDisplayProfileOptions) << shown.join(QLatin1Char('\n')).toStdString();
    DisplayProfileOptionsInfo& options = *DisplayProfileOptionsInfo::instance();
    options.standardChartType = 1;   // "Medium"
    options.enableDDC = false;
    options.preCalibration = false;
    options.veilmend = false;
    options.displayIndex = 0;

    // Next through the profile settings and patch set steps to the measurement step.
    const eWorkflowStep expected[] = {StepDisplayProfileSettings, StepMonitorPatchSet, StepDisplayMeasurement};
    for (eWorkflowStep step : expected) {
        QTest::mouseClick(f._nextButton, Qt::LeftButton);
        ASSERT_EQ(frame.currentStep(), step);
    }
    auto* measurement = qobject_cast<DisplayMeasurementView*>(frame.pageForStep(StepDisplayMeasurement));
    ASSERT_NE(measurement, nullptr);
    ASSERT_EQ(f._scrollArea->widget(), measurement);
    // A new workflow asks for a fresh instrument calibration: Start waits for the page's Calibrate.
    QPushButton* start = measurement->form().btnStartMeasurement;
    QPushButton* calibrate = measurement->form().btnCalibrate;
    QPushButton* panelCalibrate = measurement->findChild<QPushButton*>(QStringLiteral("calibrateButton"));
    ASSERT_NE(panelCalibrate, nullptr) << "the instrument panel on the measurement page";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !WorkflowSettings::instance()->needToClearCalibration() && panelCalibrate->isEnabled()
                && calibrate->isEnabled() && !start->isEnabled();
        },
        kWaitMs))
        << "the instrument's calibration cleared, Calibrate offered, Start off";
    ASSERT_TRUE(calibrate->isVisible());
    QTest::mouseClick(calibrate, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([start] { return start->isEnabled(); }, kWaitMs))
        << "Start follows the instrument panel (connected, calibrated)";

    // Start: the full-screen run; the step turns green when it has succeeded.
    QSignalSpy green(measurement, &DisplayMeasurementView::sgWorkflowStepSetGreen);
    PageDriver driver;
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !green.isEmpty(); }, kRunMs)) << "the run ends";
    ASSERT_TRUE(green.first().at(1).toBool())
        << "the run succeeded: " << shown.join(QLatin1Char('\n')).toStdString() << "\npages answered: "
        << driver.answered.join(QLatin1Char(' ')).toStdString() << "\n" << displayLogTail();
    EXPECT_TRUE(f._workflowFrame->displayMeasurementButton()->isGreen()) << "the step bar marks the step done";

    // Next -> the profile step; Create and save.
    QTest::mouseClick(f._nextButton, Qt::LeftButton);
    ASSERT_EQ(frame.currentStep(), StepIccDisplayProfile);
    auto* profilePage = qobject_cast<DisplayIccProfileView*>(frame.pageForStep(StepIccDisplayProfile));
    ASSERT_NE(profilePage, nullptr);
    QPushButton* create = profilePage->form().createProfileButton;
    ASSERT_TRUE(QTest::qWaitFor([create] { return create->isEnabled(); }, kWaitMs))
        << "the profile step offers Create once the measurements are complete\n" << displayLogTail();
    const QString name = QStringLiteral("Window run %1").arg(QCoreApplication::applicationPid());
    profilePage->form().profileNameLineEdit->setText(name);
    emit profilePage->form().profileNameLineEdit->editingFinished();
    QSignalSpy finished(profilePage->model(), &IccProfileModel::sgProfileCreationFinish);
    QTest::mouseClick(create, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, kBuildMs)) << "the build ends";
    ASSERT_TRUE(finished.first().at(0).toBool()) << shown.join(QLatin1Char('\n')).toStdString();
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f._workflowFrame->isEnabled()) << "the window is unlocked after the build";

    // Installed: the file in the colour folder, the root window's atom equal to it, and the profile
    // predicting the lab's display through its own LUT.
    const QString saved = profilePage->model()->profilePath();
    ASSERT_TRUE(QFileInfo(saved).isFile()) << saved.toStdString();
    EXPECT_TRUE(saved.startsWith(work.filePath(QStringLiteral("system")))) << saved.toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(rootProfileAtom(), file.readAll()) << "xprop -root _ICC_PROFILE";
    const lumeroc::test::PredictionError error = lumeroc::test::profileAccuracy(*model, saved);
    EXPECT_GE(error.mean, 0.0) << "the profile cannot be read";
    EXPECT_LT(error.mean, 0.5);
    std::cout << "window run: " << painted << " patches painted, pages answered " << driver.answered.join(QLatin1Char(' ')).toStdString()
              << "; installed profile mean dE2000 " << error.mean << ", max " << error.max << "\n";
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

    QStringList shown;
    ScopedOverride<MessagePresenter> boxes{&setMessagePresenter,
                                           [this](int, QWidget*, const QString&, const QString& text,
                                                  QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                               shown << text;
                                               return int(QMessageBox::Ok);
                                           }};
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
            EXPECT_NE(qobject_cast<LoadCalibrationView*>(f._scrollArea->widget()), nullptr)
                << shown.join(QLatin1Char('\n')).toStdString();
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

