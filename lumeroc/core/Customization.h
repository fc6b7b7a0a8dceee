#pragma once

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The edition profile: everything that differs between editions of the program is asked of it
// (names, the update feed, resource folders, the translation prefix and the switches that decide
// which workflows, sections and options the pages offer). This class is the base edition, every
// operation with its default; instance() always creates the edition this build ships,
// LumerocCustomization.
//
// Operations that hand out objects of the folders above (workflow objects, display controllers,
// the correction-matrix selector, the attached displays) are not here: a folder may not reach up.
// They come with the folders that own those classes.
enum class Edition;

class Customization : public QObject
{
    Q_OBJECT

public:
    // Created on the first call (by main, before any other thread runs) and never deleted.
    static Customization* instance();
    // Puts another profile in place of the process's one and answers the one it replaced (tests of
    // the switches an edition turns on; the caller keeps ownership of what it puts in).
    static Customization* exchange(Customization* profile);
    // A new profile of the edition (the caller owns it); instance() makes the one chosen at start.
    static Customization* create(Edition edition);
    ~Customization() override;

    // Static switches.
    static bool isPembrelMode() { return false; }
    static bool editionSwitchA() { return false; }
    static bool isGlimra3Supported() { return true; }
    static bool isSpectrelSupported() { return true; }
    static bool isKeltSupported() { return true; }
    static bool isTabroSupported() { return true; }

    // Names and files.
    const QString& applicationName() const { return m_applicationName; }
    const QString& organizationName() const { return m_organizationName; }
    void setApplicationName(const QString& name) { m_applicationName = name; }
    void setOrganizationName(const QString& name) { m_organizationName = name; }
    QString loggerFileName() const { return m_applicationName + QStringLiteral("Logger.txt"); }
    QString displayLoggerFileName() const { return m_applicationName + QStringLiteral("DisplayLogger.txt"); }
    QString measurementLogFileName() const { return m_applicationName + QStringLiteral("MeasurementLogger.txt"); }
    QString scannerLogFileName() const { return m_applicationName + QStringLiteral("ScannerLogger.txt"); }
    QString linkLogFileName() const { return m_applicationName + QStringLiteral("LinkLogger.txt"); }

    // Stores a NUL-terminated UTF-8 copy of the address (length + 1 bytes).
    void setUpdateFeedUrl(const QString& url);
    QString copyrightNotice() const;
    QString deviceTypeName(const QString& key) const;

    // Workflow, help and resources.
    virtual void setDeviceTypeName(const QString& key, const QString& name);
    virtual QString& displayManufacturer() { return m_displayManufacturer; }
    virtual const char* updateFeedUrl() const { return m_updateFeedUrl; }
    virtual bool checkDisplayConnection(int& status);
    virtual void helpSearchPaths(QStringList& paths) const;
    virtual QString displayConnectionMessage(int status);
    virtual bool showsCalibrationMatrixChoice(const QString& displayName) const;
    virtual bool showsApplicationHelpSection() const { return true; }
    virtual QString noDisplayMessage() const;

    // The consumer spectrophotometer: its device controller, its Measurement step page and the
    // printer side's consumer measurement model.
    virtual bool isPembrelSupported() const { return false; }

    // Display measurement and hardware calibration.
    virtual bool offersCalibrationPresets() const { return false; }
    virtual bool usesUniformityCompensation() const { return false; }
    // Whether a monitor's own uniformity correction stays on during a hardware calibration.
    virtual bool uniformityInHardwareCalibration() const { return false; }
    virtual bool offersUniformityOption() const { return false; }
    virtual bool offersUniformityCorrection() const { return false; }
    virtual bool isHardwareCalibratableDisplay(const QString& displayName) const;
    virtual bool isMonitorBoundEdition() const { return false; }
    // The display is calibrated by its own hardware only: the options page offers its primaries
    // chooser and the measurement page its hardware-only path.
    virtual bool hardwareCalibrationOnly() const { return isMonitorBoundEdition(); }
    virtual bool offersRgbPrimariesPreset(int presetId) const;
    virtual bool showsChromaticityDiagramChoice() const { return true; }
    virtual bool offersProfileReminder() const { return true; }
    // The workflow-type switches read the process-wide current workflow type (CurrentWorkflow).
    virtual bool showsLuminanceControls() const;
    virtual bool showsWhitePointControls() const { return allowsDisplayTargetChoice(); }
    virtual bool showsGammaControls() const { return allowsDisplayTargetChoice(); }
    virtual bool showsContrastRatioControls() const;
    virtual bool showsAmbientLightControl() const;
    virtual bool showsFlareCorrection() const;
    virtual void setCustomColorSpace(bool custom) { m_customColorSpace = custom; }
    virtual bool usesCustomColorSpace() const { return m_customColorSpace; }
    virtual int ddcProgressSteps() const { return 0; }
    virtual bool offersLuminanceFromPrinterProfile() const { return true; }
    virtual bool offersCalibrationMatrixChoice() const;
    virtual void fillDisplayConnectionMessages();
    virtual bool keepsDisplayAwake() const { return true; }

