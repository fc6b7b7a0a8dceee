// Tab-delimited measurement text: export with the field choice, import by the count of numbers.
#include "CGATSTestSupport.h"

#include "CGATSFile.h"
#include "TabDelimitedFileDialog.h"

#include "SaveFaults.h"
#include "ScopedOverride.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cgatstest;
using lumeroc::test::ScopedOverride;

namespace {

// Stands in for the user: the condition question is answered with 2, and the export dialog is
// answered from the flags without being shown. Each test gets a new fixture, so the flags start
// from their defaults.
class TabDelimitedTest : public ::testing::Test
{
protected:
    // Counts the fields between runs of white space. Empty parts are skipped, so a tab at the end
    // of the line adds none; whether a field is a number is not checked.
    int numbersOnFirstLine(const QString& path)
    {
        const QList<QByteArray> lines = readAll(path).split('\n');
        return QString::fromLatin1(lines.first()).split(QRegExp("\\s+"), Qt::SkipEmptyParts).size();
    }

    QTemporaryDir dir;
    int shown = 0;
    bool accept = true;
    bool uncheckLab = false;
    const ScopedOverride<CGATSFile::ConditionQuestion> condition{&CGATSFile::setConditionQuestion, [] { return 2; }};
    // Declared after the flags because the lambda reaches them through this: members are destroyed
    // in reverse order, so the override goes before what it uses.
    const ScopedOverride<TabDelimitedFileDialog::Runner> runner{&TabDelimitedFileDialog::setRunner,
                                                                [this](TabDelimitedFileDialog& dialog) {
                                                                    ++shown;
                                                                    // The box is changed before the answer is given, as
                                                                    // a user would do it, so save sees the new choice.
                                                                    if (uncheckLab)
                                                                        dialog._LabCheckBox->setChecked(false);
                                                                    return accept ? QDialog::Accepted : QDialog::Rejected;
                                                                }};
};

TEST_F(TabDelimitedTest, ExportAndImportKeepTheChart)
{
    ChartSpec spec;
    spec.patches = 10;
    spec.condition = 1;
    TestChartInfo chart = makeChart(spec);
    chart.setSelectedMeasurementCondition(1);
    TabDelimitedInfo info;
    info.inkColorSpace = 1;
    const QString path = dir.filePath("tab.txt");
    {
        TabDelimitedFileDialog dialog(&chart, &info, nullptr);
        ASSERT_TRUE(dialog.save(path));
    }
    EXPECT_EQ(shown, 1);
    // 43 is 4 ink values, 3 Lab values and 36 spectral bands.
    EXPECT_EQ(numbersOnFirstLine(path), 43);

    TestChartInfo loaded;
    loaded.setColorSpace(ChartColorSpaceCMYK);
    TabDelimitedFileDialog reader(&loaded, &info, nullptr);
    ASSERT_EQ(reader.load(path, &loaded, true), 0);
    // The chart was exported under condition 1; the 2 is the fixture's answer to the question, and
    // the spectra below are looked up under it.
    EXPECT_EQ(loaded.selectedMeasurementCondition(), 2);
    ASSERT_EQ(loaded.patches().size(), 10);
    // Ten patches make a grid of 4 columns by 3 rows with two places left over. Patch 9 lands in
    // row 9 / 4 = 2 and column 9 % 4 = 1, counted from zero.
    EXPECT_EQ(loaded.numberPatchColumns(), 4);
    EXPECT_EQ(loaded.numberPatchRows(), 3);
    EXPECT_EQ(loaded.patches().at(9).location().row(), 2);
    EXPECT_EQ(loaded.patches().at(9).location().column(), 1);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(targetValues(loaded.patches().at(i)), targetValues(chart.patches().at(i)));
        QVector<double> spectrum;
        ASSERT_TRUE(measuredSpectrum(loaded.patches().at(i), 2, spectrum));
        // The tolerance lets through a value rounded to four decimals, which is off by 0.00005 at
        // most, but not one rounded to three.
        for (int b = 0; b < 36; ++b)
            EXPECT_NEAR(spectrum.at(b), spectrumOf(i).at(b), 0.00006);
    }

    uncheckLab = true;
    TabDelimitedFileDialog withoutLab(&chart, &info, nullptr);
    ASSERT_TRUE(withoutLab.save(path));
    // The three Lab values are gone: 43 - 3 = 40. The file is the one of the first export, so this
    // also shows that it was replaced.
    EXPECT_EQ(numbersOnFirstLine(path), 40);
}

