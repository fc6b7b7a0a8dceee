#include "ColorimeterSensor.h"
#include "InstrumentControl.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using lumeroc::test::TestLab;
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

class ColorimeterSensorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        lab = testLab.load(&error);
        ASSERT_TRUE(lab) << error.toStdString();
    }

    TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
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
