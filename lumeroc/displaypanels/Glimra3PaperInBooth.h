#pragma once

#include "Glimra3WhitePanel.h"

// The colorimeter's panel for the white of a sheet of paper in a viewing booth (diffuser at the rear).
class Glimra3PaperInBooth : public Glimra3WhitePanel
{
    Q_OBJECT

public:
    Glimra3PaperInBooth(bool hideSave, bool whitePoint);
    ~Glimra3PaperInBooth() override;

    QLabel* instructionLabel() const override { return boothMeasureInstructionsLabel; }

protected:
    QWidget* measurePage() const override { return paperInBoothMeasurePage; }
    QString ownInstruction() const override;
};
