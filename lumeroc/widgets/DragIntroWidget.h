#pragma once

#include "FadingOverlay.h"

#include "ui_DragIntroForm.h"

// The strip, 150 pixels high, that the workflow view lays over its step buttons to tell how assets
// are dragged onto them. It fades like the heads-up help overlay, to 240 of 255, keeps its
// show-at-startup choice under "Show Drag Intro" and announces its visibility through a signal.
class DragIntroWidget : public FadingOverlay, public Ui::DragIntroForm
{
    Q_OBJECT

public:
    static const int kFullStrength = 240;
    static const char* const kSettingsKey; // "Show Drag Intro"

    explicit DragIntroWidget(QWidget* parent);
    ~DragIntroWidget() override;

    void fadeIn();
    void fadeOut();

signals:
    void sgDragIntroWidgetUpdate(bool isShowing);

protected:
    void fadeFinished(bool shown) override;

private slots:
    void on__showAtStartupCheckBox_stateChanged(int state);
    void on__closeButton_clicked();
};
