// Ambient light measurements as CxF3 text: what is written for each kind of measured value, and that
// it reads back equal. Every text is checked against the CxF3 core schema when the test ends.
#include "CxfTestSupport.h"
#include "CxfWrapper.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include "CorvexDisplays.h"

#include <QVector>

namespace {

// Round-trips ambient measurements through CxfWrapper. Each test fills a MeasuredColorValue, turns
// it into text with write(), then reads that text into a second MeasuredColorValue. Lux and colour
// values land in that second object, while the luminance comes back through a separate double.
// valueOf() picks one colour space out of the result for comparison. The last test also covers an
// empty measurement and unreadable text.
class AmbientCxfTest : public cxftest::DocumentTest
{
protected:
    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. After
    // a failed write the text still goes to checkDocument, and the test carries on.
    QString write(KvCT::MeasuredColorValue& measured)
    {
        QString text;
        EXPECT_TRUE(CxfWrapper::instance()->serializeAmbientMeasurementToCxf(measured, text));
        checkDocument(text);
        return text;
    }
};

QVector<double> lightSpectrum()
{
    QVector<double> s;
    // Rises evenly from 0.002 to 0.0055, so every band differs and a shifted or reordered spectrum
    // fails the comparison.
    for (int b = 0; b < 36; ++b)
        s << 0.002 + 0.0001 * b;
    return s;
}

// A missing colour space gives an empty vector, so callers assert the size before they index into
// it.
QVector<double> valueOf(const KvCT::MeasuredColorValue& measured, int colorSpace)
{
    KvCT::ColorValue* value = nullptr;
    return measured.colorValue(colorSpace, value) && value ? value->coordinates() : QVector<double>();
}

} // namespace

TEST_F(AmbientCxfTest, SpectralAndYxyWritesTheSpectrumWithBothAttributes)
{
    KvCT::MeasuredColorValue measured(5, nullptr);
    measured.addColorValue(new KvCT::SpectralColorValue(lightSpectrum(), 6));
    measured.addColorValue(new KvCT::YxyColorValue(212.5, 0.3457, 0.3585));
    measured.setLux(667.6);
    const QString text = write(measured);
    EXPECT_TRUE(text.contains(QStringLiteral("Yorin_Luminance")));
    EXPECT_TRUE(text.contains(QStringLiteral("Lux")));

    KvCT::MeasuredColorValue back(5, nullptr);
    double luminance = -1;
    ASSERT_TRUE(CxfWrapper::instance()->deSerializeAttributesFromCxf(text, back, luminance));
    EXPECT_DOUBLE_EQ(212.5, luminance);
    double lux = 0;
    ASSERT_TRUE(back.lux(lux));
    EXPECT_DOUBLE_EQ(667.6, lux);
    const QVector<double> spectrum = valueOf(back, KV_CS_SPECTRAL);
    ASSERT_EQ(36, spectrum.size());
    for (int b = 0; b < 36; ++b)
        EXPECT_NEAR(lightSpectrum()[b], spectrum[b], 1e-9) << b;
}

TEST_F(AmbientCxfTest, XyzOnlyIsWrittenAsYxyWithoutAttributes)
{
    KvCT::MeasuredColorValue measured(5, nullptr);
    measured.addColorValue(new KvCT::XYZColorValue(95.047, 100.0, 108.883));
    const QString text = write(measured);
    EXPECT_FALSE(text.contains(QStringLiteral("Yorin_Luminance")));

    KvCT::MeasuredColorValue back(5, nullptr);
    double luminance = -1;
    ASSERT_TRUE(CxfWrapper::instance()->deSerializeAttributesFromCxf(text, back, luminance));
    // The read succeeds yet leaves the starting value of -1, which is how a caller can tell that
    // the text held no luminance.
    EXPECT_EQ(-1, luminance);
    double lux = 0;
    EXPECT_FALSE(back.lux(lux));
    const QVector<double> yxy = valueOf(back, KV_CS_YXY);
    ASSERT_EQ(3, yxy.size());
    EXPECT_NEAR(100.0, yxy[0], 1e-9);
    // The chromaticities follow from the sum 95.047 + 100 + 108.883 = 303.93: x = 95.047 / 303.93
    // = 0.312727 and y = 100 / 303.93 = 0.329023.
    EXPECT_NEAR(0.312727, yxy[1], 1e-5);
    EXPECT_NEAR(0.329023, yxy[2], 1e-5);
}

TEST_F(AmbientCxfTest, YxyWithoutIlluminanceHasNoLuxAndBadTextIsRefused)
{
    KvCT::MeasuredColorValue measured(5, nullptr);
    measured.addColorValue(new KvCT::YxyColorValue(80.0, 0.31, 0.32));
    const QString text = write(measured);
    EXPECT_TRUE(text.contains(QStringLiteral("Yorin_Luminance")));
    // The quotes limit the search to Lux as a complete quoted value.
    EXPECT_FALSE(text.contains(QStringLiteral("\"Lux\"")));

    KvCT::MeasuredColorValue back(5, nullptr);
    back.setLux(12.0);
    double luminance = -1;
    ASSERT_TRUE(CxfWrapper::instance()->deSerializeAttributesFromCxf(text, back, luminance));
    EXPECT_DOUBLE_EQ(80.0, luminance);
    double lux = 0;
    ASSERT_TRUE(back.lux(lux));
    EXPECT_DOUBLE_EQ(12.0, lux);   // unchanged

    // Nothing to write, or nothing to read.
    KvCT::MeasuredColorValue empty(5, nullptr);
    // Starts non-empty so that the check below proves the failed call cleared it.
    QString none = QStringLiteral("old");
    EXPECT_FALSE(CxfWrapper::instance()->serializeAmbientMeasurementToCxf(empty, none));
    EXPECT_TRUE(none.isEmpty());
    for (const QString& bad : {QString(), QStringLiteral("<not cxf/>"), QStringLiteral("plain text")}) {
        KvCT::MeasuredColorValue target(5, nullptr);
        EXPECT_FALSE(CxfWrapper::instance()->deSerializeAttributesFromCxf(bad, target, luminance)) << bad.toStdString();
        // Refused text must leave no partly read colour value behind.
        EXPECT_EQ(0, target.colorValueCount());
    }
}
