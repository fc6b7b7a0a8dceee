/*
 * Loads lab files and checks what VirtualLab makes of them: the instruments, the display and
 * projector, the folders, and the message given when a file is refused. In most tests a TestLab
 * supplies the default lab, set() changes single fields by their key path, and load() writes and
 * reads the result. A refused lab comes back as a null pointer with the reason in the error
 * string, so tests assert the pointer before using it. Each test builds its own TestLab, so a
 * change never reaches the next one. Refusals of single fields run from one table of bad values;
 * files that are missing, malformed or oversized go to VirtualLab directly.
 */
#include "HostileInput.h"
#include "LabPaths.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using lumeroc::test::TestLab;
using virtuallab::DisplaySettings;
using virtuallab::LabInstrument;
using virtuallab::LabPaths;
using virtuallab::VirtualLab;

TEST(LabFile, DefaultLabDescribesTheInstrumentsTheHardwareManagerLists)
{
    TestLab testLab;
    QString error;
    const auto lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    ASSERT_EQ(lab->instruments().size(), 3u);

    const LabInstrument* handheld = lab->instrument(QStringLiteral("SP2-1001"));
    ASSERT_TRUE(handheld);
    EXPECT_EQ(handheld->kind, LabInstrument::Kind::Handheld);
    EXPECT_EQ(handheld->vendorId, 0x7e57);
    EXPECT_EQ(handheld->productId, 0x0601);
    EXPECT_EQ(handheld->hwRevision, QStringLiteral("E"));
    EXPECT_TRUE(handheld->feature(QStringLiteral("uvLed")));
    EXPECT_FALSE(handheld->feature(QStringLiteral("uvCutFilter")));
    EXPECT_EQ(handheld->devicePath, QStringLiteral("\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}"));
    // Lookup by path ignores case: the upper-case form must find the very same object, hence the
    // comparison of pointers.
    EXPECT_EQ(lab->instrumentWithPath(handheld->devicePath.toUpper()), handheld);
    // A null pointer is the normal answer for an instrument that sits in no table; SP2-1002 below
    // shows the other case.
    EXPECT_EQ(lab->tableOf(*handheld), nullptr);

    const LabInstrument* seated = lab->instrument(QStringLiteral("SP2-1002"));
    const LabInstrument* table = lab->instrument(QStringLiteral("KT-2001"));
    ASSERT_TRUE(seated && table);
    EXPECT_EQ(table->kind, LabInstrument::Kind::Table);
    EXPECT_EQ(table->productId, 0x0602);
    EXPECT_EQ(lab->tableOf(*seated), table);
    EXPECT_EQ(lab->paperTray().folder(), testLab.trayFolder());
}

// What the operator changes (hands files, capture storage) stays beside a lab of one's own, but
// never beside the shipped lab of the data folder: that goes to the user's data folder.
TEST(LabFile, TheShippedLabKeepsItsOperatorsStateInTheUsersDataFolder)
{
    QString error;
    // Loaded from its real place rather than through a TestLab, because the location of the file
    // decides where the operator's state goes.
    const auto shipped = VirtualLab::load(QDir(LabPaths::dataFolder()).filePath(QStringLiteral("virtuallab/default-lab.json")), &error);
    ASSERT_TRUE(shipped) << error.toStdString();
    // Builds the expected path by the XDG rule: XDG_DATA_HOME if it is set, otherwise .local/share
    // in the home folder.
    const QString user = QDir(qEnvironmentVariable("XDG_DATA_HOME", QDir::home().filePath(QStringLiteral(".local/share"))))
                             .filePath(QStringLiteral("lumeroc/virtuallab/controls/SP2-1001.json"));
    EXPECT_EQ(shipped->instrument(QStringLiteral("SP2-1001"))->controlFile, user);

    TestLab own;
    // The same kind of lab outside the data folder, to show that its hands files stay in a
    // controls folder beside it.
    const auto copy = own.load(&error);
    ASSERT_TRUE(copy) << error.toStdString();
    EXPECT_EQ(copy->instrument(QStringLiteral("SP2-1001"))->controlFile,
              QFileInfo(own.path()).absolutePath() + QStringLiteral("/controls/SP2-1001.json"));
}

