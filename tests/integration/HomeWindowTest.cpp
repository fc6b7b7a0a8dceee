// Leaving a workflow and starting the next one, through the window of the program started the real
// way: the asset tree of a workflow lists what the workspace holds whatever workflow came before it,
// and Home in a basic-mode run whose profile was not made yet asks first (Yes stays and makes the
// profile, No leaves).
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"
#include "WorkspaceUtilities.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kWaitMs = 60000;
constexpr int kRunMs = 600000;

const QString kLeaveQuestion = QStringLiteral("A profile file has not yet been created from your measurement data.\n"
                                              "Do you want to create a profile before leaving this workflow?");

// An asset left in the workspace by an earlier session.
void leaveInWorkspace(const QString& folder, const QString& name)
{
    QFile file(QDir(folder).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
    file.write("<left from an earlier session/>");
}

// The names the asset tree shows under its groups.
QStringList listedAssets(const QTreeView* tree)
{
    QStringList names;
    const QAbstractItemModel* model = tree->model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QModelIndex group = model->index(row, 0);
        for (int leaf = 0; leaf < model->rowCount(group); ++leaf)
            names << model->index(leaf, 0, group).data().toString();
    }
    return names;
}

// From a workflow back to the landing page with the bar's Home.
void home(WindowDriver& window)
{
    ASSERT_TRUE(window.clickName(QStringLiteral("barHome")));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
}

void startFromList(WindowDriver& window, const QString& mode, const QString& entry)
{
    ASSERT_TRUE(window.clickText(mode));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(window.clickName(entry));
    ASSERT_TRUE(window.settle());
}

// A basic-mode display run as a new user takes it: Next to the Measurement step, Calibrate,
// Start, the full-screen pages answered with their Next until the run gives the window back; its
// patches paced by the screen.
void measureInBasicMode(WindowDriver& window)
{
    const lumeroc::test::ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange,
                                                              lumeroc::test::patchesPacedByTheScreen());
    ASSERT_NO_FATAL_FAILURE(startFromList(window, QStringLiteral("Basic"), QStringLiteral("_displayProfilingButton")));
    for (int step = 0; step < 4 && window.title() != QLatin1String("Measurement"); ++step) {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_EQ(QStringLiteral("Measurement"), window.title());
    // The instrument's calibration: a workflow's start clears it, and in basic mode the page then
    // shows the instrument's own Calibrate.
    QPushButton* calibrate = nullptr;
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] {
            calibrate = window.byName<QPushButton>(QStringLiteral("calibrateButton"));
            return calibrate && calibrate->isEnabled();
        },
        kWaitMs));
    ASSERT_TRUE(window.settle());
    const QImage page = window.screenshot(QStringLiteral("home-basic-calibration"));
    // The instrument's calibration text on the light picture area, readable there.
    const auto* instructions = window.byName<QLabel>(QStringLiteral("secondDisplayInstructionsLabel"));
    ASSERT_TRUE(instructions && instructions->isVisible() && !instructions->text().isEmpty());
    EXPECT_GT(WindowDriver::lightnessSpread(page, instructions), 80) << "text and background of the same lightness";
    ASSERT_TRUE(window.click(calibrate));
    QPushButton* start = nullptr;
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] {
            start = window.byName<QPushButton>(QStringLiteral("btnStartMeasurement"));
            return start && start->isEnabled();
        },
        kWaitMs))
        << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.click(start));
    ASSERT_TRUE(lumeroc::test::answerFullScreenRun(kRunMs)) << window.takeMessages().join('\n').toStdString();
    ASSERT_TRUE(window.settle());
}

} // namespace

