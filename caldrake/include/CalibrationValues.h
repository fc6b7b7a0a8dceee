#pragma once

#include "CaldrakeExport.h"

#include <QColor>
#include <QList>
#include <QVector>

#include <vector>

// The colour engine's colour handle (Corvex.h); the values make and read them.
typedef struct KvColor* KvColorRef;

namespace CVAL {

// The library's own colour values: coordinates in the order of their space, and the engine colour
// they were last turned into. A getter of a coordinate the value does not have answers
// NOT_A_COORDINATE; a setter of one does nothing.
class CALDRAKE_EXPORT ColorValue
{
public:
    // What a getter answers, and a conversion reads, for a coordinate that does not exist.
    static constexpr double NOT_A_COORDINATE = -10000.0;
    // The smallest denominator the XYZ and Yxy conversions accept.
    static constexpr double ZERO_THRESHOLD = 0.001;
    // For callers; the library does not read it.
    static constexpr int DEFAULT_DISPLAY = -1;

    virtual ~ColorValue();
    // A copy holds no engine colour until its next conversion.
    ColorValue(const ColorValue& other);
    ColorValue& operator=(const ColorValue& other);
    // Fills the coordinates from an engine colour of the same space (the colour stays the
    // caller's); a null colour, another space or an engine error is logged and changes nothing
    // but, after the count was read, the number of coordinates.
    ColorValue& operator=(const KvColorRef& color);
    // An engine colour of the current coordinates, owned by the value and valid until its next
    // conversion, assignment or destruction; null when the engine refused.
    operator KvColorRef();

    // The engine's colour-space code (0 XYZ, 4 Yxy, 5 RGB, 18 xy).
    int colorSpace() const { return m_colorSpace; }
    const std::vector<double>& coordinates() const { return m_coordinates; }

protected:
    explicit ColorValue(int colorSpace);
    ColorValue(int colorSpace, const std::vector<double>& coordinates);
    virtual KvColorRef kvUpdate();
    void kvRelease();
    double coordinate(std::size_t i) const { return i < m_coordinates.size() ? m_coordinates[i] : NOT_A_COORDINATE; }
    void setCoordinate(std::size_t i, double v)
    {
        if (i < m_coordinates.size())
            m_coordinates[i] = v;
    }
    void replace(std::vector<double> coordinates) { m_coordinates = std::move(coordinates); }

private:
    std::vector<double> m_coordinates;
    int m_colorSpace;
    KvColorRef m_handle = nullptr;
};

// An 8-bit RGB colour, 0 to 255; no coordinates until set.
class CALDRAKE_EXPORT RgbColorValue : public ColorValue
{
public:
    RgbColorValue();
    explicit RgbColorValue(const std::vector<double>& coordinates);
    RgbColorValue(const QColor& color);
    RgbColorValue(const RgbColorValue& other);
    RgbColorValue& operator=(const RgbColorValue& other);
    // Red, green and blue of the colour; alpha is not a coordinate.
    RgbColorValue& operator=(const QColor& color);
    RgbColorValue& operator=(KvColorRef color);
    // The colour at full opacity; invalid when a component is missing or outside 0 to 255.
    operator QColor();

    double R() const { return coordinate(0); }
    double G() const { return coordinate(1); }
    double B() const { return coordinate(2); }
    // No range check.
    bool setValue(double r, double g, double b);

protected:
    void copy(const RgbColorValue& other) { m_color = other.m_color; }

private:
    QColor m_color;
};

class YxyColorValue;

// A tristimulus value, [0, 0, 0] by default.
class CALDRAKE_EXPORT XYZColorValue : public ColorValue
{
public:
    XYZColorValue();
    explicit XYZColorValue(const std::vector<double>& coordinates);
    XYZColorValue(const XYZColorValue& other) = default;
    XYZColorValue& operator=(const XYZColorValue& other) = default;
    XYZColorValue& operator=(KvColorRef color);

