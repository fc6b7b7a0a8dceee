// Writing CGATS files: round trips per dialect, Little CMS reading what we write, failures that must
// say so, the options store and the export options dialog.
#include "CGATSTestSupport.h"

#include "CGATSFile.h"
#include "CmykColorValue.h"
#include "ColorValue.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "CGATSMoldrin5CIELabFile.h"
#include "CGATSMoldrin5SpectralFile.h"
#include "CGATSOptionsDialog.h"
#include "CGATSQuorlenCIELabFile.h"
#include "CGATSQuorlenCustomFile.h"
#include "CGATSQuorlenSpectralFile.h"
#include "CGATSWrapper.h"

#include "QuorlenSettings.h"
#include "CurrentWorkflow.h"

#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "FileSizeLimit.h"
#include "MainLogText.h"
#include "SaveFaults.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <memory>

using namespace cgatstest;
using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;

namespace {

// gtest builds a new fixture object for each test, so every test starts with its own folder and
// its own set of overrides, and they end with it. The tests in this file write into `dir` and
// compare what their readers get back with the chart they made in memory.
class CGATSWriteTest : public lumeroc::test::TempHomeTest
{
protected:
    // Reads the file back with a fresh reader of the version the file says it is.
    QList<KvCT::Patch> readBack(const QString& path, CGATSHeaderInfo& header)
    {
        // The options are an output here: openForRead recognises the file and notes what it found
        // in them. This helper drops them, since its callers judge the header and the patches.
        CGATSOptionsInfo options;
        std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
        // An EXPECT and not an ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value. With no reader the list stays empty, and the caller's check of the
        // patch count fails next.
        EXPECT_NE(reader, nullptr);
        QList<KvCT::Patch> patches;
        if (reader) {
            EXPECT_EQ(reader->loadMeasurements(path, header, patches), CGATSLoaded);
        }
        return patches;
    }

