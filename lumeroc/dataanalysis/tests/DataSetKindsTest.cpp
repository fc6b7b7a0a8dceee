// Every kind of measurement file as a data set: each loads whole and compared with itself gives 0
// for every patch; in shuffled order the statistics stay; sets that are no subsets of each other
// are refused on the page. A display measurement against its own profile's prediction (Little CMS)
// agrees with an independent computation, and the profile's embedded measurements with the file
// the profile was built from.
#include "CGATSFile.h"
#include "CorvexCxf3.h"
#include "CorvexString.h"
#include "CurrentWorkflow.h"
#include "Cxf3DisplayMeasurementFile.h"
#include "Cxf3MeasurementFile1_1.h"
#include "DataAnalysisModel.h"
#include "DataAnalysisView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayProfileOptionsInfo.h"
#include "MessageBoxes.h"
#include "PatchVec.h"
#include "StandardCriteria.h"
#include "TestChartInfo.h"
#include "Tolerance.h"
#include "WorkflowModel.h"

#include "DataAnalysisTestSupport.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"

#include <lcms2.h>

#include <QStandardItemModel>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>

namespace {

using Vec3 = std::array<double, 3>;

// A display: gamma 2.2 through primaries of a D65 white of 120 cd/m2 and a little black.
Vec3 displayXyz(const QVector<double>& rgb)
{
    const double m[3][3] = {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}};
    Vec3 lin{}, out{};
    for (int c = 0; c < 3; ++c)
        lin[size_t(c)] = std::pow(std::max(0.0, rgb[c]) / 255.0, 2.2);
    for (int r = 0; r < 3; ++r)
        out[size_t(r)] = 0.25 + 120.0 * (m[r][0] * lin[0] + m[r][1] * lin[1] + m[r][2] * lin[2]);
    return out;
}