// Each workflow's tree lists its files: the first workflow of the session, and one that follows a
// workflow whose tree is empty (uniformity) or another workflow's tree (data analysis).
TEST(HomeWindow, TheAssetTreeListsTheWorkspaceAfterAnyWorkflow)
{
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    ASSERT_NO_FATAL_FAILURE(leaveInWorkspace(WorkspaceUtilities::displayProfileOptionsFolder(), QStringLiteral("Desk.dpxf")));
    ASSERT_NO_FATAL_FAILURE(leaveInWorkspace(WorkspaceUtilities::patchSetsFolder(ChartColorSpaceRGB),
                                             QStringLiteral("Chart.pxf")));
    const QString advanced = QStringLiteral("Advanced");
    const struct {
        const char* before;   // the entry taken first (none: the session's first workflow)
        const char* entry;
        const char* asset;
    } cases[] = {
        {nullptr, "btnDisplayProfiling", "Desk.dpxf"},
        {"btnDisplayUniformity", "btnDisplayProfiling", "Desk.dpxf"},
        {"btnDisplayUniformity", "btnPrinterProfiling", "Chart.pxf"},
        {"btnDataAnalysis", "btnDisplayProfiling", "Desk.dpxf"},
        {"btnDisplayProfiling", "btnPrinterProfiling", "Chart.pxf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before ? c.before : "first") + " then " + c.entry);
        if (c.before) {
            ASSERT_NO_FATAL_FAILURE(startFromList(window, advanced, QString::fromLatin1(c.before)));
            ASSERT_NO_FATAL_FAILURE(home(window));
        }
        ASSERT_NO_FATAL_FAILURE(startFromList(window, advanced, QString::fromLatin1(c.entry)));
        auto* tree = window.byName<QTreeView>(QStringLiteral("assetTreeView"));
        ASSERT_NE(tree, nullptr) << "the asset pane shows";
        const QString asset = QString::fromLatin1(c.asset);
        EXPECT_TRUE(WindowDriver::waitFor([&] { return listedAssets(tree).contains(asset); }, kWaitMs))
            << listedAssets(tree).join(QLatin1Char(' ')).toStdString();
        window.screenshot(QStringLiteral("home-assets-") + QString::fromLatin1(c.entry));
        ASSERT_NO_FATAL_FAILURE(home(window));
    }
    EXPECT_TRUE(window.takeMessages().isEmpty());
}

// Home in a basic-mode display run with its measurements and no profile asks first: Yes keeps the
// user in the workflow, on the profile step, and makes the profile (Home then leaves without a
// question); No leaves at once.
TEST(HomeWindow, HomeInABasicRunWithoutItsProfileAsksFirst)
{
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    window.setMessageAnswers({QMessageBox::Ok});
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        ASSERT_NO_FATAL_FAILURE(measureInBasicMode(window));
        window.takeMessages();
        window.setMessageAnswer(kLeaveQuestion, answer);
        ASSERT_TRUE(window.clickName(QStringLiteral("barHome")));
        ASSERT_TRUE(window.settle());
        const QStringList asked = window.takeMessages();
        ASSERT_EQ(1, asked.size()) << asked.join('\n').toStdString();
        EXPECT_TRUE(asked.first().endsWith(kLeaveQuestion)) << asked.first().toStdString();
        window.setMessageAnswer(kLeaveQuestion, QMessageBox::NoButton);
        if (answer == QMessageBox::No) {
            EXPECT_EQ(StepLandingsPage, window.currentStep());
            continue;
        }
        // Stayed: on the profile step, whose profile is being made.
        EXPECT_NE(StepLandingsPage, window.currentStep());
        EXPECT_EQ(QStringLiteral("ICC Profile"), window.title());
        window.screenshot(QStringLiteral("home-leave-question-yes"));
        // Made once the page offers Create again.
        ASSERT_TRUE(WindowDriver::waitFor(
            [&] {
                auto* create = window.byName<QPushButton>(QStringLiteral("createProfileButton"));
                return create && create->isEnabled() && !lumeroc::test::fullScreenUp();
            },
            kRunMs));
        ASSERT_TRUE(window.settle());
        window.screenshot(QStringLiteral("home-leave-question-made"));
        const QStringList made = QDir(WorkspaceUtilities::userColorDirectory())
                                     .entryList({QStringLiteral("*") + WorkspaceUtilities::kProfileExtension}, QDir::Files);
        EXPECT_EQ(1, made.size()) << "the profile in the user's colour folder: " << made.join(' ').toStdString();
        window.takeMessages();
        ASSERT_NO_FATAL_FAILURE(home(window));
        EXPECT_TRUE(window.takeMessages().isEmpty()) << "the profile is made: no question";
    }
    const QStringList errors = lumeroc::test::loggedErrors();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
