// The device-link workflow: the settings record's keys and strict reading, the settings and workflow
// documents judged by xmllint against the CxF3 core schema and read back, and links built from two
// printer profiles of this program (a modelled press and a duller one with more dot gain) through the
// profile-creation thread, read by Little CMS; a stop, refused profiles and a workflow document whose
// destination profile went away.
#include "CorvexSDKWrapper.h"
#include "CreateProfileThread.h"
#include "Cxf3LinkProfileFile.h"
#include "Cxf3LinkProfileSettingsFile.h"
#include "CxfTestSupport.h"
#include "CxfWrapper.h"
#include "Customization.h"
#include "LabColorValue.h"
#include "LightingInfo.h"
#include "LinkProfileInfo.h"
#include "LinkProfileModel.h"
#include "LinkProfileReader.h"
#include "LinkProfileSettingsModel.h"
#include "LinkProfileSettingsView.h"
#include "LinkProfileWorkflow.h"
#include "Logger.h"
#include "MainLogText.h"
#include "MessageBoxes.h"
#include "CmykColorValue.h"
#include "RgbColorValue.h"
#include "Patch.h"
#include "PrinterProfileBuildBridge.h"
#include "ProfileSettingsInfo.h"
#include "ProfilesDirectory.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

#include "BoxTexts.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cmath>
#include <memory>

using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;

using lumeroc::test::eventually;

namespace {

QString linkLog()
{
    return lumeroc::test::logText(QCoreApplication::applicationName() + QStringLiteral("LinkLogger.txt"));
}

// A printer: the modelled press of the print preview, or the same press with duller paper (darker and
// yellower) and more dot gain.
std::array<double, 3> printed(const QVector<double>& cmyk, bool duller)
{
    static cmsHPROFILE press = cmsOpenProfileFromFile(
        QFile::encodeName(ProfilesDirectory::instance()->labPreviewProfilePath()).constData(), "r");
    static cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    static cmsHTRANSFORM t = cmsCreateTransform(press, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
    double in[4];
    for (int c = 0; c < 4; ++c) {
        const double v = cmyk[c] / 100.0;
        in[c] = 100.0 * (duller ? 1.0 - std::pow(1.0 - v, 1.35) : v);
    }
    cmsCIELab out;
    cmsDoTransform(t, in, &out, 1);
    if (duller) {
        out.L = out.L * 0.93;
        out.b += 4.0 * out.L / 100.0;
    }
    return {{out.L, out.a, out.b}};
}

// A measured chart (M2): a 5-step grid and a seeded spread in between.
void measuredChart(TestChartInfo& chart, bool duller)
{
    QList<KvCT::Patch> patches;
    auto add = [&](const QVector<double>& cmyk) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::CmykColorValue(cmyk));
        const auto lab = printed(cmyk, duller);
        patch.addMeasuredColor(2, new KvCT::LabColorValue(lab[0], lab[1], lab[2]));
        patches << patch;
    };
    const double steps[] = {0, 25, 50, 75, 100};
    for (double c : steps)
        for (double m : steps)
            for (double y : steps)
                for (double k : steps)
                    add({c, m, y, k});
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setPatches(patches, QStringLiteral("Core"));
    chart.setSelectedMeasurementCondition(2);
}

bool buildPrinter(const QString& path, bool duller)
{
    TestChartInfo chart;
    measuredChart(chart, duller);
    ProfileSettingsInfo settings;
    settings.setDefaults(true);
    settings.setColorSpace(1);
    settings.setInkLimit(300);
    settings.setAToBTableSize(0);
    settings.setBToATableSize(0);
    LightingInfo lighting;
    int status = -1;
    return PrinterProfileBuildBridge::instance()->createPrinterProfile(path, &settings, &lighting, &chart,
                                                                       chart.patches(), &status) &&
           status == 0;
}

