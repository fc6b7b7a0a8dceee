#pragma once

#include "ui_DisplayQATrendsForm.h"

#include <QPointer>
#include <QWidget>

class DisplayQATrendsModel;
class TrendingCurvePlot;

// The Trends step of display QA: the display chooser, Reset and the trend plot of the chosen
// display, with the user's average delta E threshold ("DisplayQAAverageDeltaEThreshold").
class DisplayQATrendsView : public QWidget, public Ui::DisplayQATrendsForm
{
    Q_OBJECT

public:
    explicit DisplayQATrendsView(DisplayQATrendsModel* model, QWidget* parent = nullptr);

    TrendingCurvePlot* plot() const { return m_plot; }

public slots:
    void onUpdateView();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on__resetTrendDataButton_clicked(bool checked);
    void onEnableResetButton(bool enable);

private:
    QPointer<DisplayQATrendsModel> m_model;   // cleared when the model goes away first
    TrendingCurvePlot* m_plot;
};
