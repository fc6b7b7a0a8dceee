// Printer profiles built on the profiling thread from charts printed and measured on the virtual lab's
// printer: the profile judged by the peer tools (iccdump, profcheck beside the peer profiler's figure on
// the same readings) and lcms2 (ink limit over a Lab grid, black at a neutral, the K of a black curve
// edited with the mouse along the grey axis), a stop that leaves no file, the optimisation of a built
// profile for a printer whose cyan gained dot, and a profile the engine cannot write saying why.
#include "BlackCurveMouse.h"
#include "CorvexSDKWrapper.h"
#include "CreateProfileThread.h"
#include "CxfWrapper.h"
#include "LightingInfo.h"
#include "ModelFactory.h"
#include "PrinterLabChart.h"
#include "PrinterProfileSettingsModel.h"
#include "PrinterProfileBuildBridge.h"
#include "ProfileSettingsInfo.h"
#include "SaveFaults.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>

namespace {

using printerlab::Lab;

struct Outcome {
    bool finished = false;
    bool result = false;
    int status = -1;
};

Outcome waitFor(CreateProfileThread& thread, QSignalSpy& spy)
{
    Outcome outcome;
    // Bounded: a build of this chart takes seconds; the limit only stops a hung test.
    outcome.finished = spy.count() > 0 || spy.wait(600000);
    thread.wait();
    if (outcome.finished) {
        outcome.result = spy.first().at(0).toBool();
        outcome.status = spy.first().at(1).toInt();
    }
    return outcome;
}

ProfileSettingsInfo buildSettings(double inkLimit, int blackCurve, int blackStart)
{
    ProfileSettingsInfo settings;
    settings.setDefaults(true);
    settings.setColorSpace(1);
    settings.setInkLimit(inkLimit);
    settings.setBlackCurveType(blackCurve);
    settings.setBlackStart(blackStart);
    // The curve as the settings page sets it for the preset.
    settings.setBlackCurve(CorvexSDKWrapper::presetBlackCurve(int(settings.maximumBlack()), blackStart, blackCurve));
    return settings;
}

// What a test does while the build runs (after it started): the thread and the spy on its finish.
using WhileBuilding = std::function<void(CreateProfileThread&, QSignalSpy&)>;

// A build on the profiling thread under a current workflow of the type, waited for; an optimisation's
// message into message when given.
Outcome build(eWorkflowType type, TestChartInfo& chart, ProfileSettingsInfo& settings, const QString& path,
              const QString& toOptimize = QString(), QString* message = nullptr,
              const WhileBuilding& whileBuilding = WhileBuilding())
{
    WorkFlow::setCurrentWorkflow(type);
    LightingInfo lighting;
    CreateProfileThread thread(type);
    thread.setProfileToOptimize(toOptimize);
    QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    const bool started = thread.startPrinterBuild(&chart, &settings, &lighting, path);
    EXPECT_TRUE(started);
    if (started && whileBuilding)
        whileBuilding(thread, spy);
    Outcome outcome = waitFor(thread, spy);
    if (message)
        *message = thread.failureMessage();
    delete WorkFlow::current();
    return outcome;
}

// An lcms2 transform between the CMYK profile at path and Lab D50 (to the device or from it), freed
// with its profiles; null when the profile cannot be read.
class LabTransform
{
public:
    LabTransform(const QString& path, bool toDevice, cmsUInt32Number intent)
        : m_printer(cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r"))
        , m_lab(cmsCreateLab4Profile(nullptr))
    {
        if (m_printer)
            m_transform = toDevice ? cmsCreateTransform(m_lab, TYPE_Lab_DBL, m_printer, TYPE_CMYK_DBL, intent,
                                                        cmsFLAGS_NOOPTIMIZE)
                                   : cmsCreateTransform(m_printer, TYPE_CMYK_DBL, m_lab, TYPE_Lab_DBL, intent,
                                                        cmsFLAGS_NOOPTIMIZE);
    }
    ~LabTransform()
    {
        if (m_transform)
            cmsDeleteTransform(m_transform);
        cmsCloseProfile(m_lab);
        if (m_printer)
            cmsCloseProfile(m_printer);
    }
    LabTransform(const LabTransform&) = delete;
    LabTransform& operator=(const LabTransform&) = delete;

    cmsHTRANSFORM get() const { return m_transform; }

private:
    cmsHPROFILE m_printer;
    cmsHPROFILE m_lab;
    cmsHTRANSFORM m_transform = nullptr;
};

// Lab D50 to the profile's CMYK (percent) through its colorimetric B2A, by lcms2.
std::vector<std::array<double, 4>> toCmyk(const QString& profile, const std::vector<Lab>& labs)
{
    std::vector<std::array<double, 4>> out(labs.size());
    const LabTransform t(profile, true, INTENT_RELATIVE_COLORIMETRIC);
    EXPECT_TRUE(t.get());
    for (size_t i = 0; t.get() && i < labs.size(); ++i) {
        const cmsCIELab in{labs[i][0], labs[i][1], labs[i][2]};
        double cmyk[4];
        cmsDoTransform(t.get(), &in, cmyk, 1);
        std::copy(cmyk, cmyk + 4, out[i].begin());
    }
    return out;
}

// CMYK (percent) to Lab D50 through the profile's colorimetric A2B, by lcms2.
std::vector<Lab> toLab(const QString& profile, const QList<printerlab::Device>& devices)
{
    std::vector<Lab> out;
    const LabTransform t(profile, false, INTENT_ABSOLUTE_COLORIMETRIC);
    EXPECT_TRUE(t.get());
    for (const printerlab::Device& d : devices) {
        double cmyk[4] = {d[0], d[1], d[2], d[3]};
        cmsCIELab o{};
        if (t.get())
            cmsDoTransform(t.get(), cmyk, &o, 1);
        out.push_back({{o.L, o.a, o.b}});
    }
    return out;
}

double meanDeltaE(const std::vector<Lab>& a, const std::vector<Lab>& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += printerlab::deltaE2000(a[i], b[i]);
    return a.empty() ? 0 : sum / double(a.size());
}

// The peer profiler's fit of the chart's readings (colprof -qm; profcheck -k's average error of its
// profile on the same readings), measured once (ArgyllCMS 2.3.1) with
//   bench_printer_profile --benchmark_filter=BM_LabPrinterChart_Peer
// which runs the peer again; the readings' mean L*a*b* it prints beside, to know the readings are these.
constexpr double kPeerProfcheckAverage = 0.104620;
constexpr Lab kPeerReadingsMean = {{29.1867, 1.2609, 8.8359}};

bool haveTools()
{
    for (const char* tool : {"iccdump", "profcheck"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    return true;
}

} // namespace

// The full chart with the settings a user picks (ink limit 280, heavy black from 20): the profile is
// clean for iccdump, fits the readings as well as the peer profiler's (profcheck on the same .ti3; the
// peer's figure stored above), and no Lab of a 17^3 grid separates to more than 280.5 % ink.
TEST(PrinterProfileBuildThread, ChartOfTheLabPrinterGivesAProfileThePeerToolsAccept)
{
    if (!haveTools())
        GTEST_SKIP() << "the peer profiling tools are not installed";
    QTemporaryDir dir;
    const QList<printerlab::Device> devices = printerlab::cmyk1617();
    const std::vector<Lab> labs = printerlab::measure(devices);
    ASSERT_EQ(size_t(devices.size()), labs.size());
    // The peer's figure is of these very readings.
    for (size_t c = 0; c < 3; ++c) {
        double mean = 0;
        for (const Lab& lab : labs)
            mean += lab[c] / double(labs.size());
        EXPECT_NEAR(kPeerReadingsMean[c], mean, 5e-4) << c;
    }
    TestChartInfo chart;
    printerlab::fillChart(chart, devices, labs);
    ProfileSettingsInfo settings = buildSettings(280, 5, 20);
    settings.setIccVersion(2);   // what the peer tools read
    const QString path = dir.filePath(QStringLiteral("lab-printer.icc"));
    const Outcome outcome = build(WorkflowPrinterProfileDod, chart, settings, path);
    ASSERT_TRUE(outcome.finished);
    ASSERT_TRUE(outcome.result) << outcome.status;
    EXPECT_EQ(0, outcome.status);
    ASSERT_TRUE(QFile::exists(path));

    QString dump;
    EXPECT_TRUE(printerlab::run(QStringLiteral("iccdump"), {QStringLiteral("-v3"), path}, 120, &dump));
    EXPECT_FALSE(dump.contains(QStringLiteral("Warning"), Qt::CaseInsensitive)) << dump.left(2000).toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("Error"), Qt::CaseInsensitive)) << dump.left(2000).toStdString();

