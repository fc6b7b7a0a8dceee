// The program's start-up and shut-down, run as a separate process (a test build of the program)
// in the test's own home: exit codes, the main log, a second start and the processor refusal.
#include "Logger.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Startup : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        // The single-instance socket of this test's own session.
        ASSERT_TRUE(QDir().mkpath(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    }

    struct Run {
        int exitCode = -100;
        QByteArray output;
    };

    static Run run(const char* program, const QStringList& arguments, const QString& locale = QString())
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (!locale.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("LC_ALL", locale);
            process.setProcessEnvironment(environment);
        }
        process.start(QString::fromLocal8Bit(program), arguments);
        Run result;
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -101;
        result.output = process.readAllStandardOutput();
        return result;
    }

    // The main log as the program wrote it (Logger::folder() follows the test's home).
    static QString mainLogPath() { return Logger::folder() + "/Lumeroc DisplayLogger.txt"; }

    static QStringList mainLogLines()
    {
        QFile log(mainLogPath());
        if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(Startup, ANormalRunEndsWithZeroAndReadsTheTranslationsItHas)
{
    // The English catalogue the build makes from the sources lies beside the program, with the
    // base a translator starts from.
    const QDir translations(QFileInfo(LUMEROC_PROBE).dir().filePath("Translations"));
    ASSERT_TRUE(translations.exists("Lumeroc_en.qm"));
    QFile base(translations.filePath("Lumeroc_en.ts"));
    ASSERT_TRUE(base.open(QIODevice::ReadOnly));
    const QByteArray baseText = base.readAll();
    EXPECT_TRUE(baseText.contains("<source>Starting application...</source>"));
    EXPECT_TRUE(baseText.contains("<name>LandingsViewForm</name>")) << "the forms' texts too";

    // No update check: the network has no part in these runs.
    QSettings workflow(QDir::homePath() + "/.local/share/Lumeroc/Lumeroc Display/KvOxelG2WorkflowSettings.ini",
                       QSettings::IniFormat);
    workflow.setValue("CheckUpdatesAtStartup", false);
    workflow.sync();

    // An English system finds every catalogue it needs, and so does a German one (the build's
    // German catalogue and Qt's own); a French one finds none of the program's and says so in one
    // line, in English from there on.
    const struct {
        const char* locale;
        const char* missing;
    } cases[] = {{"C.UTF-8", nullptr}, {"en_GB.UTF-8", nullptr}, {"de_DE.UTF-8", nullptr},
                 {"fr_FR.UTF-8", "Lumeroc_fr_FR"}};
    for (const auto& c : cases) {
        const Run result = run(LUMEROC_PROBE, {"--quit-when-shown"}, QString::fromLatin1(c.locale));
        EXPECT_EQ(result.exitCode, 0) << c.locale;
        EXPECT_TRUE(result.output.contains("shown")) << c.locale;

        QStringList errors;
        QStringList notices;
        for (const QString& line : mainLogLines()) {
            if (line.contains("ERROR"))
                errors << line;
            if (line.contains("No translation for"))
                notices << line;
            EXPECT_FALSE(line.contains("Update check")) << "the check is off: " << line.toStdString();
        }
        EXPECT_TRUE(errors.isEmpty()) << c.locale << ": " << errors.join('\n').toStdString();
        if (!c.missing) {
            EXPECT_TRUE(notices.isEmpty()) << c.locale << ": " << notices.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(notices.size(), 1) << c.locale << ": " << notices.join('\n').toStdString();
        EXPECT_TRUE(notices[0].contains(QString::fromLatin1(c.missing))) << notices[0].toStdString();
        EXPECT_TRUE(notices[0].contains("/Translations")) << notices[0].toStdString();
    }

    // The settings the start-up reads are where the edition's names put them.
    EXPECT_TRUE(QFile::exists(QDir::homePath() + "/.local/share/Lumeroc/Lumeroc Display/SpotColors"));
}

TEST_F(Startup, WithoutTheStyleSheetTheProgramAnswersMinusOneAndLogsNothing)
{
    const Run result = run(LUMEROC_PROBE_NOSTYLE, {"--quit-when-shown"});
    EXPECT_EQ(result.exitCode, 255) << "main's -1";
    EXPECT_FALSE(result.output.contains("shown"));
    EXPECT_FALSE(QFile::exists(mainLogPath()));
}

TEST_F(Startup, AProcessorWithoutSse2IsRefusedWithOneBoxAndZero)
{
    const Run result = run(LUMEROC_PROBE, {"--no-sse2"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.output.contains(
        "box: The current processor does not meet the software requirements for this application."))
        << result.output.constData();
    EXPECT_FALSE(result.output.contains("shown"));
}

TEST_F(Startup, AMainWindowThatCannotBeBuiltIsReportedOnceAndEndsWithTwo)
{
    const Run result = run(LUMEROC_PROBE, {"--throwing-page", "--quit-when-shown"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_FALSE(result.output.contains("shown"));
    EXPECT_EQ(result.output.count("box: "), 1) << result.output.constData();
    EXPECT_TRUE(result.output.contains("A page could not be built.")) << result.output.constData();
    QStringList errors;
    for (const QString& line : mainLogLines())
        if (line.contains("A page could not be built."))
            errors << line;
    EXPECT_EQ(errors.size(), 1) << mainLogLines().join('\n').toStdString();
}

TEST_F(Startup, OnAnXServerDisplayProfilingIsReachedAndLeftThroughTheWindowsButtons)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    // The real start-up on a virtual X server, with the colour engine's own display list.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(xvfb, {"-a", "-s", "-screen 0 1280x1024x24", QString::fromLocal8Bit(LUMEROC_PROBE), "--walk-display",
                         "--quit-when-shown"});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QByteArray output = process.readAllStandardOutput();
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_FALSE(output.contains("box: ")) << output.constData();
    EXPECT_TRUE(output.contains("step 16 title Display Settings\n"
                                "step 17 title Profile Settings\n"
                                "step 16 title Display Settings\n"
                                "step 2 "))
        << output.constData();
}

TEST_F(Startup, ASecondStartEndsWithZeroAndBringsTheFirstToTheFront)
{
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QString::fromLocal8Bit(LUMEROC_PROBE), {"--stay"});
    ASSERT_TRUE(QTest::qWaitFor([&] { first.waitForReadyRead(100); return first.peek(64).contains("shown"); }, 120000));

    const Run second = run(LUMEROC_PROBE, {"--quit-when-shown"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_FALSE(second.output.contains("shown")) << "the second start built no window";
    EXPECT_TRUE(QTest::qWaitFor([] { return mainLogLines().join('\n').contains("brought this window to the front"); },
                                30000))
        << mainLogLines().join('\n').toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    if (!first.waitForFinished(30000)) {
        first.kill();
        first.waitForFinished();
    }
}

} // namespace
