// The display QA steps: the reference model (display selection, the active-profile check, the
// reference file kept whole when a save fails), the measurement-file pane, the reference page (a
// dropped file becomes the "Custom" reference) and the measurement page (its grid, when Start is on,
// and that a run reported done without a complete measurement is not done). Profiles are made by
// Little CMS; its transforms and xmllint judge what the program writes.
#include "CustomPatchSetModel.h"
#include "CxfSchemaCheck.h"
#include "Cxf3PatchSetFile.h"
#include "CxfWrapper.h"
#include "Cxf3MeasurementFile1_1.h"
#include "Customization.h"
#include "CurrentWorkflow.h"
#include "Logger.h"
#include "MainLogText.h"
#include "TestChartInfo.h"
#include "BaseDeviceView.h"
#include "DeviceDisplayMeasurementBase.h"
#include "DeviceSettings.h"
#include "DeviceStatusControlBase.h"
#include "DisplayDeviceFactory.h"
#include "DisplayMeasureQAPatchesModel.h"
#include "DisplayQATrendsModel.h"
#include "DisplayMeasurementSequence.h"
#include "DisplayModelFactory.h"
#include "DisplayQAMeasurementModel.h"
#include "DisplayQAMeasurementView.h"
#include "DisplayQAReferenceInfo.h"
#include "DisplayQAReferenceModel.h"
#include "DisplayQAReferenceView.h"
#include "DisplayStandardPatchSetModel.h"
#include "StandardSetFiles.h"
#include "SrgbDisplayProfile.h"
#include "StyledSnapshot.h"
#include "TempHome.h"
#include "DisplayTestSupport.h"

#include "ColorChart.h"
#include "ColorSample.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayProfileOptionsInfo.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "RgbColorValue.h"
#include "BoxTexts.h"
#include "PublishedTi3.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"
#include "ExpectRead.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <vector>
#include <sys/resource.h>

using namespace displaytest;
using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;

namespace {

using lumeroc::test::writeSrgbDisplayProfile;

// Device RGB (0-255) of a D50 Lab through the profile, relative colorimetric, by Little CMS.
// Little CMS's RGB (0-255) of Lab colours through a display profile, relative colorimetric; one
// transform for every colour asked (the printed charts ask for thousands).
class LcmsRgb
{
public:
    explicit LcmsRgb(const QString& profilePath)
    {
        cmsHPROFILE rgb = cmsOpenProfileFromFile(profilePath.toLocal8Bit().constData(), "r");
        cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
        m_transform = cmsCreateTransform(labProfile, TYPE_Lab_DBL, rgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsCloseProfile(labProfile);
        cmsCloseProfile(rgb);
        EXPECT_TRUE(m_transform) << profilePath.toStdString();
    }
    ~LcmsRgb()
    {
        if (m_transform)
            cmsDeleteTransform(m_transform);
    }
    LcmsRgb(const LcmsRgb&) = delete;
    LcmsRgb& operator=(const LcmsRgb&) = delete;
    std::array<double, 3> operator()(const double lab[3]) const
    {
        const cmsCIELab in{lab[0], lab[1], lab[2]};
        double out[3] = {};
        if (m_transform)
            cmsDoTransform(m_transform, &in, out, 1);
        return {out[0] * 255, out[1] * 255, out[2] * 255};
    }

private:
    cmsHTRANSFORM m_transform = nullptr;
};

// A reference patch: RGB target and a Lab reference colour (M2).
KvCT::Patch referencePatch(int r, int g, int b, double L, double a, double bb)
{
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::RgbColorValue(r, g, b));
    patch.addMeasuredColor(2, new KvCT::LabColorValue(L, a, bb));
    return patch;
}

PatchList_t referencePatches()
{
    return {referencePatch(255, 255, 255, 96, 0.5, -1), referencePatch(200, 40, 40, 45, 55, 35),
            referencePatch(40, 160, 60, 58, -50, 40), referencePatch(60, 80, 200, 38, 20, -60),
            referencePatch(128, 128, 128, 54, 0, 0)};
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Writes larger than the limit fail (EFBIG instead of the signal) while the object lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

class QAPages : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    lumeroc::test::BoxTexts boxes;
    DisplayQAReferenceInfo record;
    DisplayProfileOptionsInfo options;
    DisplayQAReferenceModel model{&record, &options};
        const QString ours = writeSrgbDisplayProfile(dir.filePath("ours.icc"), true, "Quorlen");

    // The five reference patches saved under the name in the workspace's reference folder of the
    // workflow in force, the record left without them; the file's path, empty where it was not saved.
    QString savedWorkspaceReference(const QString& fileName)
    {
        const QDir folder(WorkspaceUtilities::displayQAReferenceMeasurementsFolder());
        if (!folder.mkpath(QStringLiteral(".")))
            return QString();
        const QString path = folder.filePath(fileName);
        record.referencePatches = referencePatches();
        const bool saved = model.saveReferenceFile(path);
        record.referencePatches.clear();
        return saved ? path : QString();
    }

    // The reference page shown with our profile active: the first standard's 24 patches come.
    void showWithOurProfile(DisplayQAReferenceView& page)
    {
        page.show();
        record.activeProfilePath = ours;
        page.onUpdateView(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return record.referencePatches.size() == 24; }, 10000));
    }

    // The standard at `index` picked on the page as a user picks it, until its `patches` come.
    void pickStandard(DisplayQAReferenceView& page, int index, int patches)
    {
        page._standardComboBox->setCurrentIndex(index);
        page.on__standardComboBox_activated(index);
        ASSERT_TRUE(QTest::qWaitFor([&] { return record.referencePatches.size() == patches; }, 20000));
    }
};

// A sequence that records its start and ends when told.
class StandInSequence : public DisplayMeasurementSequence
{
public:
    void startSequence(int displayIndex) override { starts << displayIndex; }
    void startSequenceWithCalibration(bool, bool) override { starts << -100; }
    void onCalibrationDone(int, int) override {}
    QList<int> starts;
};

// A table of data/colorimetry (wavelength, then columns) as wavelength -> values.
std::map<int, std::vector<double>> colorimetryTable(const QString& name)
{
    std::map<int, std::vector<double>> table;
    QFile file(QStringLiteral(LUMEROC_DATA_DIR "/colorimetry/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return table;
    file.readLine();   // the heading
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(',');
        std::vector<double> values;
        for (int i = 1; i < fields.size(); ++i)
            values.push_back(fields[i].toDouble());
        table[fields[0].toInt()] = values;
    }
    return table;
}

// CIELAB (D50, 2 degree observer) of a reflectance sampled from 380 nm in 10 nm steps, after CIE 15:
// the reflectance interpolated linearly onto the 1 nm grid of the tables (360-830 nm, the end values
// held outside the samples), the tristimulus sums normalised by the illuminant's Y.
std::array<double, 3> cie15Lab(const std::vector<double>& reflectance)
{
    static const auto cmf = colorimetryTable(QStringLiteral("cie1931_2deg_1nm.csv"));
    static const auto d50 = colorimetryTable(QStringLiteral("cie_illuminant_D50_1nm.csv"));
    double xyz[3] = {0, 0, 0}, white[3] = {0, 0, 0};
    for (int wl = 360; wl <= 830; ++wl) {
        const double pos = (wl - 380) / 10.0;
        double r = 0;
        if (pos <= 0)
            r = reflectance.front();
        else if (pos >= reflectance.size() - 1)
            r = reflectance.back();
        else {
            const int k = int(pos);
            r = reflectance[std::size_t(k)] + (pos - k) * (reflectance[std::size_t(k) + 1] - reflectance[std::size_t(k)]);
        }
        const double s = d50.at(wl)[0];
        const std::vector<double>& observer = cmf.at(wl);
        for (int c = 0; c < 3; ++c) {
            xyz[c] += r * s * observer[std::size_t(c)];
            white[c] += s * observer[std::size_t(c)];
        }
    }
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The spectra of the resource file as written, read here with Qt's XML reader.
std::vector<std::vector<double>> resourceSpectra()
{
    std::vector<std::vector<double>> spectra;
    QFile file(QStringLiteral(LUMEROC_SOURCE_DIR "/lumeroc/patchsets/resources/tintgrid24_spectral.cxf"));
    if (!file.open(QIODevice::ReadOnly))
        return spectra;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("ReflectanceSpectrum")) {
            EXPECT_EQ(xml.attributes().value(QStringLiteral("StartWL")), QLatin1String("380"));
            std::vector<double> values;
            for (const QString& v : xml.readElementText().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                values.push_back(v.toDouble());
            spectra.push_back(values);
        } else if (!xml.isStartElement()) {
            xml.readNext();
        }
    }
    return spectra;
}

using lumeroc::test::mainLogDuring;

// The spectrum (380-730 nm in 10 nm steps) and Lab of a patch's measurement of one condition.
bool measurementOf(const KvCT::Patch& patch, int condition, std::vector<double>& spectrum, std::array<double, 3>& lab)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(condition, measured) || !measured)
        return false;
    if (!measured->colorValue(KV_CS_SPECTRAL, value) || !value)
        return false;
    const QVector<double> s = value->coordinates();
    spectrum.assign(s.begin(), s.end());
    if (!measured->colorValue(KV_CS_LAB, value) || !value || value->coordinates().size() != 3)
        return false;
    lab = {value->coordinates()[0], value->coordinates()[1], value->coordinates()[2]};
    return true;
}

