#include "WorkspaceUtilities.h"

#include "CorvexSDKWrapper.h"
#include "FileUtilities.h"
#include "Logger.h"
#include "ProfilesDirectory.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

const QString WorkspaceUtilities::kIllegalCharacters = QStringLiteral("<>:|\"/\\?*");
const QString WorkspaceUtilities::kPreviewFolderName = QStringLiteral("preview-images");
const QString WorkspaceUtilities::kProfileExtension = QStringLiteral(".icm");

namespace {
QString ensured(const QString& path)
{
    if (!QDir(path).exists())
        QDir().mkpath(path);
    return path;
}
} // namespace

QString WorkspaceUtilities::colorSpaceFolderName(TestChartColorSpace colorSpace)
{
    switch (colorSpace) {
    case ChartColorSpaceRGB: return QStringLiteral("ColorSpaceRGB");
    case ChartColorSpaceCMYK: return QStringLiteral("ColorSpaceCMYK");
    case ChartColorSpaceCMYK1: return QStringLiteral("ColorSpaceCMYK+1");
    case ChartColorSpaceCMYK2: return QStringLiteral("ColorSpaceCMYK+2");
    case ChartColorSpaceCMYK3: return QStringLiteral("ColorSpaceCMYK+3");
    case ChartColorSpaceCMYK4: return QStringLiteral("ColorSpaceCMYK+4");
    default: return QString();
    }
}

QString WorkspaceUtilities::workspaceFolder(TestChartColorSpace colorSpace, const QString& subfolder)
{
    const QString sep = QDir::separator();
    const QString space = colorSpaceFolderName(colorSpace);
    QString path = FileUtilities::instance()->commonApplicationDataFolder();
    if (!space.isEmpty())
        path += space + sep;
    return ensured(path + subfolder + sep);
}

QString WorkspaceUtilities::organizationDataFolder(const QString& subfolder)
{
    return ensured(FileUtilities::instance()->commonOrganizationDataFolder() + subfolder + QDir::separator());
}

QString WorkspaceUtilities::printerWorkflowsFolder(eWorkflowType type, TestChartColorSpace colorSpace)
{
    QString name;
    switch (type) {
    case WorkflowPrinterProfileEasy:
    case WorkflowPrinterProfileDod: name = QStringLiteral("PrinterProfileWorkflows"); break;
    case WorkflowPrinterProfileOptimization: name = QStringLiteral("PrinterProfileOptimizationWorkflows"); break;
    case WorkflowPrinterProfileOBC: name = QStringLiteral("PrinterProfileOBCWorkflows"); break;
    case WorkflowPrinterProfileLinearization: name = QStringLiteral("PrinterProfileLinearizationWorkflows"); break;
    case WorkflowPrinterQA: name = QStringLiteral("PrinterQAWorkflows"); break;
    default:
        Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))
            ->error(QStringLiteral("WorkspaceUtilities::printerWorkflowsFolder"),
                    QStringLiteral("Undefined printer workflow type %1 used.").arg(int(type)));
        return QString();
    }
    return workspaceFolder(colorSpace, name);
}

QString WorkspaceUtilities::displayUniformityMeasurementsFile(const int& gridSize)
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("%1%2%3_%4")
                                                    .arg(QStringLiteral("DisplayUniformityMeasurements"))
                                                    .arg(QDir::separator())
                                                    .arg(gridSize)
                                                    .arg(gridSize));
}

