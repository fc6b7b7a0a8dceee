#include "InstrumentControl.h"
#include "OxelEventRecorder.h"
#include "OxelLabTest.h"
#include "OxelProbe.h"
#include "ScreenPatch.h"
#include "SpectrelSdk.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>

using lumeroc::test::OxelEventRecorder;
using lumeroc::test::ScreenPatch;
using lumeroc::test::TestLab;
using virtuallab::MeasurementCondition;
using virtuallab::Spectrum;

namespace {

using lumeroc::test::OxelProbe;

class SpectrelSdkTest : public lumeroc::test::OxelLabTest
{
protected:
    OXEL_DeviceHandle find(const char* serial)
    {
        const OXEL_DeviceHandle* devices = nullptr;
        int32_t count = 0;
        EXPECT_EQ(OXEL_GetDevices(&devices, &count), OXEL_SUCCESS);
        for (int32_t i = 0; i < count; ++i) {
            if (OXEL_OpenDevice(devices[i]) != OXEL_SUCCESS)
                continue;
            const bool match = option(devices[i], "SerialNumber") == serial && option(devices[i], "OXELT_SerialNumber") == "<none>";
            if (match)
                return devices[i];
            OXEL_CloseDevice(devices[i]);
        }
        ADD_FAILURE() << "no device " << serial;
        return 0;
    }

    // An open hand-held instrument, calibrated in the given mode.
    OXEL_DeviceHandle calibrated(const char* mode, const char* serial = "SP2-1001")
    {
        const OXEL_DeviceHandle d = find(serial);
        EXPECT_EQ(OXEL_SetOption(d, "MeasurementMode", mode), OXEL_SUCCESS);
        EXPECT_EQ(OXEL_Calibrate(d), OXEL_SUCCESS);
        return d;
    }

    static void expectSpectrum(const Spectrum& actual, const Spectrum& expected)
    {
        for (std::size_t i = 0; i < Spectrum::kBands; ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-6 + 1e-6 * expected[i]) << "band " << i;
    }
};

} // namespace

TEST_F(SpectrelSdkTest, ListsTheLabsInstrumentsAndTheirOptions)
{
    useLab();
    const OXEL_DeviceHandle* devices = nullptr;
    int32_t count = 0;
    ASSERT_EQ(OXEL_GetDevices(&devices, &count), OXEL_SUCCESS);
    EXPECT_EQ(count, 2);            // the table only after its extensions are registered
    EXPECT_EQ(OXEL_GetOptionD(devices[0], "SerialNumber"), nullptr) << "options need an open device";

    const OXEL_DeviceHandle d = find("SP2-1001");
    const std::pair<const char*, const char*> options[] = {
        {"DevicePath", "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}"},
        {"HWRevision", "E"},
        {"HasUVLed", "1"},
        {"HasUVcutFilter", "0"},
        {"HasAmbientLight", "1"},
        {"MeasurementMode", "MeasurementModeUndefined"},
        {"AvailableMeasurementModes",
         "ReflectanceSpot;ReflectanceScan;EmissionSpot;AmbientLightSpot;AmbientLightScan;DualReflectanceSpot;DualReflectanceScan"},
        {"AvailableIlluminationsKey", "M0;M1;M2"},
        {"TimeSinceLastCalibration", "-1"},
        {"OXELT_DevicePath", "<none>"},
        {"NoSuchOption", "<none>"},
    };
    for (const auto& [name, value] : options)
        EXPECT_EQ(option(d, name), value) << name;
}

