#pragma once

#include <QMap>
#include <QWidget>

class QComboBox;
class QPushButton;

// The side panel of the compare page: the colour-difference formula, the observer and the illuminant
// of the comparison.
class CriteriaSelectorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CriteriaSelectorWidget(QWidget* parent = nullptr);

    // 1 "∆E 1976", 2 "∆E CMC(1:1)", 3 "∆E 1994(1:1:1)", 4 "∆E 2000(1:1:1)" (0 "∆E All" is never offered).
    static const QMap<int, QString>& deltaENames();
    int deltaEType() const { return m_deltaEType; }

    QPushButton* _dataAnalysisButton;
    QWidget* _criteriaWidget;
    QComboBox* _deltaECbx;
    QComboBox* _observerComboBox;
    QComboBox* _illuminantComboBox;

signals:
    void sgSetDeltaEType(int deType);
    void sgSetObserverAngle(int angle);
    void sgSetIlluminant(int illuminant);

public slots:
    void on__observerComboBox_currentIndexChanged(int index);
    void on__illuminantComboBox_currentIndexChanged(int index);
    void on__deltaECbx_currentIndexChanged(int index);
    void on__dataAnalysisButton_clicked(bool checked);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_deltaEType = 4;
    bool m_filling = false;
};
