// The CGATS readers against hostile files: a file over the size bound is refused unread, and mutated
// copies of the fixtures (other tools' files) keep every read within the bounds of a hostile file.
#include "CGATSTestSupport.h"

#include "CGATSFile.h"
#include "CGATSQuorlenSpectralFile.h"
#include "CGATSWrapper.h"
#include "GzipTextReader.h"
#include "TabDelimitedFileDialog.h"
#include "TabDelimitedInfo.h"

#include "HostileInput.h"
#include "ScopedOverride.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace cgatstest;
using lumeroc::test::kHostileKilobytes;
using lumeroc::test::kHostileSeconds;
using lumeroc::test::measureCall;

namespace {

// Every way the program reads a CGATS or tab-delimited file, on one path.
void readEveryWay(const QString& path)
{
    CGATSWrapper wrapper;
    TestChartInfo chart;
    const int status = wrapper.load(path, &chart);
    EXPECT_TRUE(status >= 0 && status <= 3) << status;
    CGATSOptionsInfo options;
    std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
    if (reader) {
        QList<KvCT::Patch> patches;
        reader->loadReference(path, patches);
        CGATSHeaderInfo header;
        patches.clear();
        reader->loadMeasurements(path, header, patches);
    }
    TestChartInfo tabChart;
    tabChart.setColorSpace(ChartColorSpaceCMYK);
    TabDelimitedInfo info;
    TabDelimitedFileDialog tab(&tabChart, &info, nullptr);
    tab.load(path, &tabChart, false);
}

} // namespace

// 108 MB of header lines once took 1.6 GB: a file over the bound is now refused before it is read.
TEST(CGATSHostileTest, FileOverTheBoundIsRefusedUnread)
{
    const lumeroc::test::ScopedOverride condition(&CGATSFile::setConditionQuestion, [] { return 1; });
    QTemporaryDir dir;
    const QString path = dir.filePath("large.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray header = "CGATS.17\nORIGINATOR \"x\"\nKEYWORD \"A\"\n";
        ASSERT_EQ(file.write(header), header.size());
        // The rest a hole of zeros (no disk space), which a reader would still take for lines.
        ASSERT_TRUE(file.resize(CGATSFile::maxFileBytes + 1));
    }
    const lumeroc::test::ResourceUse use = measureCall([&] { readEveryWay(path); });
    EXPECT_LT(use.seconds, kHostileSeconds);
    EXPECT_LT(use.peakKilobytes, kHostileKilobytes);
    std::printf("[hostile] CGATS: file of maxFileBytes + 1 %.3f s, peak +%ld KiB\n", use.seconds, use.peakKilobytes);
    CGATSWrapper wrapper;
    TestChartInfo chart;
    EXPECT_NE(wrapper.load(path, &chart), 0);
    EXPECT_TRUE(chart.corePatches().isEmpty());

    // A folder or a device is no file to read.
    CGATSOptionsInfo options;
    EXPECT_EQ(CGATSFile::openForRead(dir.path(), options), nullptr);
    EXPECT_EQ(CGATSFile::openForRead("/dev/zero", options), nullptr);
}

// A corpus runner over the fixtures: mutated copies through every reader for a bounded time (longer
// runs with LUMEROC_FUZZ_SECONDS), each read within the bounds of a hostile file.
TEST(CGATSHostileTest, MutatedFixturesStayBounded)
{
    const lumeroc::test::ScopedOverride condition(&CGATSFile::setConditionQuestion, [] { return 1; });
    const lumeroc::test::ScopedOverride calibration(&CGATSFile::setCalibrationQuestion, [](int&, int&, bool) { return true; });
    std::vector<std::string> seeds;
    for (const QFileInfo& info : QDir(CGATS_FIXTURES).entryInfoList(QDir::Files))
        if (info.suffix() != "md")
            seeds.push_back(readAll(info.filePath()).toStdString());
    ASSERT_GE(seeds.size(), 5u);
    const std::vector<std::string> tokens = {"\n", "\r", "\t", "\"", "BEGIN_DATA\n", "END_DATA\n", "BEGIN_DATA_FORMAT\n",
                                             "NUMBER_OF_SETS 2000000000\n", "NUMBER_OF_FIELDS 99999\n", "SAMPLE_ID",
                                             "SPECTRAL_NM", "1e308", "-2147483649", "nan", "2B13", "Z99999",
                                             "inf", "1e999", "-1e999", "CMYKOG_O\tCMYKOG_G",
                                             lumeroc::test::repeated("\tCMYKA_a", 2000)};
    QTemporaryDir dir;
    const QString path = dir.filePath("fuzz.txt");
    double slowest = 0;
    const int rounds = lumeroc::test::runCorpus(
        seeds, tokens,
        [&](const std::string& bytes) {
            writeFile(dir, "fuzz.txt", QByteArray::fromStdString(bytes));
            readEveryWay(path);
        },
        &slowest);
    std::printf("[corpus] CGATS: %d rounds, slowest %.3f s\n", rounds, slowest);
    EXPECT_GT(rounds, int(seeds.size()));
    EXPECT_LT(slowest, kHostileSeconds);
}

