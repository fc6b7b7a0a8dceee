// Loading reference files into the scanner workflow: all or nothing, gzip ".mrf" files of any case,
// the run's private copies, the shipped files. References come from the lab's generator; gzip files
// from gzip, their text judged by zcat.
#include "ScannerTestSupport.h"

#include "CGATSFile.h"
#include "CGATSOptionsInfo.h"
#include "ScannerReferenceFiles.h"
#include "ScannerReferenceModel.h"
#include "ScannerTemporaryFolder.h"

#include "Customization.h"
#include "MainLogText.h"
#include "QuorlenSettings.h"
#include "SaveFaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <lcms2.h>

#include <cstdio>
#include <iostream>

using namespace virtuallab;
using namespace scannertest;

namespace {

QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForStarted(10000));
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString();
    return p.readAllStandardOutput();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// gzip -c of text into path.
void writeGzip(const QTemporaryDir& dir, const QString& path, const QByteArray& text)
{
    const QString plain = dir.filePath(QFileInfo(path).fileName() + QStringLiteral(".plain"));
    writeBytes(plain, text);
    writeBytes(path, run(QStringLiteral("gzip"), {QStringLiteral("-c"), plain}));
}

// The patches' RGB targets and whether any carries a measured colour: what the scan list is.
QStringList describe(const PatchList_t& patches)
{
    QStringList out;
    for (const KvCT::Patch& p : patches) {
        std::array<double, 3> rgb{};
        scanRgb(p, rgb);
        out << QStringLiteral("%1 %2 %3 %4").arg(rgb[0]).arg(rgb[1]).arg(rgb[2]).arg(p.measurementCount());
    }
    return out;
}

class ReferenceModel : public LabFixture<>
{
protected:
    void SetUp() override
    {
        LabFixture::SetUp();
        image = writeTestImage(dir.filePath(QStringLiteral("scan.tif")));
    }
    void TearDown() override { WorkFlow::adoptCurrentWorkflow(nullptr); }

    ScannerProfileWorkflow* workflow(int type, int patches)
    {
        ScannerProfileWorkflow* w = workflowWith(image, type);
        EXPECT_NE(w->targetImage(), nullptr);
        w->setPatches(scanPatches(patches));
        return w;
    }
    QString reference(int type, const QString& name, const TargetReference::Options& options = {})
    {
        const QString path = dir.filePath(name);
        QString error;
        EXPECT_TRUE(TargetReference(lab->printer(), type, options).write(path, &error)) << error.toStdString();
        return path;
    }

    QTemporaryDir dir;
    QString image;
};

