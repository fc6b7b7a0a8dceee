// Calibration files: what is saved loads back, and a file that is not this display's, or not
// whole, leaves the state as it was.
#include "CalibrationState.h"
#include "LabDisplayController.h"
#include "Velmire.h"

#include "SaveFaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

using caldrake::CalibrationState;

namespace {

// A complete state: colour space, brightness, contrast, matrix and six LUTs.
void fill(CalibrationState& s, int seed)
{
    // Must come first: a new state has no colour space, and colorSpace() returns null until one is
    // set.
    s.setColorSpace(7);
    s.colorSpace()->setWhitePointIlluminant(0);
    s.colorSpace()->setGamma(2.2);
    // The seed makes two states tell apart: seed 1 gives a brightness of 91, seed 2 gives 92.
    s.setBrightness(90 + seed);
    s.setContrast(50);
    s.setColorMatrix({0.9, 0.01, 0, 0, 1, -0.02, 0, 0, 0.8});
    for (int stage = 0; stage < 2; ++stage)
        for (int c = 0; c < 3; ++c) {
            caldrake::Lut lut(CalibrationState::kLutSize);
            // Entries differ by seed, stage and channel, so swapped or mixed-up tables show in a
            // comparison. For seed 1, stage 1, channel 2, entry 1 is 64 + 7 + 3 + 2 = 76. The mask
            // keeps the sum within 16 bits.
            for (int i = 0; i < CalibrationState::kLutSize; ++i)
                lut[std::size_t(i)] = std::uint16_t((i * 64 + seed * 7 + stage * 3 + c) & 0xffff);
            s.setLut(stage, c, lut);
        }
}

// Gives each test a temporary folder of its own and an empty state that saves into it. The folder
// and its files are removed when the fixture is destroyed.
class CalibrationFileTest : public ::testing::Test
{
protected:
    void SetUp() override { state.setCalibrationPath(dir.path()); }
    // A complete state saved as "A" for display LM-0001: the bytes of its file.
    void saveA(QByteArray& bytes)
    {
        fill(state, 1);
        QString error;
        // A fatal assertion only returns from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well. That also needs a void function, hence
        // the bytes come back through a parameter.
        ASSERT_TRUE(state.save(QStringLiteral("A"), QStringLiteral("LM-0001"), &error)) << error.toStdString();
        QFile f(fileA());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    QString fileA() const { return dir.filePath(QStringLiteral("A.xml")); }
    QTemporaryDir dir;
    CalibrationState state;
};

} // namespace

TEST_F(CalibrationFileTest, WhatIsSavedLoadsBackForTheSameDisplayOnly)
{
    fill(state, 1);
    QString error;
    ASSERT_TRUE(state.save(QStringLiteral("Office.icc"), QStringLiteral("LM-0001"), &error)) << error.toStdString();
    // The profile's extension is replaced, not added to: Office.icc is stored as Office.xml.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Office.xml"))));

    CalibrationState other;
    other.setCalibrationPath(dir.path());
    // Filled with another seed, so that a refused load that changed even part of the state would
    // show against the bytes taken next.
    fill(other, 2);
    const QByteArray before = other.serialize();
    EXPECT_FALSE(other.load(QStringLiteral("Office.icc"), QStringLiteral("LM-0002"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("belongs to display 'LM-0001'")));
    EXPECT_EQ(other.serialize(), before);

    error.clear();
    ASSERT_TRUE(other.load(QStringLiteral("Office.icc"), QStringLiteral("LM-0001"), &error)) << error.toStdString();
    // Comparing the serialized forms covers the whole state at once, the six tables included.
    EXPECT_EQ(other.serialize(), state.serialize());
    // 90 plus the seed of the saved state, so the 92 this state held before is gone.
    EXPECT_EQ(other.brightness(), 91.0);
    EXPECT_EQ(other.colorSpace()->illuminant(), 0);
}

// The calibration keeps the profile it was saved with: loaded by its file's base name (as the
// load page does), it still names that profile, wherever the profile was saved.
TEST_F(CalibrationFileTest, ALoadedCalibrationNamesTheProfileItWasSavedWith)
{
    fill(state, 1);
    QString error;
    // Used only as a name: no profile needs to exist there, and the calibration still goes into
    // the test's folder.
    const QString profile = QStringLiteral("/home/someone/.local/share/icc/Office.icm");
    ASSERT_TRUE(state.save(profile, QStringLiteral("LM-0001"), &error)) << error.toStdString();
    CalibrationState other;
    other.setCalibrationPath(dir.path());
    ASSERT_TRUE(other.load(QStringLiteral("Office"), QStringLiteral("LM-0001"), &error)) << error.toStdString();
    // The full path comes back, although the load was given only the base name.
    EXPECT_EQ(other.profileName(), profile);
}

TEST_F(CalibrationFileTest, TheBodyIsScrambledAndTheHeaderReadable)
{
    QByteArray bytes;
    ASSERT_NO_FATAL_FAILURE(saveA(bytes));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?calibration_velkar schema=\"1.0\"?>\n"
                                 "<?display_identifier id=\"LM-0001\"?>\n"));
    // The root element must not be legible in the raw file, while view() below gives it back as
    // plain text.
    EXPECT_FALSE(bytes.contains("<Calibration"));
    QString text, error;
    ASSERT_TRUE(CalibrationState::view(fileA(), text, &error));
    EXPECT_TRUE(text.contains(QStringLiteral("<Calibration schema=\"1.0\">\n<Profile")));
}

