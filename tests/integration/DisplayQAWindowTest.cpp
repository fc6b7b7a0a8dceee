// Display QA as a new user takes it, through the window of the program started the real way: the
// lab display profiled first (Display Profiling: Next through its steps, Calibrate, Start, the
// full-screen pages answered with their Next, Create), then Display QA against that profile
// (Calibrate, Start, the QA report step) and its report saved as PDF through Save Report.
#include "WindowSteps.h"
#include "WindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kLandingStep = 2;
constexpr int kWaitMs = 60000;
constexpr int kRunMs = 600000;

void calibrateAndRun(WindowDriver& window, const QString& shot)
{
    lumeroc::test::calibrateAndRun(window, QStringLiteral("display-qa-") + shot + QStringLiteral("-measured"), kWaitMs, kRunMs);
}

} // namespace

TEST(DisplayQAWindow, TheLabDisplayIsProfiledThenCheckedAndReported)
{
    WindowDriver& window = program();
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::profileLabDisplay(window, QStringLiteral("display-qa"), kWaitMs, kRunMs));
    // The start and the whole profiling run logged no error.
    const QStringList errors = lumeroc::test::loggedErrors();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // Display QA.
    ASSERT_TRUE(window.clickName(QStringLiteral("barHome")));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(window.waitForStep(kLandingStep));
    ASSERT_TRUE(window.clickText(QStringLiteral("Advanced")));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(window.clickName(QStringLiteral("btnDisplayQA")));
    ASSERT_TRUE(window.settle());
    ASSERT_EQ(QStringLiteral("Display QA Reference"), window.title());
    window.screenshot(QStringLiteral("display-qa-reference"));
    ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
    ASSERT_TRUE(window.settle());
    ASSERT_NO_FATAL_FAILURE(calibrateAndRun(window, QStringLiteral("check")));

    // The QA report step: the figures, and the report saved as PDF.
    for (int step = 0; step < 3 && !window.byName(QStringLiteral("btnSaveReport")); ++step) {
        ASSERT_TRUE(window.clickName(QStringLiteral("_nextButton")));
        ASSERT_TRUE(window.settle());
    }
    ASSERT_NE(window.byName(QStringLiteral("btnSaveReport")), nullptr) << window.title().toStdString();
    window.screenshot(QStringLiteral("display-qa-report-page"));
    const QTemporaryDir work(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("qa-XXXXXX")));
    ASSERT_TRUE(work.isValid());
    const QString report = QDir(work.path()).filePath(QStringLiteral("display-check.pdf"));
    window.takeMessages();
    QImage page;
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::saveReportAsPdf(window, report, &page, kWaitMs));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), report, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000) && text.exitCode() == 0);
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(QStringLiteral("cd/m"))) << "the XYZ column's unit";
    EXPECT_GT(page.width(), page.height()) << "the report's landscape page";
    if (!qEnvironmentVariableIsEmpty("LUMEROC_SCREENSHOT_DIR"))
        page.save(QDir(qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR")).filePath(QStringLiteral("display-qa-report.png")));
    EXPECT_TRUE(words.contains(QStringLiteral("Passed."))) << words.left(2000).toStdString();
}
