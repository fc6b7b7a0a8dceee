/*
 * Turns a kind of asset, together with a colour space or workflow type where one matters, into the
 * names of the files found on disk. A listing pairs a folder from WorkspaceUtilities with a file
 * extension. The member listings go through list(), which reports the folder to the observer,
 * while the static ones go straight to entries(). Overloads without a colour space use the current
 * one of WorkflowModel. No listing is kept: the state is the observer and the profile map, which
 * setProfileFiles has to fill before folderOfFile can find a name.
 */
#include "AssetsModel.h"

#include "AssetExtensions.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QDir>

namespace {

// Returns bare names, so a caller has to put the folder in front again to open a file. The
// extension is appended to "*" as it stands and must bring its own dot: ".abc" gives the filter
// "*.abc".
QStringList entries(const QString& folder, const QString& extension)
{
    // QDir takes an empty path as the current directory, so without this test a kind that has no
    // folder would list whatever lies in the working directory.
    if (folder.isEmpty())
        return {};
    QDir dir(folder);
    QStringList filters;
    // With no filter QDir lets every name through, which is how an empty extension comes to list
    // all the files.
    if (!extension.isEmpty())
        filters << QStringLiteral("*") + extension;
    // NoSort as an argument means "use the sorting set on the QDir". That is by name ignoring case
    // for a newly made QDir, so the result is sorted after all.
    return dir.entryList(filters, QDir::Files, QDir::NoSort);
}

// Asked at the time of each listing, so the next call follows a change of colour space without
// this class being told.
TestChartColorSpace current()
{
    return WorkflowModel::currentColorSpace();
}

} // namespace

AssetsModel::AssetsModel() = default;
AssetsModel::~AssetsModel() = default;

// Replaces the whole map instead of merging, so a profile that is gone from the new listing can no
// longer be found by folderOfFile.
void AssetsModel::setProfileFiles(const QMap<QString, QFileInfo>& profiles)
{
    m_profileFiles = profiles;
}

QString AssetsModel::folderOfFile(const QString& fileName) const
{
    // The map's keys are not consulted, only the file names of its values, hence the walk. If two
    // folders hold a profile of the same name, the one with the lower key wins.
    for (auto it = m_profileFiles.cbegin(); it != m_profileFiles.cend(); ++it) {
        // The comparison is case-sensitive. path() ends without a separator, so one is added to
        // let callers write folder + name: "/a/b" with "x.icc" becomes "/a/b/x.icc" where the
        // separator is a slash.
        if (it.value().fileName() == fileName)
            return it.value().path() + QDir::separator();
    }
    return QString();
}

// Sends the workflow type as it is at this moment; a later change of type needs another request.
void AssetsModel::requestAssetViewRebuild()
{
    emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
}

void AssetsModel::requestWorkflowSelectorRebuild()
{
    emit sgRebuildWorkflowSelector(true);
}

QStringList AssetsModel::list(const QString& folder, const QString& extension) const
{
    // The folder is reported even when it turns out to hold no matching file, so a watcher also
    // hears of a folder whose first file is still to come. An empty path is not reported, and the
    // observer is optional.
    if (m_folderObserver && !folder.isEmpty())
        m_folderObserver(folder);
    return entries(folder, extension);
}