class DeviceLinkTest : public lumeroc::test::TempHomeTest
{
protected:
    static void SetUpTestSuite()
    {
        printers = new QTemporaryDir;
        ASSERT_TRUE(buildPrinter(printerPath(0), false));
        ASSERT_TRUE(buildPrinter(printerPath(1), true));
    }
    static void TearDownTestSuite() { delete printers; }
    static QString printerPath(int side)
    {
        return printers->filePath(side ? QStringLiteral("duller.icc") : QStringLiteral("press.icc"));
    }

    void SetUp() override
    {
        previous = WorkFlow::setFactory([](eWorkflowType t) -> WorkFlow* {
            if (t == WorkflowDeviceLinkProfile)
                return new LinkProfileWorkflow;
            return new WorkFlow(t);
        });
        WorkFlow::setCurrentWorkflow(WorkflowDeviceLinkProfile);
    }
    void TearDown() override
    {
        delete WorkFlow::current();
        WorkFlow::setFactory(previous);
    }

    LinkProfileWorkflow* workflow() { return WorkFlow::currentLinkProfileWorkflow(); }
    QString file(const char* name) { return home.filePath(QString::fromLatin1(name)); }

    static QTemporaryDir* printers;
    WorkFlow::Factory previous;
    ScopedWorkflowType type{WorkflowDeviceLinkProfile, ChartColorSpaceCMYK};
    lumeroc::test::BoxTexts messages;
};

QTemporaryDir* DeviceLinkTest::printers = nullptr;

} // namespace

// The record's settings group as text, and strict reading: each entry of another kind or outside its
// range keeps the field's value and is logged; other keys and keys in another case are ignored.
TEST(LinkProfileInfo, KeysDefaultsAndStrictReading)
{
    LinkProfileInfo info;
    QMap<QString, QString> map;
    info.settingsToMap(map);
    EXPECT_EQ(41, map.size());
    EXPECT_EQ(41, LinkProfileInfo::settingsKeys().size());
    const QMap<QString, QString> defaults = {{"ProfileVersion", "1"},      {"LinkBlackGenerationType", "1"},
                                             {"SolidInkMappingBlack", "1"}, {"TotalInkCoverage", "400"},
                                             {"LinkTableSize", "2"},       {"IntelligentBlack", "1"},
                                             {"MaximumBlack", "0"},        {"SourceSmoothing", "100.000000"}};
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        EXPECT_EQ(it.value(), map.value(it.key())) << it.key().toStdString();
    }

    struct Case {
        const char* key;
        const char* text;
        bool accepted;
        QString field; // the field's text afterwards
    };
    const Case cases[] = {
        {"BlackStart", "45", true, "45"},         {"PreserveCyan", "2", true, "1"},
        {"PreserveCyan", "yes", false, "0"},      {"TotalInkCoverage", "lots", false, "400"},
        {"TotalInkCoverage", "0", false, "400"},  {"BlackCurve", "3", false, "0"},
        {"ColorMapping", "-1", false, "0"},       {"SourceSmoothing", "50", true, "50.000000"},
        {"SourceSmoothing", "nan", false, "100.000000"}, {"blackstart", "45", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        LinkProfileInfo r;
        EXPECT_EQ(c.accepted, r.settingsFromMap({{QString::fromLatin1(c.key), QString::fromLatin1(c.text)}}));
        QMap<QString, QString> after;
        r.settingsToMap(after);
        if (!c.field.isEmpty()) {
            EXPECT_EQ(c.field, after.value(QString::fromLatin1(c.key)));
        }
        QMap<QString, QString> others = after, reference;
        LinkProfileInfo().settingsToMap(reference);
        others.remove(QString::fromLatin1(c.key));
        reference.remove(QString::fromLatin1(c.key));
        EXPECT_EQ(reference, others) << "nothing else changes";
    }
    EXPECT_TRUE(linkLog().contains(QStringLiteral("Setting TotalInkCoverage has the value \"lots\"")));

    QMap<QString, QString> workflow;
    LinkProfileInfo().workflowToMap(workflow);
    EXPECT_EQ("SelectSourceProfile", workflow.value("WorkflowStep"));
    EXPECT_EQ("DeviceLinkProfile", workflow.value("LinkProfileName"));
    EXPECT_EQ("29", workflow.value("SourceColorSpace"));
    LinkProfileInfo r;
    r.workflowFromMap({{"WorkflowStep", "SelectDestinationProfile"}, {"WorkflowType", "Anything"}});
    EXPECT_EQ(44, r.workflowStep);
    r.workflowFromMap({{"WorkflowStep", "NoSuchStep"}});
    EXPECT_EQ(0, r.workflowStep);
    EXPECT_FALSE(r.workflowFromMap({{"DestinationColorSpace", "7"}}));
    EXPECT_EQ(29, r.destinationColorSpace);
}

