// The instrument lists: their codes and names, what each workflow offers, the language a list keeps,
// reading a code back from a name, and the colour engine's layout code of each instrument.
#include "ChartNames.h"
#include "TestChartInfo.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Another user-interface language: every text of the global context comes out in brackets.
class BracketLanguage : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (QByteArray(context) == "QObject")
            return QStringLiteral("[%1]").arg(QString::fromUtf8(source));
        return QString();
    }
};

// The language installed for a scope.
class InLanguage
{
public:
    InLanguage() { QCoreApplication::installTranslator(&m_language); }
    ~InLanguage() { QCoreApplication::removeTranslator(&m_language); }

private:
    BracketLanguage m_language;
};

const MeasurementDeviceMap_t kAll = {{0, "Spectrel"}, {1, "Spectrel 2"}, {2, "Kelt"},     {3, "Kelt 2"},
                                     {4, "Kelt (Compatibility Mode)"},   {5, "Tabro"},    {6, "Tabro XL"},
                                     {7, "Tabro 2"},  {8, "Tabro 2 XL"}};

MeasurementDeviceMap_t only(std::initializer_list<int> codes, MeasurementDeviceMap_t extra = {})
{
    MeasurementDeviceMap_t m = extra;
    for (int code : codes)
        m.insert(code, kAll.value(code));
    return m;
}

} // namespace