std::array<double, 3> targetOf(const KvCT::Patch& patch, int space)
{
    KvCT::ColorValue* value = nullptr;
    if (!patch.targetColorValue(space, value) || !value || value->coordinates().size() < 3)
        return {-1, -1, -1};
    return {value->coordinates()[0], value->coordinates()[1], value->coordinates()[2]};
}

} // namespace

// --- the Tintgrid reference target ----------------------------------------------------------------

// Its 24 patches: each patch's Lab equals CIE 15 computed here from the resource's own spectra,
// its RGB target is Little CMS's for that Lab through the display's profile; the Mini is the same
// target; the printed-chart standards and a missing profile fail.
TEST_F(QAPages, TheTintgridTargetFollowsItsSpectra)
{
    const std::vector<std::vector<double>> spectra = resourceSpectra();
    ASSERT_EQ(spectra.size(), 24u);
    DisplayStandardPatchSetModel standard;
    EXPECT_EQ(standard.standardPatchSetType(), 4);
    bool hasReferences = true;
    EXPECT_FALSE(standard.loadStandardPatchSet(4, hasReferences)) << "no display profile";
    EXPECT_TRUE(standard.patches().isEmpty());

    standard.setTargetColorProfilePath(ours);
    const LcmsRgb lcmsRgb(ours);
    QSignalSpy changed(&standard, &BasePatchSetModel::sgPatchesChanged);
    ASSERT_TRUE(standard.loadStandardPatchSet(4, hasReferences));
    EXPECT_FALSE(hasReferences);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(standard.measurementCondition(), 5) << "the target's colours are emissive";
    EXPECT_EQ(standard.patchSetName(), QString::fromUtf8("Tintgrid\u00ae 24 Patch"));
    ASSERT_EQ(standard.patches().size(), 24);
    double worstLab = 0, worstRgb = 0;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(spectra[std::size_t(i)].size(), 36u);
        const std::array<double, 3> expected = cie15Lab(spectra[std::size_t(i)]);
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* lab = nullptr;
        ASSERT_TRUE(standard.patches()[i].measuredColor(5, measured));
        ASSERT_TRUE(measured->colorValue(KV_CS_LAB, lab) && lab);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(lab->coordinates()[c], expected[std::size_t(c)], 0.01);
            worstLab = std::max(worstLab, std::abs(lab->coordinates()[c] - expected[std::size_t(c)]));
        }
        KvCT::ColorValue* rgb = nullptr;
        ASSERT_TRUE(standard.patches()[i].targetColorValue(KV_CS_RGB, rgb) && rgb);
        const double in[3] = {expected[0], expected[1], expected[2]};
        const std::array<double, 3> lcms = lcmsRgb(in);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(rgb->coordinates()[c], std::clamp(lcms[std::size_t(c)], 0.0, 255.0), 1.0);
            worstRgb = std::max(worstRgb, std::abs(rgb->coordinates()[c] - std::clamp(lcms[std::size_t(c)], 0.0, 255.0)));
        }
    }
    std::cout << "Tintgrid: worst Lab difference to CIE 15 " << worstLab << ", worst RGB difference to Little CMS "
              << worstRgb << "\n";
    // Back the other way: every RGB target inside the display's gamut is, through Little CMS, the
    // colour of its spectrum.
    {
        cmsHPROFILE rgbProfile = cmsOpenProfileFromFile(ours.toLocal8Bit().constData(), "r");
        cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM back = cmsCreateTransform(rgbProfile, TYPE_RGB_DBL, labProfile, TYPE_Lab_DBL,
                                                INTENT_RELATIVE_COLORIMETRIC, 0);
        int inGamut = 0;
        double worstDe = 0;
        for (int i = 0; i < 24; ++i) {
            const std::array<double, 3> expected = cie15Lab(spectra[std::size_t(i)]);
            const double in[3] = {expected[0], expected[1], expected[2]};
            const std::array<double, 3> lcms = lcmsRgb(in);
            // Little CMS clips at the gamut's faces: a channel at 0 or 255 marks a colour outside.
            if (*std::min_element(lcms.begin(), lcms.end()) <= 0 || *std::max_element(lcms.begin(), lcms.end()) >= 255)
                continue;
            ++inGamut;
            KvCT::ColorValue* rgb = nullptr;
            ASSERT_TRUE(standard.patches()[i].targetColorValue(KV_CS_RGB, rgb) && rgb);
            const double device[3] = {rgb->coordinates()[0] / 255, rgb->coordinates()[1] / 255, rgb->coordinates()[2] / 255};
            cmsCIELab lab{};
            cmsDoTransform(back, device, &lab, 1);
            const cmsCIELab spectral{expected[0], expected[1], expected[2]};
            const double de = cmsCIE2000DeltaE(&lab, &spectral, 1, 1, 1);
            EXPECT_LE(de, 0.5) << i;
            worstDe = std::max(worstDe, de);
        }
        cmsDeleteTransform(back);
        cmsCloseProfile(labProfile);
        cmsCloseProfile(rgbProfile);
        std::cout << "Tintgrid: " << inGamut << " of 24 patches in gamut, worst CIEDE2000 back through Little CMS "
                  << worstDe << "\n";
        EXPECT_GE(inGamut, 12);
    }

    const PatchList_t first = standard.patches();
    ASSERT_TRUE(standard.loadStandardPatchSet(5, hasReferences));
    EXPECT_FALSE(hasReferences);
    ASSERT_EQ(standard.patches().size(), first.size());
    for (int c : {-1, 6}) {
        bool references = false;
        const QString log = mainLogDuring([&] { EXPECT_FALSE(standard.loadStandardPatchSet(c, references)) << c; });
        EXPECT_TRUE(references);
        EXPECT_TRUE(log.contains(QStringLiteral("Unsupported standardPatchSetType"))) << c;
    }
    standard.resetStandard();
    EXPECT_EQ(standard.standardPatchSetType(), 4);
    EXPECT_TRUE(standard.patches().isEmpty());
}

