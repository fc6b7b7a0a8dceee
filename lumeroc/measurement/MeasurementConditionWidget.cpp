/*
 * Shows the name of one calibration standard and warns when the two compared standards differ. The
 * standards arrive from a chart or from the two source setters and are kept in m_first and
 * m_second; onUpdateWidget() decides from them whether the warning shows. Label and warning are
 * refreshed separately, so a new caption rewrites only the warning.
 */
#include "MeasurementConditionWidget.h"

#include "CalibrationNameTables.h"
#include "TestChartInfo.h"
#include "ui_MeasurementConditionWidget.h"

#include <QLabel>

MeasurementConditionWidget::MeasurementConditionWidget(QWidget* parent)
    : QWidget(parent)
{
    // The form must exist first, because reset() writes to a label that buildForm() fetches.
    buildForm();
    reset();
}

void MeasurementConditionWidget::buildForm()
{
    Ui::MeasurementConditionWidget form;
    form.setupUi(this);
    m_standardRow = form.dcsWidget;
    m_caption = form.lblMpp_2;
    m_calibrationLabel = form._calibrationLbl;
    m_matchArea = form.calibrationMatchWidget;
    m_icon = form.label;
    m_reasonLabel = form._reasonLbl;
    m_matchArea->setVisible(false);
}

QString MeasurementConditionWidget::longName(int standard) const
{
    CalibrationNameTables tables;
    const QMap<int, QString>* names = tables.calibrationStandardNames(1);
    // A standard without an entry gives an empty string, which setSource() turns into "?".
    return names ? names->value(standard) : QString();
}

void MeasurementConditionWidget::reset()
{
    m_calibrationLabel->setText(tr("?"));
    m_firstCaption = tr("measurement");
    m_secondCaption = tr("reference");
}

void MeasurementConditionWidget::setTestChartInfo(const TestChartInfo& chart)
{
    m_first = chart.calibrationStandard();
    m_second = chart.getAnchorCalibration();
    m_dataPresent = chart.hasAnyMeasurements();
    if (m_dataPresent)
        m_calibrationLabel->setText(longName(m_second != -1 ? m_second : m_first));
    else
        m_calibrationLabel->setText(tr("?"));
    onUpdateWidget();
}

void MeasurementConditionWidget::setSource(int standard, bool first)
{
    (first ? m_first : m_second) = standard;
    // With the second source fixed for display, setFirstSource(1) while m_second is 4 still shows
    // the name of 4; with no fixed choice the standard set last is shown.
    const int shown = m_displayedFixed ? (m_showFirst ? m_first : m_second) : standard;
    const QString name = longName(shown);
    m_calibrationLabel->setText(name.isEmpty() ? tr("?") : name);
    m_dataPresent = true;
    onUpdateWidget();
}

void MeasurementConditionWidget::setFirstSource(int standard)
{
    setSource(standard, true);
}

void MeasurementConditionWidget::setSecondSource(int standard)
{
    setSource(standard, false);
}

void MeasurementConditionWidget::setDisplayedSource(int source)
{
    if (source == 0)
        m_showFirst = true;
    else if (source == 1)
        m_showFirst = false;
    m_displayedFixed = true;
}

void MeasurementConditionWidget::setFirstSourceName(const QString& name)
{
    m_firstCaption = name.toLower();
    onUpdateWidget();
}

void MeasurementConditionWidget::setSecondSourceName(const QString& name)
{
    m_secondCaption = name.toLower();
    onUpdateWidget();
}

bool MeasurementConditionWidget::mismatchShown() const
{
    // isHidden() reads the widget's own flag, so the answer holds even while the page is off
    // screen.
    return !m_matchArea->isHidden();
}

void MeasurementConditionWidget::onUpdateWidget()
{
    // Only -1 counts as not set: 0 against 1 is a mismatch, 1 against -1 is not.
    const bool mismatch = m_checkEnabled && m_first != -1 && m_second != -1 && m_dataPresent && m_first != m_second;
    m_matchArea->setVisible(mismatch);
    if (mismatch) {
        m_reasonLabel->setText(
            tr("Calibration Mismatch.\n\nThe %1 calibration (%2) is different from the %3 calibration (%4).\n")
                .arg(m_firstCaption, longName(m_first), m_secondCaption, longName(m_second)));
    }
}
