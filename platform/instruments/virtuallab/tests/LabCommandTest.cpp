// The operator's cables through the lab's command (lumeroc-lab unplug / plug), as the lab file's
// readers see them: an unplugged instrument is no longer among the file's "instruments" (which the
// hardware manager and the SDKs list), the lab still loads, and plugged in again the instrument is
// back at its place with its entry and its hands file as they were. A command that does not fit the
// lab changes nothing and says why.
#include "InstrumentControl.h"
#include "LabCommand.h"
#include "LabPaths.h"
#include "ScopedOverride.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using lumeroc::test::runLabCommand;

// Reads the file from disk again at each call, so a comparison sees what the last command left
// there. A file that cannot be opened fails the test but still returns an empty object, because a
// function with a return value cannot use ASSERT. Two results compare by keys and values, so
// spacing in the file does not matter.
QJsonObject labFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The serials the lab file lists among its instruments, in its order.
QStringList pluggedIn(const QString& path)
{
    // The order is kept on purpose: the tests compare whole lists, so an instrument plugged back
    // in at the wrong place fails. An entry without a serial would show up as an empty string
    // rather than vanish.
    QStringList serials;
    for (const QJsonValue& entry : labFile(path).value(QStringLiteral("instruments")).toArray())
        serials << entry.toObject().value(QStringLiteral("serial")).toString();
    return serials;
}

