/*
 * Translates between numbers and texts for charts: instrument codes to display names, stored names
 * and engine layout codes, and chart attribute codes to names and back. The instrument lists all
 * draw on one switch, sourceName(), through deviceName() and devicesOf(); the fixed lists are then
 * kept by cached(), while the workflow lists are rebuilt. Reading a document goes the other way,
 * by searching a list or table for the text in two passes, so that both shown and stored names are
 * found.
 */
#include "ChartNames.h"

#include "CorvexChart.h"

#include <QCoreApplication>
#include <QObject>

#include <initializer_list>

namespace {

// The untranslated name of an instrument; empty for a code without one.
const char* sourceName(MeasurementDevice device)
{
    switch (device) {
    case -1: return QT_TRANSLATE_NOOP("QObject", "unknown");
    case 0: return "Spectrel";
    case 1: return QT_TRANSLATE_NOOP("QObject", "Spectrel 2");
    case 2: return "Kelt";
    case 3: return QT_TRANSLATE_NOOP("QObject", "Kelt 2");
    case 4: return QT_TRANSLATE_NOOP("QObject", "Kelt (Compatibility Mode)");
    case 5: return "Tabro";
    case 6: return "Tabro XL";
    case 7: return "Tabro 2";
    case 8: return "Tabro 2 XL";
    case 9: return "Glimra";
    case 10: return "DastrinMeter";
    default: return "";
    }
}

// The name of an instrument as the lists give it; "Kelt 2" is translated in the hand-held list only.
QString deviceName(MeasurementDevice device, bool translateKelt2 = false)
{
    const char* source = sourceName(device);
    // QT_TRANSLATE_NOOP only marks a text for translation; the lookup happens here. The codes
    // tested must therefore agree with the marked texts in sourceName(): a newly marked name stays
    // in English until its code is added to this condition.
    const bool translated = device == -1 || device == 1 || device == 4 || (device == 3 && translateKelt2);
    return translated ? QObject::tr(source) : QString::fromLatin1(source);
}

MeasurementDeviceMap_t devicesOf(std::initializer_list<MeasurementDevice> codes, bool translateKelt2 = false)
{
    MeasurementDeviceMap_t devices;
    // QMap sorts by key, so the order in which codes are written in a call does not affect the
    // order of the list.
    for (MeasurementDevice code : codes)
        devices.insert(code, deviceName(code, translateKelt2));
    return devices;
}

// A list kept for the run: filled at the first call, handed out as a copy.
MeasurementDeviceMap_t cached(MeasurementDeviceMap_t& list, std::initializer_list<MeasurementDevice> codes,
                              bool translateKelt2 = false)
{
    // An empty list means "not built yet", so codes and translateKelt2 count at the first call
    // only. Each fixed set of codes needs a static list of its own.
    if (list.isEmpty())
        list = devicesOf(codes, translateKelt2);
    return list;
}

// These start empty instead of being filled at static initialisation, since QObject::tr() finds a
// translation only once a translator is installed.
MeasurementDeviceMap_t s_deviceNames;
MeasurementDeviceMap_t s_tabroDevices;
MeasurementDeviceMap_t s_spectrelBasedDevices;
MeasurementDeviceMap_t s_dastrinCalibrationDevices;

} // namespace

