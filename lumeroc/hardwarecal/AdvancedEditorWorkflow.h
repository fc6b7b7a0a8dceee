#pragma once

#include "LogLocation.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplaySelectionWorkflow.h"

#include <functional>
#include <vector>

// The monitor colour editor's workflow (type 28): selects one of the monitor's calibration
// presets, reads and writes the hue and saturation of its six colour axes, applies the firmware
// rule (1.2 or later) and gives the monitor its on-screen controls back when editing ends. Every
// operation goes to the hardware-calibration controller of the display selected in the display
// profile options, looked up anew at each call. GUI thread only.
//
// Writing all twelve values pauses after every command and serves events meanwhile; while it runs
// every other monitor operation of the workflow is refused (false, logged), so no slider, preset
// or end of editing runs in the middle of it. `gains` follows each write that succeeded.
//
// Values are the display's own: one byte per axis as the display reports and takes it (the lab's
// monitor: 0..255, 128 leaves the picture as it is). A single value the display does not take is
// said with sgAxisGainNotTaken, together with what the display holds for that axis afterwards.
class AdvancedEditorWorkflow : public DisplaySelectionWorkflow
{
    Q_OBJECT
public:
    using Pause = std::function<void(int milliseconds)>;

    // Without a source: the controller table's controller of the selected display.
    explicit AdvancedEditorWorkflow(ControllerSource source = {});
    ~AdvancedEditorWorkflow() override;

    // The pause between two writes (500 ms in the program); tests skip it. Returns the previous one.
    static Pause setPause(Pause pause);
    static constexpr int kWritePauseMs = 500;

    bool checkFirmwareVersion();
    bool isWriting() const { return m_writing; }

signals:
    // A single hue (or saturation) value the display did not take: refused, or the write failed.
    // `held`: the value the display reports for that axis now; -1 when it could not be read.
    void sgAxisGainNotTaken(bool saturation, DisplayProfileOptionsInfo::eAxisColor color, float gain, int held);

public slots:
    bool onSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset preset);
    bool onSetHue(DisplayProfileOptionsInfo::eAxisColor color, float gain);
    bool onSetSaturation(DisplayProfileOptionsInfo::eAxisColor color, float gain);
    bool onSelectFile(QString path);
    void onSelectDisplay(const DisplayInfo& display);
    void onGetHueSaturation(std::vector<unsigned char>& gains);
    bool onSetHueSaturation(std::vector<unsigned char>& gains);
    void onGetFeatureSupport(bool& supported);
    void onEditingDone();

private:
    // The controller, or an exception: none, or a whole-set write in progress.
    BaseDisplayController* idleController(const char* operation) const;
    // One axis's hue or saturation gain sent to the idle controller; false (logged, with failure,
    // and said with sgAxisGainNotTaken) where it is refused.
    bool sendAxisGain(const char* operation, bool saturation, const char* failure,
                      DisplayProfileOptionsInfo::eAxisColor color, float gain);
    // What the display holds for one axis now; -1 without a controller, while the whole set is
    // being written, or when the display cannot be read.
    int heldGain(bool saturation, DisplayProfileOptionsInfo::eAxisColor color) const;
    void logError(const QMessageLogContext& where, const QString& text) const;

    std::vector<unsigned char> m_gains;
    bool m_writing = false;
};
