/*
 * Exercises the colour, measurement and patch classes through their public calls: device
 * measurements become values filed by condition, patches travel to and from engine colour handles,
 * and lists of patches are summed, averaged and grouped. Small builders supply the input, mostly
 * flat spectra with one value in all bands, so that expected results can be worked out by hand.
 * Tests on the ColorToolsTest fixture also look in its log for the message that a refused call
 * leaves. Two sets of integer codes run side by side and must not be confused: 2 as a measurement
 * condition is M2, while 12 as a colour space is a spectrum.
 */
#include "ColorToolsTestSupport.h"

#include "LabColorValue.h"
#include "MessageBoxes.h"
#include "MeasuredColor.h"
#include "MeasuredColorValue.h"
#include "Measurement.h"
#include "MeasurementConditionNames.h"
#include "Patch.h"
#include "PatchCollection.h"
#include "PatchVec.h"
#include "RgbColorValue.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "SpectralColorValue.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include "KvDevice.h"
#include "KvDeviceConstants.h"

#include <QApplication>
#include <QWidget>

#include <memory>

using namespace KvCT;
using colortoolstest::ColorToolsTest;

namespace {

// A device-services measurement built the way an instrument plug-in builds one.
class DeviceMeasurement
{
public:
    explicit DeviceMeasurement(const char* mode)
        : m_ref(KvMeasurementCreate(KvConstStringCreateWithCString(mode)))
    {
    }
    ~DeviceMeasurement() { KvRelease(m_ref); }

