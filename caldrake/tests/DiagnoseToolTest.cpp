// caldrake-diagnose on the lab's monitor: the commands run in order through the library, their
// answers printed one a line, the monitor's state file showing what it took, and refusals with
// their exit codes.
#include "LabMonitorFixture.h"
#include "Velmire.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

using caldraketest::LabMonitorTest;

namespace {

struct ToolRun
{
    int exitCode = -1;
    QString out, err;
};

// The lab's monitor needs none of the waits a real one asks for between commands.
ToolRun diagnose(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(CALDRAKE_DIAGNOSE_PATH), QStringList{"--wait", "0"} + arguments);
    ToolRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "caldrake-diagnose did not end";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

class DiagnoseToolTest : public LabMonitorTest
{
};

TEST_F(DiagnoseToolTest, CommandsRunInOrderAndTheMonitorKeepsWhatWasFinalized)
{
    const ToolRun run = diagnose({"preset", "2", "save-supported", "hybrid-mode", "matrix-bounds", "encode-matrix", "0.5",
                              "encode-pre", "1", "encode-post", "0.25", "twos-complement", "init-pipeline", "matrix",
                              "0.5", "0", "0", "0", "1", "0", "0", "0.25", "1", "0", "0", "0", "0", "0", "0",
                              "finalize", "shut-down"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("preset: ok\n"
                                      "save-supported: ok yes\n"
                                      "hybrid-mode: ok off\n"
                                      "matrix-bounds: ok -2 2 scaling on\n"
                                      "encode-matrix: ok 4096\n"
                                      "encode-pre: ok 65535\n"
                                      "encode-post: ok 16384\n"
                                      "twos-complement: ok\n"
                                      "init-pipeline: ok\n"
                                      "matrix: ok\n"
                                      "finalize: ok\n"
                                      "shut-down: ok\n"))
        << run.err.toStdString();
    const virtuallab::MonitorState s = monitor();
    EXPECT_EQ(s.preset, virtuallab::MonitorState::kPresetCal1 + 1);
    EXPECT_EQ(s.pipelinePreset, 0);
    EXPECT_EQ(s.presets[1].matrix[0], 0.5) << "kept in CAL2";
    EXPECT_EQ(s.presets[1].matrix[7], 0.25);
    EXPECT_EQ(s.presets[0].matrix[0], 1.0) << "CAL1 keeps its own";
    EXPECT_NE(s.calibrationTimes[1], 0u);
}

TEST_F(DiagnoseToolTest, RefusalsAndUsageErrorsEndTheRun)
{
    const struct
    {
        QStringList arguments;
        int exitCode;
        const char* out;
        const char* err;
    } cases[] = {
        {{"sign-magnitude", "ready"}, 1, "sign-magnitude: failed\n", "two's complement only"},
        {{"reset"}, 1, "reset: failed\n", "This operation does not apply to the selected display."},
        {{"quick-scaling", "ready"}, 1, "quick-scaling: failed 0\n", ""},
        {{"--index", "5", "ready"}, 1, "", "no display LMR at index 5"},
        {{"encode-pre"}, 2, "", "encode-pre: needs 1 number(s)"},
        {{"warp-drive"}, 2, "", "unknown command: warp-drive"},
        {{"--wait", "-1", "ready"}, 2, "", "usage: caldrake-diagnose"},
        {{}, 2, "", "usage: caldrake-diagnose"},
    };
    for (const auto& c : cases) {
        const ToolRun run = diagnose(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, QString::fromLatin1(c.out)) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.err))) << run.err.toStdString();
    }
}

} // namespace
