// Leaving a workflow and starting the next one, through the window of the program started the real
// way: the asset tree of a workflow lists what the workspace holds whatever workflow came before it,
// and Home in a basic-mode run whose profile was not made yet asks first (Yes stays and makes the
// profile, No leaves). Moving between the steps: in basic mode a step's icon beside the guide goes to
// that step; the spot colours of a display run's Patch Set step look the same before and after it.
#include "ColorSample.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"
#include "WorkspaceUtilities.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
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

// In basic mode the guide's click areas lie over the step icons on either side of the current step:
// a click on an icon goes to that icon's step, however far from the current one; a click beside the
// icons is Back (left of the guide), as the guide shows.
TEST(HomeWindow, AStepIconBesideTheGuideGoesToItsOwnStep)
{
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    ASSERT_NO_FATAL_FAILURE(startFromList(window, QStringLiteral("Basic"), QStringLiteral("_printerProfilingButton")));
    window.takeMessages();
    // Printer, Measurement, Lighting, ICC Profile: Next to the last.
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_EQ(StepIccProfile, window.currentStep());
    // Whether the guide lies over the middle of a step's icon (it slides to the current step).
    const auto guideOver = [&](const char* name) {
        QWidget* guide = window.byName(QStringLiteral("widgetTop"));
        QWidget* icon = window.byName(QLatin1String(name));
        return guide && icon && guide->geometry().contains(icon->mapTo(guide->parentWidget(), icon->rect().center()));
    };
    // What a user clicks at the middle of a step's icon once the guide is on the current step and
    // off that icon: the icon, or what lies over it.
    const auto clickIcon = [&](const char* name, const char* current) {
        ASSERT_TRUE(WindowDriver::waitFor([&] { return guideOver(current) && !guideOver(name); }, 5000))
            << "the guide on " << current;
        QWidget* icon = window.byName(QLatin1String(name));
        ASSERT_NE(icon, nullptr) << name;
        QWidget* top = icon->window();
        const QPoint at = icon->mapTo(top, icon->rect().center());
        QWidget* under = top->childAt(at);
        ASSERT_TRUE(under && under != icon && !icon->isAncestorOf(under)) << name << " lies under no click area";
        ASSERT_TRUE(window.clickAt(under, under->mapFrom(top, at)));
        ASSERT_TRUE(window.settle());
    };
    ASSERT_NO_FATAL_FAILURE(clickIcon("_measurementButton", "_iccProfileButton"));
    EXPECT_EQ(StepMeasurement, window.currentStep()) << "two steps back, not one";
    window.screenshot(QStringLiteral("home-step-icon-back"));
    ASSERT_NO_FATAL_FAILURE(clickIcon("_iccProfileButton", "_measurementButton"));
    EXPECT_EQ(StepIccProfile, window.currentStep()) << "two steps on, not one";

    // Beside the icons, at the left end of the bar: Back.
    ASSERT_TRUE(WindowDriver::waitFor([&] { return guideOver("_iccProfileButton"); }, 5000));
    QWidget* first = window.byName(QStringLiteral("_easyModePrinterSelectButton"));
    ASSERT_NE(first, nullptr);
    QWidget* bar = first;
    while (bar && !bar->inherits("WorkflowView"))
        bar = bar->parentWidget();
    ASSERT_NE(bar, nullptr);
    const QPoint beside(first->mapTo(bar, QPoint(0, 0)).x() / 2, first->mapTo(bar, first->rect().center()).y());
    ASSERT_GT(beside.x(), 0) << "room left of the first icon";
    QWidget* area = bar->childAt(beside);
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(window.clickAt(area, area->mapFrom(bar, beside)));
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(StepLightingParameters, window.currentStep());
    window.takeMessages();
    ASSERT_NO_FATAL_FAILURE(home(window));
    ASSERT_TRUE(window.clickText(QStringLiteral("Advanced")));
    ASSERT_TRUE(window.settle());
}

