/*
 * Keeps the conditions, the selected code and the warning texts as state, and redraws from them in
 * onUpdateWidget. New choices and warning changes go through that refresh, while reset changes
 * only what is visible. A user's pick travels back from the chooser's item data to m_selected and
 * out through sgActiveIllumination.
 */
#include "IlluminationConditionWidget.h"

#include "MeasurementConditionNames.h"
#include "ui_IlluminationConditionWidget.h"

#include <QComboBox>

IlluminationConditionWidget::IlluminationConditionWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    // Must be set before any choices arrive, since filling the chooser and refreshing both
    // dereference it.
    m_longNames = &KvCT::MeasurementConditionNames::instance()->names(1);
    connect(m_dualCombo, qOverload<int>(&QComboBox::activated), this,
            &IlluminationConditionWidget::on__dualConditionCbx_activated);
}

void IlluminationConditionWidget::buildForm()
{
    // The form object may go out of scope here: the widgets it creates are owned by this widget's
    // tree, so the copied pointers stay valid.
    Ui::IlluminationConditionWidget form;
    form.setupUi(this);
    m_conditionRow = form.mconWidget;
    m_caption = form.label;
    m_singleLabel = form._singleConditionLbl;
    m_dualCombo = form._dualConditionCbx;
    m_warningArea = form.illumWarningWidget;
    m_icon = form.label_2;
    m_reasonLabel = form.illuminationReasonLbl;
    m_labelA = form.labelA;
    m_valueA = form.valueA;
    m_labelB = form.labelB;
    m_valueB = form.valueB;
}

void IlluminationConditionWidget::setMeasurementConditionChoices(const QList<int>& conditions)
{
    m_conditions = conditions;
    m_dualCombo->clear();
    // Each item carries its code as user data, so lookups do not depend on position or on the
    // displayed name.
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
        // -1 means nothing chosen yet: with conditions 1 and 2, m_selected becomes 1 and item 0 is
        // shown, without a signal.
        if (m_selected == -1)
            m_selected = m_conditions.first();
        m_dualCombo->setCurrentIndex(m_dualCombo->findData(m_selected, Qt::UserRole, Qt::MatchExactly));
    }
    m_singleLabel->setVisible(n < 2);
    m_dualCombo->setVisible(n >= 2);
    // A warning set while there are no conditions stays stored and appears at the refresh that
    // follows their arrival.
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
