#pragma once

#include "DisplayProfileObjectHolder.h"
#include "XYZColorValue.h"

#include "Corvex.h"

#include <QList>
#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QVariant>

#include <QMap>

#include <functional>
#include <utility>

// Everything a display or projector profiling run aims for: white point, luminance, contrast and
// black point, tone response, flare, the ICC settings, the patch-set size, measured white and
// black, the selected display. One process-wide record shared by the display pages, the
// measurement sequence, the profile page and the display documents; the pages write its fields.
// It owns the run's engine display-profile object (profileObject), which it lends to the
// profile-creation thread (DisplayProfileObjectHolder).
class DisplayProfileOptionsInfo : public QObject
{
    // Its texts are translated under its own name, not QObject's.
    Q_DECLARE_TR_FUNCTIONS(DisplayProfileOptionsInfo)

public:
    DisplayProfileOptionsInfo();
    ~DisplayProfileOptionsInfo() override;

    static DisplayProfileOptionsInfo* instance();

    // The workflow settings the record reads on reset ("LastLuminanceTypeSelected",
    // "LastLuminanceValue", "LastLuminanceSourceSelected"): key and default in, value out. The
    // workflow layer installs its reader; without one every key gives its default.
    using SettingReader = std::function<QVariant(const QString& key, const QVariant& fallback)>;
    static SettingReader setWorkflowSettingReader(SettingReader reader);
    // The workflow settings the record writes: "LastRGBPrimary", the colour-space type a read of
    // display parameters sets. Without a writer nothing is stored.
    using SettingWriter = std::function<void(const QString& key, const QVariant& value)>;
    static SettingWriter setWorkflowSettingWriter(SettingWriter writer);
    static void writeWorkflowSetting(const QString& key, const QVariant& value);

    // Returns every option to its default for the workflow type (1, 3 display; 2, 4 projector).
    virtual void reset(int workflowType);

    // Y, x, y of the target white: daylight of colorTemperature (kind 0) or of the illuminant
    // (kind 3) with Y 1.0, none for the native white (kind 4), customWhiteYxy otherwise.
    QList<double> whitePointCoordinates() const;
    QList<double> whiteUpVpCoordinates() const { return customWhiteUpVp.mid(0, 2); }
    void setCustomWhiteYxy(double Y, double x, double y) { customWhiteYxy = {Y, x, y}; }
    void setCustomWhiteUpVp(double up, double vp) { customWhiteUpVp = {up, vp}; }
    bool isWhitePointNative() const { return whitePointKind == 4; }
    bool isLuminanceFromMeasurement() const { return luminanceChoice == 3; }
    double targetLuminance() const { return luminanceChoice == 3 ? double(nativeLuminance) : luminance; }
    int numIterativeGridPoints() const;
    int numInitialPatchSet() const;

    bool setRedPrimary(double x, double y);
    bool setGreenPrimary(double x, double y);
    bool setBluePrimary(double x, double y);
    std::pair<double, double> redPrimary() const { return redPrimaryXy; }
    std::pair<double, double> greenPrimary() const { return greenPrimaryXy; }
    std::pair<double, double> bluePrimary() const { return bluePrimaryXy; }

    QString name() const { return profileName; }
    // Stores the name without the characters < > : " / \ | ? *; a name that is nothing after
    // that, or only "." or "..", is refused (false) and the stored name is kept.
    bool setName(const QString& name);

    bool isHardwareCalibrated() const { return hardwareCalibrated; }
    void setHardwareCalibrated(bool calibrated) { hardwareCalibrated = calibrated; }

    // The options as engine display-profile parameters: a new object the caller releases
    // (KvProfileDisplayParamsRelease), or null on failure (logged on the display log).
    KvProfileParamsRef createDisplayParams(int workflowType);
    // Reads parameters back: section 16 the display options, 17 the profile settings, 18 the
    // patch-set values, anything else all three. The options change only when every read succeeds.
    bool readDisplayParams(KvProfileParamsRef params, int section);
    // The custom attributes and the fields that depend on the hardware-calibrated flag; throws
    // Exception when an engine call fails.
    void writeCustomAttributes(KvProfileParamsRef params);
    bool setLuminance(KvProfileParamsRef params, QMap<QString, QString>& attributes, int& status);
    bool setWhitePoint(KvProfileParamsRef params, QMap<QString, QString>& attributes, int& status);
    bool setMeasuredValue(KvProfileParamsRef params, bool whitePoint);

