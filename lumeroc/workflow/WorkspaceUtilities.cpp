/*
 * Turns asset kinds, workflow types and color spaces into folders on disk, and finds, lists and
 * copies the files in them. Most folder methods only supply a name to workspaceFolder, which adds
 * the color space level, creates the folder if it is missing and returns its path with a trailing
 * separator. So merely asking for such a path can create a directory, and the names used are the
 * on-disk layout: changing one leaves existing user files behind. Profile listing walks a folder
 * tree and asks CorvexSDKWrapper about each file, while copyIntoAssets puts questions to the user
 * through WorkFlow.
 */
#include "WorkspaceUtilities.h"

#include "CorvexSDKWrapper.h"
#include "CurrentWorkflow.h"
#include "FileUtilities.h"
#include "Folders.h"
#include "Logger.h"
#include "ProgramVersion.h"
#include "ProfilesDirectory.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

// Only shown in the message of isValidFileName. The test there uses a regular expression with the
// same nine characters, so a change has to be made in both places.
const QString WorkspaceUtilities::kIllegalCharacters = QStringLiteral("<>:|\"/\\?*");
const QString WorkspaceUtilities::kPreviewFolderName = QStringLiteral("preview-images");
const QString WorkspaceUtilities::kProfileExtension = QStringLiteral(".icm");

namespace {
// Creates the folder with any missing parents and hands the path back unchanged, so it can wrap an
// expression. The path is returned even if creation fails, so getting one does not prove that the
// folder exists.
QString ensured(const QString& path)
{
    if (!QDir(path).exists())
        QDir().mkpath(path);
    return path;
}
} // namespace

// The names are part of the stored folder layout. A value without a folder of its own gives an
// empty string, which workspaceFolder reads as "no color space level".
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

// Base of nearly all folder methods here. RGB with "PatchSets" gives the application data folder
// followed by ColorSpaceRGB/PatchSets/, while ChartColorSpaceNone gives PatchSets/ directly below
// it. The parts are joined without a separator after the data folder, so that path must already
// end in one. The trailing separator lets callers append a file name directly.
QString WorkspaceUtilities::workspaceFolder(TestChartColorSpace colorSpace, const QString& subfolder)
{
    const QString sep = QDir::separator();
    const QString space = colorSpaceFolderName(colorSpace);
    QString path = FileUtilities::instance()->commonApplicationDataFolder();
    if (!space.isEmpty())
        path += space + sep;
    return ensured(path + subfolder + sep);
}

// Like workspaceFolder, but below the organization's data folder and without a color space level.
QString WorkspaceUtilities::organizationDataFolder(const QString& subfolder)
{
    return ensured(FileUtilities::instance()->commonOrganizationDataFolder() + subfolder + QDir::separator());
}

// Easy and Dod workflows share one folder, so files saved in one are found by the other. A type
// that is not listed is logged and gives an empty string, and no folder is created; callers must
// check for that before appending a file name.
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
            ->error(LOG_HERE,
                    QStringLiteral("Undefined printer workflow type %1 used.").arg(int(type)));
        return QString();
    }
    return workspaceFolder(colorSpace, name);
}

// Despite the name, the result is a folder: it goes through workspaceFolder, so it is created and
// ends in a separator. A grid size of 5 gives DisplayUniformityMeasurements/5_5/.
QString WorkspaceUtilities::displayUniformityMeasurementsFile(const int& gridSize)
{
    return workspaceFolder(ChartColorSpaceNone, QStringLiteral("%1%2%3_%4")
                                                    .arg(QStringLiteral("DisplayUniformityMeasurements"))
                                                    .arg(QDir::separator())
                                                    .arg(gridSize)
                                                    .arg(gridSize));
}

namespace {
// One scanner target: its subfolder below ScannerReferenceFiles and the name patterns of its
// reference files. Several patterns are separated by ";;", the form Qt file dialogs take.
struct ScannerTarget
{
    const char* folder;
    const char* filter;
};
// A target's id is its position in this table: 0 is "Tintgrid 24" and 4 is "Kodak_Reflective". New
// rows belong at the end, since inserting or sorting would give existing ids another folder and
// filter.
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
// Taken from the table, so the range checks below follow when rows are added. The cast to int
// keeps the comparison with a signed id free of unsigned conversion, which would turn -1 into a
// huge number.
const int kScannerTargetCount = int(sizeof(kScannerTargets) / sizeof(kScannerTargets[0]));
} // namespace

// The two results differ in form. An id outside the table gives the common parent folder with a
// trailing separator; a valid id gives the target's subfolder without one. Only the parent is
// created here, so the subfolder may not exist.
QString WorkspaceUtilities::scannerReferenceFolder(int targetId)
{
    const QString folder = workspaceFolder(ChartColorSpaceNone, QStringLiteral("ScannerReferenceFiles"));
    if (targetId < 0 || targetId >= kScannerTargetCount)
        return folder;
    return folder + QString::fromLatin1(kScannerTargets[targetId].folder);
}

