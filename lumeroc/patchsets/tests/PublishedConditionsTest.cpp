// The reference printing conditions of published data: with the system's data files, each of the
// five conditions becomes a measurement document in the workspace whose every patch has the file's
// CMYK and L*a*b* values (the files read here by a few lines of their own), a user's document
// of that name stays, and the IT8 charts hold their files' device values; without the data nothing is
// made and the reason names the package; hostile data files are refused with a reason.
#include "Cxf3MeasurementFile.h"
#include "Cxf3PatchSetFile1_1.h"
#include "DisplayStandardPatchSetModel.h"
#include "MeasuredColorValue.h"
#include "PublishedPrintingConditions.h"
#include "StandardSetFiles.h"
#include "TempHome.h"
#include "TestChartInfo.h"
#include "WorkflowTypes.h"

#include "PublishedTi3.h"

#include "Corvex.h"
#include "ExpectRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <memory>
#include <vector>

namespace {

const char* const kSystemFolder = "/usr/share/color/icc";

// One data set of a published file: CMYK and L*a*b*.
using Row = lumeroc::test::PublishedReading;

// The rows of a published data file, read on their own (tests/support).
std::vector<Row> rowsOf(const QString& path)
{
    const QVector<Row> rows = lumeroc::test::readPublishedTi3(path);
    return std::vector<Row>(rows.cbegin(), rows.cend());
}

bool systemDataInstalled()
{
    return QFileInfo::exists(QDir(QString::fromLatin1(kSystemFolder)).filePath(QStringLiteral("TR006.ti3")));
}

QVector<double> coordinates(const KvCT::MeasuredColorValue* measured, int space)
{
    KvCT::ColorValue* value = nullptr;
    return measured && measured->colorValue(space, value) && value ? value->coordinates() : QVector<double>();
}

// Sets an environment variable for as long as the object lives.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

const struct Condition
{
    const char* name;
    const char* file;
} kConditions[] = {{"GRACoL 2006 Coated 1", "TR006.ti3"}, {"SWOP 2006 Coated 3", "TR003.ti3"},
                   {"SWOP 2006 Coated 5", "TR005.ti3"},   {"FOGRA39L", "FOGRA39L.ti3"},
                   {"FOGRA40L", "FOGRA40L.ti3"}};

} // namespace

// Each condition is written once, as the data file says, beside a user's document of another
// condition's name, which stays as it is; nothing half-written is left in the folder.
TEST(PublishedConditions, EachConditionIsItsPublishedDataAndAUsersFileStays)
{
    ASSERT_TRUE(systemDataInstalled()) << "the published data of the package icc-profiles-free (scripts/setup installs it)";
    lumeroc::test::TempHome home;
    const QString folder = StandardSetFiles::referenceFolder();
    ASSERT_TRUE(folder.startsWith(home.path())) << folder.toStdString();
    const QString mine = QDir(folder).filePath(QStringLiteral("SWOP 2006 Coated 5.mxf"));
    {
        QFile own(mine);
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("my own reference");
    }
    EXPECT_EQ(StandardSetFiles::installPrintingConditions(),
              (QStringList{"GRACoL 2006 Coated 1.mxf", "SWOP 2006 Coated 3.mxf", "FOGRA39L.mxf", "FOGRA40L.mxf"}));
    QFile own(mine);
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("my own reference"));
    own.close();
    EXPECT_TRUE(StandardSetFiles::installPrintingConditions().isEmpty()) << "written once";
    ASSERT_TRUE(QFile::remove(mine));
    EXPECT_EQ(StandardSetFiles::installPrintingConditions(), QStringList{"SWOP 2006 Coated 5.mxf"});
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")), QStringList());

    for (const Condition& c : kConditions) {
        SCOPED_TRACE(c.name);
        const std::vector<Row> rows = rowsOf(QDir(QString::fromLatin1(kSystemFolder)).filePath(QString::fromLatin1(c.file)));
        ASSERT_EQ(rows.size(), 1617u);
        const QString path = StandardSetFiles::referencePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        int version = 0;
        std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::openForRead(path, version, lumeroc::test::ExpectRead()));
        TestChartInfo chart;
        ASSERT_TRUE(document && document->load(chart, WorkflowDisplayQA));
        EXPECT_EQ(chart.selectedMeasurementCondition(), PublishedPrintingConditions::kCondition);
        const PatchList_t patches = chart.patchList();
        ASSERT_EQ(patches.size(), 1617);
        int wrong = 0;
        for (int i = 0; i < patches.size(); ++i) {
            KvCT::ColorValue* cmyk = nullptr;
            KvCT::MeasuredColorValue* measured = nullptr;
            ASSERT_TRUE(patches[i].targetColorValue(KV_CS_CMYK, cmyk) && cmyk) << i;
            ASSERT_TRUE(patches[i].measuredColor(PublishedPrintingConditions::kCondition, measured) && measured) << i;
            const QVector<double> lab = coordinates(measured, KV_CS_LAB);
            ASSERT_EQ(lab.size(), 3) << i;
            const Row& row = rows[std::size_t(i)];
            for (int k = 0; k < 4; ++k)
                wrong += std::abs(cmyk->coordinates()[k] - row.cmyk[std::size_t(k)]) > 1e-9;
            for (int k = 0; k < 3; ++k)
                wrong += std::abs(lab[k] - row.lab[std::size_t(k)]) > 1e-9;
        }
        EXPECT_EQ(wrong, 0) << "values that differ from the data file";
    }
}

