// Screen-uniformity asset files: a run is written level by level and read back equal; files that do
// not fit the run are refused with the message of their fault. Every written file is checked against
// the CxF3 core schema when the test ends.
#include "CxfTestSupport.h"
#include "Cxf3UniformityFile1_1.h"
#include "DisplayUniformityInfo.h"
#include "MeasuredColorValue.h"
#include "PatchVec.h"
#include "XYZColorValue.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <memory>

namespace {

// XYZ of grid position p at grey level k: a white around D65 that dims towards the corners.
std::array<double, 3> xyzAt(int p, int level)
{
    const double scale = (1.0 - 0.02 * p) / (1 << level);
    return {95.0 * scale, 100.0 * scale, 108.9 * scale * (1.0 + 0.01 * p)};
}

void fill(DisplayUniformityInfo& run, int gridSize, bool skipOne = false)
{
    run.setGridSize(gridSize);
    run.displayName = QStringLiteral("Lab Display");
    for (int p = 0; p < run.positionCount(); ++p)
        for (int level : DisplayUniformityInfo::levels().keys()) {
            if (skipOne && p == 4 && level == 1)
                continue;
            const auto v = xyzAt(p, level);
            KvColorRef c = KvColorCreate(v.data(), 3, KV_CS_XYZ, nullptr, nullptr);
            PatchList_t one;
            KvCT::PatchVec(&one).kvAddMeasurements(5, &c, 1);
            KvColorRelease(c);
            run.positions()[p][level] = one[0];
        }
}

std::array<double, 3> readXyz(const KvCT::Patch& patch, double* kelvin = nullptr)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    EXPECT_TRUE(patch.measuredColor(5, measured) && measured && measured->colorValue(KV_CS_XYZ, value) && value);
    if (!value)
        return {};
    const QVector<double> c = value->coordinates();
    if (kelvin) {
        EXPECT_TRUE(measured->colorTemperature(*kelvin));
    }
    return {c[0], c[1], c[2]};
}

class UniformityFileTest : public cxftest::DocumentTest
{
protected:
    QString folder() const { return home.filePath(QStringLiteral("DisplayUniformityMeasurements/3_3")) + QLatin1Char('/'); }
};

} // namespace

TEST_F(UniformityFileTest, RunRoundTripsLevelByLevel)
{
    DisplayUniformityInfo run;
    fill(run, 3);
    run.assetFolder = folder();
    QDir().mkpath(folder());
    std::unique_ptr<Cxf3UniformityFile1_1> out(Cxf3UniformityFile1_1::create(CxfVersion1_1));
    ASSERT_TRUE(out);
    ASSERT_TRUE(out->saveAssetFile(run));
    const QString path = out->assetFilePath();
    const QFileInfo file(path);
    EXPECT_TRUE(file.exists());
    EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("uni_Lab Display_"))) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral(".duxf")));
    EXPECT_EQ(folder(), file.absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(QString(), cxftest::schemaErrors({path}));

    // Three object types of nine XYZ colours each.
    int code = 0;
    std::unique_ptr<Cxf3UniformityFile1_1> in(Cxf3UniformityFile1_1::openForRead(path, code));
    ASSERT_EQ(CxfVersion1_1, code);
    ASSERT_TRUE(in);
    DisplayUniformityInfo back;
    back.setGridSize(3);
    ASSERT_TRUE(in->loadAssetFile(path, back));
    QStringList types;
    ASSERT_TRUE(in->getObjectTypes(types));
    for (int level : {0, 1, 2})
        EXPECT_TRUE(types.contains(Cxf3UniformityFile1_1::levelObjectType(level))) << level;
    for (int p = 0; p < 9; ++p)
        for (int level : {0, 1, 2}) {
            double kelvin = 0;
            const auto got = readXyz(back.positions()[p][level], &kelvin);
            const auto expected = xyzAt(p, level);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(expected[k], got[k], 1e-6 * expected[k]) << "position " << p << " level " << level;
            EXPECT_GT(kelvin, 5000.0);
            EXPECT_LT(kelvin, 8000.0);
        }
}

TEST_F(UniformityFileTest, RefusesRunsAndFilesThatDoNotFit)
{
    cxftest::RecordingLog log;
    QDir().mkpath(folder());
    // A position without one level's patch cannot be saved.
    {
        DisplayUniformityInfo run;
        fill(run, 3, true);
        run.assetFolder = folder();
        Cxf3UniformityFile1_1 out(&log.stream);
        EXPECT_FALSE(out.saveAssetFile(run));
        EXPECT_TRUE(log.contains(QStringLiteral("kvMeasurements() failed")));
        EXPECT_FALSE(QFile::exists(out.assetFilePath()));
    }
    // Nine positions read into a run of sixteen fail on the first level.
    DisplayUniformityInfo run;
    fill(run, 3);
    run.assetFolder = folder();
    Cxf3UniformityFile1_1 out(&log.stream);
    ASSERT_TRUE(out.saveAssetFile(run));
    DisplayUniformityInfo bigger;
    bigger.setGridSize(4);
    Cxf3UniformityFile1_1 in(&log.stream);
    EXPECT_FALSE(in.loadAssetFile(out.assetFilePath(), bigger));
    EXPECT_TRUE(log.contains(QStringLiteral("Number of patches expected: 16 but read from file: 9")));
    // Other version codes give no document.
    EXPECT_EQ(nullptr, Cxf3UniformityFile1_1::create(CxfVersion1_0));
}

// A display's name comes from its EDID or a document: whatever it holds, the file lands in the
// run's folder, and the name part is the one the results page looks for.
TEST_F(UniformityFileTest, DisplayNamesNeverLeaveTheFolder)
{
    struct Case
    {
        QString name;
        QString part;
    };
    const Case cases[] = {
        {QStringLiteral("../../escape"), QStringLiteral(".._.._escape")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("_etc_passwd")},
        {QStringLiteral("a\\b:c*d?e\"f<g>h|i"), QStringLiteral("a_b_c_d_e_f_g_h_i")},
        {QStringLiteral("line\nbreak\t"), QStringLiteral("linebreak")},
        {QString(300, QLatin1Char('x')), QString(100, QLatin1Char('x'))},
    };
    QDir().mkpath(folder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(Cxf3UniformityFile1_1::fileNamePart(c.name), c.part);
        DisplayUniformityInfo run;
        fill(run, 3);
        run.displayName = c.name;
        run.assetFolder = folder();
        std::unique_ptr<Cxf3UniformityFile1_1> out(Cxf3UniformityFile1_1::create(CxfVersion1_1));
        ASSERT_TRUE(out->saveAssetFile(run));
        const QFileInfo file(out->assetFilePath());
        EXPECT_EQ(folder(), file.absolutePath() + QLatin1Char('/'));
        EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("uni_") + c.part + QLatin1Char('_')));
        EXPECT_TRUE(file.exists());
    }
}
