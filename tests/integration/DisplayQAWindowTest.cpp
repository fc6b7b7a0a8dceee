// Display QA as a new user takes it, through the window of the program started the real way: the
// lab display profiled first (Display Profiling: Next through its steps, Calibrate, Start, the
// full-screen pages answered with their Next, Create), then Display QA against that profile
// (Calibrate, Start, the QA report step) and its report saved as PDF through Save Report. Then the
// measurement step of a new check on a 1280x800 screen's window and a 1920x1080 one: Start offered
// only once the instrument is calibrated, and the instrument column still in view once it is; and
// Re-calibrate there, which withdraws the instrument's calibration until it is calibrated again.
#include "CalibrationAsked.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "MainFrame.h"
#include "ProfilesDirectory.h"
#include "WorkflowSettings.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kWaitMs = 60000;
constexpr int kRunMs = 600000;

void calibrateAndRun(WindowDriver& window, const QString& shot)
{
    lumeroc::test::calibrateAndRun(window, QStringLiteral("display-qa-") + shot + QStringLiteral("-measured"), kWaitMs, kRunMs);
}

// Watches, while it lives, whether the measurement page offers Start (shown and enabled) while the
// instrument is not ready to measure (not calibrated, or its old calibration still to be cleared):
// a run started then measures nothing. Looks every few milliseconds, also while the test waits.
class StartWatch : public QObject
{
public:
    explicit StartWatch(WindowDriver& window) : m_window(window)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start(5);
    }
    // What the page offered while the instrument was not ready, once per instrument state.
    QStringList offeredEarly() const { return m_offered; }

private:
    void look()
    {
        auto* start = m_window.byName<QPushButton>(QStringLiteral("btnStartMeasurement"));
        if (!start || !start->isEnabled())
            return;
        TorvaneDevice::DeviceController* instrument =
            TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
        const int state = instrument ? instrument->state() : -1;
        const bool ready = (state == 3 || state == 4) && !WorkflowSettings::instance()->needToClearCalibration();
        const QString seen = QStringLiteral("Start offered with the instrument in state %1%2")
                                 .arg(state)
                                 .arg(WorkflowSettings::instance()->needToClearCalibration()
                                          ? QStringLiteral(", its old calibration still to be cleared")
                                          : QString());
        if (!ready && !m_offered.contains(seen))
            m_offered << seen;
    }

    WindowDriver& m_window;
    QTimer m_timer;
    QStringList m_offered;
};

// The window at that size, at its screen's corner, once it has it.
void resizeWindow(WindowDriver& window, const QSize& size)
{
    MainFrame& main = window.window();
    main.resize(size);
    main.move(0, 0);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return main.size() == size; }, 10000))
        << "the window is " << main.width() << "x" << main.height();
    ASSERT_TRUE(window.settle());
}

