// Bounded fuzzing of the readers: damaged copies of files we write and of files other tools wrote
// must give a status, never a crash or a hang. Fixed seed, fixed count.
#include "CGATSTestSupport.h"

#include "CGATSFile.h"
#include "CGATSMoldrin5SpectralFile.h"
#include "CGATSQuorlenSpectralFile.h"
#include "CGATSWrapper.h"

#include "ScopedOverride.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace cgatstest;

namespace {

QByteArray damaged(const QByteArray& source, std::mt19937& random)
{
    QByteArray out = source;
    const int edits = 1 + int(random() % 6);
    static const char* const tokens[] = {"\n", "\r", "\t", " ", "\"", ",", "-1", "99999999999", "BEGIN_DATA\n",
                                         "END_DATA\n", "NUMBER_OF_SETS 2000000000\n", "Tabro_INFO NumberOfRows=0\n",
                                         "A1", "2B13", "nan", "1e308"};
    for (int e = 0; e < edits && !out.isEmpty(); ++e) {
        const int at = int(random() % unsigned(out.size()));
        switch (random() % 4) {
        case 0: out[at] = char(random() % 256); break;
        case 1: out.remove(at, int(random() % 64)); break;
        case 2: out.insert(at, tokens[random() % (sizeof(tokens) / sizeof(tokens[0]))]); break;
        default: out.truncate(at); break;
        }
    }
    return out;
}

TEST(CGATSFuzzTest, DamagedFilesGiveAStatus)
{
    const lumeroc::test::ScopedOverride condition(&CGATSFile::setConditionQuestion, [] { return 1; });
    const lumeroc::test::ScopedOverride calibration(&CGATSFile::setCalibrationQuestion, [](int&, int&, bool) { return true; });
    QTemporaryDir dir;
    ChartSpec spec;
    spec.patches = 6;
    TestChartInfo chart = makeChart(spec);
    QList<QByteArray> seeds;
    CGATSQuorlenSpectralFile own;
    ASSERT_TRUE(own.saveWithOptions(dir.filePath("own.txt"), &chart, 1));
    seeds << readAll(dir.filePath("own_M1.txt"));
    CGATSMoldrin5SpectralFile moldrin;
    ASSERT_TRUE(moldrin.saveWithOptions(dir.filePath("m5.txt"), &chart, 1));
    seeds << readAll(dir.filePath("m5_M1.txt"));
    seeds << readAll(QString(CGATS_FIXTURES) + "/argyll_cmyk.ti2");
    seeds << QByteArray("IT8.7/2\nORIGINATOR \"Morvay\"\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A "
                        "LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\nA1 1 2 3\nA2 1 2 3\nEND_DATA\n");
    seeds << QByteArray("HCT\nPATCHES_ACTIVE 1\nMEDIA_TYPE REFLECTION\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME XYZ_X "
                        "XYZ_Y XYZ_Z LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nBEGIN_DATA\nA1 n 1 2 3 4 5 6\nEND_DATA\n");
    for (const QByteArray& seed : seeds)
        ASSERT_FALSE(seed.isEmpty());

    std::mt19937 random(20261216);
    const QString path = dir.filePath("fuzz.txt");
    for (int round = 0; round < 400; ++round) {
        const QByteArray text = damaged(seeds.at(round % seeds.size()), random);
        writeFile(dir, "fuzz.txt", text);
        CGATSWrapper wrapper;
        TestChartInfo target;
        const int status = wrapper.load(path, &target);
        EXPECT_GE(status, 0);
        EXPECT_LE(status, 3);
        CGATSOptionsInfo options;
        std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
        ASSERT_NE(reader, nullptr);
        QList<KvCT::Patch> patches;
        const int reference = reader->loadReference(path, patches);
        EXPECT_TRUE(reference >= 0 && reference <= 4);
        CGATSHeaderInfo header;
        patches.clear();
        const int measurements = reader->loadMeasurements(path, header, patches);
        EXPECT_TRUE(measurements >= 0 && measurements <= 4);
        EXPECT_LE(patches.size(), text.count('\n') + 1);
    }
}

} // namespace