// The reference page offers the Tintgrid target (and its Mini in this edition) beside the
// printed-chart standards, and takes the Tintgrid patches as the reference.
TEST_F(QAPages, TheReferencePageOffersTheTintgridTarget)
{
    const ScopedWorkflowType workflow(WorkflowDisplayQA, ChartColorSpaceRGB);
    DisplayQAReferenceView page(&model, nullptr);
    page.resize(1200, 800);
    // Shown under an X server, the page selects the display it sits on (which has no profile here);
    // the active profile is set after that, as a profiling run leaves it.
    ASSERT_NO_FATAL_FAILURE(showWithOurProfile(page));
    auto* items = qobject_cast<QStandardItemModel*>(page._standardComboBox->model());
    ASSERT_TRUE(items);
    ASSERT_EQ(items->rowCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(items->item(i)->isEnabled()) << i;
    EXPECT_EQ(items->item(5)->text(), QString::fromUtf8("Torvane Tintgrid\u00ae Classic Mini"));
    EXPECT_EQ(page._standardComboBox->currentIndex(), 4);
    EXPECT_FALSE(page._referencesComboBox->isVisible());
    EXPECT_EQ(record.referenceCondition, 5) << "compared as emissive colours";
    lumeroc::test::styledSnapshot(page, QStringLiteral("qa_reference_tintgrid.png"),
                                  QStringLiteral(LUMEROC_SOURCE_DIR "/lumeroc/resources/stylesheet.qss"));
}

// --- the printed-chart standards -------------------------------------------------------------------

// Each printed-chart standard reads its chart file from its workspace folder (put there from the
// build's documents) and changes nothing shown until a reference is loaded; a reference gives each
// patch the M2 reading of the lab's print (its Lab as CIE 15 computes it from the spectrum held) and,
// as target beside its CMYK values, Little CMS's RGB of that Lab through the display's profile.
// Chart files and references pass the CxF3 schema (xmllint).
TEST_F(QAPages, ThePrintedChartStandardsTakeTheirColoursFromTheLabsPrint)
{
    const ScopedWorkflowType workflow(WorkflowDisplayQA, ChartColorSpaceRGB);
    struct Standard {
        int type;
        int patches;
        QString folder;
    };
    const Standard standards[] = {
        {0, 54, WorkspaceUtilities::wedgeLayoutsFolder(ChartColorSpaceCMYK)},
        {1, 72, WorkspaceUtilities::wedgeLayoutsFolder(ChartColorSpaceCMYK)},
        {2, 1617, WorkspaceUtilities::testChartsFolder(ChartColorSpaceCMYK)},
        {3, 928, WorkspaceUtilities::testChartsFolder(ChartColorSpaceCMYK)},
    };
    DisplayStandardPatchSetModel standard;
    standard.setTargetColorProfilePath(ours);
    const LcmsRgb lcmsRgb(ours);
    const QStringList references = DisplayStandardPatchSetModel::referenceNames(2);
    ASSERT_TRUE(references.contains(QStringLiteral("Lab print - Bright white"))) << references.join(", ").toStdString();
    ASSERT_TRUE(references.contains(QStringLiteral("Lab print - Natural")));
    for (const QString& name : {QStringLiteral("Lab print - Bright white"), QStringLiteral("Lab print - Natural")}) {
        const QString path = WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK) + name + ".mxf";
        EXPECT_EQ(schemaErrors(path), QString()) << name.toStdString();
    }
    for (const Standard& c : standards) {
        SCOPED_TRACE(c.type);
        bool hasReferences = false;
        QSignalSpy changed(&standard, &BasePatchSetModel::sgPatchesChanged);
        const PatchList_t before = standard.patches();
        bool chosen = false;
        const QString log = mainLogDuring([&] { chosen = standard.loadStandardPatchSet(c.type, hasReferences); });
        ASSERT_TRUE(chosen) << log.toStdString();
        EXPECT_TRUE(hasReferences);
        EXPECT_EQ(changed.size(), 0);
        EXPECT_EQ(standard.patches().size(), before.size()) << "nothing shown changes before a reference";
        ASSERT_EQ(standard.standardPatches().size(), c.patches);
        const QStringList charts = QDir(c.folder).entryList({QStringLiteral("*.txf")}, QDir::Files);
        ASSERT_EQ(charts.filter(QStringLiteral(" ")).size(), charts.size());
        bool inFolder = false;
        for (const QString& chart : charts)
            if (c.type == 0 ? chart.startsWith("IDEAlliance") : c.type == 1 ? chart.startsWith("Ugra")
                                                                 : c.type == 2 ? chart.startsWith("IT8.7-4")
                                                                               : chart.startsWith("IT8.7-3")) {
                inFolder = true;
                EXPECT_EQ(schemaErrors(QDir(c.folder).filePath(chart)), QString()) << chart.toStdString();
            }
        EXPECT_TRUE(inFolder);

        ASSERT_TRUE(standard.loadReferenceFile(QStringLiteral("Lab print - Bright white")));
        EXPECT_EQ(changed.size(), 1);
        EXPECT_EQ(standard.patchSetName(), QStringLiteral("Lab print - Bright white"));
        EXPECT_EQ(standard.referenceCondition(), 2);
        ASSERT_EQ(standard.patches().size(), c.patches);
        double worstLab = 0, worstRgb = 0;
        for (int i = 0; i < c.patches; ++i) {
            const KvCT::Patch& patch = standard.patches()[i];
            std::vector<double> spectrum;
            std::array<double, 3> lab{};
            ASSERT_TRUE(measurementOf(patch, 2, spectrum, lab)) << i << " " << patch.measurementConditionsText().toStdString();
            EXPECT_EQ(patch.measurementCount(), 1) << "the shown patch holds the reading it shows, " << i;
            ASSERT_EQ(spectrum.size(), 36u);
            const std::array<double, 3> expected = cie15Lab(spectrum);
            const double in[3] = {expected[0], expected[1], expected[2]};
            const std::array<double, 3> lcms = lcmsRgb(in);
            const std::array<double, 3> rgb = targetOf(patch, KV_CS_RGB);
            for (int k = 0; k < 3; ++k) {
                worstLab = std::max(worstLab, std::abs(lab[std::size_t(k)] - expected[std::size_t(k)]));
                worstRgb = std::max(worstRgb, std::abs(rgb[std::size_t(k)] - std::clamp(lcms[std::size_t(k)], 0.0, 255.0)));
            }
            KvCT::ColorValue* cmyk = nullptr;
            KvCT::ColorValue* chartCmyk = nullptr;
            KvCT::ColorValue* first = nullptr;
            ASSERT_TRUE(patch.targetColorByIndex(0, first) && first);
            EXPECT_EQ(first->colorSpace(), KV_CS_RGB) << "the display's value comes first, " << i;
            ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, cmyk) && cmyk) << "the CMYK target stays, " << i;
            ASSERT_TRUE(standard.standardPatches()[i].targetColorValue(KV_CS_CMYK, chartCmyk) && chartCmyk);
            EXPECT_EQ(cmyk->coordinates(), chartCmyk->coordinates()) << i;
        }
        std::cout << "standard " << c.type << " (" << c.patches << " patches): worst Lab difference to CIE 15 "
                  << worstLab << ", worst RGB difference to Little CMS " << worstRgb << "\n";
        EXPECT_LE(worstLab, 0.05);
        EXPECT_LE(worstRgb, 1.0);
    }
}

// One condition's readings of a reference in the reference folder, written as a reference of its own
// under name, selected for that condition.
void writeSingleConditionReference(const QString& from, int condition, const QString& name)
{
    const QString folder = WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK);
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> in(Cxf3MeasurementFile::openForRead(folder + from + ".mxf", version, lumeroc::test::ExpectRead()));
    TestChartInfo chart;
    ASSERT_TRUE(in && in->load(chart, CurrentWorkflow::type()));
    PatchList_t patches = chart.patchList();
    for (KvCT::Patch& patch : patches) {
        KvCT::MeasuredColorValue* kept = nullptr;
        ASSERT_TRUE(patch.measuredColor(condition, kept) && kept);
        auto* copy = new KvCT::MeasuredColorValue(*kept);
        patch.clearMeasuredColors();
        patch.setMeasuredColor(copy);
    }
    chart.setCorePatches(patches);
    chart.setSelectedMeasurementCondition(condition);
    std::unique_ptr<Cxf3MeasurementFile> out(Cxf3MeasurementFile::create(folder + name + ".mxf", true, CxfVersion1_1));
    auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(out.get());
    ASSERT_TRUE(current && current->saveMeasurementsToFile(chart, {}));
}