    // A null illumination or range leaves that attribute off the colour altogether, which is how
    // the emissive and ambient cases below differ from the reflective ones.
    void add(const char* space, const QVector<double>& values, const char* illumination = nullptr,
             const char* range = nullptr)
    {
        KvMeasurementColorRef color = KvMeasurementColorCreate(KvConstStringCreateWithCString(space));
        KvMeasurementColorSetDoubleValues(color, values.constData(), size_t(values.size()));
        if (illumination)
            KvMeasurementColorSetAttribute(color, kKvDeviceAttributeIllumination, KvConstStringCreateWithCString(illumination));
        if (range)
            KvMeasurementColorSetAttribute(color, KvConstStringCreateWithCString("Range"), KvConstStringCreateWithCString(range));
        KvMeasurementAddColor(m_ref, color);
        // Drops the reference from the create call. The colour is read later, through wrapper(),
        // so the measurement has to keep it alive from KvMeasurementAddColor on.
        KvRelease(color);
    }
    TorvaneDevice::Measurement wrapper() const { return TorvaneDevice::Measurement(m_ref, false); }

private:
    // The reference from KvMeasurementCreate, given up in the destructor; the object must
    // therefore outlive the use of what wrapper() returns.
    KvMeasurementRef m_ref;
};

QVector<double> flatSpectrum(int count, double value)
{
    // Parentheses are needed here: braces would select the list constructor, which takes count and
    // value as two elements.
    return QVector<double>(count, value);
}

// The target makes this patch white, not the measurement: with a reflectance of 0.8 it still
// counts as white in the averaging test.
Patch whitePatch(double reflectance, int condition)
{
    Patch patch;
    // Values passed with new are not deleted by the tests; the patch takes them over.
    patch.addTargetColor(new RgbColorValue(255, 255, 255));
    patch.addMeasuredColor(condition, new SpectralColorValue(flatSpectrum(36, reflectance), 1));
    return patch;
}

// Reflective colours are filed by their illumination attribute, so M0, M1 and M2 give conditions
// 0, 1 and 2. Emissive and ambient measurements carry no such attribute here, and their mode alone
// puts them under 5 and 4.
TEST_F(ColorToolsTest, DeviceMeasurementsBecomeMeasuredValuesUnderTheirConditions)
{
    DeviceMeasurement reflective("Reflective");
    // The range string holds the first and last wavelength. With 36 values the band width follows
    // as (730 - 380) / 35 = 10 nm.
    reflective.add("Spectral", flatSpectrum(36, 0.5), "M2", "380,730");
    reflective.add("Lab", {50, 1, 2}, "M2");
    reflective.add("Lab", {51, 1, 2}, "M2");
    reflective.add("Lab", {60, 0, 0}, "M0");
    reflective.add("Lab", {70, 0, 0}, "M1");
    MeasuredColor measured;
    ASSERT_TRUE(measured.setMeasuredColorValues(reflective.wrapper()));
    // Five colours went in, but there is one entry per condition: M0, M1 and M2.
    ASSERT_EQ(measured.size(), 3);
    MeasuredColorValue* m2 = nullptr;
    ASSERT_TRUE(measured.measuredColorValue(2, m2));
    // Three colours were given for M2 and two values remain, one spectrum and one Lab.
    EXPECT_EQ(m2->colorValueCount(), 2);
    ColorValue* value = nullptr;
    ASSERT_TRUE(m2->colorValue(1, value));
    EXPECT_EQ(value->coordinates()[0], 51);   // the later Lab of the same condition replaces the first
    ASSERT_TRUE(m2->colorValue(12, value));
    EXPECT_EQ(static_cast<SpectralColorValue*>(value)->range().count(), 36);
    MeasuredColorValue* m0 = nullptr;
    MeasuredColorValue* m1 = nullptr;
    ASSERT_TRUE(measured.measuredColorValue(0, m0) && measured.measuredColorValue(1, m1));
    EXPECT_EQ(m0->conditionName(), "M0");

    DeviceMeasurement emissive("Emissive");
    emissive.add("XYZ", {95, 100, 108});
    MeasuredColor display;
    ASSERT_TRUE(display.setMeasuredColorValues(emissive.wrapper()));
    ASSERT_TRUE(display.measuredColorValue(5, m2));

    DeviceMeasurement ambient("Ambient");
    ambient.add("LUX", {420.5});
    ambient.add("yxY", {0.33, 0.31, 80});
    MeasuredColor room;
    ASSERT_TRUE(room.setMeasuredColorValues(ambient.wrapper()));
    MeasuredColorValue* amb = nullptr;
    ASSERT_TRUE(room.measuredColorValue(4, amb));
    double lux = 0;
    ASSERT_TRUE(amb->lux(lux));
    EXPECT_EQ(lux, 420.5);
    // The LUX reading is kept apart from the colour values: lux() returns it, and the count covers
    // just the yxY colour.
    EXPECT_EQ(amb->colorValueCount(), 1);
    ASSERT_TRUE(amb->colorValue(4, value));
    // Coordinates are held in the reverse of the order in which the device gives them: {0.33,
    // 0.31, 80} in, {80, 0.31, 0.33} out.
    EXPECT_EQ(value->coordinates(), (QVector<double>{80, 0.31, 0.33}));

    // Spectra take the instrument's layout with their values: 31 bands from 400 nm, 20 nm bands.
    DeviceMeasurement layouts("Reflective");
    layouts.add("Spectral", flatSpectrum(31, 0.4), "M0", "400,700");
    layouts.add("Spectral", flatSpectrum(18, 0.6), "M1", "380,720");
    MeasuredColor laidOut;
    ASSERT_TRUE(laidOut.setMeasuredColorValues(layouts.wrapper()));
    struct Expected { int condition, bands; double first, interval, last, value; };
    // The interval is worked out from range and band count: (700 - 400) / 30 = 10 nm for 31 bands
    // and (720 - 380) / 17 = 20 nm for 18. Assuming a fixed 10 nm would misplace the second
    // spectrum.
    for (const Expected& e : {Expected{0, 31, 400, 10, 700, 0.4}, Expected{1, 18, 380, 20, 720, 0.6}}) {
        MeasuredColorValue* held = nullptr;
        ASSERT_TRUE(laidOut.measuredColorValue(e.condition, held)) << e.bands;
        SpectralColorValue* spectrum = nullptr;
        ASSERT_TRUE(held->colorValue(12, value) && value->asSpectral(spectrum)) << e.bands;
        EXPECT_EQ(spectrum->coordinates(), flatSpectrum(e.bands, e.value));
        EXPECT_EQ(spectrum->range().count(), e.bands);
        EXPECT_EQ(spectrum->range().firstWavelength, e.first);
        EXPECT_EQ(spectrum->range().interval, e.interval);
        EXPECT_EQ(spectrum->range().lastWavelength, e.last);
    }

    // An unknown mode is skipped with a note.
    DeviceMeasurement odd("Transmissive");
    odd.add("Lab", {1, 2, 3});
    MeasuredColor nothing;
    // Skipping is not a failure, so true does not promise that there are values; isEmpty() tells
    // the two apart.
    EXPECT_TRUE(nothing.setMeasuredColorValues(odd.wrapper()));
    EXPECT_TRUE(nothing.isEmpty());
    EXPECT_TRUE(log.contains("for illumination mode [Transmissive]"));
}

TEST_F(ColorToolsTest, MeasuredValuesGiveD50Lab)
{
    MeasuredColorValue measured;
    double value = 0;
    EXPECT_FALSE(measured.lux(value));
    EXPECT_FALSE(measured.colorTemperature(value));
    measured.setColorTemperature(6500);
    EXPECT_FALSE(measured.colorTemperature(value));
    EXPECT_TRUE(log.contains("MeasuredColorValue::colorTemperature(): Value not defined."));

    LabColorValue lab;
    measured.addColorValue(new LabColorValue(40, 1, 2, 3, 0));
    EXPECT_FALSE(measured.labValue(lab));
    // setColorValue() replaces the held Lab, whereas addColorValue() would append a second. The
    // sum message below confirms it, counting 2 values after the spectrum is added. The fourth
    // argument decides whether labValue() accepts the Lab: 3 is refused above and 1 is taken here.
    measured.setColorValue(new LabColorValue(41, 1, 2, 1, 0));
    ASSERT_TRUE(measured.labValue(lab));
    EXPECT_EQ(lab.L(), 41);
    measured.addColorValue(new SpectralColorValue(flatSpectrum(36, 1.0), 1));
    ASSERT_TRUE(measured.labValue(lab));
    // The spectrum now takes precedence over the stored Lab: a reflectance of 1.0 in all bands
    // gives an L of about 100, not 41.
    EXPECT_NEAR(lab.L(), 100, 0.01);

    MeasuredColorValue other;
    other.addColorValue(new LabColorValue(1, 2, 3));
    EXPECT_FALSE(measured.sum(other));
    EXPECT_TRUE(log.contains("MeasuredColorValue::sum(): sizes are different: this=2, mc=1"));
    // The sizes are compared before anything is added, so the Lab still reads 41 and not 42.
    EXPECT_EQ(measured.colorValues().first()->coordinates()[0], 41);
}

TEST_F(ColorToolsTest, PatchLocationSurvivesTheEngineRoundTrip)
{
    PatchList_t chart;
    // PatchVec works on the list it is pointed at, so chart must outlive it, and changes made
    // through vec show up in chart.
    PatchVec vec(&chart);
    vec.resize(3);
    for (int i = 0; i < 3; ++i) {
        Patch& patch = vec.at(i);
        patch.location().setPage(2);
        patch.location().setRow(3 + i);
        patch.location().setColumn(4);
        patch.location().setSampleId(17 + i);
        patch.setSampleName(QString("A%1").arg(i + 1));
        patch.addTargetColor(new LabColorValue(50.0 + i, 1, 2));
    }
    // Set to show that x does not travel with the handles: the list read back has 0.0 for this
    // patch too.
    chart[1].location().setX(12.5);
    QVector<KvColorRef> first;
    ASSERT_TRUE(vec.kvTargets(first));
    // Filling a second array keeps the handles of the first one valid.
    QVector<KvColorRef> second;
    ASSERT_TRUE(vec.kvTargets(1, second));
    for (KvColorRef color : first) {
        // Starts at a value other than 0, so that the check below proves the call wrote its
        // status.
        int status = -1;
        EXPECT_EQ(KvColorGetNumberOfCoordinates(color, &status), 3);
        EXPECT_EQ(status, 0);
    }

    PatchList_t read;
    PatchVec reader(&read);
    // The reader gets nothing but the handles, so page, row, column, sample id and name must all
    // be carried inside them.
    ASSERT_TRUE(reader.kvAddTargets(first.constData(), first.size()));
    ASSERT_EQ(read.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const PatchLocation& location = read[i].location();
        EXPECT_EQ(location.page(), 2);
        EXPECT_EQ(location.row(), 3 + i);
        EXPECT_EQ(location.column(), 4);
        EXPECT_EQ(location.sampleId(), 17 + i);
        // The name was set on the patch itself and comes back through its location.
        EXPECT_EQ(location.sampleName(), QString("A%1").arg(i + 1));
        EXPECT_EQ(location.x(), 0.0);
        // Patches read in are numbered by their position in the list.
        EXPECT_EQ(read[i].index(), i);
    }

    // A colour without a location leaves the location alone.
    PatchLocation untouched;
    untouched.setRow(9);
    const double lab[3] = {1, 2, 3};
    KvColorRef bare = KvColorCreate(lab, 3, 1, nullptr, nullptr);
    // A missing location is no error, so true does not mean that the location was filled in.
    EXPECT_TRUE(untouched.read(bare));
    EXPECT_EQ(untouched.row(), 9);
    KvColorRelease(bare);
}

TEST_F(ColorToolsTest, CombinedMeasurementsCheckEveryColour)
{
    // Adding two QVectors joins them: 72 values, the first 36 at 0.5 and the last 36 at 0.7, not
    // 36 sums of 1.2.
    QVector<double> combined = flatSpectrum(36, 0.5) + flatSpectrum(36, 0.7);
    KvColorRef good = KvColorCreate(combined.constData(), 72, 12, nullptr, nullptr);
    // The same data with a count of 36, which is one spectrum where two are expected.
    KvColorRef shortOne = KvColorCreate(combined.constData(), 36, 12, nullptr, nullptr);
    PatchList_t patches;
    PatchVec vec(&patches);
    const KvColorRef onlyGood[] = {good};
    ASSERT_TRUE(vec.kvAddCombinedMeasurements(onlyGood, 1));
    MeasuredColorValue* m2 = nullptr;
    MeasuredColorValue* m0 = nullptr;
    // The first half of a combined colour is filed under M2 and the second under M0. Swapping them
    // would still give two valid spectra, so the differing values 0.5 and 0.7 are what reveals the
    // order.
    ASSERT_TRUE(patches[0].measuredColor(2, m2) && patches[0].measuredColor(0, m0));
    EXPECT_EQ(m2->colorValues().first()->coordinates(), flatSpectrum(36, 0.5));
    EXPECT_EQ(m0->colorValues().first()->coordinates(), flatSpectrum(36, 0.7));

    // A later colour of 36 coordinates is refused instead of being read into room for 72.
    PatchList_t more;
    PatchVec second(&more);
    const KvColorRef mixed[] = {good, shortOne};
    EXPECT_FALSE(second.kvAddCombinedMeasurements(mixed, 2));
    EXPECT_TRUE(log.contains("Unsupported coordinate count (36)"));
    // A patch is left in the list after the failure, so a caller that gets false cannot assume its
    // list is unchanged.
    EXPECT_EQ(more.size(), 1);
    KvColorRelease(good);
    KvColorRelease(shortOne);
}

TEST_F(ColorToolsTest, MeasuredValuesAtAnIndexTakeTheFirstAcceptedKind)
{
    // Each patch's measured value at index 1 (the second condition it was measured under): a Lab value
    // then a spectrum; asking for spectra passes the Lab by.
    PatchList_t patches;
    for (int i = 0; i < 3; ++i) {
        patches.append(Patch());
        patches[i].addMeasuredColor(0, new LabColorValue(10.0 * i, 0, 0));
        // The last patch is measured under condition 0 alone, so it has an index 0 but no index 1.
        if (i < 2) {
            patches[i].addMeasuredColor(2, new LabColorValue(50, 1, 2));
            // Joins the entry for condition 2 made by the line above, instead of starting another
            // one. The entry then holds the Lab first and the spectrum second.
            patches[i].addMeasuredColorValue(2, new SpectralColorValue(flatSpectrum(36, 0.1 * (i + 1)), 1));
        }
    }
    PatchVec vec(&patches);
    QVector<KvColorRef> colors;
    // The first argument is a position among a patch's measurements and not a condition code:
    // position 1 here is condition 2.
    EXPECT_TRUE(vec.kvMeasuredValuesAt(0, ColorTypeList(QVector<int>{1}), colors));
    ASSERT_EQ(3, colors.size());
    int status = -1;
    double lab[3];
    KvColorGetCoordinates(colors[2], lab, &status);
    // The third patch was given L = 10.0 * 2.
    EXPECT_EQ(20.0, lab[0]);

    // The third patch has no value at index 1: false, with the first two patches' spectra.
    colors.clear();
    EXPECT_FALSE(vec.kvMeasuredValuesAt(1, ColorTypeList(QVector<int>{12}), colors));
    ASSERT_EQ(2, colors.size());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(12, KvColorGetColorSpace(colors[i], &status));
        std::vector<double> values(36);
        KvColorGetCoordinates(colors[i], values.data(), &status);
        EXPECT_DOUBLE_EQ(0.1 * (i + 1), values[0]);
    }
    // A kind none of them has.
    colors.clear();
    // Index 0 holds just a Lab in these patches and the list accepts only spectra, so nothing is
    // collected.
    EXPECT_FALSE(vec.kvMeasuredValuesAt(0, ColorTypeList(QVector<int>{12}), colors));
    EXPECT_TRUE(colors.isEmpty());
}