namespace {
struct ScannerTarget
{
    const char* folder;
    const char* filter;
};
const ScannerTarget kScannerTargets[] = {
    {"Tintgrid 24", "*.txt"},
    {"Tintgrid SG", "*.txt"},
    {"Verlund_Reflective", "*VRLR*.txt;;*VRLR*.mrf;;*.txt"},
    {"Verlund_Transmissive", "*VRLT*.txt"},
    {"Kodak_Reflective", "*.Q60"},
    {"Kodak_4x5_Transmissive", "*E1*.Q60"},
    {"Kodak_35mm_Transmissive", "*E3*.Q60"},
    {"OstremMorvay_Reflective", "*.IT8;;*.txt"},
    {"OstremMorvay_4x5_Transmissive", "*.IT8;;*.txt"},
    {"OstremMorvay_35mm_Transmissive", "*.IT8;;*.txt"},
    {"LaserSoft_Reflective", "*.txt"},
    {"LaserSoft_4x5_Transmissive", "*.txt"},
    {"LaserSoft_35mm_Transmissive", "*.txt"},
    {"Ferrow_HCT_Reflective", "*.*;;*.txt"},
    {"Ferrow_4x5_Transmissive", "*.*;;*.txt"},
    {"Ferrow_35mm_Transmissive", "*.*;;*.txt"},
};
const int kScannerTargetCount = int(sizeof(kScannerTargets) / sizeof(kScannerTargets[0]));
} // namespace

QString WorkspaceUtilities::scannerReferenceFolder(int targetId)
{
    const QString folder = workspaceFolder(ChartColorSpaceNone, QStringLiteral("ScannerReferenceFiles"));
    if (targetId < 0 || targetId >= kScannerTargetCount)
        return folder;
    return folder + QString::fromLatin1(kScannerTargets[targetId].folder);
}

QString WorkspaceUtilities::scannerReferenceFileFilter(int targetId)
{
    if (targetId < 0 || targetId >= kScannerTargetCount)
        return QString();
    return QString::fromLatin1(kScannerTargets[targetId].filter);
}

QString WorkspaceUtilities::ambientMeasurementsFolderSpectrel()
{
    return organizationDataFolder(QStringLiteral("AmbientMeasurements") + QDir::separator() + QStringLiteral("Spectrel"));
}

QString WorkspaceUtilities::ambientMeasurementsFolderGlimra()
{
    return organizationDataFolder(QStringLiteral("AmbientMeasurements") + QDir::separator() + QStringLiteral("Glimra"));
}

QString WorkspaceUtilities::spotColorsFolder()
{
    return FileUtilities::instance()->commonOrganizationDataFolder() + QCoreApplication::applicationName()
         + QDir::separator() + QStringLiteral("SpotColors") + QDir::separator();
}

bool WorkspaceUtilities::createSpotColorsFolder()
{
    return FileUtilities::instance()->ensureFolder(spotColorsFolder());
}

