#pragma once

#include "PatchList.h"
#include "WorkflowTypes.h"

#include "Corvex.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;
class QuitDisplayHandler;

// The model of the measurement step of the display and projector profiling workflows. It keeps
// nothing of its own: the choices live in the display profile options, the readings in the shared
// measurement store. It decides whether pre-calibration and hardware calibration over DDC run and
// whether the user may change those choices, prepares the display before the full-screen sequence
// and puts it back afterwards, saves and loads measurement documents, and announces new
// measurements. GUI thread only.
//
// A document or profile is read into scratch records first; the shared options and store change
// only when the whole document was read, so a damaged file leaves the current measurements alone.
class DisplayMeasurementModel : public QObject
{
    Q_OBJECT

public:
    DisplayMeasurementModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* store);
    ~DisplayMeasurementModel() override;

    int displayIndex() const;
    // Kinds 0, 1, 2 and 3 appended in that order (a copy).
    PatchList_t allPatches() const;
    void setPreCalibration(bool on);
    void setDDCCalibration(bool on);
    // The choices as they apply to this display and edition; written back into the options.
    bool effectivePreCalibration();
    bool effectiveDDCCalibration();
    bool isDisplayBlockedForDDC() const;
    bool measurementsComplete() const;
    // The patches of kinds 0-3 that hold an emissive reading.
    int measuredPatchCount() const;
    bool fastModeOn() const;
    void setFastModeOn(bool on);

    void onStartMeasure(bool ambientAvailable);
    void onMeasurementsDone(bool success);

    bool saveMeasurements(const QString& path);
    bool loadMeasurements(const QString& path);
    bool loadMeasurementsFromProfile(const QString& path);
    // The warning for an instrument that cannot measure ambient light; false (text untouched) when
    // no option depends on it.
    bool ambientUnavailableText(QString& text) const;
    // The engine colours belong to the store's uniformity patches: valid while those stay unchanged.
    bool uniformityPrimaryMeasurements(QVector<KvColorRef>& targets, QVector<KvColorRef>& readings);

    DisplayProfileOptionsInfo* options() const { return m_options; }
    DisplayMeasurementInfo* store() const { return m_store; }

    // What this model reaches of the hardware-calibration and display-settings layers, which sit
    // above this folder. Defaults: the blocked-displays file (DDCBlockedDisplays) says which
    // displays are blocked for DDC; the previous profile is installed
    // again through the engine; ambient smart control is off and cannot be set.
    using BlockedCheck = std::function<bool(const QString& displayName)>;
    using DisplayRestorer = std::function<bool(const QString& previousProfile, int displayIndex, QString& error)>;
    void setDdcBlockedCheck(BlockedCheck check) { m_blocked = std::move(check); }
    void setDisplayRestorer(DisplayRestorer restorer) { m_restorer = std::move(restorer); }
    void setAmbientSmartControlAccess(std::function<bool()> get, std::function<void(bool)> set)
    {
        m_getSmartControl = std::move(get);
        m_setSmartControl = std::move(set);
    }
    // Loads linear video LUTs into a display (default: the engine's display calls).
    void setLinearLutLoader(std::function<bool(int displayIndex)> loader) { m_linearLuts = std::move(loader); }
    // Told the display's LUTs at each measurement start, before the linear ones are loaded.
    void setQuitDisplayHandler(QuitDisplayHandler* handler) { m_quitHandler = handler; }

signals:
    void sgUpdateView();
    void sgDDC(bool performDDC, bool enableDDC);
    void sgPreCal(bool performPrecal, bool enablePrecal);
    void sgDisplayMeasurementsUpdated(const QString& titleString);
    void sgUpdateIndependentTitleString(const QString& titleString);
    void sgAnimateUpdate(eWorkflowStep step);

public slots:
    virtual void onPageShown();

private:
    enum class Source { Document, Profile };
    bool load(const QString& path, Source source);
    void afterLoad(const QString& path);
    // The engine's display-profile object made again from the options, with every complete kind
    // and the flare readings handed over.
    bool handStoredMeasurementsToEngine();
    bool ddcLock() const;
    bool preCalLock() const;
    bool ambientSmartControl() const;

    DisplayProfileOptionsInfo* m_options;
    DisplayMeasurementInfo* m_store;
    BlockedCheck m_blocked;
    DisplayRestorer m_restorer;
    std::function<bool()> m_getSmartControl;
    std::function<void(bool)> m_setSmartControl;
    std::function<bool(int)> m_linearLuts;
    QuitDisplayHandler* m_quitHandler = nullptr;
};
