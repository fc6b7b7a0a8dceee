// Test charts with their measurements through CxF3 text, measurement blocks, calibration standards and
// profile parameters as CxF3.
#include "ColorValue.h"
#include "CxfTestSupport.h"
#include "Cxf3PatchSetFile.h"
#include "Cxf3PatchSetFile1_1.h"
#include "CxfEngineString.h"
#include "CxfWrapper.h"
#include "Exception.h"
#include "ImportDeclareAndConvertDialog.h"
#include "LightingInfo.h"
#include "OBCInfo.h"
#include "ProfileSettingsInfo.h"
#include "TempHome.h"
#include "TestChartInfo.h"

#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchVec.h"
#include "ProfilesDirectory.h"
#include "SpectralColorValue.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <lcms2.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

// Fixes the shared helper's values for this file: the base is 0.1, conditions do not differ by a
// step, and the brightener effect is on. Band 0 of patch 3 under M2 is therefore 0.1 + 0.01 * 3 =
// 0.13, the number several tests below expect.
PatchList_t measuredPatches(int n, const QList<int>& conditions)
{
    return cxftest::measuredPatches(n, conditions, 0.1, 0.0, true);
}

// Wraps the patch in a list of one, because the getter that selects by colour type works on patch
// lists. The result is -1 when the patch has no measurement under the condition or none that is
// spectral; the spectra written here are positive, so the two cannot be confused.
double firstSpectralBand(const KvCT::Patch& patch, int condition)
{
    KvCT::MeasuredColorValue* value = nullptr;
    if (!patch.measuredColor(condition, value) || !value)
        return -1;
    QVector<KvColorRef> list;
    PatchList_t one{patch};
    if (!KvCT::PatchVec(&one).kvMeasurementsOfTypes(condition, KvCT::ColorTypeList({KV_CS_SPECTRAL}), list) || list.isEmpty())
        return -1;
    double values[36] = {};
    KvColorGetCoordinates(list[0], values, nullptr);
    return values[0];
}

// Takes over the profile: the handle is closed whether or not saving worked, so callers can pass a
// newly created profile directly and must not use it afterwards.
bool saveProfile(cmsHPROFILE profile, const QString& path)
{
    const bool saved = cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
    cmsCloseProfile(profile);
    return saved;
}

// Points the program's reference-profile folder elsewhere for as long as it lives.
struct ProgramProfiles : lumeroc::test::ScopedOverride<QString> {
    // The base gets a getter beside the setter because this setter returns nothing to restore
    // from, unlike setCalibrationAnswer, which hands back the answer it replaced.
    explicit ProgramProfiles(const QString& folder)
        : ScopedOverride([] { return ProfilesDirectory::instance()->programProfilesFolder(); },
                         [](const QString& next) { ProfilesDirectory::instance()->setProgramProfilesFolder(next); }, folder)
    {
    }
};

class CxfWrapperTest : public cxftest::DocumentTest
{
};

} // namespace

// Writes a measured chart as CxF3 text and reads it back by two routes: as a chart, and as bare
// measurements from an engine stream. The first takes the standard as recorded, while the second
// puts the calibration question before it settles one.
TEST_F(CxfWrapperTest, MeasuredChartsRoundTripWithTheirConditionsAndStandard)
{
    struct Case {
        QList<int> conditions;
        QString group;
    };
    // The group serves only as the trace label. What changes the document is the list of
    // conditions: M0 together with M2, or M2 alone.
    const Case cases[] = {{{0, 2}, CxfWrapper::uvMeasurementType}, {{2}, CxfWrapper::measurementType}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group.toStdString());
        TestChartInfo chart;
        chart.setColorSpace(ChartColorSpaceCMYK);
        chart.setTitleString(QStringLiteral("Measured"));
        chart.setCalibrationStandard(2); // HKDI
        chart.setPatches(measuredPatches(4, c.conditions), QStringLiteral("All"));
        // With 3 the measurements are written along with the targets; with 1, as in
        // ChartsWithoutPatchesOrMeasurements, the spectra are left out.
        const QString text = CxfWrapper::instance()->serializeTestChartInfoToCxf(chart, 3);
        ASSERT_FALSE(text.isEmpty());
        checkDocument(text);

        // The chart reader: targets, settings and the standard (recorded where the writer put it).
        TestChartInfo back;
        ASSERT_TRUE(CxfWrapper::instance()->deSerializeTestChartInfoFromCxf(text, back, WorkflowPrinterProfileDod, StepTestChart));
        EXPECT_EQ(4, back.patchCount());
        EXPECT_EQ(QStringLiteral("Measured"), back.titleString());
        EXPECT_EQ(2, back.calibrationStandard());

        // The measurement reader of an open stream. HKDI is not the recommended standard: the user
        // keeps the measurements in theirs.
        QString question;
        // Making the target equal to the source asks for no conversion. The callback writes to
        // `question`, which is declared first and so outlives it.
        const cxftest::CalibrationAnswer keep([&](const CxfWrapper::CalibrationQuestion& posed, int& target, int& source) {
            question = posed.message;
            target = source;
            return true;
        });
        const QByteArray utf8 = text.toUtf8();
        KvStreamHandle stream = KvCxf3OpenStream(nullptr);
        ASSERT_TRUE(KvCxf3ReadStream(stream, utf8.constData(), nullptr));
        PatchList_t patches;
        QMap<QString, QString> attributes;
        int standard = -1;
        // The false and the -1 are the anchor flag and the conversion target, which
        // ReadingMeasurementsSettlesTheirStandard varies.
        ASSERT_TRUE(CxfWrapper::instance()->deSerializeMeasurementsFromCxf(stream, patches, attributes, standard, false,
                                                                           -1, WorkflowPrinterProfileDod));
        // Closed before the patches are examined, so the values checked below cannot depend on an
        // open stream.
        KvCxf3CloseStream(stream, nullptr);
        ASSERT_EQ(4, patches.size());
        EXPECT_FALSE(question.isEmpty());
        EXPECT_EQ(2, standard);
        EXPECT_EQ(QStringLiteral("Measured"), attributes.value(QStringLiteral("TitleString")));
        EXPECT_NEAR(0.13, firstSpectralBand(patches[3], 2), 1e-12);
        // Only the first case was measured under M0, where the brightener effect adds 0.05 to the
        // first 8 bands: 0.13 + 0.05 = 0.18.
        if (c.conditions.contains(0)) {
            EXPECT_NEAR(0.18, firstSpectralBand(patches[3], 0), 1e-12);
        }
    }
}

