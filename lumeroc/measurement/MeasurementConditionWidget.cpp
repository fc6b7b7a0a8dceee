#include "MeasurementConditionWidget.h"

#include "CalibrationNameTables.h"
#include "TestChartInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

MeasurementConditionWidget::MeasurementConditionWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    reset();
}

void MeasurementConditionWidget::buildForm()
{
    setObjectName(QStringLiteral("MeasurementConditionWidget"));
    resize(593, 56);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setWindowTitle(tr("Form"));
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_standardRow = new QWidget(this);
    m_standardRow->setObjectName(QStringLiteral("dcsWidget"));
    auto* row = new QHBoxLayout(m_standardRow);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_caption = new QLabel(tr("Device calibration standard:"), m_standardRow);
    m_caption->setObjectName(QStringLiteral("lblMpp_2"));
    m_caption->setFixedSize(180, 24);
    m_caption->setWordWrap(true);
    row->addWidget(m_caption);
    m_calibrationLabel = new QLabel(tr("?"), m_standardRow);
    m_calibrationLabel->setObjectName(QStringLiteral("_calibrationLbl"));
    m_calibrationLabel->setFixedSize(246, 24);
    row->addWidget(m_calibrationLabel);
    row->addStretch(1);
    outer->addWidget(m_standardRow);

    m_matchArea = new QWidget(this);
    m_matchArea->setObjectName(QStringLiteral("calibrationMatchWidget"));
    auto* match = new QHBoxLayout(m_matchArea);
    match->setSpacing(0);
    match->setContentsMargins(0, 0, 0, 0);
    m_icon = new QLabel(m_matchArea);
    m_icon->setObjectName(QStringLiteral("label"));
    m_icon->setMinimumWidth(180);
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/LandingPage/Update-27x27 Kopie.png")));
    match->addWidget(m_icon);
    m_reasonLabel = new QLabel(tr("<Calibration reason>"), m_matchArea);
    m_reasonLabel->setObjectName(QStringLiteral("_reasonLbl"));
    m_reasonLabel->setWordWrap(true);
    match->addWidget(m_reasonLabel, 1);
    outer->addWidget(m_matchArea);
    m_matchArea->setVisible(false);
}

QString MeasurementConditionWidget::longName(int standard) const
{
    CalibrationNameTables tables;
    const QMap<int, QString>* names = tables.calibrationStandardNames(1);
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
    return !m_matchArea->isHidden();
}

void MeasurementConditionWidget::onUpdateWidget()
{
    const bool mismatch = m_checkEnabled && m_first != -1 && m_second != -1 && m_dataPresent && m_first != m_second;
    m_matchArea->setVisible(mismatch);
    if (mismatch) {
        m_reasonLabel->setText(
            tr("Calibration Mismatch.\n\nThe %1 calibration (%2) is different from the %3 calibration (%4).\n")
                .arg(m_firstCaption, longName(m_first), m_secondCaption, longName(m_second)));
    }
}