TEST_F(SpectrelSdkTest, OptionsAreCheckedAndErrorsExplained)
{
    useLab();
    const OXEL_DeviceHandle d = find("SP2-1001");
    struct Case { const char* key; const char* value; OXEL_Result result; };
    for (const Case& c : {Case{"NoSuchOption", "1", OXEL_ERR_INVALID_OPTION}, Case{"SerialNumber", "X", OXEL_ERR_INVALID_OPTION},
                          Case{"MeasurementMode", "Telepathy", OXEL_ERR_INVALID_OPTION}, Case{"LowResolution", "2", OXEL_ERR_INVALID_OPTION},
                          Case{"LowResolution", "1", OXEL_SUCCESS}, Case{"RecognitionKey", "RecognitionBasic", OXEL_SUCCESS},
                          Case{"Colorimetric.Illumination", "F2", OXEL_ERR_INVALID_OPTION},
                          Case{"OXELT_IsVisorCoordinate", "0", OXEL_SUCCESS}}) {
        EXPECT_EQ(OXEL_SetOption(d, c.key, c.value), c.result) << c.key << "=" << c.value;
        EXPECT_EQ(option(0, "LastErrorNumber"), std::to_string(c.result));
        EXPECT_EQ(option(0, "LastErrorText").empty(), c.result == OXEL_SUCCESS) << option(0, "LastErrorText");
    }
    EXPECT_EQ(option(d, "LowResolution"), "1");
    EXPECT_EQ(OXEL_SetOption(0, "Reset", "Everything"), OXEL_ERR_INVALID_OPTION);
    EXPECT_EQ(OXEL_SetOption(d, nullptr, "1"), OXEL_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(OXEL_SetOption(12345, "LowResolution", "1"), OXEL_ERR_NOT_CONNECTED);
}

TEST_F(SpectrelSdkTest, MeasuringNeedsAModeAndTheCalibrationOfThatMode)
{
    useLab();
    testLab.placeChart(QStringLiteral("c.chart.json"), TestLab::chart(QStringLiteral("CMYK"), 1, 1, {{0, 0, 0, 0}}));
    const OXEL_DeviceHandle d = find("SP2-1001");
    EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_ERR_WRONG_MODE);
    ASSERT_EQ(OXEL_SetOption(d, "MeasurementMode", "ReflectanceSpot"), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_ERR_CALIBRATION_NEEDED);
    EXPECT_EQ(option(0, "LastErrorNumber"), "13");
    EXPECT_NE(option(0, "LastErrorText"), "");
    ASSERT_EQ(OXEL_Calibrate(d), OXEL_SUCCESS);
    EXPECT_EQ(option(d, "TimeSinceLastCalibration"), "0");
    EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);
    // A white calibration does not calibrate emission, and switching back keeps it.
    ASSERT_EQ(OXEL_SetOption(d, "MeasurementMode", "EmissionSpot"), OXEL_SUCCESS);
    EXPECT_EQ(option(d, "TimeSinceLastCalibration"), "-1");
    ASSERT_EQ(OXEL_SetOption(d, "MeasurementMode", "ReflectanceScan"), OXEL_SUCCESS);
    EXPECT_EQ(option(d, "TimeSinceLastCalibration"), "0");
    // Resetting the measurement mode drops every calibration.
    ASSERT_EQ(OXEL_SetOption(0, "Reset", "MeasurementMode"), OXEL_SUCCESS);
    EXPECT_EQ(option(d, "TimeSinceLastCalibration"), "-1");
    EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_ERR_CALIBRATION_NEEDED);
}

TEST_F(SpectrelSdkTest, SpotReadsFollowTheChartInReadingOrder)
{
    useLab();
    const QByteArray chart = TestLab::chart(QStringLiteral("CMYK"), 2, 2, {{0, 0, 0, 0}, {100, 0, 0, 0}, {0, 50, 0, 0}});
    testLab.placeChart(QStringLiteral("spots.chart.json"), chart);
    QString error;
    const auto printed = virtuallab::PrintedChart::parse(chart, &error);
    const OXEL_DeviceHandle d = calibrated("ReflectanceSpot");
    for (int patch : {0, 1, 2, 0}) {
        ASSERT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);
        ASSERT_EQ(OXEL_GetNumberOfAvailableSamples(d), 1);
        EXPECT_EQ(option(d, "AvailableResultIndexesKey"), "M0;M1;M2");
        for (const auto condition : {MeasurementCondition::M0, MeasurementCondition::M1, MeasurementCondition::M2})
            expectSpectrum(OxelProbe::spectrum(d, 0, virtuallab::conditionName(condition).toUtf8().constData()),
                           lab->readPatch(*printed, patch, condition));
    }
    // The operator can be sent to a patch.
    ASSERT_EQ(OXEL_SetOption(d, "Sim.Row", "1"), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_SetOption(d, "Sim.Column", "0"), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);
    expectSpectrum(OxelProbe::spectrum(d, 0, "M2"), lab->readPatch(*printed, 2, MeasurementCondition::M2));

    float out[36];
    EXPECT_EQ(OXEL_GetSpectrum(d, out, 1), OXEL_ERR_NO_DATA);
    EXPECT_EQ(OXEL_SetOption(d, "ResultIndexKey", "Emission"), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_GetSpectrum(d, out, 0), OXEL_ERR_NO_DATA);
}