TEST(LabCommand, UnplugAndPlugPullAndPushInTheCable)
{
    lumeroc::test::TestLab testLab;
    const QString path = testLab.write();
    // Taken before the first command; the comparison after the last step needs this untouched
    // state.
    const QJsonObject before = labFile(path);
    QString error;
    const auto lab = virtuallab::VirtualLab::load(path, &error);
    ASSERT_TRUE(lab) << error.toStdString();
    // The path is fetched while SP2-1001 is still listed. It is read again at the end, to show
    // that the presses survived the unplugging.
    const QString hands = lab->instrument(QStringLiteral("SP2-1001"))->controlFile;
    // Gives the hands file something that could be lost. The command counts from one and the file
    // from zero: "2" and "3" here are read back below as row 1 and column 2, with one press.
    ASSERT_TRUE(runLabCommand(path, {QStringLiteral("press"), QStringLiteral("SP2-1001"), QStringLiteral("2"),
                                     QStringLiteral("3")})
                    .succeeded());
    ASSERT_EQ(pluggedIn(path), (QStringList{QStringLiteral("SP2-1001"), QStringLiteral("SP2-1002"), QStringLiteral("KT-2001")}));

    // Each command in turn, the instruments the lab file lists after it, and the refused commands of
    // that moment (each with a part of its reason).
    const struct {
        // The steps build on each other, so their order matters. The table KT-2001 has to come out
        // before SP2-1002, which is seated in it, and SP2-1002 has to be back before the table can
        // be plugged in. In between the list is empty, and the lab must load even then.
        QStringList arguments;
        QStringList plugged;
        // Tried after the step has succeeded, so a reason may depend on that moment: unplugging
        // SP2-1002 is refused while the table is plugged in and accepted one step later.
        std::vector<std::pair<QStringList, QString>> refused;
    } steps[] = {
        {{QStringLiteral("unplug"), QStringLiteral("SP2-1001")},
         {QStringLiteral("SP2-1002"), QStringLiteral("KT-2001")},
         {{{QStringLiteral("unplug"), QStringLiteral("SP2-1001")}, QStringLiteral("unplugged already")},
          {{QStringLiteral("press"), QStringLiteral("SP2-1001")}, QStringLiteral("SP2-1001 is unplugged")},
          {{QStringLiteral("plug"), QStringLiteral("SP2-1002")}, QStringLiteral("plugged in already")},
          {{QStringLiteral("unplug"), QStringLiteral("SP2-1002")}, QStringLiteral("seated in the table KT-2001")},
          {{QStringLiteral("unplug"), QStringLiteral("XX-0001")}, QStringLiteral("no instrument XX-0001")},
          {{QStringLiteral("plug"), QStringLiteral("XX-0001")}, QStringLiteral("no unplugged instrument XX-0001")},
          {{QStringLiteral("unplug")}, QStringLiteral("needs an instrument's serial")},
          {{QStringLiteral("plug"), QStringLiteral("SP2-1001"), QStringLiteral("2")}, QStringLiteral("unknown command")},
          {{QStringLiteral("plug"), QStringLiteral("SP2-1001"), QStringLiteral("--turned")}, QStringLiteral("goes with place")}}},
        {{QStringLiteral("unplug"), QStringLiteral("KT-2001")}, {QStringLiteral("SP2-1002")}, {}},
        {{QStringLiteral("unplug"), QStringLiteral("SP2-1002")},
         {},
         {{{QStringLiteral("plug"), QStringLiteral("KT-2001")}, QStringLiteral("is not a Spectrel of this lab")}}},
        {{QStringLiteral("plug"), QStringLiteral("SP2-1002")}, {QStringLiteral("SP2-1002")}, {}},
        {{QStringLiteral("plug"), QStringLiteral("KT-2001")}, {QStringLiteral("SP2-1002"), QStringLiteral("KT-2001")}, {}},
        {{QStringLiteral("plug"), QStringLiteral("SP2-1001")},
         {QStringLiteral("SP2-1001"), QStringLiteral("SP2-1002"), QStringLiteral("KT-2001")},
         {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.arguments.join(QLatin1Char(' ')).toStdString());
        const lumeroc::test::LabCommandRun done = runLabCommand(path, step.arguments);
        // ASSERT, because each later step starts from the file this one leaves.
        ASSERT_TRUE(done.succeeded()) << done.errors.toStdString();
        EXPECT_EQ(done.output.trimmed(), path);
        EXPECT_EQ(pluggedIn(path), step.plugged);
        // Loading the rewritten file shows that it is still a valid lab, not merely that its list
        // of serials looks right.
        const auto loaded = virtuallab::VirtualLab::load(path, &error);
        ASSERT_TRUE(loaded) << error.toStdString();
        EXPECT_EQ(int(loaded->instruments().size()), step.plugged.size());
        // Snapshot after the step and before its refused commands, so any change found below comes
        // from a refusal.
        const QJsonObject now = labFile(path);
        for (const auto& [arguments, reason] : step.refused) {
            SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
            const lumeroc::test::LabCommandRun refused = runLabCommand(path, arguments);
            // Tells a real refusal from a program that did not start or did not end; the exit code
            // alone would not.
            EXPECT_TRUE(refused.started && refused.ended);
            EXPECT_EQ(refused.exitCode, 1);
            EXPECT_TRUE(refused.errors.startsWith(QStringLiteral("lumeroc-lab: ")) && refused.errors.contains(reason))
                << refused.errors.toStdString();
            EXPECT_EQ(labFile(path), now) << "a refused command changes nothing";
        }
    }
    // Compares the whole file, not just the instruments, so whatever unplugging may have noted
    // elsewhere in it must be gone again.
    EXPECT_EQ(labFile(path), before) << "every instrument back as it was, at its place";
    const virtuallab::InstrumentControl kept = virtuallab::InstrumentControl::read(hands);
    EXPECT_EQ(kept.buttonPresses, 1) << "the hands file stays through the unplug";
    EXPECT_EQ(kept.row, 1);
    EXPECT_EQ(kept.column, 2);

    // The data folder's own lab (the checkout's or the installation's) is not rewritten.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // Resolved before LUMEROC_DATA_DIR is changed below, while dataFolder() still names the real
    // folder. The link gives the temporary data folder the colorimetry data without copying it.
    ASSERT_TRUE(QFile::link(QDir(virtuallab::LabPaths::dataFolder()).absoluteFilePath(QStringLiteral("colorimetry")),
                            data.filePath(QStringLiteral("colorimetry"))));
    ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("virtuallab")));
    const QString shipped = data.filePath(QStringLiteral("virtuallab/default-lab.json"));
    // By now the file equals the first snapshot again, which is why the last check can compare
    // this copy with it.
    ASSERT_TRUE(QFile::copy(path, shipped));
    // The override has to stay in a named variable: it lasts until the end of the test, so the
    // command below runs under it.
    const auto dataFolder = lumeroc::test::scopedEnvironment("LUMEROC_DATA_DIR", QFile::encodeName(data.path()));
    // The same command succeeded on the same content above. The place of the file is the one
    // difference, so it must be the cause of the refusal.
    const lumeroc::test::LabCommandRun refused = runLabCommand(shipped, {QStringLiteral("unplug"), QStringLiteral("SP2-1001")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("the data folder's own lab"))) << refused.errors.toStdString();
    EXPECT_EQ(labFile(shipped), before);
}

