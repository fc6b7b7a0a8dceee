#pragma once

#include "BaseSettings.h"
#include "WorkflowTypes.h"

#include <QStringList>
#include <QVariant>

// The machine-wide workflow settings: the INI file "KvOxelG2WorkflowSettings.ini" in the common data
// folder, shared by every user of the machine. One getter and one setter per key; every setter
// writes through at once under the file's lock (read the file again, change the key, write it
// back), so two programs writing at the same time keep each other's keys. The first-start values
// are written when the file is opened and a key is missing.
class WorkflowSettings : public BaseSettings
{
public:
    // Created on the first call; main deletes it at shut-down.
    static WorkflowSettings* instance();
    ~WorkflowSettings() override;

    // Writes the first-start value of each missing key (an existing value is never replaced).
    virtual void setDefaults();

    // The file "automation" in the program's configuration folder ($XDG_CONFIG_HOME/<organisation>):
    // while it exists the display calibration is never marked to be cleared (unattended runs).
    static QString automationSwitchPath();

    // The measurement file last saved per workflow type (see the source for which key a type uses).
    QString lastMeasurements(eWorkflowType type) const;
    void setLastMeasurements(eWorkflowType type, const QString& path);

    // Stored as they are, empty entries included.
    QStringList paperNames() const;
    void setPaperNames(const QStringList& names);
    QStringList hotFolders() const;
    void setHotFolders(const QStringList& folders);

    // Booleans kept as the texts "true" and "false"; only the exact text "true" reads as true.
    bool fastModeOn() const;
    void setFastModeOn(bool on);
    bool performCalibration() const;

    bool needToClearCalibration() const;
    void setNeedToClearCalibration(bool clear);

    // Six chromaticities (red, green, blue; x then y or u' then v'); false, outputs untouched, unless
    // the stored text holds exactly six blank-separated parts.
    bool rgbPrimariesXy(double& rx, double& ry, double& gx, double& gy, double& bx, double& by) const;
    bool setRgbPrimariesXy(double rx, double ry, double gx, double gy, double bx, double by);
    bool rgbPrimariesUv(double& ru, double& rv, double& gu, double& gv, double& bu, double& bv) const;
    bool setRgbPrimariesUv(double ru, double rv, double gu, double gv, double bu, double bv);

    QString defaultDisplayDeviceName(const QString& fallback) const;
    void setDefaultDisplayDeviceName(const QString& name);
    bool hasDefaultDisplayDeviceName() const;

    QString lastHotFolderSelected() const;
    void setLastHotFolderSelected(const QString& value);
    bool saveToSystemFolder() const;
    void setSaveToSystemFolder(bool value);
    bool saveToUserFolder() const;
    void setSaveToUserFolder(bool value);
    double measurementTolerance() const;
    void setMeasurementTolerance(double value);
    QString measurementFilesFilter() const;
    void setMeasurementFilesFilter(const QString& value);
    bool lastPrintPreviewImageTypeCustom() const;
    void setLastPrintPreviewImageTypeCustom(bool value);
    QString lastPrintPreviewStandardImageName() const;
    void setLastPrintPreviewStandardImageName(const QString& value);
    QString lastPrintPreviewCustomImageName() const;
    void setLastPrintPreviewCustomImageName(const QString& value);
    bool perceptualNodeExpanded() const;
    void setPerceptualNodeExpanded(bool value);
    bool whitePointNodeExpanded() const;
    void setWhitePointNodeExpanded(bool value);
    bool tablesNodeExpanded() const;
    void setTablesNodeExpanded(bool value);
    bool advancedNodeExpanded() const;
    void setAdvancedNodeExpanded(bool value);
    bool deviceNodeExpanded() const;
    void setDeviceNodeExpanded(bool value);
    bool paperNodeExpanded() const;
    void setPaperNodeExpanded(bool value);
    bool patchNodeExpanded() const;
    void setPatchNodeExpanded(bool value);
    int calibrationPreset() const;
    void setCalibrationPreset(int value);
    // The measurement page's automatic display control choice of display profiling.
    bool automaticDisplayControl() const;
    void setAutomaticDisplayControl(bool value);
    int lastLuminanceValue() const;
    void setLastLuminanceValue(int value);
    int lastLuminanceTypeSelected() const;
    void setLastLuminanceTypeSelected(int value);
    int lastLuminanceSourceSelected() const;
    void setLastLuminanceSourceSelected(int value);
    QString lastLuminanceSelectionFile() const;
    void setLastLuminanceSelectionFile(const QString& value);
    QString lastIlluminantSelectionFile() const;
    void setLastIlluminantSelectionFile(const QString& value);
    QString lastPresetSelected() const;
    void setLastPresetSelected(const QString& value);
    int lastRGBPrimary() const;
    void setLastRGBPrimary(int value);
    bool lastLoadedBAImageTypeCustom() const;
    void setLastLoadedBAImageTypeCustom(bool value);
    QString lastLoadedBAImage() const;
    void setLastLoadedBAImage(const QString& value);
    QString lastLoadedCustomBAImage() const;
    void setLastLoadedCustomBAImage(const QString& value);
    bool useEasyMode() const;
    void setUseEasyMode(bool value);
    bool checkUpdatesAtStartup() const;
    void setCheckUpdatesAtStartup(bool value);
    bool appSettingsNode() const;
    void setAppSettingsNode(bool value);
    QString lastUsedProfileConfiguration() const;
    void setLastUsedProfileConfiguration(const QString& value);
    double measurementRGBTolerance() const;
    int projectorWhitePointLightness() const;
    int projectorAlignmentMaxDeltaE() const;
    QStringList printerNames() const;
    void setPrinterNames(const QStringList& names);
    QStringList companyNames() const;
    void setCompanyNames(const QStringList& names);
    QStringList locationNames() const;
    void setLocationNames(const QStringList& names);
    QStringList clientNames() const;
    void setClientNames(const QStringList& names);
    QStringList brandNames() const;
    void setBrandNames(const QStringList& names);
    QStringList jobIDNames() const;
    void setJobIDNames(const QStringList& names);
    QStringList substrateNames() const;
    void setSubstrateNames(const QStringList& names);

    // The raw store access the accessors go through.
    QVariant read(const QString& key, const QVariant& fallback) const;
    void write(const QString& key, const QVariant& value);
    bool contains(const QString& key) const;

    // The translated "None": the default of the name settings and the hot-folder entry that stands
    // for no hot folder.
    static QString none();

protected:
    WorkflowSettings();

private:
    static QStringList withoutEmptyEntries(QStringList list);
    bool readPrimaries(const QString& key, double* out[6]) const;
    bool writePrimaries(const QString& key, const double values[6]);
};

extern const char* const kCheckUpdatesAtStartupKey;
extern const char* const kDefaultDisplayDeviceNameKey;
