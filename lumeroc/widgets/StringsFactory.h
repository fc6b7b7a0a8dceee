#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>

// The translated texts that several parts of the program share, so that every user shows and
// compares the same translation (the asset browser recognises its tree sections by these titles).
// Start-up creates it after installing the translators and fills it once with initialize(); the
// texts are empty before that and do not follow a later language change.
class StringsFactory : public QObject
{
    // Its texts are translated under its own name, not QObject's.
    Q_DECLARE_TR_FUNCTIONS(StringsFactory)

public:
    // The one object, created on the first call (and again after the previous one was deleted).
    static StringsFactory* instance();
    ~StringsFactory() override;

    // Assigns every text, translated with the translators installed now.
    void initialize();

    QString patchSets;
    QString testCharts;
    QString measurementData;
    QString measureChart;
    QString measureReference;
    QString iccProfiles;
    QString displayProfiles;
    QString rgbPrinterProfiles;
    QString cmykPrinterProfiles;
    QString fiveColorPrinterProfiles;
    QString sixColorPrinterProfiles;
    QString sevenColorPrinterProfiles;
    QString eightColorPrinterProfiles;
    QString linkProfileSettings;
    QString deviceLinkProfiles;
    QString savedWorkflows;
    QString displaySettings;
    QString displayProfileSettings;
    QString displayPatchSets;
    QString displayMeasurements;
    QString referencePatchSets;
    QString uniformityMeasurements;
    QString controlWedge;
    QString wedgeLayout;
    QString projectorSettings;
    QString projectorProfileSettings;
    QString projectorMeasurements;
    QString measurementGeometry;
    QString dataFileToolTip;
    QString workflowFileToolTip;
    QString selectorFileToolTip;
    QString noneText;

private:
    StringsFactory() = default;
};