TEST(LabFile, FaultsAreRead)
{
    TestLab testLab;
    // The three faults cover the kinds of effect: a result, an event and replacement values. The
    // second leaves out the times, so that the default can be checked.
    testLab.set(QStringLiteral("instruments[0].faults"),
                QJsonArray{QJsonObject{{"call", "OXEL_Calibrate"}, {"result", 2005}, {"skip", 1}, {"times", -1}},
                           QJsonObject{{"call", "OXEL_Calibrate"}, {"event", 3}},
                           QJsonObject{{"call", "bvoAutoMeasureYxy"}, {"values", QJsonArray{100, 0.31, 0}}}});
    QString error;
    const auto lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    const auto& faults = lab->instruments()[0].faults;
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0].result, 2005);
    EXPECT_EQ(faults[0].skip, 1);
    // A negative count is accepted and kept as written, neither clamped nor refused.
    EXPECT_EQ(faults[0].times, -1);
    EXPECT_EQ(faults[1].event, 3);
    // Without a "times" entry the fault counts for one call.
    EXPECT_EQ(faults[1].times, 1);
    EXPECT_EQ(faults[2].values, (std::vector<double>{100, 0.31, 0})) << "a reading the SDK reports instead";
}

struct BadLab
{
    // Key path as TestLab::set() takes it, with array indices counted from zero.
    const char* path;
    // An undefined value removes the key, which is how the rows for missing fields are made.
    QJsonValue value;
    const char* message;            // part of the expected error
};

class LabFileErrors : public ::testing::TestWithParam<BadLab> {};

TEST_P(LabFileErrors, NameTheFaultyField)
{
    TestLab testLab;
    testLab.set(QLatin1String(GetParam().path), GetParam().value);
    QString error;
    // Every row differs from the loadable default lab in one field, so the refusal can be put down
    // to that field.
    EXPECT_FALSE(testLab.load(&error));
    // A part of the message is enough, so a row can leave out wording that it does not test.
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().message))) << error.toStdString();
    // The message must begin with the path of the lab file, before the name of the field.
    EXPECT_TRUE(error.startsWith(testLab.path())) << error.toStdString();
}

