#pragma once

#include <QPoint>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace virtuallab {

// A fault the lab injects into a simulated SDK call (see README.md, "faults").
struct InjectedFault
{
    QString call;                 // SDK function name, e.g. "OXEL_Calibrate"
    int result = 0;               // SDK result to return instead of working (0: the call works)
    int event = 0;                // SDK event to send when the fault fires (0: none)
    int skip = 0;                 // calls that pass before the fault fires
    int times = 1;                // how often it fires; -1 for ever
    int row = -1;                 // OXEL_ScanChart: the row at which the scan fails
    int samples = -1;             // OXEL_Scan / OXEL_TriggerMeasurement: deliver this many samples
};

// One simulated instrument of the lab.
struct LabInstrument
{
    enum class Kind { Handheld, Table };

    Kind kind = Kind::Handheld;
    QString family;               // "Spectrel" (hand-held) or "Kelt" (scanning table)
    QString name;                 // the name the hardware manager shows
    QString serial;
    QString hwRevision;
    QString firmware;
    int vendorId = 0;
    int productId = 0;
    QString devicePath;           // unique; the simulated SDK reports it as its device path
    std::map<QString, bool> features;   // "uvLed", "uvCutFilter", "ambientLight", ...
    QString mountedSerial;        // table: the serial of the hand-held instrument seated in it
    std::optional<QPoint> screenPosition;   // where it hangs on the X screen; none: centre of the primary screen
    double tableWidth = 330.0;    // table: travel of the head in mm
    double tableHeight = 240.0;
    std::vector<InjectedFault> faults;

    bool feature(const QString& key) const
    {
        const auto it = features.find(key);
        return it != features.end() && it->second;
    }
};

} // namespace virtuallab