TEST_F(ColorToolsTest, AccumulatingMeasurementFiles)
{
    // Builds the patches of one measurement file, with the same flat spectrum under each condition
    // listed.
    auto file = [](int patches, QList<int> conditions, double value) {
        PatchList_t list;
        for (int i = 0; i < patches; ++i) {
            Patch patch;
            for (int condition : conditions)
                patch.addMeasuredColor(condition, new SpectralColorValue(flatSpectrum(36, value), 1));
            list.append(patch);
        }
        return list;
    };
    PatchList_t total;
    PatchVec vec(&total);
    QString error;
    // The empty total takes over the first file. Its patch count and its conditions then become
    // the pattern that later files must match.
    ASSERT_TRUE(vec.accumulateMeasurements(file(10, {0, 2}, 0.2), error));
    EXPECT_EQ(total.size(), 10);
    ASSERT_TRUE(vec.accumulateMeasurements(file(10, {0, 2}, 0.4), error));
    EXPECT_FALSE(vec.accumulateMeasurements(file(9, {0, 2}, 0.4), error));
    EXPECT_TRUE(error.endsWith("Expected: 10\nFound: 9"));
    EXPECT_FALSE(vec.accumulateMeasurements(file(10, {2}, 0.4), error));
    // The patch count matches this time, so the conditions are what refuses the file; the message
    // joins their names with a slash.
    EXPECT_TRUE(error.endsWith("Expected: M0/M2\nFound: M2")) << error.toStdString();
    // An empty file is accepted and changes nothing. It also clears error, which still held the
    // text of the refusal before it.
    EXPECT_TRUE(vec.accumulateMeasurements(PatchList_t(), error));
    EXPECT_TRUE(error.isEmpty());

    EXPECT_FALSE(vec.divideMeasurements(0));
    EXPECT_TRUE(log.contains("PatchVec::divideMeasurements(): Attempted to divide by zero"));
    EXPECT_TRUE(vec.divideMeasurements(1));
    // The caller keeps count of the files it has added and passes that count as the divisor; two
    // were accepted above.
    ASSERT_TRUE(vec.divideMeasurements(2));
    MeasuredColorValue* m0 = nullptr;
    ASSERT_TRUE(total[5].measuredColor(0, m0));
    // (0.2 + 0.4) / 2 = 0.3. Had either refused file been added in part, the mean would be off.
    // The tolerance is there because these decimals have no exact binary form.
    EXPECT_NEAR(m0->colorValues().first()->coordinates()[10], 0.3, 1e-12);
}

