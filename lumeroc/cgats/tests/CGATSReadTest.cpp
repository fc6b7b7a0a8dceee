// Reading CGATS files: dialect recognition, headers, data lines, layouts, reference files, files of
// other tools, and bad input.
#include "CGATSTestSupport.h"

#include "CGATSColumns.h"
#include "CGATSFile.h"
#include "CGATSHCTCIELabFile.h"
#include "CGATSIT8CIELabFile.h"
#include "CGATSMoldrin5SpectralFile.h"
#include "CGATSQuorlenCustomFile.h"
#include "CGATSQuorlenSpectralFile.h"
#include "CGATSWrapper.h"

#include "ColorValue.h"
#include "MeasuredColorValue.h"
#include "CurrentWorkflow.h"

#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cgatstest;
using lumeroc::test::ScopedOverride;

namespace {

class CGATSReadTest : public ::testing::Test
{
protected:
    int load(const QByteArray& text, TestChartInfo& chart, CGATSHeaderInfo* header = nullptr, int version = 0)
    {
        const QString path = writeFile(dir, "chart.txt", text);
        CGATSOptionsInfo options;
        options.version = version;
        std::unique_ptr<CGATSFile> file(CGATSFile::create(options));
        return file->loadChart(path, &chart, header);
    }

    QTemporaryDir dir;
    int questions = 0;
    int calibrationQuestions = 0;
    const ScopedOverride<CGATSFile::ConditionQuestion> conditionQuestion{&CGATSFile::setConditionQuestion, [this] {
                                                                             ++questions;
                                                                             return 1;
                                                                         }};
    const ScopedOverride<CGATSFile::CalibrationQuestion> calibrationQuestion{
        &CGATSFile::setCalibrationQuestion, [this](int&, int&, bool) {
            ++calibrationQuestions;
            return true;
        }};
    const lumeroc::test::ScopedWorkflowType workflow{eWorkflowType(6), 1};
};

int detect(const QByteArray& text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    return CGATSFile::detectVersion(&buffer);
}

TEST_F(CGATSReadTest, DialectRecognitionTakesTheFirstMatchingLine)
{
    struct Case { const char* text; int version; };
    const Case cases[] = {
        {"BEGIN_DATA\n", 0},
        {"", -1},
        {"CGATS.17\nORIGINATOR \"x\"\n", -1},
        {"CGATS.17\nKEYWORD \"tavo\"\nBEGIN_DATA\n", 3},
        {"TVOROWLENGTH 8\nDESCRIPTOR \"IT8.7/2\"\n", 3},
        {"ORIGINATOR \"x\"\nDESCRIPTOR \"it8.7/2\"\n", 5},
        {"HCT reference\n", 6},
        {"hct reference\n", -1},
        {"NUMBER_OF_SETS 1\nBEGIN_DATA_FORMAT\nHCT\n", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detect(c.text), c.version) << c.text;

    CGATSOptionsInfo options;
    options.version = -1;
    std::unique_ptr<CGATSFile> file(CGATSFile::create(options));
    EXPECT_NE(dynamic_cast<CGATSQuorlenCustomFile*>(file.get()), nullptr);
    EXPECT_EQ(options.version, 2);
    options.version = 9;
    EXPECT_EQ(CGATSFile::create(options), nullptr);
}

TEST_F(CGATSReadTest, CarriageReturnsBecomeLineFeedsInAPrivateCopyThatGoesAway)
{
    EXPECT_EQ(CGATSFile::convertLineEndings(QByteArray("A\rB\r\rC\r")), QByteArray("A\nB\nC"));
    EXPECT_EQ(CGATSFile::convertLineEndings(QByteArray("A\r\nB")), QByteArray("A\n\nB"));

    QByteArray text = ownFile("SAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K",
                              {"1\tA1\t0\t0\t0\t100", "2\tA2\t10\t20\t30\t40"},
                              "DESCRIPTOR \"d\"\nCREATED \"now\"\nINSTRUMENTATION \"Kelt\"\n");
    text.replace('\n', '\r');
    const QString path = writeFile(dir, "crfile.txt", text);
    const QStringList before = QDir::temp().entryList({"lumeroc-cgats-*"});

    TestChartInfo chart;
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> file(CGATSFile::create(options));
    EXPECT_EQ(file->loadChart(path, &chart, nullptr), CGATSSingleLine);
    CGATSWrapper wrapper;
    ASSERT_EQ(wrapper.load(path, &chart), CGATSLoaded);
    ASSERT_EQ(chart.patches().size(), 2);
    EXPECT_EQ(targetValues(chart.patches().at(1)), (QVector<double>{10, 20, 30, 40}));
    EXPECT_EQ(chart.titleString(), "crfile");
    EXPECT_EQ(QDir::temp().entryList({"lumeroc-cgats-*"}), before);
    EXPECT_EQ(readAll(path), text);  // the source is never touched
}

TEST_F(CGATSReadTest, HeaderKeywordsAndFieldGroups)
{
    QStringList lines{"NUMBER_OF_SETS\t24", "NUMBER_OF_FIELDS \"9\"", "PLUS_1_COLOR\t\"Orange\"",
                      "INSTRUMENTATION \"Oxel Kelt 2\"", "FILTER \"D50\"", "MEASUREMENT_SOURCE \"Filter=UVcut\"",
                      "KEYWORD \"DEVCALSTD\"", "DEVCALSTD \"kvdi\"", "BEGIN_DATA_FORMAT",
                      "SAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tlab_l\tlab_a\tlab_b\txyz_x xyz_y xyz_z",
                      "END_DATA_FORMAT", "\"4711\""};
    EXPECT_EQ(CGATSFile::intKeywordValue(lines, "NUMBER_OF_SETS"), 24);
    EXPECT_EQ(CGATSFile::intKeywordValue(lines, "NUMBER_OF_FIELDS"), -1);
    EXPECT_EQ(CGATSFile::intKeywordValue(lines, "TVOROWLENGTH"), -1);
    EXPECT_EQ(CGATSFile::keywordText(lines, "PLUS_1_COLOR"), "\t\"Orange\"");
    EXPECT_EQ(CGATSFile::instrumentFromHeader(lines), 0);  // "oxel" wins before Kelt
    EXPECT_EQ(CGATSFile::measurementConditionFromHeader(lines), 1);
    CGATSQuorlenSpectralFile file;
    EXPECT_EQ(file.readDeviceCalibrationStandard(lines), 3);
    EXPECT_EQ(file.readDeviceCalibrationStandard({"DEVCALSTD \"Reference\""}), 5);
    EXPECT_EQ(file.readDeviceCalibrationStandard({"DEVCALSTD \"Other\""}), 0);
    EXPECT_EQ(CGATSFile::serialNumberFromHeader(lines), 4711);
    QStringList ending{"END_DATA_FORMAT"};
    EXPECT_EQ(CGATSFile::serialNumberFromHeader(ending), 0);

    CGATSHeaderInfo header;
    EXPECT_EQ(header.testChartType, 13);
    EXPECT_EQ(header.numberOfSets, -1);
    ASSERT_TRUE(file.parseFieldNames(lines, header));
    EXPECT_TRUE(header.hasSampleId && header.hasSampleName && header.hasDeviceValues && header.hasLab);
    EXPECT_FALSE(header.hasXyz);  // XYZ names are case-sensitive
    EXPECT_EQ(header.colorSpace, 1);
    EXPECT_EQ(header.testChartType, 14);
    EXPECT_EQ(file.expectedFieldCount(header), 9);

    CGATSHeaderInfo spectral;
    QString bands;
    for (int nm = 400; nm <= 700; nm += 10)
        bands += QString("nm%1 ").arg(nm);
    ASSERT_TRUE(file.parseFieldNames({"BEGIN_DATA_FORMAT", bands, "END_DATA_FORMAT"}, spectral));
    EXPECT_FALSE(spectral.spectrumFrom380);
    EXPECT_EQ(file.expectedFieldCount(spectral), 31);
    CGATSHeaderInfo unknown;
    EXPECT_FALSE(file.parseFieldNames({"BEGIN_DATA_FORMAT", "FOO BAR"}, unknown));
    EXPECT_FALSE(file.parseFieldNames({"BEGIN_DATA_FORMAT"}, unknown));
}

TEST_F(CGATSReadTest, CalibrationNamesDoNotDependOnTheLanguage)
{
    QString text;
    QTextStream stream(&text);
    CGATSQuorlenSpectralFile file;
    EXPECT_TRUE(file.writeDeviceCalibrationStandard(stream, 1));
    EXPECT_FALSE(file.writeDeviceCalibrationStandard(stream, 42));
    stream.flush();
    EXPECT_EQ(text, "KEYWORD\t\"DEVCALSTD\"\nDEVCALSTD\t\"KVGA\"\n");
}

TEST_F(CGATSReadTest, ChartReaderLayoutAndGapHeaders)
{
    CGATSHeaderInfo header;
    const QStringList lines{"GAPTOPATCHRATIO 0.5",
                            "Tabro_INFO \"NumberOfRows=12\"+numberofcolumns=18 PatchSizeX=6.5 Type= a=b=c Bogus=1",
                            "Tabro_INFO NumberOfRows=99"};
    EXPECT_TRUE(header.readGapToPatchRatio(lines));
    ASSERT_TRUE(header.readTabroLayout(lines));
    EXPECT_EQ(header.tabroLayout.NumberOfRows, 12);
    EXPECT_EQ(header.tabroLayout.NumberOfColumns, 18);
    EXPECT_FLOAT_EQ(header.tabroLayout.PatchSizeX, 6.5f);
    EXPECT_FLOAT_EQ(header.tabroLayout.ChartSizeX, 0.f);
    EXPECT_TRUE(header.tabroType.isEmpty());
    CGATSHeaderInfo none;
    EXPECT_FALSE(none.readTabroLayout({"GAPTOPATCHRATIO"}));
    EXPECT_FALSE(none.readGapToPatchRatio({" GAPTOPATCHRATIO"}));
}

QStringList locatedLines(int count, int rows)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const int row = i % rows + 1;
        const int column = i / rows;
        const QString code = (column < 26 ? QString() : QString::number(column / 26 + 1)) + QChar('A' + column % 26)
            + QString::number(row);
        lines << QString("%1\t%2\t%3\t0\t0\t0").arg(i + 1).arg(code).arg(i % 100);
    }
    return lines;
}

