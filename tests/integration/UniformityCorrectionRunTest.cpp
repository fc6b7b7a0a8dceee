// The uniformity correction inside a display profiling run, end to end under xvfb-run, in the suite
// edition: "kvdd app" with the spectrel plug-in on a private copy of the default virtual lab whose
// display loses light and colour towards the corners, shown on the lab's monitor calibrated through
// the calibration library. The measurement page's own controls choose the 3x3 correction grid and
// the hardware calibration and press Start; the program's sequencer runs the automatic display
// control page, the test patches with the uniformity primaries the monitor makes, the grid page,
// the correction, the luminance adjustment and the white and black points. A stand-in for the
// person presses Next on the instruction page and moves the instrument from cell to cell.
//
// Judged from outside the program's readings: the lab's own model of what the monitor emits now
// (white at the corner cells against the centre's, CIEDE2000 through Little CMS, and the centre's
// luminance against the target), and the monitor's command log for when its uniformity was on.
#include "DisplayRunTest.h"
#include "EmissionInstrument.h"
#include "LabUniformity.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "LabMonitorRun.h"
#include "MainLogText.h"
#include "ScreenPatch.h"
#include "SpectrelSessionTest.h"
#include "StyledSnapshot.h"
#include "TestLab.h"

#include "BaseDeviceView.h"
#include "CorvexSDKWrapper.h"
#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DisplayController.h"
#include "DisplayControllerTable.h"
#include "DisplayDDCPageView.h"
#include "DisplayDeviceFactory.h"
#include "DisplayInstructionPageView.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasureTestPatchesView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementModel.h"
#include "DisplayMeasurementSequence.h"
#include "DisplayMeasurementView.h"
#include "DisplayModelFactory.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityMeasurementModel.h"
#include "DisplayUniformityPageView.h"
#include "EditionChoice.h"
#include "FullScreenStackedWidget.h"
#include "Logger.h"
#include "MessageBoxes.h"
#include "MonitorControl.h"
#include "MonitorInterfaceController.h"
#include "Velmire.h"
#include "WorkFlow.h"

#include "Colorimetry.h"
#include "InstrumentControl.h"
#include "LabInstrument.h"
#include "MonitorState.h"
#include "ScreenReader.h"
#include "VirtualLab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <array>
#include <iostream>
#include <memory>
#include <optional>

using lumeroc::test::ScopedOverride;

namespace {

constexpr int kWaitMs = 120000;
constexpr int kRunMs = 480000;   // within CTest's limit, so a stuck run still reports
constexpr const char* kSerial = "SP2-1001";
// The lab display's fall-off: 15 % of the light and more of blue and green lost in the corners.
const lumeroc::test::LabFallOff kFallOff{0.15, {0.0, 0.03, 0.08}};
constexpr double kTargetLuminance = 100.0;


QPoint screenCentre()
{
    return QGuiApplication::primaryScreen()->geometry().center();
}

// Stands in for the person at the screen: Next on every instruction page that comes up; on the
// uniformity grid page the instrument goes onto the marked cell and Next is pressed; once the grid
// page is gone the instrument goes back to the middle of the screen. Looks every 20 ms.
class PersonAtTheScreen : public QObject
{
public:
    PersonAtTheScreen(DisplayDeviceFactory& devices, FullScreenStackedWidget& sequencer, QString controlFile)
        : m_devices(devices)
        , m_sequencer(sequencer)
        , m_controlFile(std::move(controlFile))
    {
        connect(&m_timer, &QTimer::timeout, this, &PersonAtTheScreen::look);
        m_timer.start(20);
    }

    QMap<QPair<int, int>, QPoint> places;   // where each cell was measured
    qint64 gridShown = 0, gridLeft = 0;      // ms since 1970
    int instructionAnswers = 0;