namespace {

// Two swatches of a colour book in Lab.
const char* const kSpotColours = R"(<?xml version="1.0" encoding="UTF-8"?>
<CxF xmlns="http://colorexchangeformat.com/CxF3-core">
  <FileInformation><Creator>Hand-made fixture</Creator><CreationDate>2025-02-03T04:05:06Z</CreationDate></FileInformation>
  <Resources>
    <ObjectCollection>
      <Object ObjectType="Standard" Name="Warm Red" Id="a1"><ColorValues>
        <ColorCIELab ColorSpecification="cs1"><L>48.5</L><A>66.25</A><B>50</B></ColorCIELab></ColorValues></Object>
      <Object ObjectType="Standard" Name="Deep Blue" Id="a2"><ColorValues>
        <ColorCIELab ColorSpecification="cs1"><L>30</L><A>20</A><B>-55</B></ColorCIELab></ColorValues></Object>
    </ObjectCollection>
    <ColorSpecificationCollection>
      <ColorSpecification Id="cs1">
        <TristimulusSpec><Illuminant>D50</Illuminant><Observer>2_Degree</Observer><Method>E308</Method></TristimulusSpec>
        <MeasurementSpec><MeasurementType>Colorimetric</MeasurementType></MeasurementSpec>
      </ColorSpecification>
    </ColorSpecificationCollection>
  </Resources>
</CxF>
)";

// The colours the spot-colour pane shows: the upper-left part of each swatch, where a swatch shows
// its target (a measured one its reading in the lower-right part), as the screen shows them.
QStringList shownSwatches(QGraphicsView* view)
{
    QStringList colours;
    if (!view || !view->scene())
        return colours;
    const QImage shown = view->viewport()->grab().toImage();
    for (QGraphicsItem* item : view->scene()->items(Qt::AscendingOrder)) {
        if (!dynamic_cast<ColorSample*>(item))
            continue;
        const QRectF inner = item->boundingRect().adjusted(5, 5, -5, -5);
        const QPoint pixel =
            view->mapFromScene(item->mapToScene(inner.topLeft() + QPointF(inner.width() * 0.2, inner.height() * 0.2)));
        colours << (shown.rect().contains(pixel) ? shown.pixelColor(pixel).name() : QStringLiteral("outside"));
    }
    return colours;
}

} // namespace

// The spot colours of the display's Patch Set step keep their colour through a measurement run:
// the run shows each as the display value the engine chooses, but the swatch is still the colour
// loaded (its reading beside it once measured).
TEST(HomeWindow, TheSpotColoursKeepTheirColourThroughARun)
{
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    const QString book = QDir(QDir::homePath()).filePath(QStringLiteral("book.cxf"));
    {
        QFile file(book);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSpotColours);
    }
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnDisplayProfiling")));
    for (int step = 0; step < 3 && window.title() != QLatin1String("Patch Set"); ++step) {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_EQ(QStringLiteral("Patch Set"), window.title());
    const auto spotColours = [&](QStringList* shown) {
        ASSERT_TRUE(window.clickName(QStringLiteral("_spotBtn")));
        ASSERT_TRUE(window.settle());
        auto* view = window.byName<QGraphicsView>(QStringLiteral("_spotPatchView"));
        ASSERT_NE(view, nullptr) << "the spot colours are shown";
        // Once the pane has drawn both swatches.
        ASSERT_TRUE(WindowDriver::waitFor(
            [&] {
                *shown = shownSwatches(view);
                return shown->size() == 2 && !shown->contains(QStringLiteral("outside"));
            },
            10000))
            << shown->join(' ').toStdString();
    };
    window.answerNextFileDialog(book);
    ASSERT_TRUE(window.clickName(QStringLiteral("_spotBtn")));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(window.clickName(QStringLiteral("_loadSpotBtn")));
    ASSERT_TRUE(window.settle());
    QStringList before;
    ASSERT_NO_FATAL_FAILURE(spotColours(&before));
    window.screenshot(QStringLiteral("home-spot-before"));

    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    ASSERT_EQ(QStringLiteral("Measurement"), window.title());
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::calibrateAndRun(window, QStringLiteral("home-spot-measured"), kWaitMs, kRunMs));
    window.takeMessages();
    ASSERT_TRUE(window.clickName(QStringLiteral("_backButton")));
    ASSERT_TRUE(window.settle());
    ASSERT_EQ(QStringLiteral("Patch Set"), window.title());
    QStringList after;
    ASSERT_NO_FATAL_FAILURE(spotColours(&after));
    window.screenshot(QStringLiteral("home-spot-after"));
    EXPECT_EQ(before.join(' ').toStdString(), after.join(' ').toStdString()) << "the swatches as loaded";
    ASSERT_NO_FATAL_FAILURE(home(window));
}
