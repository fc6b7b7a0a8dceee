// The ambient light page and its model: the illuminance of one reading in the spot ambient light
// mode reaches the options (the instrument's own "LUX" value before one computed from the
// spectrum; a lux of 0 is a value; a reading without any leaves the options alone), the page leaves
// with next; and every way out: no reply, a reading in another mode, an unusable reading, Previous
// with a reading on its way, a lost or failing instrument.
#include "DisplayAmbientPageModel.h"
#include "DisplayAmbientPageView.h"
#include "DisplayPageIndicator.h"
#include "PagesTestSupport.h"
#include "ScopedOverride.h"

#include "DisplayProfileOptionsInfo.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace displaytest;
using lumeroc::test::ScopedOverride;

namespace {

// An equal-energy light, 380-730 nm in steps of 10.
std::vector<double> flatSpectrum(double level)
{
    // Both ends count: (730 - 380) / 10 + 1 = 36 values.
    return std::vector<double>(36, level);
}

// One ambient reading: XYZ, and a "LUX" representation and a spectrum when given.
// A spectrum without its wavelength range is one the device library refuses to read.
TorvaneDevice::Measurement ambientReading(std::optional<std::vector<double>> lux,
                                          std::optional<std::vector<double>> spectrum, bool spectralRange = true)
{
    // Built by hand through the device library's C interface, so that a test can leave out or
    // spoil single parts of a reading.
    KvMeasurementRef raw = KvMeasurementCreate(KvConstStringCreateWithCString("SingleAmbientLight"));
    const auto add = [raw, spectralRange](const char* space, const std::vector<double>& values) {
        KvMeasurementColorRef color = KvMeasurementColorCreate(KvConstStringCreateWithCString(space));
        KvMeasurementColorSetDoubleValues(color, values.data(), values.size());
        if (spectralRange && std::string(space) == "Spectral")
            KvMeasurementColorSetAttribute(color, KvConstStringCreateWithCString("Range"),
                                           KvConstStringCreateWithCString("380,730"));
        KvMeasurementAddColor(raw, color);
        // The local reference is dropped once the colour has been added; raw itself is handed to
        // the Measurement below.
        KvRelease(color);
    };
    // Present in all these readings, so a case without lux and spectrum still has colour data,
    // just no illuminance.
    add("XYZ", {90, 95, 100});
    // An empty vector differs from nullopt: it adds a LUX representation that holds no values.
    if (lux)
        add("LUX", *lux);
    if (spectrum)
        add("Spectral", *spectrum);
    return TorvaneDevice::Measurement(raw, true);
}

// The illuminance the colour layer computes from a spectrum (the page must take it, not compute
// its own).
double spectrumLux(const std::vector<double>& spectrum)
{
    KvCT::MeasuredColorValue value(5, nullptr);
    value.setFromDeviceMeasurement(ambientReading(std::nullopt, spectrum));
    KvCT::ColorValue* held = nullptr;
    KvCT::SpectralColorValue* spectral = nullptr;
    // -2 marks a spectrum that did not come through; it fails the caller's check for a value above
    // 0 and differs from the -1 that stands for nothing stored.
    if (!value.colorValue(12, held) || !held->asSpectral(spectral))
        return -2;
    return spectral->lux();
}

// The base ambient page with a fixed text. It does not derive from SpectrelDisplayAmbientPageView,
// so that class's mode request plays no part in these tests.
class SpectrelAmbientPage : public DisplayAmbientPageView
{
public:
    using DisplayAmbientPageView::DisplayAmbientPageView;
    QString instructionText() const override { return QStringLiteral("Put the instrument on the desk."); }
};

// The member order matters. The pacing is replaced before the page is built and put back after the
// page is gone, the model needs the options, the page needs the model, and the spy needs the page.
// Members are destroyed in the reverse order.
class AmbientPage : public ::testing::Test
{
public:
    AmbientPage()
    {
        options.reset(1);
        // The mode in which a reading is accepted; a case below switches to emission to see the
        // reading refused.
        controller.currentMode = DeviceConstants::kKvDeviceModeSpotAmbientLight;
        page.controller = &controller;
    }