TEST_F(SpectrelSdkTest, StripReadsReturnOneRowPerTrigger)
{
    useLab();
    const QByteArray chart = TestLab::chart(QStringLiteral("RGB"), 2, 3,
                                            {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}});
    testLab.placeChart(QStringLiteral("strip.chart.json"), chart);
    QString error;
    const auto printed = virtuallab::PrintedChart::parse(chart, &error);
    const OXEL_DeviceHandle d = calibrated("ReflectanceScan");
    ASSERT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_GetNumberOfAvailableSamples(d), 3);
    for (int s = 0; s < 3; ++s)
        expectSpectrum(OxelProbe::spectrum(d, s, "M1"), lab->readPatch(*printed, s, MeasurementCondition::M1));
    ASSERT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_GetNumberOfAvailableSamples(d), 2);       // the short last row
    expectSpectrum(OxelProbe::spectrum(d, 1, "M1"), lab->readPatch(*printed, 4, MeasurementCondition::M1));

    // The operator turns the sheet a quarter (a landscape chart printed across it): a strip is a
    // column, top to bottom, or bottom to top from the other side; the short column has one patch.
    const QString hands = lab->instrument(QStringLiteral("SP2-1001"))->controlFile;
    struct Strip {
        int column;
        bool fromRight;
        QVector<int> patches;
    };
    for (const Strip& strip : {Strip{0, false, {0, 3}}, Strip{1, true, {4, 1}}, Strip{2, false, {2}}}) {
        SCOPED_TRACE(strip.column);
        virtuallab::InstrumentControl control;
        control.row = strip.column;
        control.turned = true;
        control.fromRight = strip.fromRight;
        ASSERT_TRUE(control.write(hands, &error)) << error.toStdString();
        ASSERT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);
        ASSERT_EQ(OXEL_GetNumberOfAvailableSamples(d), strip.patches.size());
        for (int s = 0; s < strip.patches.size(); ++s)
            expectSpectrum(OxelProbe::spectrum(d, s, "M1"),
                           lab->readPatch(*printed, strip.patches[s], MeasurementCondition::M1));
    }
}

TEST_F(SpectrelSdkTest, BrightenedPaperReadsDifferentlyUnderM0AndM2)
{
    useLab();
    testLab.placeChart(QStringLiteral("a.chart.json"), TestLab::chart(QStringLiteral("CMYK"), 1, 2, {{0, 0, 0, 0}, {20, 0, 0, 0}}));
    testLab.placeChart(QStringLiteral("b.chart.json"),
                       TestLab::chart(QStringLiteral("CMYK"), 1, 2, {{0, 0, 0, 0}, {20, 0, 0, 0}}, QStringLiteral("Natural")));
    const OXEL_DeviceHandle d = calibrated("ReflectanceScan");
    const auto difference = [&](const char* chartName, int sample) {
        EXPECT_EQ(OXEL_SetOption(d, "Sim.Chart", chartName), OXEL_SUCCESS);
        EXPECT_EQ(OXEL_SetOption(d, "Sim.Row", "0"), OXEL_SUCCESS);
        EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);
        return OxelProbe::spectrum(d, sample, "M0")[6] - OxelProbe::spectrum(d, sample, "M2")[6];
    };
    EXPECT_GT(difference("a.chart.json", 0), 0.03);
    EXPECT_GT(difference("a.chart.json", 1), 0.01);
    EXPECT_NEAR(difference("b.chart.json", 0), 0.0, 1e-7);
    EXPECT_NEAR(difference("b.chart.json", 1), 0.0, 1e-7);
    EXPECT_EQ(OXEL_SetOption(d, "Sim.Chart", "missing.chart.json"), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_ERR_NO_DATA);
}

TEST_F(SpectrelSdkTest, TristimulusValuesOfPaperAndAmbientLight)
{
    useLab();
    testLab.placeChart(QStringLiteral("w.chart.json"), TestLab::chart(QStringLiteral("CMYK"), 1, 1, {{0, 0, 0, 0}}, QStringLiteral("Natural")));
    OXEL_DeviceHandle d = calibrated("ReflectanceSpot");
    ASSERT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_SetOption(d, "ResultIndexKey", "M2"), OXEL_SUCCESS);
    float lab3[3];
    ASSERT_EQ(OXEL_GetTriStimulus(d, lab3, 0), OXEL_SUCCESS);
    EXPECT_NEAR(lab3[0], 95.6, 1.0);            // 89 % reflectance
    EXPECT_NEAR(lab3[1], 0.0, 1.0);
    ASSERT_EQ(OXEL_SetOption(d, "ColorSpaceDescription.Type", "CIEXYZ"), OXEL_SUCCESS);
    float xyz[3];
    ASSERT_EQ(OXEL_GetTriStimulus(d, xyz, 0), OXEL_SUCCESS);
    EXPECT_NEAR(xyz[1], 89.0, 1.0);

    ASSERT_EQ(OXEL_SetOption(d, "MeasurementMode", "AmbientLightSpot"), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_Calibrate(d), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);
    EXPECT_EQ(option(d, "AvailableResultIndexesKey"), "Ambient");
    ASSERT_EQ(OXEL_SetOption(d, "ResultIndexKey", "Ambient"), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_GetTriStimulus(d, xyz, 0), OXEL_SUCCESS);
    EXPECT_NEAR(xyz[1], 250.0, 1e-3);           // lux
}

