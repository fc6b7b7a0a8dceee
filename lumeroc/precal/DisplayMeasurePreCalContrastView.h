#pragma once

#include "DisplayMeasurePreCalContrastModel.h"
#include "PreCalPageView.h"

// The contrast pre-calibration page: white and light gray in turn while the user turns the
// monitor's contrast until the gray separates from the white.
class DisplayMeasurePreCalContrastView : public PreCalModelPageView<DisplayMeasurePreCalContrastModel>
{
    Q_OBJECT

public:
    DisplayMeasurePreCalContrastView(DisplayMeasurePreCalContrastModel* model, std::string deviceFamily,
                                     QWidget* parent = nullptr);

public slots:
    void onUpdateContrastIndicator(double level);
};