// A second reference shows its own colours: after a reference of M2 readings of the plain paper,
// one of M0 readings of the brightened paper gives the patches that reference alone gives (its M0
// colours, not the first reference's). A reference that lacks one of the standard's patches, a
// missing one and a name with a path fail and leave what is shown; the match refuses small
// standards and patches without CMYK.
TEST_F(QAPages, EachReferenceOfAPrintedChartShowsItsOwnColours)
{
    const ScopedWorkflowType workflow(WorkflowDisplayQA, ChartColorSpaceRGB);
    DisplayStandardPatchSetModel both, natural;
    both.setTargetColorProfilePath(ours);
    natural.setTargetColorProfilePath(ours);
    ASSERT_FALSE(DisplayStandardPatchSetModel::referenceNames(1).isEmpty());
    writeSingleConditionReference(QStringLiteral("Lab print - Natural"), 2, QStringLiteral("Plain M2"));
    writeSingleConditionReference(QStringLiteral("Lab print - Bright white"), 0, QStringLiteral("Brightened M0"));
    bool hasReferences = false;
    ASSERT_TRUE(both.loadStandardPatchSet(1, hasReferences));
    ASSERT_TRUE(natural.loadStandardPatchSet(1, hasReferences));
    ASSERT_TRUE(both.loadReferenceFile(QStringLiteral("Plain M2")));
    EXPECT_EQ(both.referenceCondition(), 2);
    EXPECT_EQ(both.measurementCondition(), 2);
    const PatchList_t plain = both.patches();
    ASSERT_TRUE(both.loadReferenceFile(QStringLiteral("Brightened M0")));
    EXPECT_EQ(both.referenceCondition(), 0);
    EXPECT_EQ(both.measurementCondition(), 0);
    ASSERT_TRUE(natural.loadReferenceFile(QStringLiteral("Brightened M0")));
    ASSERT_EQ(both.patches().size(), natural.patches().size());
    int differing = 0;
    for (int i = 0; i < natural.patches().size(); ++i) {
        EXPECT_EQ(targetOf(both.patches()[i], KV_CS_RGB), targetOf(natural.patches()[i], KV_CS_RGB)) << i;
        EXPECT_EQ(both.standardPatches()[i].measurementCount(), 1) << i;
        std::vector<double> s;
        std::array<double, 3> a{}, b{};
        ASSERT_TRUE(measurementOf(both.patches()[i], 0, s, a));
        ASSERT_TRUE(measurementOf(natural.patches()[i], 0, s, b));
        EXPECT_EQ(a, b) << i;
        if (targetOf(plain[i], KV_CS_RGB) != targetOf(natural.patches()[i], KV_CS_RGB))
            ++differing;
    }
    std::cout << differing << " of " << natural.patches().size()
              << " patches differ between the plain paper's M2 and the brightened paper's M0\n";
    EXPECT_GT(differing, natural.patches().size() / 4) << "the two references differ";
    natural.loadReferenceFile(QStringLiteral("Plain M2"));
    QFile::remove(WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK) + "Brightened M0.mxf");
    QFile::remove(WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK) + "Plain M2.mxf");

    // A reference without the wedge's last patch.
    TestChartInfo shortReference;
    shortReference.reset();
    shortReference.setColorSpace(ChartColorSpaceCMYK);
    shortReference.setSelectedMeasurementCondition(2);
    PatchList_t partial = natural.standardPatches();
    partial.removeLast();
    shortReference.setCorePatches(partial);
    const QString shortPath = WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK) + "Short.mxf";
    {
        std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::create(shortPath, true, CxfVersion1_1));
        auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(file.get());
        ASSERT_TRUE(current && current->saveMeasurementsToFile(shortReference, {}));
    }
    QSignalSpy changed(&natural, &BasePatchSetModel::sgPatchesChanged);
    QString log = mainLogDuring([&] { EXPECT_FALSE(natural.loadReferenceFile(QStringLiteral("Short"))); });
    EXPECT_TRUE(log.contains(QStringLiteral("Control wedge patch not found in reference"))) << log.toStdString();
    EXPECT_EQ(changed.size(), 1) << "a reference that was read is reported";
    EXPECT_EQ(natural.patchSetName(), QStringLiteral("Plain M2"));
    EXPECT_EQ(natural.measurementCondition(), 2) << "the condition of what is still shown";
    ASSERT_EQ(natural.patches().size(), plain.size());
    EXPECT_EQ(targetOf(natural.patches()[3], KV_CS_RGB), targetOf(plain[3], KV_CS_RGB));
    QFile::remove(shortPath);

    for (const QString& name : {QStringLiteral("Nowhere"), QStringLiteral("../ReferenceMeasurements/Lab print - Natural"),
                                QString()}) {
        log = mainLogDuring([&] { EXPECT_FALSE(natural.loadReferenceFile(name)) << name.toStdString(); });
        EXPECT_TRUE(log.contains(QStringLiteral("Error opening stream from file"))) << name.toStdString();
    }
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(natural.patchSetName(), QStringLiteral("Plain M2"));
    both.resetStandard();
    EXPECT_EQ(both.standardPatchSetType(), 4);
    EXPECT_TRUE(both.standardPatches().isEmpty());
    EXPECT_TRUE(both.patches().isEmpty());
    EXPECT_EQ(both.measurementCondition(), -1);

    PatchList_t small = natural.standardPatches().mid(0, 45);
    log = mainLogDuring([&] { EXPECT_FALSE(DisplayStandardPatchSetModel::matchStandardToReference(small, natural.standardPatches())); });
    EXPECT_TRUE(log.contains(QStringLiteral("smaller than the minimum required (46 patches)")));
    PatchList_t rgbOnly = natural.patches();
    for (KvCT::Patch& p : rgbOnly)
        p.clearTargetColors(), p.addTargetColor(new KvCT::RgbColorValue(1, 2, 3));
    log = mainLogDuring([&] { EXPECT_FALSE(DisplayStandardPatchSetModel::matchStandardToReference(rgbOnly, natural.standardPatches())); });
    EXPECT_TRUE(log.contains(QStringLiteral("Target is not CMYK.")));
}

// The L*a*b* of each CMYK value of a published data file (the first data set of that value), read
// on their own (tests/support).
std::map<std::array<double, 4>, std::array<double, 3>> publishedLab(const QString& path)
{
    std::map<std::array<double, 4>, std::array<double, 3>> lab;
    for (const lumeroc::test::PublishedReading& row : lumeroc::test::readPublishedTi3(path))
        lab.insert({row.cmyk, row.lab});
    return lab;
}

// The texts of a combo box's items, and which of them can be chosen.
std::pair<QStringList, QList<bool>> comboItems(const QComboBox* box)
{
    std::pair<QStringList, QList<bool>> items;
    const auto* model = qobject_cast<const QStandardItemModel*>(box->model());
    for (int i = 0; i < box->count(); ++i) {
        items.first << box->itemText(i);
        items.second << (model && model->item(i) && model->item(i)->isEnabled());
    }
    return items;
}