    // The folder and whatever was saved into it are deleted with the fixture. It is declared
    // before the overrides, so it is destroyed after them.
    QTemporaryDir dir;
    // Both questions get a fixed answer, so a load or save that asks one goes on without a user: 0
    // for the condition, and true for the calibration with its two numbers left as they came.
    const ScopedOverride<CGATSFile::ConditionQuestion> condition{&CGATSFile::setConditionQuestion, [] { return 0; }};
    const ScopedOverride<CGATSFile::CalibrationQuestion> calibration{&CGATSFile::setCalibrationQuestion,
                                                                     [](int&, int&, bool) { return true; }};
    // A test may put a second override on top of this one in a smaller scope, as the options store
    // test does to look at another workflow.
    const ScopedWorkflowType workflow{eWorkflowType(6), 1};
};

// One row of the table that several tests loop over. A dialect added to the table is then put
// through the round trip, the two-page chart and the failed-save test without further code.
struct DialectCase
{
    const char* name;
    // Each call makes a new writer on the heap and the caller owns it; the loops put it into a
    // unique_ptr at once.
    std::function<CGATSFile*()> make;
    bool lab;            // writes L*a*b* rather than spectra
    // The file's name for the 380 nm column, or null for a dialect that writes L*a*b*. A null
    // makes the Little CMS check look for LAB_L instead, so this has to agree with `lab`.
    const char* firstSpectral;
};

const DialectCase kDialects[] = {
    {"QuorlenSpectral", [] { return new CGATSQuorlenSpectralFile; }, false, "SPECTRAL_NM380"},
    {"QuorlenCIELab", [] { return new CGATSQuorlenCIELabFile; }, true, nullptr},
    {"Moldrin5Spectral", [] { return new CGATSMoldrin5SpectralFile; }, false, "nm380"},
    {"Moldrin5CIELab", [] { return new CGATSMoldrin5CIELabFile; }, true, nullptr},
};

// Twelve files are written, four dialects by three channel counts, and each is read twice: by our
// own reader and by Little CMS. A mistake that writer and reader share would cancel out in the
// first reading but show in the second.
TEST_F(CGATSWriteTest, EveryDialectReadsBackTheSameChart)
{
    for (const DialectCase& d : kDialects) {
        for (int channels : {3, 4, 6}) {
            SCOPED_TRACE(std::string(d.name) + " channels " + std::to_string(channels));
            ChartSpec spec;
            spec.channels = channels;
            // The same condition is used three times: for the data put into the chart, for the
            // save and for the file name. With another number in one place the measured values or
            // the file would not be found.
            spec.condition = 2;
            TestChartInfo chart = makeChart(spec);
            std::unique_ptr<CGATSFile> writer(d.make());
            const QString given = dir.filePath(QString("%1_%2.txt").arg(d.name).arg(channels));
            ASSERT_TRUE(writer->saveWithOptions(given, &chart, 2));
            // The writer does not save under the given name but under the one outputPath derives
            // from it, here with "_M2" before the extension. Reading `given` would find no file.
            const QString path = CGATSFile::outputPath(given, 2);
            EXPECT_TRUE(path.endsWith("_M2.txt"));

            CGATSHeaderInfo header;
            const QList<KvCT::Patch> patches = readBack(path, header);
            // The reader was told nothing about the condition, so the 2 has to come from the file.
            EXPECT_EQ(header.measurementCondition, 2);
            // This has to stop the test on a mismatch, as the loop below indexes both lists up to
            // spec.patches.
            ASSERT_EQ(patches.size(), spec.patches);
            for (int i = 0; i < spec.patches; ++i) {
                const KvCT::Patch& written = chart.patches().at(i);
                const KvCT::Patch& read = patches.at(i);
                EXPECT_EQ(targetValues(read), targetValues(written)) << i;
                EXPECT_EQ(read.location().sampleId(), i + 1);
                // The chart counts rows and columns from 0 and the loaded file from 1, so a patch
                // written at row 0 is read back at row 1.
                EXPECT_EQ(read.location().row(), written.location().row() + 1);
                EXPECT_EQ(read.location().column(), written.location().column() + 1);
                QVector<double> expectedLab, readLab;
                ASSERT_TRUE(measuredLab(written, 2, expectedLab));
                ASSERT_TRUE(measuredLab(read, 2, readLab));
                // 0.006 leaves room for values rounded to two decimals, which are off by up to
                // 0.005, but not for an error of a whole hundredth.
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(readLab.at(k), expectedLab.at(k), 0.006);
                QVector<double> spectrum;
                // The check works both ways: a spectral file has to give a spectrum, and an L*a*b*
                // file must not seem to have one.
                EXPECT_EQ(measuredSpectrum(read, 2, spectrum), !d.lab);
                if (!d.lab) {
                    // 380 to 730 nm in steps of 10 nm makes 36 bands. The tolerance below allows
                    // for rounding to four decimals in the same way as the one for L*a*b*.
                    ASSERT_EQ(spectrum.size(), 36);
                    for (int b = 0; b < 36; ++b)
                        EXPECT_NEAR(spectrum.at(b), spectrumOf(i).at(b), 0.00006);
                }
            }

            // Little CMS reads the same fields, set count and values.
            const LcmsView lcms = lcmsRead(path);
            ASSERT_TRUE(lcms.loaded);
            EXPECT_EQ(lcms.sets, spec.patches);
            EXPECT_EQ(lcms.fields.size(), header.numberOfFields);
            // Every field name we write comes back, except that Little CMS 2.14 runs a name that starts with
            // a digit ("6CLR_1", the CGATS name of six-colour values) together with the names before it.
            QStringList written = readAll(path).contains("SampleID") ? QStringList{"SampleID"} : QStringList{"SAMPLE_ID"};
            for (int f = 0; f < lcms.fields.size(); ++f) {
                // Columns 0 and 1 are the id and the name, and the device values start at 2. With
                // six channels columns 2 to 7 are passed over, while 0, 1 and everything from 8 on
                // is still checked.
                if (channels <= 4 || f < 2 || f >= 2 + channels) {
                    // The name is searched with a tab on both sides so that a part of a longer
                    // name does not count. The first name of the line has no tab before it, hence
                    // the second way to pass.
                    EXPECT_TRUE(readAll(path).contains(("\t" + lcms.fields.at(f) + "\t").toLatin1())
                                || lcms.fields.at(f) == written.first())
                        << lcms.fields.at(f).toStdString();
                }
            }
            const int device = 2;
            EXPECT_EQ(lcms.fields.at(0), written.first());
            // Device values are compared almost exactly, unlike the measured ones: they must not
            // lose digits on the way through the file.
            for (int i = 0; i < spec.patches; ++i)
                for (int c = 0; c < channels; ++c)
                    EXPECT_NEAR(lcms.values[i][device + c], targetValues(chart.patches().at(i)).at(c), 1e-9);
            if (d.firstSpectral) {
                // Band 5 lies at 380 + 5 * 10 = 430 nm. Looking five columns past the first one
                // shows that the spectral columns follow each other in order, which finding the
                // first name alone would not.
                const int first = lcms.fields.indexOf(d.firstSpectral);
                ASSERT_GE(first, 0);
                for (int i = 0; i < spec.patches; ++i)
                    EXPECT_NEAR(lcms.values[i][first + 5], spectrumOf(i).at(5), 0.00006);
            } else {
                EXPECT_GE(lcms.fields.indexOf("LAB_L"), 0);
            }
        }
    }
}

// A chart of two pages laid out as the scanning table's: each column runs down page 1 and on down
// page 2 (4 rows a page, 3 columns, 20 patches), so the patch order takes turns between the pages.
TestChartInfo twoPageChart()
{
    // One column holds 4 * 2 = 8 patches over both pages, so 20 patches fill columns 0 and 1 and
    // leave four patches, 16 to 19, in column 2.
    ChartSpec spec;
    spec.patches = 20;
    spec.condition = 2;
    TestChartInfo chart = makeChart(spec);
    const int rows = 4, pages = 2;
    // This is a list of its own. The new places count for the chart once setCorePatches puts the
    // list back.
    QList<KvCT::Patch> patches = chart.patchList();
    // Patch 13, for example, has overall = 13 % 8 = 5, which gives column 13 / 8 = 1, row 5 % 4 =
    // 1 and page 5 / 4 + 1 = 2. Pages count from 1 here, rows and columns from 0.
    for (int g = 0; g < patches.size(); ++g) {
        const int overall = g % (rows * pages);
        patches[g].location().setColumn(g / (rows * pages));
        patches[g].location().setRow(overall % rows);
        patches[g].location().setPage(overall / rows + 1);
    }
    chart.setCorePatches(patches);
    chart.setNumberPatchRows(rows);
    chart.setNumberPatchColumns(3);
    chart.setNumberPatchPages(pages);
    return chart;
}

// Patch g of that chart: its column letter and its row counted on over both pages.
QString twoPageName(int g)
{
    // Patch 13 gives 'A' + 1 and 13 % 8 + 1, so "B6"; the last patch, 19, is "C4". Counting the
    // rows anew on page 2 would give two patches the name "B2".
    return QString(QChar('A' + g / 8)) + QString::number(g % 8 + 1);
}

// Row, column and page are stored apart in the chart, while the file has one name per patch. The
// test ties the two together for every dialect, through Little CMS and through our own reader.
TEST_F(CGATSWriteTest, ATwoPageChartIsWrittenInPatchOrderUnderNamesUniqueOverItsPages)
{
    TestChartInfo chart = twoPageChart();
    // A set drops duplicates, so an equal count shows that the expected names differ from each
    // other before any file is measured against them.
    QSet<QString> names;
    for (int g = 0; g < chart.patchCount(); ++g)
        names.insert(twoPageName(g));
    ASSERT_EQ(names.size(), chart.patchCount());
    for (const DialectCase& d : kDialects) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<CGATSFile> writer(d.make());
        const QString given = dir.filePath(QString("%1.txt").arg(d.name));
        ASSERT_TRUE(writer->saveWithOptions(given, &chart, 2));
        const QString path = CGATSFile::outputPath(given, 2);

        // As Little CMS reads it: row g is patch g, with its id, its device values and its name.
        const LcmsView lcms = lcmsRead(path);
        ASSERT_TRUE(lcms.loaded);
        ASSERT_EQ(lcms.sets, chart.patchCount());
        for (int g = 0; g < chart.patchCount(); ++g) {
            EXPECT_EQ(int(lcms.values[g][0]), g + 1);
            // The column is looked up by its field name, whereas id and device values are taken by
            // position (0 and from 2 on), so the order of the leading columns is checked as well.
            EXPECT_EQ(lcms.texts[g][lcms.field("SAMPLE_NAME")].toStdString(), twoPageName(g).toStdString()) << g;
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(lcms.values[g][2 + c], targetValues(chart.patches().at(g)).at(c)) << g;
        }
        // Our reader takes every patch back at its own place on the chart.
        CGATSHeaderInfo header;
        // The loaded chart has the pages joined: patch 13, held in memory as row 1 of page 2,
        // comes back as row 6 of column 2. Rows therefore run up to 8 although a page has 4.
        const QList<KvCT::Patch> read = readBack(path, header);
        ASSERT_EQ(read.size(), chart.patchCount());
        for (int g = 0; g < chart.patchCount(); ++g) {
            EXPECT_EQ(read.at(g).location().sampleName().toStdString(), twoPageName(g).toStdString());
            EXPECT_EQ(read.at(g).location().column(), g / 8 + 1);
            EXPECT_EQ(read.at(g).location().row(), g % 8 + 1);
            EXPECT_EQ(targetValues(read.at(g)), targetValues(chart.patches().at(g)));
        }
    }
}