TEST_F(CGATSReadTest, ChartReaderLayoutMustFitTheLocatedPatches)
{
    const QString fields = "SAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K";
    const QString layout = "NumberOfStrips\t2\nTabro_INFO NumberOfRows=12 NumberOfColumns=18\n";
    TestChartInfo chart;
    EXPECT_EQ(load(ownFile(fields, locatedLines(432, 12), layout), chart), CGATSLoaded);
    EXPECT_EQ(chart.numberPatchPages(), 2);
    EXPECT_EQ(chart.numberPatchColumns(), 18);
    TestChartInfo other;
    EXPECT_EQ(load(ownFile(fields, locatedLines(431, 12), layout), other), CGATSLayoutMismatch);
    EXPECT_TRUE(other.patches().isEmpty());

    // A layout line without rows or columns cannot hold the patches: a status, not an endless count.
    const QStringList unlocated{"1\tX\t0\t0\t0\t0", "2\tY\t1\t0\t0\t0"};
    for (const char* bad : {"Tabro_INFO Type=strip\n", "Tabro_INFO NumberOfRows=4\n", "Tabro_INFO NumberOfColumns=-3\n"}) {
        TestChartInfo c;
        EXPECT_EQ(load(ownFile(fields, unlocated, QString("NumberOfStrips\t2\n") + bad), c), CGATSLayoutMismatch) << bad;
    }
}