    // Navigation.
    virtual bool offersDodMode() const { return true; }
    virtual bool offersDisplayProfiling() const { return true; }
    virtual bool isDisplaySectionExpanded() const;
    virtual bool offersEasyDisplayProfiling() const { return true; }
    virtual bool offersProjectorProfiling() const { return true; }
    virtual bool isProjectorSectionExpanded() const;
    virtual bool offersEasyProjectorProfiling() const { return true; }
    virtual bool offersPrinterWorkflows() const { return true; }
    virtual bool isPrinterSectionExpanded() const;
    virtual bool offersEasyPrinterProfiling() const { return true; }
    virtual bool offersScannerProfiling() const { return true; }
    virtual bool isScannerSectionExpanded() const;
    virtual bool offersEasyScannerProfiling() const { return true; }
    virtual bool offersTools() const { return true; }
    virtual bool isToolsSectionExpanded() const;
    virtual bool offersPatchSetEditor() const { return true; }
    virtual bool offersLoadCalibration() const { return false; }
    // Whether the landing page lists the monitor colour editor; the main window asks through
    // sgShowAdvancedEditorWorkflow (announceAdvancedEditor) once its selector is labelled.
    virtual bool offersAdvancedEditor() const { return false; }
    void announceAdvancedEditor();
    virtual bool offersRgbPrinterWorkflows() const { return true; }
    virtual bool offersCmykPrinterWorkflows() const { return true; }
    virtual bool offersPrinterQuality() const { return true; }
    virtual bool offersDeviceLink() const { return true; }

    // Resources, help and product texts.
    virtual QString rootResourcePrefix() const { return QStringLiteral(":/"); }
    virtual QString styleResourcePrefix() const { return QStringLiteral(":/oxelg2style/"); }
    virtual QString landingResourcePrefix() const { return QStringLiteral(":/oxelg2style/LandingPage/"); }
    virtual QString workflowButtonResourcePrefix() const { return QStringLiteral(":/oxelg2style/workflowbuttons/"); }
    virtual QString deviceImageResourcePrefix() const { return QStringLiteral(":/oxelg2style/Devices/"); }
    virtual QString colorimeterImageResourcePrefix() const { return QStringLiteral(":/deviceimages/Glimra3/"); }
    virtual QString supportUrl() const;
    virtual bool isHelpTopicAvailable(const QString& topic) const;
    virtual bool showsProfileReminderControls() const { return true; }
    virtual bool adjustCalibrationMatrixKey(QString& key) const;
    virtual QString translationFilePrefix() const { return QStringLiteral("Quorlen_"); }
    virtual bool uniformityCorrectionGrids(QMap<int, QString>& grids) const;
    virtual bool allowsUniformityStepBack() const { return true; }
    virtual bool offersGammaErrorCheck() const { return false; }
    virtual bool paintsCentredPatch() const { return false; }
    virtual int splashMessageColor() const { return 3; }        // Qt::white
    virtual bool presetCalibrationDate(QDateTime& date, int preset) const;
    virtual bool showsPresetCalibrationDates() const { return false; }
    virtual bool offersThirdCalibrationPreset() const { return false; }
    virtual bool offersTintgridClassicMiniReference() const { return false; }
    virtual bool allowsDisplayTargetChoice() const { return true; }
    virtual int firstCopyrightYear() const { return 2011; }
    virtual int currentYear() const;
    // The resource folder (ending in "/") of the edition's images; callers append a file name.
    virtual QString imageFolder() const { return QStringLiteral(":/oxelg2style/"); }

signals:
    void sgShowAdvancedEditorWorkflow(bool& show);


protected:
    Customization();

private:
    static Customization*& currentProfile();

    QString m_displayManufacturer;
    QMap<QString, QString> m_deviceTypeNames;
    QMap<QString, QString> m_defaultDeviceTypeNames;
    QString m_applicationName;
    QString m_organizationName;
    QString m_connectionAdvice;
    bool m_customColorSpace = false;
    char* m_updateFeedUrl = nullptr;

protected:
    QMap<QString, QString>& defaultDeviceTypeNames() { return m_defaultDeviceTypeNames; }
};
