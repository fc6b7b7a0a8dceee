/*
 * Supplies the booth panel's pictures and calibration text, which depend on the instrument's
 * generation: the second generation calibrates on its white tile, the other with its dark shutter
 * closed. The generation is asked for on each updateImages, and both branches set the text, so
 * neither leaves the other's instructions behind.
 */
#include "SpectrelPaperInBooth.h"

#include "ReflectionContainerWidget.h"

#include <QLabel>

SpectrelPaperInBooth::SpectrelPaperInBooth(bool hideSave, bool whitePoint)
    : SpectrelWhitePanel(hideSave, whitePoint, 0)
{
    placePictures(paperInBoothPage, paperInBoothCalReflWidget, paperInBoothMeasureReflWidget);
}

SpectrelPaperInBooth::~SpectrelPaperInBooth() = default;

void SpectrelPaperInBooth::updateImages()
{
    if (isSecondGeneration()) {
        setSecondGenerationPictures(boothInstructionsLabel,
                                    QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_WhitePaper_sm.png"));
    } else {
        setPictures(QStringLiteral(":/deviceimages/ProjectorDevicePage_sm.png"),
                    QStringLiteral(":/deviceimages/SpectrelWhitePaper_sm.png"));
        boothInstructionsLabel->setText(
            tr("Please attach your Spectrel to the beamer holder and point it to a piece of paper in your viewing booth. "
               "Close the dark calibration shutter and push measure button on device or the calibrate button below. "
               "After calibration put the shutter back in measurement position."));
    }
    // Comes last because the setters above only store the pictures; this call puts them into the
    // frames.
    showPictures();
}
