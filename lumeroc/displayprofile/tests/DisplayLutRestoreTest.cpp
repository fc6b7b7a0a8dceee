// Putting a display back after a measurement run, on the virtual lab's X display (xvfb-run): the
// report of restoreDisplayLutsAndProfile for each failing step, the LUT keeper after a failed and
// a successful run, and a program ended mid-run by SIGTERM or quit, which must leave the display
// with the LUTs it had before the run.
#include "DisplayLutRestore.h"

#include "DisplayProfileUtil.h"
#include "DisplaySelector.h"
#include "LabDisplay.h"
#include "ScopedOverride.h"
#include "ScreenPatch.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <lcms2.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// LUTs that differ from the identity in every channel.
QVector<unsigned short> before()
{
    QVector<unsigned short> luts(DisplayProfileUtil::kLutEntries);
    // A ramp of 200 per step plus the number of the 256-entry block, so the blocks differ from
    // each other too: entry 0 is 0, entry 256 is 1, and entry 300 is 44 * 200 + 1 = 8801. LUTs put
    // back into the wrong block would therefore fail the comparison.
    for (int i = 0; i < luts.size(); ++i)
        luts[i] = static_cast<unsigned short>((i % 256) * 200 + i / 256);
    return luts;
}

class DisplayLutRestoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip returns from SetUp and the test body does not run, but TearDown still does;
        // unsetting a variable that was never set is harmless there.
        if (!lumeroc::test::ScreenPatch::available())
            GTEST_SKIP() << "needs an X display (xvfb-run)";
        lumeroc::test::openLabDisplay(lab, loaded, display);
        // A fatal assertion inside the helper only leaves the helper, so SetUp has to stop by
        // itself before it touches a display that was not opened.
        if (HasFatalFailure())
            return;
        // The variable belongs to the whole process and is inherited by the child program, so it
        // points below this test's own temporary folder and is removed again in TearDown.
        qputenv("LUMEROC_COLOR_DIR", QFile::encodeName(QDir(work.path()).filePath(QStringLiteral("icc"))));
        ASSERT_TRUE(DisplayProfileUtil::setLuts(display, before()));
    }
    void TearDown() override { qunsetenv("LUMEROC_COLOR_DIR"); }

    QString srgbProfile()
    {
        const QString path = QDir(work.path()).filePath(QStringLiteral("srgb.icc"));
        cmsHPROFILE profile = cmsCreate_sRGBProfile();
        const bool saved = cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
        cmsCloseProfile(profile);
        // ASSERT_TRUE cannot be used in a function that returns a value. The check comes after the
        // close, so the profile handle is released even when saving failed.
        EXPECT_TRUE(saved);
        return path;
    }

    lumeroc::test::TestLab lab;
    std::unique_ptr<virtuallab::VirtualLab> loaded;
    QTemporaryDir work;
    int display = 0;
};

} // namespace

TEST_F(DisplayLutRestoreTest, ReportNamesEveryStepThatFailed)
{
    const QString good = srgbProfile();
    const QString missing = QDir(work.path()).filePath(QStringLiteral("missing.icc"));
    struct Case {
        const char* what;
        bool monitorRestores;
        QString profile;
        bool ok;
        QStringList expected;   // parts of the report, in this order
    };
    const Case cases[] = {
        {"plain display, good profile", true, good, true, {}},
        {"empty profile path", true, QString(), false, {QStringLiteral("Empty profile name. Unable to install and activate")}},
        {"missing profile", true, missing, false,
         {QStringLiteral("File does not exist."), QStringLiteral("Failed to install and active profile: ") + missing}},
        {"monitor fails, empty path", false, QString(), false,
         {QStringLiteral("Failed to restore the original display LUTs for display: "),
          QStringLiteral("Empty profile name. Unable to install and activate")}},
        // The failed monitor restore stays in the report although the profile installs.
        {"monitor fails, good profile", false, good, false,
         {QStringLiteral("Failed to restore the original display LUTs for display: ")}},
    };
    for (const Case& c : cases) {
        // Stands in for the monitor's own restore during one pass of the loop; the lambda refers
        // to the loop's case and must not outlive it.
        lumeroc::test::ScopedOverride<MonitorSettingsRestore> restore(&setMonitorSettingsRestore,
                                                       [&c](int, bool) { return c.monitorRestores; });
        // Starts with text in it, so a successful restore passes only if the call empties the
        // report.
        QString report = QStringLiteral("stale");
        EXPECT_EQ(c.ok, restoreDisplayLutsAndProfile(c.profile, display, true, &report)) << c.what;
        EXPECT_EQ(c.ok, report.isEmpty()) << c.what << ": " << report.toStdString();
        int at = 0;
        for (const QString& part : c.expected) {
            const int found = report.indexOf(part, at);
            EXPECT_GE(found, 0) << c.what << ": " << part.toStdString() << " in " << report.toStdString();
            // The next part is searched from where this one starts, which enforces the order. A
            // part that was not found gives -1, and the maximum then keeps the last good position.
            at = std::max(at, found);
        }
    }
}

