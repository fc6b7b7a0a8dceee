#pragma once

#include "PatchList.h"

#include <QColor>
#include <QObject>

class DisplayProfileOptionsInfo;

namespace KvCT {
class MeasuredColorValue;
}

// The model of the instruction page: the two test patches (black, then white) and the
// instrument-on-screen test, which passes when the white reading is brighter than the black one by
// more than 10 cd/m2; a passed test stores the white luminance in the options. It also keeps the
// display's monitor-control flags (which of brightness, contrast and RGB gains the user can adjust
// by hand) in the display's record. GUI thread only.
class DisplayInstructionPageModel : public QObject
{
    Q_OBJECT

public:
    static constexpr double kMinimumDelta = 10.0;   // cd/m2 between the white and the black reading

    explicit DisplayInstructionPageModel(DisplayProfileOptionsInfo* options);
    ~DisplayInstructionPageModel() override;

    void preparePatches();
    QColor currentPatchColor() const;
    // Stores the reading in the current patch; true when another patch is to be measured. The last
    // reading runs the test (sgDeviceOnScreen) and answers false.
    bool processMeasurement(const KvCT::MeasuredColorValue& reading);
    void checkDeviceOnScreen();
    int displayIndex() const;
    // Puts the profile back that was active before the run (display and projector profiling).
    void restoreDisplayProfile();
    void setStoreWhiteLuminance(bool store) { m_storeWhiteLuminance = store; }
    bool storesWhiteLuminance() const { return m_storeWhiteLuminance; }

    void setBrightnessAdjustable(bool adjustable);
    void setContrastAdjustable(bool adjustable) { m_contrast = adjustable; }
    void setRGBGainsAdjustable(bool adjustable) { m_rgbGains = adjustable; }
    bool brightnessAdjustable() const { return m_brightness; }
    bool contrastAdjustable() const { return m_contrast; }
    bool rgbGainsAdjustable() const { return m_rgbGains; }
    // Reads and writes the three flags in the display's record ("Brightness", "Contrast", "RGBGains").
    void loadMonitorControls();
    void saveMonitorControls();

    const PatchList_t& patches() const { return m_patches; }
    int currentIndex() const { return m_currentIndex; }
    DisplayProfileOptionsInfo* options() const { return m_options; }

signals:
    void sgDeviceOnScreen(bool onScreen);

private:
    DisplayProfileOptionsInfo* m_options;
    PatchList_t m_patches;
    int m_currentIndex = 0;
    bool m_storeWhiteLuminance = true;
    bool m_brightness = false;
    bool m_contrast = false;
    bool m_rgbGains = false;
};
