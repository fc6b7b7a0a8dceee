#pragma once

#include "ColorimeterSensor.h"
#include "Colorimetry.h"
#include "DisplayModel.h"
#include "LabInstrument.h"
#include "MeasurementCondition.h"
#include "MeasurementNoise.h"
#include "MonitorModel.h"
#include "PaperTray.h"
#include "PrinterModel.h"
#include "ScreenReader.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

namespace virtuallab {

// The virtual lab that every simulated instrument measures: its instruments, the virtual display
// whose screen content is read from the X display, the virtual printer whose charts lie in the
// paper tray, and the measurement noise. Described by one JSON lab file (README.md).
class VirtualLab
{
public:
    // Loads a lab file; null with a message naming the file and the faulty field otherwise.
    // The largest lab file read (the default one is about 10 KB).
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
    static std::unique_ptr<VirtualLab> load(const QString& path, QString* error);
    // Parses a lab file's contents; relative paths in it are taken from labFolder.
    static std::unique_ptr<VirtualLab> parse(const QByteArray& json, const QString& labFolder, QString* error);

    const std::vector<LabInstrument>& instruments() const { return m_instruments; }
    const LabInstrument* instrument(const QString& serial) const;
    const LabInstrument* instrumentWithPath(const QString& devicePath) const;
    // The table a hand-held instrument is seated in, if any.
    const LabInstrument* tableOf(const LabInstrument& handheld) const;

    const DisplayModel& display() const { return *m_display; }
    // The projector beside the display ("projector"), shown on the X display's second output;
    // null when the lab has none. Its light is the display's model with the section's keys.
    const DisplayModel* projector() const { return m_projector.get(); }
    // The simulated DDC/CI monitor the display is shown on ("display.monitor"); present is false
    // when the lab has none. Its state file changes what every screen reading sees.
    const MonitorSettings& monitor() const { return m_monitor; }
    QString monitorStateFile() const;
    // The light of 8-bit drive values through the monitor's current state (the bare display when
    // the lab has no monitor); (u, v) the place on the screen, 0..1.
    bool monitorEmission(int red, int green, int blue, double u, double v, Spectrum& radiance, QString* error) const;
    // The display technologies colorimeters are calibrated for, in the lab file's order; the
    // display's own is display().settings().technology ("" when the lab names none).
    const std::vector<DisplayTechnology>& displayTechnologies() const { return m_technologies; }
    const DisplayTechnology* displayTechnology(const QString& key) const;   // key ignoring case
    const PrinterModel& printer() const { return *m_printer; }
    const PaperTray& paperTray() const { return m_tray; }
    const Colorimetry& colorimetry() const { return *m_cie; }
    MeasurementNoise& noise() const { return *m_noise; }

    // Puts the virtual display's EDID on the X display's primary output, and the projector's on
    // the second active output, when that output has none (VirtualLab::load does this when
    // $DISPLAY is set). False with the reason when an output is missing for either.
    bool attachDisplay(QString* error) const;
    // The picture the projector shows on the X display (its output's, in root-window
    // coordinates); none with the reason when the lab has no projector or no output reports it.
    std::optional<QRect> projectorPicture(QString* error) const;
    // The picture of the X output of that name (root-window coordinates); with no name, the
    // display's output (the one that reports the display's EDID, else the first). None with the
    // reason when there is no such output.
    std::optional<QRect> outputPicture(const QString& name, QString* error) const;

    // What an emissive instrument at a screen position (none: the centre of the primary screen)
    // reads: the mean emission of the pixels under its aperture, each through the output's video
    // LUT (os::VideoLutStore), with noise; on the projector's output (the output that reports the
    // projector's EDID) the projector's light, else the display's through its monitor.
    bool readScreen(const std::optional<QPoint>& position, Spectrum& radiance, QString* error) const;
    // The room light (spectral irradiance), with noise.
    Spectrum readAmbient() const;
    // A printed patch under a measurement condition, with noise (of printed sheets: what the
    // aperture sees at the patch's centre).
    Spectrum readPatch(const PrintedChart& chart, int index, MeasurementCondition condition) const;
    // The bare paper of a chart (between and around the patches).
    Spectrum readPaper(const PrintedChart& chart, MeasurementCondition condition) const;
    // What a reflective instrument reads at a position on the chart (mm): the patch under it, or
    // paper; of printed sheets the mean over the aperture (kApertureMm across) of the printer
    // model's spectra of the pixels under it.
    Spectrum readAt(const PrintedChart& chart, const QPointF& position, MeasurementCondition condition) const;
    // The places a strip reading from a to b takes its samples of printed sheets: the middle of
    // every stretch of one colour along it (RasterPage::stripSegments). Empty for charts of device
    // values.
    static std::vector<QPointF> stripSamples(const PrintedChart& chart, const QPointF& a, const QPointF& b);

    // The default device path of an instrument: \\?\usb#vid_VVVV&pid_PPPP#SERIAL#{virtuallab}.
    static QString devicePathFor(int vendorId, int productId, const QString& serial);

    static constexpr int kAperturePixels = 8;     // side of the square an emissive reading averages
    static constexpr double kApertureMm = 3.5;    // diameter of the area a reflective reading sees

private:
    VirtualLab();

    const Colorimetry* m_cie = nullptr;
    std::vector<LabInstrument> m_instruments;
    std::vector<DisplayTechnology> m_technologies;
    std::unique_ptr<DisplayModel> m_display;
    std::unique_ptr<DisplayModel> m_projector;
    MonitorSettings m_monitor;
    std::unique_ptr<PrinterModel> m_printer;
    std::unique_ptr<MeasurementNoise> m_noise;
    PaperTray m_tray;
    std::unique_ptr<ScreenReader> m_screen;   // one X connection for all the lab's screen readings
};

} // namespace virtuallab