// With the sixteen rows above, ids 0 to 15 have a filter; -1 or 16 gives an empty string.
QString WorkspaceUtilities::scannerReferenceFileFilter(int targetId)
{
    if (targetId < 0 || targetId >= kScannerTargetCount)
        return QString();
    return QString::fromLatin1(kScannerTargets[targetId].filter);
}

// The subfolder has two levels. This works because the folder is created with mkpath, which makes
// AmbientMeasurements as well if it is missing.
QString WorkspaceUtilities::ambientMeasurementsFolderSpectrel()
{
    return organizationDataFolder(QStringLiteral("AmbientMeasurements") + QDir::separator() + QStringLiteral("Spectrel"));
}

QString WorkspaceUtilities::ambientMeasurementsFolderGlimra()
{
    return organizationDataFolder(QStringLiteral("AmbientMeasurements") + QDir::separator() + QStringLiteral("Glimra"));
}

// Only builds the path, unlike the methods that go through workspaceFolder. createSpotColorsFolder
// has to run before a file can be written there.
QString WorkspaceUtilities::spotColorsFolder()
{
    return FileUtilities::instance()->commonOrganizationDataFolder() + QCoreApplication::applicationName()
         + QDir::separator() + QStringLiteral("SpotColors") + QDir::separator();
}

bool WorkspaceUtilities::createSpotColorsFolder()
{
    return FileUtilities::instance()->ensureFolder(spotColorsFolder());
}