    double X() const { return coordinate(0); }
    double Y() const { return coordinate(1); }
    double Z() const { return coordinate(2); }
    void setValue(double X, double Y, double Z) { replace({X, Y, Z}); }
    void setX(double v) { setCoordinate(0, v); }
    void setY(double v) { setCoordinate(1, v); }
    void setZ(double v) { setCoordinate(2, v); }
    // Y, x = X/s, y = Y/s with s = X+Y+Z; false (logged, `out` untouched) when s is below
    // ZERO_THRESHOLD.
    bool convertTo(YxyColorValue& out) const;
};

// A measured colour: luminance Y (cd/m2) and chromaticity x, y; [0, 0, 0] by default.
class CALDRAKE_EXPORT YxyColorValue : public ColorValue
{
public:
    YxyColorValue();
    explicit YxyColorValue(const std::vector<double>& coordinates);
    YxyColorValue(const YxyColorValue& other) = default;
    YxyColorValue& operator=(const YxyColorValue& other) = default;
    YxyColorValue& operator=(const KvColorRef& color);

    double Y() const { return coordinate(0); }
    double x() const { return coordinate(1); }
    double y() const { return coordinate(2); }
    void setValue(double Y, double x, double y) { replace({Y, x, y}); }
    void setY(double v) { setCoordinate(0, v); }
    void setx(double v) { setCoordinate(1, v); }
    void sety(double v) { setCoordinate(2, v); }
    // A reading a calibration can use: Y not negative, x and y inside the chromaticity triangle.
    bool isValid() const { return Y() >= 0.0 && x() > 0.0 && y() > 0.0 && x() + y() < 1.0; }
    // X = xY/y, Z = (1 - x - y)Y/y; false (logged, `out` untouched) when y is below ZERO_THRESHOLD.
    bool convertTo(XYZColorValue& out) const;
    // The colour of the daylight (or, with `tungsten`, the Planckian) illuminant of that
    // correlated colour temperature in kelvin, with Y 1; false (logged, untouched) where the
    // engine has none.
    bool fromTemperature(double temperature, bool tungsten);
};

// A chromaticity, [0, 0] by default.
class CALDRAKE_EXPORT xyColorValue : public ColorValue
{
public:
    xyColorValue();
    explicit xyColorValue(const std::vector<double>& coordinates);
    xyColorValue(const xyColorValue& other) = default;
    xyColorValue& operator=(const xyColorValue& other) = default;
    xyColorValue& operator=(const KvColorRef& color);

    double x() const { return coordinate(0); }
    double y() const { return coordinate(1); }
    void setValue(double x, double y) { replace({x, y}); }
    void setx(double v) { setCoordinate(0, v); }
    void sety(double v) { setCoordinate(1, v); }
    // Inside the chromaticity triangle.
    bool isValid() const { return x() > 0.0 && y() > 0.0 && x() + y() < 1.0; }
};

// One patch of a calibration: the colour shown and what was measured; the patch owns both.
class CALDRAKE_EXPORT CalibrationPatch
{
public:
    CalibrationPatch() = default;
    CalibrationPatch(const CalibrationPatch& other) = default;
    CalibrationPatch& operator=(const CalibrationPatch& other) = default;
    virtual ~CalibrationPatch();

    RgbColorValue* targetColor() { return &m_target; }
    const RgbColorValue* targetColor() const { return &m_target; }
    YxyColorValue* measuredColor() { return &m_measured; }
    const YxyColorValue* measuredColor() const { return &m_measured; }
    void setTargetColor(unsigned short r, unsigned short g, unsigned short b) { m_target.setValue(r, g, b); }
    // An RGB engine colour; it stays the caller's.
    void setTargetColor(KvColorRef color) { m_target = color; }
    // Y, x and y of `value` into the measured colour.
    void setMeasuredColor(const YxyColorValue* value);

private:
    RgbColorValue m_target;
    YxyColorValue m_measured;
};

using PatchList = QList<CalibrationPatch>;

// Engine colours of a caller's patch list (which it does not own): the targets or the
// measurements, one new colour a patch, appended in list order. The colours are the caller's to
// release. False at the first colour the engine refuses (what was appended stays).
class CALDRAKE_EXPORT PatchVec
{
public:
    explicit PatchVec(const QList<CalibrationPatch>* patches)
        : m_patches(patches)
    {
    }
    virtual ~PatchVec();
    bool kvTargets(QVector<KvColorRef>& out) const;
    bool kvMeasurements(QVector<KvColorRef>& out) const;

private:
    const QList<CalibrationPatch>* m_patches;
};

} // namespace CVAL
