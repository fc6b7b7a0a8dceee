#pragma once

#include "DisplayMeasurePreCalBrightnessModel.h"
#include "PreCalPageView.h"

class QLabel;

// The brightness pre-calibration page: the user turns the monitor's brightness until the
// luminance at the target white point matches the target luminance.
class DisplayMeasurePreCalBrightnessView : public PreCalModelPageView<DisplayMeasurePreCalBrightnessModel>
{
    Q_OBJECT

public:
    DisplayMeasurePreCalBrightnessView(DisplayMeasurePreCalBrightnessModel* model, std::string deviceFamily,
                                       QWidget* parent = nullptr);

    void cancelProcess() override;
    void hidePage() override;
    QWidget* luminancePanel() const { return m_luminancePanel; }
    QString targetText() const;
    QString measuredText() const;

public slots:
    void onUpdateBrightnessIndicator(double level);
    void onEnableNextButton(bool enable);

private:
    QWidget* m_luminancePanel;
    QLabel* m_target;
    QLabel* m_measured;
};
