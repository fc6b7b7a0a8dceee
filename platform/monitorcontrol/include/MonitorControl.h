#pragma once

// The monitor-control libraries: a monitor with its own colour processing set to a target white
// and luminance by a white-only loop over its DDC/CI controls (capabilities 0xF3, colour preset
// 0x14, red/green/blue gains 0x16/0x18/0x1A, brightness 0x10), measuring through the host's
// CGenericCalibrator. Cbqs_ddc_win reaches any DDC/CI monitor on the i2c-dev bus of the DRM
// connector that shows a screen point (or the virtual lab's monitor there); Cbqs_MonitorIF_win reaches
// the monitors that offer the monitor interface (the lab's monitor of route "makerInterface"),
// which adds settings snapshots and internal 3 x 256 tables.
//
// Transfers go through the bridge library (platform/i2cbridge). Every wait (between DDC/CI
// transfers, after a change before a reading) goes through one pause function that a test may
// replace.

#include "GenericCalibrator.h"

#include <functional>
#include <string>

// Error bits of the last PreCalibrate over plain DDC/CI (Cbqs_ddc_win::GetError). The maker
// interface reports in the same layout under names of its own (eMONITORIF_ERROR); the two are kept
// apart because each GetError answers in its own type.
enum eDDC_ERROR : unsigned int {
    DDC_OK = 0,
    DDC_MEASUREMENT_DID_NOT_SETTLE = 0x0001,
    DDC_MAX_LUMINANCE_TOO_LOW = 0x0002,
    DDC_MIN_LUMINANCE_TOO_HIGH = 0x0004,
    DDC_DESIRED_LUMINANCE_LIMIT_NOT_REACHED = 0x0008,
    DDC_NO_CAP_STRING = 0x0010,
    DDC_NO_SELECT_COLOR_PRESET = 0x0020,
    DDC_NO_USER_COLOR_PRESET = 0x0040,
    DDC_NO_USER1_PRESET = 0x0080,
    DDC_NO_RGB_GAINS = 0x0100,
    DDC_RGB_CAL_BAD = 0x0200,
    DDC_NO_CONTRAST_CONTROL = 0x0400,
    DDC_NO_USER_PRESET1 = 0x0800,
    DDC_RGB_CAL_NOT_ENOUGH_RESOLUTION = 0x1000,
    DDC_SAT_NO_CONTROLS = 0x2000,
    DDC_FAIL = 0x8000,
};
// Error bits of the last PreCalibrate through the maker interface (Cbqs_MonitorIF_base::GetError):
// the bits of eDDC_ERROR under that interface's own names, each defined by its eDDC_ERROR twin.
enum eMONITORIF_ERROR : unsigned int {
    MONITORIF_OK = DDC_OK,
    MONITORIF_MEASUREMENT_DID_NOT_SETTLE = DDC_MEASUREMENT_DID_NOT_SETTLE,
    MONITORIF_MAX_LUMINANCE_TOO_LOW = DDC_MAX_LUMINANCE_TOO_LOW,
    MONITORIF_MIN_LUMINANCE_TOO_HIGH = DDC_MIN_LUMINANCE_TOO_HIGH,
    MONITORIF_DESIRED_LUMINANCE_LIMIT_NOT_REACHED = DDC_DESIRED_LUMINANCE_LIMIT_NOT_REACHED,
    MONITORIF_NO_CAP_STRING = DDC_NO_CAP_STRING,
    MONITORIF_NO_SELECT_COLOR_PRESET = DDC_NO_SELECT_COLOR_PRESET,
    MONITORIF_NO_USER_COLOR_PRESET = DDC_NO_USER_COLOR_PRESET,
    MONITORIF_NO_USER1_PRESET = DDC_NO_USER1_PRESET,
    MONITORIF_NO_RGB_GAINS = DDC_NO_RGB_GAINS,
    MONITORIF_RGB_CAL_BAD = DDC_RGB_CAL_BAD,
    MONITORIF_NO_CONTRAST_CONTROL = DDC_NO_CONTRAST_CONTROL,
    MONITORIF_NO_USER_PRESET1 = DDC_NO_USER_PRESET1,
    MONITORIF_RGB_CAL_NOT_ENOUGH_RESOLUTION = DDC_RGB_CAL_NOT_ENOUGH_RESOLUTION,
    MONITORIF_SAT_NO_CONTROLS = DDC_SAT_NO_CONTROLS,
    MONITORIF_FAIL = DDC_FAIL,
};

