/*
 * Holds the file-name extensions of the workspace documents and the few tests that read a name by
 * them. Other code asks these functions instead of spelling an extension out, so a changed
 * extension takes effect wherever a name is matched. The tests look at the name alone: none of
 * them opens a file or checks that it exists.
 */
#include "AssetExtensions.h"

QString patchSetExtension() { return QStringLiteral(".pxf"); }
QString testChartExtension() { return QStringLiteral(".txf"); }
QString measurementExtension() { return QStringLiteral(".mxf"); }
QString linearizationResultsExtension() { return QStringLiteral(".rxf"); }
QString obcParametersExtension() { return QStringLiteral(".oxf"); }
QString lightingParametersExtension() { return QStringLiteral(".lxf"); }
QString profileSettingsExtension() { return QStringLiteral(".sxf"); }
QString printerWorkflowExtension() { return QStringLiteral(".pwxf"); }
QString deviceLinkProfileSettingsExtension() { return QStringLiteral(".lsxf"); }
QString deviceLinkWorkflowExtension() { return QStringLiteral(".lwxf"); }
QString displayProfileOptionsExtension() { return QStringLiteral(".dpxf"); }
QString displayProfileSettingsExtension() { return QStringLiteral(".dpsf"); }
QString displayPatchSetExtension() { return QStringLiteral(".dptf"); }
QString displayMeasurementExtension() { return QStringLiteral(".dmxf"); }
QString displayUniformityMeasurementExtension() { return QStringLiteral(".duxf"); }
QString displayWorkflowExtension() { return QStringLiteral(".dwxf"); }
QString projectorProfileOptionsExtension() { return QStringLiteral(".ppxf"); }
QString projectorProfileSettingsExtension() { return QStringLiteral(".ppsf"); }
QString projectorMeasurementExtension() { return QStringLiteral(".pmxf"); }
QString projectorWorkflowExtension() { return QStringLiteral(".pjxf"); }
QString measureChartMeasurementExtension() { return QStringLiteral(".cmxf"); }
QString measureChartWorkflowExtension() { return QStringLiteral(".cwxf"); }
QString measureReferenceMeasurementExtension() { return QStringLiteral(".rmxf"); }
QString measureReferenceWorkflowExtension() { return QStringLiteral(".rwxf"); }
QString iccExtension() { return QStringLiteral(".icc"); }
QString icmExtension() { return QStringLiteral(".icm"); }

bool isIccProfileFile(const QString& fileName)
{
    // "Press.ICC" and "press.icm" both pass, and so does the bare name ".icc", since nothing is
    // required before the dot.
    return fileName.endsWith(iccExtension(), Qt::CaseInsensitive) ||
           fileName.endsWith(icmExtension(), Qt::CaseInsensitive);
}

bool hasAssetExtension(const QString& fileName, const QString& extension)
{
    // An empty extension fits every name, because each string ends with the empty one; a caller
    // that gives emptiness a meaning of its own must test for it first.
    return fileName.endsWith(extension, Qt::CaseInsensitive);
}

bool isPlainAssetFileName(const QString& fileName)
{
    // Only the exact names "." and ".." are refused, so "a..b" passes. A null character is refused
    // because C-style file calls would end the path there.
    return !fileName.isEmpty() && fileName != QLatin1String(".") && fileName != QLatin1String("..") &&
           !fileName.contains(QLatin1Char('/')) && !fileName.contains(QChar(0));
}