TEST_F(ReferenceModel, AReferenceOfAnotherTypeChangesNothingEvenWhenItHas264Patches)
{
    // A Kodak reference (264 patches, type 4) for the maker's reflective target's 288-patch scan.
    ScannerProfileWorkflow* w = workflow(2, 288);
    const QStringList before = describe(w->patches());
    QString error;
    EXPECT_FALSE(w->referenceModel()->loadReferenceFile(reference(4, QStringLiteral("kodak.Q60")), error));
    EXPECT_TRUE(error.contains(QLatin1String("Reference target type: 4"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("Loaded target type: 2"))) << error.toStdString();
    EXPECT_EQ(describe(w->patches()), before);
    EXPECT_FALSE(w->referenceModel()->isReferenceLoaded());
    EXPECT_EQ(w->referenceModel()->referenceTargetType(), -1);

    // The same type's 264-patch reference reduces the scan: the 24 maker cells (columns 20-22 of
    // rows A-H) go, the rest keep their order and take the reference's values.
    TargetReference::Options without;
    without.withoutVendorCells = true;
    ASSERT_TRUE(w->referenceModel()->loadReferenceFile(reference(2, QStringLiteral("own264.txt"), without), error))
        << error.toStdString();
    ASSERT_EQ(w->patches().size(), 264);
    const PatchList_t original = scanPatches(288);
    const TargetReference values(lab->printer(), 2, without);
    int k = 0;
    for (int i = 0; i < 288; ++i) {
        if (i < 264 && i / 22 < 8 && i % 22 >= 19)
            continue;
        std::array<double, 3> want{}, got{}, paired{};
        scanRgb(original[i], want);
        scanRgb(w->patches()[k], got);
        EXPECT_EQ(got, want) << i;
        ASSERT_TRUE(pairedLab(w->patches()[k], paired));
        EXPECT_NEAR(paired[0], values.entries()[std::size_t(k)].lab[0], 0.006) << i;
        ++k;
    }
    EXPECT_EQ(k, 264);
}

TEST_F(ReferenceModel, ALoadThatCannotPairEveryPatchFailsAndChangesNothing)
{
    struct Case {
        const char* what;
        int type, scanPatches;
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"288 references for 200 patches", 2, 200, "own.txt", "Sizes must agree"},
        {"Kodak 264 for a 288 scan", 4, 288, "kodak.Q60", "Sizes must agree"},
        {"24 spectra for 140 patches", 0, 140, "Tintgrid24.txt", "Sizes must agree"},
        {"missing file", 2, 288, "none.txt", "Error finding reference file"},
    };
    for (const Case& c : cases) {
        ScannerProfileWorkflow* w = workflow(c.type, c.scanPatches);
        const QStringList before = describe(w->patches());
        const QString path = QString::fromLatin1(c.file) == QLatin1String("none.txt")
                                 ? dir.filePath(QStringLiteral("none.txt"))
                                 : reference(c.type, QString::fromLatin1(c.file));
        QString error;
        EXPECT_FALSE(w->referenceModel()->loadReferenceFile(path, error)) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << c.what << ": " << error.toStdString();
        EXPECT_EQ(describe(w->patches()), before) << c.what;
        EXPECT_FALSE(w->referenceModel()->isReferenceLoaded()) << c.what;
        EXPECT_TRUE(w->referenceModel()->referenceFilePath().isEmpty()) << c.what;
    }
}

TEST_F(ReferenceModel, TransparencyReferencesPairAcrossSizesOneWayAndOldLineEndsAreRead)
{
    struct Case {
        int referenceType, loadedType;
        bool accepted;
        bool carriageReturns;
    };
    // The 4x5 transparencies of these two makers take their 35 mm references (the files do not tell
    // the sizes apart); a 35 mm target does not take a reflective one. Files of one line with carriage
    // returns read through their converted copy.
    const Case cases[] = {{9, 8, true, false}, {12, 11, true, false}, {7, 9, false, false},
                          {10, 12, false, false}, {7, 7, true, true}, {3, 3, true, true}};
    for (const Case& c : cases) {
        ScannerProfileWorkflow* w = workflow(c.loadedType, expectedPatchCount(c.loadedType));
        TargetReference::Options options;
        options.carriageReturns = c.carriageReturns;
        const QString path = reference(c.referenceType, QStringLiteral("ref%1-%2.txt").arg(c.referenceType).arg(c.loadedType), options);
        QString error;
        EXPECT_EQ(w->referenceModel()->loadReferenceFile(path, error), c.accepted)
            << c.referenceType << " for " << c.loadedType << ": " << error.toStdString();
        if (c.accepted) {
            EXPECT_EQ(w->referenceModel()->referenceTargetType(), c.referenceType);
        }
        EXPECT_EQ(w->referenceModel()->referenceDate().isEmpty(), !c.accepted);
    }
}