TEST_F(ColorToolsTest, AccumulationRefusesMeasurementsThatDoNotAdd)
{
    // Same patches and conditions, but not the same values: nothing is added and the user is told.
    auto file = [](int bands, bool withLab) {
        PatchList_t list;
        for (int i = 0; i < 3; ++i) {
            Patch patch;
            patch.addMeasuredColor(2, new SpectralColorValue(flatSpectrum(bands, 0.5), WavelengthRange(bands, 380, 10), 1));
            MeasuredColorValue* measured = nullptr;
            // Gives a pointer to the entry inside the patch, so the Lab below lands in the patch
            // itself and is there when the patch is appended.
            patch.measuredColor(2, measured);
            if (withLab)
                measured->addColorValue(new LabColorValue(50, 0, 0));
            list.append(patch);
        }
        return list;
    };
    PatchList_t total;
    PatchVec vec(&total);
    QString error;
    ASSERT_TRUE(vec.accumulateMeasurements(file(36, true), error));
    EXPECT_FALSE(vec.accumulateMeasurements(file(36, false), error));
    EXPECT_TRUE(error.startsWith("All files must contain the same measurement values.")) << error.toStdString();
    // The number in brackets is the count of coordinates, so a spectrum shows its bands and a Lab
    // shows 3.
    EXPECT_TRUE(error.endsWith("Expected: spectral (36), Lab (3)\nFound: spectral (36)")) << error.toStdString();
    // The kinds of value match here and the band counts do not, 31 against 36. Comparing colour
    // spaces alone would let this file through.
    EXPECT_FALSE(vec.accumulateMeasurements(file(31, true), error));
    EXPECT_TRUE(error.endsWith("Found: spectral (31), Lab (3)")) << error.toStdString();
    // The running total is as it was: one file, no partial sums.
    for (const Patch& patch : total) {
        MeasuredColorValue* measured = nullptr;
        ASSERT_TRUE(patch.measuredColor(2, measured));
        EXPECT_EQ(measured->colorValues().first()->coordinates(), flatSpectrum(36, 0.5));
        EXPECT_EQ(measured->colorValues().last()->coordinates(), (QVector<double>{50, 0, 0}));
    }
    ASSERT_TRUE(vec.accumulateMeasurements(file(36, true), error));
    ASSERT_TRUE(vec.divideMeasurements(2));
    MeasuredColorValue* measured = nullptr;
    ASSERT_TRUE(total[2].measuredColor(2, measured));
    // 0.5 + 0.5 halved is exact in binary, so plain equality can be used here.
    EXPECT_EQ(measured->colorValues().first()->coordinates(), flatSpectrum(36, 0.5));

    // The measured values themselves refuse a sum of different values without touching either.
    MeasuredColorValue spectral(2, nullptr), lab(2, nullptr);
    spectral.addColorValue(new SpectralColorValue(flatSpectrum(36, 0.5), 1));
    lab.addColorValue(new LabColorValue(50, 0, 0));
    // Both hold one value under the same condition, so a check of the sizes would pass; the kinds
    // of value have to be compared as well.
    EXPECT_FALSE(spectral.sum(lab));
    EXPECT_EQ(spectral.colorValues().first()->coordinates(), flatSpectrum(36, 0.5));
}