// The standard printer charts put into the CMYK test charts (the IT8 ones are display QA's as
// well) are their published files' device values, in the files' order, each record of its chart
// type, so that the chart made again is the same; a chart already there stays.
TEST(PublishedConditions, TheStandardChartsAreThePublishedCharts)
{
    ASSERT_TRUE(systemDataInstalled()) << "the published data of the package icc-profiles-free (scripts/setup installs it)";
    lumeroc::test::TempHome home;
    const struct {
        int chartType;
        QString name;
        const char* data;
    } charts[] = {{10, QStringLiteral("ECI 2002 CMYK visual.txf"), "FOGRA28L.ti3"},
                  {11, StandardSetFiles::chartFileName(3), "TR002.ti3"},
                  {12, StandardSetFiles::chartFileName(2), "FOGRA39L.ti3"}};
    EXPECT_EQ(StandardSetFiles::installPrinterCharts(),
              (QStringList{charts[0].name, charts[1].name, charts[2].name}));
    EXPECT_TRUE(StandardSetFiles::installPrinterCharts().isEmpty()) << "written once";
    const QString folder = StandardSetFiles::chartFolder(2);
    ASSERT_TRUE(folder.startsWith(home.path())) << folder.toStdString();
    for (const auto& c : charts) {
        SCOPED_TRACE(c.data);
        const std::vector<Row> rows = rowsOf(QDir(QString::fromLatin1(kSystemFolder)).filePath(QString::fromLatin1(c.data)));
        ASSERT_FALSE(rows.empty());
        const QString path = QDir(folder).filePath(c.name);
        int version = 0;
        std::unique_ptr<Cxf3PatchSetFile> file(Cxf3PatchSetFile1_1::openForRead(path, version, lumeroc::test::ExpectRead()));
        TestChartInfo chart;
        ASSERT_TRUE(file && file->loadTestChartInfo(chart)) << path.toStdString();
        EXPECT_EQ(chart.testChartType(), c.chartType);
        ASSERT_EQ(std::size_t(chart.patches().size()), rows.size());
        for (int i = 0; i < chart.patches().size(); ++i) {
            KvCT::ColorValue* cmyk = nullptr;
            ASSERT_TRUE(chart.patches()[i].targetColorValue(KV_CS_CMYK, cmyk) && cmyk) << i;
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ(cmyk->coordinates()[k], rows[std::size_t(i)].cmyk[std::size_t(k)]) << i;
        }
    }
}