TEST(MeasurementDevices, ListsHoldTheirCodesAndNames)
{
    struct Case {
        const char* list;
        std::function<MeasurementDeviceMap_t()> make;
        MeasurementDeviceMap_t expected;
    };
    const Case cases[] = {
        {"every instrument but the partner meter", measurementDeviceNames,
         only({0, 1, 2, 3, 4, 5, 6, 7, 8}, {{-1, "unknown"}, {9, "Glimra"}})},
        {"the chart readers", tabroDevices, only({5, 6, 7, 8})},
        {"hand-held and scanning table", spectrelBasedDevices, only({0, 1, 2, 3})},
        {"partner calibration charts", dastrinCalibrationDevices,
         only({0, 1, 2, 3, 4, 5, 6, 7, 8}, {{10, "DastrinMeter"}})},
        {"optical-brightener profiling", [] { return measurementDevicesForWorkflow(WorkflowPrinterProfileOBC); },
         only({1, 3, 5, 6, 7, 8})},
        {"measuring a chart", [] { return measurementDevicesForWorkflow(WorkflowMeasureChart); }, only({0, 1, 2, 3})},
        {"printer profiling", [] { return measurementDevicesForWorkflow(WorkflowPrinterProfileDod); }, kAll},
        {"printer quality", [] { return measurementDevicesForWorkflow(WorkflowPrinterQA); }, kAll},
        {"basic-mode printer profiling", [] { return measurementDevicesForWorkflow(WorkflowPrinterProfileEasy); }, kAll},
        {"measuring a reference chart", [] { return measurementDevicesForWorkflow(WorkflowMeasureReferenceChart); }, kAll},
        {"no workflow", [] { return measurementDevicesForWorkflow(WorkflowUnknown); }, kAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const MeasurementDeviceMap_t list = c.make();
        EXPECT_EQ(c.expected, list);
        // A second call gives an equal copy; changing the copy changes no later answer.
        MeasurementDeviceMap_t changed = c.make();
        EXPECT_EQ(list, changed);
        changed.insert(99, QStringLiteral("changed"));
        changed[list.firstKey()] = QStringLiteral("renamed");
        EXPECT_EQ(list, c.make());
    }
    // Optical-brightener profiling starts with the second-generation hand-held instrument; measuring
    // a chart offers exactly four.
    EXPECT_EQ(1, measurementDevicesForWorkflow(WorkflowPrinterProfileOBC).firstKey());
    EXPECT_EQ(4, measurementDevicesForWorkflow(WorkflowMeasureChart).size());
    // No workflow offers the display colorimeter or the partner meter.
    for (int type = WorkflowUnknown; type <= WorkflowAdvancedDisplayEditor; ++type) {
        const MeasurementDeviceMap_t offered = measurementDevicesForWorkflow(eWorkflowType(type));
        EXPECT_FALSE(offered.contains(9) || offered.contains(10) || offered.contains(-1)) << type;
    }
}

TEST(MeasurementDevices, TheCodeOfANameIsTheFirstExactMatchOrTheCallersDefault)
{
    struct Case {
        const char* what;
        MeasurementDeviceMap_t list;
        const char* text;
        int fallback, code;
    };
    const Case cases[] = {
        {"a name of the list", measurementDevicesForWorkflow(WorkflowMeasureChart), "Kelt 2", -1, 3},
        {"a name the list does not offer", measurementDevicesForWorkflow(WorkflowMeasureChart), "Tabro", -1, -1},
        {"the case differs", measurementDevicesForWorkflow(WorkflowPrinterProfileDod), "kelt 2", 0, 0},
        {"the partner meter has no name in the full list", measurementDeviceNames(), "DastrinMeter", 7, 7},
        {"the partner meter in the calibration list", dastrinCalibrationDevices(), "DastrinMeter", 0, 10},
        {"the earlier name of the second generation", measurementDevicesForWorkflow(WorkflowMeasureChart),
         "Spectrel 2nd Generation", -1, 1},
        {"the earlier name where 1 is not offered", tabroDevices(), "Spectrel 2nd Generation", -1, -1},
        {"the earlier partner meter name", dastrinCalibrationDevices(), "Pembrel", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, measurementDeviceOfName(c.list, QString::fromLatin1(c.text), c.fallback)) << c.what;

    // A chart laid out for the partner meter has no device name, in the record and its attributes.
    TestChartInfo chart;
    chart.setMeasurementDevice(10);
    EXPECT_EQ(QString(), chart.measurementDeviceName());
    EXPECT_EQ(QString(), chart.serializeToCxf().value(QStringLiteral("MeasurementDevice")));
    chart.setMeasurementDevice(1);
    EXPECT_EQ(QStringLiteral("Spectrel 2"), chart.serializeToCxf().value(QStringLiteral("MeasurementDevice")));
}

TEST(MeasurementDevices, NamesAreTranslatedWhenAListIsBuilt)
{
    // The cached list keeps the language of its first call.
    const MeasurementDeviceMap_t before = measurementDeviceNames();
    const MeasurementDeviceMap_t english = measurementDevicesForWorkflow(WorkflowPrinterProfileDod);
    InLanguage other;
    EXPECT_EQ(before, measurementDeviceNames());
    // A list built anew speaks the language in use; "Kelt 2" stays as it is there.
    const MeasurementDeviceMap_t translated = measurementDevicesForWorkflow(WorkflowPrinterProfileDod);
    EXPECT_EQ(QStringLiteral("[Spectrel 2]"), translated.value(1));
    EXPECT_EQ(QStringLiteral("[Kelt (Compatibility Mode)]"), translated.value(4));
    EXPECT_EQ(QStringLiteral("Kelt 2"), translated.value(3));
    EXPECT_EQ(QStringLiteral("Spectrel"), translated.value(0));
    // Documents store the untranslated name, which reads back in every language; a name shown in
    // one language is not one another language's list knows.
    EXPECT_EQ(1, measurementDeviceOfName(translated, QStringLiteral("Spectrel 2"), -1));
    EXPECT_EQ(4, measurementDeviceOfName(translated, QStringLiteral("Kelt (Compatibility Mode)"), -1));
    EXPECT_EQ(-1, measurementDeviceOfName(english, QStringLiteral("[Spectrel 2]"), -1));
    EXPECT_EQ(1, measurementDeviceOfName(translated, QStringLiteral("[Spectrel 2]"), -1));
    TestChartInfo written;
    written.setMeasurementDevice(1);
    EXPECT_EQ(QStringLiteral("Spectrel 2"), written.serializeToCxf().value(QStringLiteral("MeasurementDevice")));

    // The chart record reads a name in the language in use and as documents store it, and the
    // second generation by its earlier name.
    struct Case {
        const char* text;
        int device;
    };
    const Case cases[] = {{"Kelt (Compatibility Mode)", 4}, {"[Kelt (Compatibility Mode)]", 4},
                          {"Spectrel 2nd Generation", 1},   {"[Spectrel 2]", 1},
                          {"Spectrel 2", 1},                {"Tabro 2 XL", 8},
                          {"[Tabro 2 XL]", 0}};
    for (const Case& c : cases) {
        TestChartInfo chart;
        chart.setMeasurementDevice(5);
        chart.deSerializeFromCxf({{QStringLiteral("MeasurementDevice"), QString::fromLatin1(c.text)}},
                                 WorkflowPrinterProfileDod, 8);
        EXPECT_EQ(c.device, chart.measurementDevice()) << c.text;
    }
}

TEST(MeasurementDevices, EachInstrumentHasItsEngineLayoutCode)
{
    const struct {
        int device, layout;
    } cases[] = {{-1, -1}, {0, 3}, {1, 4}, {2, 6}, {3, 7}, {4, 2}, {5, 9}, {6, 10},
                 {7, 9},   {8, 10}, {9, -1}, {10, 13}, {11, -1}, {-2, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.layout, instrumentLayoutCode(c.device)) << c.device;
}