    // Shows the page and starts the reading with a key (any key, Escape too).
    void start()
    {
        page.showFullScreenPage();
        QTest::keyClick(&page, Qt::Key_Escape);
    }

    ScopedOverride<DisplayPacing> pacing{&DisplayPacing::exchange, fastPacing()};
    DisplayProfileOptionsInfo options;
    EmissionController controller;
    DisplayAmbientPageModel model{&options};
    AnsweringPage<SpectrelAmbientPage> page{&model, DeviceConstants::kKvDeviceIdentifierSpectrel};
    QSignalSpy changes{&page, &BaseDeviceView::sgChangePage};
};

TEST_F(AmbientPage, TheReadingsIlluminanceReachesTheOptions)
{
    // Worked out by the colour layer beforehand, so the spectrum case compares the page's result
    // with that layer and not with a number written here.
    const double computed = spectrumLux(flatSpectrum(0.01));
    ASSERT_GT(computed, 0.0);
    struct Case {
        const char* name;
        std::optional<std::vector<double>> lux;
        std::optional<std::vector<double>> spectrum;
        double stored;   // the options' value afterwards (-1: none)
    };
    // In the second row both sources are present: 120 must be stored, not the computed value. The
    // fourth row has the same spectrum without a lux, and there the computed value is expected.
    const Case cases[] = {
        {"the instrument's lux", std::vector<double>{250}, std::nullopt, 250},
        {"its lux before the spectrum's", std::vector<double>{120}, flatSpectrum(0.01), 120},
        {"a lux of 0 is a value", std::vector<double>{0}, std::nullopt, 0},
        {"from the spectrum", std::nullopt, flatSpectrum(0.01), computed},
        {"no lux at all: nothing stored, still next", std::nullopt, std::nullopt, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back for each row, so a value left by the row before cannot pass for this one. In
        // the last row the -1 must survive.
        options.ambientIlluminance = -1;
        changes.clear();
        page.answer = [&c](const QColor&, int) { return std::optional(ambientReading(c.lux, c.spectrum)); };
        start();
        ASSERT_TRUE(changes.wait(5000));
        EXPECT_EQ(changes.first().at(0).toInt(), int(PageActionNext));
        EXPECT_NEAR(options.ambientIlluminance, c.stored, 1e-9);
        EXPECT_FALSE(page.isVisible());
    }
}

TEST_F(AmbientPage, OnlyTheFirstMeasurementOfAReadingCounts)
{
    // With no answer function the page gets no automatic reply, and the test can deliver the
    // reading itself.
    page.answer = nullptr;
    start();
    // The reading is handed over only once the page has sent its command and is waiting for one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.commands == 1; }, 5000));
    // One notification with two measurements, 80 and then 500: the first is stored and the second
    // must neither overwrite it nor cause a second page change.
    page.deviceControllerDidReceiveMeasurement(&controller, {ambientReading(std::vector<double>{80}, std::nullopt),
                                                             ambientReading(std::vector<double>{500}, std::nullopt)});
    // Checked without waiting, so the page must store the value and leave within the call above.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_DOUBLE_EQ(options.ambientIlluminance, 80);
}

TEST_F(AmbientPage, EveryWayOutLeavesTheOptionsAndNeverWaitsForever)
{
    struct Case {
        const char* name;
        std::function<void(AmbientPage&)> arrange;
        bool back;   // left with previous; else stays with a message, Previous and Next enabled
    };
    const Case cases[] = {
        {"no reply",
         [](AmbientPage& t) {
             t.page.answer = nullptr;
             DisplayPacing noWait = fastPacing();
             // With 0 ms to wait, the missing reply is noticed at once instead of after the usual
             // time.
             noWait.readingTimeoutMs = 0;
             // The pacing returned here can be dropped, because the guard in the loop puts the
             // earlier one back at the end of the case.
             DisplayPacing::exchange(noWait);
         },
         false},
        {"the instrument is in another mode",
         [](AmbientPage& t) { t.controller.currentMode = DeviceConstants::kKvDeviceModeSpotEmission; }, false},
        {"a reading that cannot be used (an empty LUX value)",
         [](AmbientPage& t) {
             // The LUX entry exists but has no number in it, which must count as unusable and not
             // as a lux of 0.
             t.page.answer = [](const QColor&, int) {
                 return std::optional(ambientReading(std::vector<double>{}, std::nullopt));
             };
         },
         false},
        {"a spectrum the device library cannot read",
         [](AmbientPage& t) {
             // No lux to fall back on, and the spectrum lacks its range, so the reading yields no
             // illuminance.
             t.page.answer = [](const QColor&, int) {
                 return std::optional(ambientReading(std::nullopt, flatSpectrum(0.01), false));
             };
         },
         false},
        {"previous with the reading on its way",
         [](AmbientPage& t) {
             t.page.answer = [&t](const QColor&, int) {
                 // Queued, so the click comes from the event loop after this answer has returned,
                 // and not in the middle of the measuring command.
                 QMetaObject::invokeMethod(t.page.indicator()->previousButton(), "click", Qt::QueuedConnection);
                 return std::optional(ambientReading(std::vector<double>{300}, std::nullopt));
             };
         },
         true},
        {"the instrument is unplugged",
         [](AmbientPage& t) {
             t.page.answer = [&t](const QColor&, int) {
                 t.page.loseInstrumentLater();
                 // No reading follows, so the lost instrument alone has to end the wait.
                 return std::optional<TorvaneDevice::Measurement>();
             };
         },
         true},
        {"the instrument reports an error",
         [](AmbientPage& t) {
             t.page.answer = [&t](const QColor&, int) {
                 t.page.failLater(7);
                 return std::optional<TorvaneDevice::Measurement>();
             };
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before arrange runs, so a timeout changed by one case does
        // not reach the next.
        ScopedOverride<DisplayPacing> restored(&DisplayPacing::exchange, fastPacing());
        // No reading here gives 42, while the usable ones give 300, so a value stored by mistake
        // shows up.
        options.ambientIlluminance = 42;
        controller.currentMode = DeviceConstants::kKvDeviceModeSpotAmbientLight;
        page.answer = [](const QColor&, int) { return std::optional(ambientReading(std::vector<double>{300}, std::nullopt)); };
        changes.clear();
        // Runs after the defaults above are set, so a case changes just what makes it special.
        c.arrange(*this);
        start();
        // Either outcome ends the wait: a page change for the ways back, a message for the cases
        // that stay.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty() || !page.messageText().isEmpty(); }, 5000));
        QCoreApplication::processEvents();   // a late reading arrives now and is dropped
        EXPECT_FALSE(page.isMeasuring());
        EXPECT_DOUBLE_EQ(options.ambientIlluminance, 42);
        if (c.back) {
            ASSERT_EQ(changes.size(), 1);
            EXPECT_EQ(changes.first().at(0).toInt(), int(PageActionPrevious));
            EXPECT_FALSE(page.isVisible());
        } else {
            EXPECT_TRUE(changes.isEmpty()) << "never next without a reading";
            EXPECT_TRUE(page.isVisible());
            EXPECT_TRUE(page.indicator()->nextButton()->isEnabled()) << "Next tries again";
            EXPECT_TRUE(page.indicator()->previousButton()->isEnabled());
            // Closes the page, which also shows that Previous works from the message and lets the
            // next case begin with a new showing.
            page.indicator()->previousButton()->click();
            EXPECT_FALSE(page.isVisible());
        }
    }
}

// The return value tells whether something was stored. A value without a lux and a null pointer
// both give false and leave the -1 alone; a lux of 0 gives true and replaces it, so the model must
// not treat 0 as missing.
TEST_F(AmbientPage, TheModelStoresOnlyALux)
{
    KvCT::MeasuredColorValue none(5, nullptr);
    EXPECT_FALSE(model.storeMeasuredAmbient(&none));
    EXPECT_FALSE(model.storeMeasuredAmbient(nullptr));
    EXPECT_DOUBLE_EQ(options.ambientIlluminance, -1) << "as after a reset";
    KvCT::MeasuredColorValue dark(5, nullptr);
    dark.setLux(0);
    EXPECT_TRUE(model.storeMeasuredAmbient(&dark));
    EXPECT_DOUBLE_EQ(options.ambientIlluminance, 0);
}

} // namespace
