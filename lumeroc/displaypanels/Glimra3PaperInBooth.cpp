/*
 * Sets up the paper-in-booth variant of the white panel: the constructor places the calibration
 * label, picture and first instruction, and the base class shows the page and gives the
 * instruction again once the required mode is reported.
 */
#include "Glimra3PaperInBooth.h"

#include "ReflectionContainerWidget.h"

#include <QLabel>

Glimra3PaperInBooth::Glimra3PaperInBooth(bool hideSave, bool whitePoint)
    : Glimra3WhitePanel(hideSave, whitePoint)
{
    paperInBoothCalReflWidget->setWidget(m_calibrationLabel);
    setPanelPicture(QStringLiteral(":/deviceimages/Glimra3/Glimra3-WhitePaper_sm.png"), paperInBoothMeasureReflWidget);
    boothMeasureInstructionsLabel->setText(ownInstruction());
}

Glimra3PaperInBooth::~Glimra3PaperInBooth() = default;

QString Glimra3PaperInBooth::ownInstruction() const
{
    return tr("Place your paper in the light booth. Point your device at the paper and click the Measure button.");
}