    std::vector<Lab> grid;
    for (int l = 0; l < 17; ++l)
        for (int a = 0; a < 17; ++a)
            for (int b = 0; b < 17; ++b)
                grid.push_back({{100.0 * l / 16, -128.0 + 256.0 * a / 16, -128.0 + 256.0 * b / 16}});
    double largest = 0;
    for (const auto& cmyk : toCmyk(path, grid))
        largest = std::max(largest, cmyk[0] + cmyk[1] + cmyk[2] + cmyk[3]);
    RecordProperty("largest_total_ink", QString::number(largest, 'f', 2).toStdString());
    EXPECT_LE(largest, 280.5);

    const QString ti3 = dir.filePath(QStringLiteral("chart.ti3"));
    ASSERT_TRUE(printerlab::writeTi3(devices, labs, ti3));
    const double ours = printerlab::profcheckAverage(ti3, path);
    RecordProperty("profcheck_ours", QString::number(ours, 'f', 3).toStdString());
    RecordProperty("profcheck_peer", QString::number(kPeerProfcheckAverage, 'f', 3).toStdString());
    EXPECT_LE(ours, 1.0);
    EXPECT_LE(ours, kPeerProfcheckAverage + 0.2);
}

namespace {

// A chart of the devices with the lab printer's readings of them.
TestChartInfo measuredChart(const QList<printerlab::Device>& devices)
{
    TestChartInfo chart;
    printerlab::fillChart(chart, devices, printerlab::measure(devices));
    return chart;
}

// 500 random inkings and 400 of the checked-in chart, measured on the lab's printer.
TestChartInfo mixedChart()
{
    return measuredChart(printerlab::randomCmyk(500, 11) + printerlab::cmyk1617().mid(0, 400));
}

} // namespace

// Black at a neutral of L* 50 follows the black-generation preset: light < medium < max.
TEST(PrinterProfileBuildThread, BlackAtAMidGreyRisesWithTheBlackPreset)
{
    QTemporaryDir dir;
    TestChartInfo chart = mixedChart();
    double black[3] = {0, 0, 0};
    const int presets[3] = {1, 3, 7};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(presets[i]);
        ProfileSettingsInfo settings = buildSettings(300, presets[i], 20);
        // The reverse tables at "Small": the presets' black at a neutral keeps its order at any table
        // size (the full chart's build keeps the default size).
        settings.setBToATableSize(0);
        const QString path = dir.filePath(QStringLiteral("black%1.icc").arg(i));
        const Outcome outcome = build(WorkflowPrinterProfileDod, chart, settings, path);
        ASSERT_TRUE(outcome.result) << outcome.status;
        black[i] = toCmyk(path, {{{50.0, 0.0, 0.0}}}).front()[3];
    }
    RecordProperty("black_light_medium_max",
                   QStringLiteral("%1 %2 %3").arg(black[0]).arg(black[1]).arg(black[2]).toStdString());
    EXPECT_LT(black[0], black[1]);
    EXPECT_LT(black[1], black[2]);
}

