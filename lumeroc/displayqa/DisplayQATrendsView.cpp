#include "DisplayQATrendsView.h"

#include "DisplayQATrendsModel.h"
#include "TrendingCurvePlot.h"

#include "Customization.h"
#include "MessageBoxes.h"
#include "ReflectionContainerWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

DisplayQATrendsView::DisplayQATrendsView(DisplayQATrendsModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setupUi(this);
    connect(_resetTrendDataButton, &QPushButton::clicked, this, &DisplayQATrendsView::on__resetTrendDataButton_clicked);
    setObjectName(QStringLiteral("_displayQATrendsView"));

    m_plot = new TrendingCurvePlot(this);
    m_plot->initPlot();
    _reflectionContainerWidgetCurve->setWidget(m_plot);

    _displayNamesComboBox->addItems(m_model->displayNames());
    lblTrendingIcon->setPixmap(
        QPixmap(Customization::instance()->workflowButtonResourcePrefix() + QStringLiteral("Trending-icon-75x75.png")));

    connect(m_model, &DisplayQATrendsModel::sgUpdateView, this, &DisplayQATrendsView::onUpdateView);
    connect(_displayNamesComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), m_model,
            &DisplayQATrendsModel::onDisplayIndexChanged);
    connect(m_plot, &TrendingCurvePlot::sgRemoveDate, m_model, &DisplayQATrendsModel::onRemoveDate);
    connect(m_model, &DisplayQATrendsModel::enableResetButton, this, &DisplayQATrendsView::onEnableResetButton);
    connect(m_model, &DisplayQATrendsModel::sgTrendFileError, this, [](const QString& message) {
        showCriticalMessage(nullptr, QCoreApplication::applicationName(), message, QMessageBox::Ok);
    });
}

void DisplayQATrendsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model->onViewShown();
    _displayNamesComboBox->setCurrentIndex(m_model->currentDisplayIndex());
    QSettings settings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
    m_plot->setThreshold(settings.value(QStringLiteral("DisplayQAAverageDeltaEThreshold"), 1.0).toDouble());
}

void DisplayQATrendsView::onUpdateView()
{
    m_plot->setTrendData(m_model->trendData());
}

void DisplayQATrendsView::on__resetTrendDataButton_clicked(bool)
{
    const QString question = m_model->resetQuestion();
    if (question.isEmpty())
        return;
    if (showQuestionMessage(this, DisplayQATrendsModel::resetQuestionTitle(), question,
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_model->resetTrendData();
}

void DisplayQATrendsView::onEnableResetButton(bool enable)
{
    _resetTrendDataButton->setEnabled(enable);
}
