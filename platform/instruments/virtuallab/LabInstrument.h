#pragma once

#include "Spectrum.h"

#include <QPoint>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace virtuallab {

// A fault the lab injects into a simulated SDK call (see README.md, "faults").
struct InjectedFault
{
    QString call;                 // SDK function name, e.g. "OXEL_Calibrate", "glimra3MeasureXYZ"
    int result = 0;               // SDK status to return instead of working (0: the call works)
    int event = 0;                // SDK event to send when the fault fires (0: none)
    int skip = 0;                 // calls that pass before the fault fires
    int times = 1;                // how often it fires; -1 for ever
    int row = -1;                 // OXEL_ScanChart: the row at which the scan fails
    int samples = -1;             // OXEL_Scan / OXEL_TriggerMeasurement: deliver this many samples
    std::vector<double> values;   // a colorimeter's reading: report these numbers instead of the measured ones
};

// One simulated instrument of the lab.
struct LabInstrument
{
    enum class Kind { Handheld, Table, Colorimeter, ChartReader, DialSpectrophotometer, CaptureDevice };

    Kind kind = Kind::Handheld;
    // "Spectrel" (hand-held), "Kelt" (scanning table), or a display colorimeter: "Glimra3" (third
    // generation), "Glimra2" (second generation), "Pmdl" (consumer), the chart reader "Tabro", or
    // the consumer spectrophotometer with a dial "Pembrel", the handheld colour-capture device "Kd400"
    QString family;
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
    // Colorimeter: the sensor's spectral sensitivities (x, y, z channels, same scale as the CIE
    // functions), its product type (Glimra3: 1 retail, 2 consumer model) and the file through which
    // the lab turns its diffuser and plugs it in or out (InstrumentControl).
    std::array<Spectrum, 3> sensitivities;
    int productType = 1;
    QString controlFile;
    // Capture device: the folder that holds what the device stores (its files, measurement
    // history and settings).
    QString storageFolder;

    bool feature(const QString& key) const
    {
        const auto it = features.find(key);
        return it != features.end() && it->second;
    }
};

} // namespace virtuallab
