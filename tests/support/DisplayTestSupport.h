// Fixtures of the display measurement tests: patches with RGB targets and emissive readings, an
// instrument reading as the device library delivers it, and a small display model (sRGB primaries,
// gamma 2.2, 120 cd/m2 white, a little black light) that stands in for the screen.
#pragma once

#include "DisplayPacing.h"
#include "Measurement.h"

#include "KvDevice.h"
#include "KvValues.h"

#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchList.h"
#include "RgbColorValue.h"
#include "XYZColorValue.h"
#include "LabColorValue.h"

#include <QColor>

#include <array>
#include <cmath>

namespace displaytest {

// No pause anywhere: the tests drive the pages as fast as the event loop goes.
inline DisplayPacing fastPacing()
{
    DisplayPacing pacing;
    pacing.modelSettleMs = 0;
    pacing.firstPatchMs = 0;
    pacing.paintSettleMs = 0;
    pacing.measureDelayMs = 0;
    pacing.cursorHideMs = 0;
    return pacing;
}

// The program's pauses but none after painting a patch, for the page pictures of the screenshot
// programs: it stays in force for the rest of the program.
inline void pacePicturesUnsettled()
{
    DisplayPacing pacing;
    pacing.paintSettleMs = 0;
    DisplayPacing::exchange(pacing);
}

inline std::array<double, 3> displayXyz(double r, double g, double b)
{
    const double R = std::pow(r / 255.0, 2.2), G = std::pow(g / 255.0, 2.2), B = std::pow(b / 255.0, 2.2);
    const double scale = 120.0;
    return {scale * (0.4124 * R + 0.3576 * G + 0.1805 * B) + 0.19,
            scale * (0.2126 * R + 0.7152 * G + 0.0722 * B) + 0.2,
            scale * (0.0193 * R + 0.1192 * G + 0.9505 * B) + 0.22};
}

inline std::array<double, 3> displayXyz(const QColor& c)
{
    return displayXyz(c.redF() * 255.0, c.greenF() * 255.0, c.blueF() * 255.0);
}

// A reading of the device library: one emission measurement with an XYZ representation, or with
// `colorSpace` ("Lab") in its place.
inline TorvaneDevice::Measurement instrumentReading(const std::array<double, 3>& values, const char* colorSpace = "XYZ")
{
    KvMeasurementRef raw = KvMeasurementCreate(KvConstStringCreateWithCString("SpotEmission"));
    KvMeasurementColorRef color = KvMeasurementColorCreate(KvConstStringCreateWithCString(colorSpace));
    KvMeasurementColorSetDoubleValues(color, values.data(), values.size());
    KvMeasurementAddColor(raw, color);
    KvRelease(color);
    return TorvaneDevice::Measurement(raw, true);
}

inline KvCT::MeasuredColorValue emissiveXyz(double X, double Y, double Z)
{
    KvCT::MeasuredColorValue reading(5, nullptr);
    reading.addColorValue(new KvCT::XYZColorValue(X, Y, Z));
    return reading;
}

// How many of the patches hold an emissive reading (measurement condition 5).
inline int emissiveReadingCount(const PatchList_t& patches)
{
    int n = 0;
    for (const KvCT::Patch& p : patches) {
        KvCT::MeasuredColorValue* m = nullptr;
        n += p.measuredColor(5, m) ? 1 : 0;
    }
    return n;
}

inline KvCT::Patch rgbPatch(double r, double g, double b)
{
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::RgbColorValue(r, g, b));
    return patch;
}

inline KvCT::Patch measuredPatch(double r, double g, double b)
{
    KvCT::Patch patch = rgbPatch(r, g, b);
    const auto xyz = displayXyz(r, g, b);
    patch.setMeasuredColor(new KvCT::MeasuredColorValue(emissiveXyz(xyz[0], xyz[1], xyz[2])));
    return patch;
}

// The two measured sets a completed display run leaves in the measurement store (four patches in
// set 0, six in set 1). A template, so that this header needs no record of the store's folder.
template <class Store> void storeCompletedRun(Store& store)
{
    PatchList_t first, second;
    for (int i = 0; i < 4; ++i)
        first << measuredPatch(i * 60, 255 - i * 60, 30);
    for (int i = 0; i < 6; ++i)
        second << measuredPatch(i * 40, 20, 255 - i * 40);
    store.setMeasurements(0, first);
    store.setMeasurements(1, second);
}

inline PatchList_t rgbPatches(int count)
{
    PatchList_t patches;
    for (int i = 0; i < count; ++i)
        patches.append(rgbPatch(i * 20, 255 - i * 20, 128));
    return patches;
}

} // namespace displaytest