TEST_F(CGATSReadTest, LayoutsOfChartsWithoutLocations)
{
    const QString fields = "SAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K";
    auto lines = [](int n, bool reverse) {
        QStringList out;
        for (int i = 0; i < n; ++i) {
            const int id = reverse ? n - i : i + 1;
            out << QString("%1\t%2\t0\t0\t0").arg(id).arg(id);
        }
        return out;
    };
    {
        TestChartInfo chart;
        ASSERT_EQ(load(ownFile(fields, lines(100, false)), chart), CGATSLoaded);
        EXPECT_EQ(chart.numberPatchRows(), 10);
        EXPECT_EQ(chart.numberPatchColumns(), 10);
        EXPECT_EQ(chart.patches().at(10).location().row(), 1);
        EXPECT_EQ(chart.patches().at(10).location().column(), 2);
    }
    {
        TestChartInfo chart;
        ASSERT_EQ(load(ownFile(fields, lines(60, false), "TVOROWLENGTH\t20\nNumberOfStrips\t2\n"), chart), CGATSLoaded);
        EXPECT_EQ(chart.numberPatchRows(), 10);
        EXPECT_EQ(chart.numberPatchColumns(), 3);
        EXPECT_EQ(chart.numberPatchPages(), 2);
        const KvCT::PatchLocation& p11 = chart.patches().at(10).location();
        EXPECT_EQ(QVector<int>({p11.page(), p11.row(), p11.column()}), QVector<int>({2, 1, 1}));
        const KvCT::PatchLocation& p21 = chart.patches().at(20).location();
        EXPECT_EQ(QVector<int>({p21.page(), p21.row(), p21.column()}), QVector<int>({1, 1, 2}));
    }
    {
        TestChartInfo chart;
        ASSERT_EQ(load(ownFile(fields, lines(40, true), "TVOROWLENGTH\t8\n"), chart), CGATSLoaded);
        EXPECT_EQ(chart.patches().first().location().sampleId(), 1);
        EXPECT_EQ(chart.numberPatchRows(), 5);
        EXPECT_EQ(chart.numberPatchColumns(), 8);
    }
    {
        TestChartInfo chart;
        ASSERT_EQ(load(ownFile(fields, lines(40, false), "TVOROWLENGTH\t4\n"), chart), CGATSLoaded);
        EXPECT_EQ(chart.numberPatchRows(), 4);
        EXPECT_EQ(chart.numberPatchColumns(), 10);
        EXPECT_EQ(chart.patches().at(0).location().row(), 4);
        EXPECT_EQ(chart.patches().at(9).location().column(), 10);
        EXPECT_EQ(chart.patches().at(10).location().row(), 3);
    }
}

TEST_F(CGATSReadTest, DecimalCommasLocationCodesAndOneScalePerFile)
{
    const QString fields = "SAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tXYZ_X\tXYZ_Y\tXYZ_Z";
    CGATSHeaderInfo header;
    TestChartInfo chart;
    ASSERT_EQ(load(ownFile(fields, {"1\tA1\t0,5\t0\t0\t100\t0.2\t0.3\t0.4", "2\t2B13\t0\t0\t0\t0\t95.0\t100.0\t108.9"},
                           "MEASUREMENT_SOURCE \"Filter=D50\"\n"),
                   chart, &header),
              CGATSLoaded);
    EXPECT_EQ(targetValues(chart.patches().at(0)), (QVector<double>{0.5, 0, 0, 100}));
    EXPECT_EQ(chart.patches().at(1).location().row(), 13);
    EXPECT_EQ(chart.patches().at(1).location().column(), 28);
    // Percent values anywhere in the block put every line of the file on the same scale.
    for (int i = 0; i < 2; ++i) {
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* xyz = nullptr;
        ASSERT_TRUE(chart.patches().at(i).measuredColor(1, measured));
        ASSERT_TRUE(measured->colorValue(KV_CS_XYZ, xyz) && measured->colorValue(KV_CS_LAB, xyz));
    }
    QList<KvCT::Patch> patches;
    CGATSHeaderInfo h2;
    CGATSQuorlenSpectralFile file;
    const QString path = writeFile(dir, "xyz.txt",
                                   ownFile("SAMPLE_ID\tXYZ_X\tXYZ_Y\tXYZ_Z\tLAB_L\tLAB_A\tLAB_B",
                                           {"1\t0.2\t0.3\t0.4\t1\t0\t0", "2\t95.0\t100.0\t108.9\t1\t0\t0"},
                                           "FILTER \"no\"\n"));
    ASSERT_EQ(file.loadMeasurements(path, h2, patches), CGATSLoaded);
    EXPECT_TRUE(file.colorimetricPercent);
    EXPECT_EQ(questions, 0);
}

