#pragma once

#include "PreCalPageView.h"

class DisplayMeasurePreCalContrastModel;

// The contrast pre-calibration page: white and light gray in turn while the user turns the
// monitor's contrast until the gray separates from the white.
class DisplayMeasurePreCalContrastView : public PreCalPageView
{
    Q_OBJECT

public:
    DisplayMeasurePreCalContrastView(DisplayMeasurePreCalContrastModel* model, std::string deviceFamily,
                                     QWidget* parent = nullptr);

public slots:
    void onUpdateContrastIndicator(double level);

protected:
    bool isPageNeeded() const override;
    void modelPageShown() override;
    QColor currentPatchColor() const override;
    bool processReading(const KvCT::MeasuredColorValue& reading) override;

private:
    DisplayMeasurePreCalContrastModel* m_model;
};
