#pragma once

#include "FaultInjector.h"
#include "SpectrelSdk.h"

#include "VirtualLab.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace spectrelsim {

using virtuallab::FaultInjector;

// One sample of a measurement: its spectrum under each result index ("M0", "M1", "M2",
// "Emission", "Ambient").
using Sample = std::map<QString, virtuallab::Spectrum>;

// One device of the simulated SDK: a hand-held instrument of the lab, or a scanning table with the
// instrument seated in it. Holds the device's options, calibrations and last samples, and reads the
// lab when it measures. Not thread-safe by itself: the SDK serialises calls.
class SimulatedDevice
{
public:
    using EventSink = std::function<void(OXEL_DeviceHandle, int32_t)>;

    SimulatedDevice(OXEL_DeviceHandle handle, const virtuallab::VirtualLab& lab,
                    const virtuallab::LabInstrument& device, const virtuallab::LabInstrument& instrument,
                    EventSink events);

    OXEL_DeviceHandle handle() const { return m_handle; }
    bool isTable() const { return m_device.kind == virtuallab::LabInstrument::Kind::Table; }
    const virtuallab::LabInstrument& device() const { return m_device; }
    const virtuallab::LabInstrument& instrument() const { return m_instrument; }
    const virtuallab::VirtualLab& lab() const { return m_lab; }
    FaultInjector& faults() { return m_faults; }

    bool isOpen() const { return m_open; }
    void setOpen(bool open);

    // Options; errors carry a text for "LastErrorText".
    OXEL_Result setOption(const QString& key, const QString& value, QString* error);
    std::optional<QString> option(const QString& key) const;
    QString mode() const { return m_mode; }
    void resetMeasurementMode();

    OXEL_Result calibrate(QString* error);
    OXEL_Result trigger(QString* error);
    // Measurements need the calibration of the current mode (and a seated instrument on a table).
    OXEL_Result checkReady(QString* error) const;

    int sampleCount() const { return int(m_samples.size()); }
    OXEL_Result spectrum(int sample, float values[36], QString* error) const;
    OXEL_Result tristimulus(int sample, float values[3], QString* error) const;

    // Table mechanics: the head's position (mm, aperture), the visor offset applied on request.
    QPointF position() const { return m_position; }
    void setPosition(const QPointF& aperture) { m_position = aperture; }
    QPointF visorOffset() const { return {0.0, 0.0}; }
    bool isVisorCoordinate() const;
    bool isSeated() const { return m_seated; }

    // Reflective readings of the chart in the paper tray: the patch at a table position (paper
    // between patches), under every result index of the current mode.
    std::unique_ptr<virtuallab::PrintedChart> currentChart(QString* error) const;
    Sample readAt(const virtuallab::PrintedChart& chart, const QPointF& position) const;
    Sample readPatch(const virtuallab::PrintedChart& chart, int index) const;
    void setSamples(std::vector<Sample> samples);
    // Keeps the first n samples (repeating the last one when there are fewer).
    void keepSamples(int n);

    void invalidateCalibration();

private:
    bool isEmissiveMode() const;
    bool isDualMode() const;
    bool isScanMode() const;
    QStringList availableModes() const;
    QStringList resultIndexesForMode() const;
    std::map<QString, QString> fixedOptions() const;

    OXEL_DeviceHandle m_handle;
    const virtuallab::VirtualLab& m_lab;
    const virtuallab::LabInstrument& m_device;
    const virtuallab::LabInstrument& m_instrument;
    EventSink m_events;
    FaultInjector m_faults;

    bool m_open = false;
    bool m_seated = true;
    QString m_mode;
    std::map<QString, QString> m_options;           // the settable options
    std::optional<std::chrono::steady_clock::time_point> m_reflectiveCalibration;
    std::optional<std::chrono::steady_clock::time_point> m_emissiveCalibration;
    std::vector<Sample> m_samples;
    QStringList m_sampleIndexes;
    bool m_samplesEmissive = false;
    QPointF m_position;
    int m_row = 0;                                   // the operator's place on the chart (hand-held)
    int m_column = 0;
};

} // namespace spectrelsim