TEST_F(CGATSReadTest, SpectralPercentAndShortRangeAreReadLikeTheWholeFile)
{
    QString fields = "SAMPLE_ID";
    for (int nm = 400; nm <= 700; nm += 10)
        fields += QString("\tSPECTRAL_NM%1").arg(nm);
    QString low = "1", high = "2";
    for (int b = 0; b < 31; ++b) {
        low += "\t1.5";
        high += "\t50";
    }
    QList<KvCT::Patch> patches;
    CGATSHeaderInfo header;
    CGATSQuorlenSpectralFile file;
    const QString path = writeFile(dir, "spectra.txt", ownFile(fields, {low, high}));
    ASSERT_EQ(file.loadMeasurements(path, header, patches), CGATSLoaded);
    EXPECT_EQ(questions, 1);
    ASSERT_EQ(patches.size(), 2);
    QVector<double> first, second;
    ASSERT_TRUE(measuredSpectrum(patches.at(0), 1, first));
    ASSERT_TRUE(measuredSpectrum(patches.at(1), 1, second));
    ASSERT_EQ(first.size(), 36);  // stored on the 380-730 nm bands
    EXPECT_NEAR(first.at(10), 0.015, 1e-9);
    EXPECT_NEAR(second.at(10), 0.5, 1e-9);
}

TEST_F(CGATSReadTest, CalibrationOfLoadedSpectra)
{
    QString fields = "SAMPLE_ID";
    QString line = "1";
    for (int nm = 380; nm <= 730; nm += 10) {
        fields += QString("\tnm%1").arg(nm);
        line += "\t0.5";
    }
    int asked = 0;
    const ScopedOverride accept(&CGATSFile::setCalibrationQuestion, [&](int& to, int& from, bool hasSpectral) {
        ++asked;
        EXPECT_EQ(to, 1);
        EXPECT_EQ(from, 3);
        EXPECT_TRUE(hasSpectral);
        return true;
    });
    TestChartInfo chart;
    ASSERT_EQ(load(ownFile(fields, {line}, "FILTER \"D50\"\nDEVCALSTD \"KVDI\"\n"), chart), CGATSLoaded);
    EXPECT_EQ(asked, 1);
    // No conversion from KVDI to KVGA is known: the spectra keep KVDI.
    EXPECT_EQ(chart.calibrationStandard(), 3);
    EXPECT_EQ(chart.getAnchorCalibration(), 3);

    const ScopedOverride decline(&CGATSFile::setCalibrationQuestion, [](int&, int&, bool) { return false; });
    TestChartInfo declined;
    EXPECT_EQ(load(ownFile(fields, {line}, "FILTER \"D50\"\nDEVCALSTD \"KVDI\"\n"), declined), CGATSDeclined);
    TestChartInfo kvga;
    EXPECT_EQ(load(ownFile(fields, {line}, "FILTER \"D50\"\nDEVCALSTD \"KVGA\"\n"), kvga), CGATSLoaded);
}

TEST_F(CGATSReadTest, MoldrinLocationCodes)
{
    CGATSMoldrin5SpectralFile file;
    struct Case { const char* name; bool ok; int row; int column; };
    const Case cases[] = {{"B7", true, 7, 2}, {"2A1", true, 1, 27}, {"0A5", true, 5, 1}, {"1A3", true, 3, 1},
                          {"A", false, 0, 0}, {"a1", false, 0, 0}, {"AB12", false, 0, 0}, {"1A", false, 0, 0},
                          {"x2B", false, 0, 0}};
    for (const Case& c : cases) {
        KvCT::PatchLocation location;
        EXPECT_EQ(file.locationFromSampleName(5, c.name, location), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(location.row(), c.row) << c.name;
            EXPECT_EQ(location.column(), c.column) << c.name;
            EXPECT_EQ(location.page(), 1);
        }
    }
    EXPECT_EQ(CGATSMoldrin5File::referenceTargetType(2), 0);
    EXPECT_EQ(CGATSMoldrin5File::referenceTargetType(1), -1);
}

const char* const kIT8 =
    "IT8.7/2\nORIGINATOR\t\"Morvay\"\nDESCRIPTOR\t\"Q60R1 (IT8.7/2), batch\"\n"
    "MANUFACTURER\t\"Morvay\"\nPROD_DATE\t\"2004:11\"\nNUMBER_OF_FIELDS\t5\nBEGIN_DATA_FORMAT\n"
    "SAMPLE_ID\tXYZ_X\tXYZ_Y\tXYZ_Z\tLAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t2\n#ID X Y Z L a b\n"
    "  A1\t1\t2\t3\t50.5\t-1\t2\nA2\t1\t2\t3\t60\t0\t0\nEND_DATA\n";