// No correction between two different standards is known: a change of standard leaves every
// spectrum, its standard and the values derived from it as they were (never relabelled), and is no
// failure.
TEST_F(ColorToolsTest, ACalibrationChangeWithoutAKnownConversionLeavesTheSpectraAlone)
{
    auto chart = [] {
        PatchList_t list;
        Patch patch;
        patch.addMeasuredColor(2, new SpectralColorValue(flatSpectrum(36, 0.5), 3)); // KVDI
        MeasuredColorValue* measured = nullptr;
        patch.measuredColor(2, measured);
        // These numbers are not what a flat spectrum of 0.5 would give, so a recalculation from
        // the spectrum would be noticed.
        measured->addColorValue(new XYZColorValue(1, 2, 3));
        list.append(patch);
        return list;
    };
    // The chart's own standard, 3, is left out since that would be no change. Each target starts
    // from a new chart, so no result can leak into the next round.
    for (int target : {1, 2, 5, 4, 0}) {
        SCOPED_TRACE(target);
        PatchList_t patches = chart();
        PatchVec vec(&patches);
        EXPECT_TRUE(vec.convertCalibration(target));
        MeasuredColorValue* measured = nullptr;
        ColorValue* value = nullptr;
        SpectralColorValue* spectrum = nullptr;
        ASSERT_TRUE(patches[0].measuredColor(2, measured));
        ASSERT_TRUE(measured->colorValue(KV_CS_SPECTRAL, value) && value->asSpectral(spectrum));
        EXPECT_EQ(spectrum->calibrationStandard(), 3);
        EXPECT_EQ(spectrum->coordinates(), flatSpectrum(36, 0.5));
        ASSERT_TRUE(measured->colorValue(KV_CS_XYZ, value));
        EXPECT_EQ(value->coordinates(), (QVector<double>{1, 2, 3}));
    }
    EXPECT_FALSE(log.contains("could not be converted"));
}