// A Moldrin5 file opens with the CGATS identifier and its row length next; our two dialect
// recognitions and ArgyllCMS take it.
TEST_F(CGATSWriteTest, Moldrin5FilesOpenWithTheCgatsIdentifier)
{
    TestChartInfo chart = twoPageChart();
    // Two measurement files and one chart file are written. saveWithOptions adds the condition to
    // the name, save takes the name as given, which is why just two of the names below carry
    // "_M2".
    CGATSMoldrin5SpectralFile spectral;
    CGATSMoldrin5CIELabFile lab;
    CGATSMoldrin5SpectralFile charts;
    ASSERT_TRUE(spectral.saveWithOptions(dir.filePath("spectral.txt"), &chart, 2));
    ASSERT_TRUE(lab.saveWithOptions(dir.filePath("lab.txt"), &chart, 2));
    ASSERT_TRUE(charts.save(dir.filePath("chart.txt"), &chart));
    for (const char* name : {"spectral_M2.txt", "lab_M2.txt", "chart.txt"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(name);
        // The first two lines are compared whole and by position, so anything written ahead of the
        // identifier, even an empty line, fails the test.
        const QList<QByteArray> lines = readAll(path).split('\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.at(0), "CGATS.17");
        // The 4 equals the rows of one page set on the chart, not its 3 columns and not the 8 rows
        // counted over both pages.
        EXPECT_EQ(lines.at(1), "TVOROWLENGTH\t4");
        CGATSOptionsInfo options;
        std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
        // All three files are recognised as the one version, the one from the CIELab writer
        // included. The version thus tells the dialect of a Moldrin5 file but not which columns it
        // holds.
        EXPECT_EQ(options.version, CGATSMoldrin5Spectral);
        CGATSWrapper wrapper;
        TestChartInfo back;
        ASSERT_EQ(wrapper.load(path, &back), CGATSLoaded);
        // The cast goes to the base class the Moldrin5 files share, so the check holds whichever
        // of its subclasses the wrapper picked.
        EXPECT_NE(dynamic_cast<CGATSMoldrin5File*>(wrapper.heldFile()), nullptr);
        EXPECT_EQ(back.patchCount(), chart.patchCount());
    }

    // The skip comes after our own checks, so those still run and can fail on a machine without
    // the tool.
    if (QStandardPaths::findExecutable("txt2ti3").isEmpty())
        GTEST_SKIP() << "txt2ti3 is not installed (Debian package argyll)";
    QProcess txt2ti3;
    txt2ti3.setWorkingDirectory(dir.path());
    // Error output is merged into standard output so that the failure message below can show why
    // the tool gave up.
    txt2ti3.setProcessChannelMode(QProcess::MergedChannels);
    txt2ti3.start("txt2ti3", {"lab_M2.txt", "lab"});
    // False both when the tool did not finish within a minute and when it did not start.
    ASSERT_TRUE(txt2ti3.waitForFinished(60 * 1000));
    ASSERT_EQ(txt2ti3.exitCode(), 0) << txt2ti3.readAll().toStdString();
    // Every patch went through under its name, in patch order.
    const QList<QByteArray> ti3 = readAll(dir.filePath("lab.ti3")).split('\n');
    // The list is searched for an element equal to the text, so a BEGIN_DATA_FORMAT line earlier
    // in the file does not match.
    const int begin = ti3.indexOf("BEGIN_DATA");
    ASSERT_GE(begin, 0);
    for (int g = 0; g < chart.patchCount(); ++g) {
        // value() gives an empty array past the end of the list instead of failing. Splitting that
        // yields one element, so a file that is too short is caught by the size check on the next
        // line.
        const QList<QByteArray> values = ti3.value(begin + 1 + g).split(' ');
        ASSERT_GE(values.size(), 2) << g;
        EXPECT_EQ(values.at(1), "\"" + twoPageName(g).toLatin1() + "\"") << g;
    }
    // With 20 patches this is line begin + 21. Finding END_DATA exactly there shows that no row
    // was added or lost.
    EXPECT_EQ(ti3.value(begin + 1 + chart.patchCount()), "END_DATA");
}

// Each case switches several options at once, and the spectrum has to come back the same for all
// of them, since separator, scale and range change how the values are written and not what they
// mean.
TEST_F(CGATSWriteTest, CustomExportOptionsRoundTrip)
{
    ChartSpec spec;
    spec.condition = 1;
    TestChartInfo chart = makeChart(spec);
    struct Case { bool period; bool unitScale; bool full; bool xyz; bool lch; };
    // In the order of the struct: the first case is decimal comma, 0 to 100 and the short range;
    // the second turns every flag on; the third joins a comma with the 0 to 1 scale, the full
    // range and no XYZ.
    const Case cases[] = {{false, false, false, true, false}, {true, true, true, true, true},
                          {false, true, true, false, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        CGATSOptionsInfo options;
        options.version = 2;
        options.usePeriodSeparator = c.period;
        options.use0To1Scale = c.unitScale;
        options.use380To730Range = c.full;
        options.writeXyz = c.xyz;
        options.writeLch = c.lch;
        options.writeLab = true;
        // The options reach the writer here. saveWithOptions is given the path, the chart and the
        // condition alone.
        std::unique_ptr<CGATSFile> writer(CGATSFile::create(options));
        const QString given = dir.filePath(QString("custom%1.txt").arg(n++));
        ASSERT_TRUE(writer->saveWithOptions(given, &chart, 1));
        const QString path = CGATSFile::outputPath(given, 1);
        CGATSHeaderInfo header;
        const QList<KvCT::Patch> patches = readBack(path, header);
        ASSERT_EQ(patches.size(), spec.patches);
        // The reader has to notice from the columns whether the file starts at 380 nm, as nobody
        // tells it which range was chosen.
        EXPECT_EQ(header.spectrumFrom380, c.full);
        for (int i = 0; i < spec.patches; ++i) {
            QVector<double> spectrum;
            ASSERT_TRUE(measuredSpectrum(patches.at(i), 1, spectrum));
            // 36 values are expected for the short range too. Only bands 2 to 32 are compared,
            // which are 380 + 20 = 400 nm to 380 + 320 = 700 nm, the part both ranges have
            // measured.
            ASSERT_EQ(spectrum.size(), 36);
            // The 0-100 scale is read back as reflectances: one scale for the whole file.
            for (int b = 2; b < 33; ++b)
                EXPECT_NEAR(spectrum.at(b), spectrumOf(i).at(b), 0.00006) << i << " band " << b;
        }
        // Little CMS reads numbers with a decimal point, so it can judge just the files written
        // with one. For the others it is enough to see a decimal comma in the text.
        if (c.period) {
            const LcmsView lcms = lcmsRead(path);
            ASSERT_TRUE(lcms.loaded);
            EXPECT_EQ(lcms.fields.size(), header.numberOfFields);
            EXPECT_EQ(lcms.sets, spec.patches);
        } else {
            EXPECT_TRUE(readAll(path).contains("0,"));
        }
    }
}

// save writes the chart to be printed or measured, not a measurement: id, name and device values,
// under exactly the name it is given.
TEST_F(CGATSWriteTest, ChartWritersWriteTargetsOnly)
{
    ChartSpec spec;
    spec.channels = 3;
    spec.patches = 24;
    TestChartInfo chart = makeChart(spec);
    chart.setMeasurementDevice(7);
    const QString path = dir.filePath("chart.txt");
    CGATSQuorlenCIELabFile writer;
    ASSERT_TRUE(writer.save(path, &chart));
    const QByteArray text = readAll(path);
    // The block is matched as one piece, so a further column would break it. The 5 is id and name
    // plus three RGB channels, and each name is followed by a tab, the last one too.
    EXPECT_TRUE(text.contains("NUMBER_OF_FIELDS\t5\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tRGB_R\tRGB_G\tRGB_B\t\n"));
    EXPECT_TRUE(text.contains("FILTER\t\"\"\n"));
    EXPECT_FALSE(text.contains("MEASUREMENT_SOURCE"));
    EXPECT_TRUE(text.contains("DEVCALSTD\t\"KVGA\""));
    const LcmsView lcms = lcmsRead(path);
    EXPECT_TRUE(lcms.loaded);
    EXPECT_EQ(lcms.sets, 24);

    CGATSMoldrin5SpectralFile moldrin;
    const QString m5 = dir.filePath("chart_m5.txt");
    ASSERT_TRUE(moldrin.save(m5, &chart));
    CGATSWrapper wrapper;
    TestChartInfo back;
    ASSERT_EQ(wrapper.load(m5, &back), CGATSLoaded);
    EXPECT_NE(dynamic_cast<CGATSMoldrin5File*>(wrapper.heldFile()), nullptr);
    // This has to hold before patch 23, the last of 24, is read. Comparing the last patch also
    // shows up a row lost or doubled anywhere before it.
    ASSERT_EQ(back.patches().size(), 24);
    EXPECT_EQ(targetValues(back.patches().at(23)), targetValues(chart.patches().at(23)));
    EXPECT_TRUE(lcmsRead(m5).loaded);
}

// The instrument line: the own dialect names the chart's instrument as the instrument list does, the
// other dialect by its own names; reading the line back finds the instrument again where the name
// tells it.
TEST_F(CGATSWriteTest, TheInstrumentLineNamesTheChartsInstrument)
{
    TestChartInfo chart = makeChart(ChartSpec());
    // The serial number is the same for all devices, so the lines compared below differ in the
    // instrument name alone.
    chart.setMeasurementDeviceSerialNumber(77);
    const struct {
        int device;
        const char *own, *other;
        // The number read from the own dialect's line, which need not be the device written: 4
        // comes back as 2 and 8 as 5. A 0 stands for "Spectrel" as well as for names that tell
        // nothing, such as "unknown".
        int readBack;
    } cases[] = {{-1, "unknown", "Unknown", 0},
                 {0, "Spectrel", "oxel", 0},
                 {1, "Spectrel 2", "Spectrel 2", 1},
                 {3, "Kelt 2", "Unknown", 3},
                 {4, "Kelt (Compatibility Mode)", "Unknown", 2},
                 {8, "Tabro 2 XL", "Oxel Tabro", 5},
                 {9, "Glimra", "Unknown", 0},
                 {10, "", "Unknown", 0}};
    // Gives the first line that starts with the keyword, or an empty string if there is none,
    // which then fails the comparison with the expected line.
    auto instrumentLine = [](const QString& path) {
        const QStringList lines = QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'));
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String("INSTRUMENTATION")))
                return line;
        return QString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // One chart serves all cases; both files are written over in each round, so the lines
        // below belong to the current device.
        chart.setMeasurementDevice(c.device);
        const QString own = dir.filePath("own.txt"), other = dir.filePath("other.txt");
        CGATSQuorlenCIELabFile ownWriter;
        ASSERT_TRUE(ownWriter.save(own, &chart));
        CGATSMoldrin5SpectralFile otherWriter;
        ASSERT_TRUE(otherWriter.save(other, &chart));
        const QString ownLine = instrumentLine(own);
        // Device 10 has an empty name, and the line is still written, as INSTRUMENTATION with the
        // text " ; Serial number 77".
        EXPECT_EQ(QStringLiteral("INSTRUMENTATION\t\"%1 ; Serial number 77\"").arg(QLatin1String(c.own)), ownLine);
        EXPECT_EQ(QStringLiteral("INSTRUMENTATION\t\"%1 ; Serial number 77\"").arg(QLatin1String(c.other)), instrumentLine(other));
        EXPECT_EQ(c.readBack, CGATSFile::instrumentFromHeader({ownLine}));
    }
    // Files of earlier versions named the second generation otherwise.
    EXPECT_EQ(1, CGATSFile::instrumentFromHeader({"INSTRUMENTATION\t\"Spectrel 2nd Generation ; Serial number 77\""}));
}

TEST_F(CGATSWriteTest, ExtraInksSurviveRepeatedSaveAndLoad)
{
    ChartSpec spec;
    spec.channels = 6;
    spec.patches = 12;
    TestChartInfo chart = makeChart(spec);
    // Six channels have to mean CMYK and two further inks; the test rests on there being an ink 1
    // and an ink 2.
    ASSERT_EQ(chart.colorSpace(), ChartColorSpaceCMYK2);
    // Starting from the default colour gives the fields not set here a defined value, which
    // matters because whole colours are compared at the end.
    PlusNColor orange = PlusNColorInfo::defaultColor(1);
    orange.name = "Orange";
    // Halves and quarters such as 65.5, 45.25 and -60.5 are exact in binary, so they can pass
    // through text and still compare equal without a tolerance.
    orange.L = 65.5;
    orange.a = 45.25;
    orange.b = 70;
    PlusNColor green = PlusNColorInfo::defaultColor(2);
    green.name = "Green";
    green.L = 55;
    green.a = -60.5;
    green.b = 30;
    green.preserveGamut = false;
    chart.setPlusNColor(1, orange);
    chart.setPlusNColor(2, green);

    CGATSQuorlenSpectralFile writer;
    const QString first = dir.filePath("inks.txt");
    ASSERT_TRUE(writer.save(first, &chart));
    EXPECT_TRUE(readAll(first).contains("PLUS_1_COLOR\tOrange|65.5|45.25|70|"));
    EXPECT_FALSE(readAll(first).contains("PLUS_3_COLOR"));

    // Load, save the loaded chart again and load that: the inks must come back unchanged each time.
    TestChartInfo once;
    // The wrapper is a temporary and gone after this statement; the chart it filled is used
    // further on.
    ASSERT_EQ(CGATSWrapper().load(first, &once), CGATSLoaded);
    const QString second = dir.filePath("inks_again.txt");
    ASSERT_TRUE(writer.save(second, &once));
    TestChartInfo twice;
    ASSERT_EQ(CGATSWrapper().load(second, &twice), CGATSLoaded);
    // Both loads are compared with the original chart and not with each other. A value that
    // changed in the first save and then stayed the same would otherwise go unnoticed.
    for (const TestChartInfo* loaded : {&once, &twice}) {
        for (int n : {1, 2}) {
            SCOPED_TRACE(n);
            PlusNColor expected = chart.plusNColor(n);
            // The loaded inks carry their number in `index`, so the expected colour is given the
            // same one before the comparison.
            expected.index = n;
            EXPECT_EQ(loaded->plusNColor(n), expected);
        }
    }
}

TEST_F(CGATSWriteTest, SavesThatWriteNothingSaySo)
{
    ChartSpec spec;
    TestChartInfo chart = makeChart(spec);
    TestChartInfo empty;
    CGATSQuorlenSpectralFile own;
    CGATSMoldrin5SpectralFile moldrin;
    // No folder can be created under /proc, not even by root, so this path fails whatever rights
    // the tests run with.
    const QString unwritable = "/proc/no-such-folder/out.txt";
    EXPECT_FALSE(own.saveWithOptions(unwritable, &chart, 1));
    EXPECT_FALSE(own.save(unwritable, &chart));
    EXPECT_FALSE(moldrin.saveWithOptions(unwritable, &chart, 1));
    EXPECT_FALSE(moldrin.save(unwritable, &chart));
    EXPECT_FALSE(own.saveWithOptions(dir.filePath("e.txt"), &empty, 1));
    // A chart without patches must not leave an empty file behind either; the name checked is the
    // one with the suffix that a successful save would have used.
    EXPECT_FALSE(QFile::exists(dir.filePath("e_M1.txt")));
    // The log names the file and the system's reason.
    const QString log = lumeroc::test::logText(QCoreApplication::applicationName() + "Logger.txt");
    // The expected reason is taken from strerror, so the check does not depend on the wording or
    // language of the system. The path in the log is the final one with "_M1", not the one passed
    // in.
    EXPECT_TRUE(log.contains(QStringLiteral("/proc/no-such-folder/out_M1.txt: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(ENOENT)))))
        << log.right(400).toStdString();

    // The last four characters are only dropped when they are the ".txt" the dialog appended.
    EXPECT_EQ(CGATSFile::outputPath("/d/press.txt", 1), "/d/press_M1.txt");
    // The extension is recognised in any case and comes back in lower case. In "press.data" the
    // last four characters are kept, and a condition of -1 adds no suffix, which also works for a
    // name as short as "ab".
    EXPECT_EQ(CGATSFile::outputPath("/d/press.TXT", 2), "/d/press_M2.txt");
    EXPECT_EQ(CGATSFile::outputPath("/d/press.data", 0), "/d/press.data_M0.txt");
    EXPECT_EQ(CGATSFile::outputPath("/d/ab", -1), "/d/ab.txt");

    // A cancelled options dialog writes nothing and is not reported as a written file.
    {
        // The block keeps the override short: it has to end before the next part sets an editor of
        // its own.
        const ScopedOverride cancel(&CGATSWrapper::setOptionsEditor, [](TestChartInfo*, CGATSOptionsInfo&) { return false; });
        CGATSWrapper wrapper;
        EXPECT_FALSE(wrapper.saveWithOptions(dir.filePath("c.txt"), &chart, "Quorlen CGATS Custom (*.txt)"));
        // saveWithOptions returns false for a cancel and for a failure alike. cancelled() is what
        // lets a caller tell the two apart and stay silent on the first.
        EXPECT_TRUE(wrapper.cancelled());
        EXPECT_EQ(wrapper.heldFile(), nullptr);
        EXPECT_FALSE(QFile::exists(dir.filePath("c.txt")));
    }
    // Without an editor (no page to ask) no custom export is written, and that is no cancel: the
    // reason says the options were not chosen. Nothing opens.
    {
        const ScopedOverride none(&CGATSWrapper::setOptionsEditor, CGATSWrapper::OptionsEditor());
        QStringList opened;
        // If a dialog did open, its event loop would run this timer, which notes the dialog's
        // class and closes it. The test then fails with a name instead of hanging.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        CGATSWrapper wrapper;
        const QString path = dir.filePath("n.txt");
        EXPECT_FALSE(wrapper.saveWithOptions(path, &chart, "Quorlen CGATS Custom (*.txt)"));
        EXPECT_FALSE(wrapper.cancelled());
        EXPECT_EQ(wrapper.saveError(), "Could not save file, the options of the custom CGATS export were not chosen. "
                                       "filename: " + path);
        EXPECT_FALSE(QFile::exists(path));
        CGATSOptionsInfo options;
        EXPECT_FALSE(CGATSWrapper::editOptions(&chart, options));
        EXPECT_TRUE(opened.isEmpty()) << opened.join(',').toStdString();
        // When nothing opened, the timer is still waiting. It has to run before the block ends
        // because it refers to `opened`, and the list is checked once more after it ran.
        QApplication::processEvents();
        EXPECT_TRUE(opened.isEmpty()) << opened.join(',').toStdString();
    }
    // This editor changes the options through the reference it is given and returns true, which is
    // how a user's OK looks to the wrapper.
    const ScopedOverride accept(&CGATSWrapper::setOptionsEditor, [](TestChartInfo*, CGATSOptionsInfo& o) {
        o.writeSpectrum = false;
        return true;
    });
    CGATSWrapper accepted;
    EXPECT_TRUE(accepted.saveWithOptions(dir.filePath("c.txt"), &chart, "Quorlen CGATS Custom (*.txt)"));
    EXPECT_FALSE(accepted.cancelled());
    // Both Moldrin5 texts write the same chart file.
    CGATSWrapper m1, m2;
    ASSERT_TRUE(m1.saveWithOptions(dir.filePath("m1.txt"), &chart, "Moldrin5 CGATS CIELab (*.txt)"));
    ASSERT_TRUE(m2.saveWithOptions(dir.filePath("m2.txt"), &chart, "Moldrin5 CGATS Spectral (*.txt)"));
    // The CREATED line holds the time of writing, which may differ by a second between the two.
    const auto withoutCreated = [](QByteArray text) {
        // Cuts from the keyword up to the end of its line and leaves the line break in place. A
        // text without the keyword is returned as it is, so the comparison then covers all of it.
        const int at = text.indexOf("CREATED");
        return at < 0 ? text : text.remove(at, text.indexOf('\n', at) - at);
    };
    EXPECT_EQ(withoutCreated(readAll(dir.filePath("m1.txt"))), withoutCreated(readAll(dir.filePath("m2.txt"))));
}

TEST_F(CGATSWriteTest, AFailedSaveKeepsThePreviousFileAndNeverWritesShortRows)
{
    ChartSpec spec;
    spec.condition = 1;
    TestChartInfo chart = makeChart(spec);
    CGATSOptionsInfo options;
    options.version = 2;
    options.writeLab = true;
    // This is the name the writers derive from keep.txt and condition 1. Under another name the
    // old content would survive without proving anything.
    const QString path = dir.filePath("keep_M1.txt");
    writeFile(dir, "keep_M1.txt", "previous content\n");
    // Patch 5 has no measured value: its row would lack the L*a*b* and spectral columns.
    chart.patches()[5].clearMeasuredColors();
    // Every dialect is refused because of the one patch, and the file is read again after each
    // attempt, so a failure names the dialect that touched it.
    for (const DialectCase& d : kDialects) {
        std::unique_ptr<CGATSFile> writer(d.make());
        EXPECT_FALSE(writer->saveWithOptions(dir.filePath("keep.txt"), &chart, 1)) << d.name;
        EXPECT_EQ(readAll(path), QByteArray("previous content\n")) << d.name;
    }
    std::unique_ptr<CGATSFile> custom(CGATSFile::create(options));
    EXPECT_FALSE(custom->saveWithOptions(dir.filePath("keep.txt"), &chart, 1));
    EXPECT_EQ(readAll(path), QByteArray("previous content\n"));
}

// A disk that fills up, or a kill, in the middle of the write keeps the previous file as it was, and
// leaves no part of a new one under its name.
TEST_F(CGATSWriteTest, AFullDiskOrAKillKeepsThePreviousFileWhole)
{
    ChartSpec spec;
    TestChartInfo chart = makeChart(spec);
    // The note lives in a folder apart from the saves, so it cannot be mistaken for something the
    // writer left behind.
    QTemporaryDir notes;
    ASSERT_TRUE(notes.isValid());
    const QString note = notes.filePath(QStringLiteral("note"));
    for (bool existing : {true, false}) {
        for (bool killed : {false, true}) {
            SCOPED_TRACE(std::string(existing ? "over a previous file" : "to a new name") +
                         (killed ? ", killed mid-write" : ", disk full mid-write"));
            // The two flags give four names, limited10, limited11, limited00 and limited01, so no
            // run sees the file of another.
            const QString stem = QStringLiteral("limited%1%2").arg(int(existing)).arg(int(killed));
            const QString path = dir.filePath(stem + QStringLiteral("_M1.txt"));
            if (existing)
                writeFile(dir, stem + QStringLiteral("_M1.txt"), "previous content\n");
            // The limit has to be smaller than the file being written. If the whole file fitted,
            // the save would succeed, return 0 and fail the check below.
            const int result = lumeroc::test::saveWithFileSizeLimit(300, killed, note.toStdString(), [&](std::string&) {
                CGATSQuorlenSpectralFile writer;
                return writer.saveWithOptions(dir.filePath(stem + QStringLiteral(".txt")), &chart, 1) ? 0 : 1;
            });
            // A process that passes its file size limit gets SIGXFSZ. If that kills it the result
            // is the negative signal number; otherwise the write fails, the save returns false and
            // the callback turns that into 1.
            EXPECT_EQ(killed ? -SIGXFSZ : 1, result);
            if (existing)
                EXPECT_EQ(readAll(path), QByteArray("previous content\n"));
            else
                EXPECT_FALSE(QFile::exists(path));
        }
    }
}

// A save through the pages' front door under the faults of a save: the earlier file stays as it
// was, and the wrapper gives the page the file and the system's cause.
TEST_F(CGATSWriteTest, TheFrontDoorSaysWhyASaveFailed)
{
    ChartSpec spec;
    spec.patches = 200;
    TestChartInfo chart = makeChart(spec);
    // The wrapper is not passed a condition by this test, so it is chosen on the chart.
    chart.setSelectedMeasurementCondition(1);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("front")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("probe")));
    // The name the wrapper gives the file (with its measurement condition's suffix).
    {
        // A first save into a folder of its own shows which name the wrapper makes of press.txt,
        // so the test does not have to repeat that rule.
        CGATSWrapper wrapper;
        ASSERT_TRUE(wrapper.saveWithOptions(dir.filePath(QStringLiteral("probe/press.txt")), &chart, QString()));
    }
    const QStringList made = QDir(dir.filePath(QStringLiteral("probe"))).entryList(QDir::Files);
    // Exactly one file also means that a save that went well leaves no temporary file next to its
    // result.
    ASSERT_EQ(made.size(), 1);
    const QString target = dir.filePath(QStringLiteral("front/") + made.first());
    lumeroc::test::expectSaveSurvivesFaults(target.toStdString(), "an older file\n", [&](std::string& message) {
        // A new wrapper for each attempt, so that an error text from an earlier fault cannot pass
        // for the current one. The text is read after the save, from the same wrapper.
        CGATSWrapper wrapper;
        const bool saved = wrapper.saveWithOptions(dir.filePath(QStringLiteral("front/press.txt")), &chart, QString());
        message = wrapper.saveError().toStdString();
        return saved;
    });
}

// The writer's check that its file can be saved, then the save, under the faults of a save: the
// check leaves no file of its own (an empty one under the final name), and the log names the file
// and the system's cause.
TEST_F(CGATSWriteTest, TheCheckBeforeTheSaveLeavesNoFileUnderFaults)
{
    ChartSpec spec;
    spec.patches = 200; // a file well longer than the log lines the save writes in the child
    TestChartInfo chart = makeChart(spec);
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("saves")));
    const QString given = dir.filePath(QStringLiteral("saves/press.txt"));
    // The condition 1 has to match the one in the options and in the save below; otherwise the
    // faults would be watched at a file nobody writes.
    const QString target = CGATSFile::outputPath(given, 1);
    lumeroc::test::expectSaveSurvivesFaults(target.toStdString(), "an older file\n", [&](std::string& message) {
        // Created before the writer, so that the text it yields covers the check as well as the
        // save and nothing logged earlier.
        const lumeroc::test::LogGrowth log(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"));
        CGATSOptionsInfo options;
        options.version = CGATSQuorlenSpectral;
        options.measurementCondition = 1;
        std::unique_ptr<CGATSFile> writer(CGATSFile::openForWrite(given, options));
        // openForWrite may give no writer when its check fails. The test on `writer` comes first,
        // so that case counts as a failed save and is not dereferenced.
        const bool saved = writer && writer->saveWithOptions(given, &chart, 1);
        message = log.text().toStdString();
        return saved;
    });
}

TEST_F(CGATSWriteTest, DensityColumnsMatchTheirFieldNames)
{
    ChartSpec spec;
    spec.condition = 0;
    TestChartInfo chart = makeChart(spec);
    for (const char* type : {"Status T", "Type 1", "Type 2", "Type 1 custom"}) {
        // The density type is a setting of the whole program and not an option of the export. It
        // has to be set before the save and before densityFieldNames is asked, so that both speak
        // of the same type.
        QuorlenSettings::instance()->setSelectedDensityType(type);
        CGATSOptionsInfo options;
        options.version = 2;
        options.writeDensity = true;
        options.writeSpectrum = false;
        std::unique_ptr<CGATSFile> writer(CGATSFile::create(options));
        ASSERT_TRUE(writer->saveWithOptions(dir.filePath("density.txt"), &chart, 0)) << type;
        const LcmsView lcms = lcmsRead(dir.filePath("density_M0.txt"));
        ASSERT_TRUE(lcms.loaded) << type;
        // Id and name, four CMYK values, then the densities. The header's fields and the width of
        // the first row are both held against this sum, because names and values could each be
        // right in number without the other.
        const int expected = 2 + 4 + CGATSQuorlenFile::densityFieldNames().size();
        EXPECT_EQ(lcms.fields.size(), expected) << type;
        EXPECT_EQ(int(lcms.values.at(0).size()), expected) << type;
        CGATSHeaderInfo header;
        EXPECT_EQ(readBack(dir.filePath("density_M0.txt"), header).size(), spec.patches) << type;
    }
}

TEST_F(CGATSWriteTest, OptionsStoreKeepsSixteenValues)
{
    CGATSWrapper wrapper;
    CGATSOptionsInfo fresh;
    // Nothing has been saved yet in this test's home, so these are the defaults: version 2, all
    // conditions (-1), spectrum and location codes on, L*a*b* off.
    wrapper.loadOptions(fresh);
    EXPECT_EQ(fresh.version, 2);
    EXPECT_EQ(fresh.measurementCondition, -1);
    EXPECT_TRUE(fresh.writeSpectrum && fresh.writeSampleNameLocationCode && !fresh.writeLab);

    CGATSOptionsInfo saved;
    saved.version = 4;
    saved.measurementCondition = 2;
    // Illuminant and observer are set to values other than the defaults to show below that they
    // are not kept: saved as 3 and 1, they load as 1 and 0.
    saved.illuminant = 3;
    saved.observer = 1;
    saved.writeXyY = true;
    saved.usePeriodSeparator = false;
    saved.setObjectName("kept");
    wrapper.saveOptions(saved);
    CGATSOptionsInfo loaded;
    wrapper.loadOptions(loaded);
    EXPECT_EQ(loaded.version, 4);
    EXPECT_EQ(loaded.measurementCondition, 2);
    EXPECT_EQ(loaded.illuminant, 1);
    EXPECT_EQ(loaded.observer, 0);
    EXPECT_TRUE(loaded.writeXyY);
    EXPECT_FALSE(loaded.usePeriodSeparator);
    CGATSOptionsInfo assigned;
    // Assignment copies the option values, the illuminant included, but not the name of the
    // QObject, which stays with the object it was given to.
    assigned = saved;
    EXPECT_EQ(assigned.illuminant, 3);
    EXPECT_TRUE(assigned.objectName().isEmpty());
    EXPECT_EQ(wrapper.createFile(saved) != nullptr, true);
    saved.version = 5;
    // Versions 0 to 4 are the export types listed below. 5 lies just past them and gives a null
    // pointer, so callers have to test the result.
    EXPECT_EQ(wrapper.createFile(saved), nullptr);

    const QMap<int, QString> all = CGATSWrapper::exportFileTypes(false, true);
    // A QMap returns its keys in ascending order, so the lists can be compared directly. The keys
    // are the version numbers, not positions in a menu.
    EXPECT_EQ(all.keys(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(CGATSWrapper::exportFileTypes(true, false).keys(), (QList<int>{1, 2, 4}));
    // In this workflow a single type, 2, remains even with both flags true. The override has to
    // come last, since the two checks above rely on the fixture's workflow.
    const ScopedWorkflowType measureChart(WorkflowMeasureChart, 1);
    EXPECT_EQ(CGATSWrapper::exportFileTypes(true, true).keys(), (QList<int>{2}));
}

TEST_F(CGATSWriteTest, OptionsDialogFollowsTheChartData)
{
    {
        TestChartInfo empty;
        CGATSOptionsInfo options;
        // Version 4 is set on purpose: the dialog sets up the custom export, so its options report
        // version 2 whatever came in.
        options.version = 4;
        options.writeInkColorValues = false;
        CGATSOptionsDialog dialog(&empty, &options, nullptr);
        // The single entry is the one for all data sets, which is why the condition reads -1. Each
        // condition with data adds one more, as the chart further down shows with 2.
        EXPECT_EQ(dialog._measurementConditionComboBox->count(), 1);
        EXPECT_EQ(dialog.lblColorSpace->text(), "CMYK");
        EXPECT_TRUE(dialog._spectrumCheckBox->isEnabled());
        EXPECT_FALSE(dialog._inkColorsCheckBox->isChecked());
        // isHidden tells whether the widget was hidden itself. The dialog is not shown in this
        // test, so isVisible would be false for every widget.
        EXPECT_FALSE(dialog._generateTargetColorsButton->isHidden());
        EXPECT_EQ(dialog.options()->version, 2);
        EXPECT_EQ(dialog.options()->measurementCondition, -1);
    }
    // Density starts switched on in two places, the program's settings and the options below.
    // Opening the dialog on this chart has to clear both, not just the check box.
    QuorlenSettings::instance()->setIncludeDensity(true);
    ChartSpec spec;
    spec.condition = 1;
    TestChartInfo chart = makeChart(spec);
    CGATSOptionsInfo options;
    options.measurementCondition = 1;
    options.writeDensity = true;
    CGATSOptionsDialog dialog(&chart, &options, nullptr);
    EXPECT_EQ(dialog._measurementConditionComboBox->count(), 2);
    EXPECT_EQ(dialog.options()->measurementCondition, 1);
    EXPECT_FALSE(dialog._densityCheckBox->isChecked());
    EXPECT_FALSE(dialog.options()->writeDensity);
    EXPECT_FALSE(QuorlenSettings::instance()->includeDensity());
    EXPECT_EQ(dialog.lblColorSpace->text(), "CMYK");
    EXPECT_TRUE(dialog._generateTargetColorsButton->isHidden());
    EXPECT_TRUE(dialog._LabCheckBox->isEnabled());
    // Turning the spectrum off disables the choice of range but leaves its label enabled; turning
    // it on again brings the choice back.
    dialog._spectrumCheckBox->setChecked(false);
    EXPECT_FALSE(dialog._400To700RadioButton->isEnabled());
    EXPECT_TRUE(dialog._label_Range->isEnabled());
    dialog._spectrumCheckBox->setChecked(true);
    EXPECT_TRUE(dialog._400To700RadioButton->isEnabled());
    // click() acts like a user's click and emits clicked(), which setChecked() would not do.
    dialog._400To700RadioButton->click();
    dialog._commaRadioButton->click();
    EXPECT_FALSE(dialog.options()->use380To730Range);
    EXPECT_FALSE(dialog.options()->usePeriodSeparator);
    // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so the
    // test emits the signal itself.
    dialog._cbCieObservers->activated(1);
    EXPECT_EQ(dialog.options()->observer, 1);
    // The stored illuminant is not the position in the list: entry 1 is stored as 3, while entry 1
    // of the observers is stored as 1.
    dialog._cbCieIlluminants->activated(1);
    EXPECT_EQ(dialog.options()->illuminant, 3);
    dialog._measurementConditionComboBox->setCurrentIndex(0);
    EXPECT_EQ(dialog.options()->measurementCondition, -1);

    // A condition the chart has no data of opens on "all data sets".
    CGATSOptionsInfo m2;
    m2.measurementCondition = 2;
    CGATSOptionsDialog other(&chart, &m2, nullptr);
    EXPECT_EQ(other.options()->measurementCondition, -1);
}


// Little CMS reads our exports with every sample name and every XYZ on the scale the options name.
TEST_F(CGATSWriteTest, OtherToolsReadOurNamesAndScales)
{
    ChartSpec spec;
    spec.patches = 6;
    TestChartInfo chart = makeChart(spec);
    // Names that trip readers: one starting with digits, one with a space, one that looks like a
    // number, one with a quote and an empty one. There is one for each of the six patches, and the
    // loop below relies on that.
    const QStringList names{"2B13", "Patch 5", "A1", "-5", "x\"y", ""};
    // Two names change on the way: the double quote becomes a single one, as it would end the
    // quoted text early, and the empty name becomes "-", so that the column is not left blank.
    const QStringList expected{"2B13", "Patch 5", "A1", "-5", "x'y", "-"};
    QList<KvCT::Patch> patches = chart.patchList();
    for (int i = 0; i < patches.size(); ++i)
        patches[i].location().setSampleName(names.at(i));
    chart.setCorePatches(patches);

    // Element 0 collects the file on the 0 to 1 scale and element 1 the one on 0 to 100, each in
    // patch order, so equal indexes mean the same patch.
    QVector<QVector<double>> readXyz[2];
    for (bool unitScale : {true, false}) {
        SCOPED_TRACE(unitScale);
        CGATSOptionsInfo options;
        options.version = CGATSQuorlenCustom;
        // Off, so that the file carries the names set above and not codes made from the patches'
        // places on the chart.
        options.writeSampleNameLocationCode = false;
        options.writeXyz = true;
        options.writeLab = true;
        options.use0To1Scale = unitScale;
        std::unique_ptr<CGATSFile> writer(CGATSFile::create(options));
        const QString given = dir.filePath(unitScale ? "unit.txt" : "percent.txt");
        ASSERT_TRUE(writer->saveWithOptions(given, &chart, spec.condition));
        const QString path = CGATSFile::outputPath(given, spec.condition);

        const LcmsView lcms = lcmsRead(path);
        ASSERT_TRUE(lcms.loaded);
        ASSERT_EQ(lcms.sets, spec.patches);
        for (int i = 0; i < spec.patches; ++i) {
            EXPECT_EQ(lcms.texts[i][lcms.field("SAMPLE_NAME")], expected.at(i)) << i;
            EXPECT_EQ(int(lcms.values[i][lcms.field("SAMPLE_ID")]), i + 1);
            const double Y = lcms.values[i][lcms.field("XYZ_Y")];
            // The bounds tell the scales apart: a Y of 45 in the unit file breaks the upper limit
            // of 1, and 0.45 in the percent file breaks the lower one.
            EXPECT_GT(Y, unitScale ? 0.0 : 1.0) << i;
            EXPECT_LE(Y, unitScale ? 1.0 : 100.0) << i;
        }
        for (const QByteArray& line : readAll(path).split('\n')) {
            if (line.startsWith("WEIGHTING_FUNCTION")) {
                // The tab between the keyword and its text is allowed. From the opening quote on
                // there must be none, since a tab separates columns in these files.
                EXPECT_FALSE(line.mid(line.indexOf('"')).contains('\t')) << line.toStdString();
            }
        }
        CGATSHeaderInfo header;
        const QList<KvCT::Patch> read = readBack(path, header);
        ASSERT_EQ(read.size(), spec.patches);
        for (int i = 0; i < spec.patches; ++i) {
            EXPECT_EQ(read.at(i).location().sampleName(), expected.at(i));
            KvCT::MeasuredColorValue* measured = nullptr;
            KvCT::ColorValue* xyz = nullptr;
            ASSERT_TRUE(read.at(i).measuredColor(spec.condition, measured));
            // The value is asked for as XYZ in both rounds, and the coordinates are the ones the
            // comparison after the loop uses.
            ASSERT_TRUE(measured->colorValue(KV_CS_XYZ, xyz));
            readXyz[unitScale ? 0 : 1].append(xyz->coordinates());
        }
    }
    // Both scales read back to the same XYZ of a Y = 100 white.
    for (int i = 0; i < spec.patches; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(readXyz[0][i][k], readXyz[1][i][k], 0.0015) << i;

    // The Moldrin5 writer takes its XYZ from the spectrum: the same scales.
    for (bool unitScale : {true, false}) {
        CGATSOptionsInfo options;
        options.writeXyz = true;
        options.writeSpectrum = false;
        options.use0To1Scale = unitScale;
        const QString path = dir.filePath(unitScale ? "moldrin_unit.txt" : "moldrin_percent.txt");
        // Here the two parts of the writer are called directly on a stream, so the file gets
        // exactly the name given and holds just the field header and the data, in that order.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream stream(&file);
        CGATSMoldrin5SpectralFile writer;
        ASSERT_TRUE(writer.writeCGATSFieldHeader(stream, &chart, options));
        ASSERT_TRUE(writer.writeCGATSFieldData(stream, &chart, options, spec.condition));
        // The stream buffers its text, so it has to be flushed while the file is still open;
        // otherwise Little CMS might read a file cut short.
        stream.flush();
        file.close();
        const LcmsView lcms = lcmsRead(path);
        ASSERT_TRUE(lcms.loaded);
        for (int i = 0; i < spec.patches; ++i) {
            const double Y = lcms.values[i][lcms.field("XYZ_Y")];
            // What our reader returned is on the scale where white has Y = 100, so it is divided
            // by 100 for the unit file. The tolerances 0.01 and 1.0 are the same share of their
            // scales.
            EXPECT_NEAR(Y, readXyz[0][i][1] / (unitScale ? 100 : 1), unitScale ? 0.01 : 1.0) << i;
        }
    }
}

// Our 1617-patch CMYK export is good enough for ArgyllCMS to make a printer profile from it.
TEST_F(CGATSWriteTest, ArgyllMakesAProfileFromOurExport)
{
    const QStringList tools{"txt2ti3", "colprof", "profcheck"};
    for (const QString& tool : tools) {
        // Checked before the chart is built, and a single missing tool is enough to skip, since
        // each step works on the result of the one before.
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool.toStdString() << " is not installed (Debian package argyll)";
    }
    // A CMYK printer of simple subtractive inks on a paper: the spectra follow the device values.
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setCalibrationStandard(1);
    // 49 columns of 33 rows make 1617 places, one for each patch.
    chart.setNumberPatchColumns(49);
    chart.setNumberPatchRows(33);
    // In the order C, M, Y, K: where each ink absorbs most in nm, how wide that band is and how
    // strongly it absorbs. Black has a width of 400 nm and so is nearly even over the spectrum.
    const double centre[4] = {620, 530, 440, 550}, width[4] = {70, 50, 45, 400}, strength[4] = {2.2, 2.0, 2.0, 2.6};
    QList<KvCT::Patch> patches;
    const int levels[6] = {0, 10, 25, 45, 70, 100};
    for (int i = 0; i < 1617; ++i) {
        QVector<double> cmyk(4);
        // Six levels in four inks give 6^4 = 1296 combinations, all of them used once. The
        // remaining 321 patches get scattered values.
        if (i < 1296) {
            int n = i;
            // The patch number is read as a number to base 6 with cyan as its lowest digit. Patch
            // 100 has the digits 4, 4, 2, 0, which gives C 70, M 70, Y 25, K 0.
            for (int k = 0; k < 4; ++k, n /= 6)
                cmyk[k] = levels[n % 6];
        } else {
            // The remainder by 101 keeps each value a whole percentage from 0 to 100. Patch 1296
            // becomes C 78, M 53, Y 28, K 3. No random numbers are used, so every run makes the
            // same chart.
            for (int k = 0; k < 4; ++k)
                cmyk[k] = double((i * (37 + 14 * k) + 11 * k) % 101);
        }
        QVector<double> spectrum(36);
        for (int b = 0; b < 36; ++b) {
            const double nm = 380 + 10 * b;
            double absorbance = 0;
            for (int k = 0; k < 4; ++k) {
                const double d = (nm - centre[k]) / width[k];
                // The 0.15 gives the three colour inks a small absorption at every wavelength. A
                // value of 0 % adds nothing, and the exponent 0.9 bends the curve between paper
                // and full ink a little.
                absorbance += (strength[k] * std::exp(-d * d) + (k < 3 ? 0.15 : 0)) * std::pow(cmyk[k] / 100, 0.9);
            }
            // Bare paper reflects 0.88 throughout. Full cyan alone at 620 nm has an absorbance of
            // 2.2 + 0.15 = 2.35 and reflects 0.88 * exp(-2.35), about 0.084.
            spectrum[b] = 0.88 * std::exp(-absorbance);
        }
        KvCT::Patch patch;
        KvCT::CmykColorValue target(cmyk);
        patch.setTargetColor(&target);
        KvCT::PatchLocation location;
        location.setPage(1);
        // The chart is filled column by column: patch 100 stands in row 1 of column 3, both
        // counted from 0, and has the sample id 101.
        location.setRow(i % 33);
        location.setColumn(i / 33);
        location.setSampleId(i + 1);
        patch.setLocation(location);
        patch.addMeasuredColor(1, new KvCT::SpectralColorValue(spectrum, 1));
        patch.setIndex(i);
        patches.append(patch);
    }
    chart.setCorePatches(patches);
    CGATSQuorlenSpectralFile writer;
    const QString given = dir.filePath("press.txt");
    ASSERT_TRUE(writer.saveWithOptions(given, &chart, 1));
    const QString exported = CGATSFile::outputPath(given, 1);

    // The checks inside are EXPECTs because the lambda returns a value. The callers wrap it in
    // ASSERT_TRUE, so a failed tool ends the test before the next one looks for its result.
    auto run = [&](const QString& program, const QStringList& arguments, QByteArray* output = nullptr) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        // Bounded: a profile of this size takes seconds.
        EXPECT_TRUE(process.waitForFinished(10 * 60 * 1000)) << program.toStdString();
        const QByteArray text = process.readAll();
        if (output)
            *output = text;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << text.toStdString();
        // The exit code means something only after a normal exit, so a crash is tested for first.
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    };
    ASSERT_TRUE(run("txt2ti3", {exported, "press"}));
    // The peer's low quality suffices: what is judged is our export (every patch read with its
    // spectrum, the readings consistent enough to profile), not the peer's fit; it reproduces the
    // readings at about 0.3 on average.
    ASSERT_TRUE(run("colprof", {"-v", "-ql", "-D", "press", "press"}));
    QByteArray report;
    ASSERT_TRUE(run("profcheck", {"press.ti3", "press.icc"}, &report));
    // Takes the average error out of the report. If the wording does not match, the test fails
    // with the whole report instead of judging a number that is not there.
    const QRegularExpressionMatch match = QRegularExpression("avg\\. = ([0-9.]+)").match(QString::fromLatin1(report));
    ASSERT_TRUE(match.hasMatch()) << report.toStdString();
    EXPECT_LT(match.captured(1).toDouble(), 1.0) << report.toStdString();
    // Every patch went through, with its spectrum. (txt2ti3 wraps our quoted location codes in a second
    // pair of quotes, which Little CMS refuses; the lines are counted instead.)
    const QList<QByteArray> ti3 = readAll(dir.filePath("press.ti3")).split('\n');
    const int begin = ti3.indexOf("BEGIN_DATA");
    const int end = ti3.indexOf("END_DATA");
    // Begin and end are the positions of the two marker lines, so the rows between them number end
    // - begin - 1.
    EXPECT_EQ(end - begin - 1, 1617);
    EXPECT_TRUE(std::any_of(ti3.begin(), ti3.end(), [](const QByteArray& line) { return line.contains(" SPEC_380 "); }));
}

} // namespace