// The overload that takes text fills patches the caller has already listed, whereas the stream
// overload appends its own. Four colours into four listed patches succeed, and four into three
// fail.
TEST_F(CxfWrapperTest, MeasurementTextIntoTheListedPatches)
{
    // The charts differ only in their conditions, so a different outcome comes from the kind of
    // measurements in the text.
    auto measuredText = [](const QList<int>& conditions) {
        TestChartInfo chart;
        chart.setColorSpace(ChartColorSpaceCMYK);
        chart.setTitleString(QStringLiteral("Listed"));
        chart.setPatches(measuredPatches(4, conditions), QStringLiteral("All"));
        return CxfWrapper::instance()->serializeTestChartInfoToCxf(chart, 3);
    };
    struct Case {
        const char* what;
        QString text;
        int listed;
        // Two separate expectations, because a failed read can still deliver attributes: with too
        // few listed patches the title arrives although the measurements are refused.
        bool read, attributes;
    };
    const Case cases[] = {
        {"one listed patch per colour", measuredText({2}), 4, true, true},
        {"fewer listed patches than colours", measuredText({2}), 3, false, true},
        {"UV measurements only", measuredText({0, 2}), 4, false, false},
        {"no CxF", QStringLiteral("<broken"), 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatchList_t patches;
        // The listed patches are default-constructed, so the target and the spectrum checked below
        // must come from the text.
        for (int i = 0; i < c.listed; ++i)
            patches << KvCT::Patch();
        QMap<QString, QString> attributes;
        EXPECT_EQ(c.read, CxfWrapper::instance()->deSerializeMeasurementsFromCxf(c.text, patches, attributes));
        // Compares two truth values, so a missing title and a wrong one both count as no
        // attributes.
        EXPECT_EQ(c.attributes, attributes.value(QStringLiteral("TitleString")) == QStringLiteral("Listed"));
        if (c.read) {
            EXPECT_EQ(1, patches[3].targetColors().size());
            EXPECT_NEAR(0.13, firstSpectralBand(patches[3], 2), 1e-12);
        }
    }
}

// Covers the edges of chart text: a chart without patches gives an empty text, a patch set drops
// its spectra, and a failed read leaves the receiving chart as it was.
TEST_F(CxfWrapperTest, ChartsWithoutPatchesOrMeasurements)
{
    TestChartInfo empty;
    EXPECT_TRUE(CxfWrapper::instance()->serializeTestChartInfoToCxf(empty, 1).isEmpty());

    // A measured chart saved as a patch set keeps only its targets.
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setPatches(measuredPatches(3, {2}), QStringLiteral("All"));
    const QString text = CxfWrapper::instance()->serializeTestChartInfoToCxf(chart, 1);
    ASSERT_FALSE(text.isEmpty());
    checkDocument(text);
    // Looked for in the raw text, because spectra that were written but skipped on reading would
    // go unnoticed in a round trip.
    EXPECT_FALSE(text.contains(QLatin1String("ReflectanceSpectrum")));
    // The test sets no ink limit itself, so the 300 is a default that reaches the document.
    EXPECT_EQ(QStringLiteral("300"), CxfWrapper::instance()->getCustomAttributeFromCxf(text, QStringLiteral("InkLimit")));
    // An absent attribute reads as an empty string; the comparison of QStrings does not tell null
    // from empty.
    EXPECT_EQ(QString(), CxfWrapper::instance()->getCustomAttributeFromCxf(text, QStringLiteral("Absent")));

    TestChartInfo back;
    back.setCalibrationStandard(5);
    ASSERT_TRUE(CxfWrapper::instance()->deSerializeTestChartInfoFromCxf(text, back, WorkflowPatchSetEditor, StepPatchSet));
    EXPECT_EQ(5, back.calibrationStandard()) << "no recorded standard leaves the chart's";
    TestChartInfo untouched;
    // Gives the failed read something to lose: if the chart were cleared before the text was
    // parsed, the count of 2 would be gone.
    untouched.setPatches(measuredPatches(2, {}), QStringLiteral("All"));
    EXPECT_FALSE(CxfWrapper::instance()->deSerializeTestChartInfoFromCxf(QStringLiteral("<broken"), untouched,
                                                                          WorkflowPatchSetEditor, StepPatchSet));
    EXPECT_EQ(2, untouched.patchCount());
}

TEST_F(CxfWrapperTest, StandardsByNameAndParameters)
{
    // A standard is recognised regardless of case, and also inside a longer name: "X-HKDI" gives
    // 2. Anything else gives 0, and so does a name that says unknown, even when a known one
    // follows as in "unknown KVGA".
    EXPECT_EQ(1, CxfWrapper::calibrationStandardFromName(QStringLiteral("kvga")));
    EXPECT_EQ(2, CxfWrapper::calibrationStandardFromName(QStringLiteral("X-HKDI")));
    EXPECT_EQ(0, CxfWrapper::calibrationStandardFromName(QStringLiteral("something")));
    EXPECT_EQ(0, CxfWrapper::calibrationStandardFromName(QStringLiteral("unknown KVGA")));

    KvProfileParamsRef params = KvProfilePrinterParamsCreate(nullptr);
    KvProfilePrinterParamsSetSaturation(params, 42, nullptr);
    const QString text = CxfWrapper::instance()->profileParamsToCxf(params);
    checkDocument(text);
    // Released before the text is read, so the saturation of 42 found below can only have
    // travelled through the document.
    KvProfileParamsRelease(params);
    KvProfileParamsRef back = CxfWrapper::instance()->profileParamsFromCxf(text);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(42.0, KvProfileParamsGetNumber(back, "Saturation", nullptr));
    KvProfileParamsRelease(back);
    // Well-formed XML without profile parameters gives null, not an object with default values, so
    // callers have to test the result before they use it.
    EXPECT_EQ(nullptr, CxfWrapper::instance()->profileParamsFromCxf(QStringLiteral("<x/>")));
    EXPECT_EQ(nullptr, CxfWrapper::instance()->openCxfFileStream(home.filePath(QStringLiteral("missing.cxf"))));
}

// The first part takes confirmCalibrationStandard through its decisions. Its target goes in as the
// proposed standard and comes back as the one the measurements end up with, which need not be the
// one the user picked. The second part reaches the same question from a stream through
// checkCalibrationStandard.
TEST_F(CxfWrapperTest, TheCalibrationQuestion)
{
    struct Case {
        const char* what;
        int target, source;
        bool spectral, anchor;
        eWorkflowType type;
        int answer; // -1 declines; otherwise the target the user picks
        bool asked, accepted;
        int targetAfter;
    };
    // For the display workflow the target comes back as 6, neither the proposed 1 nor the source
    // 2. In the last case the unknown source 0 raises the question even without spectra, and the
    // picked 1 gives way to 0 because nothing can be converted.
    const Case cases[] = {
        {"display workflows keep the values", 1, 2, true, false, WorkflowDisplayProfile, 1, false, true, 6},
        {"anchor with a known source", 1, 2, true, true, WorkflowPrinterQA, 1, false, true, 2},
        {"nothing to convert", 1, 2, false, false, WorkflowPrinterProfileDod, 1, false, true, 2},
        // No conversion from HKDI is known: whatever target is picked, the measurements keep HKDI.
        {"no conversion to the recommended standard", 1, 2, true, false, WorkflowPrinterProfileDod, 1, true, true, 2},
        {"no conversion to another target", 1, 2, true, false, WorkflowPrinterProfileDod, 3, true, true, 2},
        {"declined", 1, 2, true, false, WorkflowPrinterProfileDod, -1, true, false, 1},
        {"unknown source without spectra", 1, 0, false, false, WorkflowPrinterProfileDod, 1, true, true, 0},
    };
    for (const Case& c : cases) {
        // Doubles as the record of whether the question was put: empty means that nobody was
        // asked, which relies on every question carrying a message.
        QString asked;
        const cxftest::CalibrationAnswer answer([&](const CxfWrapper::CalibrationQuestion& posed, int& target, int&) {
            asked = posed.message;
            // Declining returns before the target is touched, so the proposed 1 expected
            // afterwards shows that the call itself did not change it either.
            if (c.answer < 0)
                return false;
            target = c.answer;
            return true;
        });
        // Copies, because both numbers are passed by reference and the case table is constant.
        int target = c.target, source = c.source;
        EXPECT_EQ(c.accepted, CxfWrapper::instance()->confirmCalibrationStandard(target, source, c.spectral, c.anchor, c.type))
            << c.what;
        EXPECT_EQ(c.asked, !asked.isEmpty()) << c.what;
        EXPECT_EQ(c.targetAfter, target) << c.what;
    }

    // A spectral document in HKDI: a declined question cancels the import with code 1.
    KvStreamHandle stream = KvCxf3OpenStream(nullptr);
    double spectrum[36];
    // A flat spectrum will do: the question depends on there being spectral data and on its
    // standard, not on the values.
    std::fill(std::begin(spectrum), std::end(spectrum), 0.4);
    KvColorRef color = KvColorCreate(spectrum, 36, KV_CS_SPECTRAL, nullptr, nullptr);
    CxfEngineString group(CxfWrapper::measurementType);
    KvCxf3AddColors(stream, group.get(), &color, 1, nullptr, nullptr, nullptr);
    // The caller's reference can go as soon as the colour is added; the stream still counts as
    // spectral in the check below.
    KvColorRelease(color);
    ASSERT_TRUE(CxfWrapper::instance()->setCalibrationStandard(stream, CxfWrapper::measurementType, 2));
    // Held by pointer so that reset() can end it in the middle of the test. From then on the
    // answer installed at the start is back, and a question in the KVGA check would fail the test.
    std::unique_ptr<cxftest::CalibrationAnswer> decline(
        new cxftest::CalibrationAnswer([](const CxfWrapper::CalibrationQuestion&, int&, int&) { return false; }));
    // Neither -1 is a standard used here, so a source of 2 after the exception shows that it was
    // read from the stream before the question was put.
    int target = -1, source = -1;
    try {
        CxfWrapper::instance()->checkCalibrationStandard(stream, CxfWrapper::measurementType, target, source, false,
                                                         WorkflowPrinterProfileDod);
        // Reached only when nothing was thrown. It records the failure without leaving the test,
        // so the stream is still closed at the end.
        ADD_FAILURE() << "a declined question must cancel";
    } catch (const Exception& e) {
        // Code 1 stands for a cancelled import; ReadingMeasurementsSettlesTheirStandard relies on
        // the same code to recognise one.
        EXPECT_EQ(1, e.code());
        EXPECT_EQ(2, source);
    }
    // In KVGA already: no question.
    decline.reset();
    // Recording a standard again replaces the earlier one: the source read next is 1, no longer 2.
    ASSERT_TRUE(CxfWrapper::instance()->setCalibrationStandard(stream, CxfWrapper::measurementType, 1));
    EXPECT_TRUE(CxfWrapper::instance()->checkCalibrationStandard(stream, CxfWrapper::measurementType, target, source,
                                                                 false, WorkflowPrinterProfileDod));
    EXPECT_EQ(1, source);
    KvCxf3CloseStream(stream, nullptr);
}

TEST_F(CxfWrapperTest, EngineErrorsOnTheStandardReachTheCaller)
{
    // A stream the engine refuses: reading and checking the standard fail with the reason for the
    // caller's page (nothing shown here); the spectral test raises.
    QString told[2];
    const KvStreamHandle bad = nullptr;
    // The standard starts at -1 so that the 0 expected below, the number for an unknown standard,
    // shows that a failed read writes its result too.
    int standard = -1, target = 1, source = -1;
    EXPECT_FALSE(CxfWrapper::instance()->readCxfCalibrationStandard(bad, CxfWrapper::measurementType, standard, &told[0]));
    EXPECT_EQ(0, standard);
    EXPECT_FALSE(CxfWrapper::instance()->checkCalibrationStandard(bad, CxfWrapper::measurementType, target, source,
                                                                  false, WorkflowPrinterProfileDod, &told[1]));
    // The return value is already the finding: false is what a group without colours gives, as the
    // empty stream below shows. An engine error therefore has to be raised to be told apart from
    // it.
    EXPECT_THROW(CxfWrapper::instance()->hasSpectralData(bad, CxfWrapper::measurementType), Exception);
    // Only the beginning is compared, which leaves room for the engine's own reason after it.
    for (const QString& text : told)
        EXPECT_TRUE(text.startsWith("Error reading the calibration standard from the CxF file.")) << text.toStdString();

    // An object type without colours has no spectra.
    KvStreamHandle empty = KvCxf3OpenStream(nullptr);
    EXPECT_FALSE(CxfWrapper::instance()->hasSpectralData(empty, CxfWrapper::measurementType));
    KvCxf3CloseStream(empty, nullptr);
}

// Each case writes a document, records a standard in it, reads it back with a scripted answer and
// compares two results: the standard returned to the caller and the one attached to the spectra.
// They can differ: display measurements are returned as 6 while their spectra keep 2.
TEST_F(CxfWrapperTest, ReadingMeasurementsSettlesTheirStandard)
{
    enum Answer { NotAsked, Recommended, KeepTheirs, Cancel };
    struct Case {
        const char* what;
        int recorded; // the document's standard; -2 records none
        eWorkflowType type;
        bool anchor;
        int conversionTarget;
        Answer answer;
        int standardAfter; // -1: cancelled
        // For the cancelled case the -1 is what spectrumStandard returns for a patch without a
        // spectrum, so it demands that the targets come without any measurements.
        int spectraStandard; // the standard the spectra carry afterwards
    };
    // The reference case passes a conversion target of 3 and still expects 2: for an anchor whose
    // standard is known, the requested conversion has no effect and nobody is asked.
    const Case cases[] = {
        {"HKDI kept: no conversion to the recommended KVGA is known", 2, WorkflowPrinterProfileDod, false, -1, Recommended, 2, 2},
        {"HKDI kept by the user", 2, WorkflowPrinterProfileDod, false, -1, KeepTheirs, 2, 2},
        {"the user cancels the import", 2, WorkflowPrinterProfileDod, false, -1, Cancel, -1, -1},
        {"already KVGA", 1, WorkflowPrinterProfileDod, false, -1, NotAsked, 1, 1},
        {"display measurements keep their values", 2, WorkflowDisplayProfile, false, -1, NotAsked, 6, 2},
        {"a reference keeps its known standard", 2, WorkflowPrinterQA, true, 3, NotAsked, 2, 2},
        {"no standard recorded is an unknown one", -2, WorkflowPrinterProfileDod, false, -1, Recommended, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PatchList_t written = measuredPatches(4, {0, 2});
        KvStreamHandle stream = KvCxf3OpenStream(nullptr);
        QString errorText;
        ASSERT_TRUE(CxfWrapper::instance()->writeUVinclUVexclMeasurementsToCxf(stream, written, nullptr, nullptr, errorText));
        // The standard belongs to an object type, here the UV-included one because the patches
        // were measured under M0 as well as M2. With -2 this step is skipped, and reading then
        // yields 0.
        if (c.recorded != -2) {
            ASSERT_TRUE(CxfWrapper::instance()->setCalibrationStandard(stream, CxfWrapper::uvMeasurementType, c.recorded));
        }

        bool asked = false;
        const cxftest::CalibrationAnswer answer([&](const CxfWrapper::CalibrationQuestion& posed, int& target, int& source) {
            asked = true;
            EXPECT_FALSE(posed.canConvert) << "spectral, but no conversion between the standards is known";
            // Recommended leaves the target as proposed. Accepting it must still end in the
            // source's standard, since no conversion is known, so both answers expect the same
            // numbers.
            if (c.answer == KeepTheirs)
                target = source;
            return c.answer != Cancel;
        });
        PatchList_t patches;
        QMap<QString, QString> attributes;
        // A value no case expects from a successful read, so finding it unchanged proves that a
        // cancelled read did not write the standard.
        int standard = -5;
        bool cancelled = false;
        try {
            EXPECT_TRUE(CxfWrapper::instance()->deSerializeMeasurementsFromCxf(stream, patches, attributes, standard,
                                                                               c.anchor, c.conversionTarget, c.type));
        } catch (const Exception& e) {
            // An exception with another code leaves the flag false. The case then fails in the
            // comparisons below, but the stream is still closed and the other cases still run.
            cancelled = e.code() == 1;
        }
        KvCxf3CloseStream(stream, nullptr);
        EXPECT_EQ(c.answer != NotAsked, asked);
        EXPECT_EQ(c.standardAfter == -1, cancelled);
        // The targets are appended before the standard is settled, so even a cancelled read leaves
        // four patches. The assertion also guards the access to patches[3] below.
        ASSERT_EQ(4, patches.size()) << "the targets stay appended";
        EXPECT_EQ(cancelled ? -5 : c.standardAfter, standard);
        for (int condition : {0, 2})
            EXPECT_EQ(c.spectraStandard, cxftest::spectrumStandard(patches[3], condition)) << "M" << condition;
    }
}

// Imports colours of a foreign document as patches for a device given by its profile file. Each
// converted colour becomes one patch, whose last target is the device value. The end of the test
// calls the conversion directly, to see what happens to a colour that fails.
TEST_F(CxfWrapperTest, ForeignColoursBecomeDeviceValues)
{
    // Lab reaches the device through the program's Lab reference profile; the device is sRGB.
    const QString profiles = home.filePath(QStringLiteral("Profiles"));
    ASSERT_TRUE(QDir().mkpath(profiles));
    ASSERT_TRUE(saveProfile(cmsCreateLab4Profile(nullptr), profiles + QStringLiteral("/Lab-Profile.icm")));
    const QString srgb = home.filePath(QStringLiteral("srgb.icc"));
    // Saved to disk because the import takes the device profile by path, not as an open handle.
    ASSERT_TRUE(saveProfile(cmsCreate_sRGBProfile(), srgb));
    // Set once the Lab profile is in the folder and kept until the test ends, as the direct
    // conversion at the end starts from Lab too.
    const ProgramProfiles programProfiles(profiles);

    // Grey spectra (with a Lab beside each, which the spectra win over), a Lab-only group and an
    // RGB-only group, which contributes nothing.
    QVector<KvColorRef> spectra, labs, rgbs;
    for (int i = 0; i < 3; ++i) {
        double s[36];
        // Flat spectra of 0.2, 0.4 and 0.6, in rising lightness for the comparison of the first
        // and the third patch below.
        std::fill(std::begin(s), std::end(s), 0.2 + 0.2 * i);
        spectra << KvColorCreate(s, 36, KV_CS_SPECTRAL, nullptr, nullptr);
    }
    const double lab[3] = {50.0, 10.0, -10.0}, rgb[3] = {10.0, 20.0, 30.0};
    labs << KvColorCreate(lab, 3, KV_CS_LAB, nullptr, nullptr);
    rgbs << KvColorCreate(rgb, 3, KV_CS_RGB, nullptr, nullptr);
    // One Lab for each spectrum, all the same colour. The copies hold no reference of their own:
    // only `labs` is released at the end, so the colour is released once.
    const QVector<KvColorRef> besideSpectra{labs[0], labs[0], labs[0]};
    const QString written = home.filePath(QStringLiteral("foreign.cxf"));
    {
        cxftest::RecordingLog log;
        Cxf3PatchSetFile1_1 file(&log.stream);
        ASSERT_TRUE(file.addColors(spectra.constData(), spectra.size(), QStringLiteral("Spectra"), nullptr));
        ASSERT_TRUE(file.addColors(besideSpectra.constData(), besideSpectra.size(), QStringLiteral("Spectra"), nullptr));
        ASSERT_TRUE(file.addColors(labs.constData(), labs.size(), QStringLiteral("Labs"), nullptr));
        ASSERT_TRUE(file.addColors(rgbs.constData(), rgbs.size(), QStringLiteral("Rgbs"), nullptr));
        ASSERT_TRUE(file.writeFile(written));
    }

    struct Case {
        QString file;
        QVector<int> targetCounts; // per patch: the colour as read, Lab when it was spectral, the device value
    };
    // The written file gives 3 + 1 + 0 = 4 patches. The spectral ones carry the spectrum, its Lab
    // and the device RGB, which makes 3 targets; the one from the Lab group carries Lab and RGB,
    // which makes 2.
    const Case cases[] = {
        {written, {3, 3, 3, 2}},
        // A colour book whose second swatch has no spectrum: the group gives its Lab colours.
        {QStringLiteral(LUMEROC_CXF_FIXTURES "/foreign-lab.cxf"), {2, 2}},
        {home.filePath(QStringLiteral("absent.cxf")), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        PatchList_t patches;
        // An empty list of counts also means that the import must report failure, as it does for
        // the absent file.
        EXPECT_EQ(!c.targetCounts.isEmpty(), CxfWrapper::instance()->importCxfColorsToDevice(srgb, c.file, patches));
        ASSERT_EQ(c.targetCounts.size(), patches.size());
        for (int i = 0; i < patches.size(); ++i) {
            EXPECT_EQ(c.targetCounts[i], patches[i].targetColors().size());
            EXPECT_EQ(KV_CS_RGB, patches[i].targetColors().last()->colorSpace());
        }
        if (c.file == written) {
            // Compares the green values of the 0.2 and the 0.6 spectrum. The margin of 50 demands
            // a clear step in lightness, which a small numerical difference would not satisfy.
            const double darker = patches[0].targetColors().last()->coordinates().value(1);
            const double lighter = patches[2].targetColors().last()->coordinates().value(1);
            EXPECT_LT(darker + 50, lighter) << "a lighter grey spectrum gives a lighter device grey";
        }
    }

    // A colour that cannot be converted is dropped; the ones after it still are.
    PatchList_t some;
    // The RGB colour comes first on purpose: a conversion that stopped at the first failure would
    // never reach the Lab one. The call still reports success with one colour dropped.
    EXPECT_TRUE(CxfWrapper::instance()->colorsToDeviceFromKvColorRef(QVector<KvColorRef>{rgbs[0], labs[0]}, srgb, some));
    ASSERT_EQ(1, some.size());
    EXPECT_EQ(KV_CS_LAB, some[0].targetColors().first()->colorSpace());

    for (KvColorRef c : spectra + labs + rgbs)
        KvColorRelease(c);
}

// A printer workflow of a chart with one unmeasured patch keeps its targets alone, without measurements
// or a calibration standard; read back, the chart's patches are unmeasured, its standard is 0, and the
// attributes, settings and lighting come back.
TEST_F(CxfWrapperTest, PrinterWorkflowOfAPartlyMeasuredChart)
{
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setCalibrationStandard(1);
    PatchList_t patches = measuredPatches(3, {2});
    // Without conditions the helper creates targets alone. This patch is number 0 again, so its
    // CMYK values equal those of the first patch; the count of 4 after reading shows that equal
    // targets are not merged.
    patches << measuredPatches(1, {}).first();
    chart.setPatches(patches, QStringLiteral("Core"));
    ProfileSettingsInfo settings;
    // The defaults come first, so that the saturation of 65 set after them is the one that gets
    // written.
    settings.setDefaults(true);
    settings.setColorSpace(1);
    settings.setSaturation(65);
    const LightingInfo lighting = ViewingIlluminant(6500.0);
    const QString text = CxfWrapper::instance()->serializePrinterWorkflowToCxf(chart, OBCInfo(), settings, lighting,
                                                                             {{QStringLiteral("Job"), QStringLiteral("7")}});
    ASSERT_FALSE(text.isEmpty());
    checkDocument(text);
    EXPECT_FALSE(text.contains(QStringLiteral("ObjectType=\"Measurement\"")));
    // The chart's standard 1 is KVGA, so its name in the text would mean that the standard
    // outlived the measurements it describes.
    EXPECT_FALSE(text.contains(QStringLiteral("KVGA")));

    TestChartInfo back;
    // Neither the written chart's 1 nor the expected 0, so the reader has to overwrite it. This
    // differs from reading a patch set, where an unrecorded standard leaves the chart's own in
    // place.
    back.setCalibrationStandard(3);
    OBCInfo obc;
    ProfileSettingsInfo backSettings;
    LightingInfo backLighting;
    QMap<QString, QString> attributes;
    ASSERT_TRUE(CxfWrapper::instance()->deserializePrinterWorkflowFromCxf(text, back, obc, backSettings, backLighting,
                                                                          WorkflowPrinterProfileDod, attributes));
    ASSERT_EQ(4, back.patchCount());
    // The first patch did have an M2 spectrum when the chart was written, so the -1 shows that one
    // unmeasured patch makes the writer drop the measurements of the others too.
    EXPECT_EQ(-1, firstSpectralBand(back.patches()[0], 2));
    EXPECT_EQ(0, back.calibrationStandard());
    EXPECT_EQ(QStringLiteral("7"), attributes.value(QStringLiteral("Job")));
    EXPECT_EQ(65.0, backSettings.saturation());
    EXPECT_EQ(6500.0, backLighting.temperature());
    EXPECT_TRUE(obc.patches().isEmpty());
}

namespace {

// A document of four measured patches whose UV-included measurements carry `standard`.
QByteArray documentOfStandard(const PatchList_t& written, int standard)
{
    // Gives the writer a list of its own to work on, since the caller's is constant.
    PatchList_t patches = written;
    KvStreamHandle stream = KvCxf3OpenStream(nullptr);
    QString errorText;
    EXPECT_TRUE(CxfWrapper::instance()->writeUVinclUVexclMeasurementsToCxf(stream, patches, nullptr, nullptr, errorText));
    EXPECT_TRUE(CxfWrapper::instance()->setCalibrationStandard(stream, CxfWrapper::uvMeasurementType, standard));
    char* text = nullptr;
    int length = 0;
    KvCxf3WriteStream(stream, &text, &length, nullptr);
    // Copied while the engine's text still exists, because the release follows at once. A null
    // text becomes an empty document.
    const QByteArray document(text ? text : "");
    KvUniCStringRelease(text);
    KvCxf3CloseStream(stream, nullptr);
    return document;
}

// Imports the document into a printer workflow that recommends KVGA; the stored spectra must be
// the file's, read by the engine alone, byte for byte, and carry `expected`.
void importKeepsTheFilesSpectra(const QByteArray& document, int expected)
{
    // An answer to the calibration question must be installed before this is called, as both
    // documents used here raise it. A failed assertion leaves only this function, and the calling
    // test goes on.
    KvStreamHandle reading = KvCxf3OpenStream(nullptr);
    ASSERT_TRUE(KvCxf3ReadStream(reading, document.constData(), nullptr));
    PatchList_t patches;
    QMap<QString, QString> attributes;
    int standard = -1;
    ASSERT_TRUE(CxfWrapper::instance()->deSerializeMeasurementsFromCxf(reading, patches, attributes, standard, false, -1,
                                                                       WorkflowPrinterProfileDod));
    KvColorRef* colors = nullptr;
    int count = 0;
    // The UV-included group holds the M0 spectra in patch order, so colour i of the file belongs
    // to patch i under condition 0.
    CxfEngineString group(CxfWrapper::uvMeasurementType);
    int status = 0;
    KvCxf3GetColors(reading, group.get(), &colors, &count, &status);
    ASSERT_EQ(0, status);
    ASSERT_EQ(4, count);
    for (int i = 0; i < count; ++i) {
        // The number of bands is asked for first, so the buffer fits whatever length the file's
        // spectrum has.
        const int n = KvColorGetNumberOfCoordinates(colors[i], nullptr);
        std::vector<double> file(static_cast<std::size_t>(n));
        KvColorGetCoordinates(colors[i], file.data(), nullptr);
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* value = nullptr;
        KvCT::SpectralColorValue* spectrum = nullptr;
        // The steps run from left to right and stop at the first that fails, so each pointer is
        // filled before the next step uses it.
        ASSERT_TRUE(patches[i].measuredColor(0, measured) && measured->colorValue(KV_CS_SPECTRAL, value)
                    && value->asSpectral(spectrum));
        const QVector<double>& stored = spectrum->coordinates();
        ASSERT_EQ(std::size_t(stored.size()), file.size()) << i;
        // Compares bytes, not values within a tolerance, so even a conversion there and back that
        // changed only the last bit would show. The sizes were asserted equal above, so neither
        // buffer is read past its end.
        EXPECT_EQ(0, std::memcmp(stored.constData(), file.data(), file.size() * sizeof(double))) << "patch " << i << " byte-equal";
        EXPECT_EQ(expected, spectrum->calibrationStandard()) << "patch " << i;
    }
    // The engine handed out the array, so it is released together with its colours, after the last
    // comparison has read them.
    KvColorArrayRelease(colors, count);
    KvCxf3CloseStream(reading, nullptr);
    EXPECT_EQ(expected, standard);
}

} // namespace

// A CxF3 file measured under HKDI, imported into a workflow that recommends KVGA: no conversion
// between the two is known, so the stored spectra are the file's, value for value, and carry HKDI;
// the question tells the user why and offers no conversion.
TEST_F(CxfWrapperTest, SpectraWithoutAConversionKeepTheirValuesAndStandard)
{
    const QByteArray document = documentOfStandard(measuredPatches(4, {0, 2}), 2);
    QString question;
    // Starts as true so that the expectation at the end holds only if the question was put and
    // said otherwise.
    bool offered = true;
    const cxftest::CalibrationAnswer answer([&](const CxfWrapper::CalibrationQuestion& posed, int& target, int&) {
        question = posed.message;
        offered = posed.canConvert;
        target = 1;   // the user would take the recommended standard
        return true;
    });
    importKeepsTheFilesSpectra(document, 2);
    EXPECT_FALSE(offered) << "no conversion offered";
    EXPECT_TRUE(question.contains(QStringLiteral("No conversion to the KVGA - Torvane standard is known"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("HKDI - Halvirk"))) << question.toStdString();
}

// A file that names no standard: the import dialog asks only which standard the measurements were
// taken under (no conversion is known, so none is offered); the declared one labels the file's
// spectra, which stay byte for byte as they are.
TEST_F(CxfWrapperTest, MeasurementsOfNoKnownStandardAreDeclaredAndKeepTheirValues)
{
    const QByteArray document = documentOfStandard(measuredPatches(4, {0, 2}), 0);
    // Brings back the application's own answer in place of the failing one, so the import below
    // opens the real dialog.
    const cxftest::CalibrationAnswer inTheDialog(cxftest::CalibrationAnswer::pages());
    QString title, prompt;
    bool importRowShown = true;
    QStringList declarable;
    // The import blocks inside the dialog's event loop, so the handling has to be scheduled
    // beforehand. The timer fires in that loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ImportDeclareAndConvertDialog*>(QApplication::activeModalWidget());
        // A failed assertion returns from this lambda only, before the pointer is used.
        ASSERT_NE(nullptr, dialog) << "the import dialog is up";
        title = dialog->windowTitle();
        prompt = dialog->_promptLbl->text();
        // isHidden tells whether the widget itself was hidden, while isVisible would also depend
        // on its parents being shown.
        importRowShown = !dialog->_importAsCbx->isHidden();
        for (int i = 0; i < dialog->_declareAsCbx->count(); ++i)
            declarable << dialog->_declareAsCbx->itemText(i);
        // Selected by the standard's number, 2 for HKDI, which is stored as item data, so the
        // order and wording of the entries do not matter.
        dialog->_declareAsCbx->setCurrentIndex(dialog->_declareAsCbx->findData(2));
        // Accepting the dialog ends its event loop; without the click the import below would not
        // return.
        dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    importKeepsTheFilesSpectra(document, 2);
    EXPECT_EQ(QStringLiteral("Declare and Convert Measurements"), title);
    EXPECT_FALSE(importRowShown) << "nothing to convert to";
    EXPECT_EQ(6, declarable.size()) << declarable.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("does not use a known standard"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("the standard you declare"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("If you know the calibration, you can declare it here."))) << prompt.toStdString();
}

// The object-type choice: what the chooser answers counts only when it is one of the types offered;
// nothing to choose from, or a cancelled choice, is no answer.
TEST(CxfWrapperObjectType, OnlyAnOfferedTypeIsAnAnswer)
{
    QString reply;
    QStringList offered;
    // The chooser reads `reply` when it is called, so each case changes the answer by assigning
    // the variable, without installing a new chooser.
    lumeroc::test::ScopedOverride<CxfWrapper::ObjectTypeChooser> chooser{
        &CxfWrapper::setObjectTypeChooser, [&](const QStringList& types, const QString&) {
            offered = types;
            return reply;
        }};
    const QStringList types{QStringLiteral("Target"), QStringLiteral("Print")};
    struct Case {
        const char* reply;
        const char* chosen;
    };
    // The comparison with the offered types is exact: "print" is refused although "Print" is on
    // offer. The empty reply stands for a cancelled choice.
    for (const Case& c : {Case{"Print", "Print"}, Case{"", ""}, Case{"Other", ""}, Case{"print", ""}}) {
        SCOPED_TRACE(c.reply);
        reply = QString::fromLatin1(c.reply);
        EXPECT_EQ(CxfWrapper::selectObjectType(types, QStringLiteral(" Select measurement data")),
                  QString::fromLatin1(c.chosen));
        EXPECT_EQ(offered, types);
    }
    // Emptied so that the types recorded by the last case cannot pass for a new call.
    offered.clear();
    EXPECT_EQ(CxfWrapper::selectObjectType({}, QStringLiteral("t")), QString());
    EXPECT_TRUE(offered.isEmpty()) << "nothing is asked without types";
}

// The calibration question carries what the page's dialog needs besides its prompt: what is imported
// and the standards that may be declared. Without anyone to ask (no page installed an answer or a
// chooser) nothing opens: the question counts as declined and no object type is chosen.
TEST(CxfWrapperQuestions, TheQuestionNamesWhatIsImportedAndWithoutAnAskerNothingOpens)
{
    QList<CxfWrapper::CalibrationQuestion> asked;
    {
        const cxftest::CalibrationAnswer answer([&](const CxfWrapper::CalibrationQuestion& posed, int&, int&) {
            // The question is copied, since the reference is only good during the call and the
            // fields are checked after the answer has been taken away.
            asked << posed;
            return false;
        });
        int target = 1, source = 2;
        EXPECT_TRUE(CxfWrapper::instance()->confirmCalibrationStandard(target, source, true, true,
                                                                      WorkflowPrinterProfileOptimization));
        // Fresh variables, because the call above takes its target by reference and may have
        // changed it.
        int unknownTarget = 1, unknownSource = 0;
        EXPECT_FALSE(CxfWrapper::instance()->confirmCalibrationStandard(unknownTarget, unknownSource, true, false,
                                                                       WorkflowPrinterProfileDod));
    }
    ASSERT_EQ(asked.size(), 1) << "an anchor of a known standard keeps it unasked";
    EXPECT_EQ(asked[0].word, QStringLiteral("measurement file"));
    EXPECT_EQ(asked[0].declarable.size(), 6) << QStringList(asked[0].declarable.values()).join(", ").toStdString();

    QStringList opened;
    // A guard against a window opening after all: its event loop would run this timer, which notes
    // the class name and closes the window, so the test fails where it would otherwise hang.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened << QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    {
        // An empty answer, as opposed to one that returns false: the wrapper itself has to notice
        // that there is nobody to ask.
        const cxftest::CalibrationAnswer none(CxfWrapper::CalibrationAnswer{});
        const lumeroc::test::ScopedOverride<CxfWrapper::ObjectTypeChooser> noChooser{&CxfWrapper::setObjectTypeChooser,
                                                                                    CxfWrapper::ObjectTypeChooser{}};
        int target = 1, source = 2;
        EXPECT_FALSE(CxfWrapper::instance()->confirmCalibrationStandard(target, source, true, false,
                                                                       WorkflowPrinterProfileDod));
        // A question that could not be put leaves both numbers as they were passed in, just like a
        // declined one.
        EXPECT_EQ(target, 1);
        EXPECT_EQ(source, 2);
        EXPECT_EQ(CxfWrapper::selectObjectType({QStringLiteral("Target"), QStringLiteral("Print")},
                                               QStringLiteral(" Select measurement data")),
                  QString());
        EXPECT_TRUE(opened.isEmpty()) << opened.join(',').toStdString();
    }
    // When nothing opened, the timer is still pending. It has to fire here while `opened` exists,
    // since it holds a reference to it and would otherwise run in a later test's event loop. This
    // also catches a window that opened without blocking.
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty()) << opened.join(',').toStdString();
}
