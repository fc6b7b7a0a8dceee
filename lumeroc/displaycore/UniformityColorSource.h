#pragma once

#include <QColor>

#include <memory>
#include <vector>

// Produces a test colour with the monitor's own uniformity hardware instead of the painted colour:
// the page paints white (or black) and the source scales every zone of the monitor's uniformity
// grid by the wanted red, green and blue fractions (13-bit codes, full scale 8191). Failures go to
// the display log only; the page paints the returned colour whatever the monitor did.
//
// The monitor is reached through Hardware, over the calibration library's facade by default; tests
// give their own. The device's zone grid (columns, rows) is kept process-wide, as every source
// shares one monitor. GUI thread only.
class UniformityColorSource
{
public:
    // The monitor's uniformity calls, each true on success.
    class Hardware
    {
    public:
        virtual ~Hardware() = default;
        // The facade is there (a calibration library instance).
        virtual bool available() = 0;
        virtual bool setUniformity(bool on) = 0;
        virtual bool uniformityStart() = 0;
        virtual bool uniformitySetGridSize(int rows, int columns) = 0;
        virtual bool uniformityDeviceGridSize(unsigned& columns, unsigned& rows) = 0;
        virtual bool uniformitySetScaling(const std::vector<unsigned short>& scaling) = 0;
        virtual bool uniformitySave() = 0;
    };

    static constexpr int kFullScale = 8191;

    UniformityColorSource();
    explicit UniformityColorSource(std::shared_ptr<Hardware> hardware);
    virtual ~UniformityColorSource();

    virtual void reset();
    // Black paints black at full scaling; any other colour paints white scaled to the colour.
    virtual void colorToPaint(const QColor& requested, QColor& paint);
    // Every zone scaled to the same fractions (0..1); false, logged, at the first failing call.
    virtual bool applyScaling(float red, float green, float blue);
    virtual bool setUniformityEnabled(bool on);

    // The zone grid the last scaling found (0, 0 before any).
    static void deviceGridSize(unsigned& columns, unsigned& rows);

private:
    std::shared_ptr<Hardware> m_hardware;
    bool m_started = false;
};