// On the measurement step: nothing of the page lies below the page area's fold (no scrolling
// needed), and both the instrument's status and Start are wholly in view.
void expectWholePage(WindowDriver& window)
{
    auto* area = window.window().findChild<QScrollArea*>(QStringLiteral("_scrollArea"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << "the page scrolls by " << area->verticalScrollBar()->maximum() << " px";
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    for (const char* name : {"measurementStatusWidget", "btnStartMeasurement"}) {
        QWidget* widget = window.byName(QLatin1String(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_TRUE(WindowDriver::whollyShown(widget)) << name << " in view";
    }
}

// The display's profile made the Basic way, as the README tells it: on the landing page (Basic)
// Display Profiling, whose steps are Display Settings, Measurement and ICC Profile; Next on Display
// Settings; on Measurement the instrument panel names the lab's spectrophotometer, and with "Adjust
// brightness, contrast, and RGB gains manually" ticked as it comes, Calibrate and Start run the
// full-screen pages: the first asks which of the display's controls can be set by hand (Contrast
// and Brightness come ticked, RGB Controls is ticked here), then one page guides each (Next on
// each), then the patches, counted "Patch n of N" with the time left; Next, and on ICC Profile the name typed and
// "Create and save profile" pressed: the profile lands in the user's ICC folder.
void profileTheDisplayTheBasicWay(WindowDriver& window)
{
    ASSERT_TRUE(lumeroc::test::toLandingPage(window));
    ASSERT_TRUE(window.clickText(QStringLiteral("Basic")));
    ASSERT_TRUE(window.settle());
    auto* entry = window.byName<QPushButton>(QStringLiteral("_displayProfilingButton"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(WindowDriver::visibleText(entry).simplified(), QStringLiteral("Display Profiling"));
    ASSERT_TRUE(window.click(entry));
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(lumeroc::test::stepNames(window),
              (QStringList{QStringLiteral("Display Settings"), QStringLiteral("Measurement"), QStringLiteral("ICC Profile")}));
    ASSERT_EQ(window.title(), QStringLiteral("Display Settings"));
    window.screenshot(QStringLiteral("display-basic-settings"));
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    ASSERT_EQ(window.title(), QStringLiteral("Measurement"));
    QWidget* panel = window.byName(QStringLiteral("measurementStatusWidget"));
    ASSERT_NE(panel, nullptr);
    const auto panelNames = [panel](const QString& name) {
        for (QLabel* label : panel->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(name))
                return true;
        return false;
    };
    EXPECT_TRUE(WindowDriver::waitFor([&] { return panelNames(QStringLiteral("Spectrel 2")); }, kWaitMs))
        << "the instrument panel names the lab's spectrophotometer";
    auto* manual = window.byName<QCheckBox>(QStringLiteral("preCalCheckBox"));
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isChecked()) << "ticked as it comes";
    EXPECT_NE(window.byText(QStringLiteral("Adjust brightness, contrast, and RGB gains manually:")), nullptr);
    window.screenshot(QStringLiteral("display-basic-measurement"));

    // The full-screen pages of the run, and the patch counter's texts. On the first page the
    // display's controls that can be set by hand as they come, and "RGB Controls" ticked besides.
    QStringList pages, counted, controls;
    QString timeLeft;
    const auto look = [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->inherits("MainFrame"))
                continue;
            const QString page = QString::fromLatin1(top->metaObject()->className());
            if (!pages.contains(page))
                pages << page;
            for (QCheckBox* box : top->findChildren<QCheckBox*>()) {
                const QString control = WindowDriver::visibleText(box);
                if (!box->isVisible() || controls.filter(QRegularExpression(QLatin1Char('^') + control + QLatin1Char(' '))).size() > 0)
                    continue;
                controls << control + (box->isChecked() ? QStringLiteral(" ticked") : QStringLiteral(" unticked"));
                if (control == QLatin1String("RGB Controls") && !box->isChecked()) {
                    // On its square, where a user ticks it (the box spans the panel's width).
                    EXPECT_TRUE(window.clickAt(box, QPoint(8, box->height() / 2))) << "RGB Controls ticked";
                }
            }
            for (QLabel* label : top->findChildren<QLabel*>()) {
                const QString text = label->isVisible() ? label->text() : QString();
                if (text.startsWith(QLatin1String("Patch ")) && text.contains(QLatin1String(" of ")) && !counted.contains(text))
                    counted << text;
                if (text.endsWith(QLatin1String(" remaining...")))
                    timeLeft = text;
            }
        }
    };
    {
        const lumeroc::test::ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange,
                                                                  lumeroc::test::patchesPacedByTheScreen());
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrateThenStart(window, kWaitMs));
        ASSERT_TRUE(lumeroc::test::answerFullScreenRun(kRunMs, look)) << window.takeMessages().join('\n').toStdString();
        ASSERT_TRUE(window.settle());
    }
    // The adjustment pages in the run's order, each left with its Next.
    QStringList adjustments = pages.filter(QRegularExpression(QStringLiteral("PreCal|WhitePoint")));
    EXPECT_EQ(adjustments, (QStringList{QStringLiteral("DisplayMeasurePreCalContrastView"), QStringLiteral("DisplayWhitePointView"),
                                        QStringLiteral("DisplayMeasurePreCalBrightnessView")}))
        << pages.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(controls, (QStringList{QStringLiteral("Brightness ticked"), QStringLiteral("Contrast ticked"),
                                     QStringLiteral("RGB Controls unticked")}))
        << "the display's controls as they come";
    ASSERT_FALSE(counted.isEmpty()) << "the patches counted";
    EXPECT_FALSE(timeLeft.isEmpty()) << "the time left shown with the patches";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Patch \\d+ of \\d+$")).match(counted.last()).hasMatch())
        << counted.last().toStdString();
    window.screenshot(QStringLiteral("display-basic-measured"));

    // ICC Profile: the name, then "Create and save profile" (an old profile of the name replaced).
    if (window.title() != QLatin1String("ICC Profile")) {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_EQ(window.title(), QStringLiteral("ICC Profile"));
    auto* name = window.byName<QLineEdit>(QStringLiteral("profileNameLineEdit"));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(window.type(name, QStringLiteral("Basic Display")));
    auto* create = qobject_cast<QPushButton*>(window.byText(QStringLiteral("Create and save profile")));
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(WindowDriver::waitFor([&] { return create->isEnabled(); }, kWaitMs));
    window.setMessageAnswers({QMessageBox::Yes, QMessageBox::Ok});
    ASSERT_TRUE(window.click(create));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return create->isVisible() && create->isEnabled() && !lumeroc::test::fullScreenUp(); },
                                      kRunMs));
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("display-basic-profile"));
    const QString saved = ProfilesDirectory::instance()->displayProfilePath(0);
    EXPECT_EQ(QFileInfo(saved).completeBaseName(), QStringLiteral("Basic Display")) << saved.toStdString();
    EXPECT_TRUE(saved.startsWith(QDir::homePath() + QStringLiteral("/.local/share/icc/"))) << saved.toStdString();
}

} // namespace

