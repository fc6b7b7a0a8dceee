#pragma once

#include "WorkflowTypes.h"

#include <QMap>
#include <QString>

// The instrument a printer chart is laid out for and read with: -1 none chosen, 0 Spectrel, 1 Spectrel 2
// (second generation), 2 Kelt (the scanning table), 3 Kelt 2, 4 Kelt in compatibility mode, 5 Tabro
// (the automatic chart reader), 6 Tabro XL, 7 Tabro 2, 8 Tabro 2 XL, 9 Glimra (the display
// colorimeter), 10 DastrinMeter (the partner printers' built-in meter).
using MeasurementDevice = int;
// Instrument names by code, in ascending code order: what every instrument chooser is filled from.
using MeasurementDeviceMap_t = QMap<int, QString>;

// The instrument lists. The names "unknown", "Spectrel 2" and "Kelt (Compatibility Mode)" (and "Kelt 2"
// in spectrelBasedDevices) are translated (context "QObject") as a list is built; the others are fixed.
// The cached lists are built at their first call, GUI thread only, and keep the language of that call;
// each call hands out a copy, which the caller may change.
// Every code but 10 (so a partner-meter chart has no device name); cached.
MeasurementDeviceMap_t measurementDeviceNames();
// What a workflow type offers, built anew on every call: 1, 3, 5-8 for optical-brightener profiling
// (8), 0-3 for measuring a chart (18), 0-8 for any other type. None offers 9 or 10.
MeasurementDeviceMap_t measurementDevicesForWorkflow(eWorkflowType type);
// The chart readers, 5-8; cached.
MeasurementDeviceMap_t tabroDevices();
// The hand-held instrument and the scanning table, 0-3; cached.
MeasurementDeviceMap_t spectrelBasedDevices();
// What a partner-printer calibration chart is laid out for, 0-8 and 10; cached.
MeasurementDeviceMap_t dastrinCalibrationDevices();
// The name a document stores for an instrument: the untranslated one, so that the document reads back
// in any language (none for 10, as the lists give none).
QString measurementDeviceStoredName(MeasurementDevice device);
// The code of an instrument name in a list: the first entry (in code order) whose name is exactly the
// text, else the first whose stored (untranslated) name is. "Spectrel 2nd Generation", the name
// earlier versions wrote for 1, reads as 1 where 1 is offered. fallback when the list has no such name.
MeasurementDevice measurementDeviceOfName(const MeasurementDeviceMap_t& devices, const QString& text,
                                          MeasurementDevice fallback);
// The colour engine's instrument layout type of a device (KV_CHART_LAYOUT_*): 0 -> 3, 1 -> 4, 2 -> 6,
// 3 -> 7, 4 -> 2, 5 and 7 -> 9, 6 and 8 -> 10, 10 -> 13; -1 for 9, -1 and any other code.
int instrumentLayoutCode(MeasurementDevice device);

// Name tables that test-chart attributes carry: measurement modes, predefined chart types, printing
// technologies and paper types. The names are the untranslated texts, which documents store, so that a
// document reads back in any language.
const QMap<int, QString>& measurementModeNames();
const QMap<int, QString>& testChartTypeNames();
const QMap<int, QString>& printerTypeNames();
const QMap<int, QString>& paperTypeNames();
// The code of a name: its untranslated text or its text in the installed language; fallback when it is
// neither.
int codeOfName(const QMap<int, QString>& names, const QString& text, int fallback);