// Some rows sit just past a rule. 0x1ffff does not fit in 16 bits. The white point 0.7, 0.29 is a
// possible chromaticity, but the primaries cannot be mixed to it. The key "led_white_ips" clashes
// with LED_WHITE_IPS, so keys are compared without regard to case. A duplicate is reported at the
// later entry. The two rows for uniformity channels separate a wrong length from a wrong range.
INSTANTIATE_TEST_SUITE_P(
    Table, LabFileErrors,
    ::testing::Values(
        BadLab{"format", QStringLiteral("something-else"), "format: expected \"lumeroc-virtuallab\""},
        BadLab{"version", 2, "version: 2 is outside 1..1"},
        BadLab{"instruments", QJsonValue(QJsonValue::Undefined), "instruments: missing"},
        BadLab{"instruments[0].family", QStringLiteral("Other"), "instruments[0].family: expected"},
        BadLab{"instruments[1].serial", QStringLiteral("SP2-1001"), "instruments[1].serial: \"SP2-1001\" is used twice"},
        BadLab{"instruments[0].serial", QStringLiteral("../etc"), "instruments[0].serial: use 1-32 letters"},
        BadLab{"instruments[0].vendorId", QStringLiteral("0x1ffff"), "instruments[0].vendorId: expected a number"},
        BadLab{"instruments[0].features.laser", true, "instruments[0].features.laser: unknown feature"},
        BadLab{"instruments[2].instrument", QStringLiteral("KT-2001"), "instruments[2].instrument: \"KT-2001\" is not a Spectrel"},
        BadLab{"instruments[0].faults", QJsonArray{QJsonObject{{"call", "Calibrate"}, {"result", 1}}},
               "instruments[0].faults[0].call: expected an OXEL_, glimra3, bvo, TABRO_, PEMBREL_ or FR_ function name"},
        BadLab{"instruments[0].faults", QJsonArray{QJsonObject{{"call", "OXEL_Calibrate"}}},
               "a fault needs a result, an event, a sample count or values"},
        BadLab{"instruments[0].faults", QJsonArray{QJsonObject{{"call", "bvoAutoMeasureYxy"}, {"values", QJsonArray{1, "x"}}}},
               "instruments[0].faults[0].values: expected up to 4 numbers"},
        BadLab{"display.primaries.red", QJsonArray{1, 2, 3}, "display.primaries.red: expected 36 numbers"},
        BadLab{"display.whiteLuminance", QJsonValue(QJsonValue::Undefined), "display.whiteLuminance: missing"},
        BadLab{"display.blackLevel", 500, "blackLevel < whiteLuminance"},
        BadLab{"display.whitePoint", QJsonArray{0.7, 0.29}, "white point cannot be mixed"},
        BadLab{"display.toneCurves.green", QStringLiteral("linear"), "display.toneCurves.green: expected a gamma"},
        BadLab{"display.ambient.spectrum", QStringLiteral("F99"), "unknown illuminant \"F99\""},
        BadLab{"printer.papers", QJsonArray{}, "printer: no paper"},
        BadLab{"printer.papers[0].brightener.strength", QStringLiteral("high"), "papers[0].brightener.strength: expected a number"},
        BadLab{"printer.colorants[1].dotGain", 0.5, "printer.colorants[1].dotGain: 0.5 is outside 0..0.25"},
        BadLab{"noise.enabled", 1, "noise.enabled: expected true or false"},
        BadLab{"display.technology", QStringLiteral("PLASMA"), "display.technology: \"PLASMA\" is not one of the displayTechnologies"},
        BadLab{"display.uniformity.luminance", 0.8, "display.uniformity.luminance"},
        BadLab{"display.uniformity.channels", QJsonArray{0.1, 0.2}, "display.uniformity.channels: expected [red, green, blue]"},
        BadLab{"display.uniformity.channels", QJsonArray{0.1, -0.2, 0.0}, "display.uniformity.channels: expected three numbers 0..0.5"},
        BadLab{"displayTechnologies[1].key", QStringLiteral("led_white_ips"), "displayTechnologies[1].key: \"led_white_ips\" is used twice"},
        BadLab{"displayTechnologies[0].primaries.blue", QJsonArray{1}, "displayTechnologies[0].primaries.blue: expected 36 numbers"},
        BadLab{"displayTechnologies[2].code", -1, "displayTechnologies[2].code: -1 is outside 0..32767"},
        BadLab{"display.monitor.route", QStringLiteral("usb"), "route: use library, ddc or makerInterface"},
        BadLab{"projector.whiteLuminance", -1, "projector.whiteLuminance: "},
        BadLab{"projector.technology", QStringLiteral("PLASMA"), "projector.technology: \"PLASMA\" is not one of"},
        BadLab{"projector.edid", QJsonObject{{"productCode", 4097}, {"serialNumber", 1001}, {"serial", "LM-0001"},
                                             {"name", "Lab Display"}},
               "projector.edid: is the display's"}));

// The projector takes the display's keys under its own: its light, its identity, no monitor.
TEST(LabFile, TheProjectorIsTheDisplaysModelWithItsOwnKeys)
{
    TestLab testLab;
    QString error;
    const auto lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    ASSERT_NE(lab->projector(), nullptr) << "the default lab has a projector";
    const DisplaySettings& projector = lab->projector()->settings();
    const DisplaySettings& display = lab->display().settings();
    EXPECT_EQ(projector.edid.serial, QStringLiteral("PJ-0001"));
    // The projector needs an identity block of its own; the last row of the table above shows that
    // repeating the display's is refused.
    EXPECT_NE(projector.edid.block(), display.edid.block());
    EXPECT_DOUBLE_EQ(projector.whiteLuminance, 48.0);
    // Compared exactly, without a tolerance: values the projector does not give itself must be the
    // display's own numbers.
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t band = 0; band < virtuallab::Spectrum::kBands; ++band)
            EXPECT_EQ(projector.primaries[c][band], display.primaries[c][band]) << "the display's primaries";
    EXPECT_DOUBLE_EQ(projector.channelInteraction, display.channelInteraction);

    // A projector is optional. Without its key the lab still loads and projector() returns null,
    // so callers have to test the pointer.
    testLab.set(QStringLiteral("projector"), QJsonValue(QJsonValue::Undefined));
    const auto without = testLab.load(&error);
    ASSERT_TRUE(without) << error.toStdString();
    EXPECT_EQ(without->projector(), nullptr);
}