const char* const kHCT = "HCT\nROWS_ALPHA 12\nPATCHES_ACTIVE 2\nDAY 5\nMONTH 11\nYEAR 2004\nMEDIA_TYPE REFLECTION\n"
                         "BEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME XYZ_X XYZ_Y XYZ_Z LAB_L LAB_A LAB_B\n"
                         "END_DATA_FORMAT\nBEGIN_DATA\nB12 n 1 2 3 40 1 2\nL3 n 1 2 3 41 1 2\nEND_DATA\n";

// The reference files of each dialect: taken or refused; a file taken gives the reference chart's code,
// its production date and its patches' Lab.
TEST_F(CGATSReadTest, ReferenceFilesGiveTheirChartCodeDateAndReadings)
{
    // Seven announced fields where the header names seven.
    QByteArray it8(kIT8);
    it8.replace("NUMBER_OF_FIELDS\t5", "NUMBER_OF_FIELDS\t7");
    // No descriptor: the originator and the IT8.7/1 line decide; without an IT8 line the header fails.
    const QByteArray morvay = "IT8.7/1\nORIGINATOR \"Morvay\"\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L "
                              "LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\nA1 1 2 3\nEND_DATA\n";
    const QByteArray noIT8Line = QByteArray(morvay).replace("IT8.7/1\n", "");
    // Fewer lines after #ID than announced fails the body.
    QByteArray shortIT8(kIT8);
    shortIT8.replace("NUMBER_OF_SETS\t2", "NUMBER_OF_SETS\t3").replace("NUMBER_OF_FIELDS\t5", "NUMBER_OF_FIELDS\t7");
    // Seven announced fields and eight named: the HCT count is fixed at 7, so 8 values read fine.
    const QByteArray hct(kHCT);
    QByteArray film(kHCT);
    film.replace("MEDIA_TYPE REFLECTION", "MEDIA_TYPE TRANSMISSION\nMEDIA_SIZE 35mm").replace("DAY 5\n", "");

    enum Reader { Tintgrid, IT8, HCT };
    struct Case {
        const char* what;
        Reader reader;
        const char* file;
        QByteArray text;
        int status;
        int code;            // the reference chart's code, when taken
        const char* date;    // the production date; null: not asked
        int count;           // the patches read; -1: not asked
        int patch;           // the patch whose Lab is asked; -1: none
        QVector<double> lab; // its Lab
    };
    const Case cases[] = {
        {"a Tintgrid reference with a decimal comma", Tintgrid, "tg.txt",
         "TVOROWLENGTH\t2\nORIGINATOR \"Tintgrid24 batch\"\nNUMBER_OF_FIELDS\t4\nBEGIN_DATA_FORMAT\n"
         "SampleID\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t2\nBEGIN_DATA\n"
         "1\t50,5\t0\t0\n2\t60\t1\t2\nEND_DATA\n",
         CGATSLoaded, 2, nullptr, -1, 0, {50.5, 0, 0}},
        {"an IT8.7/2 reference", IT8, "q60.txt", it8, CGATSLoaded, 6, "2004:11", 2, 0, {50.5, -1, 2}},
        {"an IT8.7/1 reference without a descriptor", IT8, "m.txt", morvay, CGATSLoaded, 11, nullptr, -1, -1, {}},
        {"a reference without an IT8 line", IT8, "u.txt", noIT8Line, CGATSError, 0, nullptr, -1, -1, {}},
        {"an IT8 reference with fewer sets than announced", IT8, "s.txt", shortIT8, CGATSError, 0, nullptr, -1, -1, {}},
        {"an HCT reflection reference", HCT, "hct.txt", hct, CGATSLoaded, 15, "11/5/2004", -1, 1, {41, 1, 2}},
        {"an HCT transparency without its day", HCT, "film.txt", film, CGATSLoaded, 17, "", -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CGATSFile> file;
        if (c.reader == Tintgrid)
            file = std::make_unique<CGATSMoldrin5SpectralFile>();
        else if (c.reader == IT8)
            file = std::make_unique<CGATSIT8CIELabFile>();
        else
            file = std::make_unique<CGATSHCTCIELabFile>();
        QList<KvCT::Patch> patches;
        ASSERT_EQ(file->loadReference(writeFile(dir, c.file, c.text), patches), c.status);
        if (c.status != CGATSLoaded)
            continue;
        EXPECT_EQ(file->referenceTargetCode(), c.code);
        if (c.date) {
            EXPECT_EQ(file->productionDate(), QString::fromLatin1(c.date));
        }
        if (c.count >= 0) {
            ASSERT_EQ(patches.size(), c.count);
        }
        if (c.patch >= 0) {
            QVector<double> lab;
            ASSERT_TRUE(measuredLab(patches.at(c.patch), -1, lab));
            EXPECT_EQ(lab, c.lab);
        }
    }
}

// An HCT reference names its patches row letter first, then the column.
TEST_F(CGATSReadTest, HCTReferenceLocations)
{
    CGATSHCTCIELabFile file;
    QList<KvCT::Patch> patches;
    ASSERT_EQ(file.loadReference(writeFile(dir, "hct.txt", kHCT), patches), CGATSLoaded);
    EXPECT_EQ(patches.at(0).location().row(), 2);
    EXPECT_EQ(patches.at(0).location().column(), 12);
    KvCT::PatchLocation location;
    EXPECT_FALSE(file.locationFromSampleName(-1, "12", location));
    EXPECT_FALSE(file.locationFromSampleName(-1, "B", location));
}

// Files written by ArgyllCMS (see fixtures/README): every value we read is the value Little CMS's IT8
// parser reads from the column of the same name. Its own number parser may differ in the last bit.
const double kSame = 1e-10;

void expectSame(const QVector<double>& ours, const QVector<double>& lcms)
{
    ASSERT_EQ(ours.size(), lcms.size());
    for (int i = 0; i < ours.size(); ++i)
        EXPECT_NEAR(ours.at(i), lcms.at(i), kSame) << i;
}

TEST_F(CGATSReadTest, FilesOfOtherToolsReadAsLittleCmsReadsThem)
{
    const QString folder = CGATS_FIXTURES;
    struct Case { const char* name; int patches; int channels; const char* nameField; int bands; };
    const Case cases[] = {{"argyll_rgb.ti1", 20, 3, nullptr, 0},
                          {"argyll_rgb.ti3", 20, 3, nullptr, 0},
                          {"argyll_cmyk.ti2", 30, 4, "SAMPLE_LOC", 0},
                          {"argyll_cmykog.ti2", 25, 6, "SAMPLE_LOC", 0},
                          {"argyll_cmyk_spectral.ti3", 24, 4, nullptr, 36},
                          {"argyll_spectral_360_780.ti3", 6, 3, nullptr, 43},
                          {"argyll_spectral_5nm.ti3", 6, 3, nullptr, 71},
                          {"argyll_spectral_20nm.ti3", 6, 3, nullptr, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + "/" + c.name;
        const LcmsView lcms = lcmsRead(path);
        ASSERT_TRUE(lcms.loaded);
        ASSERT_EQ(lcms.sets, c.patches);
        CGATSOptionsInfo options;
        std::unique_ptr<CGATSFile> file(CGATSFile::openForRead(path, options));
        ASSERT_NE(file, nullptr);
        CGATSHeaderInfo header;
        QList<KvCT::Patch> patches;
        ASSERT_EQ(file->loadMeasurements(path, header, patches), CGATSLoaded);
        ASSERT_EQ(patches.size(), c.patches);

        QStringList deviceFields, spectralFields;
        for (const QString& field : lcms.fields) {
            if (QRegularExpression("^(RGB|CMYK[A-Za-z]*)_").match(field).hasMatch())
                deviceFields << field;
            double nm = 0;
            if (CGATSColumns::spectralWavelength(field, nm))
                spectralFields << field;
        }
        ASSERT_EQ(deviceFields.size(), c.channels);
        EXPECT_EQ(spectralFields.size(), c.bands);
        for (int s = 0; s < c.patches; ++s) {
            SCOPED_TRACE(s);
            const KvCT::Patch& patch = patches.at(s);
            auto cell = [&](const QString& field) { return lcms.values[s][lcms.field(field)]; };
            EXPECT_EQ(patch.location().sampleId(), int(cell("SAMPLE_ID")));
            if (c.nameField) {
                EXPECT_EQ(patch.location().sampleName(), lcms.texts[s][lcms.field(c.nameField)]);
            }
            const QVector<double> device = targetValues(patch);
            ASSERT_EQ(device.size(), c.channels);
            for (int k = 0; k < c.channels; ++k)
                EXPECT_NEAR(device.at(k), cell(deviceFields.at(k)), kSame) << deviceFields.at(k).toStdString();

            KvCT::MeasuredColorValue* measured = nullptr;
            ASSERT_TRUE(patch.measuredColor(header.measurementCondition, measured));
            KvCT::ColorValue* value = nullptr;
            ASSERT_TRUE(measured->colorValue(KV_CS_XYZ, value));
            // XYZ stays on the file's 0-100 scale, the scale of a Y = 100 white.
            expectSame(value->coordinates(), {cell("XYZ_X"), cell("XYZ_Y"), cell("XYZ_Z")});
            ASSERT_TRUE(measured->colorValue(KV_CS_LAB, value));
            if (lcms.field("LAB_L") >= 0) {
                expectSame(value->coordinates(), {cell("LAB_L"), cell("LAB_A"), cell("LAB_B")});
            } else if (cell("XYZ_Y") == 100.0) {
                EXPECT_NEAR(value->coordinates().at(0), 100.0, 0.01);  // a white from XYZ alone
            }
            if (c.bands == 0) {
                EXPECT_FALSE(measured->colorValue(KV_CS_SPECTRAL, value));
                continue;
            }
            // Spectra are kept on the program's 380-730 nm bands; every file band on them reads as is.
            ASSERT_TRUE(measured->colorValue(KV_CS_SPECTRAL, value));
            const QVector<double> spectrum = value->coordinates();
            ASSERT_EQ(spectrum.size(), 36);
            int compared = 0;
            for (const QString& field : spectralFields) {
                double nm = 0;
                CGATSColumns::spectralWavelength(field, nm);
                const int band = int(nm - 380) / 10;
                if (nm < 380 || nm > 730 || int(nm) % 10 != 0)
                    continue;
                EXPECT_NEAR(spectrum.at(band) * 100, cell(field), kSame) << field.toStdString();
                ++compared;
            }
            EXPECT_GE(compared, 16);
        }
    }
}

TEST_F(CGATSReadTest, ValuesComeFromTheirNamedColumnsSideBySide)
{
    QString fields = "LAB_L\tLAB_A\tLAB_B\tSAMPLE_NAME\tCMYK_K\tCMYK_Y\tCMYK_M\tCMYK_C";
    QString line = "50\t1\t2\t\"2B13\"\t40\t30\t20\t10";
    for (int nm = 730; nm >= 380; nm -= 10) {
        fields += QString("\tSPECTRAL_NM%1").arg(nm);
        line += QString("\t%1").arg(nm / 1000.0);
    }
    fields += "\tXYZ_Z\tXYZ_Y\tXYZ_X\tSAMPLE_ID";
    line += "\t0.8249\t1.0\t0.9642\t7";
    TestChartInfo chart;
    CGATSHeaderInfo header;
    ASSERT_EQ(load(ownFile(fields, {line}, "FILTER \"no\"\nDEVCALSTD \"KVGA\"\n"), chart, &header), CGATSLoaded);
    ASSERT_EQ(chart.patches().size(), 1);
    const KvCT::Patch& patch = chart.patches().first();
    EXPECT_EQ(patch.location().sampleId(), 7);
    EXPECT_EQ(patch.location().sampleName(), "2B13");
    EXPECT_EQ(targetValues(patch), (QVector<double>{10, 20, 30, 40}));
    KvCT::MeasuredColorValue* measured = nullptr;
    ASSERT_TRUE(patch.measuredColor(0, measured));
    KvCT::ColorValue* value = nullptr;
    ASSERT_TRUE(measured->colorValue(KV_CS_LAB, value));
    EXPECT_EQ(value->coordinates(), (QVector<double>{50, 1, 2}));
    ASSERT_TRUE(measured->colorValue(KV_CS_XYZ, value));
    EXPECT_NEAR(value->coordinates().at(0), 96.42, 1e-9);
    EXPECT_NEAR(value->coordinates().at(2), 82.49, 1e-9);
    ASSERT_TRUE(measured->colorValue(KV_CS_SPECTRAL, value));
    EXPECT_NEAR(value->coordinates().first(), 0.380, 1e-12);
    EXPECT_NEAR(value->coordinates().last(), 0.730, 1e-12);

    // XYZ alone: L* of the white is 100, whatever scale the file uses.
    for (const char* white : {"96.42\t100\t82.49", "0.9642\t1.0\t0.8249"}) {
        QList<KvCT::Patch> patches;
        CGATSHeaderInfo h;
        CGATSQuorlenSpectralFile file;
        const QString path = writeFile(dir, "xyz.txt", ownFile("SAMPLE_ID\tXYZ_X\tXYZ_Y\tXYZ_Z",
                                                               {QString("1\t") + white, "2\t0\t0\t0"}));
        ASSERT_EQ(file.loadMeasurements(path, h, patches), CGATSLoaded);
        QVector<double> lab;
        ASSERT_TRUE(measuredLab(patches.first(), h.measurementCondition, lab));
        EXPECT_NEAR(lab.at(0), 100.0, 0.01) << white;
    }

    // A decimal comma is read in numbers only: a quoted name keeps its comma and its blank.
    QList<KvCT::Patch> named;
    CGATSHeaderInfo h;
    CGATSQuorlenSpectralFile file;
    const QString path = writeFile(dir, "names.txt", ownFile("SAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K",
                                                             {"1\t\"Red, dark\"\t0,5\t0\t0\t0"}));
    ASSERT_EQ(file.loadMeasurements(path, h, named), CGATSLoaded);
    ASSERT_EQ(named.size(), 1);
    EXPECT_EQ(named.first().location().sampleName(), "Red, dark");
    EXPECT_EQ(targetValues(named.first()), (QVector<double>{0.5, 0, 0, 0}));
}

TEST_F(CGATSReadTest, LocationCodesOfEveryDialectAreBounded)
{
    CGATSQuorlenSpectralFile own;
    CGATSMoldrin5SpectralFile moldrin;
    CGATSHCTCIELabFile hct;
    struct Case { const char* name; int ownRow, ownColumn; int hctRow, hctColumn; };
    // -1: not a location code for that dialect.
    const Case cases[] = {{"B7", 7, 2, 2, 7},        {"2A1", 1, 27, -1, -1},  {"0A5", 5, 1, -1, -1},
                          {"2B13", 13, 28, -1, -1},  {"Z99999", 99999, 26, 26, 99999},
                          {"A", -1, -1, -1, -1},     {"a1", -1, -1, -1, -1},  {"AB12", -1, -1, -1, -1},
                          {"1A", -1, -1, -1, -1},    {"x2B", -1, -1, -1, -1}, {"#1", -1, -1, -1, -1},
                          {"A0", -1, -1, -1, -1},    {"A123456", -1, -1, -1, -1},
                          {"2147483647A1", -1, -1, -1, -1}, {"99999999999999999999B2", -1, -1, -1, -1},
                          {"A2147483648", -1, -1, -1, -1}, {"\xc3\x84" "1", -1, -1, -1, -1}};
    // Our own dialect and Moldrin's read a code alike (sample IDs of rows of 5); HCT's its own way.
    struct Dialect {
        const char* name;
        CGATSFile& file;
        int sampleId;
        bool hct;
    };
    const Dialect dialects[] = {{"own", own, 5, false}, {"Moldrin", moldrin, 5, false}, {"HCT", hct, -1, true}};
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        for (const Dialect& d : dialects) {
            SCOPED_TRACE(std::string(d.name) + " dialect, " + c.name);
            const int row = d.hct ? c.hctRow : c.ownRow;
            const int column = d.hct ? c.hctColumn : c.ownColumn;
            KvCT::PatchLocation location;
            EXPECT_EQ(d.file.locationFromSampleName(d.sampleId, name, location), row > 0);
            if (row > 0) {
                EXPECT_EQ(location.row(), row);
                EXPECT_EQ(location.column(), column);
            }
        }
    }
}

TEST_F(CGATSReadTest, BadInputGivesAStatus)
{
    const QString fields = "SAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K";
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919) % 256));
    QByteArray huge = ownFile(fields, {"1\t0\t0\t0\t0"});
    huge.replace("NUMBER_OF_SETS\t1", "NUMBER_OF_SETS\t2147483647");
    QByteArray fewer = ownFile(fields, {"1\t0\t0\t0\t0", "2\t0\t0\t0\t0"});
    fewer.replace("NUMBER_OF_SETS\t2", "NUMBER_OF_SETS\t3");
    QByteArray wrongFields = ownFile(fields, {"1\t0\t0\t0\t0"});
    wrongFields.replace("NUMBER_OF_FIELDS\t5", "NUMBER_OF_FIELDS\t6");
    QByteArray noKnownField = "NUMBER_OF_FIELDS\t-1\nBEGIN_DATA_FORMAT\nFOO\tBAR\nEND_DATA_FORMAT\n"
                              "NUMBER_OF_SETS\t2000000000\nBEGIN_DATA\n";
    const QByteArray cases[] = {QByteArray(), garbage, huge, fewer, wrongFields, noKnownField,
                                QByteArray("BEGIN_DATA\n"), QByteArray(1 << 16, '\r')};
    for (const QByteArray& text : cases) {
        CGATSWrapper wrapper;
        TestChartInfo chart;
        const int status = wrapper.load(writeFile(dir, "bad.txt", text), &chart);
        EXPECT_EQ(status, CGATSError) << text.left(60).toStdString();
        EXPECT_TRUE(chart.patches().isEmpty());
    }
    CGATSWrapper wrapper;
    TestChartInfo chart;
    EXPECT_EQ(wrapper.load(dir.filePath("missing.txt"), &chart), CGATSError);
}

