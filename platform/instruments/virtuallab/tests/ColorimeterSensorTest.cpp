#include "ColorimeterSensor.h"
#include "ControlFileWatch.h"
#include "InstrumentControl.h"
#include "LoadedLabTest.h"
#include "VirtualLab.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using virtuallab::ColorimeterSensor;
using virtuallab::InstrumentControl;
using virtuallab::Matrix3;
using virtuallab::Spectrum;
using virtuallab::Xyz;

namespace {

void expectXyz(const Xyz& actual, const Xyz& expected, double relative)
{
    EXPECT_NEAR(actual.X, expected.X, relative * expected.Y);
    EXPECT_NEAR(actual.Y, expected.Y, relative * expected.Y);
    EXPECT_NEAR(actual.Z, expected.Z, relative * expected.Y);
}

class ColorimeterSensorTest : public lumeroc::test::LoadedLabTest
{
};

} // namespace

TEST_F(ColorimeterSensorTest, SensorWithTheCieFunctionsNeedsNoCorrection)
{
    const virtuallab::Colorimetry& cie = lab->colorimetry();
    const ColorimeterSensor exact({cie.xbar(), cie.ybar(), cie.zbar()}, cie);
    const Spectrum light = lab->display().emission8(200, 120, 60);
    expectXyz(exact.raw(light), cie.absoluteXyz(light), 1e-12);
    const auto generic = exact.genericMatrix();
    ASSERT_TRUE(generic);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_NEAR((*generic)[i], virtuallab::kIdentity3[i], 1e-9) << i;
}

TEST_F(ColorimeterSensorTest, TechnologyMatrixCorrectsEveryMixOfItsPrimaries)
{
    const virtuallab::Colorimetry& cie = lab->colorimetry();
    const ColorimeterSensor sensor(ColorimeterSensor::defaultSensitivities(cie), cie);
    const virtuallab::DisplayTechnology* own = lab->displayTechnology(lab->display().settings().technology);
    const virtuallab::DisplayTechnology* other = lab->displayTechnology(QStringLiteral("LED_OLED"));
    ASSERT_TRUE(own && other);
    const auto matrix = sensor.matrixFor(own->primaries);
    const auto wrong = sensor.matrixFor(other->primaries);
    ASSERT_TRUE(matrix && wrong);

    const Spectrum light = lab->display().emission8(200, 120, 60);
    const Xyz truth = cie.absoluteXyz(light);
    const Xyz raw = sensor.raw(light);
    EXPECT_GT(std::abs(raw.X / (raw.X + raw.Y + raw.Z) - truth.X / (truth.X + truth.Y + truth.Z)), 0.005);
    expectXyz(virtuallab::apply(*matrix, raw), truth, 1e-9);
    const Xyz off = virtuallab::apply(*wrong, raw);
    EXPECT_GT(std::abs(off.X - truth.X) + std::abs(off.Z - truth.Z), 0.01 * truth.Y);

    // Primaries the sensor cannot tell apart give no matrix.
    EXPECT_FALSE(sensor.matrixFor({own->primaries[0], own->primaries[0], own->primaries[2]}));
}

TEST(InstrumentControl, ReadsWritesAndSurvivesBadFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("controls/G3.json"));
    InstrumentControl state = InstrumentControl::read(path);
    EXPECT_FALSE(state.diffuser);
    EXPECT_TRUE(state.attached);

    state.diffuser = true;
    state.attached = false;
    ASSERT_TRUE(state.write(path));
    const InstrumentControl back = InstrumentControl::read(path);
    EXPECT_TRUE(back.diffuser);
    EXPECT_FALSE(back.attached);
    EXPECT_FALSE(back.screen) << "held where the lab file hangs it until moved";

    // Moving the instrument on the screen, and a place that is no [x, y].
    state.screen = QPoint(640, 211);
    ASSERT_TRUE(state.write(path));
    EXPECT_EQ(InstrumentControl::read(path).screen, std::optional<QPoint>(QPoint(640, 211)));
    for (const QByteArray& place : {QByteArray("\"640,211\""), QByteArray("[640]"), QByteArray("[\"x\", 2]")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{\"diffuser\": true, \"screen\": " + place + "}");
        file.close();
        QString error;
        const InstrumentControl read = InstrumentControl::read(path, &error);
        EXPECT_FALSE(read.screen) << place.constData();
        EXPECT_TRUE(read.diffuser) << "the rest of the file still counts";
        EXPECT_TRUE(error.contains(QLatin1String("screen"))) << error.toStdString();
    }

    for (const QByteArray& bad : {QByteArray("[true]"), QByteArray(5000, ' ') + "{\"diffuser\": true}"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bad);
        file.close();
        QString error;
        const InstrumentControl read = InstrumentControl::read(path, &error);
        EXPECT_FALSE(read.diffuser);
        EXPECT_TRUE(read.attached);
        EXPECT_TRUE(error.startsWith(path)) << error.toStdString();
    }
}