TEST_F(ReferenceModel, ALargeGzipReferenceOfAnyCaseLoadsWholeAndATruncatedOneFails)
{
    // Type 7 (its data follow BEGIN_DATA): padded with comment lines to over 3 MiB.
    QByteArray text = TargetReference(lab->printer(), 7).text();
    QByteArray padding;
    for (int i = 0; padding.size() < 3 * 1024 * 1024 + 1000; ++i)
        padding += "# measured on the lab's instrument, sheet " + QByteArray::number(i) + " of the batch, no remarks\n";
    text.insert(text.indexOf('\n') + 1, padding);
    ASSERT_GT(text.size(), 3 * 1024 * 1024);
    const QString big = dir.filePath(QStringLiteral("LAB_IT8.MRF"));
    writeGzip(dir, big, text);

    ScannerProfileWorkflow* w = workflow(7, 288);
    QString error;
    ASSERT_TRUE(w->referenceModel()->loadReferenceFile(big, error)) << error.toStdString();
    EXPECT_EQ(w->patches().size(), 288);
    const QString copy = w->referenceModel()->referenceFilePath();
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("LAB_IT8.tmp"));
    EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(ScannerTemporaryFolder::path()).absoluteFilePath());
    const QByteArray zcat = run(QStringLiteral("zcat"), {big});
    EXPECT_EQ(zcat.size(), text.size());
    EXPECT_TRUE(readBytes(copy) == zcat);
    // The last row of the data reached the last patch.
    std::array<double, 3> last{};
    ASSERT_TRUE(pairedLab(w->patches().last(), last));
    EXPECT_NEAR(last[0], TargetReference(lab->printer(), 7).entries().back().lab[0], 0.006);
    // Owner only.
    EXPECT_EQ(QFile::permissions(ScannerTemporaryFolder::path()) & 0x0077, 0);

    // Cut short: nothing changes.
    const QByteArray packed = readBytes(big);
    const QString cut = dir.filePath(QStringLiteral("cut.mrf"));
    writeBytes(cut, packed.left(packed.size() * 2 / 3));
    ScannerProfileWorkflow* again = workflow(7, 288);
    const QStringList before = describe(again->patches());
    EXPECT_FALSE(again->referenceModel()->loadReferenceFile(cut, error));
    EXPECT_TRUE(error.startsWith(QLatin1String("Failed to decompress the reference file: "))) << error.toStdString();
    EXPECT_EQ(describe(again->patches()), before);
    EXPECT_FALSE(again->referenceModel()->isReferenceLoaded());
}

// The second process of the test below: loads the gzip reference it is given, reports its copy and
// the first paired value, waits for the word to go on, then reports what its copy holds.
TEST_F(ReferenceModel, ChildLoadsOneCompressedReference)
{
    const QString path = qEnvironmentVariable("LUMEROC_TEST_REFERENCE");
    if (path.isEmpty())
        GTEST_SKIP() << "run by SameNamedReferencesInTwoProcessesStayApart";
    ScannerProfileWorkflow* w = workflow(2, 288);
    QString error;
    ASSERT_TRUE(w->referenceModel()->loadReferenceFile(path, error)) << error.toStdString();
    std::array<double, 3> first{};
    ASSERT_TRUE(pairedLab(w->patches().first(), first));
    std::cout << "COPY " << w->referenceModel()->referenceFilePath().toStdString() << "\nFIRST " << first[0] << std::endl;
    std::string go;
    std::getline(std::cin, go);
    const QByteArray text = readBytes(w->referenceModel()->referenceFilePath());
    std::cout << "HOLDS " << text.mid(text.indexOf("#ID")).split('\n').value(1).toStdString() << std::endl;
}