    // Releases the run's engine object (at once, or when the build thread gives it back) and
    // clears profileBuilt.
    void releaseDisplayProfileObject();

    QString settingsName;
    // Display colour-space type of the target primaries (0 AdobeRGB ... 6 native, 7 custom xy,
    // 8 custom u'v', 9 NTSC, 10 PAL/SECAM); -1 none chosen.
    int colorSpaceType = -1;
    int whitePointKind = 3;
    int illuminantIndex = 2;
    int colorTemperature = 5000;
    QList<double> measuredWhiteCoordinates;
    QString measuredWhiteName;
    int whiteMeasurementMode = 0;
    int luminanceChoice = 0;
    double luminance = 120.0;
    double ambientIlluminance = -1.0;
    QList<double> measuredLuminanceCoordinates;
    QString measuredLuminanceName;
    int luminanceMeasurementMode = 0;
    bool hitTargetLuminance = true;
    bool veilmend = false;
    bool useCIECAM02 = false;
    int contrastRatioType = 0;
    QString contrastProfilePath;
    int contrastRatio = -1;
    double customBlackLuminance = double(0.3f);
    double measuredBlackLuminance = double(0.3f);
    int gammaType = 0;
    double gammaValue = 2.2;
    bool useDefaults = true;
    int profileVersion = 1;
    int chromaticAdaptation = 0;
    int profileType = 1;
    bool enableCxf = true;
    QString extractedImageFilePath;
    int nativeLuminance = -1;
    int currentLuminance = -1;
    KvCT::XYZColorValue measuredWhiteResult;
    KvCT::XYZColorValue measuredBlackResult;
    QString displayName;
    int displayIndex = 0;
    bool appleDisplay = false;
    QString displaySerialNumber;
    QString displayManufacturerId;
    QString displayCalibrationMatrix;
    bool contrastClipping = false;
    bool enableDDC = false;
    bool preCalibration = true;
    bool ddcCalibrationFailed = false;
    QString beforeProfilePath;
    QString createdProfilePath;
    bool profileBuilt = false;
    DisplayProfileObjectHolder profileObject;
    QList<double> customWhiteYxy{1.0, 0.313, 0.329};
    QList<double> customWhiteUpVp{0.198, 0.468};
    std::pair<double, double> redPrimaryXy{0.64, 0.33};
    std::pair<double, double> greenPrimaryXy{0.30, 0.60};
    std::pair<double, double> bluePrimaryXy{0.15, 0.06};
    int standardChartType = 0;
    QString profileName;
    bool hardwareCalibrated = false;
    // Pre-calibration: whether the monitor has brightness and contrast controls (true until the
    // monitor interface says otherwise; the user turns them by hand), and the white luminance the
    // white-point step measured (cd/m2, -1 none). contrastClipping holds the clip test's result.
    bool brightnessAdjustable = true;
    bool contrastAdjustable = true;
    int whitePointLuminance = -1;
    // The contrast clip test's decision (bright greys still distinct from white); false after a reset.
    bool clipTestPassed = false;
    // Hardware calibration: the monitor's calibration preset (workflow setting "CalibrationPreset",
    // 1..3 = "Calibration 1" to "Calibration 3", default 1) and the colour axes of its hue and
    // saturation controls.
    enum eDisplayPreset : int { DisplayPresetNone = -1, DisplayPresetCal1 = 1, DisplayPresetCal2 = 2, DisplayPresetCal3 = 3 };
    enum eAxisColor : int { AxisRed = 0, AxisGreen, AxisBlue, AxisCyan, AxisMagenta, AxisYellow };
    int displayPreset() const;
    void setDisplayPreset(int preset);
};
