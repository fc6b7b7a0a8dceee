#pragma once

#include "PicturePane.h"

// The hand-held spectrophotometer's instruction pane on the measurement form's instructions page:
// the instrument reading a chart (mirrored) and how to read a row.
class SpectrelInstructions : public PicturePane
{
public:
    explicit SpectrelInstructions(QWidget* parent = nullptr);
    ~SpectrelInstructions() override;

protected:
    // The attached generation's picture of the instrument on a chart.
    QPixmap picture() override;
};
