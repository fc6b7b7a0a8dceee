#pragma once

#include <QString>

// The file-name extension of each kind of workspace document, with its leading dot, in lower case.
// Kinds are told apart by QString::endsWith with Qt::CaseInsensitive; since every extension starts
// with its dot, none is the end of another (".cmxf" does not end in ".mxf").
QString patchSetExtension();
QString testChartExtension();
QString measurementExtension();
QString linearizationResultsExtension();
QString obcParametersExtension();
QString lightingParametersExtension();
QString profileSettingsExtension();
QString printerWorkflowExtension();
QString deviceLinkProfileSettingsExtension();
QString deviceLinkWorkflowExtension();
QString displayProfileOptionsExtension();
QString displayProfileSettingsExtension();
QString displayPatchSetExtension();
QString displayMeasurementExtension();
QString displayUniformityMeasurementExtension();
QString displayWorkflowExtension();
QString projectorProfileOptionsExtension();
QString projectorProfileSettingsExtension();
QString projectorMeasurementExtension();
QString projectorWorkflowExtension();
QString measureChartMeasurementExtension();
QString measureChartWorkflowExtension();
QString measureReferenceMeasurementExtension();
QString measureReferenceWorkflowExtension();
QString iccExtension();
QString icmExtension();

// True when the name ends with ".icc" or ".icm" in any case.
bool isIccProfileFile(const QString& fileName);

// True when the name ends with the extension, compared without regard to case.
bool hasAssetExtension(const QString& fileName, const QString& extension);

// True for a name the asset actions may join to a workspace folder: not empty, not "." or "..",
// and without a directory separator. Names shown in the asset trees come from folder listings; a
// name typed by the user or carried by an item is checked with this before it reaches a path.
bool isPlainAssetFileName(const QString& fileName);