TEST_F(TabDelimitedTest, CancelledOrImpossibleExportsSaySo)
{
    ChartSpec spec;
    TestChartInfo chart = makeChart(spec);
    chart.setSelectedMeasurementCondition(1);
    TabDelimitedInfo info;
    info.inkColorSpace = 1;
    accept = false;
    TabDelimitedFileDialog dialog(&chart, &info, nullptr);
    EXPECT_FALSE(dialog.save(dir.filePath("c.txt")));
    // save returns false for a cancel and for a failure alike; cancelled() tells them apart.
    EXPECT_TRUE(dialog.cancelled());
    EXPECT_FALSE(QFile::exists(dir.filePath("c.txt")));

    // Device values only: no question, the file holds four numbers a line.
    ChartSpec bare;
    bare.spectra = false;
    TestChartInfo targets = makeChart(bare);
    TabDelimitedFileDialog plain(&targets, &info, nullptr);
    // Back to zero after the cancelled dialog. accept is still false, so this save could not
    // succeed if the question were asked.
    shown = 0;
    ASSERT_TRUE(plain.save(dir.filePath("p.txt")));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(numbersOnFirstLine(dir.filePath("p.txt")), 4);
    // No folder can be made under /proc, not even by root, so this path fails for every user.
    EXPECT_FALSE(plain.save("/proc/no-such-folder/x.txt"));
    TestChartInfo empty;
    TabDelimitedFileDialog nothing(&empty, &info, nullptr);
    EXPECT_FALSE(nothing.save(dir.filePath("n.txt")));
}

// The export under the faults of a save: the earlier file stays as it was, and the dialog gives the
// page the file and the system's cause.
TEST_F(TabDelimitedTest, AnExportSurvivesTheFaultsOfItsSaveAndSaysWhy)
{
    ChartSpec spec;
    // Without spectra the export asks no question, so each attempt goes straight to the save.
    spec.spectra = false;
    spec.patches = 200;
    TestChartInfo chart = makeChart(spec);
    TabDelimitedInfo info;
    info.inkColorSpace = 1;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("exports")));
    const QString target = dir.filePath(QStringLiteral("exports/tab.txt"));
    // A new dialog for each attempt, so the message read from it cannot be left over from an
    // earlier one.
    lumeroc::test::expectSaveSurvivesFaults(target.toStdString(), "1 2 3 4\n", [&](std::string& message) {
        TabDelimitedFileDialog dialog(&chart, &info, nullptr);
        const bool saved = dialog.save(target);
        message = dialog.saveError().toStdString();
        return saved;
    });
    // An export refused for want of patches has to name its file too, though no system fault is
    // involved.
    TestChartInfo empty;
    TabDelimitedFileDialog nothing(&empty, &info, nullptr);
    EXPECT_FALSE(nothing.save(target));
    EXPECT_TRUE(nothing.saveError().contains(target)) << nothing.saveError().toStdString();
}

TEST_F(TabDelimitedTest, ImportChecksEveryLine)
{
    // patches is -1 where the import is refused, and the count is then not checked.
    struct Case { QByteArray text; int status; int patches; };
    // The first line sets the count for the rest: 7 and 7 numbers pass, 7 and 8 do not, and a
    // trailing tab counts for nothing. A blank line is refused in the middle and at the end, as
    // are three numbers for a CMYK chart and an empty file. A lone carriage return ends a line as
    // well.
    const Case cases[] = {
        {"1\t2\t3\t4\t50\t1\t2\t\n5\t6\t7\t8\t60\t0\t0\t\n", 0, 2},
        {"1\t2\t3\t4\t50\t1\t2\n5\t6\t7\t8\t60\t0\t0\t1\n", 2, -1},
        {"1\t2\t3\t4\n\n5\t6\t7\t8\n", 2, -1},
        {"1\t2\t3\t4\n5\t6\t7\t8\n\n", 2, -1},
        {"1\t2\t3\n", 2, -1},
        {"1 2 3 4\r5 6 7 8\r9 9 9 9\r", 0, 3},
        {"1 2 3 4\n", 0, 1},
        {"", 2, -1},
    };
    for (const Case& c : cases) {
        TestChartInfo chart;
        chart.setColorSpace(ChartColorSpaceCMYK);
        TabDelimitedInfo info;
        TabDelimitedFileDialog dialog(&chart, &info, nullptr);
        EXPECT_EQ(dialog.load(writeFile(dir, "in.txt", c.text), &chart, false), c.status) << c.text.toStdString();
        if (c.patches >= 0) {
            EXPECT_EQ(chart.patches().size(), c.patches) << c.text.toStdString();
        }
    }
    // Looks through the whole temporary folder, so files left there by another run fail this too.
    EXPECT_TRUE(QDir::temp().entryList({"lumeroc-cgats-*"}).isEmpty());
}

} // namespace