QString WorkspaceUtilities::colorDirectory(bool)
{
    QString folder = QDir::toNativeSeparators(ProfilesDirectory::userColorFolder());
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

bool WorkspaceUtilities::copyIntoAssets(QString& destinationFolder, const QString& file)
{
    if (destinationFolder.isEmpty() || file.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return false;
    const QString native = QDir::toNativeSeparators(file);
    const QString suffix = QFileInfo(file).suffix();
    const QString sep = QDir::separator();
    if (suffix.endsWith(QLatin1String("icc"), Qt::CaseInsensitive)
        || suffix.endsWith(QLatin1String("icm"), Qt::CaseInsensitive)) {
        if (native.contains(QDir::toNativeSeparators(colorDirectory(false))))
            return false;
    } else {
        const QString workspace = QCoreApplication::organizationName() + sep + QCoreApplication::applicationName() + sep;
        if (native.contains(QDir::toNativeSeparators(workspace)))
            return false;
    }
    WorkFlow* workflow = WorkFlow::getInstance();
    if (!workflow->askQuestion(QObject::tr("Would you like to copy this file to the %1 Assets?")
                                   .arg(QCoreApplication::applicationName())))
        return false;
    destinationFolder += QFileInfo(file).fileName();
    if (!QFile::exists(destinationFolder))
        return QFile::copy(native, destinationFolder);
    if (!workflow->askQuestion(QObject::tr("Would you like to overwrite the existing file?")))
        return true;
    // Copy beside the old file first and swap it in, so a failed copy keeps the old one.
    const QString partial = destinationFolder + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(native, partial))
        return false;
    QFile::remove(destinationFolder);
    return QFile::rename(partial, destinationFolder);
}

bool WorkspaceUtilities::isValidFileName(const QString& name, QString& message)
{
    message = QObject::tr("Filename contains one or more of the following illegal characters: %1").arg(kIllegalCharacters);
    static const QRegularExpression illegal(QStringLiteral("[<>:|\"/\\\\?*]"));
    return !name.contains(illegal);
}

int WorkspaceUtilities::assetKindMask(eWorkflowType type, TestChartColorSpace colorSpace)
{
    if (WorkflowModel::isDisplayType(type))
        return 1;
    switch (type) {
    case WorkflowPrinterProfileEasy:
    case WorkflowPrinterProfileDod:
    case WorkflowPrinterProfileOptimization:
    case WorkflowPrinterProfileOBC:
    case WorkflowPrinterProfileLinearization:
    case WorkflowPrinterQA:
    case WorkflowTintgridProof:
    case WorkflowDataAnalysis:
    case WorkflowLighting:
    case WorkflowPatchSetEditor:
        return colorSpace >= ChartColorSpaceRGB && colorSpace <= ChartColorSpaceCMYK4 ? 4 << colorSpace : 0;
    case WorkflowDeviceLinkProfile:
        return 256;
    default:
        return 0;
    }
}

// Asset browser: profile listing and colour-space search.
namespace {

void listProfilesIn(const QString& folder, int mask, QMap<QString, QFileInfo>* profiles, bool validate, bool recurse,
                    int depth, int& visited)
{
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.icc"), QStringLiteral("*.icm")}, QDir::Files | QDir::Readable, QDir::Name);
    CorvexSDKWrapper* engine = CorvexSDKWrapper::instance();
    for (const QFileInfo& file : entries) {
        if (++visited > WorkspaceUtilities::kMaxListedEntries)
            return;
        const QString path = file.absoluteFilePath();
        if ((engine->profileKindFlags(path) & mask) == 0)
            continue;
        if (validate && mask != CorvexSDKWrapper::DeviceLinkKind) {
            if (!engine->isCreatedByApplication(path))
                continue;
            if (WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileOBC && !engine->isOBCProfile(path))
                continue;
        }
        profiles->insert(file.completeBaseName().toLower(), file);
    }
    if (!recurse || depth >= WorkspaceUtilities::kMaxListingDepth)
        return;
    const QFileInfoList subfolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& sub : subfolders) {
        if (++visited > WorkspaceUtilities::kMaxListedEntries)
            return;
        listProfilesIn(sub.absoluteFilePath(), mask, profiles, validate, recurse, depth + 1, visited);
    }
}

} // namespace

int WorkspaceUtilities::listProfiles(const QString& folder, int mask, QMap<QString, QFileInfo>* profiles, bool validate,
                                     bool recurse)
{
    if (!profiles)
        return 0;
    if (mask != 0 && !folder.isEmpty() && QFileInfo(folder).isDir()) {
        int visited = 0;
        listProfilesIn(folder, mask, profiles, validate, recurse, 0, visited);
    }
    return profiles->size();
}

QString WorkspaceUtilities::findInColourSpaceFolders(const QString& fileName, eWorkflowType type, int assetKind)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName == QLatin1String("..") ||
        fileName == QLatin1String("."))
        return QString();
    for (TestChartColorSpace cs = ChartColorSpaceRGB; cs <= ChartColorSpaceCMYK4; ++cs) {
        QString folder;
        if (type == WorkflowPrinterProfileOptimization) {
            if (assetKind == 6)
                folder = optimizationPatchSetsFolder(cs);
            else if (assetKind == 7)
                folder = optimizationTestChartsFolder(cs);
            else if (assetKind == 8)
                folder = optimizationMeasurementsFolder(cs);
        } else if (type == WorkflowDataAnalysis) {
            folder = measurementsFolder(cs);
        } else if (assetKind == 6) {
            folder = patchSetsFolder(cs);
        } else if (assetKind == 7) {
            folder = testChartsFolder(cs);
        } else if (assetKind == 8) {
            folder = measurementsFolder(cs);
        }
        if (folder.isEmpty())
            return QString();
        if (QFileInfo(folder + fileName).isFile())
            return folder;
    }
    return QString();
}

QString WorkspaceUtilities::applicationDirectory()
{
    return QCoreApplication::applicationDirPath();
}