    void holdAt(const QPoint& at)
    {
        virtuallab::InstrumentControl hand = virtuallab::InstrumentControl::read(m_controlFile);
        hand.screen = at;
        QString error;
        EXPECT_TRUE(hand.write(m_controlFile, &error)) << error.toStdString();
    }

private:
    void look()
    {
        auto* instruction = qobject_cast<DisplayInstructionPageView*>(m_sequencer.page(FullScreenPage::Instruction));
        const bool instructionUp = instruction && instruction->isVisible();
        if (instructionUp && !m_instructionUp) {
            ++instructionAnswers;
            QMetaObject::invokeMethod(instruction->nextButton(), &QPushButton::click, Qt::QueuedConnection);
        }
        m_instructionUp = instructionUp;

        auto* grid = qobject_cast<DisplayUniformityPageView*>(m_sequencer.page(FullScreenPage::Uniformity));
        const bool gridUp = grid && grid->isVisible();
        if (gridUp && !gridShown)
            gridShown = QDateTime::currentMSecsSinceEpoch();
        if (!gridUp && gridShown && !gridLeft) {
            gridLeft = QDateTime::currentMSecsSinceEpoch();
            holdAt(screenCentre());
        }
        // The test-patch page behind the correction, with the grid page's message on it.
        QWidget* patches = m_sequencer.page(FullScreenPage::TestPatches);
        if (gridLeft && !m_snapped && patches && patches->isVisible()) {
            m_snapped = true;
            lumeroc::test::styledSnapshot(*patches, QStringLiteral("test_patches_uniformity_correction.png"),
                                          QString::fromUtf8(LUMEROC_STYLESHEET));
        }
        if (!gridUp || grid->isMeasuring() || grid->currentCell() >= grid->gridCells().size())
            return;
        const UniformityCell cell = grid->gridCells()[grid->currentCell()];
        const QPair<int, int> key{cell.row, cell.column};
        if (places.contains(key))
            return;   // pressed for this cell already
        const QPoint at = grid->mapToGlobal(cell.rect.center());
        holdAt(at);
        places.insert(key, at);
        QMetaObject::invokeMethod(grid, "onNextPageClicked", Qt::QueuedConnection);
    }

    DisplayDeviceFactory& m_devices;
    FullScreenStackedWidget& m_sequencer;
    QString m_controlFile;
    bool m_instructionUp = false;
    bool m_snapped = false;
    QTimer m_timer;
};

using lumeroc::test::displayLogTail;

// (X, Y, Z) of full white the lab's monitor emits now at a place of the screen.
std::array<double, 3> whiteAt(const virtuallab::VirtualLab& lab, const QPoint& at)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    virtuallab::Spectrum light;
    QString error;
    EXPECT_TRUE(lab.monitorEmission(255, 255, 255, at.x() / double(screen.width()), at.y() / double(screen.height()),
                                    light, &error))
        << error.toStdString();
    const virtuallab::Xyz xyz = virtuallab::Colorimetry::instance()->absoluteXyz(light);
    return {xyz.X, xyz.Y, xyz.Z};
}

// CIEDE2000 between two whites, relative to the reference one.
double deltaE2000(const std::array<double, 3>& a, const std::array<double, 3>& reference)
{
    const lumeroc::test::Emission ea{a[0], a[1], a[2]}, er{reference[0], reference[1], reference[2]};
    return lumeroc::test::labDeltaE2000(ea, er, er);
}

// The monitor's uniformity switch commands (time in ms, on) from its command log.
QList<QPair<qint64, bool>> uniformitySwitches(const QString& logFile)
{
    QList<QPair<qint64, bool>> switches;
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly))
        return switches;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> bytes = line.split(' ');
        if (bytes.size() == 5 && bytes[1] == "f0" && bytes[2] == "16")
            switches.append({bytes[0].toLongLong(), bytes[4] == "01"});
    }
    return switches;
}

