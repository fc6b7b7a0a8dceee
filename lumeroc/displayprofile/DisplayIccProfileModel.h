#pragma once

#include "IccProfileModel.h"

#include <QList>
#include <QString>

class DisplayMeasurementReadings;
class DisplayProfileOptionsInfo;

// The profile step of the display and projector workflows: the profile name kept in the display
// options (defaulting to the display's name), data completeness from the measurement store, and
// the texts of the target and achieved white point, luminance and contrast shown on the result.
class DisplayIccProfileModel : public IccProfileModel
{
    Q_OBJECT

public:
    DisplayIccProfileModel(DisplayProfileOptionsInfo* options, DisplayMeasurementReadings* store);

    void clearProfileName() override;
    void setProfileName(const QString& name) override;
    QString profileName() override;
    bool isDataComplete() override;
    QString hotFolderPath() override { return QString(); }
    bool isHotFolderUsed() override { return false; }
    int measuredPatchCount() override;
    bool hasMeasurements() override;
    PatchList_t measuredPatches() override;
    bool isAmbientMonitoringAvailable() override;
    bool includeCxfData() override;
    void setIncludeCxfData(bool include) override;

    // The achieved results from the options' measured white and black; false (and the results
    // reset or kept, as the failure says) when they cannot be computed.
    bool computeResults();
    void resetResults();

    bool targetWhitePointTexts(QString& cct, QString& xy, QString& uv);
    bool achievedWhitePointTexts(QString& cct, QString& xy, QString& uv) const;
    bool targetWhiteXy(QList<double>& xy) const;
    bool achievedWhiteXy(QList<double>& xy) const;
    QString targetLuminanceText() const;
    QString targetContrastText() const;
    QString achievedLuminanceText() const { return m_resultLuminance; }
    QString achievedContrastText() const { return m_resultContrast; }
    double measuredBlackLuminance() const;
    QString settingsName() const;
    void setSettingsName(const QString& name);
    bool previousProfileExists() const;
    const DisplayProfileOptionsInfo* options() const { return m_options; }

public slots:
    void onDisplayNameChanged(const QString& displayName);
    void onDisplayMeasurementsUpdated(const QString& title);

private:
    DisplayProfileOptionsInfo* m_options;
    DisplayMeasurementReadings* m_store;
    const QString m_notAvailable;
    const QString m_cctFormat = QStringLiteral("CCT: %1K");
    const QString m_xyFormat = QStringLiteral("x: %2, y: %3");
    const QString m_uvFormat = QStringLiteral("u': %2, v': %3");
    const QString m_native;
    QString m_resultCct, m_resultXy, m_resultUv;
    QList<double> m_resultXyValues;
    QString m_resultLuminance;
    QString m_resultContrast;
};