// A file that cannot be read says where and why, for the person who has to mend it.
TEST_F(CGATSReadTest, AFailedReadNamesTheLineAndTheReason)
{
    const QString fields = "SAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tLAB_L\tLAB_A\tLAB_B";
    const QString good = "1\t0\t0\t0\t0\t95\t0\t-2";
    auto withSets = [&](const QStringList& lines, int announced) {
        QByteArray text = ownFile(fields, lines);
        text.replace(QByteArray("NUMBER_OF_SETS\t") + QByteArray::number(lines.size()),
                     QByteArray("NUMBER_OF_SETS\t") + QByteArray::number(announced));
        return text;
    };
    QByteArray fieldCount = ownFile(fields, {good});
    fieldCount.replace("NUMBER_OF_FIELDS\t8", "NUMBER_OF_FIELDS\t9");
    const struct
    {
        QByteArray text;
        const char* reason;
    } cases[] = {
        {ownFile(fields, {good, "2\t0\t0\t0\t0\t50"}), "Data set 2: 6 values, the data format names 8 fields."},
        {ownFile(fields, {good, good, "3\t0\t0\t0\t0\tnan\t0\t0"}), "Data set 3: a value is not a finite number."},
        {fieldCount, "Data set 1: NUMBER_OF_FIELDS is 9, the data format names 8 fields."},
        {withSets({good, good}, 3), "END_DATA after 2 of the 3 data sets NUMBER_OF_SETS announces."},
        {QByteArray("CGATS.17\nNUMBER_OF_SETS\t1\nBEGIN_DATA\n1\nEND_DATA\n"),
         "The header has no field names between BEGIN_DATA_FORMAT and END_DATA_FORMAT."},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(dir, "bad.txt", c.text);
        CGATSOptionsInfo options;
        std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
        ASSERT_NE(reader, nullptr) << c.reason;
        TestChartInfo chart;
        CGATSHeaderInfo header;
        EXPECT_EQ(reader->loadChart(path, &chart, &header), CGATSError) << c.reason;
        EXPECT_EQ(reader->readFailure().toStdString(), c.reason);
        // The next good read forgets the reason.
        const QString fine = writeFile(dir, "good.txt", ownFile(fields, {good}));
        TestChartInfo again;
        EXPECT_EQ(reader->loadChart(fine, &again, &header), CGATSLoaded) << c.reason;
        EXPECT_TRUE(reader->readFailure().isEmpty()) << c.reason;
    }
}

} // namespace
