/*
 * Supplies the second-display panel's pictures and texts and shows the White Patch button. The
 * calibration text follows the instrument's generation, the measurement text follows the measure
 * delegate, and both are refreshed on each updateImages.
 */
#include "SpectrelSecondDisplay.h"

#include "DisplayPatchMeasureDelegate.h"
#include "ReflectionContainerWidget.h"
#include "WhitePatchWindow.h"

#include <QLabel>
#include <QPushButton>

// With 12 the result page waits for a reading that holds a spectrum; XYZ alone is not the kind
// asked for.
SpectrelSecondDisplay::SpectrelSecondDisplay(bool hideSave, bool whitePoint)
    : SpectrelWhitePanel(hideSave, whitePoint, 12)
{
    placePictures(secondDisplayPage, secondDisplayCalReflWidget, secondDisplayMeasureReflWidget);
    whitePatchButton->show();
}

SpectrelSecondDisplay::~SpectrelSecondDisplay() = default;

void SpectrelSecondDisplay::updateImages()
{
    if (isSecondGeneration()) {
        setSecondGenerationPictures(secondDisplayInstructionsLabel,
                                    QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_MonitorCal_white_sm.png"));
    } else {
        setPictures(QStringLiteral(":/deviceimages/DevicePage_sm.png"),
                    QStringLiteral(":/deviceimages/SpectrelMonitorCal_white_sm.png"));
        secondDisplayInstructionsLabel->setText(tr("Please position your device on the white calibration plate and push "
                                                   "the measurement button on the device or the calibrate button below."));
    }
    // Without a delegate, or with an empty text, the label keeps the words it has.
    if (DisplayPatchMeasureDelegate* delegate = measureDelegate(); delegate && !delegate->instructionText.isEmpty())
        secondDisplayMeasureInstructionsLabel->setText(delegate->instructionText);
    showPictures();
}