// With no data in any colour folder nothing is made: no condition document, no IT8 chart; each
// condition of the list says why, the IT8.7/4 standard cannot be chosen and says which package
// gives its chart.
TEST(PublishedConditions, WithoutTheSystemDataNothingIsInventedAndThePackageIsNamed)
{
    lumeroc::test::TempHome home;
    QTemporaryDir empty;
    const ScopedVariable dirs("XDG_DATA_DIRS", QFile::encodeName(empty.path()));
    QStringList problems;
    StandardSetFiles::installIntoWorkspace(&problems);
    EXPECT_TRUE(QDir(StandardSetFiles::referenceFolder()).entryList({QStringLiteral("*.mxf")}, QDir::Files).filter(QStringLiteral("FOGRA")).isEmpty());
    for (const Condition& c : kConditions) {
        EXPECT_FALSE(QFileInfo::exists(StandardSetFiles::referencePath(QString::fromLatin1(c.name)))) << c.name;
        QString reason;
        EXPECT_EQ(PublishedPrintingConditions::unavailableNote(QString::fromLatin1(c.name), &reason),
                  QStringLiteral("install icc-profiles-free"));
        EXPECT_TRUE(reason.contains(QString::fromLatin1(c.file)) && reason.contains(QStringLiteral("icc-profiles-free")))
            << reason.toStdString();
    }
    for (const char* none : {"FOGRA31L", "FOGRA9S", "FOGRA52"})
        EXPECT_EQ(PublishedPrintingConditions::unavailableNote(QString::fromLatin1(none)), QStringLiteral("no published data"));
    ASSERT_FALSE(problems.isEmpty());
    for (const QString& problem : problems)
        EXPECT_TRUE(problem.contains(QStringLiteral("icc-profiles-free"))) << problem.toStdString();

    DisplayStandardPatchSetModel model;
    bool hasReferences = false;
    EXPECT_FALSE(model.loadStandardPatchSet(2, hasReferences));
    EXPECT_FALSE(QFileInfo::exists(QDir(StandardSetFiles::chartFolder(2)).filePath(StandardSetFiles::chartFileName(2))));
    EXPECT_TRUE(model.loadFailure().contains(QStringLiteral("FOGRA39L.ti3"))) << model.loadFailure().toStdString();
    EXPECT_TRUE(model.loadFailure().contains(QStringLiteral("icc-profiles-free"))) << model.loadFailure().toStdString();
}

// Data files that are not what they claim are refused with the file and what is wrong, and no
// document is made of them; a file that announces a huge count costs what its lines cost.
TEST(PublishedConditions, HostileDataFilesAreRefusedWithAReason)
{
    ASSERT_TRUE(systemDataInstalled()) << "the published data of the package icc-profiles-free (scripts/setup installs it)";
    QFile source(QDir(QString::fromLatin1(kSystemFolder)).filePath(QStringLiteral("FOGRA39L.ti3")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray good = source.readAll();
    const int lastRow = good.lastIndexOf("1617 ");
    ASSERT_GT(lastRow, 0);
    QByteArray notANumber = good;
    notANumber.replace("95.00    0.00   -2.00", "95.00    x.00   -2.00");
    QByteArray outOfRange = good;
    outOfRange.replace("\n2        0    10 ", "\n2        0   150 ");
    QByteArray wrongCount = good.left(lastRow) + "END_DATA\r\n";
    wrongCount.replace("NUMBER_OF_SETS 1617", "NUMBER_OF_SETS 1616");
    QByteArray hugeCount = good;
    hugeCount.replace("NUMBER_OF_SETS 1617", "NUMBER_OF_SETS 2000000000");
    struct Case
    {
        const char* name;
        QByteArray bytes;      // empty: a FIFO
        const char* why;
    };
    const Case cases[] = {
        {"truncated", good.left(good.size() / 2), "ends after"},
        {"wrong count", wrongCount, "holds 1616 data sets"},
        {"huge count", hugeCount, "after 1617 of the 2000000000 data sets"},
        {"not a number", notANumber, "not a finite number"},
        {"CMYK out of range", outOfRange, "outside 0 to 100"},
        {"one line", QByteArray("BEGIN_DATA_FORMAT SAMPLE_ID END_DATA_FORMAT BEGIN_DATA 1 END_DATA"), "one line"},
        {"FIFO", QByteArray(), "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lumeroc::test::TempHome home;
        QTemporaryDir base;
        ASSERT_TRUE(QDir(base.path()).mkpath(QStringLiteral("color/icc")));
        const QString path = base.filePath(QStringLiteral("color/icc/FOGRA39L.ti3"));
        if (c.bytes.isEmpty()) {
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        const ScopedVariable dirs("XDG_DATA_DIRS", QFile::encodeName(base.path()));
        PatchList_t patches;
        QString reason;
        EXPECT_FALSE(PublishedPrintingConditions::readDataFile(path, 1617, patches, reason));
        EXPECT_TRUE(patches.isEmpty());
        EXPECT_TRUE(reason.contains(path) && reason.contains(QString::fromLatin1(c.why))) << reason.toStdString();
        QStringList problems;
        StandardSetFiles::installPrintingConditions(&problems);
        EXPECT_FALSE(QFileInfo::exists(StandardSetFiles::referencePath(QStringLiteral("FOGRA39L"))));
        EXPECT_TRUE(problems.join(QLatin1Char('\n')).contains(QString::fromLatin1(c.why))) << problems.join('\n').toStdString();
    }
}
