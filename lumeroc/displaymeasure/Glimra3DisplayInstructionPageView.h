#pragma once

#include "DisplayInstructionPageView.h"

class ConfirmationMessage;

namespace TorvaneDevice {
class Glimra3DeviceController;
}

// The gen-3 colorimeter's instruction page. The instrument's mode tells where its diffuser is:
// over the lens (ambient light) the page asks the user to turn it to the rear (or projector)
// position, flashes the LED fast and keeps Next off; at the rear it pulses the LED slowly, shows the
// usual instructions and, outside projector workflows, asks once that the instrument rest flat on
// the display. Before each measurement the instrument's calibration key is made the one stored
// for the display being measured.
class Glimra3DisplayInstructionPageView : public DisplayInstructionPageView
{
    Q_OBJECT

public:
    Glimra3DisplayInstructionPageView(DisplayInstructionPageModel* model, ScreenPatchesPainter* painter,
                                      std::string deviceFamily, QWidget* parent = nullptr);
    ~Glimra3DisplayInstructionPageView() override;

    // Aligns the instrument's calibration key with the measured display's, then measures; false
    // (logged) without a gen-3 controller. No display chosen (no key stored): the instrument
    // measures with the key it holds, since an empty key would be refused and no reading come.
    bool takeMeasurement() override;
    // The same for any page of the family: logged under `source` without a gen-3 controller.
    static bool measureWithDisplayKey(const std::string& family, const QString& source);
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;

    static const char* kRestingFlatText;
    // The resting-flat message (information, OK only, "Don't show me this message again."), its
    // texts translated in `context`. The message text is the key of the stored answer, so every page
    // of the family shares one answer.
    static ConfirmationMessage* restingFlatMessage(const char* context, QWidget* parent);
    // The position gate of the family's pages: false without a gen-3 controller or while `clear` is
    // false; true in projector workflows or once answered for good; otherwise, on a visible page,
    // the message is shown on top at `where` and only OK lets the instrument measure.
    static bool restingFlatAnswer(ConfirmationMessage* message, const QWidget* page, bool clear, bool projector,
                                  const QPoint& where);

public slots:
    void onPreviousPageClicked() override;

protected:
    QPixmap instructionPixmap() override;
    void updatePageTexts() override;
    virtual ConfirmationMessage* createPositionMessage(QWidget* parent);
    // Whether the monitor-control block may show beside the instructions.
    virtual bool showsPreCalibrationOptions() { return offersMonitorControls(); }
    // The diffuser check of this page, run on every mode notification and when the page shows.
    virtual void checkDiffuser(TorvaneDevice::DeviceController* controller, const std::string& mode);
    // Whether the instrument may measure now: asks once (unless answered for good) that it rest flat
    // on the display; always true in projector workflows, false without a gen-3 controller.
    bool checkDevicePosition(ConfirmationMessage* message, const QPoint& where);
    QPixmap wrongPositionPixmap() const;
    static TorvaneDevice::Glimra3DeviceController* glimra3();

private:
    bool m_inBaseTexts = false;
};