// The reference page: a printed-chart standard lists its reference printing conditions, takes the
// first it offers as the reference (reported as the selected file), and another one when it is
// picked. The IT8.7/4 chart takes the published GRACoL data: every patch shows the data file's
// L*a*b* for its CMYK values. The control strip's own patches are not all in the published data:
// it lists that condition greyed with why and takes the lab's print.
TEST_F(QAPages, TheReferencePageTakesAPrintedChartStandard)
{
    const QString data = QStringLiteral("/usr/share/color/icc/TR006.ti3");
    ASSERT_TRUE(QFileInfo::exists(data)) << "the published data of the package icc-profiles-free (scripts/setup installs it)";
    const ScopedWorkflowType workflow(WorkflowDisplayQA, ChartColorSpaceRGB);
    DisplayQAReferenceView page(&model, nullptr);
    page.resize(1200, 800);
    QSignalSpy selected(&page, &DisplayQAReferenceView::sgReferenceFileSelected);
    ASSERT_NO_FATAL_FAILURE(showWithOurProfile(page));
    ASSERT_NO_FATAL_FAILURE(pickStandard(page, 2, 1617));
    EXPECT_TRUE(page._referencesComboBox->isVisible());
    EXPECT_EQ(comboItems(page._referencesComboBox),
              std::make_pair(QStringList{"GRACoL 2006 Coated 1", "SWOP 2006 Coated 3", "SWOP 2006 Coated 5",
                                         "Lab print - Bright white", "Lab print - Natural"},
                             QList<bool>{true, true, true, true, true}));
    EXPECT_EQ(page._referencesComboBox->currentText(), QStringLiteral("GRACoL 2006 Coated 1"));
    EXPECT_EQ(record.referenceName, QStringLiteral("GRACoL 2006 Coated 1"));
    EXPECT_EQ(record.referenceCondition, 0) << "compared under the published data's condition (M0)";
    EXPECT_FALSE(boxes.contains(QStringLiteral("Cannot accept data set."))) << boxes.join(", ").toStdString();
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(selected.last().at(0).toString(), QStringLiteral("GRACoL 2006 Coated 1.mxf"));
    const auto published = publishedLab(data);
    ASSERT_EQ(published.size(), 1588u) << "the IT8.7/4 chart's distinct CMYK values";
    ASSERT_EQ(record.referencePatches.size(), 1617);
    int differing = 0;
    for (const KvCT::Patch& patch : record.referencePatches) {
        KvCT::ColorValue* cmyk = nullptr;
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::LabColorValue lab;
        ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, cmyk) && cmyk);
        ASSERT_TRUE(patch.measuredColor(0, measured) && measured && measured->labValue(lab));
        const QVector<double> c = cmyk->coordinates();
        const auto found = published.find({c[0], c[1], c[2], c[3]});
        ASSERT_NE(found, published.end());
        differing += std::abs(lab.L() - found->second[0]) > 1e-9 || std::abs(lab.a() - found->second[1]) > 1e-9
            || std::abs(lab.b() - found->second[2]) > 1e-9;
    }
    EXPECT_EQ(differing, 0) << "patches whose L*a*b* is not the data file's";
    lumeroc::test::styledSnapshot(page, QStringLiteral("qa_reference_it874.png"),
                                  QStringLiteral(LUMEROC_SOURCE_DIR "/lumeroc/resources/stylesheet.qss"));

    ASSERT_NO_FATAL_FAILURE(pickStandard(page, 0, 54));
    EXPECT_EQ(comboItems(page._referencesComboBox),
              std::make_pair(QStringList{"GRACoL 2006 Coated 1 (lacks patches of this chart)",
                                         "SWOP 2006 Coated 3 (lacks patches of this chart)",
                                         "SWOP 2006 Coated 5 (lacks patches of this chart)", "Lab print - Bright white",
                                         "Lab print - Natural"},
                             QList<bool>{false, false, false, true, true}));
    EXPECT_EQ(record.referenceName, QStringLiteral("Lab print - Bright white"));
    EXPECT_FALSE(boxes.contains(QStringLiteral("Cannot accept data set."))) << boxes.join(", ").toStdString();
    const int natural = page._referencesComboBox->findText(QStringLiteral("Lab print - Natural"));
    ASSERT_GE(natural, 0);
    page._referencesComboBox->setCurrentIndex(natural);
    page.on__referencesComboBox_activated(QStringLiteral("Lab print - Natural"));
    EXPECT_EQ(record.referenceName, QStringLiteral("Lab print - Natural"));
    EXPECT_EQ(selected.last().at(0).toString(), QStringLiteral("Lab print - Natural.mxf"));
    EXPECT_FALSE(boxes.contains(QStringLiteral("Cannot accept data set."))) << boxes.join(", ").toStdString();
    // A reference that cannot be read is refused with a box; the reference stays.
    const int reported = selected.size();
    page.on__referencesComboBox_activated(QStringLiteral("Gone meanwhile"));
    EXPECT_TRUE(boxes.contains(QStringLiteral("Cannot accept data set."))) << boxes.join(", ").toStdString();
    EXPECT_EQ(selected.size(), reported);
    EXPECT_EQ(record.referenceName, QStringLiteral("Lab print - Natural"));
    EXPECT_EQ(record.referencePatches.size(), 54);
    EXPECT_EQ(page._referencesComboBox->currentText(), QStringLiteral("Lab print - Natural"));
    lumeroc::test::styledSnapshot(page, QStringLiteral("qa_reference_control_strip.png"),
                                  QStringLiteral(LUMEROC_SOURCE_DIR "/lumeroc/resources/stylesheet.qss"));

    // Another standard keeps the printing condition chosen.
    ASSERT_NO_FATAL_FAILURE(pickStandard(page, 1, 72));
    EXPECT_EQ(page._referencesComboBox->currentText(), QStringLiteral("Lab print - Natural"));
    EXPECT_EQ(record.referenceName, QStringLiteral("Lab print - Natural"));
    // The measurement step shows the media wedge's patches in the display's colours.
    {
        DisplayQAMeasurementModel measurement(&record, &options);
        DisplayQAMeasurementView measuring(&measurement, nullptr);
        measuring.resize(1200, 800);
        measuring.drawPatchView();
        EXPECT_EQ(measuring.patchScene()->items().size(), 72);
        lumeroc::test::styledSnapshot(measuring, QStringLiteral("qa_measurement_media_wedge.png"),
                                      QStringLiteral(LUMEROC_SOURCE_DIR "/lumeroc/resources/stylesheet.qss"));
    }
}

