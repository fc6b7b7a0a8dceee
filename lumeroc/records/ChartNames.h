#pragma once

#include "WorkflowTypes.h"

#include <QMap>
#include <QString>

// Name tables that test-chart attributes carry: instruments, measurement modes, predefined chart types,
// printing technologies and paper types. The names are the untranslated texts, which documents store,
// so that a document reads back in any language.
const QMap<int, QString>& measurementDeviceNames();
// The instruments offered for a workflow type.
QMap<int, QString> measurementDevicesForWorkflow(eWorkflowType type);
const QMap<int, QString>& measurementModeNames();
const QMap<int, QString>& testChartTypeNames();
const QMap<int, QString>& printerTypeNames();
const QMap<int, QString>& paperTypeNames();
// The code of a name: its untranslated text or its text in the installed language; fallback when it is
// neither.
int codeOfName(const QMap<int, QString>& names, const QString& text, int fallback);