TEST_F(ColorToolsTest, SettingTargetsTwiceKeepsOneOfEachSpace)
{
    PatchList_t chart;
    PatchVec vec(&chart);
    vec.resize(2);
    const double rgb[2][3] = {{10, 20, 30}, {40, 50, 60}};
    KvColorRef colors[2];
    for (int i = 0; i < 2; ++i)
        colors[i] = KvColorCreate(rgb[i], 3, KV_CS_RGB, nullptr, nullptr);
    ASSERT_TRUE(vec.kvSetTargets(colors, 2));
    const double other[3] = {70, 80, 90};
    KvColorRelease(colors[1]);
    colors[1] = KvColorCreate(other, 3, KV_CS_RGB, nullptr, nullptr);
    // Both patches already have an RGB target from the first call. The second call must replace
    // it, for patch 0 with the same colour and for patch 1 with a new one.
    ASSERT_TRUE(vec.kvSetTargets(colors, 2));
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(chart[i].targetColors().size(), 1) << i;
        // The owner must be the patch at its place in the list, not a temporary copy of it.
        EXPECT_EQ(chart[i].targetColors().first()->owner(), &chart[i]);
        KvColorRelease(colors[i]);
    }
    EXPECT_EQ(chart[1].targetColors().first()->coordinates(), (QVector<double>{70, 80, 90}));
}

TEST_F(ColorToolsTest, WhitePatchesAverage)
{
    PatchList_t chart{whitePatch(0.8, 2), whitePatch(0.9, 2), whitePatch(1.0, 2)};
    Patch grey;
    grey.addTargetColor(new RgbColorValue(128, 128, 128));
    grey.addMeasuredColor(2, new SpectralColorValue(flatSpectrum(36, 0.2), 1));
    // Placed between the white patches, so that they must be picked by target and not by position.
    // Counting the grey would pull the mean from 0.9 down to (0.8 + 0.2 + 0.9 + 1.0) / 4 = 0.725.
    chart.insert(1, grey);
    PatchVec vec(&chart);
    Patch average;
    ASSERT_TRUE(vec.averageWhitePatches(average, 5));
    ASSERT_EQ(average.measurementCount(), 1);
    MeasuredColorValue* m2 = nullptr;
    ASSERT_TRUE(average.measuredColor(2, m2));
    for (double v : m2->colorValues().first()->coordinates())
        EXPECT_NEAR(v, 0.9, 1e-12);

    // A patch without a target of the space fails before any average.
    EXPECT_FALSE(vec.averageWhitePatches(average, 9));
    EXPECT_TRUE(log.contains("Target from colorspace 9 not found."));

    // No white patch: the reason goes to the caller, for its page to show; no box of its own.
    PatchList_t greys{grey};
    PatchVec noWhite(&greys);
    // Has to be in place before the call, so that its empty list shows that no box was opened.
    const lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
    QString failure;
    EXPECT_FALSE(noWhite.averageWhitePatches(average, 5, &failure));
    EXPECT_EQ(failure, QStringLiteral("No white patches found."));
    EXPECT_EQ(boxes.kindedTexts(), QStringList());
}