TEST_F(CalibrationFileTest, BrokenAndIncompleteFilesAreRefused)
{
    QByteArray good;
    ASSERT_NO_FATAL_FAILURE(saveA(good));
    QString error;

    struct Case { const char* name; QByteArray bytes; const char* reason; };
    // Most cases are the good file with one change, so a refusal can be put down to that change.
    // The copies made with QByteArray(good) matter because replace() edits in place, and later
    // cases need the bytes intact.
    const Case cases[] = {
        {"cut in the body", good.left(good.size() / 2), ""},
        {"no header", good.mid(good.indexOf('\n') + 1), ""},
        {"one instruction", QByteArray("<?xml version=\"1.0\"?>\n<?calibration_velkar schema=\"1.0\"?>\n<x/>\n"),
         "Error parsing calibration file."},
        {"other schema", QByteArray(good).replace("schema=\"1.0\"", "schema=\"2.0\""), "No reader selected"},
        {"unknown instruction", QByteArray(good).replace("display_identifier", "display_identifiez"),
         "Unknown processing instruction"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same B.xml, as WriteOnly truncates what was there.
        QFile out(dir.filePath(QStringLiteral("B.xml")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        // Closing flushes the bytes, so the load below reads the whole case from disk.
        out.close();
        // A new state for each case: its colour space starts null, so finding one after the
        // refusal would mean that part of the file had been taken over.
        CalibrationState fresh;
        fresh.setCalibrationPath(dir.path());
        error.clear();
        EXPECT_FALSE(fresh.load(QStringLiteral("B"), QStringLiteral("LM-0001"), &error)) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.name << ": " << error.toStdString();
        EXPECT_FALSE(fresh.colorSpace()) << c.name;
    }
}

TEST_F(CalibrationFileTest, ProfileNamesStayInTheCalibrationFolder)
{
    fill(state, 1);
    QString error;
    // The folder parts of the name are dropped, so the file lands in the calibration folder as
    // escape.xml and not two levels up.
    ASSERT_TRUE(state.save(QStringLiteral("../../escape.icc"), QStringLiteral("LM-0001"), &error));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("escape.xml"))));
    // A name of spaces alone counts as empty.
    EXPECT_FALSE(state.save(QStringLiteral("  "), QStringLiteral("LM-0001"), &error));
    EXPECT_EQ(error, QStringLiteral("Profile filename is empty."));
    // The identifier is written inside a quoted attribute of a processing instruction; a quote or
    // "?>" in it would end that early and spoil the header, so the save is refused.
    EXPECT_FALSE(state.save(QStringLiteral("A"), QStringLiteral("LM\"?>"), &error));
}