// A snapshot of a monitor's picture settings, kept by the monitor in one of its two slots; the
// host only hands the block back.
struct KV_MONITOR_SETTINGS
{
    int slot = -1;           // the monitor's slot, given at the first save
    bool valid = false;
    int backlight = 0, contrast = 0, preset = 0;
    int gains[3] = {0, 0, 0};
};

namespace monitorcontrol {

// The one wait of the libraries (milliseconds); null restores the real sleep.
void setPause(std::function<void(int milliseconds)> pause);
void pause(int milliseconds);
// How a screen point becomes a bridge device index (-1: none); null restores the XRandR lookup.
void setScreenLocator(std::function<short(long x, long y)> locator);
// Waits of the loop: after a DDC/CI write and after a change before the next reading.
constexpr int kTransferGap = 50;
constexpr int kSettleTime = 600;
// How the program calibrates the virtual lab's monitor ("library", "ddc" or "makerInterface": the
// operator's choice, else the lab file's "display.monitor.route"), as the lab's monitor library
// (liblabmonitor.so, beside the bridge library) answers; empty when the lab file in use has no
// monitor or cannot be read, or that library cannot be loaded. The file is read on every call.
std::string labMonitorRoute();

} // namespace monitorcontrol

class Cbqs_ddc_win
{
public:
    Cbqs_ddc_win();
    virtual ~Cbqs_ddc_win();

    // True when i2c-dev can be used (a readable and writable /dev/i2c-N) or the lab has a monitor;
    // otherwise InitMessage says what to do.
    bool ddc_Init();
    bool ddc_CleanUp();
    const std::string& InitMessage() const { return m_initMessage; }
    // The bridge device index of the monitor that shows (x, y) and answers at 0x37; -1 for none.
    short GetDisplayIndex(short* index, unsigned long x, unsigned long y);
    bool PreCalibrate(CGenericCalibrator* calibrator, short index, double luminance, double whiteX, double whiteY);
    eDDC_ERROR GetError() const { return eDDC_ERROR(m_error); }

private:
    bool m_ready = false;
    unsigned int m_error = 0;
    std::string m_initMessage;
};

class Cbqs_MonitorIF_base
{
public:
    virtual ~Cbqs_MonitorIF_base() = default;
    virtual bool MonitorIF_Init() = 0;
    virtual bool MonitorIF_CleanUp() = 0;
    virtual short GetDisplayIndex(short* index, int x, int y) = 0;
    virtual bool PreCalibrate(CGenericCalibrator* calibrator, short index, double luminance, double whiteX,
                              double whiteY) = 0;
    virtual eMONITORIF_ERROR GetError() = 0;
    virtual bool SaveSettings(short index, KV_MONITOR_SETTINGS* settings) = 0;
    virtual bool RestoreSettings(short index, KV_MONITOR_SETTINGS* settings) = 0;
    virtual bool SetInternalLUTs(short index, unsigned short* red, unsigned short* green, unsigned short* blue) = 0;
    virtual bool CommitSettings(short index) = 0;
};

class Cbqs_MonitorIF_win : public Cbqs_MonitorIF_base
{
public:
    // The process-wide object; the interface itself is always there, a monitor that does not
    // offer it is simply never found.
    static Cbqs_MonitorIF_win* getInstance();

    // True when a monitor offers the interface now. Once initialised (until the clean-up), the
    // monitor under a point is looked up when asked for: a monitor that offers the interface is
    // found even when none did at the initialisation (one connected or switched over since).
    bool MonitorIF_Init() override;
    bool MonitorIF_CleanUp() override;
    short GetDisplayIndex(short* index, int x, int y) override;
    bool PreCalibrate(CGenericCalibrator* calibrator, short index, double luminance, double whiteX,
                      double whiteY) override;
    eMONITORIF_ERROR GetError() override { return eMONITORIF_ERROR(m_error); }
    bool SaveSettings(short index, KV_MONITOR_SETTINGS* settings) override;
    bool RestoreSettings(short index, KV_MONITOR_SETTINGS* settings) override;
    bool SetInternalLUTs(short index, unsigned short* red, unsigned short* green, unsigned short* blue) override;
    bool CommitSettings(short index) override;

private:
    Cbqs_MonitorIF_win() = default;
    bool offersInterface(short index);

    bool m_initialised = false;
    unsigned int m_error = 0;
    int m_nextSlot = 0;
};
