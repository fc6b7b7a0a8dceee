#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;

// Shows the measurement condition (M0, M1, M2, ...) of a page's data: one label when the data holds
// one condition, a chooser when it holds several, and the workflow's condition-mismatch warning.
// Conditions are eIlluminationMode codes (-1 unknown, 0 M0, 1 M1, 2 M2, 3 custom, 4 ambient,
// 5 emissive).
class IlluminationConditionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit IlluminationConditionWidget(QWidget* parent = nullptr);

    // Replaces the conditions present (one chooser item each, in order) and refreshes.
    void setMeasurementConditionChoices(const QList<int>& conditions);
    // "?" in the single label, chooser and warning hidden; conditions and texts are kept.
    void reset();

    int selectedCondition() const { return m_selected; }
    const QList<int>& conditions() const { return m_conditions; }

signals:
    // The user chose a condition in the chooser (never emitted for programmatic changes).
    void sgActiveIllumination(int imode);

public slots:
    void on__dualConditionCbx_activated(int index);
    void setWarning(const QString& message, const QString& labelA, const QString& valueA, const QString& labelB,
                    const QString& valueB);
    // Empties the message only; captions and values stay.
    void clearWarning();
    // Selects the condition without emitting; no current item when the chooser lacks it.
    void setMeasurementConditionSelection(int iMode);
    void onUpdateWidget();

private:
    void buildForm();

    QWidget* m_conditionRow = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_singleLabel = nullptr;
    QComboBox* m_dualCombo = nullptr;
    QWidget* m_warningArea = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_reasonLabel = nullptr;
    QLabel* m_labelA = nullptr;
    QLabel* m_valueA = nullptr;
    QLabel* m_labelB = nullptr;
    QLabel* m_valueB = nullptr;

    QString m_warning;
    QString m_captionA, m_textA, m_captionB, m_textB;
    QList<int> m_conditions;
    int m_selected = -1;
    const QMap<int, QString>* m_longNames = nullptr;
};