TEST(DisplayQAWindow, TheLabDisplayIsProfiledThenCheckedAndReported)
{
    WindowDriver& window = program();
    ASSERT_NO_FATAL_FAILURE(profileTheDisplayTheBasicWay(window));
    // The start and the whole profiling run logged no error.
    const QStringList errors = lumeroc::test::loggedErrors();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // Display QA: Advanced, Display, Quality; on Display QA Reference the lab display and its current
    // profile, the Patch Set Type "Standard" and a chart of "Industry Standard Targets" as they
    // come; Next, Calibrate, Start.
    ASSERT_TRUE(lumeroc::test::toAdvancedList(window));
    auto* quality = window.byName<QAbstractButton>(QStringLiteral("btnDisplayQA"));
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(WindowDriver::visibleText(quality), QStringLiteral("Quality"));
    ASSERT_TRUE(window.click(quality));
    ASSERT_TRUE(window.settle());
    ASSERT_EQ(QStringLiteral("Display QA Reference"), window.title());
    EXPECT_NE(window.byText(QStringLiteral("Lab Display")), nullptr);
    EXPECT_NE(window.byText(QStringLiteral("Basic Display.icm")), nullptr) << "the display's current profile";
    auto* type = window.byName<QComboBox>(QStringLiteral("_patchSetTypeComboBox"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->currentText(), QStringLiteral("Standard"));
    EXPECT_NE(window.byText(QStringLiteral("Industry Standard Targets:")), nullptr);
    window.screenshot(QStringLiteral("display-qa-reference"));
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    ASSERT_NO_FATAL_FAILURE(calibrateAndRun(window, QStringLiteral("check")));

    // Next to the QA Report step: PASS against the thresholds, and the report saved as PDF with
    // "Save report...".
    ASSERT_EQ(QStringLiteral("Display QA Measurement"), window.title());
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    ASSERT_NE(window.byName(QStringLiteral("btnSaveReport")), nullptr) << window.title().toStdString();
    EXPECT_EQ(lumeroc::test::stepNames(window), (QStringList{QStringLiteral("Reference"), QStringLiteral("Measurement"),
                                                             QStringLiteral("QA Report"), QStringLiteral("Trending")}));
    EXPECT_NE(window.byText(QStringLiteral("PASS")), nullptr);
    EXPECT_EQ(WindowDriver::visibleText(window.byName(QStringLiteral("btnSaveReport"))), QStringLiteral("Save report..."));
    window.screenshot(QStringLiteral("display-qa-report-page"));
    const QTemporaryDir work(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("qa-XXXXXX")));
    ASSERT_TRUE(work.isValid());
    const QString report = QDir(work.path()).filePath(QStringLiteral("display-check.pdf"));
    window.takeMessages();
    QImage page;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::saveReportAsPdf(window, report, &page, kWaitMs));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), report, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000) && text.exitCode() == 0);
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(QStringLiteral("cd/m"))) << "the XYZ column's unit";
    EXPECT_GT(page.width(), page.height()) << "the report's landscape page";
    if (!qEnvironmentVariableIsEmpty("LUMEROC_SCREENSHOT_DIR"))
        page.save(QDir(qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR")).filePath(QStringLiteral("display-qa-report.png")));
    EXPECT_TRUE(words.contains(QStringLiteral("Passed."))) << words.left(2000).toStdString();
}

// A new check, in the window a 1280x800 screen gives (what it leaves less a desktop's frame): the
// measurement step offers Start only once the instrument is calibrated (the new workflow asks for
// its calibration again), and once it is, the whole page shows, the instrument's column with Start;
// the same in a window filling a 1920x1080 screen.
TEST(DisplayQAWindow, StartWaitsForTheCalibratedInstrumentWithThePageInView)
{
    WindowDriver& window = program();
    const QSize before = window.window().size();
    const QSize small = QSize(1280, 800) - QSize(16, 40);
    ASSERT_NO_FATAL_FAILURE(resizeWindow(window, small));
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnDisplayQA")));
    ASSERT_EQ(QStringLiteral("Display QA Reference"), window.title());
    StartWatch watch(window);
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    ASSERT_EQ(QStringLiteral("Display QA Measurement"), window.title());
    QPushButton* start = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrate(window, kWaitMs, &start));
    EXPECT_TRUE(watch.offeredEarly().isEmpty()) << watch.offeredEarly().join('\n').toStdString();
    window.screenshot(QStringLiteral("display-qa-calibrated-1264x760"));
    expectWholePage(window);

    ASSERT_NO_FATAL_FAILURE(resizeWindow(window, QSize(1920, 1080)));
    window.screenshot(QStringLiteral("display-qa-calibrated-1920x1080"));
    expectWholePage(window);
    ASSERT_NO_FATAL_FAILURE(resizeWindow(window, before));
}