TEST_F(DisplayLutRestoreTest, KeeperPutsBackAfterAFailedRunOnly)
{
    QVector<unsigned short> run(DisplayProfileUtil::kLutEntries, 0x1234);
    for (bool success : {false, true}) {
        // Loaded anew in each pass, before keep(), because the keeper must take these LUTs and not
        // those of the run.
        ASSERT_TRUE(DisplayProfileUtil::setLuts(display, before()));
        DisplayLutKeeper keeper;
        ASSERT_TRUE(keeper.keep(display));
        ASSERT_TRUE(DisplayProfileUtil::setLuts(display, run));
        keeper.onRunFinished(success);
        EXPECT_FALSE(keeper.isKeeping()) << success;
        // A failed run gets the earlier LUTs back, while a successful one leaves its own loaded;
        // in both cases the keeper has let go.
        EXPECT_EQ(success ? run : before(), DisplayProfileUtil::currentLuts(display)) << success;
    }
    // A display the engine does not list keeps nothing.
    DisplayLutKeeper keeper;
    EXPECT_FALSE(keeper.keep(display + 1000));
    EXPECT_FALSE(keeper.isKeeping());
}

TEST_F(DisplayLutRestoreTest, ProgramEndedMidRunPutsTheLutsBack)
{
    struct Case {
        const char* what;
        bool bySignal;
        int exitCode;
    };
    // By signal the child must leave with 128 plus the signal number, 143 where SIGTERM is 15;
    // "quit" ends its event loop with 0.
    const Case cases[] = {{"SIGTERM", true, 128 + SIGTERM}, {"quit", false, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(DisplayProfileUtil::setLuts(display, before()));
        QProcess child;
        child.start(QStringLiteral(LUMEROC_LUT_CHILD), {QString::number(display)});
        ASSERT_TRUE(child.waitForStarted(30000)) << c.what;
        // Bounded waits on the child's own answers, no timing assumptions.
        QByteArray out;
        // The output may arrive in pieces, so it is collected. The wait returns false on a timeout
        // or when the child ends early, for instance with one of its error codes, and the
        // assertion below then reports it.
        while (!out.contains("ready") && child.waitForReadyRead(60000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready")) << c.what << ": " << child.readAllStandardError().toStdString();
        // Mid-run: the run's LUTs are loaded.
        EXPECT_NE(before(), DisplayProfileUtil::currentLuts(display)) << c.what;

        if (c.bySignal)
            ::kill(pid_t(child.processId()), SIGTERM);
        else
            child.write("quit\n");
        ASSERT_TRUE(child.waitForFinished(60000)) << c.what;
        // A process killed by the signal itself would count as a crash exit; a normal one shows
        // that the child handled SIGTERM and left by its own exit.
        EXPECT_EQ(QProcess::NormalExit, child.exitStatus()) << c.what;
        EXPECT_EQ(c.exitCode, child.exitCode()) << c.what;
        EXPECT_EQ(before(), DisplayProfileUtil::currentLuts(display)) << c.what;
    }
}