// The table size by destination colour space, the ink-limit bound by both sides' spaces, and the
// engine's gamut mapping of each "ColorMapping".
TEST(LinkProfileWorkflowTables, GridPointsInkBoundAndMapping)
{
    struct Grid {
        int destination, size, points;
    };
    const Grid grids[] = {{9, 2, 17}, {29, 2, 0}, {5, 4, 45}, {13, 0, 6}, {14, 3, 8}, {15, 1, 4}, {16, 4, 6}, {9, 5, 0}};
    for (const Grid& g : grids) {
        LinkProfileWorkflow w;
        w.info().destinationColorSpace = g.destination;
        w.info().linkTableSize = g.size;
        EXPECT_EQ(g.points, w.linkTableGridPoints()) << g.destination << " size " << g.size;
    }
    struct Bound {
        int source, destination, limit;
    };
    const Bound bounds[] = {{5, 14, 600}, {9, 9, 400}, {29, 29, 400}, {16, 9, 800}};
    for (const Bound& b : bounds) {
        LinkProfileWorkflow w;
        w.info().sourceColorSpace = b.source;
        w.info().destinationColorSpace = b.destination;
        EXPECT_EQ(b.limit, w.maxTotalInkCoverage()) << b.source << " to " << b.destination;
    }
    const int codes[] = {KV_LINK_GAMUT_RELATIVE_BPC, KV_LINK_GAMUT_PERCEPTUAL, KV_LINK_GAMUT_ABSOLUTE,
                         KV_LINK_GAMUT_RELATIVE, -1};
    for (int mapping = 0; mapping < 5; ++mapping)
        EXPECT_EQ(codes[mapping], Cxf3LinkProfileFile1_1::gamutMappingCode(mapping)) << mapping;
}