namespace {

// K% of a curve (x ink, y tone) at a tone, from its samples as the plot gets them.
double inkAt(const QList<BlackCoordinate>& points, double tone)
{
    const QList<BlackCoordinate> samples = PrinterProfileSettingsModel::sampleCurve(points);
    for (int i = 1; i < samples.size(); ++i)
        if (tone <= samples[i].y()) {
            const double f = (tone - samples[i - 1].y()) / (samples[i].y() - samples[i - 1].y());
            return samples[i - 1].x() + f * (samples[i].x() - samples[i - 1].x());
        }
    return samples.isEmpty() ? 0.0 : samples.last().x();
}

} // namespace

// The custom black curve edited with the mouse and the keyboard (a point at three quarters of the
// tone dragged down to 5 % black, which lowers the points before it, and the one after it removed with
// Delete): the profile built with it separates the neutral axis (L* from the
// paper to the darkest grey, through the colorimetric B2A by Little CMS) with the K of the edited
// curve, and the one built with the unedited curve with that curve's K, at each L* its position along
// the grey axis (0 at the paper, 100 at the darkest neutral).
TEST(PrinterProfileBuildThread, TheProfilesBlackFollowsTheEditedCurve)
{
    QTemporaryDir dir;
    TestChartInfo chart = mixedChart();
    ModelFactory factory;
    ProfileSettingsInfo settings = buildSettings(300, 4, 20);
    settings.setBToATableSize(0);
    PrinterProfileSettingsModel model{CxfWrapper::instance(), &settings, factory.chart(), factory.obcInfo(),
                                      factory.extraInks()};
    blackcurve::Editor editor;
    new BlackCurveEditing(&editor.plot, editor.picker, &model);
    model.setBlackCurveType(8);
    const QList<BlackCoordinate> unedited = settings.blackCurve();
    ASSERT_EQ(12, unedited.size());
    const QString before = dir.filePath(QStringLiteral("unedited.icc"));
    ASSERT_TRUE(build(WorkflowPrinterProfileDod, chart, settings, before).result);

    // Point 8 (tone 76, 49 % black) down to 5 %, point 9 removed.
    blackcurve::drag(editor.plot, 8, unedited[8].y(), 5);
    blackcurve::press(editor.plot, blackcurve::pixel(editor.plot, unedited[9].y(), unedited[9].x()));
    QTest::keyClick(editor.plot.canvas(), Qt::Key_Delete);
    const QList<BlackCoordinate> edited = settings.blackCurve();
    ASSERT_EQ(11, edited.size());
    ASSERT_NEAR(5, edited[8].x(), 1.0);
    for (int i = 2; i < 8; ++i)
        EXPECT_LE(edited[i].x(), edited[8].x() + 1e-9) << "lowered with it: " << i;
    const QString after = dir.filePath(QStringLiteral("edited.icc"));
    ASSERT_TRUE(build(WorkflowPrinterProfileDod, chart, settings, after).result);

    // The darkest neutral: the grey the colorimetric B2A gives for L* 0, read back through the A2B.
    const auto darkest = toCmyk(before, {{{0.0, 0.0, 0.0}}}).front();
    const double blackL = toLab(before, {{darkest[0], darkest[1], darkest[2], darkest[3]}}).front()[0];
    ASSERT_GT(blackL, 0);
    ASSERT_LT(blackL, 40);
    std::vector<Lab> greys;
    for (double l = 98; l > blackL + 2; l -= 4)
        greys.push_back({{l, 0.0, 0.0}});
    const auto kBefore = toCmyk(before, greys), kAfter = toCmyk(after, greys);
    // 3 % K, and more where the curve bends: the B2A table's grid rounds a bend off between its nodes
    // (the allowance grows with the curve's second difference over 8 tone either side).
    const auto allowance = [](const QList<BlackCoordinate>& curve, double p) {
        return 3.0 + 0.5 * std::abs(inkAt(curve, std::min(100.0, p + 8)) - 2 * inkAt(curve, p) +
                                    inkAt(curve, std::max(0.0, p - 8)));
    };
    QStringList table;
    double largestGap = 0;
    for (size_t i = 0; i < greys.size(); ++i) {
        const double position = 100.0 * (100.0 - greys[i][0]) / (100.0 - blackL);
        const double wantBefore = inkAt(unedited, position), wantAfter = inkAt(edited, position);
        table << QStringLiteral("%1:%2/%3,%4/%5")
                     .arg(greys[i][0])
                     .arg(kBefore[i][3], 0, 'f', 1)
                     .arg(wantBefore, 0, 'f', 1)
                     .arg(kAfter[i][3], 0, 'f', 1)
                     .arg(wantAfter, 0, 'f', 1);
        largestGap = std::max(largestGap, wantBefore - wantAfter);
        EXPECT_NEAR(wantBefore, kBefore[i][3], allowance(unedited, position)) << "L* " << greys[i][0];
        EXPECT_NEAR(wantAfter, kAfter[i][3], allowance(edited, position)) << "L* " << greys[i][0];
    }
    RecordProperty("grey_k_unedited_edited", table.join(QLatin1Char(' ')).toStdString());
    EXPECT_GT(largestGap, 15) << "the edit changes the curve where the greys are";
}

