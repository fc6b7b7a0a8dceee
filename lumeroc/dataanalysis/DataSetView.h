#pragma once

#include <QWidget>

class DataAnalysisModel;
class IlluminationConditionWidget;
class QLabel;
class QPushButton;

// The page of one data set of a comparison (A the measurement, B the reference): loads a measurement
// file (CxF3 or CGATS) chosen in the file dialog or dropped from the asset tree, shows its name as
// plain text, its patch count and the measurement condition, with a chooser when it holds several.
class DataSetView : public QWidget
{
    Q_OBJECT

public:
    DataSetView(DataAnalysisModel* model, int set, QWidget* parent = nullptr);

    // Loads the file into the set; a failure keeps the set and shows why.
    bool loadFile(const QString& path);
    int dataSet() const { return m_set; }

    QLabel* _titleLabel;
    QLabel* _nameLabel;
    QLabel* _countLabel;
    QLabel* _messageLabel;
    QPushButton* _loadButton;
    QPushButton* _clearButton;
    IlluminationConditionWidget* _conditionWidget;

signals:
    void sgDataSetLoaded(int set);

public slots:
    void onLoadClicked();
    void onDataSetDropped(const QString& path);
    void onModelUpdated();
    void onConditionChosen(int condition);

private:
    DataAnalysisModel* m_model;
    int m_set;
};
