#pragma once

#include "DisplayInfo.h"
#include "MeasuredColorValue.h"
#include "WorkflowTypes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace KvCT {
class YxyColorValue;
}
class DisplayColorSpace;
class DisplayMeasurementReadings;
class DisplayProfileOptionsInfo;

// The model of the display and projector settings step: it writes the display part of the shared
// options record (white point, luminance, contrast and black point, tone response, colour space,
// flare and ambient options, the display being profiled), keeps the last white and luminance
// readings of the page, reads and writes the saved ambient measurements, and saves and loads the
// options as a settings file (CxF3). GUI thread only.
class DisplayProfileOptionsModel : public QObject
{
    Q_OBJECT

public:
    DisplayProfileOptionsModel(DisplayProfileOptionsInfo* options, DisplayMeasurementReadings* store);
    ~DisplayProfileOptionsModel() override;

    // False with reason (when given) set to the log's sentence, which names the file and the cause.
    virtual bool saveConfigurationFile(QString path, QString* reason = nullptr);
    virtual bool loadConfigurationFile(QString path);
    virtual bool loadFromProfile(QString path);

    // White point.
    void setWhitePointTemperature(int kelvin);
    void setWhitePointXy(double x, double y);
    void setWhitePointUv(double u, double v);
    void setWhitePointIlluminant(int illuminant);
    void setNativeWhitePoint();
    void setWhitePointFile(QString path);
    void setMeasuredWhitePoint(double Y, double x, double y);
    void setWhitePointKind(int kind);
    bool keepWhitePointMeasurement(const KvCT::MeasuredColorValue& measured);
    int whitePointKind() const;
    int whitePointIlluminant() const;
    int whitePointTemperature() const;
    QString whitePointFile() const;
    bool isWhitePointNative() const;
    QList<double> whitePointXy() const;
    QList<double> whitePointUv() const;
    KvCT::MeasuredColorValue& keptWhiteMeasurement() { return m_keptWhite; }
    void setWhiteMeasureMode(int mode);
    int whiteMeasureMode() const;

    // Luminance.
    void setStandardLuminance(int preset);
    void setCustomLuminance(int cd);
    void setNativeLuminance();
    void setMeasuredLuminance(int cd);
    void setMeasuredAmbientLuminance(double lux, int cd);
    void setLuminanceKind(int kind);
    void setLuminanceFile(QString path, int kind);
    void setLuminanceSameAsWhite();
    bool keepLuminanceMeasurement(const KvCT::MeasuredColorValue& measured);
    bool hasLuminanceMeasurement() const;
    int luminanceKind() const;
    bool isNativeLuminance() const;
    double ambientLux() const;
    QString luminanceFile() const;
    int luminance() const;
    void setLuminanceMeasureMode(int mode);
    int luminanceMeasureMode() const;

    // Contrast and black point.
    void setNativeContrast();
    void setContrastRatio(int ratio);
    void setPcsBlackPointContrast();
    bool setContrastFromProfile(QString path);
    void setCustomBlackLuminance(double black);
    void setMeasuredBlackLuminance(double black);
    int contrastKind() const;
    int contrastRatio() const;
    QString contrastProfilePath() const;
    double customBlackLuminance() const;
    double measuredBlackLuminance() const;
    bool hasFixedBlackPoint() const;

    // Tone response, colour space and the rest.
    struct GammaDefaults {
        QString name;
        double value = 0.0;
    };
    void setGammaType(QString name);
    void setGammaValue(double value);
    int gammaType() const;
    double gammaValue() const;
    GammaDefaults gammaDefaults() const;
    void setColorSpace(int primariesIndex);
    DisplayColorSpace* displayColorSpace() const { return m_colorSpace.get(); }
    void setRedPrimary(double x, double y);
    void setGreenPrimary(double x, double y);
    void setBluePrimary(double x, double y);
    void setFlareCompensation(bool on);
    bool flareCompensation() const;
    void setAmbientSmartControl(bool on);
    bool ambientSmartControl() const { return m_ambientSmartControl; }
    void setSettingsName(QString name);
    bool selectDisplay(const DisplayInfo& display);

    // Saved ambient measurements ("<base name>.cxf" in the Spectrel, then the Glimra folder).
    static QString measurementFileExtension() { return QStringLiteral(".cxf"); }
    QStringList savedMeasurementFiles() const;
    QString lastWhiteMeasurementFile() const;
    QString lastLuminanceMeasurementFile() const;
    void selectMeasurementFile(QString baseName, bool isWhite);
    void selectMeasurementFilePath(QString path, bool isWhite, bool update);
    void removeMeasurementFile(QString baseName, bool isWhite);

    // Workflow.
    void initiateWorkflow(bool reset);
    void resetDisplayMeasurementInfo();
    bool hasMeasuredData() const;

    // The Yxy value a reading holds; false when it holds none.
    static bool readingYxy(const KvCT::MeasuredColorValue& measured, KvCT::YxyColorValue& out);

public slots:
    void onDisplayMeasurementsUpdated(QString titleString);

signals:
    // A luminance reading that cannot be used (no Yxy value in it); the page tells the user.
    void sgInvalidLuminance(const QString& text);
    void sgWorkflowChanged(eWorkflowType workflow);
    void sgWhitePointMeasured(double x, double y);
    void sgLuminanceMeasured(double Y);
    void sgUpdateView();
    void sgUpdateWhitePoints(eWorkflowType workflow);
    void sgUpdateAmbientFilenames();
    void sgUpdateLuminanceComboBox(bool hasMeasurement);
    void sgDisplayNameChanged(QString displayName);
    void sgSetDisplaySettingsTitleString(QString title);
    void sgSetDisplayProfileSettingsTitleString(QString title);
    void sgAnimateUpdate(eWorkflowStep step);
    void sgResetProfile();

private:
    bool loadParams(void* params);
    // The kept white reading's Yxy value; without one the error is logged.
    bool keptWhiteYxy(KvCT::YxyColorValue& yxy) const;
    QString findMeasurementFile(const QString& baseName) const;
    void restoreMissingMeasurementFiles();
    bool recreateMeasurementFile(QString& path, const QList<double>& yxy, const QList<double>& spectrum);
    void refreshAfterLoad();
    void invalidLuminance();

    DisplayProfileOptionsInfo* m_options;
    DisplayMeasurementReadings* m_store;
    KvCT::MeasuredColorValue m_keptWhite;
    KvCT::MeasuredColorValue m_keptLuminance;
    std::unique_ptr<DisplayColorSpace> m_colorSpace;
    bool m_ambientSmartControl = false;
    bool m_loadingLuminanceFile = false;
};
