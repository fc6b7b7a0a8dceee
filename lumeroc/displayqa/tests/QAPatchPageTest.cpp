// The QA patch page and its model: a whole run converts every reading with the profile's white
// and adaptation to the Lab that Little CMS computes for the same colour through the same profile;
// a profile that cannot be read, a reading that cannot be used, a reply that never comes, Cancel
// and a lost instrument all end the run as failed (the user told where there is something to
// tell), never as done, and the record keeps no half result.
#include "DisplayMeasureQAPatchesModel.h"
#include "DisplayMeasureQAPatchesView.h"
#include "DisplayQAReferenceInfo.h"
#include "PagesTestSupport.h"

#include "DeviceConstants.h"
#include "DeviceSettings.h"
#include "MeasuredColorValue.h"
#include "LabColorValue.h"
#include "MessageBoxes.h"
#include "BoxTexts.h"
#include "ScopedOverride.h"
#include "SrgbDisplayProfile.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <lcms2.h>

#include <gtest/gtest.h>

using namespace displaytest;
using lumeroc::test::ScopedOverride;

namespace {

// Must equal the luminance that the written profile carries: the first test compares the Y value
// read from the profile with it, and the simulated screen scales its readings by it.
constexpr double kWhiteLuminance = 120.0;

using lumeroc::test::writeSrgbDisplayProfile;

// The screen the profile describes: absolute XYZ of a painted colour.
std::array<double, 3> screenXyz(const QColor& c, double gain = 1.0)
{
    // The channels are made linear with a gamma of 2.2 and then go through the linear RGB to XYZ
    // matrix. Its Y row adds up to 1, so white gives Y = 120, and 132 with a gain of 1.1.
    const double r = std::pow(c.redF(), 2.2), g = std::pow(c.greenF(), 2.2), b = std::pow(c.blueF(), 2.2);
    const double Y = kWhiteLuminance * gain;
    return {Y * (0.4124564 * r + 0.3575761 * g + 0.1804375 * b), Y * (0.2126729 * r + 0.7151522 * g + 0.0721750 * b),
            Y * (0.0193339 * r + 0.1191920 * g + 0.9503041 * b)};
}

// Lab D50 of the RGB through the profile, relative colorimetric, by Little CMS.
std::array<double, 3> lcmsLab(const QString& profilePath, const QColor& c)
{
    cmsHPROFILE rgb = cmsOpenProfileFromFile(profilePath.toLocal8Bit().constData(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // Little CMS takes floating-point RGB from 0 to 1, which is what redF() and its siblings
    // return, so no scaling is needed. The relative intent maps the profile's white to L 100, the
    // same reference the model's conversion uses.
    cmsHTRANSFORM t = cmsCreateTransform(rgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    const double in[3] = {c.redF(), c.greenF(), c.blueF()};
    cmsCIELab out{};
    cmsDoTransform(t, in, &out, 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(lab);
    cmsCloseProfile(rgb);
    return {out.L, out.a, out.b};
}

// RGB targets are 0-255.
KvCT::Patch qaPatch(int r, int g, int b)
{
    return rgbPatch(r, g, b);
}

// The order matters to the tests, which address readings by index: 0 is white and 4 is the middle
// grey.
const QList<QColor> kColors = {QColor(255, 255, 255), QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255),
                               QColor(128, 128, 128), QColor(200, 120, 40)};

// Runs the real model and page against a simulated instrument that answers each painted colour
// with the XYZ of the screen the profile describes. Tests replace the answer or the profile to
// change the outcome.
class QAPatchPage : public ::testing::Test
{
public:
    QAPatchPage()
    {
        reference.activeProfilePath = writeSrgbDisplayProfile(dir.filePath("display.icc"));
        reference.displayId = 0;
        for (const QColor& c : kColors)
            reference.referencePatches << qaPatch(c.red(), c.green(), c.blue());
        page.controller = &controller;
        page.answer = [](const QColor& painted, int) { return std::optional(instrumentReading(screenXyz(painted))); };
    }

    double labOf(int index, int component) const
    {
        KvCT::MeasuredColorValue* reading = nullptr;
        KvCT::ColorValue* value = nullptr;
        KvCT::LabColorValue* lab = nullptr;
        // Each step fills the pointer that the next one uses, so the chain has to stop at the
        // first failure. The result is then -1000, far outside any Lab value, and every comparison
        // with it fails visibly.
        if (!reference.measuredPatches[index].measuredColor(5, reading) || !reading->colorValue(KV_CS_LAB, value)
            || !value->asLab(lab))
            return -1000;
        return component == 0 ? lab->L() : component == 1 ? lab->a() : lab->b();
    }

    // The order of the members is part of the setup. The folder and the fast pacing exist before
    // the page, the record before the model that holds its address, and the spies come last
    // because they attach to the page and the model. Destruction runs the other way, so the pacing
    // is restored after the page is gone.
    QTemporaryDir dir;
    ScopedOverride<DisplayPacing> pacing{&DisplayPacing::exchange, fastPacing()};
    lumeroc::test::BoxTexts boxes;
    DisplayQAReferenceInfo reference;
    EmissionController controller;
    DisplayMeasureQAPatchesModel model{&reference};
    AnsweringPage<DisplayMeasureQAPatchesView> page{&model, nullptr, DeviceConstants::kKvDeviceIdentifierSpectrel};
    QSignalSpy done{&page, &DisplayMeasureQAPatchesView::sgMeasurementsDone};
    QSignalSpy modelDone{&model, &DisplayMeasureQAPatchesModel::sgMeasurementsDone};
    QSignalSpy status{&model, &DisplayMeasureQAPatchesModel::sgStatusMessage};
};

TEST_F(QAPatchPage, AWholeRunGivesTheLabOfLittleCms)
{
    page.startPage();
    // wait() returns as soon as the signal arrives; the ten seconds are only the limit for a run
    // that hangs.
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(done.first().first().toBool());
    ASSERT_EQ(modelDone.size(), 1);
    EXPECT_TRUE(modelDone.first().first().toBool());
    EXPECT_EQ(page.commands, kColors.size());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(status.size(), kColors.size() - 1) << "a remaining-time text after every reading but the last";
    EXPECT_EQ(status.first().first().toString(), "Less than 1 minute remaining...");

    // The sizes are asserted because the loop and the index below would otherwise read past the
    // end of a short list.
    ASSERT_EQ(reference.measuredPatches.size(), kColors.size());
    ASSERT_EQ(reference.luminanceXYZ.size(), 3);
    EXPECT_NEAR(reference.luminanceXYZ[1], kWhiteLuminance, 1e-3);
    EXPECT_EQ(reference.chromaticAdaptationMatrix.size(), 9);
    for (int i = 0; i < kColors.size(); ++i) {
        SCOPED_TRACE(kColors[i].name().toStdString());
        const auto expected = lcmsLab(reference.activeProfilePath, kColors[i]);
        // The three-argument hypot is the straight-line distance in Lab, the 1976 colour
        // difference. Agreement within 0.05 shows that the white, the adaptation matrix and the
        // Lab formula are applied together as Little CMS does it.
        const double dE = std::hypot(labOf(i, 0) - expected[0], labOf(i, 1) - expected[1], labOf(i, 2) - expected[2]);
        EXPECT_LT(dE, 0.05) << labOf(i, 0) << " " << labOf(i, 1) << " " << labOf(i, 2) << " vs " << expected[0] << " "
                            << expected[1] << " " << expected[2];
    }
    EXPECT_NEAR(labOf(0, 0), 100.0, 0.01);
}

TEST_F(QAPatchPage, BrighterThanTheProfilesWhiteIsCappedAt100)
{
    // White now reads Y = 132 against the profile's 120. Without a cap its L would be 116 times
    // the cube root of 1.1, less 16, or about 103.7. The grey at index 4 rises to only about 56,
    // so the cap must not touch it.
    page.answer = [](const QColor& painted, int) { return std::optional(instrumentReading(screenXyz(painted, 1.1))); };
    page.startPage();
    ASSERT_TRUE(done.wait(10000));
    ASSERT_TRUE(done.first().first().toBool());
    EXPECT_EQ(labOf(0, 0), 100.0);
    EXPECT_LT(labOf(4, 0), 100.0);
}

// Every way a run can go wrong ends with false, never with done, and leaves no measured patches.
TEST_F(QAPatchPage, FailuresAreReportedAsFailures)
{
    struct Case
    {
        const char* name;
        // Receives the fixture and runs just before the page starts, when the defaults are in
        // place, so a case changes only what it needs.
        std::function<void(QAPatchPage&)> arrange;
        const char* told;   // part of the message the user sees; nullptr: no message (Cancel)
    };
    const Case cases[] = {
        {"no profile file", [](QAPatchPage& t) { t.reference.activeProfilePath = t.dir.filePath("missing.icc"); },
         "Failed to read the Luminance tag"},
        {"a profile without a luminance tag",
         [](QAPatchPage& t) {
             t.reference.activeProfilePath = writeSrgbDisplayProfile(t.dir.filePath("nolumi.icc"), false);
         },
         "Failed to read the Luminance tag"},
        {"a profile that is not one",
         [](QAPatchPage& t) {
             QFile file(t.dir.filePath("garbage.icc"));
             file.open(QIODevice::WriteOnly);
             // The QFile closes at the end of the lambda, which writes out the 300 bytes before
             // the run opens the profile.
             file.write(QByteArray(300, 'x'));
             t.reference.activeProfilePath = file.fileName();
         },
         "Failed to read the Luminance tag"},
        {"a reading without colour data",
         [](QAPatchPage& t) {
             t.page.answer = [](const QColor&, int) { return std::optional(instrumentReading({50, 0, 0}, "Lab")); };
         },
         ""},
        {"a reply that never comes",
         [](QAPatchPage& t) {
             // The first readings arrive and then none does, so the run already holds partial
             // results when it fails. The timeout of 0 lets the missing reply count as failed at
             // once.
             t.page.answer = [](const QColor& c, int n) {
                 return n < 3 ? std::optional(instrumentReading(screenXyz(c))) : std::nullopt;
             };
             DisplayPacing noWait = fastPacing();
             noWait.readingTimeoutMs = 0;
             DisplayPacing::exchange(noWait);
         },
         ""},
        {"the instrument is unplugged",
         [](QAPatchPage& t) {
             t.page.answer = [&t](const QColor& c, int n) {
                 if (n == 2)
                     t.page.loseInstrumentLater();
                 return std::optional(instrumentReading(screenXyz(c)));
             };
         },
         "disconnected"},
        {"Cancel with a reading on its way",
         [](QAPatchPage& t) {
             t.page.answer = [&t](const QColor& c, int n) {
                 // The queued click runs only after this function has returned its reading, so
                 // Cancel meets a reading that is already on its way.
                 if (n == 2)
                     QMetaObject::invokeMethod(t.page.cancelButton(), "click", Qt::QueuedConnection);
                 return std::optional(instrumentReading(screenXyz(c)));
             };
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A finished check from before: showing the page empties it.
        reference.measuredPatches = reference.referencePatches;
        c.arrange(*this);
        // Made anew for each case and so starts at zero, while the fixture's spy, boxes and
        // command count are shared by all cases and have to be cleared by hand.
        QSignalSpy failed(&page, &DisplayMeasureQAPatchesView::sgMeasurementFailed);
        done.clear();
        boxes.clear();
        page.commands = 0;
        page.startPage();
        ASSERT_TRUE(done.wait(10000));
        // Delivers events still queued after the first report, so a second report would be caught
        // by the count on the next line.
        QCoreApplication::processEvents();
        ASSERT_EQ(done.size(), 1) << "one report";
        EXPECT_FALSE(done.first().first().toBool());
        EXPECT_FALSE(page.isVisible());
        EXPECT_FALSE(page.isRunning());
        EXPECT_TRUE(reference.measuredPatches.isEmpty());
        if (c.told) {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].contains(QLatin1String(c.told))) << boxes[0].toStdString();
            EXPECT_EQ(failed.size(), 1);
        } else {
            EXPECT_TRUE(boxes.isEmpty());
            // Cancel shows no box, so the button's text is the trace that the click was taken.
            EXPECT_EQ(page.cancelButton()->text(), "Canceling....");
        }
        // Put the defaults back for the next case.
        reference.activeProfilePath = writeSrgbDisplayProfile(dir.filePath("display.icc"));
        page.answer = [](const QColor& painted, int) { return std::optional(instrumentReading(screenXyz(painted))); };
        // One case sets the reading timeout to 0. Left in place, it would make the cases after it
        // fail for the wrong reason.
        DisplayPacing::exchange(fastPacing());
    }
}

TEST_F(QAPatchPage, NoReferencePatches)
{
    reference.referencePatches.clear();
    page.startPage();
    // wait() counts only signals that arrive after it begins. Even a run with nothing to measure
    // has to report from the event loop; a report sent inside startPage() would let this time out.
    ASSERT_TRUE(done.wait(10000));
    EXPECT_FALSE(done.first().first().toBool());
    EXPECT_EQ(page.commands, 0);
}

TEST(QAPatchModel, ConversionRefusesUnusableInput)
{
    const QList<double> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double lab[3];
    const double d50[3] = {96.42, 100, 82.49};
    // With a reading equal to the white and an identity matrix, nothing is left to adapt, so the
    // result is exactly the white point: L 100, a and b 0. The refusals below each change one
    // argument of this accepted call.
    ASSERT_TRUE(DisplayMeasureQAPatchesModel::toDisplayD50Lab(d50, {96.42, 100, 82.49}, identity, lab));
    EXPECT_NEAR(lab[0], 100, 1e-9);
    EXPECT_NEAR(lab[1], 0, 1e-9);
    EXPECT_NEAR(lab[2], 0, 1e-9);
    // A white whose Y is 0 cannot serve as the divisor of the conversion. The next two calls pass
    // lists that are too short, two numbers for the white and three for the matrix, where three
    // and nine are needed.
    EXPECT_FALSE(DisplayMeasureQAPatchesModel::toDisplayD50Lab(d50, {96.42, 0, 82.49}, identity, lab));
    EXPECT_FALSE(DisplayMeasureQAPatchesModel::toDisplayD50Lab(d50, {96.42, 100}, identity, lab));
    EXPECT_FALSE(DisplayMeasureQAPatchesModel::toDisplayD50Lab(d50, {96.42, 100, 82.49}, {1, 0, 0}, lab));
    // A NaN compares false with everything and could slip through a simple range check into the
    // Lab values, so it has to be refused by itself.
    const double nan[3] = {std::nan(""), 1, 1};
    EXPECT_FALSE(DisplayMeasureQAPatchesModel::toDisplayD50Lab(nan, {96.42, 100, 82.49}, identity, lab));
}

} // namespace

// The remaining time after the first of 100 readings follows the default display instrument's time
// a patch: 0.9 s for the colorimeter (about 2 minutes left), 2.3 s for the spectrophotometer
// (about 4).
TEST(QAPatchRemainingTime, FollowsTheDefaultDisplayInstrument)
{
    // After the first reading 99 patches are left. 99 times 0.9 s is 89.1 s, about 1.5 minutes and
    // shown as 2; 99 times 2.3 s is 227.7 s, about 3.8 minutes and shown as 4.
    const struct {
        const char* instrument;
        const char* text;
    } cases[] = {{"Glimra", "Approximately 2 minutes remaining..."},
                 {"Spectrel", "Approximately 4 minutes remaining..."}};
    for (const auto& c : cases) {
        // Set before the model is created, because the model is given no instrument of its own
        // here and the time for each patch has to come from this setting.
        DeviceSettings::instance()->setDefaultDisplayDevice(QString::fromLatin1(c.instrument));
        DisplayQAReferenceInfo reference;
        for (int i = 0; i < 100; ++i)
            reference.referencePatches << qaPatch(i, i, i);
        DisplayMeasureQAPatchesModel model{&reference};
        QSignalSpy status{&model, &DisplayMeasureQAPatchesModel::sgStatusMessage};
        // The model is driven without a page, so no instrument and no real waiting take part.
        // Showing comes before the reading, as it does in a real run.
        model.onPageShown();
        ASSERT_TRUE(model.processMeasurement(KvCT::MeasuredColorValue(5, nullptr)));
        ASSERT_EQ(status.size(), 1);
        EXPECT_EQ(status.first().first().toString(), QLatin1String(c.text)) << c.instrument;
    }
}