// Re-calibrate on the measurement step of a check whose instrument is calibrated: the instrument's
// calibration is withdrawn (it waits for a new one), the page shows the instrument's calibration in
// place of the grid and Start waits; Calibrate, pressed as the user presses it, calibrates it again
// and the grid comes back with Start offered. Start is never offered while the instrument cannot
// measure.
TEST(DisplayQAWindow, ReCalibrateWithdrawsTheCalibrationUntilTheInstrumentIsCalibratedAgain)
{
    WindowDriver& window = program();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnDisplayQA")));
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    ASSERT_EQ(QStringLiteral("Display QA Measurement"), window.title());
    QPushButton* start = nullptr;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrate(window, kWaitMs, &start));
    TorvaneDevice::DeviceController* instrument =
        TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
    ASSERT_NE(instrument, nullptr);
    ASSERT_EQ(instrument->state(), 3) << "calibrated, ready to measure";
    auto* grid = window.byName<QStackedWidget>(QStringLiteral("colorGridStackWidget"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->currentWidget()->objectName(), QStringLiteral("ColorGridPage"));

    StartWatch watch(window);
    ASSERT_TRUE(window.clickName(QStringLiteral("btnRecalibrate")));
    EXPECT_EQ(grid->currentWidget()->objectName(), QStringLiteral("deviceCalibrationPage"));
    EXPECT_FALSE(start->isEnabled());
    // The instrument has forgotten its calibration and waits for a new one; the panel offers Calibrate.
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::expectCalibrationAskedAgain(window, kWaitMs));
    EXPECT_FALSE(WorkflowSettings::instance()->needToClearCalibration());
    EXPECT_EQ(grid->currentWidget()->objectName(), QStringLiteral("deviceCalibrationPage"));
    EXPECT_FALSE(start->isEnabled());
    window.screenshot(QStringLiteral("display-qa-recalibrate-asked"));

    ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrate(window, kWaitMs, &start));
    EXPECT_EQ(instrument->state(), 3);
    EXPECT_EQ(grid->currentWidget()->objectName(), QStringLiteral("ColorGridPage"));
    EXPECT_TRUE(WindowDriver::whollyShown(start));
    EXPECT_TRUE(watch.offeredEarly().isEmpty()) << watch.offeredEarly().join('\n').toStdString();
    window.screenshot(QStringLiteral("display-qa-recalibrated"));
}

