/*
 * Sets up the contrast page in the shared indicator window and reacts to the levels its model
 * emits. One slot writes the instructions, moves the indicator and enables Next, so nothing here
 * enables that button before the first level arrives.
 */
#include "DisplayMeasurePreCalContrastView.h"

#include "DisplayMeasurePreCalContrastModel.h"
#include "MonitorCalibrationIndicatorWindow.h"
#include "QualityIndicatorV.h"

#include <QLabel>

DisplayMeasurePreCalContrastView::DisplayMeasurePreCalContrastView(DisplayMeasurePreCalContrastModel* model,
                                                                   std::string deviceFamily, QWidget* parent)
    : PreCalModelPageView(model, std::move(deviceFamily), parent)
{
    setUpIndicator("DisplayMeasurePreCalContrastView", QStringLiteral(":/Contrast"), tr("Contrast Adjustment"));
    // The indicator is visible from the start, although its first level comes only after a round
    // of patches.
    indicatorWindow()->setLevelIndicatorVisible(true);
    connect(m_model, &DisplayMeasurePreCalContrastModel::sgUpdateContrastIndicator, this,
            &DisplayMeasurePreCalContrastView::onUpdateContrastIndicator);
}

// Repeats the same text and enabling for every level; this slot never disables Next again, so a
// later poor level does not hold the user back.
void DisplayMeasurePreCalContrastView::onUpdateContrastIndicator(double level)
{
    statusLabel()->setText(tr("Adjust your display's contrast control in the direction indicated by the orange arrow "
                              "until a green check mark appears.  If your display does not have a contrast control or "
                              "if you cannot obtain the green check mark, press \"Next\" to continue."));
    indicatorWindow()->setLevelQuality(level);
    indicatorWindow()->setNextEnabled(true);
}