// An RGB-to-CMYK link built by the document from an sRGB display's colours and the press keeps the
// settings' ink limit (Little CMS evaluates every node), and the same request with the sides swapped
// sets none (an RGB destination has no inks; the engine would refuse one).
TEST(LinkDocument, RgbToPrinterLinkKeepsTheInkLimit)
{
    QTemporaryDir dir;
    LinkBuildRequest request;
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51) {
                KvCT::Patch patch;
                patch.addTargetColor(new KvCT::RgbColorValue(QVector<double>{double(r), double(g), double(b)}));
                const double rgb[3] = {r / 255.0, g / 255.0, b / 255.0};
                cmsCIELab v;
                cmsDoTransform(toLab, rgb, &v, 1);
                patch.addMeasuredColor(2, new KvCT::LabColorValue(v.L, v.a, v.b));
                request.sides[0].patches << patch;
            }
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    TestChartInfo press;
    measuredChart(press, false);
    request.sides[0].colorSpace = KV_CS_RGB;
    request.sides[0].condition = 2;
    request.sides[0].profilePath = QStringLiteral("/profiles/display.icc");
    request.sides[1].colorSpace = KV_CS_CMYK;
    request.sides[1].patches = press.patchList();
    request.sides[1].condition = 2;
    request.sides[1].profilePath = QStringLiteral("/profiles/press.icc");
    request.linkType = 1; // black generation of the destination: with an RGB source it sets nothing
    request.totalInkCoverage = 250;
    request.gridPoints = 9;
    LinkProfileInfo().settingsToMap(request.settings);
    const QString path = dir.filePath(QStringLiteral("rgb.icc"));
    Cxf3LinkProfileFile1_1 document(nullptr);
    int status = -1;
    ASSERT_TRUE(document.createLinkProfile(request, path, status, nullptr)) << "status " << status;
    EXPECT_EQ(0, status);
    cmsHPROFILE h = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    ASSERT_TRUE(h);
    cmsHTRANSFORM t = cmsCreateTransform(h, TYPE_RGB_DBL, nullptr, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    ASSERT_TRUE(t);
    double largest = 0;
    for (int r = 0; r < 9; ++r)
        for (int g = 0; g < 9; ++g)
            for (int b = 0; b < 9; ++b) {
                const double rgb[3] = {r / 8.0, g / 8.0, b / 8.0};
                double cmyk[4];
                cmsDoTransform(t, rgb, cmyk, 1);
                largest = std::max(largest, cmyk[0] + cmyk[1] + cmyk[2] + cmyk[3]);
            }
    cmsDeleteTransform(t);
    cmsCloseProfile(h);
    EXPECT_LE(largest, 250.01);
    EXPECT_GT(largest, 200.0);

    KvLinkProfileParamsRef params = nullptr;
    std::swap(request.sides[0], request.sides[1]);
    request.linkType = 0; // the engine refuses an ink limit for an RGB output
    EXPECT_TRUE(document.linkProfileParams(request, params)) << "no ink limit for an RGB destination";
    if (params)
        KvLinkProfileParamsRelease(params);
}

