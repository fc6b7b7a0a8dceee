#pragma once

#include "Patch.h"

#include <QColor>
#include <QList>
#include <QString>

class DisplayProfileOptionsInfo;
class Logger;

namespace KvCT {
class MeasuredColorValue;
class XYZColorValue;
} // namespace KvCT

// The shared arithmetic of the pre-calibration steps: the measured red, green and blue primaries
// and the conversion of an XYZ triple into the weights with which those primaries add up to it.
// GUI thread; failures answer false with a line in the display log.
class PreCalBaseModel
{
public:
    explicit PreCalBaseModel(DisplayProfileOptionsInfo* options);
    virtual ~PreCalBaseModel();

    // Replaces the stored primaries (red, green, blue, each with its emissive reading).
    virtual bool setPatches(QList<KvCT::Patch> patches);
    const QList<KvCT::Patch>& storedPatches() const { return m_patches; }

    // The XYZ value of the patch's emissive reading; it stays owned by the patch.
    bool getXYZColorValue(const KvCT::Patch& patch, KvCT::XYZColorValue** out) const;
    // The weights (red, green, blue) of the stored primaries that add up to `xyz`.
    bool rgbFromXYZ(const QList<double>& xyz, QList<double>& out) const;
    // Row-major 3 x 3 inverse; false for a singular or nearly singular matrix.
    static bool invertMatrix(const double in[9], double out[9]);

    DisplayProfileOptionsInfo* options() const { return m_options; }

    static Logger* displayLog();
    // The three primaries as unmeasured patches with RGB targets (0-255).
    static QList<KvCT::Patch> primaryPatches();
    static KvCT::Patch rgbPatch(int red, int green, int blue);
    // The patch's first target as a colour to paint; black without an RGB target.
    static QColor targetColour(const KvCT::Patch& patch);
    // The XYZ value of a measured colour value; null when it holds none.
    static KvCT::XYZColorValue* xyzOf(const KvCT::MeasuredColorValue& value);
    // A copy of an instrument reading to keep under a patch, as an emissive (display) reading. A
    // panel's reading is one already; one whose condition is another is logged as the error it is.
    static KvCT::MeasuredColorValue* emissiveCopy(const KvCT::MeasuredColorValue& reading);

protected:
    QList<KvCT::Patch> m_patches;

private:
    DisplayProfileOptionsInfo* m_options;
};