MeasurementDeviceMap_t measurementDeviceNames()
{
    return cached(s_deviceNames, {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}

MeasurementDeviceMap_t measurementDevicesForWorkflow(eWorkflowType type)
{
    // Not cached, because the codes depend on the type; the names follow the language in use at
    // each call.
    switch (type) {
    case WorkflowPrinterProfileOBC: return devicesOf({1, 3, 5, 6, 7, 8});
    case WorkflowMeasureChart: return devicesOf({0, 1, 2, 3});
    default: return devicesOf({0, 1, 2, 3, 4, 5, 6, 7, 8});
    }
}

MeasurementDeviceMap_t tabroDevices()
{
    return cached(s_tabroDevices, {5, 6, 7, 8});
}

MeasurementDeviceMap_t spectrelBasedDevices()
{
    return cached(s_spectrelBasedDevices, {0, 1, 2, 3}, true);
}

MeasurementDeviceMap_t dastrinCalibrationDevices()
{
    return cached(s_dastrinCalibrationDevices, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10});
}

QString measurementDeviceStoredName(MeasurementDevice device)
{
    // Code 10 has a source name for the calibration list, but a document gets an empty string for
    // it. Code -1 is stored as the word "unknown".
    return device == 10 ? QString() : QString::fromLatin1(sourceName(device));
}

MeasurementDevice measurementDeviceOfName(const MeasurementDeviceMap_t& devices, const QString& text,
                                          MeasurementDevice fallback)
{
    // This older name is in no list, so neither search below would find it. In a list without 1,
    // such as tabroDevices(), it falls through and ends as fallback.
    if (text == QLatin1String("Spectrel 2nd Generation") && devices.contains(1))
        return 1;
    // The list's own name first (the language in use), then the name documents store.
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        if (it.value() == text)
            return it.key();
    // Needed when the list is translated: a stored "Spectrel 2" may differ from the name shown for
    // 1, yet still gives 1 here.
    for (auto it = devices.cbegin(); it != devices.cend(); ++it)
        if (text == QLatin1String(sourceName(it.key())))
            return it.key();
    return fallback;
}

int instrumentLayoutCode(MeasurementDevice device)
{
    // Codes 5 and 7 share a layout, as do 6 and 8, so a layout code cannot be turned back into one
    // instrument.
    switch (device) {
    case 0: return KV_CHART_LAYOUT_HANDHELD_LEGACY;
    case 1: return KV_CHART_LAYOUT_HANDHELD;
    case 2: return KV_CHART_LAYOUT_KELT;
    case 3: return KV_CHART_LAYOUT_KELT2;
    case 4: return KV_CHART_LAYOUT_KELT_COMPATIBLE;
    case 5: case 7: return KV_CHART_LAYOUT_CHART_READER;
    case 6: case 8: return KV_CHART_LAYOUT_CHART_READER_XL;
    case 10: return KV_CHART_LAYOUT_METER;
    default: return -1;
    }
}

const QMap<int, QString>& measurementModeNames()
{
    static const QMap<int, QString> names = {{1, QStringLiteral("Single Scan")},
                                             {2, QStringLiteral("Dual Scan")},
                                             {3, QStringLiteral("Single Spot")},
                                             {4, QStringLiteral("Dual Spot")}};
    return names;
}

const QMap<int, QString>& testChartTypeNames()
{
    static const QMap<int, QString> names = [] {
        // The position in this array is the chart type's code: "RGB 50 Patches" is 0, "ECI" is 10
        // and "Linear CMYK + 4" is 24. Add new names at the end, as an insertion would shift the
        // codes after it. Spelling and capitals matter too, because codeOfName() compares exactly.
        const char* texts[] = {"RGB 50 Patches",   "RGB 343 patches",   "RGB 729 patches",   "RGB 1728 patches",
                               "CMYK 50 Patches",  "CMYK 328 patches",  "CMYK 530 patches",  "CMYK 917 patches",
                               "CMYK 1379 patches", "CMYK 2989 patches", "ECI",              "IT8.7 3",
                               "IT8.7 4",          "RGB Variable",      "CMYK Variable",     "CMYK + 1",
                               "CMYK + 2",         "CMYK + 3",          "CMYK + 4",          "Linear RGB",
                               "Linear CMYK",      "Linear CMYK + 1",   "Linear CMYK + 2",   "Linear CMYK + 3",
                               "Linear CMYK + 4"};
        QMap<int, QString> m;
        for (int i = 0; i < int(sizeof(texts) / sizeof(texts[0])); ++i)
            m.insert(i, QString::fromLatin1(texts[i]));
        return m;
    }();
    return names;
}

const QMap<int, QString>& printerTypeNames()
{
    // The printing technologies beyond the default come with the printer profile settings.
    static const QMap<int, QString> names = {{0, QStringLiteral("Not specified (default)")}};
    return names;
}

const QMap<int, QString>& paperTypeNames()
{
    static const QMap<int, QString> names = {{0, QStringLiteral("Not Specified (default)")}};
    return names;
}

int codeOfName(const QMap<int, QString>& names, const QString& text, int fallback)
{
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (it.value() == text)
            return it.key();
    // A separate pass, so that an untranslated match on any entry wins over a translated match on
    // an earlier one. Within a pass the lowest code wins.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (QCoreApplication::translate("TestChart", it.value().toUtf8().constData()) == text)
            return it.key();
    return fallback;
}