// A lab with one colorimeter of the given family appended to the default instruments.
QJsonObject colorimeter(const QString& family, const QString& serial)
{
    // Returns just the instrument's entry; the caller appends it to the default lab or puts it
    // into a list of its own, and adds further keys first where it needs them. The ids are
    // hexadecimal strings, as JSON has no such numbers.
    return QJsonObject{{"family", family}, {"serial", serial}, {"vendorId", "0x7e57"}, {"productId", "0x0701"}};
}

TEST(LabFile, ColorimetersReadTheirSensorAndControlFile)
{
    TestLab testLab;
    // One number for each of the 36 bands from 380 to 730 nm. The single peak at index 20 stands
    // for 380 + 20 * 10 = 580 nm, so a table shifted by one band would be noticed.
    QJsonArray flat;
    for (int i = 0; i < 36; ++i)
        flat.append(i == 20 ? 2.0 : 0.0);
    QJsonObject custom = colorimeter(QStringLiteral("Glimra2"), QStringLiteral("G2-1"));
    custom.insert(QStringLiteral("sensitivities"), QJsonObject{{"x", flat}, {"y", flat}, {"z", flat}});
    custom.insert(QStringLiteral("controlFile"), QStringLiteral("ctl/g2.json"));
    custom.insert(QStringLiteral("productType"), 2);
    // This one keeps the bare entry and shows the defaults; the other sets its sensitivities,
    // control file and product type itself.
    testLab.addInstrument(colorimeter(QStringLiteral("Glimra3"), QStringLiteral("G3-1")));
    testLab.addInstrument(custom);
    QString error;
    const auto lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();

    const LabInstrument* g3 = lab->instrument(QStringLiteral("G3-1"));
    const LabInstrument* g2 = lab->instrument(QStringLiteral("G2-1"));
    ASSERT_TRUE(g3 && g2);
    EXPECT_EQ(g3->kind, LabInstrument::Kind::Colorimeter);
    // The default when the entry names no product type.
    EXPECT_EQ(g3->productType, 1);
    const QString folder = QFileInfo(testLab.path()).absolutePath();
    // Without a controlFile key the name comes from the serial, in the controls folder beside the
    // lab file. A relative name, as below, is taken from the lab's folder directly.
    EXPECT_EQ(g3->controlFile, folder + QStringLiteral("/controls/G3-1.json"));
    EXPECT_EQ(g2->controlFile, folder + QStringLiteral("/ctl/g2.json"));
    EXPECT_EQ(g2->productType, 2);
    EXPECT_EQ(g2->sensitivities[1][20], 2.0);
    // By default the CIE functions 4 nm towards the red: the sensor at 570 nm reads ybar at 566 nm.
    const virtuallab::Colorimetry& cie = lab->colorimetry();
    // Index 19 is 570 nm and index 18 is 560 nm. 566 nm lies six tenths of the way from 560 to
    // 570, hence the weights 0.6 and 0.4.
    EXPECT_DOUBLE_EQ(g3->sensitivities[1][19], cie.ybar()[19] * 0.6 + cie.ybar()[18] * 0.4);
    // The first band, 380 nm, would need the value at 376 nm, which is below the table; it reads
    // as zero instead of repeating the edge value.
    EXPECT_EQ(g3->sensitivities[2][0], 0.0);

    ASSERT_EQ(lab->displayTechnologies().size(), 3u);
    EXPECT_EQ(lab->display().settings().technology, QStringLiteral("LED_WHITE_IPS"));
    ASSERT_TRUE(lab->displayTechnology(QStringLiteral("ccfl_ips")));
    EXPECT_EQ(lab->displayTechnology(QStringLiteral("ccfl_ips"))->code, 3);
}

