#pragma once

#include "Corvex.h"

#include <QColor>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

namespace TorvaneDevice {
class MeasurementRep;
}

namespace KvCT {

class CmykColorValue;
class DeviceDependentColorValue;
class LabColorValue;
class Patch;
class RgbColorValue;
class SpectralColorValue;
class XYZColorValue;
class YxyColorValue;

// One set of coordinates in one colour space (the colour engine's colour-space code), with its
// round trip to the engine and its colour on each screen. Never throws: failures are logged on
// stream 0 of the library's logger and reported through the result.
class ColorValue : public QObject
{
public:
    explicit ColorValue(int colorSpace);
    ColorValue(int colorSpace, const QVector<double>& coordinates);
    ColorValue(int colorSpace, const double* values, unsigned count);
    // Adopts the handle (no copy) and loads colour space and coordinates from it.
    explicit ColorValue(KvColorRef color);
    ColorValue(const ColorValue& other);
    ColorValue& operator=(const ColorValue& other);
    // Keeps an engine copy of the colour and loads colour space and coordinates from it. A colour of
    // a space this class does not accept is refused (logged) and the value stays as it was.
    ColorValue& operator=(KvColorRef color);
    ~ColorValue() override;

    // Adds the other's coordinates (same colour space and count) or divides every coordinate.
    ColorValue& operator+=(const ColorValue& other);
    ColorValue& operator/=(double divisor);

    virtual void setCoordinates(const TorvaneDevice::MeasurementRep& rep);
    virtual const QVector<double>& coordinates() const;
    virtual bool setCoordinates(const QVector<double>& coordinates);
    virtual bool hasCoordinates() const;
    virtual QString toString() const;
    virtual bool withinTolerance(const ColorValue& other, double tolerance) const;
    virtual bool isWhite() const;
    virtual bool isEqual(KvColorRef color);
    virtual bool convertToSrgb(RgbColorValue& out);
    virtual QString referenceProfilePath() const = 0;
    virtual bool setDisplayRGB(int display, QColor& out);
    // Runs the transform on the value's engine colour; out takes the result. The values the engine
    // does not transform refuse it (false).
    virtual bool applyTransform(KvTransformRef transform, ColorValue* out);
    virtual bool refreshDisplayRGB(int display, QColor& out);
    virtual bool checkColorSpace(int colorSpace) const = 0;
    virtual bool checkCoordinates(const QVector<double>& coordinates) const = 0;
    // Reloads colour space and coordinates from the held engine colour.
    virtual void update();
    // The engine colour of the current coordinates, carrying the owner patch's location. The value
    // keeps it: it stays valid while the value lives and its coordinates do not change.
    virtual KvColorRef kvUpdate();

    int colorSpace() const { return m_colorSpace; }
    KvColorRef kvColor() const { return m_kvColor; }
    Patch* owner() const { return m_owner; }
    void setOwner(Patch* owner) { m_owner = owner; }

    // True for a null handle; else whether the engine colour's space suits this class (by
    // checkColorSpace). Named apart from it, so that a class overriding the check hides nothing.
    bool checkEngineColorSpace(KvColorRef color) const;

    static int colorSpaceCoordinateCount(int colorSpace);
    static ColorValue* colorValueFactory(int colorSpace);
    static ColorValue* colorValueFactory(KvColorRef color);
    // kind 1: CMYK, kind 2: RGB.
    static ColorValue* colorValueFactory(const QColor& color, int kind);
    static ColorValue* factoryHelper(int colorSpace, const ColorValue* source);
    ColorValue* clone() const;

    bool asLab(LabColorValue*& out);
    bool asRgb(RgbColorValue*& out);
    bool asSpectral(SpectralColorValue*& out);
    bool asXYZ(XYZColorValue*& out);
    bool asYxy(YxyColorValue*& out);
    bool asCmyk(CmykColorValue*& out);
    bool asDeviceDependent(DeviceDependentColorValue*& out);

