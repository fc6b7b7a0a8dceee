#pragma once

#include "WorkflowTypes.h"

#include <QFileInfo>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// Where each kind of document lives in the workspace (the common application data folder), and
// the file services around it: copying an outside file into the workspace after asking, the colour
// directory, the file-name check, the profile-kind mask of a workflow and the scanner reference
// folders. Every folder operation creates its folder (with its parents) when missing and returns
// it with a trailing separator. No state is kept.
class WorkspaceUtilities : public QObject
{
    Q_OBJECT

public:
    // "<>:|\"/\\?*": the characters no file name may hold, as shown to the user.
    static const QString kIllegalCharacters;
    static const QString kPreviewFolderName;        // "preview-images"
    static const QString kProfileExtension;         // ".icm"

    // The workspace root, the colour-space folder for 0-5 (none otherwise), the subfolder; created.
    static QString workspaceFolder(TestChartColorSpace colorSpace, const QString& subfolder);
    // The organisation data folder and the subfolder; created.
    static QString organizationDataFolder(const QString& subfolder);
    // "ColorSpaceRGB", "ColorSpaceCMYK", "ColorSpaceCMYK+1".."+4"; empty for other values.
    static QString colorSpaceFolderName(TestChartColorSpace colorSpace);

    // Kind folders under the colour-space folder of the colour space (none for values outside 0-5).
    static QString patchSetsFolder(TestChartColorSpace colorSpace);
    static QString optimizationPatchSetsFolder(TestChartColorSpace colorSpace);
    static QString controlPatchesFolder(TestChartColorSpace colorSpace);
    static QString linearizationPatchSetsFolder(TestChartColorSpace colorSpace);
    static QString testChartsFolder(TestChartColorSpace colorSpace);
    static QString optimizationTestChartsFolder(TestChartColorSpace colorSpace);
    static QString linearizationTestChartsFolder(TestChartColorSpace colorSpace);
    static QString wedgeLayoutsFolder(TestChartColorSpace colorSpace);
    static QString measurementsFolder(TestChartColorSpace colorSpace);
    static QString qAMeasurementsFolder(TestChartColorSpace colorSpace);
    static QString optimizationMeasurementsFolder(TestChartColorSpace colorSpace);
    static QString referenceMeasurementsFolder(TestChartColorSpace colorSpace);
    static QString linearizationMeasurementsFolder(TestChartColorSpace colorSpace);
    static QString linearizationResultsFolder(TestChartColorSpace colorSpace);
    static QString oBCParametersFolder(TestChartColorSpace colorSpace);
    static QString profileSettingsFolder(TestChartColorSpace colorSpace);
    static QString qAReportsFolder(TestChartColorSpace colorSpace);
    static QString measureChartWorkflowsFolder(TestChartColorSpace colorSpace);
    static QString measureChartMeasurementsFolder(TestChartColorSpace colorSpace);
    static QString measureReferenceWorkflowsFolder(TestChartColorSpace colorSpace);
    static QString measureReferenceMeasurementsFolder(TestChartColorSpace colorSpace);
    static QString printerQAWorkflowsFolder(TestChartColorSpace colorSpace);
    // Kind folders directly under the workspace root.
    static QString displayProfileOptionsFolder();
    static QString displayProfileSettingsFolder();
    static QString displayPatchSetsFolder();
    static QString displayMeasurementsFolder();
    static QString displayUniformityMeasurementsFolder();
    static QString displayQAReferenceMeasurementsFolder();
    static QString displayQAWorkflowsFolder();
    static QString displayQATrendingFolder();
    static QString displayWorkflowsFolder();
    static QString calibrationsFolder();
    static QString projectorProfileOptionsFolder();
    static QString projectorProfileSettingsFolder();
    static QString projectorMeasurementsFolder();
    static QString projectorWorkflowsFolder();
    static QString lightingParametersFolder();
    static QString deviceLinkProfileSettingsFolder();
    static QString deviceLinkProfilingWorkflowsFolder();

    // By workflow type: 5 and 6 "PrinterProfileWorkflows", 7 "PrinterProfileOptimizationWorkflows",
    // 8 "PrinterProfileOBCWorkflows", 9 "PrinterProfileLinearizationWorkflows", 13
    // "PrinterQAWorkflows"; any other type logs an error and gives an empty string (nothing made).
    static QString printerWorkflowsFolder(eWorkflowType type, TestChartColorSpace colorSpace);
    // "DisplayUniformityMeasurements/<n>_<n>/".
    static QString displayUniformityMeasurementsFile(const int& gridSize);
    // "ScannerReferenceFiles/" and the target's folder name (not created, no trailing separator);
    // the "ScannerReferenceFiles" folder itself for an unknown target.
    static QString scannerReferenceFolder(int targetId);
    static QString scannerReferenceFileFilter(int targetId);

    static QString ambientMeasurementsFolderSpectrel();
    static QString ambientMeasurementsFolderGlimra();
    // The workspace's "SpotColors" folder (not created; createSpotColorsFolder makes it).
    static QString spotColorsFolder();
    static bool createSpotColorsFolder();

    // Offers to copy an outside file into a workspace folder (asking through the current workflow);
    // after a Yes destinationFolder holds the full destination path. True when the workspace now
    // holds the file (copied, or kept when the user declined to overwrite).
    static bool copyIntoAssets(QString& destinationFolder, const QString& file);

    // The folder installed ICC profiles go to, with a trailing separator; the flag makes no
    // difference on this platform.
    static QString colorDirectory(bool system);
    static QString systemColorDirectory() { return colorDirectory(true); }
    static QString userColorDirectory() { return colorDirectory(false); }
    static QString profileExtension() { return kProfileExtension; }

    // True when the name holds none of the illegal characters; message always tells which they are.
    static bool isValidFileName(const QString& name, QString& message);

    // The profile-kind bit the workflow's profile lists show: 1 display, 4 << colour space for the
    // printer types, 256 device link, 0 otherwise.
    static int assetKindMask(eWorkflowType type, TestChartColorSpace colorSpace);

    // Asset browser: profile listing and colour-space search.
    // Adds the ".icc"/".icm" files of the folder whose engine kind bits meet the mask to the map,
    // keyed by the lower-case complete base name (a later file replaces an earlier one of that
    // key). validate: only profiles this program made (not asked for the device-link mask 256) and,
    // while the OBC workflow is current, only OBC profiles. recurse: also the subfolders (symbolic
    // links to folders are not followed). The walk stops after kMaxListedEntries entries or
    // kMaxListingDepth levels. Answers the number of map entries.
    static const int kMaxListedEntries = 4096;
    static const int kMaxListingDepth = 8;
    static int listProfiles(const QString& folder, int mask, QMap<QString, QFileInfo>* profiles, bool validate,
                            bool recurse);
    // The first colour-space folder (0 to 5) holding a file of that name for the asset kind (6
    // patch sets, 7 test charts, 8 measurements; type 7 the optimisation folders, type 15 always
    // the measurement folders); empty when none does or the name is not a plain file name.
    static QString findInColourSpaceFolders(const QString& fileName, eWorkflowType type, int assetKind);

    static QString applicationDirectory();
    static QString previewImagesFolder();
    static QStringList previewImageFiles();
};