class UniformityCorrectionRun : public lumeroc::test::SpectrelSessionTest
{
protected:
    static void SetUpTestSuite()
    {
        startSession([](lumeroc::test::TestLab& lab) {
            lab.set(QStringLiteral("noise.enabled"), false);
            lab.set(QStringLiteral("display.uniformity.luminance"), kFallOff.luminance);
            lab.set(QStringLiteral("display.uniformity.channels"),
                    QJsonArray{kFallOff.channels[0], kFallOff.channels[1], kFallOff.channels[2]});
            lab.set(QStringLiteral("display.monitor.route"), QStringLiteral("library"));
            lab.set(QStringLiteral("display.monitor.commandLog"), true);
        });
    }

    void SetUp() override
    {
        SpectrelSessionTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(model);
        previousEdition = Customization::exchange(suite.get());
        lumeroc::test::skipMonitorPauses();
        qputenv("LUMEROC_VIRTUAL_LAB", session->lab().path().toUtf8());
        QFile::remove(model->monitorStateFile());
        QFile::remove(virtuallab::MonitorState::commandLogFile(model->monitor().serial));
        lumeroc::test::useBothControllerKinds();
        DisplayControllerTable::instance().clear();
        CurrentWorkflow::set(WorkflowDisplayProfile, CurrentWorkflow::colorSpace());
        WorkFlow::setCurrentWorkflow(WorkflowDisplayProfile);

        options = DisplayProfileOptionsInfo::instance();
        options->reset(1);
        options->standardChartType = 0;
        options->setName(QStringLiteral("Uniformity corrected %1").arg(QCoreApplication::applicationPid()));
        // The display as the settings page selects it.
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::aimAtLabMonitor(options, kTargetLuminance));

        models = std::make_unique<DisplayModelFactory>(options, &store);
        devices = std::make_unique<DisplayDeviceFactory>(models.get());
        sequencer = std::make_unique<FullScreenStackedWidget>(options, devices.get());
        instruction = std::make_unique<lumeroc::test::PlainInstructionPage>(models->instructionPageModel());
        sequencer->setPageSource(FullScreenPage::Instruction, [this] { return instruction.get(); });
        sequencer->setPageSource(FullScreenPage::HardwareCalibration, [this] { return devices->ddcPageView(); });
        sequencer->setPageSource(FullScreenPage::Uniformity, [this] { return devices->uniformityPageView(); });
        // As the main window wires them.
        DisplayUniformityMeasurementModel* uniformity = models->uniformityMeasurementModel();
        DisplayMeasureTestPatchesModel* testPatches = models->measureTestPatchesModel();
        sequencer->setUniformityQueries([uniformity] { return uniformity->isUniformityCorrectionEnabled(); },
                                        [testPatches] { return testPatches->uniformityPhase(); });
        ASSERT_NO_FATAL_FAILURE(lumeroc::test::connectEmissionInstrument(*devices, *model, kSerial, &controlFile, kWaitMs));
    }

    void TearDown() override
    {
        sequencer.reset();
        instruction.reset();
        devices.reset();
        models.reset();
        DisplayControllerTable::instance().clear();
        lumeroc::test::releaseMonitorControl();
        if (!controlFile.isEmpty())
            QFile::remove(controlFile);
        qunsetenv("LUMEROC_VIRTUAL_LAB");
        if (previousEdition)
            Customization::exchange(previousEdition);
    }

    // No fixed pause: a painted patch has settled when the X screen shows it under the instrument.
    DisplayPacing screenPacing()
    {
        DisplayPacing pacing = lumeroc::test::unpausedPacing([this](const QColor& colour) {
            const QPoint at = virtuallab::InstrumentControl::read(controlFile).screen.value_or(screenCentre());
            QStringList up;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && qobject_cast<BaseDeviceView*>(top))
                    up << QString::fromLatin1(top->metaObject()->className());
            EXPECT_TRUE(lumeroc::test::screenShowsAt(reader, at, colour, 10000))
                << "the screen shows " << colour.name().toStdString() << " under the instrument; pages up: "
                << up.join(QLatin1Char(' ')).toStdString();
        });
        pacing.readingTimeoutMs = kWaitMs;
        return pacing;
    }

    std::unique_ptr<Customization> suite{Customization::create(Edition::Suite)};
    Customization* previousEdition = nullptr;
    lumeroc::test::BoxRecorder shown{QMessageBox::Ok};
    virtuallab::ScreenReader reader;
    QString controlFile;
    DisplayProfileOptionsInfo* options = nullptr;
    DisplayMeasurementInfo store;
    std::unique_ptr<DisplayModelFactory> models;
    std::unique_ptr<DisplayDeviceFactory> devices;
    std::unique_ptr<FullScreenStackedWidget> sequencer;
    std::unique_ptr<lumeroc::test::PlainInstructionPage> instruction;
};

} // namespace