QString WorkspaceUtilities::previewImagesFolder()
{
    return QDir::toNativeSeparators(applicationDirectory()) + QDir::separator() + kPreviewFolderName;
}

QStringList WorkspaceUtilities::previewImageFiles()
{
    const QDir folder(previewImagesFolder());
    if (!folder.exists())
        return QStringList();
    return folder.entryList(QDir::Files, QDir::Unsorted);
}

QString WorkspaceUtilities::patchSetsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("PatchSets"));
}

QString WorkspaceUtilities::optimizationPatchSetsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("OptimizationPatchSets"));
}

QString WorkspaceUtilities::controlPatchesFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("ControlPatches"));
}

QString WorkspaceUtilities::linearizationPatchSetsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("LinearizationPatchSets"));
}

QString WorkspaceUtilities::testChartsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("TestCharts"));
}

QString WorkspaceUtilities::optimizationTestChartsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("OptimizationTestCharts"));
}

QString WorkspaceUtilities::linearizationTestChartsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("LinearizationTestCharts"));
}

QString WorkspaceUtilities::wedgeLayoutsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("WedgeLayouts"));
}

QString WorkspaceUtilities::measurementsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("Measurements"));
}

QString WorkspaceUtilities::qAMeasurementsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("QAMeasurements"));
}

QString WorkspaceUtilities::optimizationMeasurementsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("OptimizationMeasurements"));
}

QString WorkspaceUtilities::referenceMeasurementsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("ReferenceMeasurements"));
}

QString WorkspaceUtilities::linearizationMeasurementsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("LinearizationMeasurements"));
}

QString WorkspaceUtilities::linearizationResultsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("LinearizationResults"));
}

QString WorkspaceUtilities::oBCParametersFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("OBCParameters"));
}

QString WorkspaceUtilities::profileSettingsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("ProfileSettings"));
}

QString WorkspaceUtilities::qAReportsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("QAReports"));
}

QString WorkspaceUtilities::measureChartWorkflowsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("MeasureChartWorkflows"));
}

QString WorkspaceUtilities::measureChartMeasurementsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("MeasureChartMeasurements"));
}

QString WorkspaceUtilities::measureReferenceWorkflowsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("MeasureReferenceWorkflows"));
}

QString WorkspaceUtilities::measureReferenceMeasurementsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("MeasureReferenceMeasurements"));
}

QString WorkspaceUtilities::printerQAWorkflowsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("PrinterQAWorkflows"));
}

QString WorkspaceUtilities::displayProfileOptionsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("DisplayProfileOptions"));
}

QString WorkspaceUtilities::displayProfileSettingsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("DisplayProfileSettings"));
}

QString WorkspaceUtilities::displayPatchSetsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("DisplayPatchSets"));
}

QString WorkspaceUtilities::displayMeasurementsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("DisplayMeasurements"));
}

QString WorkspaceUtilities::displayUniformityMeasurementsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("DisplayUniformityMeasurements"));
}

QString WorkspaceUtilities::displayQAReferenceMeasurementsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("DisplayQAReferenceMeasurements"));
}

QString WorkspaceUtilities::displayQAWorkflowsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("DisplayQAWorkflows"));
}

QString WorkspaceUtilities::displayQATrendingFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("DisplayQATrending"));
}

QString WorkspaceUtilities::displayWorkflowsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("DisplayWorkflows"));
}

QString WorkspaceUtilities::calibrationsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("Calibrations"));
}

QString WorkspaceUtilities::projectorProfileOptionsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("ProjectorProfileOptions"));
}

QString WorkspaceUtilities::projectorProfileSettingsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("ProjectorProfileSettings"));
}

QString WorkspaceUtilities::projectorMeasurementsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("ProjectorMeasurements"));
}

QString WorkspaceUtilities::projectorWorkflowsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("ProjectorWorkflows"));
}

QString WorkspaceUtilities::lightingParametersFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("LightingParameters"));
}

QString WorkspaceUtilities::deviceLinkProfileSettingsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("DeviceLinkProfileSettings"));
}

QString WorkspaceUtilities::deviceLinkProfilingWorkflowsFolder()
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("DeviceLinkProfilingWorkflows"));
}