// A stop during the build: no profile file, the finish says cancelled (not success).
TEST(PrinterProfileBuildThread, ACancelledBuildLeavesNoFileAndSaysSo)
{
    QTemporaryDir dir;
    TestChartInfo chart = measuredChart(printerlab::cmyk1617());
    ProfileSettingsInfo settings = buildSettings(300, 4, 30);
    settings.setAToBTableSize(2);
    settings.setBToATableSize(2);
    const QString path = dir.filePath(QStringLiteral("stopped.icc"));
    const Outcome outcome =
        build(WorkflowPrinterProfileDod, chart, settings, path, QString(), nullptr, [](CreateProfileThread& thread, QSignalSpy& spy) {
            // Stop once the engine runs (its progress control exists).
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return PrinterProfileBuildBridge::instance()->buildProgress() >= 0 || spy.count() > 0; }, 120000));
            ASSERT_EQ(0, spy.count()) << "the build ended before it could be stopped";
            thread.cancel();
        });
    ASSERT_TRUE(outcome.finished);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(PrinterProfileBuildBridge::CanceledStatus, outcome.status);
    EXPECT_FALSE(QFile::exists(path));
}

// The second iteration: a profile built for the lab printer, then the printer's cyan gains dot; the
// optimisation with a chart printed on the changed printer predicts held-out patches of it better.
TEST(PrinterProfileBuildThread, OptimisingForAChangedPrinterPredictsItBetter)
{
    QTemporaryDir dir;
    TestChartInfo chart = measuredChart(printerlab::cmyk1617());
    ProfileSettingsInfo settings = buildSettings(300, 4, 30);
    // The reverse tables at "Small": both profiles are judged through their forward tables, and the
    // optimisation corrects the forward model.
    settings.setBToATableSize(0);
    const QString first = dir.filePath(QStringLiteral("first.icc"));
    ASSERT_TRUE(build(WorkflowPrinterProfileDod, chart, settings, first).result);

    const printerlab::Changes gain = {{QStringLiteral("printer.colorants[0].dotGain"), 0.22}};
    const QList<printerlab::Device> again = printerlab::randomCmyk(1000, 5);
    TestChartInfo changed;
    printerlab::fillChart(changed, again, printerlab::measure(again, gain));
    const QString optimised = dir.filePath(QStringLiteral("optimised.icc"));
    QString message;
    const Outcome outcome = build(WorkflowPrinterProfileOptimization, changed, settings, optimised, first, &message);
    ASSERT_TRUE(outcome.result) << outcome.status << " " << message.toStdString();
    ASSERT_TRUE(QFile::exists(optimised));

    const QList<printerlab::Device> heldOut = printerlab::randomCmyk(400, 77);
    const std::vector<Lab> truth = printerlab::measure(heldOut, gain);
    const double before = meanDeltaE(toLab(first, heldOut), truth);
    const double after = meanDeltaE(toLab(optimised, heldOut), truth);
    RecordProperty("held_out_before_after", QStringLiteral("%1 %2").arg(before).arg(after).toStdString());
    EXPECT_LT(after, before);
}

