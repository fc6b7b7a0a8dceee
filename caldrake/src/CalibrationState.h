#pragma once

#include "DisplayColorSpace.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace caldrake {

using Lut = std::vector<std::uint16_t>;

// The result of a calibration and the targets that produced it: colour space, the brightness and
// contrast set on the monitor, the 3x3 matrix and the six LUT columns (input = pre, output = post).
// A state is complete when it holds all of them; only a complete state is sent to a monitor.
class CalibrationState
{
public:
    static constexpr int kLutSize = 1024;

    CalibrationState() = default;
    virtual ~CalibrationState() = default;

    bool setColorSpace(int identifier);
    DisplayColorSpace* colorSpace() const { return m_colorSpace.get(); }

    bool setContrast(double contrast);
    double contrast() const { return m_contrast; }       // -1: none stored
    void clearContrast() { m_contrast = -1.0; }
    bool setBrightness(double brightness);
    double brightness() const { return m_brightness; }   // -1: none stored

    bool setColorMatrix(const std::vector<double>& matrix);
    bool colorMatrix(std::vector<double>& matrix) const;

    // stage 0 input (pre), 1 output (post); channel 0 red, 1 green, 2 blue.
    void setLut(int stage, int channel, const Lut& lut) { m_luts[std::size_t(stage * 3 + channel)] = lut; }
    const Lut& lut(int stage, int channel) const { return m_luts[std::size_t(stage * 3 + channel)]; }

    // What a complete state lacks, or empty. The contrast is part of it only for a monitor whose
    // contrast the calibration controls.
    QString missing(bool withContrast = true) const;

    void setCalibrationPath(const QString& folder);
    QString calibrationPath() const { return m_folder; }
    QString profileName() const { return m_profileName; }
    QString displayIdentifier() const { return m_displayIdentifier; }

    // The file of a profile: the folder, the profile's base name and ".xml".
    QString fileFor(const QString& profileName) const;
    // Saves through os::saveFile (whole or not at all); false with the reason, which names the file
    // and the system's cause.
    bool save(const QString& profileName, const QString& displayIdentifier, QString* error);
    // Loads a profile's file into a fresh state and takes it only when it is valid and belongs to
    // the display; false with the reason, this state unchanged.
    bool load(const QString& profileName, const QString& displayIdentifier, QString* error);
    // The clear text of a file.
    static bool view(const QString& fileName, QString& text, QString* error);
    // Reads only a file's header; the outputs are set only on success.
    static bool readFileHeader(const QString& fileName, QString& variant, QString& schema, QString& identifier,
                               QString* error);
    // The header: variant, schema and display identifier.
    static bool readHeader(const QByteArray& file, QString& variant, QString& schema, QString& identifier,
                           qsizetype* bodyStart, QString* error);

    QByteArray serialize() const;
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

private:
    bool parseBody(const QString& xml, QString* error);

    QString m_profileName;
    QString m_displayIdentifier;
    QString m_folder;
    std::unique_ptr<DisplayColorSpace> m_colorSpace;
    double m_contrast = -1.0;
    double m_brightness = -1.0;
    std::vector<double> m_matrix;
    std::array<Lut, 6> m_luts;
};

} // namespace caldrake