    // The colour of the value on a screen (-1: the current screen), computed once and cached.
    QColor& displayRGB(int display);
    void clearDisplayColors() { m_displayColors.clear(); }
    static int currentScreen();
    // The transform from the value's reference profile to the display's profile, made once per display
    // and colour space for the whole process (any thread). A handle handed out stays valid for the
    // rest of the run, also after clearDisplayTransforms dropped it from the cache.
    KvTransformRef displayTransform(int display);
    static void clearDisplayTransforms(const QVector<int>& colorSpaces);
    // Making the display transforms of CMYK and RGB values (the chart patches' spaces) ahead of
    // their first use: the displays' profiles are looked up on the thread that talks to the X
    // server (displayTransformsToPrepare), the transforms made on any thread; what a clear of the
    // cache dropped in between is not made.
    struct PreparedDisplays {
        QMap<int, QString> profiles;   // display -> its profile, or the sRGB profile
        quint64 generation = 0;
    };
    static PreparedDisplays displayTransformsToPrepare(const QVector<int>& displays);
    static void prepareDisplayTransforms(const PreparedDisplays& displays);

    static KvTransformRef createTransform(const QString& sourceProfile, const QString& destinationProfile,
                                          int* error);
    // The transform createTransform makes, made once per pair of profile files as they are on disk
    // (device, inode, size and modification time of each, so a profile written anew at the same path
    // gets a new transform) and shared by every caller and thread; the most recently used
    // kSharedTransforms pairs are kept. Null, with error set, when the transform cannot be made.
    static std::shared_ptr<KvTransform> sharedTransform(const QString& sourceProfile,
                                                        const QString& destinationProfile, int* error);
    static constexpr int kSharedTransforms = 16;
    // Chart colour space of an ICC profile (0 RGB, 1 CMYK, 2-5 CMYK+1..4) or -1.
    static int profileColorSpace(const QString& path);
    // 1 display, 4/8/16/32/64/128 printer of RGB/CMYK/CMYK+1..4, 256 device link, 0 otherwise.
    static int profileKindFlags(const QString& path);

    static const QVector<int>& spectralAndXYZColorSpaces();
    static const QVector<int>& spectralAndLabColorSpaces();
    static const QVector<int>& spectralXYZAndLabColorSpaces();

protected:
    // Takes an engine colour (or none) whose colour space this class accepts and reloads from it;
    // false, with the value unchanged and the refusal logged by the class's check, for any other.
    bool assign(KvColorRef color);
    // The band layout a spectral value hands to the engine; false for values without one.
    virtual bool engineRange(KvSpectralRange& range) const;
    // The component at index, or -10000 when there is none.
    double component(int index) const;
    // Writes the component when it exists.
    void setComponent(int index, double value);
    // Coordinates formatted 'g' with the shortest precision, for messages.
    static QString numberText(double value);
    // The checks the value classes share, each logging its refusal under the class's name: the one
    // colour space the class takes, the number of coordinates, and the refusal of three coordinates.
    static bool acceptColorSpace(int found, int expected, const QString& className, const QString& spaceName);
    static bool acceptCoordinateCount(const QVector<double>& coordinates, int count, const char* className);
    static bool refuseCoordinates(const QVector<double>& coordinates, const char* className);
    // Three coordinates, none of them negative (the refusal of a negative one logged).
    static bool acceptThreeNonNegative(const QVector<double>& coordinates, const char* className);
    // Takes the engine colour a conversion made into out and releases it. A failed conversion (an
    // error, or no colour) leaves out as it was and is logged as failure, its %1 the error (no
    // failure text: not logged).
    template <class Out>
    static bool takeResult(KvColorRef result, int error, Out& out, const char* failure = nullptr)
    {
        if (error || !result)
            return refuseResult(result, error, failure);
        out = result;
        KvColorRelease(result);
        return true;
    }
    static bool refuseResult(KvColorRef result, int error, const char* failure);
    void storeCoordinates(const QVector<double>& coordinates);
    void releaseHandle();

private:
    QMap<int, QColor> m_displayColors;
    QVector<double> m_coordinates;
    int m_colorSpace = KV_CS_UNKNOWN;
    KvColorRef m_kvColor = nullptr;
    Patch* m_owner = nullptr;
    // What the held handle was created from by kvUpdate (reused while unchanged).
    bool m_kvFromCoordinates = false;
    QVector<double> m_kvCoordinates;
    int m_kvColorSpace = KV_CS_UNKNOWN;
};

} // namespace KvCT
