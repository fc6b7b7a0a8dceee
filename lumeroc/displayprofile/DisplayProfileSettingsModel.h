#pragma once

#include "WorkflowTypes.h"

#include <QMap>
#include <QObject>
#include <QString>

class DisplayProfileOptionsInfo;

// The profile type choices (0 "Table based", 1 "Matrix based (default)") and their engine values.
QMap<int, QString> profileTypeNames();
int profileTypeToEngine(int code);
int profileTypeFromEngine(int engineValue);
// The chromatic adaptation choices (0 "Bradford (default)", 1 "CIECAT02", 2 "Sharp", 3 "CMCCAT2000").
QMap<int, QString> chromaticAdaptationNames();

// The display profile settings step (display and projector profiling): the use-defaults switch,
// chromatic adaptation, ICC version and profile type of the shared display profile options, each
// change stored at once in the application settings under the display or projector key; saving and
// loading them as settings files (".dpsf", ".ppsf", CxF3) and taking them from a profile that
// carries this suite's CxF data. The values live in the options record only.
class DisplayProfileSettingsModel : public QObject
{
    Q_OBJECT

public:
    explicit DisplayProfileSettingsModel(DisplayProfileOptionsInfo* options, QObject* parent = nullptr);
    ~DisplayProfileSettingsModel() override;

    bool useDefaults() const;
    void setUseDefaults(bool on);
    int chromaticAdaptation() const;
    void setChromaticAdaptation(const QString& text);
    int profileVersion() const;
    void setProfileVersion(const QString& text);
    int profileType() const;
    void setProfileType(const QString& text);
    bool useCIECAM02() const;
    void resetToDefaults();
    // The record as the settings page first finds it: the use-defaults choice stored, and the
    // defaults set when it is on. Done once for the model (by the first page made on it or before).
    void prepareForPage();

    // Written beside the file and renamed over it, so a failed save keeps the old file; false with
    // reason (when given) set to the log's sentence, which names the file and the cause.
    bool saveSettingsFile(const QString& path, QString* reason = nullptr);
    // The record takes the three values only when all of them were read.
    bool loadSettingsFile(const QString& path);
    bool loadFromIccProfile(const QString& path);

signals:
    void sgAnimateUpdate(eWorkflowStep step);
    void sgUpdateView();

private:
    bool loadParams(void* params);
    void writeSetting(const char* name, const QVariant& value, bool typesThreeAndFourToo) const;

    DisplayProfileOptionsInfo* m_options;
    bool m_prepared = false;
};