TEST_F(ColorToolsTest, PatchCopiesOwnTheirValues)
{
    Patch patch;
    patch.setIndex(4);
    patch.location().setPage(1);
    patch.addTargetColor(new RgbColorValue(1, 2, 3));
    patch.addMeasuredColor(2, new LabColorValue(50, 0, 0));
    // The copy clones its values and makes itself their owner. Sharing them would leave two
    // patches holding the same pointers.
    Patch copy(patch);
    EXPECT_EQ(copy.index(), 4);
    ColorValue* mine = nullptr;
    ColorValue* theirs = nullptr;
    ASSERT_TRUE(patch.targetColor(mine) && copy.targetColor(theirs));
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(theirs->owner(), &copy);
    MeasuredColorValue* measured = nullptr;
    ASSERT_TRUE(copy.measuredColor(2, measured));
    EXPECT_EQ(measured->owner(), &copy);
    // The owner is renewed on both levels, on the measured value and on the colours within it.
    EXPECT_EQ(measured->colorValues().first()->owner(), &copy);

    // Same colour space: replaced; addTargetColor appends.
    RgbColorValue other(4, 5, 6);
    // The argument is a local object, so setTargetColor() has to copy it, whereas addTargetColor()
    // takes over the pointer it is given.
    patch.setTargetColor(&other);
    EXPECT_EQ(patch.targetColors().size(), 1);
    patch.addTargetColor(new RgbColorValue(7, 8, 9));
    EXPECT_EQ(patch.targetColors().size(), 2);
    // Replaces the entry with the same condition, 2, so the count stays at 1.
    patch.setMeasuredColor(new MeasuredColorValue(2, nullptr));
    EXPECT_EQ(patch.measurementCount(), 1);

    EXPECT_EQ(measurementConditionNameList({0, 2}, 2), (QStringList{"M0", "M2"}));
    // Condition 4 has no name in style 3. The list holds a marker for it instead of leaving it
    // out.
    EXPECT_EQ(measurementConditionNameList({4}, 3), (QStringList{"<error>"}));
}