TEST_F(ReferenceModel, SameNamedReferencesInTwoProcessesStayApart)
{
    // Two different files of the same name, in two folders.
    const QByteArray ownText = TargetReference(lab->printer(), 2).text();
    QByteArray otherText = ownText;
    const int row = otherText.indexOf("#ID");
    const int a1 = otherText.indexOf("\nA1\t", row) + 4;
    otherText.replace(a1, otherText.indexOf('\t', a1) - a1, "12.34");
    ASSERT_NE(otherText, ownText);
    QDir(dir.path()).mkdir(QStringLiteral("one"));
    QDir(dir.path()).mkdir(QStringLiteral("two"));
    const QString one = dir.filePath(QStringLiteral("one/VRLR.mrf")), two = dir.filePath(QStringLiteral("two/VRLR.mrf"));
    writeGzip(dir, one, ownText);
    writeGzip(dir, two, otherText);

    const QString test = QStringLiteral("ReferenceModel.ChildLoadsOneCompressedReference");
    auto first = startChild(test, {{QStringLiteral("LUMEROC_TEST_REFERENCE"), one}});
    const QString firstCopy = readLineStartingWith(*first, QStringLiteral("COPY"));
    const QString firstValue = readLineStartingWith(*first, QStringLiteral("FIRST"));
    ASSERT_FALSE(firstCopy.isEmpty()) << first->readAllStandardError().toStdString();
    // The second loads its file of the same name while the first still holds its copy.
    auto second = startChild(test, {{QStringLiteral("LUMEROC_TEST_REFERENCE"), two}});
    const QString secondCopy = readLineStartingWith(*second, QStringLiteral("COPY"));
    const QString secondValue = readLineStartingWith(*second, QStringLiteral("FIRST"));
    ASSERT_FALSE(secondCopy.isEmpty()) << second->readAllStandardError().toStdString();
    first->write("go\n");
    second->write("go\n");
    const QString firstHolds = readLineStartingWith(*first, QStringLiteral("HOLDS"));
    const QString secondHolds = readLineStartingWith(*second, QStringLiteral("HOLDS"));
    ASSERT_TRUE(first->waitForFinished(60000));
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(first->exitCode(), 0);
    EXPECT_EQ(second->exitCode(), 0);

    EXPECT_EQ(QFileInfo(firstCopy).fileName(), QStringLiteral("VRLR.tmp"));
    EXPECT_EQ(QFileInfo(secondCopy).fileName(), QStringLiteral("VRLR.tmp"));
    EXPECT_NE(QFileInfo(firstCopy).absolutePath(), QFileInfo(secondCopy).absolutePath());
    EXPECT_EQ(secondValue.toDouble(), 12.34);
    EXPECT_NE(firstValue.toDouble(), 12.34);
    EXPECT_TRUE(firstHolds.startsWith(QLatin1String("A1\t"))) << firstHolds.toStdString();
    EXPECT_FALSE(firstHolds.contains(QLatin1String("12.34")));
    EXPECT_TRUE(secondHolds.contains(QLatin1String("12.34")));
    // Each process took its folder with it.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(firstCopy).absolutePath()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(secondCopy).absolutePath()));
}

// The second process of the test below: checks the copy of the gzip reference it is given under the
// faults of a save. The copy's folder is this process's own, so that nothing else writes there.
TEST_F(ReferenceModel, ChildChecksItsCopyUnderFaults)
{
    const QString path = qEnvironmentVariable("LUMEROC_TEST_FAULTS_REFERENCE");
    if (path.isEmpty())
        GTEST_SKIP() << "run by TheCopyOfACompressedReferenceSurvivesTheFaultsOfItsSave";
    ScannerProfileWorkflow* w = workflow(2, 288);
    const QString copy = ScannerTemporaryFolder::filePath(QFileInfo(path).baseName() + QStringLiteral(".tmp"));
    ASSERT_FALSE(copy.isEmpty());
    lumeroc::test::expectSaveSurvivesFaults(copy.toStdString(), "an older copy\n", [&](std::string& message) {
        QString error;
        const bool loaded = w->referenceModel()->loadReferenceFile(path, error);
        message = error.toStdString();
        return loaded;
    });
    std::cout << "CHECKED" << std::endl;
}

