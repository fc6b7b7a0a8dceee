// Data compare through the window of the program started the real way, as a new user takes it:
// Tools > Data Compare, data set A and data set B loaded with their Load buttons through the file
// dialog (a chart's readings as CGATS, and the same readings in another order), Compare, the
// statistics on the page, the report saved as PDF through Save Report. Judged: every patch pairs
// with its own (dE 0 whatever the order), and the PDF as poppler renders it.
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kWaitMs = 60000;

struct Reading
{
    QString name;
    double c, m, y, k, L, a, b;
};

// A chart of a CMYK printer's readings: `count` patches of our own made-up values.
std::vector<Reading> readings(int count)
{
    std::vector<Reading> out;
    for (int i = 0; i < count; ++i) {
        const double c = (i * 37) % 101, m = (i * 53) % 101, y = (i * 71) % 101, k = (i * 13) % 61;
        out.push_back({QStringLiteral("A%1").arg(i + 1), c, m, y, k, 95 - 0.4 * (c + m + y) / 3 - 0.6 * k,
                       0.3 * (m - c) / 2, 0.3 * (y - m) / 2});
    }
    return out;
}

bool writeCgats(const QString& path, const std::vector<Reading>& rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << "CGATS.17\nORIGINATOR \"window test\"\nNUMBER_OF_FIELDS 10\nBEGIN_DATA_FORMAT\n"
        << "SAMPLE_ID SAMPLE_NAME CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B MEASUREMENT_CONDITION\n"
        << "END_DATA_FORMAT\nNUMBER_OF_SETS " << rows.size() << "\nBEGIN_DATA\n";
    int id = 1;
    for (const Reading& r : rows)
        out << id++ << " \"" << r.name << "\" " << r.c << " " << r.m << " " << r.y << " " << r.k << " " << r.L << " "
            << r.a << " " << r.b << " M0\n";
    out << "END_DATA\n";
    return true;
}

QString text(WindowDriver& window, const QString& name)
{
    const auto* label = window.byName<QLabel>(name);
    return label ? label->text() : QString();
}

} // namespace

TEST(DataCompareWindow, TheSameChartInAnotherOrderComparesAsEqual)
{
    WindowDriver& window = program();
    // A folder of this run's own: files of an earlier run would answer for this one.
    const QTemporaryDir work(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("compare-XXXXXX")));
    ASSERT_TRUE(work.isValid());
    const QString folder = work.path();
    std::vector<Reading> chart = readings(48);
    const QString inOrder = QDir(folder).filePath(QStringLiteral("press.txt"));
    ASSERT_TRUE(writeCgats(inOrder, chart));
    std::shuffle(chart.begin(), chart.end(), std::mt19937(7));
    const QString shuffled = QDir(folder).filePath(QStringLiteral("press-again.txt"));
    ASSERT_TRUE(writeCgats(shuffled, chart));

    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnDataAnalysis")));
    window.screenshot(QStringLiteral("data-compare-start"));

    // Data set A, then B, each with its page's Load through the file dialog.
    for (const QString& file : {inOrder, shuffled}) {
        SCOPED_TRACE(file.toStdString());
        window.answerNextFileDialog(file);
        // The file names no condition its program knows: the page asks, and the user says M0.
        bool asked = false;
        lumeroc::test::answerConditionWithM0(window, &asked);
        ASSERT_TRUE(window.clickName(QStringLiteral("_loadButton")));
        ASSERT_TRUE(window.settle());
        EXPECT_TRUE(WindowDriver::waitFor([&] { return text(window, QStringLiteral("_countLabel")).contains(QStringLiteral("48")); },
                                          kWaitMs))
            << text(window, QStringLiteral("_countLabel")).toStdString() << " | "
            << window.takeMessages().join('\n').toStdString();
        window.screenshot(QStringLiteral("data-compare-set-") + QFileInfo(file).baseName());
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    if (QWidget* compare = window.byName(QStringLiteral("btnCompare")); compare && compare->isEnabled()) {
        ASSERT_TRUE(window.click(compare));
        ASSERT_TRUE(window.settle());
    }
    window.screenshot(QStringLiteral("data-compare-compared"));
    EXPECT_TRUE(text(window, QStringLiteral("_messageLabel")).contains(QStringLiteral("paired by their names")))
        << text(window, QStringLiteral("_messageLabel")).toStdString();
    // Every figure of the comparison is 0: each patch met its own.
    int figures = 0;
    for (int row = 0; row < 20; ++row) {
        const QString value = text(window, QStringLiteral("_rowValue%1").arg(row)).trimmed();
        if (value.isEmpty())
            continue;
        ++figures;
        EXPECT_TRUE(value.startsWith(QStringLiteral("0.00"))) << text(window, QStringLiteral("_rowName%1").arg(row)).toStdString()
                                                               << " " << value.toStdString();
    }
    EXPECT_GE(figures, 6);

    // The report as PDF; poppler renders its first page.
    const QString report = QDir(folder).filePath(QStringLiteral("compare.pdf"));
    window.setMessageAnswers({QMessageBox::Ok});
    QImage page;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::saveReportAsPdf(window, report, &page, kWaitMs));
    EXPECT_GT(page.width(), page.height()) << "the report's landscape page";
    if (!qEnvironmentVariableIsEmpty("LUMEROC_SCREENSHOT_DIR"))
        page.save(QDir(qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR")).filePath(QStringLiteral("data-compare-report.png")));
    for (const QString& box : window.takeMessages())
        EXPECT_TRUE(box.contains(QStringLiteral("PDF"))) << box.toStdString();
}

// A measurement document that does not read, loaded with data set A's Load button: the page says
// why, naming the file and the line the reader stopped at, and no box opens (the reader opens none
// of its own); the set stays empty.
TEST(DataCompareWindow, AnUnreadableDocumentIsToldByThePage)
{
    WindowDriver& window = program();
    const QTemporaryDir work(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("compare-XXXXXX")));
    ASSERT_TRUE(work.isValid());
    const QString broken = QDir(work.path()).filePath(QStringLiteral("broken.mxf"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("BEGIN_DATA_FORMAT\nSAMPLE_ID\n") > 0);
    file.close();
    ASSERT_TRUE(lumeroc::test::toLandingPage(window));
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnDataAnalysis")));
    window.answerNextFileDialog(broken);
    ASSERT_TRUE(window.clickName(QStringLiteral("_loadButton")));
    ASSERT_TRUE(window.settle());
    EXPECT_EQ(window.takeMessages(), QStringList());
    const QString told = text(window, QStringLiteral("_messageLabel"));
    EXPECT_TRUE(told.startsWith(QStringLiteral("The data set was not loaded: The file %1 could not be read: ").arg(broken)))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Error reading CxF version information: \n\n%1\n\nline 1").arg(broken)))
        << told.toStdString();
    EXPECT_FALSE(text(window, QStringLiteral("_countLabel")).contains(QLatin1Char('1'))) << "the set stays empty";
}