// A calibration file is the old one or the whole new one under every fault, and a save that fails
// names the file and the system's cause.
TEST_F(CalibrationFileTest, SavedWholeOrNotAtAllAndAFailureSaysWhy)
{
    fill(state, 1);
    const QString folder = dir.filePath(QStringLiteral("saves"));
    state.setCalibrationPath(folder);
    const std::string old = "an earlier calibration\n";
    // The helper gets the target file, its earlier content and a callback that does one save. The
    // callback returns whether the save succeeded and hands over its message, from which the
    // helper judges the outcome.
    lumeroc::test::expectSaveSurvivesFaults(state.fileFor(QStringLiteral("A")).toStdString(), old,
                                            [&](std::string& message) {
                                                // Made anew for each attempt, so a message cannot
                                                // carry over from the attempt before.
                                                QString error;
                                                const bool saved = state.save(QStringLiteral("A"),
                                                                              QStringLiteral("LM-0001"), &error);
                                                message = error.toStdString();
                                                return saved;
                                            });
}

TEST(CalibrationStateValues, RangesAndSizesAreChecked)
{
    CalibrationState s;
    EXPECT_TRUE(s.setContrast(100));
    // The upper limit itself is accepted and anything above it refused. A refused value leaves the
    // earlier one in place, as the next check shows.
    EXPECT_FALSE(s.setContrast(100.5));
    EXPECT_EQ(s.contrast(), 100.0);
    // A matrix needs exactly nine coefficients.
    EXPECT_FALSE(s.setColorMatrix(std::vector<double>(8, 0.0)));
    EXPECT_FALSE(s.setColorSpace(10));
    // The contrast is set by now. Only the brightness is named, although the colour space and
    // matrix are absent too.
    EXPECT_EQ(s.missing(), QStringLiteral("brightness"));
    // Surrounding spaces are trimmed, but the trailing slash is kept.
    s.setCalibrationPath(QStringLiteral(" /tmp/x/ "));
    EXPECT_EQ(s.calibrationPath(), QStringLiteral("/tmp/x/"));
}

// A calibration file that is a FIFO, a device or a folder is refused at once, with what it is, by
// every reader of calibration files.
TEST_F(CalibrationFileTest, OnlyRegularFilesAreRead)
{
    // Opening a FIFO for reading blocks until a writer appears. There is none here, so a reader
    // that opened it before checking its type would hang the test.
    const QString fifo = dir.filePath(QStringLiteral("Fifo.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QString path;
        const char* reason;
    };
    // /dev/zero never reaches an end, so reading it whole would not finish.
    const Case cases[] = {{fifo, "a FIFO"}, {QStringLiteral("/dev/zero"), "a device"}, {dir.path(), "a folder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString text, variant, schema, identifier, error;
        EXPECT_FALSE(CalibrationState::view(c.path, text, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        // Cleared so that the message of view() cannot satisfy the check on readFileHeader().
        error.clear();
        EXPECT_FALSE(CalibrationState::readFileHeader(c.path, variant, schema, identifier, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
    QString error;
    // The load goes by profile name, so Fifo.icc leads to the Fifo.xml made above and the type
    // check is reached by that path too.
    EXPECT_FALSE(state.load(QStringLiteral("Fifo.icc"), QStringLiteral("LM-0001"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("a FIFO"))) << error.toStdString();
}

// A controller holds its calibration state from its construction: deleted, nothing can be sent
// from it; made anew, it starts empty (no colour space, no matrix).
TEST(ControllerCalibrationState, DeletedThenMadeAnew)
{
    caldrake::LabDisplayController controller;
    ASSERT_TRUE(controller.stateIsCalibrationLoaded());
    // The state is given a colour space and a matrix first; otherwise finding neither after the
    // re-creation would prove nothing.
    ASSERT_TRUE(controller.state()->setColorSpace(Velmire::DCS_NATIVE));
    ASSERT_TRUE(controller.state()->setColorMatrix({1, 0, 0, 0, 1, 0, 0, 0, 1}));

    EXPECT_TRUE(controller.deleteCalibrationState());
    EXPECT_FALSE(controller.stateIsCalibrationLoaded());
    // After the deletion state() returns null, so callers have to check it or
    // stateIsCalibrationLoaded() before using it.
    EXPECT_EQ(controller.state(), nullptr);
    EXPECT_FALSE(controller.startSendCalibration()) << "no state to send";

    ASSERT_TRUE(controller.createCalibrationState());
    ASSERT_TRUE(controller.stateIsCalibrationLoaded());
    EXPECT_EQ(controller.state()->colorSpace(), nullptr);
    std::vector<double> matrix;
    // With no matrix set the getter reports failure, which shows that the new state took nothing
    // from the deleted one.
    EXPECT_FALSE(controller.state()->colorMatrix(matrix));
}