// A settings document of a changed record passes the schema and restores every setting; a file that
// is not CxF fails with the read message.
TEST_F(DeviceLinkTest, SettingsDocumentRoundTrip)
{
    LinkProfileInfo info;
    info.colorMapping = 2;
    info.preserve[InkMagenta] = true;
    info.toneRange[InkRed] = 12;
    info.totalInkCoverage = 280;
    info.destinationSmoothing = 62.5;
    QMap<QString, QString> map;
    info.settingsToMap(map);
    const QString path = file("settings.lsxf");
    {
        std::unique_ptr<Cxf3LinkProfileSettingsFile> doc(Cxf3LinkProfileSettingsFile::create(path, 3));
        ASSERT_TRUE(doc->saveProfileSettings(map));
        ASSERT_TRUE(doc->writeFile(path));
    }
    EXPECT_EQ(QString(), cxftest::schemaErrors({path}));
    std::unique_ptr<Cxf3LinkProfileSettingsFile> doc(Cxf3LinkProfileSettingsFile::create(path, 3));
    QMap<QString, QString> back;
    ASSERT_TRUE(doc->loadProfileSettings(back));
    LinkProfileInfo restored;
    EXPECT_TRUE(restored.settingsFromMap(back));
    EXPECT_EQ(info, restored);

    QFile junk(file("junk.lsxf"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a document");
    junk.close();
    std::unique_ptr<Cxf3LinkProfileSettingsFile> bad(Cxf3LinkProfileSettingsFile::create(junk.fileName(), 3));
    QMap<QString, QString> none;
    EXPECT_FALSE(bad->loadProfileSettings(none));
}

// Both printers load (a display profile is refused without a message), the link builds through the
// profile-creation thread into the model's temporary path, and Little CMS reads it as a CMYK link
// carrying the settings and both profiles' paths; the reader gives its table. A stop ends the build
// false with the engine's stop status and no file.
TEST_F(DeviceLinkTest, BuildsAndStopsALink)
{
    LinkProfileWorkflow* w = workflow();
    ASSERT_TRUE(w);
    LinkProfileModel* model = w->profileModel();
    EXPECT_FALSE(model->isDataComplete());
    EXPECT_FALSE(w->loadProfile(0, ProfilesDirectory::instance()->srgbProfilePath()));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(29, w->info().sourceColorSpace);
    ASSERT_TRUE(w->loadProfile(0, printerPath(0)));
    ASSERT_TRUE(w->loadProfile(1, printerPath(1)));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(9, w->info().destinationColorSpace);
    EXPECT_EQ(2, w->measurementCondition(1));
    EXPECT_TRUE(w->hasOwnData(0));
    EXPECT_TRUE(model->isDataComplete());
    EXPECT_EQ(17, w->linkTableGridPoints());
    w->info().linkTableSize = 1;
    w->info().linkBlackGenerationType = 0;
    w->info().totalInkCoverage = 280;

    const QString link = file("link.icc");
    model->tempProfilePath() = link;
    {
        CreateProfileThread thread(WorkflowDeviceLinkProfile);
        QSignalSpy finished(&thread, &CreateProfileThread::sgProfilingThreadFinished);
        ASSERT_TRUE(thread.startLinkBuild(nullptr, link));
        ASSERT_TRUE(eventually([&] { return !finished.isEmpty(); }, 120000));
        EXPECT_TRUE(finished.first().at(0).toBool());
        EXPECT_EQ(0, finished.first().at(1).toInt());
    }
    cmsHPROFILE h = cmsOpenProfileFromFile(QFile::encodeName(link).constData(), "r");
    ASSERT_TRUE(h);
    EXPECT_EQ(cmsSigLinkClass, cmsGetDeviceClass(h));
    EXPECT_EQ(cmsSigCmykData, cmsGetPCS(h));
    QMap<QString, QString> meta;
    if (auto* dict = static_cast<cmsHANDLE>(cmsReadTag(h, cmsSigMetaTag)))
        for (const cmsDICTentry* e = cmsDictGetEntryList(dict); e; e = cmsDictNextEntry(e))
            meta.insert(QString::fromWCharArray(e->Name), QString::fromWCharArray(e->Value));
    cmsCloseProfile(h);
    EXPECT_EQ("280", meta.value("TotalInkCoverage"));
    EXPECT_EQ(printerPath(0), meta.value("DeviceLinkSourceProfileName"));
    EXPECT_EQ(printerPath(1), meta.value("DeviceLinkDestinationProfileName"));

    LinkProfileReader reader;
    EXPECT_FALSE(reader.open(file("missing.icc")));
    EXPECT_EQ(29, reader.inputColorSpace());
    ASSERT_TRUE(reader.open(link));
    EXPECT_EQ(4, reader.inputChannelKind());
    EXPECT_EQ(4, reader.outputChannelKind());
    QList<double> table;
    int points = 0;
    ASSERT_TRUE(reader.renderedTable(table, points));
    EXPECT_EQ(7, points);
    EXPECT_EQ(7 * 7 * 7 * 7 * 4, table.size());
    EXPECT_TRUE(reader.close());
    EXPECT_FALSE(reader.open(printerPath(0)));
    EXPECT_TRUE(linkLog().contains(QStringLiteral("Failed to open the link profile. Error code:")));

    // A stop while the engine works.
    QFile::remove(link);
    w->info().linkTableSize = 4;
    CreateProfileThread thread(WorkflowDeviceLinkProfile);
    QSignalSpy finished(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    QSignalSpy progress(w, &LinkProfileWorkflow::sgUpdateProgressValue);
    ASSERT_TRUE(thread.startLinkBuild(nullptr, link));
    ASSERT_TRUE(eventually([&] {
        w->onProfileTimeout();
        return !progress.isEmpty() || !finished.isEmpty();
    }, 120000));
    EXPECT_TRUE(w->cancelBuild());
    ASSERT_TRUE(eventually([&] { return !finished.isEmpty(); }, 5000));
    EXPECT_FALSE(finished.first().at(0).toBool());
    EXPECT_EQ(CX_ABORTED, finished.first().at(1).toInt());
    EXPECT_FALSE(QFile::exists(link));
    const QString log = linkLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Device link profile build canceled.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Done with LinkProfileWorkflow::createProfile()")));
    progress.clear();
    w->onProfileTimeout();
    EXPECT_TRUE(progress.isEmpty()) << "no build, no progress";
}

// A workflow document saved with both sides passes the schema and, dropped on the workflow model,
// reaches a device-link workflow object with the same settings and sides; the settings of the last
// link come back in the next activation. With the destination gone, the load fails and says so
// after a second.
TEST_F(DeviceLinkTest, WorkflowDocumentOpensThroughTheWorkflowModel)
{
    LinkProfileWorkflow* w = workflow();
    ASSERT_TRUE(w->loadProfile(0, printerPath(0)));
    ASSERT_TRUE(w->loadProfile(1, printerPath(1)));
    w->info().blackStart = 42;
    w->info().preserve[InkBlack] = true;
    w->setIntOption(43);
    const LinkProfileInfo saved = w->info();
    const QString path = file("link.lwxf");
    QMap<QString, QString> unused;
    ASSERT_TRUE(w->save(path, unused));
    EXPECT_EQ(QString(), cxftest::schemaErrors({path}));

    WorkFlow::setCurrentWorkflow(WorkflowDeviceLinkProfile);
    EXPECT_EQ(45, workflow()->info().workflowStep);
    WorkflowModel model(nullptr, nullptr, nullptr);
    QSignalSpy loaded(&model, &WorkflowModel::sgWorkflowLoaded);
    model.onWorkflowDropped(path);
    ASSERT_EQ(1, loaded.size());
    EXPECT_TRUE(loaded.first().at(0).toBool()) << model.lastLoadError().toStdString();
    LinkProfileWorkflow* opened = workflow();
    ASSERT_TRUE(opened);
    EXPECT_EQ(saved, opened->info());
    EXPECT_TRUE(opened->isSideLoaded(0));
    EXPECT_TRUE(opened->isSideLoaded(1));
    EXPECT_TRUE(opened->loadNotice().isEmpty()) << "both profiles are there";

    // The settings carry over through the user's data folder, not the shared temporary one.
    WorkFlow::setCurrentWorkflow(WorkflowDeviceLinkProfile);
    ASSERT_TRUE(WorkflowModel::typeName(20).size() > 0);
    EXPECT_TRUE(LinkProfileWorkflow::lastSettingsPath().startsWith(home.path()));
    workflow()->attachMeasurementPage();
    EXPECT_EQ(42, workflow()->info().blackStart);
    EXPECT_TRUE(workflow()->info().sourceProfileName.isEmpty());

    const QString gone = printers->filePath(QStringLiteral("gone.icc"));
    ASSERT_TRUE(QFile::copy(printerPath(1), gone));
    LinkProfileWorkflow* w2 = workflow();
    ASSERT_TRUE(w2->loadProfile(0, printerPath(0)));
    ASSERT_TRUE(w2->loadProfile(1, gone));
    const QString second = file("gone.lwxf");
    ASSERT_TRUE(w2->save(second, unused));
    ASSERT_TRUE(QFile::remove(gone));
    LinkProfileWorkflow fresh;
    QMap<QString, QString> attributes;
    EXPECT_FALSE(fresh.load(second, attributes));
    EXPECT_EQ(printerPath(0), fresh.info().sourceProfileName);
    EXPECT_EQ(QStringLiteral("Destination Profile not found: %1").arg(gone), fresh.loadNotice());
}

// The link types the settings page offers for the two profiles' colour spaces and data flags.
TEST(LinkSettingsTables, LinkTypesOfferedByColourSpaces)
{
    const struct {
        int source, destination;
        bool sourceData, destinationData;
        QList<int> offered;
    } cases[] = {
        {5, 5, true, true, {0, 5}},          // both RGB
        {5, 5, false, true, {0}},
        {29, 9, true, true, {0, 5}},         // no source yet
        {9, 29, false, false, {0}},
        {5, 9, true, true, {1, 3, 4, 5}},    // RGB to CMYK
        {9, 9, true, false, {2, 3, 4}},      // the destination without this program's data
        {9, 9, true, true, {1, 2, 3, 4, 5}},
        {9, 14, false, true, {1, 2, 3, 4}},  // to CMYK + 2
        {9, 5, true, true, {0, 5}},          // to RGB
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2, data %3 %4").arg(c.source).arg(c.destination).arg(c.sourceData).arg(c.destinationData).toStdString());
        EXPECT_EQ(c.offered, LinkProfileSettingsView::linkTypeNames(c.source, c.destination, c.sourceData,
                                                                   c.destinationData).keys());
    }
    EXPECT_EQ(QStringLiteral("Color, Use Destination Black Generation (default)"),
              LinkProfileSettingsView::allLinkTypeNames().value(1));
    EXPECT_EQ(3, LinkProfileSettingsView::solidInkMappingNames(true).size());
    EXPECT_EQ(2, LinkProfileSettingsView::solidInkMappingNames(false).size());
}

// The black curve of the settings: 200 points at positions spread evenly from 0 to 100, which follow
// the engine's preset curve between its points (linear interpolation of the preset as the judge); a
// start of 0 drops the preset's first point; none without a device-link workflow.
TEST_F(DeviceLinkTest, BlackCurveFollowsThePresetOverTheWholeRange)
{
    LinkProfileWorkflow* w = workflow();
    ASSERT_TRUE(w);
    const QList<double> positions = LinkProfileSettingsModel::samplePositions();
    ASSERT_EQ(200, positions.size());
    EXPECT_DOUBLE_EQ(0.0, positions.first());
    EXPECT_DOUBLE_EQ(100.0, positions.last());
    for (int i = 1; i < positions.size(); ++i)
        ASSERT_GT(positions[i], positions[i - 1]);

    const struct {
        int start, maxBlack, curve;
    } cases[] = {{30, 100, 0}, {10, 80, 1}, {50, 95, 2}, {0, 100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("start %1 max %2 curve %3").arg(c.start).arg(c.maxBlack).arg(c.curve).toStdString());
        w->info().blackStart = c.start;
        w->info().maxBlack = c.maxBlack;
        w->info().blackCurve = c.curve;
        QSignalSpy spy(w->settingsModel(), &LinkProfileSettingsModel::sgUpdateCurve);
        w->settingsModel()->updateBlackCurve();
        ASSERT_EQ(1, spy.size());
        const auto curve = spy.first().at(0).value<QList<BlackCoordinate>>();
        ASSERT_EQ(200, curve.size());
        for (int k = 0; k < 200; ++k)
            ASSERT_DOUBLE_EQ(positions[k], curve[k].y());
        QList<BlackCoordinate> preset = CorvexSDKWrapper::presetBlackCurve(
            c.maxBlack, c.start, LinkProfileSettingsModel::presetCurveCode(c.curve));
        ASSERT_GE(preset.size(), 2);
        if (c.start == 0)
            preset.removeFirst();
        // Between two preset points the sampled curve stays near the straight line through them.
        for (int k = 0; k < 200; ++k) {
            const double y = curve[k].y();
            for (int i = 1; i < preset.size(); ++i) {
                const BlackCoordinate a = preset[i - 1], b = preset[i];
                if (y < a.y() || y > b.y() || b.y() - a.y() < 1e-9)
                    continue;
                const double linear = a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y());
                EXPECT_NEAR(linear, curve[k].x(), 4.0) << "at " << y;
                break;
            }
        }
        EXPECT_NEAR(double(c.maxBlack), curve.last().x(), 1.5) << "the darkest tone takes the maximum black";
    }

    // Another workflow current: nothing.
    LinkProfileSettingsModel model;
    QSignalSpy spy(&model, &LinkProfileSettingsModel::sgUpdateCurve);
    WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
    model.updateBlackCurve();
    EXPECT_TRUE(spy.isEmpty());
}