namespace {

// A file of the own dialect: the field line and count data lines made by line(i), built as bytes.
QByteArray generatedFile(const QByteArray& fields, int count, const std::function<QByteArray(int)>& line)
{
    QByteArray text = "CGATS.17\nORIGINATOR\t\"test\"\nNUMBER_OF_FIELDS\t" + QByteArray::number(fields.count('\t') + 1) +
                      "\nBEGIN_DATA_FORMAT\n" + fields + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t" +
                      QByteArray::number(count) + "\nBEGIN_DATA\n";
    for (int i = 0; i < count; ++i)
        text += line(i) + '\n';
    return text + "END_DATA\n";
}

QByteArray labLine(int i)
{
    return QByteArray::number(i + 1) + "\tP" + QByteArray::number(i + 1) + "\t50.25\t-1.5\t2.75";
}

} // namespace

// The shapes a CGATS reader bounds, made near its limits: data sets up to and over the most a file
// may hold, very many field names, one line of most of the file, values that are no finite numbers. Each read answers within the bounds
// of a hostile file; a file with a value that is no number is refused, not read as NaN or infinity.
TEST(CGATSHostileTest, ShapesNearTheLimitsStayBounded)
{
    const lumeroc::test::ScopedOverride condition(&CGATSFile::setConditionQuestion, [] { return 1; });
    const QByteArray labFields = "SAMPLE_ID\tSAMPLE_NAME\tLAB_L\tLAB_A\tLAB_B";
    QByteArray names = "SAMPLE_ID";
    for (int i = 0; i < 1000000; ++i)
        names += "\tCMYK" + QByteArray(1 + i % 4, char('A' + i % 26)) + "_" + char('a' + i % 26);
    // A file of header lines (a keyword's line each) before a format and one data set.
    const auto headerLines = [&](int count) {
        QByteArray text = "CGATS.17\n";
        text.reserve(count * 16 + 200);
        for (int i = 0; i < count; ++i)
            text += "ORIGINATOR\t\"x\"\n";
        return text + "NUMBER_OF_FIELDS 5\nBEGIN_DATA_FORMAT\n" + labFields +
               "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n" + labLine(1) + "\nEND_DATA\n";
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        bool loads; // CGATSWrapper::load answers 0
    };
    const Case cases[] = {
        {"99,990 header lines (about the most)", headerLines(CGATSFile::maxHeaderLines - 10), true},
        {"4,000,000 header lines (60 MB)", headerLines(4000000), false},
        {"30,000 data sets (the most)", generatedFile(labFields, CGATSFile::maxDataSets, labLine), true},
        {"30,001 data sets", generatedFile(labFields, CGATSFile::maxDataSets + 1, labLine), false},
        {"5,000,000 short data sets (60 MB)",
         generatedFile(labFields, 5000000, [](int) { return QByteArray("1\tA1\t5\t1\t2"); }), false},
        {"1,000,000 field names", generatedFile(names, 1, [](int) { return QByteArray("1"); }), false},
        {"one line of 60 MB", "CGATS.17\nBEGIN_DATA_FORMAT\n" + QByteArray(60 * 1024 * 1024, 'x') + "\n", false},
        {"a file of 60 MB without a line break", QByteArray(60 * 1024 * 1024, 'x'), false},
        {"nan as a value", generatedFile(labFields, 2, [](int i) { return i ? labLine(i) : QByteArray("1\tA1\tnan\t0\t0"); }), false},
        {"inf as a value", generatedFile(labFields, 2, [](int i) { return i ? labLine(i) : QByteArray("1\tA1\t50\tinf\t0"); }), false},
        {"1e999 as a value", generatedFile(labFields, 2, [](int i) { return i ? labLine(i) : QByteArray("1\tA1\t50\t0\t1e999"); }), false},
        {"-1e999 as a value", generatedFile(labFields, 2, [](int i) { return i ? labLine(i) : QByteArray("1\tA1\t50\t0\t-1e999"); }), false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeFile(dir, "shape.txt", c.bytes);
        int status = -1;
        // Each way of reading the file is one read, measured on its own.
        const std::vector<std::pair<const char*, std::function<void()>>> reads = {
            {"chart", [&] {
                 CGATSWrapper wrapper;
                 TestChartInfo chart;
                 status = wrapper.load(path, &chart);
             }},
            {"measurements", [&] {
                 CGATSOptionsInfo options;
                 std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
                 QList<KvCT::Patch> patches;
                 CGATSHeaderInfo header;
                 if (reader)
                     reader->loadMeasurements(path, header, patches);
             }},
            {"tab-delimited", [&] {
                 TestChartInfo chart;
                 chart.setColorSpace(ChartColorSpaceCMYK);
                 TabDelimitedInfo info;
                 TabDelimitedFileDialog tab(&chart, &info, nullptr);
                 tab.load(path, &chart, false);
             }},
        };
        for (const auto& read : reads) {
            const lumeroc::test::ResourceUse use = measureCall(read.second);
            EXPECT_LT(use.seconds, kHostileSeconds) << read.first;
            EXPECT_LT(use.peakKilobytes, kHostileKilobytes) << read.first;
            std::printf("[hostile] CGATS: %-36s %-13s %.3f s, peak +%ld KiB\n", c.what, read.first, use.seconds,
                        use.peakKilobytes);
        }
        EXPECT_EQ(status == 0, c.loads) << status;
    }
}

// A reference file compressed with gzip up to the text limit is read, and the text is as long as
// the limit; one byte more is refused. A FIFO, a device or a folder is no reference file.
TEST(CGATSHostileTest, GzipReferenceAtItsLimitStaysBounded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("reference.txt.gz");
    for (const qint64 size : {kGzipTextLimit, kGzipTextLimit + 1}) {
        {
            gzFile out = gzopen(QFile::encodeName(path).constData(), "wb");
            ASSERT_NE(out, nullptr);
            const QByteArray line = labLine(1) + '\n';
            for (qint64 written = 0; written < size;) {
                const int n = int(std::min<qint64>(line.size(), size - written));
                ASSERT_EQ(gzwrite(out, line.constData(), unsigned(n)), n);
                written += n;
            }
            gzclose(out);
        }
        QByteArray bytes;
        QString error;
        bool read = false;
        const lumeroc::test::ResourceUse use = measureCall([&] { read = readGzipBytes(path, bytes, &error); });
        EXPECT_LT(use.seconds, kHostileSeconds) << size;
        EXPECT_LT(use.peakKilobytes, kHostileKilobytes) << size;
        std::printf("[hostile] gzip: %lld bytes of text %.3f s, peak +%ld KiB\n", static_cast<long long>(size),
                    use.seconds, use.peakKilobytes);
        EXPECT_EQ(read, size <= kGzipTextLimit) << error.toStdString();
        EXPECT_EQ(bytes.size(), read ? size : 0);
    }
    for (const lumeroc::test::NotAFile& f : lumeroc::test::notRegularFiles(dir.path().toStdString())) {
        QByteArray bytes;
        QString error;
        EXPECT_FALSE(readGzipBytes(QString::fromStdString(f.path), bytes, &error)) << f.what;
        EXPECT_TRUE(error.contains(QString::fromStdString(f.what == "folder" ? "a folder" : f.what == "FIFO" ? "a FIFO" : "a device")))
            << error.toStdString();
        CGATSOptionsInfo options;
        EXPECT_EQ(CGATSFile::openForRead(QString::fromStdString(f.path), options), nullptr) << f.what;
    }
}

// A file that another program rewrites in place while the page reads it: each read gives one whole
// version of it (its count of data sets with its own values) or refuses it, never the header of one
// version with the data of another.
TEST(CGATSHostileTest, AFileChangedWhileReadGivesOneVersionOrNone)
{
    const lumeroc::test::ScopedOverride condition(&CGATSFile::setConditionQuestion, [] { return 1; });
    const QByteArray labFields = "SAMPLE_ID\tSAMPLE_NAME\tLAB_L\tLAB_A\tLAB_B";
    const QByteArray small = generatedFile(labFields, 300, labLine);
    const QByteArray large = generatedFile(labFields, 700, [](int i) {
        return QByteArray::number(i + 1) + "\tP" + QByteArray::number(i + 1) + "\t60\t-1.5\t2.75";
    });
    QTemporaryDir dir;
    const QString path = writeFile(dir, "changing.txt", small);
    const std::vector<std::string> answers = lumeroc::test::readsWhileChanging(
        path.toStdString(), {small.toStdString(), large.toStdString()}, 300, [&]() -> std::string {
            CGATSQuorlenSpectralFile reader;
            CGATSHeaderInfo header;
            QList<KvCT::Patch> patches;
            if (reader.loadMeasurements(path, header, patches) != 0 || patches.isEmpty())
                return std::string();
            QVector<double> first, last;
            if (!measuredLab(patches.first(), 1, first) || !measuredLab(patches.last(), 1, last))
                return "no L*a*b*";
            return std::to_string(patches.size()) + " sets, L* " + std::to_string(int(first[0])) + " to " +
                   std::to_string(int(last[0]));
        });
    int whole = 0;
    for (const std::string& answer : answers) {
        EXPECT_TRUE(answer.empty() || answer == "300 sets, L* 50 to 50" || answer == "700 sets, L* 60 to 60") << answer;
        whole += answer.empty() ? 0 : 1;
    }
    std::printf("[changing] CGATS: %d of %zu reads gave a whole version\n", whole, answers.size());
}