TEST(LabFile, UnreadableFilesAreRefusedWithTheReason)
{
    QString error;
    EXPECT_FALSE(VirtualLab::load(QStringLiteral("/nonexistent/lab.json"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("cannot open the lab file /nonexistent/lab.json")));

    // Cut off in the middle of the object, so the JSON parser itself has to fail.
    EXPECT_FALSE(VirtualLab::parse("{ \"format\": ", QString(), &error));
    EXPECT_TRUE(error.startsWith(QLatin1String("not JSON"))) << error.toStdString();

    // Valid JSON this time, but an array at the top level. The exact comparison also shows that
    // the text of the previous error was replaced, not added to.
    EXPECT_FALSE(VirtualLab::parse("[1, 2]", QString(), &error));
    EXPECT_EQ(error, QStringLiteral("not a JSON object"));
}

TEST(LabFile, RelativePaperTrayIsTakenFromTheLabFolder)
{
    TestLab testLab;
    testLab.set(QStringLiteral("paperTray"), QStringLiteral("tray2"));
    QString error;
    const auto lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    EXPECT_EQ(lab->paperTray().folder(), QFileInfo(testLab.path()).absolutePath() + QStringLiteral("/tray2"));
}

// The files and folders a lab file names stay inside its folder: an absolute path or a ".." part
// is an error naming the key.
TEST(LabFile, NamedFilesStayInsideTheLabFolder)
{
    struct Case {
        const char* key;
        const char* value;
    };
    // Some values begin harmlessly: "a/../../b" enters a folder, returns, and then climbs one
    // level above the lab's folder. Checking just the start of the string would miss these.
    const Case cases[] = {{"paperTray", "../tray"},  {"paperTray", "/tmp/tray"},    {"paperTray", "a/../../b"},
                          {"controlFile", "../x.json"}, {"controlFile", "/etc/passwd"}, {"storageFolder", "s/../../.."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        // A fresh lab for each case, so that a refusal cannot come from the previous bad value.
        TestLab testLab;
        if (QLatin1String(c.key) == QLatin1String("paperTray")) {
            testLab.set(QStringLiteral("paperTray"), QString::fromLatin1(c.value));
        } else {
            // paperTray is a key of the lab itself, while the other two belong to an instrument. A
            // list with a single device replaces the default one, so no other instrument can cause
            // the error.
            QJsonArray instruments;
            QJsonObject device = colorimeter(QStringLiteral("Kd400"), QStringLiteral("KD-1"));
            device.insert(QLatin1String(c.key), QString::fromLatin1(c.value));
            instruments.append(device);
            testLab.set(QStringLiteral("instruments"), instruments);
        }
        QString error;
        EXPECT_FALSE(testLab.load(&error));
        EXPECT_TRUE(error.contains(QLatin1String(c.key)) && error.contains(QLatin1String("inside the lab file's folder")))
            << error.toStdString();
    }
}

// Only a regular lab file of at most kMaxFileBytes is read: a FIFO, a device (which never ends) and
// a folder are refused with what they are, at once.
TEST(LabFile, OnlyABoundedRegularFileIsRead)
{
    QTemporaryDir dir;
    for (const lumeroc::test::NotAFile& f : lumeroc::test::notRegularFiles(dir.path().toStdString())) {
        QString error;
        // The load runs inside the measurement because a wrong one might not fail but hang:
        // opening a FIFO without a writer can block, and reading an endless device never finishes.
        const lumeroc::test::ResourceUse use =
            lumeroc::test::measureCall([&] { EXPECT_FALSE(VirtualLab::load(QString::fromStdString(f.path), &error)); });
        EXPECT_LT(use.seconds, lumeroc::test::kHostileSeconds) << f.what;
        EXPECT_TRUE(error.contains(QString::fromStdString(f.what == "FIFO" ? "a FIFO" : "a " + f.what))) << error.toStdString();
    }
    const QString large = dir.filePath(QStringLiteral("large.json"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Setting the size gives the smallest file over the limit, by one byte, without writing its
    // content.
    ASSERT_TRUE(file.resize(VirtualLab::kMaxFileBytes + 1));
    file.close();
    QString error;
    EXPECT_FALSE(VirtualLab::load(large, &error));
    // Such a file is not JSON either, so a null result alone would prove little; the message shows
    // that the size was the reason.
    EXPECT_TRUE(error.contains(QLatin1String("larger than"))) << error.toStdString();
}