// The run's copy of a gzip reference under a read-only folder, the disk full halfway and a kill
// halfway: the old copy or the whole new one, and the page's message naming the copy and the cause.
TEST_F(ReferenceModel, TheCopyOfACompressedReferenceSurvivesTheFaultsOfItsSave)
{
    const QString packed = dir.filePath(QStringLiteral("VRLR.mrf"));
    writeGzip(dir, packed, TargetReference(lab->printer(), 2).text());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tmp")));
    auto child = startChild(QStringLiteral("ReferenceModel.ChildChecksItsCopyUnderFaults"),
                            {{QStringLiteral("LUMEROC_TEST_FAULTS_REFERENCE"), packed},
                             {QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp"))}});
    ASSERT_TRUE(child->waitForFinished(120000));
    const QString output = QString::fromUtf8(child->readAllStandardOutput() + child->readAllStandardError());
    EXPECT_TRUE(output.contains(QLatin1String("\nCHECKED\n"))) << output.toStdString();
    EXPECT_EQ(0, child->exitCode()) << output.toStdString();
}

TEST_F(ReferenceModel, ShippedReferencesAreTheGeneratorsOwnAndEveryTypeMayRememberOne)
{
    // Nothing remembered yet (other tests of this run may have picked files).
    for (int type = 0; type < ScannerReferenceFiles::kTypes; ++type)
        QuorlenSettings::instance()->remove(ScannerReferenceFiles::settingsKey(type));
    {
        // A target with no reference chosen yet (every first start): no failure in the log, a
        // reason for the page.
        const lumeroc::test::LogGrowth scannerLog(Customization::instance()->scannerLogFileName());
        ScannerProfileWorkflow* w = workflow(2, 288);
        QString why;
        EXPECT_FALSE(w->loadReferenceData(2, &why));
        EXPECT_EQ(why, QStringLiteral("No reference file has been chosen for this target yet."));
        EXPECT_FALSE(scannerLog.text().contains(QStringLiteral("ERROR"))) << scannerLog.text().toStdString();
    }
    for (int type = 0; type < ScannerReferenceFiles::kTypes; ++type) {
        const QDir folder(ScannerReferenceFiles::shippedFolder(type));
        const QStringList files = folder.entryList(QDir::Files);
        ASSERT_EQ(files, QStringList{TargetReference::shippedFileName(type)}) << "type " << type;
        const QString path = folder.filePath(files.first());
        // Little CMS's CGATS parser reads the file: our generator as ORIGINATOR, as many sets as the
        // type's references hold, each the value the lab's generator measured.
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(path).constData());
        ASSERT_TRUE(it8) << "type " << type;
        const char* originator = cmsIT8GetProperty(it8, "ORIGINATOR");
        EXPECT_TRUE(originator && QByteArray(originator).startsWith(TargetReference::kOriginator)) << "type " << type;
        const TargetReference generated(lab->printer(), type);
        const int sets = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
        EXPECT_EQ(sets, int(generated.entries().size())) << "type " << type;
        const bool spectral = type <= 1;
        for (int set = 0; set < sets && set < int(generated.entries().size()); ++set) {
            const auto& entry = generated.entries()[std::size_t(set)];
            const double value = cmsIT8GetDataDbl(it8, cmsIT8GetDataRowCol(it8, set, 0), spectral ? "nm550" : "LAB_L");
            EXPECT_NEAR(value, spectral ? entry.spectrum[17] : entry.lab[0], spectral ? 1e-5 : 0.006) << type << " " << set;
        }
        cmsIT8Free(it8);
        // Read as the type it is shipped for.
        CGATSOptionsInfo options;
        std::unique_ptr<CGATSFile> reader(CGATSFile::openForRead(path, options));
        ASSERT_TRUE(reader) << "type " << type;
        QList<KvCT::Patch> patches;
        ASSERT_EQ(reader->loadReference(path, patches), 0) << "type " << type;
        const int code = reader->referenceTargetCode();
        const int expected = type == 8 ? 9 : type == 11 ? 12 : type;
        EXPECT_EQ(code - 2, expected) << "type " << type;
        EXPECT_EQ(patches.size(), type >= 4 && type <= 6 ? 264 : expectedPatchCount(type)) << "type " << type;

        // The reference dialog opens where the files are: the shipped folder while the user's own
        // folder holds none, the user's folder once it does.
        EXPECT_EQ(ScannerReferenceFiles::browseFolder(type), folder.absolutePath()) << "type " << type;
        if (type == 2) {
            ASSERT_TRUE(QDir().mkpath(ScannerReferenceFiles::folder(type)));
            ASSERT_TRUE(QFile::copy(path, ScannerReferenceFiles::folder(type) + QStringLiteral("/own.txt")));
            EXPECT_EQ(ScannerReferenceFiles::browseFolder(type), ScannerReferenceFiles::folder(type));
            QFile::remove(ScannerReferenceFiles::folder(type) + QStringLiteral("/own.txt"));
        }
        // Every type remembers a picked file; the Tintgrid types default to their shipped one.
        if (type <= 1)
            EXPECT_EQ(ScannerReferenceFiles::rememberedFile(type), path);
        else
            EXPECT_TRUE(ScannerReferenceFiles::rememberedFile(type).isEmpty());
        const QString picked = dir.filePath(QStringLiteral("picked%1.txt").arg(type));
        EXPECT_TRUE(ScannerReferenceFiles::rememberFile(type, picked));
        EXPECT_EQ(ScannerReferenceFiles::rememberedFile(type), picked);
    }
    EXPECT_FALSE(ScannerReferenceFiles::rememberFile(16, QStringLiteral("x")));
}

} // namespace

namespace {

// A reference patch at (row, column) from 1 (-1: none) with L* as its value.
KvCT::Patch referencePatch(int row, int column, double lightness)
{
    KvCT::Patch p;
    p.location().setRow(row);
    p.location().setColumn(column);
    EXPECT_TRUE(p.addMeasuredColor(-1, new KvCT::LabColorValue(lightness, 0, 0)));
    return p;
}

TEST(ReferenceSteps, HctReferencesArePlacedByRowAndColumnOfTheirGrid)
{
    const PatchList_t scan = scanPatches(638);
    const PatchList_t reference{referencePatch(1, 1, 10), referencePatch(2, 1, 20), referencePatch(-1, 3, 30),
                                referencePatch(22, 29, 40), referencePatch(23, 1, 50), referencePatch(1, 0, 60)};
    PatchList_t placed;
    ASSERT_TRUE(ScannerReferenceModel::placeHctReferencePatches(scan, reference, placed));
    // Row 1 column 1 on patch 0, row 2 column 1 on patch 29, row 22 column 29 on the last; no row,
    // a row past the grid and column 0 are left out.
    const int expected[][2] = {{0, 10}, {29, 20}, {637, 40}};
    ASSERT_EQ(placed.size(), 3);
    for (int i = 0; i < 3; ++i) {
        std::array<double, 3> rgb{}, want{}, lab{};
        scanRgb(placed[i], rgb);
        scanRgb(scan[expected[i][0]], want);
        EXPECT_EQ(rgb, want) << i;
        ASSERT_TRUE(pairedLab(placed[i], lab));
        EXPECT_DOUBLE_EQ(lab[0], expected[i][1]);
    }
    // More references than scan patches: nothing placed.
    EXPECT_FALSE(ScannerReferenceModel::placeHctReferencePatches(scanPatches(2), reference, placed));
    EXPECT_TRUE(placed.isEmpty());
}

TEST(ReferenceSteps, RankCorrelationAsSpearmanDefinedIt)
{
    struct Case {
        QVector<double> a, b;
        double rho;
    };
    // With ties the ranks are shared: (1, 2.5, 2.5, 4) against (1, 2, 3, 4): Pearson of the ranks,
    // 4.5 / sqrt(4.5 * 5) = 0.948683.
    const Case cases[] = {{{1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}, 1.0},
                          {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, -1.0},
                          {{1, 2, 2, 3}, {1, 2, 3, 4}, 0.9486833},
                          {{3, 1, 2}, {9, 1, 4}, 1.0},
                          {{1, 1, 1}, {1, 2, 3}, 0.0},
                          {{1}, {1}, 0.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(ScannerReferenceModel::rankCorrelation(c.a, c.b), c.rho, 1e-6);
}

} // namespace