// Without an input profile the optimisation does not start the engine and says why.
TEST(PrinterProfileBuildThread, OptimisationWithoutAProfileFailsWithItsMessage)
{
    TestChartInfo chart;
    printerlab::fillChart(chart, printerlab::randomCmyk(20, 3), printerlab::measure(printerlab::randomCmyk(20, 3)));
    ProfileSettingsInfo settings = buildSettings(300, 4, 30);
    QTemporaryDir dir;
    QString message;
    const Outcome outcome = build(WorkflowPrinterProfileOptimization, chart, settings,
                                  dir.filePath(QStringLiteral("x.icc")), QString(), &message);
    EXPECT_FALSE(outcome.result);
    EXPECT_FALSE(message.isEmpty());
}

// The engine cannot write the profile, for the build and for the optimisation: its folder is a regular
// file. The build fails and its message, which the profile page shows, names the file and the
// system's cause.
TEST(PrinterProfileBuildThread, AProfileTheEngineCannotSaveSaysWhichFileAndWhy)
{
    QTemporaryDir dir;
    TestChartInfo chart = measuredChart(printerlab::cmyk1617().mid(0, 600));
    ProfileSettingsInfo settings = buildSettings(300, 4, 30);
    settings.setAToBTableSize(0);
    settings.setBToATableSize(0);
    const QString input = dir.filePath(QStringLiteral("input.icc"));
    ASSERT_TRUE(build(WorkflowPrinterProfileDod, chart, settings, input).result);
    const QString notAFolder = dir.filePath(QStringLiteral("not-a-folder"));
    lumeroc::test::writeWholeFile(QFile::encodeName(notAFolder).toStdString(), "a file");
    const struct {
        const char* what;
        eWorkflowType type;
        QString toOptimize;
        QString start;
    } cases[] = {
        {"the build", WorkflowPrinterProfileDod, QString(), QStringLiteral("The profile could not be made: ")},
        {"the optimisation", WorkflowPrinterProfileOptimization, input,
         QStringLiteral("The optimized profile could not be made: ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(notAFolder).filePath(QStringLiteral("unsaved.icc"));
        QString message;
        const Outcome outcome = build(c.type, chart, settings, path, c.toOptimize, &message);
        ASSERT_TRUE(outcome.finished);
        EXPECT_FALSE(outcome.result);
        EXPECT_TRUE(message.startsWith(c.start)) << message.toStdString();
        EXPECT_TRUE(message.endsWith(path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOTDIR))))
            << message.toStdString();
    }
}

