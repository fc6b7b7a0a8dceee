#pragma once

#include "DataAnalysisModel.h"

#include <QPointer>
#include <QWidget>

class ColorChart;
class ColorChartView;
class IlluminationConditionWidget;
class MeasurementConditionWidget;
class QLabel;
class QPushButton;
class ReflectionContainerWidget;

// The page of one data set of a comparison (A the measurement, B the reference): loads a measurement
// file (CxF3 or CGATS) chosen in the file dialog or dropped from the asset tree. Its left panel shows
// the file name as plain text, the patch count, the set's instrument calibration standard and its
// measurement condition (a chooser when it holds several, with the workflow's condition-mismatch
// warning); the chart beside it shows the set's patches as a square grid of colour samples.
class DataSetView : public QWidget
{
    Q_OBJECT

public:
    DataSetView(DataAnalysisModel* model, int set, QWidget* parent = nullptr);

    // Loads the file into the set; a failure keeps the set and shows why.
    bool loadFile(const QString& path);
    int dataSet() const { return m_set; }
    ColorChart* chart() const { return m_scene; }

    QLabel* _titleLabel;
    QLabel* _nameLabel;
    QLabel* _countLabel;
    QLabel* _messageLabel;
    QPushButton* _loadButton;
    QPushButton* _clearButton;
    MeasurementConditionWidget* _calibrationWidget;
    IlluminationConditionWidget* _conditionWidget;
    ColorChartView* _chartView;

signals:
    void sgDataSetLoaded(int set);

public slots:
    void onLoadClicked();
    void onDataSetDropped(const QString& path);
    void onModelUpdated();
    void onConditionChosen(int condition);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillChart();
    void fitChart();

    QPointer<DataAnalysisModel> m_model;   // cleared when the model goes away first
    int m_set;
    ColorChart* m_scene;
    ReflectionContainerWidget* m_reflection;
};