QStringList AssetsModel::patchSetFiles() const { return patchSetFiles(current()); }
QStringList AssetsModel::patchSetFiles(TestChartColorSpace cs) const
{
    return list(WorkspaceUtilities::patchSetsFolder(cs), patchSetExtension());
}
QStringList AssetsModel::optimizationPatchSetFiles() const { return optimizationPatchSetFiles(current()); }
QStringList AssetsModel::optimizationPatchSetFiles(TestChartColorSpace cs) const
{
    return list(WorkspaceUtilities::optimizationPatchSetsFolder(cs), patchSetExtension());
}
QStringList AssetsModel::controlPatchFiles() const
{
    return list(WorkspaceUtilities::controlPatchesFolder(current()), patchSetExtension());
}
QStringList AssetsModel::linearizationPatchSetFiles() const
{
    return list(WorkspaceUtilities::linearizationPatchSetsFolder(current()), patchSetExtension());
}
QStringList AssetsModel::testChartFiles() const { return testChartFiles(current()); }
QStringList AssetsModel::testChartFiles(TestChartColorSpace cs) const
{
    return list(WorkspaceUtilities::testChartsFolder(cs), testChartExtension());
}
QStringList AssetsModel::optimizationTestChartFiles() const { return optimizationTestChartFiles(current()); }
QStringList AssetsModel::optimizationTestChartFiles(TestChartColorSpace cs) const
{
    return list(WorkspaceUtilities::optimizationTestChartsFolder(cs), testChartExtension());
}
QStringList AssetsModel::linearizationTestChartFiles() const
{
    return list(WorkspaceUtilities::linearizationTestChartsFolder(current()), testChartExtension());
}
QStringList AssetsModel::wedgeLayoutFiles() const
{
    return list(WorkspaceUtilities::wedgeLayoutsFolder(current()), testChartExtension());
}
QStringList AssetsModel::measurementFiles() const { return measurementFiles(current()); }
QStringList AssetsModel::measurementFiles(TestChartColorSpace cs) const
{
    return list(WorkspaceUtilities::measurementsFolder(cs), measurementExtension());
}
QStringList AssetsModel::qaMeasurementFiles(TestChartColorSpace cs) const
{
    return list(WorkspaceUtilities::qAMeasurementsFolder(cs), measurementExtension());
}
QStringList AssetsModel::optimizationMeasurementFiles() const { return optimizationMeasurementFiles(current()); }
QStringList AssetsModel::optimizationMeasurementFiles(TestChartColorSpace cs) const
{
    return list(WorkspaceUtilities::optimizationMeasurementsFolder(cs), measurementExtension());
}
// Reads the CMYK folder whatever the current colour space is.
QStringList AssetsModel::referenceMeasurementFiles() const
{
    return list(WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK), measurementExtension());
}
QStringList AssetsModel::displayQAReferenceMeasurementFiles() const
{
    return list(WorkspaceUtilities::displayQAReferenceMeasurementsFolder(), measurementExtension());
}
QStringList AssetsModel::linearizationMeasurementFiles() const
{
    return list(WorkspaceUtilities::linearizationMeasurementsFolder(ChartColorSpaceCMYK), measurementExtension());
}
QStringList AssetsModel::linearizationResultsFiles() const
{
    return list(WorkspaceUtilities::linearizationResultsFolder(ChartColorSpaceCMYK), linearizationResultsExtension());
}
QStringList AssetsModel::obcParametersFiles() const
{
    return list(WorkspaceUtilities::oBCParametersFolder(current()), obcParametersExtension());
}
QStringList AssetsModel::lightingParametersFiles() const
{
    return list(WorkspaceUtilities::lightingParametersFolder(), lightingParametersExtension());
}
QStringList AssetsModel::profileSettingsFiles() const
{
    return list(WorkspaceUtilities::profileSettingsFolder(current()), profileSettingsExtension());
}
QStringList AssetsModel::deviceLinkProfileSettingsFiles() const
{
    return list(WorkspaceUtilities::deviceLinkProfileSettingsFolder(), deviceLinkProfileSettingsExtension());
}
QStringList AssetsModel::deviceLinkWorkflowFiles() const
{
    return list(WorkspaceUtilities::deviceLinkProfilingWorkflowsFolder(), deviceLinkWorkflowExtension());
}
QStringList AssetsModel::printerWorkflowFiles(eWorkflowType type, TestChartColorSpace cs) const
{
    // A type without a printer workflow folder has no empty path to list: nothing.
    return list(WorkspaceUtilities::printerWorkflowsFolder(type, cs), printerWorkflowExtension());
}
// Joins the folders of the colour spaces in enum order. The result is sorted within each folder
// but not across them, and a name present in two folders appears twice.
QStringList AssetsModel::allPrinterWorkflowFiles(eWorkflowType type) const
{
    QStringList files;
    // Both ends are included, so the loop depends on the colour spaces to be listed lying between
    // these two enumerators.
    for (TestChartColorSpace cs = ChartColorSpaceCMYK; cs <= ChartColorSpaceCMYK4; ++cs)
        files += printerWorkflowFiles(type, cs);
    return files;
}
QStringList AssetsModel::printerQAWorkflowFiles() const
{
    return list(WorkspaceUtilities::printerQAWorkflowsFolder(ChartColorSpaceCMYK), printerWorkflowExtension());
}
// The empty extension asks for every file in the folder, whatever its type.
QStringList AssetsModel::qaReportFiles() const
{
    return list(WorkspaceUtilities::qAReportsFolder(current()), QString());
}
// Being static, it has no observer to report to and reads the folder directly; the uniformity
// listings below do the same.
QStringList AssetsModel::displayProfileOptionsFiles()
{
    return entries(WorkspaceUtilities::displayProfileOptionsFolder(), displayProfileOptionsExtension());
}
QStringList AssetsModel::displayProfileSettingsFiles() const
{
    return list(WorkspaceUtilities::displayProfileSettingsFolder(), displayProfileSettingsExtension());
}
QStringList AssetsModel::displayPatchSetFiles() const
{
    return list(WorkspaceUtilities::displayPatchSetsFolder(), displayPatchSetExtension());
}
QStringList AssetsModel::displayMeasurementFiles() const
{
    return list(WorkspaceUtilities::displayMeasurementsFolder(), displayMeasurementExtension());
}
QStringList AssetsModel::displayUniformityMeasurementFiles()
{
    return listFiles(WorkspaceUtilities::displayUniformityMeasurementsFolder());
}
QStringList AssetsModel::displayUniformityMeasurementFilesFor(int gridSize)
{
    return listFiles(WorkspaceUtilities::displayUniformityMeasurementsFile(gridSize));
}
// The folder is free to choose, but the extension is always that of the display uniformity
// measurements.
QStringList AssetsModel::listFiles(const QString& folder)
{
    return entries(folder, displayUniformityMeasurementExtension());
}
QStringList AssetsModel::measureChartMeasurementFiles(TestChartColorSpace cs) const
{
    return list(WorkspaceUtilities::measureChartMeasurementsFolder(cs), measureChartMeasurementExtension());
}
QStringList AssetsModel::measureChartWorkflowFiles(TestChartColorSpace cs) const
{
    return list(WorkspaceUtilities::measureChartWorkflowsFolder(cs), measureChartWorkflowExtension());
}
QStringList AssetsModel::measureReferenceMeasurementFiles(TestChartColorSpace cs) const
{
    return list(WorkspaceUtilities::measureReferenceMeasurementsFolder(cs), measureReferenceMeasurementExtension());
}
QStringList AssetsModel::measureReferenceWorkflowFiles(TestChartColorSpace cs) const
{
    return list(WorkspaceUtilities::measureReferenceWorkflowsFolder(cs), measureReferenceWorkflowExtension());
}
QStringList AssetsModel::projectorProfileOptionsFiles() const
{
    return list(WorkspaceUtilities::projectorProfileOptionsFolder(), projectorProfileOptionsExtension());
}
QStringList AssetsModel::projectorProfileSettingsFiles() const
{
    return list(WorkspaceUtilities::projectorProfileSettingsFolder(), projectorProfileSettingsExtension());
}
QStringList AssetsModel::projectorMeasurementFiles() const
{
    return list(WorkspaceUtilities::projectorMeasurementsFolder(), projectorMeasurementExtension());
}
QStringList AssetsModel::displayWorkflowFiles() const
{
    return list(WorkspaceUtilities::displayWorkflowsFolder(), displayWorkflowExtension());
}
QStringList AssetsModel::displayQAWorkflowFiles() const
{
    return list(WorkspaceUtilities::displayQAWorkflowsFolder(), QString());
}
QStringList AssetsModel::projectorWorkflowFiles() const
{
    return list(WorkspaceUtilities::projectorWorkflowsFolder(), projectorWorkflowExtension());
}