namespace {
// Lab D50 through a 6-channel profile's tables, relative colorimetric (lcms2): forward device -> Lab or
// back Lab -> device.
cmsHTRANSFORM sixChannelTransform(cmsHPROFILE printer, bool toDevice)
{
    const cmsUInt32Number six = COLORSPACE_SH(PT_MCH6) | CHANNELS_SH(6) | BYTES_SH(0) | FLOAT_SH(1);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = toDevice ? cmsCreateTransform(lab, TYPE_Lab_DBL, printer, six, INTENT_RELATIVE_COLORIMETRIC,
                                                    cmsFLAGS_NOOPTIMIZE)
                               : cmsCreateTransform(printer, six, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                                    cmsFLAGS_NOOPTIMIZE);
    cmsCloseProfile(lab);
    return t;
}
} // namespace

// CMYK + orange + green: orange's neutral amount decides whether near-greys carry orange (none at 0,
// some at 80), and with its gamut preserved the orange solid is reached (lcms2 round trip).
TEST(PrinterProfileBuildThread, ExtraInkNeutralAmountAndPreservedGamut)
{
    QTemporaryDir dir;
    QList<printerlab::Device> devices;
    std::mt19937 random(23);
    std::uniform_real_distribution<double> uniform(0.0, 100.0);
    const double steps[] = {0, 50, 100};
    for (double o : steps)
        for (double g : steps)
            for (double k : steps)
                devices << printerlab::Device{0, 0, 0, k, o, g} << printerlab::Device{50, 0, 50, k, o, g};
    while (devices.size() < 900) {
        printerlab::Device v(6);
        for (double& x : v)
            x = uniform(random);
        double total = 0;
        for (double x : v)
            total += x;
        if (total > 300)
            for (double& x : v)
                x *= 300 / total;
        devices << v;
    }
    TestChartInfo chart;
    printerlab::fillChart(chart, devices, printerlab::measure(devices), 3);

    double orangeAtGrey[2] = {0, 0};
    const double amounts[2] = {0, 80};
    QString profiles[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(amounts[i]);
        ProfileSettingsInfo settings = buildSettings(300, 4, 30);
        settings.setColorSpace(3);
        settings.setInkLimit(300);
        for (int ink : {1, 2}) {
            settings.setPlusNColorNeutralAmount(ink, ink == 1 ? amounts[i] : 0);
            settings.setPlusNColorPreserveGamut(ink, true);
        }
        // The second profile's reverse tables at "Small": all it is asked is whether its neutral
        // entries carry orange, which the rule decides at any table size; the first keeps the default
        // size for the solid's round trip through its tables.
        if (i == 1)
            settings.setBToATableSize(0);
        profiles[i] = dir.filePath(QStringLiteral("six%1.icc").arg(i));
        const Outcome outcome = build(WorkflowPrinterProfileDod, chart, settings, profiles[i]);
        ASSERT_TRUE(outcome.result) << outcome.status;
        cmsHPROFILE printer = cmsOpenProfileFromFile(QFile::encodeName(profiles[i]).constData(), "r");
        ASSERT_TRUE(printer);
        cmsHTRANSFORM back = sixChannelTransform(printer, true);
        ASSERT_TRUE(back);
        for (double l = 30; l <= 80; l += 10) {
            const cmsCIELab grey{l, 0, 0};
            double device[6];
            cmsDoTransform(back, &grey, device, 1);
            orangeAtGrey[i] = std::max(orangeAtGrey[i], device[4]);
        }
        cmsDeleteTransform(back);
        cmsCloseProfile(printer);
    }
    RecordProperty("orange_at_grey_0_80",
                   QStringLiteral("%1 %2").arg(orangeAtGrey[0]).arg(orangeAtGrey[1]).toStdString());
    EXPECT_LT(orangeAtGrey[0], 0.5);
    EXPECT_GT(orangeAtGrey[1], 2.0);

    // The orange solid: its Lab by the profile's A2B, separated by the B2A and back to Lab.
    cmsHPROFILE printer = cmsOpenProfileFromFile(QFile::encodeName(profiles[0]).constData(), "r");
    ASSERT_TRUE(printer);
    cmsHTRANSFORM forward = sixChannelTransform(printer, false), back = sixChannelTransform(printer, true);
    ASSERT_TRUE(forward && back);
    const double solid[6] = {0, 0, 0, 0, 100, 0};
    cmsCIELab solidLab{}, reached{};
    cmsDoTransform(forward, solid, &solidLab, 1);
    double separated[6];
    cmsDoTransform(back, &solidLab, separated, 1);
    cmsDoTransform(forward, separated, &reached, 1);
    const double error = cmsCIE2000DeltaE(&solidLab, &reached, 1, 1, 1);
    RecordProperty("orange_solid_dE00", QString::number(error, 'f', 3).toStdString());
    EXPECT_LT(error, 2.0);
    cmsDeleteTransform(forward);
    cmsDeleteTransform(back);
    cmsCloseProfile(printer);
}