// The parameter is unnamed and has no effect. The path comes back with native separators and a
// trailing one, which copyIntoAssets relies on when it searches for it inside a file path: without
// the last separator a sibling folder whose name merely starts the same would match too.
QString WorkspaceUtilities::colorDirectory(bool)
{
    QString folder = QDir::toNativeSeparators(ProfilesDirectory::userColorFolder());
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

// Offers to copy a file the user picked into the assets. destinationFolder works both ways: on
// entry it is the target folder and must end in a separator, because the file name is appended
// directly; once the user agrees it becomes the full path of the asset. True means that an asset
// of that name is in place, newly copied or already there. False means the file was not eligible,
// the user declined or the copy failed.
bool WorkspaceUtilities::copyIntoAssets(QString& destinationFolder, const QString& file)
{
    // Text files are never offered for copying, whatever the case of their extension. Here and in
    // the next checks the method returns before asking anything, and destinationFolder stays as it
    // was.
    if (destinationFolder.isEmpty() || file.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        return false;
    const QString native = QDir::toNativeSeparators(file);
    const QString suffix = QFileInfo(file).suffix();
    const QString sep = QDir::separator();
    if (suffix.endsWith(QLatin1String("icc"), Qt::CaseInsensitive)
        || suffix.endsWith(QLatin1String("icm"), Qt::CaseInsensitive)) {
        // A profile that already lies in or below the user's color folder needs no copy. Both
        // sides use native separators, as mixed slashes would keep them from matching.
        if (native.contains(QDir::toNativeSeparators(colorDirectory(false))))
            return false;
    } else {
        // Other files count as assets already when their path contains the organization and
        // application folders in sequence. This is a search for that fragment, not a comparison
        // with the full workspace path.
        const QString workspace = QCoreApplication::organizationName() + sep + QCoreApplication::applicationName() + sep;
        if (native.contains(QDir::toNativeSeparators(workspace)))
            return false;
    }
    WorkFlow* workflow = WorkFlow::getInstance();
    if (!workflow->askQuestion(QObject::tr("Would you like to copy this file to the %1 Assets?")
                                   .arg(QCoreApplication::applicationName())))
        return false;
    // From here on the caller's string names a file, not a folder, even if the copy below fails.
    destinationFolder += QFileInfo(file).fileName();
    if (!QFile::exists(destinationFolder))
        return QFile::copy(native, destinationFolder);
    // Keeping the existing file counts as success: destinationFolder now names an asset that
    // exists, and the caller can go on with it.
    if (!workflow->askQuestion(QObject::tr("Would you like to overwrite the existing file?")))
        return true;
    // Copy beside the old file first and swap it in, so a failed copy keeps the old one.
    const QString partial = destinationFolder + QStringLiteral(".part");
    // QFile::copy never overwrites, so a partial file left by an interrupted copy would make every
    // later attempt fail.
    QFile::remove(partial);
    if (!QFile::copy(native, partial))
        return false;
    // QFile::rename refuses an existing target, so the old file has to go first. By this point the
    // new content is completely written beside it.
    QFile::remove(destinationFolder);
    return QFile::rename(partial, destinationFolder);
}

// The message is filled in every time, also for a valid name, so callers should look at it only
// when the result is false. Only characters are tested: an empty name contains none of the illegal
// ones and passes.
bool WorkspaceUtilities::isValidFileName(const QString& name, QString& message)
{
    message = QObject::tr("Filename contains one or more of the following illegal characters: %1").arg(kIllegalCharacters);
    // Compiled once and reused. The four backslashes become two in the pattern, which match one
    // backslash in the name.
    static const QRegularExpression illegal(QStringLiteral("[<>:|\"/\\\\?*]"));
    return !name.contains(illegal);
}

// Gives the asset kinds for a workflow as bits. Display types use 1, device link uses 256, and
// printer kinds get one bit per color space. Types with no assets give 0.
int WorkspaceUtilities::assetKindMask(eWorkflowType type, TestChartColorSpace colorSpace)
{
    if (WorkflowModel::isDisplayType(type))
        return 1;
    // Shifts 4 by the color space value: value 0 gives 4, and value 5 gives 128, which stays below
    // the 256 used for device links. The range check returns 0 for anything outside the RGB to
    // CMYK4 range, which also keeps an odd value out of the shift.
    const int printerKinds =
        colorSpace >= ChartColorSpaceRGB && colorSpace <= ChartColorSpaceCMYK4 ? 4 << colorSpace : 0;
    if (WorkflowModel::isPrinterProfileType(type))
        return printerKinds;
    switch (type) {
    case WorkflowPrinterQA:
    case WorkflowTintgridProof:
    case WorkflowDataAnalysis:
    case WorkflowLighting:
    case WorkflowPatchSetEditor:
        return printerKinds;
    case WorkflowDeviceLinkProfile:
        return 256;
    default:
        return 0;
    }
}

QString WorkspaceUtilities::applicationDirectory()
{
    return os::Folders::programFilesFolder();
}

// Lies in the program folder, not in the user's data, so it is neither created here nor given a
// trailing separator.
QString WorkspaceUtilities::previewImagesFolder()
{
    return QDir::toNativeSeparators(applicationDirectory()) + QDir::separator() + kPreviewFolderName;
}

// Returns bare file names in no particular order; callers have to add previewImagesFolder and a
// separator themselves. A missing folder gives an empty list.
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

// Optimization keeps patch sets, test charts and measurements apart from the ordinary ones.
// findInColourSpaceFolders depends on this split when it picks folders by workflow type.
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

// Besides ordinary printer measurements, this is where findInColourSpaceFolders looks for data
// analysis files, whatever asset kind is asked for.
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

// The same folder that printerWorkflowsFolder gives for WorkflowPrinterQA. The name is written in
// both places and has to stay identical, or saved workflows would be found through one method and
// not the other.
QString WorkspaceUtilities::printerQAWorkflowsFolder(TestChartColorSpace colorSpace)
{
    return workspaceFolder(colorSpace, QStringLiteral("PrinterQAWorkflows"));
}

// Display, projector, lighting and device link assets don't depend on a printer color space. They
// pass ChartColorSpaceNone, so their folders lie directly below the application data folder.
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

// Parent of the grid folders that displayUniformityMeasurementsFile creates, such as 5_5, so both
// must use the same name.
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

namespace {

// The starting folder has depth 0 and folders at depth 32 are still read, so at most 33 levels are
// visited.
constexpr int kMaxProfileFolderDepth = 32;

// Collects the profiles of one folder into the map and calls itself for subfolders when recursive
// is set. visited is shared by the whole walk, so a folder reachable by two routes is read once. A
// file is taken if it shares a bit with one of the wanted kinds and, with ownOnly, passes the
// origin tests.
void listProfilesIn(const QString& folder, const QList<int>& kinds, QMap<QString, QFileInfo>* profiles, bool ownOnly,
                    bool recursive, int depth, QSet<QString>& visited)
{
    // A link back up the tree or a very deep tree ends the walk rather than running for ever. Files
    // come by name before the subfolders, so a same-named profile further down replaces one above.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // The canonical path is empty when the folder does not exist, so a missing folder simply adds
    // nothing.
    if (canonical.isEmpty() || depth > kMaxProfileFolderDepth || visited.contains(canonical))
        return;
    visited.insert(canonical);
    CorvexSDKWrapper* engine = CorvexSDKWrapper::instance();
    // With AllDirs the name patterns apply to files only; otherwise a subfolder would be listed
    // only if its own name ended in .icc or .icm. DirsLast is what puts the files ahead of the
    // subfolders.
    const QFileInfoList entries = QDir(canonical).entryInfoList(
        {QStringLiteral("*.icc"), QStringLiteral("*.icm")},
        QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDir::Name | QDir::DirsLast);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            if (recursive)
                listProfilesIn(entry.canonicalFilePath(), kinds, profiles, ownOnly, recursive, depth + 1, visited);
            continue;
        }
        const QString path = QDir::toNativeSeparators(entry.canonicalFilePath());
        // Happens for a link whose target is gone, which QDir::System lets into the listing.
        if (path.isEmpty())
            continue;
        // A kind of 0 shares no bit with any mask, so such a file could never match and is skipped
        // early.
        const int kind = engine->profileKindFlags(path);
        if (kind == 0)
            continue;
        for (int wanted : kinds) {
            if ((wanted & kind) == 0)
                continue;
            // The origin tests are waived only if the wanted value is exactly DeviceLinkKind. A
            // mask that combines this bit with others still goes through them. A failed test moves
            // on to the next wanted kind, so a file rejected under one may still be accepted under
            // another.
            if (ownOnly && wanted != CorvexSDKWrapper::DeviceLinkKind) {
                if (!engine->isCreatedByApplication(path))
                    continue;
                // Depends on the workflow that is current at the time of the call, not on an
                // argument: in the OBC workflow the same folder can give a shorter list.
                if (CurrentWorkflow::type() == WorkflowPrinterProfileOBC && !engine->isOBCProfile(path))
                    continue;
            }
            // The key is the lower-case name without its last extension, so Paper.icc and
            // paper.icm share the key "paper" and the later one replaces the earlier. The key
            // comes from the name in the folder, while the value points to the real file behind a
            // link.
            profiles->insert(entry.completeBaseName().toLower(), QFileInfo(path));
            break;
        }
    }
}

} // namespace