// Lab D50 of an emissive reading relative to a white, by the Bradford transform, written out here.
datest::Lab emissiveLab(const Vec3& xyz, const Vec3& white)
{
    const double b[3][3] = {{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
    const double inv[3][3] = {{0.9869929, -0.1470543, 0.1599627}, {0.4323053, 0.5183603, 0.0492912}, {-0.0085287, 0.0400428, 0.9684867}};
    const Vec3 d50{0.9642, 1.0, 0.8249};
    auto mul = [](const double m[3][3], const Vec3& v) {
        return Vec3{m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
                    m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
    };
    const Vec3 rel{xyz[0] / white[1], xyz[1] / white[1], xyz[2] / white[1]};
    const Vec3 w{white[0] / white[1], 1.0, white[2] / white[1]};
    const Vec3 cone = mul(b, rel), coneW = mul(b, w), coneD = mul(b, d50);
    const Vec3 adapted = mul(inv, Vec3{cone[0] * coneD[0] / coneW[0], cone[1] * coneD[1] / coneW[1], cone[2] * coneD[2] / coneW[2]});
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(adapted[0] / d50[0]), fy = f(adapted[1] / d50[1]), fz = f(adapted[2] / d50[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

QVector<int> shuffled(int n, bool shuffle)
{
    QVector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    if (shuffle)
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
    return order;
}

// One patch of a chart: device values and what was measured.
struct ChartRow {
    QVector<double> device;
    datest::Lab lab;
    Vec3 xyz;
    QVector<double> spectrum;   // 36 bands, 380-730 nm, 0-1
};

// A CMYK print: Lab, XYZ (D50, Y = 100) and a smooth reflectance for each patch.
QVector<ChartRow> printRows()
{
    QVector<ChartRow> rows;
    const datest::Chart chart = datest::makeChart();
    for (int i = 0; i < chart.cmyk.size(); ++i) {
        ChartRow r;
        r.device = chart.cmyk[i];
        r.lab = chart.a[i];
        const double fy = (r.lab.L + 16) / 116, fx = fy + r.lab.a / 500, fz = fy - r.lab.b / 200;
        auto inv = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * std::pow(6.0 / 29, 2) * (t - 4.0 / 29); };
        r.xyz = {96.42 * inv(fx), 100.0 * inv(fy), 82.49 * inv(fz)};
        for (int k = 0; k < 36; ++k)
            r.spectrum << std::clamp(0.85 - 0.006 * r.device[k % 4] * (1 + 0.3 * std::sin(k * 0.4 + i)), 0.02, 0.95);
        rows << r;
    }
    return rows;
}

// A display chart on the engine's proposal: its initial set and its iterative grid.
QVector<ChartRow> displayRows()
{
    DisplayProfileOptionsInfo options;
    options.reset(int(WorkflowDisplayProfile));
    KvProfileParamsRef params = options.createDisplayParams(int(WorkflowDisplayProfile));
    int status = 0;
    KvDisplayProfileObjectRef object = KvDisplayProfileObjectRefCreate(params, &status);
    KvProfileDisplayParamsRelease(params);
    QVector<ChartRow> rows;
    for (int which : {0, 1}) {
        int count = 0;
        KvColorRef* colors = KvDisplayProfileObjectGetTargetPreview(object, &count, which, &status);
        PatchList_t patches;
        KvCT::PatchVec(&patches).kvAddTargets(colors, count);
        KvColorArrayRelease(colors, count);
        for (const KvCT::Patch& p : patches) {
            KvCT::ColorValue* rgb = nullptr;
            p.targetColorValue(KV_CS_RGB, rgb);
            ChartRow r;
            r.device = rgb->coordinates();
            r.xyz = displayXyz(r.device);
            rows << r;
        }
    }
    KvDisplayProfileObjectRefRelease(object);
    return rows;
}

enum Kind { CgatsLab, CgatsXyz, CgatsSpectra, CgatsDisplayXyz, Mxf, Dmxf, Profile };

struct KindCase {
    Kind kind;
    const char* name;
};

class DataSetKindsTest : public lumeroc::test::TempHomeTest
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // Writes the rows (in the given order) as a file of the kind; the file's path.
    QString write(Kind kind, const QVector<ChartRow>& rows, const QVector<int>& order, const QString& base)
    {
        switch (kind) {
        case CgatsLab:
        case CgatsXyz:
        case CgatsSpectra:
        case CgatsDisplayXyz: return writeCgats(kind, rows, order, base);
        case Mxf: return writeMxf(rows, order, base);
        case Dmxf:
        case Profile: return writeDisplay(kind, rows, order, base);
        }
        return {};
    }

    QString writeCgats(Kind kind, const QVector<ChartRow>& rows, const QVector<int>& order, const QString& base)
    {
        const bool display = kind == CgatsDisplayXyz;
        const QString file = path(base + ".ti3");
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream s(&f);
        QStringList fields{"SAMPLE_ID"};
        fields << (display ? QStringList{"RGB_R", "RGB_G", "RGB_B"} : QStringList{"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"});
        if (kind == CgatsLab)
            fields << "LAB_L" << "LAB_A" << "LAB_B";
        else if (kind == CgatsSpectra)
            for (int k = 0; k < 36; ++k)
                fields << QStringLiteral("SPEC_%1").arg(380 + 10 * k);
        else
            fields << "XYZ_X" << "XYZ_Y" << "XYZ_Z";
        s << "CTI3\n\nDESCRIPTOR \"Data set\"\nDEVICE_CLASS \"" << (display ? "DISPLAY" : "OUTPUT") << "\"\n";
        if (kind == CgatsSpectra)
            s << "SPECTRAL_BANDS \"36\"\nSPECTRAL_START_NM \"380\"\nSPECTRAL_END_NM \"730\"\nSPECTRAL_NORM \"100\"\n";
        s << "\nNUMBER_OF_FIELDS " << fields.size() << "\nBEGIN_DATA_FORMAT\n" << fields.join(' ') << "\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS "
          << order.size() << "\nBEGIN_DATA\n";
        for (int i : order) {
            const ChartRow& r = rows[i];
            QStringList v{QString::number(i + 1)};
            for (double d : r.device)
                v << QString::number(display ? d / 2.55 : d, 'f', 6);
            if (kind == CgatsLab)
                v << QString::number(r.lab.L, 'f', 4) << QString::number(r.lab.a, 'f', 4) << QString::number(r.lab.b, 'f', 4);
            else if (kind == CgatsSpectra)
                for (double d : r.spectrum)
                    v << QString::number(d * 100, 'f', 4);
            else
                for (double d : r.xyz)
                    v << QString::number(d, 'f', 6);
            s << v.join(' ') << '\n';
        }
        s << "END_DATA\n";
        return file;
    }

    QString writeMxf(const QVector<ChartRow>& rows, const QVector<int>& order, const QString& base)
    {
        const QString file = path(base + ".mxf");
        PatchList_t patches;
        for (int i : order) {
            KvCT::Patch p;
            p.addTargetColor(new KvCT::CmykColorValue(rows[i].device));
            p.setSampleName(QStringLiteral("P%1").arg(i + 1));
            p.addMeasuredColor(2, new KvCT::LabColorValue(rows[i].lab.L, rows[i].lab.a, rows[i].lab.b));
            patches << p;
        }
        TestChartInfo chart;
        chart.setColorSpace(ChartColorSpaceCMYK);
        chart.setCorePatches(patches);
        chart.setSelectedMeasurementCondition(2);
        std::unique_ptr<Cxf3MeasurementFile> out(Cxf3MeasurementFile::create(file, true, CxfVersion1_1));
        auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(out.get());
        EXPECT_TRUE(current && current->saveMeasurementsToFile(chart, {}));
        return file;
    }

    // The display measurement file and, for Profile, the profile the engine builds from it with
    // the measurements embedded, as the display profile page saves it.
    QString writeDisplay(Kind kind, const QVector<ChartRow>& rows, const QVector<int>& order, const QString& base)
    {
        const lumeroc::test::ScopedWorkflowType profiling(WorkflowDisplayProfile, ChartColorSpaceRGB);
        DisplayProfileOptionsInfo options;
        options.reset(int(WorkflowDisplayProfile));
        DisplayMeasurementInfo store;
        PatchList_t patches;
        QVector<KvColorRef> rgb, xyz;
        for (int i : order) {
            rgb << KvColorCreate(rows[i].device.constData(), 3, KV_CS_RGB, nullptr, nullptr);
            xyz << KvColorCreate(rows[i].xyz.data(), 3, KV_CS_XYZ, nullptr, nullptr);
        }
        KvCT::PatchVec vec(&patches);
        EXPECT_TRUE(vec.kvAddTargets(rgb.constData(), rgb.size()));
        EXPECT_TRUE(vec.kvSetMeasurements(DisplayMeasurementInfo::kEmissive, xyz.constData(), xyz.size()));
        store.setMeasurements(0, patches);
        const QString measurements = path(base + ".dmxf");
        EXPECT_TRUE(Cxf3DisplayMeasurementFile(nullptr).saveToFile(options, store, measurements, true));
        QString profile;
        if (kind == Profile) {
            KvProfileParamsRef params = options.createDisplayParams(int(WorkflowDisplayProfile));
            int status = 0;
            KvDisplayProfileObjectRef object = KvDisplayProfileObjectRefCreate(params, &status);
            EXPECT_EQ(0, KvDiplayProfileObjectSetPatches(object, rgb.constData(), xyz.constData(), rgb.size()));
            EXPECT_EQ(0, KvDiplayProfileObjectBuildProfile(object));
            profile = path(base + ".icc");
            QString text;
            EXPECT_TRUE(Cxf3DisplayMeasurementFile(nullptr).saveToString(store, params, text, true));
            CorvexString name(base), target(profile), input(profile), data(text);
            EXPECT_EQ(0, KvDisplayProfileObjectSaveProfile(object, name.uniString(), target.uniString()));
            KvProfileEmbedCxfData(input.uniString(), target.uniString(), data.utf8(), &status);
            EXPECT_EQ(CX_SUCCESS, status);
            KvDisplayProfileObjectRefRelease(object);
            KvProfileDisplayParamsRelease(params);
        }
        for (KvColorRef c : rgb + xyz)
            KvColorRelease(c);
        return kind == Profile ? profile : measurements;
    }

    static QVector<ChartRow> rowsOf(Kind kind)
    {
        return kind == CgatsDisplayXyz || kind == Dmxf || kind == Profile ? displayRows() : printRows();
    }
    static TestChartColorSpace spaceOf(Kind kind)
    {
        return kind == CgatsDisplayXyz || kind == Dmxf || kind == Profile ? ChartColorSpaceRGB : ChartColorSpaceCMYK;
    }

    // Loads A and B into a fresh model and compares them with delta E 2000 on a compare page.
    struct Run {
        DataAnalysisModel model{nullptr, nullptr, nullptr};
        std::unique_ptr<DataAnalysisView> view;
        bool compared = false;
    };
    std::unique_ptr<Run> compare(const QString& a, const QString& b)
    {
        auto run = std::make_unique<Run>();
        EXPECT_TRUE(run->model.loadFile(a, 1)) << qPrintable(run->model.errorText());
        EXPECT_TRUE(run->model.loadFile(b, 2)) << qPrintable(run->model.errorText());
        run->view = std::make_unique<DataAnalysisView>(&run->model, DataAnalysisView::CompareMode);
        run->view->onSetDeltaEType(4);
        run->compared = run->view->compareDataSets();
        return run;
    }
    static QVector<double> deltaEs(const Run& run)
    {
        QVector<double> out;
        if (QStandardItemModel* c = run.view->comparedSet())
            for (int r = 0; r < c->rowCount(); ++r)
                out << c->item(r, 2)->data(Qt::DisplayRole).toDouble();
        return out;
    }

    QTemporaryDir dir;
    lumeroc::test::ScopedOverride<CGATSFile::ConditionQuestion> condition{&CGATSFile::setConditionQuestion, [] { return 2; }};
    const lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
};

const KindCase kKinds[] = {{CgatsLab, "CGATS Lab"},       {CgatsXyz, "CGATS XYZ"},   {CgatsSpectra, "CGATS spectra"},
                           {CgatsDisplayXyz, "CGATS display XYZ"}, {Mxf, "measurement file"}, {Dmxf, "display measurement file"},
                           {Profile, "profile's measurements"}};

} // namespace

TEST_F(DataSetKindsTest, EachKindLoadsWholeMatchesItselfInAnyOrderAndRefusesNonSubsets)
{
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        const lumeroc::test::ScopedWorkflowType workflow(WorkflowDataAnalysis, spaceOf(k.kind));
        const QVector<ChartRow> rows = rowsOf(k.kind);
        const QString inOrder = write(k.kind, rows, shuffled(rows.size(), false), "inorder");
        const QString mixed = write(k.kind, rows, shuffled(rows.size(), true), "mixed");

        std::unique_ptr<Run> self = compare(inOrder, inOrder);
        ASSERT_TRUE(self->compared) << qPrintable(self->view->messageText());
        EXPECT_EQ(self->model.getDataSetA().size(), rows.size());
        EXPECT_EQ(deltaEs(*self).size(), rows.size());
        for (double d : deltaEs(*self))
            ASSERT_NEAR(d, 0.0, 1e-9);
        // A file without Lab says how its Lab came about.
        const bool labInFile = k.kind == CgatsLab || k.kind == Mxf;
        EXPECT_EQ(self->view->messageText().contains("holds no Lab values"), !labInFile) << qPrintable(self->view->messageText());

        // The same chart in another order: the same figures. B is the measurement against itself
        // re-ordered; the statistics over a drifted copy must not depend on order either.
        std::unique_ptr<Run> again = compare(inOrder, mixed);
        ASSERT_TRUE(again->compared) << qPrintable(again->view->messageText());
        for (double d : deltaEs(*again))
            ASSERT_NEAR(d, 0.0, 1e-9);
        EXPECT_TRUE(again->view->messageText().contains("paired by")) << qPrintable(again->view->messageText());

        // Two overlapping parts of the chart, neither within the other: refused, with the reason.
        QVector<int> first, last;
        for (int i = 0; i < rows.size(); ++i) {
            if (i < rows.size() * 2 / 3)
                first << i;
            if (i >= rows.size() / 3)
                last << i;
        }
        std::unique_ptr<Run> parts = compare(write(k.kind, rows, first, "first"), write(k.kind, rows, last, "last"));
        EXPECT_FALSE(parts->compared);
        EXPECT_EQ(parts->view->comparedSet(), nullptr);
        EXPECT_TRUE(parts->view->messageText().contains("are not subsets of each other")) << qPrintable(parts->view->messageText());
        // A part against the whole chart: compared over the part.
        std::unique_ptr<Run> subset = compare(inOrder, write(k.kind, rows, shuffled(first.size(), true), "subset"));
        ASSERT_TRUE(subset->compared) << qPrintable(subset->view->messageText());
        EXPECT_EQ(deltaEs(*subset).size(), first.size());
    }
}

TEST_F(DataSetKindsTest, AShuffledChartGivesTheStatisticsOfTheChartInOrder)
{
    const lumeroc::test::ScopedWorkflowType workflow(WorkflowDataAnalysis, ChartColorSpaceCMYK);
    const datest::Chart chart = datest::makeChart();
    datest::writeTi3(path("run.ti3"), chart, chart.a);
    datest::writeTi3(path("reference.ti3"), chart, chart.b);
    // The reference with its rows shuffled and its sample ids going with them.
    QVector<ChartRow> rows = printRows();
    for (int i = 0; i < rows.size(); ++i)
        rows[i].lab = chart.b[i];
    const QString mixed = writeCgats(CgatsLab, rows, shuffled(rows.size(), true), "mixedreference");
    std::unique_ptr<Run> ordered = compare(path("run.ti3"), path("reference.ti3"));
    std::unique_ptr<Run> shuffledRun = compare(path("run.ti3"), mixed);
    ASSERT_TRUE(ordered->compared && shuffledRun->compared) << qPrintable(shuffledRun->view->messageText());
    for (int code : {1, 6, 7, 8, 13, 20, 21, 22}) {
        SCOPED_TRACE(code);
        EXPECT_NEAR(ordered->view->currentCriteria()->tolerance(code)->measured(),
                    shuffledRun->view->currentCriteria()->tolerance(code)->measured(), 1e-9);
    }
    EXPECT_GT(ordered->view->currentCriteria()->tolerance(1)->measured(), 0.5);
    EXPECT_EQ(ordered->view->overallPass(), shuffledRun->view->overallPass());
}

TEST_F(DataSetKindsTest, ADisplayAgainstItsProfileAgreesWithLittleCmsAndItsEmbeddedMeasurements)
{
    const lumeroc::test::ScopedWorkflowType workflow(WorkflowDataAnalysis, ChartColorSpaceRGB);
    const QVector<ChartRow> rows = displayRows();
    const QString profile = write(Profile, rows, shuffled(rows.size(), false), "display");
    const QString measurements = path("display.dmxf");
    ASSERT_EQ(rows.size(), 75);

    // The profile's embedded measurements are the file it was built from.
    std::unique_ptr<Run> embedded = compare(measurements, profile);
    ASSERT_TRUE(embedded->compared) << qPrintable(embedded->view->messageText());
    EXPECT_EQ(deltaEs(*embedded).size(), rows.size());
    for (double d : deltaEs(*embedded))
        ASSERT_NEAR(d, 0.0, 1e-9);

    // The profile's prediction of each patch, by Little CMS (relative colorimetric, Lab D50), as
    // a CGATS reference; the measurement's Lab against its own white computed here.
    cmsHPROFILE icc = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
    ASSERT_NE(icc, nullptr);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(icc, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    ASSERT_NE(t, nullptr);
    Vec3 white{0, -1, 0};
    for (const ChartRow& r : rows)
        if (r.xyz[1] > white[1])
            white = r.xyz;
    QVector<ChartRow> predicted = rows;
    QVector<double> expected;
    for (ChartRow& r : predicted) {
        const double in[3] = {r.device[0] / 255.0, r.device[1] / 255.0, r.device[2] / 255.0};
        cmsCIELab out;
        cmsDoTransform(t, in, &out, 1);
        r.lab = {out.L, out.a, out.b};
        expected << datest::de2000(r.lab, emissiveLab(r.xyz, white));
    }
    cmsDeleteTransform(t);
    cmsCloseProfile(lab);
    cmsCloseProfile(icc);
    {
        QFile f(path("prediction.ti3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream s(&f);
        s << "CTI3\n\nDESCRIPTOR \"Prediction\"\nDEVICE_CLASS \"OUTPUT\"\n\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\n"
          << "SAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS " << predicted.size() << "\nBEGIN_DATA\n";
        for (int i = 0; i < predicted.size(); ++i)
            s << i + 1 << ' ' << predicted[i].device[0] / 2.55 << ' ' << predicted[i].device[1] / 2.55 << ' '
              << predicted[i].device[2] / 2.55 << ' ' << QString::number(predicted[i].lab.L, 'f', 5) << ' '
              << QString::number(predicted[i].lab.a, 'f', 5) << ' ' << QString::number(predicted[i].lab.b, 'f', 5) << '\n';
        s << "END_DATA\n";
    }
    std::unique_ptr<Run> run = compare(measurements, path("prediction.ti3"));
    ASSERT_TRUE(run->compared) << qPrintable(run->view->messageText());
    const QVector<double> got = deltaEs(*run);
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 0.01) << i;
    QVector<double> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double d : expected)
        mean += d / expected.size();
    StandardCriteria* standard = run->view->currentCriteria();
    EXPECT_NEAR(standard->tolerance(1)->measured(), mean, 0.01);
    EXPECT_NEAR(standard->tolerance(8)->measured(), sorted.last(), 0.01);
    EXPECT_GT(sorted.last(), 0.0);
}

// The scanner targets' reference files the program ships (CGATS spectra numbered by SAMPLE_ID, no
// names, no device values): two copies in other orders pair by their IDs and agree. Sets with
// nothing to pair them by are compared in file order only on the user's word.
TEST_F(DataSetKindsTest, NumberedSetsPairByIdAndKeylessOnesAreComparedInOrderOnlyWhenTheUserSaysSo)
{
    const lumeroc::test::ScopedWorkflowType workflow(WorkflowDataAnalysis, ChartColorSpaceRGB);
    const QString shipped = QStringLiteral(LUMEROC_SHIPPED_REFERENCE);
    QFile in(shipped);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << qPrintable(shipped);
    const QList<QByteArray> lines = in.readAll().split('\n');
    // The data lines reversed: the same patches under the same IDs in another order.
    QList<QByteArray> head, data, tail;
    bool inData = false, after = false;
    for (const QByteArray& line : lines) {
        if (line.startsWith("END_DATA") && !line.startsWith("END_DATA_FORMAT")) {
            inData = false;
            after = true;
        }
        (inData ? data : after ? tail : head) << line;
        if (line.startsWith("BEGIN_DATA") && !line.startsWith("BEGIN_DATA_FORMAT"))
            inData = true;
    }
    ASSERT_EQ(data.size(), 24);
    std::reverse(data.begin(), data.end());
    const QString reversed = dir.filePath(QStringLiteral("reversed.txt"));
    {
        QFile out(reversed);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((head + data + tail).join('\n'));
    }
    std::unique_ptr<Run> run = compare(shipped, reversed);
    ASSERT_TRUE(run->compared) << qPrintable(run->view->messageText());
    EXPECT_TRUE(run->view->messageText().contains("paired by their IDs")) << qPrintable(run->view->messageText());
    ASSERT_EQ(deltaEs(*run).size(), 24);
    for (double d : deltaEs(*run))
        EXPECT_NEAR(d, 0.0, 1e-9);
    EXPECT_FALSE(run->view->form().calibrationWarningWidget->isVisibleTo(run->view.get()))
        << "no calibration standard declared: no warning";
    // The same readings declared under two calibration standards: compared, with the warning.
    const auto declared = [&](const char* standard, const char* name) {
        QList<QByteArray> withStandard = head;
        withStandard.insert(1, QByteArray("DEVCALSTD\t\"") + standard + "\"");
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((withStandard + data + tail).join('\n'));
        return path;
    };
    {
        std::unique_ptr<Run> standards = compare(declared("KVGA", "kvga.txt"), declared("NIST", "nist.txt"));
        ASSERT_TRUE(standards->compared) << qPrintable(standards->view->messageText());
        EXPECT_TRUE(standards->view->form().calibrationWarningWidget->isVisibleTo(standards->view.get()));
        EXPECT_TRUE(standards->view->form()._KVGAwarningLabel->text().startsWith(
            QStringLiteral("The measurement sets use different calibration standards.")))
            << qPrintable(standards->view->form()._KVGAwarningLabel->text());
        std::unique_ptr<Run> same = compare(declared("KVGA", "kvga1.txt"), declared("KVGA", "kvga2.txt"));
        ASSERT_TRUE(same->compared) << qPrintable(same->view->messageText());
        EXPECT_FALSE(same->view->form().calibrationWarningWidget->isVisibleTo(same->view.get()));
    }
    // The compare tool judges by no standard: its figures stand without tolerances or verdicts.
    EXPECT_TRUE(run->view->_rowValue[1]->isVisibleTo(run->view.get()));
    EXPECT_FALSE(run->view->_rowTolerance[1]->isVisibleTo(run->view.get()));
    EXPECT_FALSE(run->view->_rowTest[1]->isVisibleTo(run->view.get()));
    EXPECT_FALSE(run->view->_standardLabel->isVisibleTo(run->view.get()));

    // The IDs taken away: nothing pairs the patches. Not compared unless the user says so.
    const QString bare = dir.filePath(QStringLiteral("bare.txt"));
    {
        QFile out(bare);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QList<QByteArray> noIds = head;
        for (QByteArray& line : noIds)
            if (line.startsWith("SampleID\t"))
                line = line.mid(line.indexOf('\t') + 1);
        QList<QByteArray> values;
        for (const QByteArray& line : data)
            values << line.mid(line.indexOf('\t') + 1);
        for (QByteArray& line : noIds)
            if (line.startsWith("NUMBER_OF_FIELDS"))
                line = "NUMBER_OF_FIELDS\t36";
        out.write((noIds + values + tail).join('\n'));
    }
    {
        const lumeroc::test::BoxRecorder no{QMessageBox::No};
        std::unique_ptr<Run> refused = compare(bare, bare);
        EXPECT_FALSE(refused->compared);
        EXPECT_TRUE(refused->view->messageText().contains("Not compared")) << qPrintable(refused->view->messageText());
        EXPECT_EQ(no.texts().filter(QStringLiteral("file order")).size(), 1) << "the user is asked";
    }
    {
        const lumeroc::test::BoxRecorder yes{QMessageBox::Yes};
        std::unique_ptr<Run> inOrder = compare(bare, bare);
        ASSERT_TRUE(inOrder->compared) << qPrintable(inOrder->view->messageText());
        EXPECT_TRUE(inOrder->view->messageText().contains("compared in file order"));
        EXPECT_EQ(deltaEs(*inOrder).size(), 24);
    }
}

// A measurement file whose condition (M0) only its first patch holds, every patch being measured
// under M2: the set is read under M2, and the comparison says so; a file no condition of which
// covers every patch is refused, naming the conditions it holds.
TEST_F(DataSetKindsTest, ASetIsReadUnderTheConditionThatHoldsEveryPatch)
{
    const lumeroc::test::ScopedWorkflowType workflow(WorkflowDataAnalysis, ChartColorSpaceCMYK);
    const QVector<ChartRow> rows = rowsOf(Mxf);
    auto write = [&](const QString& base, bool everyPatchInM2) {
        const QString file = path(base + ".mxf");
        PatchList_t patches;
        for (int i = 0; i < rows.size(); ++i) {
            KvCT::Patch p;
            p.addTargetColor(new KvCT::CmykColorValue(rows[i].device));
            p.setSampleName(QStringLiteral("P%1").arg(i + 1));
            if (i == 0)
                p.addMeasuredColor(0, new KvCT::LabColorValue(rows[i].lab.L, rows[i].lab.a, rows[i].lab.b));
            if (everyPatchInM2 || i > 0)
                p.addMeasuredColor(2, new KvCT::LabColorValue(rows[i].lab.L, rows[i].lab.a, rows[i].lab.b));
            if (!everyPatchInM2 && i == 1)
                p.clearMeasuredColors();
            if (!everyPatchInM2 && i == 1)
                p.addMeasuredColor(1, new KvCT::LabColorValue(rows[i].lab.L, rows[i].lab.a, rows[i].lab.b));
            patches << p;
        }
        TestChartInfo chart;
        chart.setColorSpace(ChartColorSpaceCMYK);
        chart.setCorePatches(patches);
        chart.setSelectedMeasurementCondition(0);
        std::unique_ptr<Cxf3MeasurementFile> out(Cxf3MeasurementFile::create(file, true, CxfVersion1_1));
        auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(out.get());
        EXPECT_TRUE(current && current->saveMeasurementsToFile(chart, {}));
        return file;
    };
    const QString mixed = write(QStringLiteral("mixed"), true);
    std::unique_ptr<Run> run = compare(mixed, mixed);
    ASSERT_TRUE(run->compared) << qPrintable(run->view->messageText());
    EXPECT_EQ(run->model.getSelectedMeasurementCondition(1), 2);
    EXPECT_TRUE(run->view->messageText().contains(QStringLiteral("holds its measurements under M2, not M0")))
        << qPrintable(run->view->messageText());
    for (double d : deltaEs(*run))
        EXPECT_NEAR(d, 0.0, 1e-9);

    DataAnalysisModel model(nullptr, nullptr, nullptr);
    EXPECT_FALSE(model.loadFile(write(QStringLiteral("uncovered"), false), 1));
    EXPECT_TRUE(model.errorText().contains(QStringLiteral("holds a measurement of every patch")))
        << qPrintable(model.errorText());
}