TEST_F(SpectrelSdkTest, EmissionReadsTheScreen)
{
    if (!ScreenPatch::available())
        GTEST_SKIP() << "needs an X display (CTest runs it on an X server of its own)";
    useLab();
    ScreenPatch patch;
    ASSERT_TRUE(patch.show(QColor(30, 160, 220)));
    const OXEL_DeviceHandle d = calibrated("EmissionSpot");
    ASSERT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);
    EXPECT_EQ(option(d, "AvailableResultIndexesKey"), "Emission");
    const Spectrum expected = lab->display().emission8(30, 160, 220);
    expectSpectrum(OxelProbe::spectrum(d, 0, "Emission"), expected);
    ASSERT_EQ(OXEL_SetOption(d, "ColorSpaceDescription.Type", "CIEXYZ"), OXEL_SUCCESS);
    float xyz[3];
    ASSERT_EQ(OXEL_GetTriStimulus(d, xyz, 0), OXEL_SUCCESS);
    EXPECT_NEAR(xyz[1], lab->colorimetry().absoluteXyz(expected).Y, 1e-3);
    // Off the screen there is nothing to read.
    ASSERT_EQ(OXEL_SetOption(d, "Sim.ScreenPosition", "5000,10"), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_ERR_NO_DATA);
    EXPECT_NE(option(0, "LastErrorText").find("not on the screen"), std::string::npos);
}

TEST_F(SpectrelSdkTest, EventsArriveOnTheSdkThread)
{
    useLab();
    OxelEventRecorder& recorder = OxelEventRecorder::instance();
    recorder.start();
    const OXEL_DeviceHandle d = calibrated("ReflectanceSpot");
    ASSERT_EQ(OXEL_SetOption(d, "Sim.PressButton", "1"), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_SetOption(d, "SimulateLampRestore", "1"), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_Calibrate(d), OXEL_SUCCESS);
    EXPECT_EQ(option(d, "SimulateLampRestore"), "0");
    const auto events = recorder.waitFor(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].code, OXEL_EVENT_BUTTON_PRESSED);
    EXPECT_EQ(events[1].code, OXEL_EVENT_LAMP_RESTORE);
    EXPECT_EQ(events[0].device, d);
    EXPECT_NE(events[0].thread, std::this_thread::get_id());

    // Without a handler events are dropped.
    ASSERT_EQ(OXEL_RegisterDeviceEventHandler(nullptr, nullptr), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_SetOption(d, "Sim.PressButton", "1"), OXEL_SUCCESS);
    recorder.start();
    ASSERT_EQ(OXEL_SetOption(d, "SimulateLampRestore", "1"), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_Calibrate(d), OXEL_SUCCESS);
    const auto later = recorder.waitFor(1);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].code, OXEL_EVENT_LAMP_RESTORE);
    OXEL_RegisterDeviceEventHandler(nullptr, nullptr);
}