// The reference list of a printed-chart standard: its reference printing conditions that the
// workspace holds, in their list order, then the workspace's references that name no printing
// condition; a printing condition of another standard is not offered. The page lists every
// condition of the standard, the ones it does not offer greyed with why, and takes the first offered.
TEST_F(QAPages, TheReferenceListIsTheStandardsPrintingConditionsTheWorkspaceHolds)
{
    EXPECT_EQ(referencePrintingConditions(0).values(),
              (QStringList{"GRACoL 2006 Coated 1", "SWOP 2006 Coated 3", "SWOP 2006 Coated 5"}));
    EXPECT_EQ(referencePrintingConditions(2), referencePrintingConditions(0));
    EXPECT_EQ(referencePrintingConditions(3).size(), 26);
    EXPECT_EQ(referencePrintingConditions(1), referencePrintingConditions(3));
    EXPECT_EQ(referencePrintingConditions(3).value(20), QStringLiteral("FOGRA9S"));
    EXPECT_EQ(referencePrintingConditions(3).value(25), QStringLiteral("FOGRA52"));
    for (int none : {4, 5, -1, 26})
        EXPECT_TRUE(referencePrintingConditions(none).isEmpty()) << none;

    ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/usr/share/color/icc/TR006.ti3"))) << "the published data of the package icc-profiles-free (scripts/setup installs it)";
    const ScopedWorkflowType workflow(WorkflowDisplayQA, ChartColorSpaceRGB);
    ASSERT_FALSE(DisplayStandardPatchSetModel::referenceNames(0).isEmpty());   // puts the built ones in place
    const QString folder = WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK);
    // A user's own reference of a condition without published data: the lab's print, which holds
    // every chart's patches.
    ASSERT_TRUE(QFile::copy(folder + "Lab print - Natural.mxf", folder + "FOGRA51.mxf"));
    const QStringList labPrints{"Lab print - Bright white", "Lab print - Natural"};
    const QStringList us = QStringList{"GRACoL 2006 Coated 1", "SWOP 2006 Coated 3", "SWOP 2006 Coated 5"} + labPrints;
    const QStringList all =
        QStringList{"GRACoL 2006 Coated 1", "SWOP 2006 Coated 3", "SWOP 2006 Coated 5", "FOGRA39L", "FOGRA40L", "FOGRA51"}
        + labPrints;
    const std::pair<int, QStringList> cases[] = {{0, us}, {1, all}, {2, us}, {3, all}, {4, {}}, {-1, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(DisplayStandardPatchSetModel::referenceNames(c.first), c.second) << c.first;

    DisplayQAReferenceView page(&model, nullptr);
    ASSERT_NO_FATAL_FAILURE(showWithOurProfile(page));
    ASSERT_NO_FATAL_FAILURE(pickStandard(page, 1, 72));
    const auto [texts, enabled] = comboItems(page._referencesComboBox);
    ASSERT_EQ(texts.size(), 28);
    const std::pair<int, const char*> rows[] = {
        {0, "GRACoL 2006 Coated 1 (lacks patches of this chart)"}, {3, "FOGRA31L (no published data)"},
        {11, "FOGRA39L (lacks patches of this chart)"},           {20, "FOGRA9S (no published data)"},
        {24, "FOGRA51"},                                          {25, "FOGRA52 (no published data)"},
        {26, "Lab print - Bright white"},                         {27, "Lab print - Natural"}};
    for (const auto& row : rows) {
        EXPECT_EQ(texts.value(row.first), QString::fromUtf8(row.second)) << row.first;
        EXPECT_EQ(enabled.value(row.first), !texts.value(row.first).contains('(')) << row.first;
    }
    EXPECT_EQ(enabled.count(true), 3) << "the user's condition and the two lab prints";
    EXPECT_EQ(record.referenceName, QStringLiteral("FOGRA51"));
    ASSERT_NO_FATAL_FAILURE(pickStandard(page, 3, 928));
    EXPECT_EQ(record.referenceName, QStringLiteral("FOGRA51")) << "the reference chosen stays";
    EXPECT_EQ(comboItems(page._referencesComboBox).second.count(true), 8)
        << "the published conditions fit the IT8.7/3 chart too";
    QFile::remove(folder + "FOGRA51.mxf");
}

// Without the published data the IT8.7/4 chart cannot be made: choosing it says which file is missing
// and which package installs it, and lists no reference.
TEST_F(QAPages, WithoutThePublishedDataTheIt8ChartSaysWhichPackageGivesIt)
{
    lumeroc::test::TempHome home;
    QTemporaryDir empty;
    const QByteArray dirs = qgetenv("XDG_DATA_DIRS");
    const bool hadDirs = qEnvironmentVariableIsSet("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(empty.path()));
    const ScopedWorkflowType workflow(WorkflowDisplayQA, ChartColorSpaceRGB);
    DisplayQAReferenceView page(&model, nullptr);
    ASSERT_NO_FATAL_FAILURE(showWithOurProfile(page));
    page._standardComboBox->setCurrentIndex(2);
    page.on__standardComboBox_activated(2);
    const bool told = QTest::qWaitFor([&] { return !boxes.filter(QStringLiteral("icc-profiles-free")).isEmpty(); }, 20000);
    if (hadDirs)
        qputenv("XDG_DATA_DIRS", dirs);
    else
        qunsetenv("XDG_DATA_DIRS");
    ASSERT_TRUE(told) << boxes.join(", ").toStdString();
    EXPECT_TRUE(boxes.filter(QStringLiteral("icc-profiles-free")).first().contains(QStringLiteral("FOGRA39L.ti3")));
    EXPECT_EQ(page._referencesComboBox->count(), 0);
    EXPECT_EQ(record.referencePatches.size(), 24) << "the Tintgrid target stays the reference";
}

// --- the reference model ---------------------------------------------------------------------------

TEST_F(QAPages, ActiveProfileCheck)
{
    struct Case {
        const char* what;
        QString path;
        bool qualifies;
        QString message;
    };
    const QString foreign = writeSrgbDisplayProfile(dir.filePath("foreign.icc"), true, "SomeoneElse");
    const QString noLuminance = writeSrgbDisplayProfile(dir.filePath("nolumi.icc"), false, "Quorlen");
    const QString notQualified =
        QStringLiteral("The active profile (%1) does not meet the criteria for Display QA. Please create a new profile in "
                       "order to QA your display.");
    const Case cases[] = {
        {"no profile", QString(), false,
         QStringLiteral("No active profile was found for the display selected. Please profile your display and try again.")},
        {"made by another program", foreign, false, notQualified.arg(foreign)},
        {"no luminance tag", noLuminance, false, notQualified.arg(noLuminance)},
        {"ours with 'lumi' and 'chad'", ours, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record.activeProfilePath = c.path;
        record.profileQualifies = !c.qualifies;
        QString message = QStringLiteral("stale");
        EXPECT_EQ(model.checkActiveProfile(message), c.qualifies);
        EXPECT_EQ(record.profileQualifies, c.qualifies);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(QAPages, SelectingTheSameDisplayAgainChangesNothing)
{
    DisplayQAReferenceView page(&model, nullptr);   // the page tells the user why
    QSignalSpy update(&model, &DisplayQAReferenceModel::sgUpdateView);
    QSignalSpy refused(&model, &DisplayQAReferenceModel::sgProfileRefused);
    record.measuredPatches = referencePatches();
    // No profile is active for a display the engine does not list.
    EXPECT_TRUE(model.selectDisplay(QStringLiteral("Lab"), 4711));
    EXPECT_TRUE(record.measuredPatches.isEmpty());
    EXPECT_EQ(record.displayName, QStringLiteral("Lab"));
    EXPECT_EQ(record.displayId, 4711);
    EXPECT_TRUE(record.displayHardwareId.isEmpty());
    ASSERT_EQ(update.size(), 1);
    EXPECT_FALSE(update.first().first().toBool());
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.first().first().toString().startsWith(QStringLiteral("No active profile was found")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("No active profile was found")));

    record.measuredPatches = referencePatches();
    EXPECT_FALSE(model.selectDisplay(QStringLiteral("Lab"), 4711));
    EXPECT_EQ(update.size(), 1);
    EXPECT_EQ(boxes.size(), 1) << "no second box";
    EXPECT_EQ(record.measuredPatches.size(), 5) << "an unchanged selection keeps the measurement";
}

TEST_F(QAPages, NewReferencePatchesEmptyTheMeasurement)
{
    QSignalSpy updated(&model, &DisplayQAReferenceModel::sgReferencePatchesUpdated);
    PatchList_t patches = referencePatches();
    record.measuredPatches = patches;
    model.setReferencePatches(QStringLiteral("Same"), patches);
    EXPECT_TRUE(record.measuredPatches.isEmpty());
    EXPECT_EQ(record.referencePatches.size(), 5);
    EXPECT_EQ(record.referenceName, QStringLiteral("Same"));
    EXPECT_EQ(model.referenceName(), QStringLiteral("Same"));
    EXPECT_EQ(updated.size(), 1);
    EXPECT_TRUE(model.activeProfileFileName().isEmpty());
}

// A save that cannot be made leaves the file at the path byte for byte, and no stray file beside it.
TEST_F(QAPages, AFailedSaveKeepsTheOldReferenceFile)
{
    const QString path = dir.filePath("reference.mxf");
    const QByteArray old = QByteArray("<?xml version=\"1.0\"?><cc:CxF>an earlier reference</cc:CxF>\n").repeated(200);
    struct Case {
        const char* what;
        PatchList_t patches;
        bool limitWrites;
    };
    PatchList_t unmeasured = referencePatches();
    unmeasured[2].clearMeasuredColors();
    const Case cases[] = {
        {"no reference patches", {}, false},
        {"a patch without a measured value", unmeasured, false},
        {"the write fails half-way", referencePatches(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, old);
        record.referencePatches = c.patches;
        bool saved = true;
        {
            std::unique_ptr<FileSizeLimit> limit(c.limitWrites ? new FileSizeLimit(512) : nullptr);
            saved = model.saveReferenceFile(path);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(bytesOf(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("reference")),
                  QStringList{QStringLiteral("reference.mxf")});
    }
}

// A saved reference is a valid CxF3 document, and read back as a custom reference it gives the same
// Lab and, as targets, the device colours Little CMS computes through the display profile.
TEST_F(QAPages, ASavedReferenceReadsBackAsACustomReference)
{
    const QString path = dir.filePath("reference.mxf");
    writeBytes(path, "an earlier reference");
    record.referencePatches = referencePatches();
    ASSERT_TRUE(model.saveReferenceFile(path));
    EXPECT_EQ(schemaErrors(path), QString());

    CustomPatchSetModel custom(nullptr);
    custom.setTargetColorProfilePath(ours);
    const LcmsRgb lcmsRgb(ours);
    QSignalSpy changed(&custom, &BasePatchSetModel::sgPatchesChanged);
    ASSERT_TRUE(custom.loadMeasurementFile(path));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(custom.patchSetName(), QStringLiteral("reference"));
    ASSERT_EQ(custom.patches().size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        double lab[3], expected[3];
        ASSERT_TRUE(CustomPatchSetModel::referenceLab(custom.patches()[i], lab));
        ASSERT_TRUE(CustomPatchSetModel::referenceLab(record.referencePatches[i], expected));
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(lab[k], expected[k], 0.01);
        KvCT::ColorValue* first = nullptr;
        ASSERT_TRUE(custom.patches()[i].targetColorByIndex(0, first));
        ASSERT_EQ(first->colorSpace(), KV_CS_RGB);
        const std::array<double, 3> rgb = lcmsRgb(expected);
        const QVector<double> got = first->coordinates();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[k], std::clamp(rgb[k], 0.0, 255.0), 1.0);
    }
}

// A reference of the lab printer's spectra (M0, M1 and M2) read as a custom reference: every patch
// shows, as its target, Little CMS's display colour of its reference Lab.
TEST_F(QAPages, AReferenceOfPrintedSpectraReadsAsACustomReference)
{
    const ScopedWorkflowType workflow(WorkflowDisplayQA, ChartColorSpaceRGB);
    ASSERT_TRUE(DisplayStandardPatchSetModel::referenceNames(3).contains(QStringLiteral("Lab print - Natural")));
    const QString path =
        WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK) + QStringLiteral("Lab print - Natural.mxf");
    CustomPatchSetModel custom(nullptr);
    custom.setTargetColorProfilePath(ours);
    const LcmsRgb lcmsRgb(ours);
    ASSERT_TRUE(custom.loadMeasurementFile(path));
    EXPECT_EQ(custom.patchSetName(), QStringLiteral("Lab print - Natural"));
    ASSERT_GE(custom.patches().size(), 1588) << "at least every value of the IT8.7/4 chart, each once";
    double worst = 0;
    for (const KvCT::Patch& patch : custom.patches()) {
        double lab[3];
        ASSERT_TRUE(CustomPatchSetModel::referenceLab(patch, lab));
        const std::array<double, 3> rgb = lcmsRgb(lab);
        const std::array<double, 3> got = targetOf(patch, KV_CS_RGB);
        for (int k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(got[std::size_t(k)] - std::clamp(rgb[std::size_t(k)], 0.0, 255.0)));
    }
    std::cout << custom.patches().size() << " printed patches, worst RGB difference to Little CMS " << worst << "\n";
    EXPECT_LE(worst, 1.0);
}

// A file that is not a whole measurement document is refused and the pane keeps its patch set.
// The custom pane reads files in the QA workflows only (where display measurements keep their
// calibration standard without a question). The reader's account of why goes to the caller, for
// its page's box.
TEST_F(QAPages, MeasurementFilesThatAreRefused)
{
    const ScopedWorkflowType workflow(WorkflowDisplayQA, ChartColorSpaceRGB);
    QStringList questions;
    ScopedOverride<CxfWrapper::CalibrationAnswer> calibration{
        &CxfWrapper::setCalibrationAnswer, [&questions](const CxfWrapper::CalibrationQuestion& posed, int&, int&) {
            questions << posed.message;
            return false;
        }};
    CustomPatchSetModel custom(nullptr);
    custom.setTargetColorProfilePath(ours);
    custom.setPatches(referencePatches(), QStringLiteral("kept"));
    const QString garbage = dir.filePath("garbage.mxf");
    writeBytes(garbage, "\x01\x02 not a document <<<");
    const QString truncated = dir.filePath("truncated.mxf");
    record.referencePatches = referencePatches();
    ASSERT_TRUE(model.saveReferenceFile(truncated));
    const QByteArray whole = bytesOf(truncated);
    writeBytes(truncated, whole.left(whole.size() / 2));
    for (const QString& path : {garbage, truncated, dir.filePath("missing.mxf")}) {
        SCOPED_TRACE(path.toStdString());
        QString why;
        EXPECT_FALSE(custom.loadMeasurementFile(path, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(custom.patchSetName(), QStringLiteral("kept"));
        EXPECT_EQ(custom.patches().size(), 5);
    }
    CustomPatchSetModel noProfile(nullptr);
    EXPECT_FALSE(noProfile.loadMeasurementFile(garbage));
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
}

// --- the reference page ------------------------------------------------------------------------------

TEST_F(QAPages, ADroppedFileBecomesTheCustomReference)
{
    const ScopedWorkflowType workflow(WorkflowDisplayQA, ChartColorSpaceRGB);
    // Files already in the workspace's reference folder: no offer to copy them there.
    const QString path = savedWorkspaceReference("ref.mxf");
    ASSERT_FALSE(path.isEmpty());
    const QDir folder(WorkspaceUtilities::displayQAReferenceMeasurementsFolder());
    DisplayQAReferenceView page(&model, nullptr);
    page.customModel()->setTargetColorProfilePath(ours);
    QSignalSpy selected(&page, &DisplayQAReferenceView::sgReferenceFileSelected);
    QSignalSpy green(&page, &DisplayQAReferenceView::sgWorkflowStepSetGreen);
    QSignalSpy meta(&page, &DisplayQAReferenceView::sgUpdateMetaInfo);

    for (int drop = 0; drop < 2; ++drop) {
        SCOPED_TRACE(drop);
        page.onMeasurementDropped(path);
        EXPECT_EQ(page._patchSetTypeComboBox->count(), 4) << "one \"Custom\" item";
        EXPECT_EQ(page._patchSetTypeComboBox->currentText(), QStringLiteral("Custom"));
        EXPECT_EQ(model.patchSetType(), 3);
        EXPECT_EQ(record.referencePatches.size(), 5);
        EXPECT_EQ(record.referenceName, QStringLiteral("ref"));
        ASSERT_FALSE(selected.isEmpty());
        EXPECT_EQ(selected.last().first().toString(), QStringLiteral("ref.mxf"));
        EXPECT_EQ(meta.last().first().toString(), QStringLiteral("5"));
        ASSERT_GE(green.size(), 2);
        EXPECT_EQ(green.at(green.size() - 2).at(0).value<eWorkflowStep>(), StepDisplayQAReference);
        EXPECT_TRUE(green.at(green.size() - 2).at(1).toBool());
        EXPECT_EQ(green.last().at(0).value<eWorkflowStep>(), StepDisplayQAMeasurement);
        EXPECT_FALSE(green.last().at(1).toBool());
    }

    // Spot takes over (its empty set) and the custom item goes.
    page._patchSetTypeComboBox->setCurrentIndex(1);
    EXPECT_EQ(page._patchSetTypeComboBox->count(), 3);
    EXPECT_TRUE(record.referencePatches.isEmpty());

    // A file the pane refuses changes nothing.
    const QString garbage = folder.filePath("garbage.mxf");
    writeBytes(garbage, "garbage");
    boxes.clear();
    selected.clear();
    page.onMeasurementDropped(garbage);
    ASSERT_FALSE(boxes.isEmpty());
    // The reader's account (the file, why) follows, in the page's one box.
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Invalid measurement file\n\n"))) << boxes.last().toStdString();
    EXPECT_TRUE(boxes.last().contains(garbage)) << boxes.last().toStdString();
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_EQ(page._patchSetTypeComboBox->count(), 3);
}

// A reference chosen while the standard's load is still due (a file dropped, or sent from the asset
// tree, right after the display was announced; another type picked) stays the reference once the
// load has run: the standard pane gets its 24 patches, the type shown is what is measured against.
// Choosing "Standard" afterwards takes the Tintgrid patches over.
TEST_F(QAPages, AReferenceChosenBeforeTheStandardLoadedStays)
{
    const ScopedWorkflowType workflow(WorkflowDisplayQA, ChartColorSpaceRGB);
    const QString path = savedWorkspaceReference("early.mxf");
    ASSERT_FALSE(path.isEmpty());
    struct Case
    {
        const char* name;
        std::function<void(DisplayQAReferenceView&)> choose;
        int type;
        int patches;
    };
    const Case cases[] = {
        {"a dropped file", [&](DisplayQAReferenceView& page) { page.onMeasurementDropped(path); }, 3, 5},
        {"Spot", [](DisplayQAReferenceView& page) { page._patchSetTypeComboBox->setCurrentIndex(1); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.referencePatches.clear();
        DisplayQAReferenceView page(&model, nullptr);
        record.activeProfilePath = ours;
        page.customModel()->setTargetColorProfilePath(ours);
        page.onUpdateView(true);   // the Tintgrid load is due
        c.choose(page);
        EXPECT_EQ(model.patchSetType(), c.type);
        EXPECT_EQ(record.referencePatches.size(), c.patches);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.standardModel()->patches().size() == 24; }, 10000))
            << "the standard pane is built all the same";
        QCoreApplication::processEvents();
        EXPECT_EQ(model.patchSetType(), c.type);
        EXPECT_EQ(record.referencePatches.size(), c.patches) << "the later choice is still the reference";
        page._patchSetTypeComboBox->setCurrentIndex(0);
        EXPECT_EQ(record.referencePatches.size(), 24) << "\"Standard\" takes the Tintgrid target";
    }
}

TEST_F(QAPages, ADropOutsideTheQAWorkflowsIsIgnored)
{
    const ScopedWorkflowType workflow(WorkflowDisplayProfile, ChartColorSpaceRGB);
    DisplayQAReferenceView page(&model, nullptr);
    QSignalSpy animate(&page, &DisplayQAReferenceView::sgAnimateUpdate);
    page.onMeasurementDropped(dir.filePath("any.mxf"));
    EXPECT_TRUE(animate.isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(QAPages, WithoutAnActiveProfileThePageSaysSo)
{
    DisplayQAReferenceView page(&model, nullptr);
    page.onUpdateView(false);
    EXPECT_EQ(page.displayProfileLabel->text(), QStringLiteral("(No active profile)"));
    EXPECT_EQ(page.displayQAReferenceTitleLabel->text(), QStringLiteral("(No active profile)"));
    EXPECT_FALSE(page._patchSetTypeWidget->isEnabled());
    record.activeProfilePath = ours;
    page.onUpdateView(true);
    EXPECT_EQ(page.displayProfileLabel->text(), QStringLiteral("ours.icc"));
    EXPECT_EQ(page.displayQAReferenceTitleLabel->text(), QStringLiteral("ours"));
    EXPECT_EQ(options.name(), QStringLiteral("ours"));
    EXPECT_TRUE(page._patchSetTypeWidget->isEnabled());
}

// --- the measurement page ----------------------------------------------------------------------------

TEST_F(QAPages, ThePatchGrid)
{
    struct Case {
        int count;
        int cell;
        QList<int> rows;   // samples per row
    };
    const Case cases[] = {{0, 0, {}}, {1, 5000, {1}}, {4, 3333, {3, 1}}, {16, 2000, {5, 5, 5, 1}}};
    DisplayQAMeasurementModel measurement(&record, &options);
    DisplayQAMeasurementView page(&measurement, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        record.referencePatches = rgbPatches(c.count);
        page.drawPatchView();
        QMap<int, int> rows;
        for (QGraphicsItem* item : page.patchScene()->items()) {
            auto* sample = dynamic_cast<ColorSample*>(item);
            ASSERT_NE(sample, nullptr);
            // The bounding rectangle takes in the sample's 5-unit pen on each side.
            EXPECT_EQ(int(sample->boundingRect().adjusted(5, 5, -5, -5).width()), c.cell);
            EXPECT_EQ(int(sample->pos().x()) % c.cell, 0);
            ++rows[int(sample->pos().y()) / c.cell];
        }
        EXPECT_EQ(rows.values(), c.rows);
    }
}

// Re-calibrate withdraws a spectrophotometer's calibration; the colorimeter has none to withdraw, so
// the page offers it only while the default instrument is a spectrophotometer, also after the
// default instrument changes under a page already made.
TEST_F(QAPages, ReCalibrateOnlyForTheSpectrophotometer)
{
    class QuietStatus : public DeviceStatusControlBase
    {
    public:
        void deviceNotFound() override {}
        void deviceConnected(TorvaneDevice::DeviceController*) override {}
        void deviceError(TorvaneDevice::DeviceController*, int) override {}
    };
    class QuietPanel : public DeviceDisplayMeasurementBase
    {
    public:
        QuietPanel() : DeviceDisplayMeasurementBase(true, false, new QuietStatus, "quiet") {}
        TorvaneDevice::IDeviceControllerListener* listener() override { return nullptr; }
        void connectDevice() override {}
        void disconnectDevice() override {}
        QString measurementsFolder() const override { return QString(); }
    };
    struct MakerBack {
        ~MakerBack() { BaseDisplayMeasurementView::setPanelMaker(nullptr); }
    } makerBack;
    BaseDisplayMeasurementView::setPanelMaker([](int) { return new QuietPanel; });
    DeviceSettings* devices = DeviceSettings::instance();
    devices->setDefaultDisplayDevice(QString::fromLatin1(DeviceSettings::kSpectrelName));
    DisplayQAMeasurementModel measurement(&record, &options);
    DisplayQAMeasurementView page(&measurement, nullptr);
    EXPECT_TRUE(page.btnRecalibrate->isVisibleTo(&page));
    devices->setDefaultDisplayDevice(QString::fromLatin1(DeviceSettings::kGlimraName));
    EXPECT_FALSE(page.btnRecalibrate->isVisibleTo(&page)) << "the colorimeter has no calibration to withdraw";
    devices->setDefaultDisplayDevice(QString::fromLatin1(DeviceSettings::kSpectrelName));
    EXPECT_TRUE(page.btnRecalibrate->isVisibleTo(&page));
}

TEST_F(QAPages, StartOnlyWithAQualifiedProfileAndReferencePatches)
{
    struct Case {
        const char* what;
        bool qualifies;
        int patches;
        QString profile;
        bool calibrated;   // the instrument panel's last report
        bool enabled;
    };
    const Case cases[] = {
        {"all three, the instrument calibrated", true, 5, ours, true, true},
        {"the instrument not calibrated", true, 5, ours, false, false},
        {"profile does not qualify", false, 5, ours, true, false},
        {"no reference patches", true, 0, ours, true, false},
        {"profile file gone", true, 5, dir.filePath("gone.icc"), true, false},
    };
    StandInSequence sequence;
    DisplayQAMeasurementModel measurement(&record, &options);
    DisplayQAMeasurementView page(&measurement, &sequence);
    EXPECT_FALSE(page.btnStartMeasurement->isEnabled()) << "no Start before the instrument panel has reported";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record.profileQualifies = c.qualifies;
        record.referencePatches = rgbPatches(c.patches);
        record.activeProfilePath = c.profile;
        page.onDeviceCalibrationChanged(c.calibrated);
        page.onReferenceFileSelected(QString());
        EXPECT_EQ(page.btnStartMeasurement->isEnabled(), c.enabled);
    }
}

// The end of a run: done (step green, results handed on) only with a measured patch for each
// reference patch; a run reported done without them, a cancel and a failure are not done.
TEST_F(QAPages, ARunIsDoneOnlyWithACompleteMeasurement)
{
    const ScopedWorkflowType workflow(WorkflowProjectorQA, ChartColorSpaceRGB);
    struct Case {
        const char* what;
        bool reported;
        int measured;
        bool done;
    };
    const Case cases[] = {
        {"complete", true, 5, true},
        {"reported done without readings", true, 0, false},
        {"cancelled", false, 0, false},
    };
    StandInSequence sequence;
    DisplayQAMeasurementModel measurement(&record, &options);
    DisplayQAMeasurementView page(&measurement, &sequence);
    QObject::connect(&sequence, QOverload<bool>::of(&DisplayMeasurementSequence::sgMeasurementsDone), &measurement,
                     &DisplayQAMeasurementModel::onMeasurementsDone);
    QSignalSpy handed(&measurement, &DisplayQAMeasurementModel::sgDisplayQAMeasurements);
    QSignalSpy cleared(&measurement, &DisplayQAMeasurementModel::sgClearDisplayQAMeasurements);
    QSignalSpy green(&page, &DisplayQAMeasurementView::sgWorkflowStepSetGreen);
    record.activeProfilePath = ours;
    record.profileQualifies = true;
    record.displayId = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handed.clear();
        cleared.clear();
        green.clear();
        record.referencePatches = referencePatches();
        record.measuredPatches.clear();
        page.show();
        page.onDeviceCalibrationChanged(true);   // what the instrument panel reports of a calibrated instrument
        ASSERT_TRUE(page.btnStartMeasurement->isEnabled());
        page.btnStartMeasurement->click();
        EXPECT_EQ(sequence.starts.last(), 3);
        EXPECT_TRUE(page.isRunHeld());
        EXPECT_FALSE(page.btnStartMeasurement->isEnabled()) << "no second start during a run";
        for (int i = 0; i < c.measured; ++i)
            record.measuredPatches << measuredPatch(0.5, 0.5, 0.5);
        emit sequence.sgMeasurementsDone(c.reported);
        EXPECT_FALSE(page.isRunHeld());
        EXPECT_EQ(handed.size(), c.done ? 1 : 0);
        EXPECT_EQ(cleared.size(), c.done ? 0 : 1);
        ASSERT_EQ(green.size(), 1);
        EXPECT_EQ(green.first().at(0).value<eWorkflowStep>(), StepProjectorQAMeasurement);
        EXPECT_EQ(green.first().at(1).toBool(), c.done);
        EXPECT_EQ(page.measuredOnce(), c.done);
        EXPECT_TRUE(page.btnStartMeasurement->isEnabled()) << "a new run can start";
        page.hide();
        page.show();
        if (c.done) {
            EXPECT_EQ(page.btnStartMeasurement->text(), QStringLiteral("Remeasure"));
        }
        page.hide();
    }
    EXPECT_EQ(page.btnStartMeasurement->text(), QStringLiteral("Remeasure")) << "a later failure keeps the label";
}

// The factories answer the QA pages and models without a record set by the caller.
TEST(QAFactories, TheQAGettersAnswerPages)
{
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    DisplayModelFactory models(&options, &store);
    DisplayDeviceFactory devices(&models);
    ASSERT_NE(models.qaRecord(), nullptr);
    EXPECT_NE(models.measureQAPatchesModel(), nullptr);
    EXPECT_NE(models.makeQATrendsModel(), nullptr);
    ASSERT_NE(models.qaReferenceModel(), nullptr);
    EXPECT_EQ(models.qaReferenceModel()->record(), models.qaRecord());
    EXPECT_EQ(models.qaMeasurementModel()->record(), models.qaRecord());
    StandInSequence sequence;
    DisplayQAReferenceView* reference = devices.qaReferenceView();
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(devices.qaReferenceView(), reference);
    DisplayQAMeasurementView* measurement = devices.qaMeasurementView(&sequence);
    ASSERT_NE(measurement, nullptr);
    EXPECT_EQ(devices.qaMeasurementView(nullptr), measurement);
    // The QA patch model's end reaches the measurement model.
    QSignalSpy cleared(models.qaMeasurementModel(), &DisplayQAMeasurementModel::sgClearDisplayQAMeasurements);
    models.measureQAPatchesModel()->notifyMeasurementsDone(false);
    EXPECT_EQ(cleared.size(), 1);
}
