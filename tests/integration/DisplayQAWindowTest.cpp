// Display QA as a new user takes it, through the window of the program started the real way: the
// lab display profiled first (Display Profiling: Next through its steps, Calibrate, Start, the
// full-screen pages answered with their Next, Create), then Display QA against that profile
// (Calibrate, Start, the QA report step) and its report saved as PDF through Save Report.
#include "ProfilesDirectory.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;

namespace {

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
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnDisplayQA")));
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

// The profile the run made and installed, deleted as a user deletes an asset: its row in Display
// Profiling's asset tree clicked, Delete pressed, the question answered Yes. The file goes, and the
// display no longer holds it (the X root window's profile, the one place a desktop without colord
// keeps it).
TEST(DisplayQAWindow, TheMadeProfileDeletedInTheAssetTreeIsUninstalled)
{
    WindowDriver& window = program();
    const QString profile = ProfilesDirectory::instance()->displayProfilePath(0);
    ASSERT_TRUE(QFileInfo(profile).isFile()) << "the first test made it: " << profile.toStdString();
    auto rootProfile = [] {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_ICC_PROFILE")});
        xprop.waitForFinished(30000);
        return QString::fromLocal8Bit(xprop.readAllStandardOutput());
    };
    const bool haveXprop = !rootProfile().isEmpty();
    if (haveXprop) {
        EXPECT_FALSE(rootProfile().contains(QLatin1String("not found"))) << "installed: " << rootProfile().toStdString();
    }

    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnDisplayProfiling")));
    auto* tree = window.byName<QTreeView>(QStringLiteral("assetTreeView"));
    ASSERT_NE(tree, nullptr);
    const QString name = QFileInfo(profile).fileName();
    const QModelIndex row = lumeroc::test::listedRow(*tree, name, kWaitMs);
    ASSERT_TRUE(row.isValid()) << "the tree lists " << name.toStdString();
    lumeroc::test::showRow(*tree, row);
    ASSERT_TRUE(window.settle());
    // The tree's rows still moving (a group opening) take no click: clicked once they stand.
    struct Tree : QTreeView
    {
        using QTreeView::state;
        using QTreeView::NoState;
    };
    ASSERT_TRUE(WindowDriver::waitFor([&] { return static_cast<Tree*>(tree)->state() == Tree::NoState; }, kWaitMs));
    ASSERT_TRUE(window.clickAt(tree->viewport(), tree->visualRect(row).center()));
    ASSERT_TRUE(window.settle());
    window.setMessageAnswer(QStringLiteral("Do you really want to delete"), QMessageBox::Yes);
    window.takeMessages();
    QTest::keyClick(tree, Qt::Key_Delete);
    ASSERT_TRUE(window.settle());
    window.setMessageAnswer(QStringLiteral("Do you really want to delete"), QMessageBox::NoButton);
    const QStringList asked = window.takeMessages();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Delete File: Do you really want to delete %1?").arg(name)});
    EXPECT_FALSE(QFileInfo::exists(profile));
    if (haveXprop) {
        EXPECT_TRUE(rootProfile().contains(QLatin1String("not found"))) << rootProfile().toStdString();
    }
    window.screenshot(QStringLiteral("display-qa-profile-deleted"));
}