TEST_F(SpectrelSdkTest, LabFileInjectsFaults)
{
    testLab.set(QStringLiteral("instruments[0].faults"),
                QJsonArray{QJsonObject{{"call", "OXEL_Calibrate"}, {"result", OXEL_ERR_WHITE_TILE_DIRTY}, {"skip", 1}},
                           QJsonObject{{"call", "OXEL_Calibrate"}, {"event", OXEL_EVENT_LAMP_RESTORE}, {"skip", 2}},
                           QJsonObject{{"call", "OXEL_TriggerMeasurement"}, {"result", OXEL_ERR_CALIBRATION_NEEDED}, {"skip", 1}},
                           QJsonObject{{"call", "OXEL_TriggerMeasurement"}, {"samples", 0}, {"skip", 3}}});
    testLab.set(QStringLiteral("instruments[1].faults"),
                QJsonArray{QJsonObject{{"call", "OXEL_OpenDevice"}, {"result", OXEL_ERR_NOT_CONNECTED}, {"times", -1}}});
    useLab();
    testLab.placeChart(QStringLiteral("c.chart.json"), TestLab::chart(QStringLiteral("CMYK"), 1, 1, {{0, 0, 0, 0}}));
    OxelEventRecorder& recorder = OxelEventRecorder::instance();
    recorder.start();

    const OXEL_DeviceHandle* devices = nullptr;
    int32_t count = 0;
    ASSERT_EQ(OXEL_GetDevices(&devices, &count), OXEL_SUCCESS);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(OXEL_OpenDevice(devices[1]), OXEL_ERR_NOT_CONNECTED);
    EXPECT_EQ(OXEL_OpenDevice(devices[1]), OXEL_ERR_NOT_CONNECTED);

    const OXEL_DeviceHandle d = devices[0];
    ASSERT_EQ(OXEL_OpenDevice(d), OXEL_SUCCESS);
    ASSERT_EQ(OXEL_SetOption(d, "MeasurementMode", "ReflectanceSpot"), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_Calibrate(d), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_Calibrate(d), OXEL_ERR_WHITE_TILE_DIRTY);            // the second call fails
    EXPECT_EQ(option(d, "TimeSinceLastCalibration"), "-1");             // and loses the calibration
    EXPECT_EQ(OXEL_Calibrate(d), OXEL_SUCCESS);                         // the third restores the lamp
    EXPECT_EQ(recorder.waitFor(1).at(0).code, OXEL_EVENT_LAMP_RESTORE);

    EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_ERR_CALIBRATION_NEEDED);    // injected: the calibration expired
    EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_ERR_CALIBRATION_NEEDED);    // and stays expired
    ASSERT_EQ(OXEL_Calibrate(d), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_GetNumberOfAvailableSamples(d), 0);                  // injected: nothing read
    OXEL_RegisterDeviceEventHandler(nullptr, nullptr);
}

TEST_F(SpectrelSdkTest, ResetAllClosesEverythingAndAMissingLabIsReported)
{
    useLab();
    const OXEL_DeviceHandle d = find("SP2-1001");
    ASSERT_EQ(OXEL_SetOption(0, "Reset", "All"), OXEL_SUCCESS);
    EXPECT_EQ(OXEL_SetOption(d, "MeasurementMode", "ReflectanceSpot"), OXEL_ERR_NOT_CONNECTED);
    EXPECT_EQ(OXEL_GetOptionD(d, "SerialNumber"), nullptr);

    ASSERT_EQ(OXEL_SetOption(0, "Sim.LabFile", "/nonexistent/lab.json"), OXEL_SUCCESS);
    const OXEL_DeviceHandle* devices = nullptr;
    int32_t count = -1;
    EXPECT_EQ(OXEL_GetDevices(&devices, &count), OXEL_ERR_LAB_UNAVAILABLE);
    EXPECT_EQ(count, 0);
    EXPECT_NE(option(0, "LastErrorText").find("/nonexistent/lab.json"), std::string::npos);
}

TEST_F(SpectrelSdkTest, AnInstrumentTakenOutOfTheLabAnswersNoCallUntilPutBack)
{
    useLab();
    testLab.placeChart(QStringLiteral("c.chart.json"), TestLab::chart(QStringLiteral("CMYK"), 1, 1, {{0, 0, 0, 0}}));
    const OXEL_DeviceHandle d = calibrated("ReflectanceSpot");
    ASSERT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);

    // Its cable pulled: the lab file no longer lists it.
    const QJsonArray all = testLab.json().value(QStringLiteral("instruments")).toArray();
    QJsonArray without;
    for (const QJsonValue& entry : all)
        if (entry.toObject().value(QStringLiteral("serial")).toString() != QLatin1String("SP2-1001"))
            without.append(entry);
    ASSERT_EQ(without.size(), all.size() - 1);
    testLab.json()[QStringLiteral("instruments")] = without;
    testLab.write();
    EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_ERR_NOT_CONNECTED);
    EXPECT_NE(option(0, "LastErrorText").find("unplugged"), std::string::npos) << option(0, "LastErrorText");
    EXPECT_EQ(OXEL_Calibrate(d), OXEL_ERR_NOT_CONNECTED);

    // A lab file caught half written says nothing new: the instrument stays as it was known.
    {
        QFile broken(testLab.path());
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("{\"instruments\": [");
    }
    EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_ERR_NOT_CONNECTED);

    // Plugged in again.
    testLab.json()[QStringLiteral("instruments")] = all;
    testLab.write();
    EXPECT_EQ(OXEL_TriggerMeasurement(d), OXEL_SUCCESS);
}
