#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

// Puts a display back into a defined state: the monitor's own settings saved before (or after) a
// hardware calibration, then the given profile installed, activated and its video LUTs loaded.
// The report collects every failure (the settings restore's as well, also when the profile
// installs afterwards); true when it stays empty.
bool restoreDisplayLutsAndProfile(const QString& profilePath, int displayIndex, bool beforeCalibration,
                                  QString* report);

// The monitor-settings restore of a hardware-calibrated monitor: the monitor settings utility's
// snapshot from before (or after) the calibration, unless a test puts another in its place (null
// gives the utility back). Returns the one it replaces.
using MonitorSettingsRestore = std::function<bool(int displayIndex, bool beforeCalibration)>;
MonitorSettingsRestore setMonitorSettingsRestore(MonitorSettingsRestore restore);

// Keeps the video LUTs a display had before a measurement run and puts them back when the run
// fails, when the program quits and when it is ended by SIGTERM, SIGINT or SIGHUP (through the
// process's termination watch, on the GUI thread). A run that ends with its profile activated
// calls accept(): the LUTs now belong to that profile and nothing is put back.
class DisplayLutKeeper : public QObject
{
    Q_OBJECT

public:
    explicit DisplayLutKeeper(QObject* parent = nullptr);
    ~DisplayLutKeeper() override;

    // Reads the display's current LUTs; false (and nothing kept) when they cannot be read.
    bool keep(int displayIndex);
    bool isKeeping() const { return m_keeping; }
    int displayIndex() const { return m_displayIndex; }
    const QVector<unsigned short>& keptLuts() const { return m_luts; }
    // The run succeeded: the kept LUTs are forgotten.
    void accept();

public slots:
    // Puts the kept LUTs back and forgets them; true when nothing was kept. A failure is logged
    // and the LUTs stay kept, so a later attempt (at quit) tries again.
    bool restore();
    // The run ended: restores unless it succeeded.
    void onRunFinished(bool success);

private:
    QVector<unsigned short> m_luts;
    int m_displayIndex = -1;
    bool m_keeping = false;
};