// A custom media white point (L 95, a 1, b -3) is the built profile's wtpt (lcms2 reads the tag).
TEST(PrinterProfileBuildThread, CustomWhitePointIsTheProfilesMediaWhite)
{
    QTemporaryDir dir;
    TestChartInfo chart = measuredChart(printerlab::cmyk1617().mid(0, 600));
    ProfileSettingsInfo settings = buildSettings(300, 4, 30);
    settings.setProfileWhitePointType(1);
    settings.setProfileWhitePoint(95.0, 1.0, -3.0);
    // Both tables at "Small": only the white point tag is read.
    settings.setAToBTableSize(0);
    settings.setBToATableSize(0);
    const QString path = dir.filePath(QStringLiteral("white.icc"));
    ASSERT_TRUE(build(WorkflowPrinterProfileDod, chart, settings, path).result);
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    ASSERT_TRUE(profile);
    const auto* white = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, cmsSigMediaWhitePointTag));
    ASSERT_TRUE(white);
    cmsCIELab lab{};
    cmsXYZ2Lab(cmsD50_XYZ(), &lab, white);
    const cmsCIELab wanted{95.0, 1.0, -3.0};
    const double error = cmsCIE2000DeltaE(&wanted, &lab, 1, 1, 1);
    RecordProperty("white_point_dE00", QString::number(error, 'f', 4).toStdString());
    EXPECT_LT(error, 0.05) << lab.L << " " << lab.a << " " << lab.b;
    cmsCloseProfile(profile);
}