TEST_F(ColorToolsTest, MeasurementConditionNamesLookUpBothWays)
{
    MeasurementConditionNames* names = MeasurementConditionNames::instance();
    // Styles 0 and 4 have no table: the fallback; the file form names neither ambient nor emissive.
    EXPECT_EQ(names->name(0, 4, "fb"), "fb");
    EXPECT_EQ(names->name(0, 0, "fb"), "fb");
    EXPECT_EQ(names->name(4, 3, "fb"), "fb");
    EXPECT_EQ(names->name(5, 3, "fb"), "fb");
    EXPECT_EQ(names->name(2, 1), "M2 (UV Excluded)");
    struct Case { const char* text; int style; int code; };
    // Matching is exact within one style: a short form, another letter case or a trailing space
    // gives -1.
    const Case cases[] = {{"UV included [M0]", 3, 0}, {"M0", 3, -1}, {"uv included [m0]", 3, -1},
                          {"Custom", 1, 3},          {"?", 2, -1},  {"Esv", 2, 5},
                          {"UV included [M0] ", 3, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(names->conditionForName(c.text, c.style), c.code) << c.text << " style " << c.style;
    EXPECT_EQ(names->selectableConditions(), (QList<int>{0, 1, 2, 4, 5}));
    // Code 3 has a name, "Custom" in style 1, yet it is not offered for selection.
    EXPECT_FALSE(names->selectableConditions().contains(3));
    EXPECT_EQ(names->illuminationConditions().value(1, -1), 1);
    EXPECT_EQ(names->illuminationConditions().value(7, -1), -1);
}

TEST_F(ColorToolsTest, PatchListQuestions)
{
    PatchList_t list;
    PatchVec vec(&list);
    // An empty list has no first target, and 29 is reported in its place.
    EXPECT_EQ(vec.firstTargetColorSpace(), 29);
    EXPECT_FALSE(vec.hasTargetColorSpace(5));
    EXPECT_EQ(vec.findTarget(nullptr, -1), -1);
    list << whitePatch(0.9, 0) << whitePatch(0.9, 2);
    // Conditions 0 and 2 both occur in the list, but no patch has both. It is not enough that the
    // list as a whole covers them.
    EXPECT_FALSE(vec.hasMeasurementConditions(QList<int>{0, 2}));
    EXPECT_TRUE(vec.hasTargetWhitePatch(nullptr));
    // 255.05 against 255: the target comparison allows a small difference.
    RgbColorValue probe(255, 255, 255.05);
    EXPECT_EQ(vec.findTarget(&probe, 1), 1);
    EXPECT_EQ(vec.findTarget(&probe, -1), -1);
    list[1].clearTargetColors();
    QVector<KvColorRef> colors;
    EXPECT_FALSE(vec.kvTargets(colors));
    // The first patch's colour stays in the array although the call fails at the second, so a
    // caller must go by the result and not by whether colours arrived.
    EXPECT_EQ(colors.size(), 1);
}

TEST(PatchCollectionTest, GroupsAndTheFlatList)
{
    auto patches = [](int count) {
        PatchList_t list;
        for (int i = 0; i < count; ++i) {
            Patch patch;
            patch.setIndex(i);
            list.append(patch);
        }
        return list;
    };
    PatchCollection collection;
    for (const QString& name : {kGroupCore, kGroupImage, kGroupSpot, kGroupSorvanta})
        EXPECT_EQ(collection.groupCount(name), 0);
    // The group of all patches is not stored like the others.
    EXPECT_FALSE(collection.hasGroup(kGroupAll));

    collection.setAllPatches(patches(20));
    // With no group sizes to go by, the whole list goes to the core group.
    EXPECT_EQ(collection.groupCount(kGroupCore), 20);
    collection.setAllPatches(patches(30));
    // Once sizes exist they are kept: 20 of the 30 patches fit and the rest are dropped.
    EXPECT_EQ(collection.patches().size(), 20);

    PatchCollection source;
    source.setGroup(kGroupCore, patches(10));
    source.setGroup(kGroupImage, patches(4));
    source.setGroup(kGroupSpot, patches(2));
    PatchCollection copy;
    copy.assign(source);
    // The flat list is dealt out by the group sizes taken from source: 10 + 4 + 2 = 16.
    copy.setAllPatches(patches(16));
    EXPECT_EQ(copy.groupCount(kGroupCore), 10);
    EXPECT_EQ(copy.groupCount(kGroupImage), 4);
    EXPECT_EQ(copy.groupCount(kGroupSpot), 2);
    // Position 10 is the first image patch. It had index 0 in source, so 10 proves that the new
    // patches replaced the old.
    EXPECT_EQ(copy.patches()[10].index(), 10);

    PatchCollection order;
    order.setGroup(kGroupCore, patches(2));
    order.setGroup(kGroupSpot, PatchList_t{Patch()});
    PatchList_t sorvanta = patches(1);
    sorvanta[0].setIndex(99);
    order.setGroup(kGroupSorvanta, sorvanta);
    ASSERT_EQ(order.patches().size(), 4);
    // Set last, this group still comes before the spot patches: the flat order is fixed and does
    // not follow the order of the calls.
    EXPECT_EQ(order.patches()[2].index(), 99);
    order.removeGroup(kGroupImage);
    EXPECT_FALSE(order.hasGroup(kGroupImage));
    order.clear();
    // clear() brings back the group just removed, so hasGroup() does not tell whether a group has
    // patches.
    EXPECT_TRUE(order.hasGroup(kGroupImage));
}

} // namespace

namespace {

TEST_F(ColorToolsTest, ColourListsAndTypeSearches)
{
    Color list;
    list.append(new LabColorValue(50, 0, 0));
    list.append(new XYZColorValue(1, 2, 3));
    XYZColorValue given(4, 5, 6);
    list.setColorValue(&given);
    ASSERT_EQ(list.size(), 2);
    // The XYZ is replaced in its place by a copy, so the caller's local object stays its own.
    EXPECT_NE(list[1], &given);
    EXPECT_EQ(list[1]->coordinates(), given.coordinates());

    Color spectrumFirst;
    spectrumFirst.append(new SpectralColorValue(flatSpectrum(36, 0.5), 1));
    spectrumFirst.append(new XYZColorValue(1, 2, 3));
    ColorValue* found = nullptr;
    // The order of the values held decides, not the order of the codes asked for: the spectrum is
    // first in the list, though 12 is the second code.
    ASSERT_TRUE(spectrumFirst.findColorValue(ColorTypeList({0, 12}), found));
    EXPECT_EQ(found->colorSpace(), 12);

    ColorTypeList repeated(QVector<int>{1, 0, 1});
    ColorTypeList copy(repeated);
    // A repeated code is dropped and the first occurrence keeps its place.
    EXPECT_EQ(copy.codes(), (QVector<int>{1, 0}));

    Color empty;
    // With nothing to show, the result is white and one message is logged.
    EXPECT_EQ(empty.displayRGB(12, 0), QColor(255, 255, 255));
    EXPECT_EQ(log.count("Color::displayRGB(): No color values."), 1);

    // Copies of a measured value have no owner and hold clones.
    Patch patch;
    patch.addMeasuredColor(0, new XYZColorValue(1, 2, 3));
    MeasuredColorValue* measured = nullptr;
    ASSERT_TRUE(patch.measuredColor(0, measured));
    MeasuredColorValue copied(*measured);
    // Unlike a copied Patch, which becomes the owner of its clones, a measured value copied alone
    // belongs to no patch.
    EXPECT_EQ(copied.owner(), nullptr);
    EXPECT_NE(copied.colorValues().first(), measured->colorValues().first());
    EXPECT_EQ(copied.colorValues().first()->owner(), nullptr);
}

} // namespace