// Adds to the map without clearing it, and returns its total size. If it already held 3 entries
// and 2 new names are found, the result is 5. A null map gives 0 and no folder is read.
int WorkspaceUtilities::listProfileFiles(const QString& folder, const QList<int>& kinds,
                                         QMap<QString, QFileInfo>* profiles, bool ownOnly, bool recursive)
{
    if (!profiles)
        return 0;
    QSet<QString> visited;
    listProfilesIn(folder, kinds, profiles, ownOnly, recursive, 0, visited);
    return profiles->size();
}

// Passes one mask instead of a list. Any shared bit is a match, so several kinds can be combined
// in it.
int WorkspaceUtilities::listProfiles(const QString& folder, int kindMask, QMap<QString, QFileInfo>* profiles,
                                     bool ownOnly, bool recursive)
{
    return listProfileFiles(folder, {kindMask}, profiles, ownOnly, recursive);
}

// Returns the first color space folder that holds the file. If none does, the result is the last
// folder tried, so a non-empty result does not prove that the file exists. Outside data analysis
// only kinds 6 (patch sets), 7 (test charts) and 8 (measurements) have folders; any other kind
// gives an empty string. Since the folder methods create what they return, a search also creates
// the missing folders it passes.
QString WorkspaceUtilities::findInColourSpaceFolders(const QString& fileName, eWorkflowType type, int assetKind)
{
    QString folder;
    // Relies on the color space values running from 0 to 5. Lower values are tried first, so a
    // name present in two color spaces is found in the one with the lower value.
    for (TestChartColorSpace colorSpace = 0; colorSpace <= 5; ++colorSpace) {
        if (type == WorkflowPrinterProfileOptimization) {
            if (assetKind == 6)
                folder = optimizationPatchSetsFolder(colorSpace);
            else if (assetKind == 7)
                folder = optimizationTestChartsFolder(colorSpace);
            else if (assetKind == 8)
                folder = optimizationMeasurementsFolder(colorSpace);
        } else if (type == WorkflowDataAnalysis) {
            // Data analysis works on measurements only, so the asset kind is ignored.
            folder = measurementsFolder(colorSpace);
        } else if (assetKind == 6) {
            folder = patchSetsFolder(colorSpace);
        } else if (assetKind == 7) {
            folder = testChartsFolder(colorSpace);
        } else if (assetKind == 8) {
            folder = measurementsFolder(colorSpace);
        }
        // Only a plain name is looked for: a path in it could name a file anywhere.
        if (!folder.isEmpty() && QFileInfo(fileName).fileName() == fileName && !fileName.isEmpty()
            && QFileInfo(folder + fileName).isFile())
            return folder;
    }
    return folder;
}

// Splits the built-in version text into up to four numbers and passes them on only when every part
// is valid, so a bad text never sets half a version. Missing parts count as 0: "3.2" becomes 3, 2,
// 0, 0. Five parts, an empty part as in "3..1", or an empty text all give false.
bool WorkspaceUtilities::readProductVersion()
{
    const QStringList parts = builtProgramVersion().split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 4)
        return false;
    int numbers[4] = {0, 0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).toInt(&ok);
        // Each part must fit in 16 bits, so 65535 is accepted and 65536 is not.
        if (!ok || numbers[i] < 0 || numbers[i] > 0xFFFF)
            return false;
    }
    setProgramVersion(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}