TEST_F(UniformityCorrectionRun, ThreeByThreeCorrectionBringsTheCornersToTheCentresWhite)
{
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
    DisplayMeasurementView start(models->measurementModel(), sequencer->measurementSequence());
    start.setUniformityCorrectionTargets(models->uniformityMeasurementModel(), models->measureTestPatchesModel());
    start.resize(1200, 800);
    start.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start));
    start.onDeviceCalibrationChanged(true);   // what the instrument panel reports

    // The suite edition offers the grid; the user chooses 3x3 and the hardware calibration.
    QComboBox* grids = start.form().cbxUniformityCorrectionGrid;
    ASSERT_TRUE(start.form().uniformityCorrectionWidget->isVisibleTo(&start));
    ASSERT_EQ(grids->count(), 2);
    EXPECT_EQ(grids->itemText(1), QStringLiteral("3x3 Grid"));
    grids->setCurrentIndex(1);
    EXPECT_TRUE(models->uniformityRecord()->uniformityCorrectionEnabled);
    EXPECT_TRUE(models->measureTestPatchesModel()->isUniformityRequested());
    start.form().enableDDCCheckBox->setChecked(true);
    lumeroc::test::styledSnapshot(start, QStringLiteral("measurement_uniformity_correction_suite.png"),
                                  QString::fromUtf8(LUMEROC_STYLESHEET));

    // Before the run: white at the screen's corner, at the corner cell's middle and in the middle.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QList<std::array<double, 3>> before{whiteAt(*model, {0, 0}),
                                              whiteAt(*model, {screen.width() / 6, screen.height() / 6}),
                                              whiteAt(*model, screenCentre())};
    QSignalSpy done(sequencer.get(), QOverload<bool>::of(&FullScreenStackedWidget::sgMeasurementsDone));
    PersonAtTheScreen person(*devices, *sequencer, controlFile);
    person.holdAt(screenCentre());
    ASSERT_TRUE(start.form().btnStartMeasurement->isEnabled());
    start.form().btnStartMeasurement->click();
    const bool ended = QTest::qWaitFor([&] { return !done.isEmpty(); }, kRunMs);
    if (!ended)
        std::cout << "The display log's end:\n" << displayLogTail(60).toStdString() << "\n";
    ASSERT_TRUE(ended) << "the run ends by itself";
    ASSERT_TRUE(done.first().first().toBool()) << shown.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.texts().join(QLatin1Char('|')).toStdString();

    // The run went through all of it: the primaries, every cell, the instruction page twice.
    DisplayMeasureTestPatchesModel* testPatches = models->measureTestPatchesModel();
    EXPECT_EQ(testPatches->uniformityPhase(), 2);
    EXPECT_EQ(store.uniformityMeasurements().size(), 15);
    ASSERT_EQ(person.places.size(), 9);
    EXPECT_EQ(person.instructionAnswers, 2) << "before the calibration and before white and black";
    EXPECT_TRUE(models->uniformityRecord()->isMeasurementComplete());

    // The monitor's uniformity: off for the grid (switched off after the primaries, never switched
    // while the grid was measured), on again at the end.
    const virtuallab::MonitorState monitor = [this] {
        virtuallab::MonitorState state;
        QString error;
        EXPECT_TRUE(virtuallab::MonitorState::load(model->monitorStateFile(), state, &error)) << error.toStdString();
        return state;
    }();
    const QList<QPair<qint64, bool>> switches =
        uniformitySwitches(virtuallab::MonitorState::commandLogFile(model->monitor().serial));
    ASSERT_FALSE(switches.isEmpty());
    std::optional<bool> atGridStart;
    int duringGrid = 0;
    for (const auto& s : switches) {
        if (s.first <= person.gridShown)
            atGridStart = s.second;
        else if (s.first <= person.gridLeft)
            ++duringGrid;
    }
    ASSERT_TRUE(atGridStart.has_value());
    EXPECT_FALSE(*atGridStart) << "the grid is measured with the monitor's uniformity off";
    EXPECT_EQ(duringGrid, 0);
    EXPECT_TRUE(switches.last().second) << "switched on again at the end";
    const int preset = monitor.presetIndex();
    ASSERT_GE(preset, 1) << "a calibration preset is selected";
    EXPECT_TRUE(monitor.presets[std::size_t(preset - 1)].uniformityOn);

    // The lab model judging: the screen's corners (where the monitor's correction grid has its
    // corner nodes) within CIEDE2000 1.0 of the centre's white, where before the run they were
    // visibly off. Between the nodes the monitor interpolates its 3 x 3 grid bilinearly, which
    // cannot follow the panel's curved fall-off: at the corner cells' middles the correction is
    // still well below what it was before, if not within 1.0. The centre is back at the target.
    const std::array<double, 3> centre = whiteAt(*model, person.places[{1, 1}]);
    const double cornerBefore = deltaE2000(before[0], before[2]);
    const double cellBefore = deltaE2000(before[1], before[2]);
    EXPECT_GT(cornerBefore, 2.0) << "the fall-off is there to be corrected";
    double worstCorner = 0;
    for (const QPoint& corner : {screen.topLeft(), screen.topRight(), screen.bottomLeft(), screen.bottomRight()}) {
        const double dE = deltaE2000(whiteAt(*model, corner), centre);
        EXPECT_LE(dE, 1.0) << "screen corner " << corner.x() << "," << corner.y();
        worstCorner = std::max(worstCorner, dE);
    }
    double worstCell = 0;
    for (const QPair<int, int>& cell : {qMakePair(0, 0), qMakePair(0, 2), qMakePair(2, 0), qMakePair(2, 2)}) {
        const double dE = deltaE2000(whiteAt(*model, person.places[cell]), centre);
        EXPECT_LT(dE, cellBefore) << "corner cell " << cell.first << "," << cell.second;
        worstCell = std::max(worstCell, dE);
    }
    EXPECT_NEAR(centre[1], kTargetLuminance, 2.0) << "the luminance adjustment after the correction";
    for (const QPoint& at : {QPoint(0, 0), person.places[{0, 0}]}) {
        const auto w = whiteAt(*model, at);
        const double sum = w[0] + w[1] + w[2], csum = centre[0] + centre[1] + centre[2];
        std::cout << "at " << at.x() << "," << at.y() << ": Y/centre " << w[1] / centre[1] << ", dx "
                  << w[0] / sum - centre[0] / csum << ", dy " << w[1] / sum - centre[1] / csum << "\n";
    }
    // The white point the run measured last is the corrected, adjusted one.
    EXPECT_NEAR(options->measuredWhiteResult.Y(), centre[1], centre[1] * 0.02);
    std::cout << "CIEDE2000 to the centre's white: screen corners " << cornerBefore << " before, worst "
              << worstCorner << " after; corner cells' middles " << cellBefore << " before, worst " << worstCell
              << " after; centre white " << centre[1] << " cd/m2 (target " << kTargetLuminance << ")\n";
}
