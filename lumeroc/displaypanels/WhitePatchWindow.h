#pragma once

#include <QDialog>

class DisplayPatchMeasureDelegate;

// The white patch window of the second-display panels: 500 x 500, not modal, filled with the
// delegate's patch colour (white without one). The user drags it onto the display to be measured
// and places the instrument on it.
class WhitePatchWindow : public QDialog
{
    Q_OBJECT

public:
    WhitePatchWindow(QWidget* parent, const DisplayPatchMeasureDelegate* delegate);
    ~WhitePatchWindow() override;

    QString patchStyle() const;
};