// The SDKs keep what a control file read as while it is unchanged: every way a person or a test
// changes it between two looks is seen at the next look, even one that leaves its size and puts its
// modification time back, in a file that had not changed for long as in one written just now. An
// unchanged file reads as before, with the same problem named.
TEST(InstrumentControl, EveryChangeBetweenTwoLooksIsSeen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hands.json"));
    const QByteArray before = R"({"diffuser": false, "button": 1, "screen": [1]})";
    QByteArray after = R"({"diffuser": true, "button": 2, "screen": [1]})";
    after.append(QByteArray(before.size() - after.size(), ' '));
    ASSERT_EQ(after.size(), before.size());
    const auto times = [&](timespec* modified) {
        struct stat st{};
        ASSERT_EQ(0, ::stat(QFile::encodeName(path).constData(), &st));
        *modified = st.st_mtim;
    };
    const auto setTime = [&](const timespec& modified) {
        const timespec both[2] = {modified, modified};
        ASSERT_EQ(0, utimensat(AT_FDCWD, QFile::encodeName(path).constData(), both, 0));
    };
    const auto inPlace = [&](const QByteArray& contents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));   // no truncation: the same file, the same size
        ASSERT_EQ(file.write(contents), contents.size());
    };
    const auto replaced = [&](const QByteArray& contents) {
        const QString part = path + QStringLiteral(".part");
        QFile file(part);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(contents), contents.size());
        file.close();
        ASSERT_EQ(0, ::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()));
    };
    struct Change
    {
        const char* name;
        bool longUnchanged;   // the file's time set far back before the first look
        bool timeKept;        // the modification time put back after the change
        bool byRename;
    };
    for (const Change& change : {Change{"in place at once", false, false, false}, Change{"in place, time put back", false, true, false},
                                 Change{"old file in place, time put back", true, true, false},
                                 Change{"old file replaced, time put back", true, true, true},
                                 Change{"replaced at once", false, false, true}}) {
        SCOPED_TRACE(change.name);
        replaced(before);
        if (change.longUnchanged)
            setTime({1000000000, 0});
        timespec first{};
        times(&first);
        for (int look = 0; look < 2; ++look) {
            QString error;
            const auto seen = InstrumentControl::tryRead(path, &error);
            ASSERT_TRUE(seen);
            EXPECT_FALSE(seen->diffuser);
            EXPECT_EQ(seen->buttonPresses, 1);
            EXPECT_TRUE(error.contains(QLatin1String("screen"))) << "look " << look << ": " << error.toStdString();
        }
        if (change.byRename)
            replaced(after);
        else
            inPlace(after);
        if (change.timeKept)
            setTime(first);
        QString error;
        const auto seen = InstrumentControl::tryRead(path, &error);
        ASSERT_TRUE(seen);
        EXPECT_TRUE(seen->diffuser);
        EXPECT_EQ(seen->buttonPresses, 2);
        EXPECT_TRUE(error.contains(QLatin1String("screen"))) << error.toStdString();
    }
    // Gone: no state, and read() gives the defaults again.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(InstrumentControl::tryRead(path));
    EXPECT_FALSE(InstrumentControl::read(path).diffuser);
}

// The watcher threads of the simulated instruments sleep until their control file changes: a
// write in place, a replacement by rename (as InstrumentControl::write makes) and a file added
// later each end a wait long before its limit, and so does wake() from another thread. A change of
// another file of the folder does not: the wait then runs to its (short) limit.
TEST(ControlFileWatch, AChangeOfTheFileOrAWakeEndsTheWait)
{
    using namespace std::chrono;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString hands = dir.filePath(QStringLiteral("hands.json"));
    const QString other = dir.filePath(QStringLiteral("other.json"));
    InstrumentControl control;
    ASSERT_TRUE(control.write(hands));
    virtuallab::ControlFileWatch watch(hands);
    auto waited = [&](milliseconds limit) {
        const auto start = steady_clock::now();
        watch.wait(limit);
        return steady_clock::now() - start;
    };
    constexpr milliseconds kLong(60000), kShort(50);

    ++control.buttonPresses;
    ASSERT_TRUE(control.write(hands));   // before the wait: the change is kept for it
    EXPECT_LT(waited(kLong), seconds(30)) << "replaced by rename";
    {
        QFile file(hands);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"button\": 3}");
    }
    EXPECT_LT(waited(kLong), seconds(30)) << "written in place";

    ASSERT_TRUE(control.write(other));
    EXPECT_GE(waited(kShort), kShort) << "another file of the folder";
    watch.add(other);
    ASSERT_TRUE(control.write(other));
    EXPECT_LT(waited(kLong), seconds(30)) << "a file added to the watch";

    std::thread waker([&] { watch.wake(); });
    EXPECT_LT(waited(kLong), seconds(30)) << "woken";
    waker.join();
}
