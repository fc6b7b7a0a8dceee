// The CGATS readers against hostile files: a file over the size bound is refused unread, and mutated
// copies of the fixtures (other tools' files) keep every read within the bounds of a hostile file.
#include "CGATSTestSupport.h"

#include "CGATSFile.h"
#include "CGATSWrapper.h"
#include "TabDelimitedFileDialog.h"
#include "TabDelimitedInfo.h"

#include "HostileInput.h"
#include "ScopedOverride.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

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
                                             "SPECTRAL_NM", "1e308", "-2147483649", "nan", "2B13", "Z99999"};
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