// The operator names a chart as `sheets` lists it, or without its suffix; `instruments` names, for
// the table, the instrument on its arm whose file it lists.
TEST(LabCommand, ChartsAreNamedWithOrWithoutTheirSuffixAndTheTableNamesItsArm)
{
    lumeroc::test::TestLab testLab;
    testLab.placeChart(QStringLiteral("Wedge-1.chart.json"),
                       lumeroc::test::TestLab::chart(QStringLiteral("CMYK"), 1, 2, {{100, 0, 0, 0}, {0, 0, 0, 0}}));
    const QString path = testLab.write();
    const lumeroc::test::LabCommandRun sheets = runLabCommand(path, {QStringLiteral("sheets")});
    ASSERT_TRUE(sheets.succeeded()) << sheets.errors.toStdString();
    EXPECT_TRUE(sheets.output.startsWith(QStringLiteral("Wedge-1.chart.json\t1"))) << sheets.output.toStdString();
    QString error;
    const auto lab = virtuallab::VirtualLab::load(path, &error);
    ASSERT_TRUE(lab) << error.toStdString();
    const QString hands = lab->instrument(QStringLiteral("SP2-1001"))->controlFile;
    for (const QString& name : {QStringLiteral("Wedge-1"), QStringLiteral("Wedge-1.chart.json")}) {
        const lumeroc::test::LabCommandRun placed = runLabCommand(path, {QStringLiteral("place"), QStringLiteral("SP2-1001"), name});
        ASSERT_TRUE(placed.succeeded()) << name.toStdString() << ": " << placed.errors.toStdString();
        // The sheet is optional; if none was placed, value_or gives an empty string and the
        // comparison fails cleanly. Both spellings must be stored as the full file name.
        EXPECT_EQ(virtuallab::InstrumentControl::read(hands).sheet.value_or(QString()), QStringLiteral("Wedge-1.chart.json"))
            << name.toStdString();
    }
    // The first name matches no chart that was placed; the second is a path leading out of the
    // tray, although a chart Wedge-1 exists.
    for (const QString& name : {QStringLiteral("Wedge-2"), QStringLiteral("../Wedge-1")}) {
        const lumeroc::test::LabCommandRun refused = runLabCommand(path, {QStringLiteral("place"), QStringLiteral("SP2-1001"), name});
        EXPECT_EQ(refused.exitCode, 1) << name.toStdString();
        EXPECT_FALSE(refused.errors.isEmpty()) << name.toStdString();
    }

    const lumeroc::test::LabCommandRun listed = runLabCommand(path, {QStringLiteral("instruments")});
    ASSERT_TRUE(listed.succeeded()) << listed.errors.toStdString();
    // Trimming removes the final line break, which would otherwise add an empty fourth line to the
    // split.
    const QStringList lines = listed.output.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << listed.output.toStdString();
    const QString arm = lab->instrument(QStringLiteral("KT-2001"))->mountedSerial;
    // The arm's serial is used below to look up an instrument whose pointer is dereferenced, so an
    // empty one must stop the test here.
    ASSERT_FALSE(arm.isEmpty());
    const QStringList table = lines.at(2).split(QLatin1Char('\t'));
    ASSERT_EQ(table.size(), 5) << lines.at(2).toStdString();
    EXPECT_EQ(table.at(0), QStringLiteral("KT-2001"));
    // The table's line has to name the file of the instrument on its arm, which is why the
    // expected path is looked up by the arm's serial and not by KT-2001.
    EXPECT_EQ(table.at(3), lab->instrument(arm)->controlFile);
    EXPECT_EQ(table.at(4), QStringLiteral("(of %1, on its arm)").arg(arm));
    EXPECT_EQ(lines.at(0).split(QLatin1Char('\t')).size(), 4) << "a hand-held instrument's line names its own file";
}

} // namespace