// The profile the run made and installed, deleted as a user deletes an asset: its row in Display
// Profiling's asset tree clicked, Delete pressed, the question answered Yes. The file goes, and the
// display no longer holds it (the X root window's profile, the one place a desktop without colord
// keeps it).
TEST(DisplayQAWindow, TheMadeProfileDeletedInTheAssetTreeIsUninstalled)
{
    WindowDriver& window = program();
    const QString profile = ProfilesDirectory::instance()->displayProfilePath(0);
    ASSERT_TRUE(QFileInfo(profile).isFile()) << "the first test made it: " << profile.toStdString();
    auto rootProfile = [] {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_ICC_PROFILE")});
        xprop.waitForFinished(30000);
        return QString::fromLocal8Bit(xprop.readAllStandardOutput());
    };
    const bool haveXprop = !rootProfile().isEmpty();
    if (haveXprop) {
        EXPECT_FALSE(rootProfile().contains(QLatin1String("not found"))) << "installed: " << rootProfile().toStdString();
    }

    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnDisplayProfiling")));
    auto* tree = window.byName<QTreeView>(QStringLiteral("assetTreeView"));
    ASSERT_NE(tree, nullptr);
    const QString name = QFileInfo(profile).fileName();
    const QModelIndex row = lumeroc::test::listedRow(*tree, name, kWaitMs);
    ASSERT_TRUE(row.isValid()) << "the tree lists " << name.toStdString();
    lumeroc::test::showRow(*tree, row);
    ASSERT_TRUE(window.settle());
    // The tree's rows still moving (a group opening) take no click: clicked once they stand.
    struct Tree : QTreeView
    {
        using QTreeView::state;
        using QTreeView::NoState;
    };
    ASSERT_TRUE(WindowDriver::waitFor([&] { return static_cast<Tree*>(tree)->state() == Tree::NoState; }, kWaitMs));
    ASSERT_TRUE(window.clickAt(tree->viewport(), tree->visualRect(row).center()));
    ASSERT_TRUE(window.settle());
    window.setMessageAnswer(QStringLiteral("Do you really want to delete"), QMessageBox::Yes);
    window.takeMessages();
    QTest::keyClick(tree, Qt::Key_Delete);
    ASSERT_TRUE(window.settle());
    window.setMessageAnswer(QStringLiteral("Do you really want to delete"), QMessageBox::NoButton);
    const QStringList asked = window.takeMessages();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Delete File: Do you really want to delete %1?").arg(name)});
    EXPECT_FALSE(QFileInfo::exists(profile));
    if (haveXprop) {
        EXPECT_TRUE(rootProfile().contains(QLatin1String("not found"))) << rootProfile().toStdString();
    }
    window.screenshot(QStringLiteral("display-qa-profile-deleted"));
}
