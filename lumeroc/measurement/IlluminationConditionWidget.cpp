#include "IlluminationConditionWidget.h"

#include "ConditionWidgetForm.h"
#include "MeasurementConditionNames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
QLabel* makeLabel(QWidget* parent, const char* objectName, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}
} // namespace

IlluminationConditionWidget::IlluminationConditionWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    m_longNames = &KvCT::MeasurementConditionNames::instance()->names(1);
    connect(m_dualCombo, qOverload<int>(&QComboBox::activated), this,
            &IlluminationConditionWidget::on__dualConditionCbx_activated);
}

void IlluminationConditionWidget::buildForm()
{
    setObjectName(QStringLiteral("IlluminationConditionWidget"));
    resize(674, 189);
    setWindowTitle(tr("Form"));
    const ConditionWidgetForm form = ConditionWidgetForm::build(this, "mconWidget", "label", tr("Measurement conditions:"),
                                                                "illumWarningWidget", "label_2");
    m_conditionRow = form.row;
    m_caption = form.caption;
    m_warningArea = form.area;
    m_icon = form.icon;
    QHBoxLayout* row = form.rowLayout;
    m_singleLabel = makeLabel(m_conditionRow, "_singleConditionLbl", tr("<single measurement condition>"));
    m_singleLabel->setMinimumSize(246, 24);
    m_singleLabel->setFixedHeight(24);
    m_singleLabel->setWordWrap(true);
    row->addWidget(m_singleLabel);
    m_dualCombo = new QComboBox(m_conditionRow);
    m_dualCombo->setObjectName(QStringLiteral("_dualConditionCbx"));
    m_dualCombo->setMinimumSize(200, 24);
    row->addWidget(m_dualCombo);
    row->addStretch(1);

    m_icon->setFixedWidth(180);
    auto* textColumn = new QVBoxLayout;
    textColumn->setSpacing(0);
    textColumn->setContentsMargins(0, 0, 0, 7);
    m_reasonLabel = makeLabel(m_warningArea, "illuminationReasonLbl", tr("<Illumination reason>"));
    m_reasonLabel->setWordWrap(true);
    textColumn->addWidget(m_reasonLabel);
    auto* gridWidget = new QWidget(m_warningArea);
    gridWidget->setObjectName(QStringLiteral("gridWidget"));
    auto* grid = new QGridLayout(gridWidget);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_labelA = makeLabel(gridWidget, "labelA", tr("labelA:"));
    m_labelA->setMaximumWidth(180);
    m_valueA = makeLabel(gridWidget, "valueA", tr("valueA"));
    m_labelB = makeLabel(gridWidget, "labelB", tr("labelB:"));
    m_labelB->setMaximumWidth(180);
    m_valueB = makeLabel(gridWidget, "valueB", tr("valueB"));
    grid->addWidget(m_labelA, 0, 0);
    grid->addWidget(m_valueA, 0, 2);
    grid->addWidget(m_labelB, 1, 0);
    grid->addWidget(m_valueB, 1, 2);
    grid->setColumnMinimumWidth(1, 8);
    grid->setColumnStretch(2, 1);
    textColumn->addWidget(gridWidget);
    form.areaLayout->addLayout(textColumn, 1);
}

void IlluminationConditionWidget::setMeasurementConditionChoices(const QList<int>& conditions)
{
    m_conditions = conditions;
    m_dualCombo->clear();
    for (int condition : conditions)
        m_dualCombo->addItem(m_longNames->value(condition), condition);
    onUpdateWidget();
}

void IlluminationConditionWidget::reset()
{
    m_singleLabel->setText(tr("?"));
    m_singleLabel->setVisible(true);
    m_dualCombo->setVisible(false);
    m_warningArea->setVisible(false);
}

void IlluminationConditionWidget::on__dualConditionCbx_activated(int index)
{
    m_selected = m_dualCombo->itemData(index, Qt::UserRole).toInt();
    emit sgActiveIllumination(m_selected);
}

void IlluminationConditionWidget::setWarning(const QString& message, const QString& labelA, const QString& valueA,
                                             const QString& labelB, const QString& valueB)
{
    m_warning = message;
    m_captionA = labelA;
    m_textA = valueA;
    m_captionB = labelB;
    m_textB = valueB;
    onUpdateWidget();
}

void IlluminationConditionWidget::clearWarning()
{
    m_warning.clear();
    onUpdateWidget();
}

void IlluminationConditionWidget::setMeasurementConditionSelection(int iMode)
{
    m_selected = iMode;
    m_dualCombo->setCurrentIndex(m_dualCombo->findData(iMode, Qt::UserRole, Qt::MatchExactly));
}

void IlluminationConditionWidget::onUpdateWidget()
{
    const int n = m_conditions.size();
    if (n == 0) {
        m_singleLabel->setText(m_longNames->value(-1));
    } else if (n == 1) {
        m_singleLabel->setText(m_longNames->value(m_conditions.first(), tr("<error>")));
    } else {
        if (m_selected == -1)
            m_selected = m_conditions.first();
        m_dualCombo->setCurrentIndex(m_dualCombo->findData(m_selected, Qt::UserRole, Qt::MatchExactly));
    }
    m_singleLabel->setVisible(n < 2);
    m_dualCombo->setVisible(n >= 2);
    const bool warn = !m_warning.isEmpty() && n >= 1;
    m_warningArea->setVisible(warn);
    if (warn) {
        m_reasonLabel->setText(m_warning);
        m_labelA->setText(m_captionA);
        m_valueA->setText(m_textA);
        m_labelB->setText(m_captionB);
        m_valueB->setText(m_textB);
    }
}
