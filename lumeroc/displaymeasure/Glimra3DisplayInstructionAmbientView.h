#pragma once

#include "Glimra3DisplayInstructionPageView.h"

// The colorimeter's diffuser page, after the profiling patches: it asks the user to turn the
// diffuser back over the lens and ends the measurement sequence with Next. It takes no reading and
// shows no resting-flat message. A machine set up for unattended runs (the configuration folder's
// "automation" file) accepts any diffuser position. Previous stays off.
class Glimra3DisplayInstructionAmbientView : public Glimra3DisplayInstructionPageView
{
    Q_OBJECT

public:
    using Glimra3DisplayInstructionPageView::Glimra3DisplayInstructionPageView;
    ~Glimra3DisplayInstructionAmbientView() override;

public slots:
    void onNextPageClicked() override;

protected:
    ConfirmationMessage* createPositionMessage(QWidget*) override { return nullptr; }
    bool showsPreCalibrationOptions() override { return false; }
    void checkDiffuser(TorvaneDevice::DeviceController* controller, const std::string& mode) override;
    QPixmap instructionPixmap() override;
};
