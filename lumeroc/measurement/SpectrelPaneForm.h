#pragma once

class QLabel;
class QWidget;
class ReflectionContainerWidget;

// The form of the hand-held spectrophotometer's panes (calibration and instructions): a mirrored
// picture frame of at least 350 x 200 over one centred line of grey text, 40 pixels kept free
// below it. The scanning table's and the chart reader's pane (ChartDeviceInstructions) begins
// with the same main widget (PicturePane::addMainWidget) but nests its frame and text in a spaced column of their own.
struct SpectrelPaneForm
{
    ReflectionContainerWidget* frame = nullptr;
    QLabel* text = nullptr;

    // Builds the form into `pane`, which has no layout. The names are object names; a null layout
    // name leaves that layout unnamed.
    static SpectrelPaneForm build(QWidget* pane, const char* outerLayoutName, const char* holderName,
                                  const char* holderLayoutName, const char* frameName);
};
