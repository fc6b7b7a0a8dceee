#pragma once

#include <QStringList>
#include <QWidget>

namespace Ui {
class DravikStyleSliderWidget;
}

// Edits one bounded number with a slider, two arrow buttons that step by one unit of the last shown
// decimal, and a line edit that shows the value and takes typed input in the user's locale. In text
// mode the value is an index into a list of names. Every change the user makes emits dataChanged;
// a typed text that is no number is refused: the stored value shows again and nothing is emitted.
class DravikStyleSliderWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(float data READ data WRITE setData)
    Q_PROPERTY(float upperLimit READ upperLimit WRITE setUpperLimit)
    Q_PROPERTY(float lowerLimit READ lowerLimit WRITE setLowerLimit)
    Q_PROPERTY(int numDecimal READ numDecimal WRITE setNumDecimal)
    Q_PROPERTY(bool useZeroValueAsFirstValue READ useZeroValueAsFirstValue WRITE setUseZeroValueAsFirstValue)
    Q_PROPERTY(bool useText READ useText WRITE setUseText)

public:
    explicit DravikStyleSliderWidget(QWidget* parent = nullptr);
    ~DravikStyleSliderWidget() override;

    // The stored value; 0 in zero mode when the value is the lower limit.
    float data() const;
    void setData(float data);
    // The value as a double for a caller that holds `own`: `own` itself while the slider holds
    // float(own), else the shortest decimal that reads back as the slider's float (48.3, not
    // 48.2999992), the number the user typed or sees.
    double dataFor(double own) const;
    float upperLimit() const { return m_upperLimit; }
    void setUpperLimit(float limit);
    float lowerLimit() const { return m_lowerLimit; }
    void setLowerLimit(float limit);
    int numDecimal() const { return m_decimals; }
    void setNumDecimal(int decimals);
    bool useZeroValueAsFirstValue() const { return m_zeroMode; }
    void setUseZeroValueAsFirstValue(bool use);
    bool useText() const { return m_textMode; }
    void setUseText(bool use);
    void setTextList(const QStringList& texts) { m_texts = texts; }

    // Writes one value into the line edit.
    virtual void showValue(float value);

signals:
    void dataChanged(float data);

public slots:
    void setFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void on_btnUp_clicked();
    void on_btnDown_clicked();
    void on_horizontalSlider_actionTriggered(int action);
    void on_horizontalSlider_valueChanged(int value);
    void on_horizontalSlider_sliderReleased();
    void on_lineEdit_editingFinished();

private:
    double scale() const;
    void updateControls();
    // A setting changed: kept, and the slider, its buttons and its text shown for it.
    template <class T>
    void changeSetting(T& setting, T value)
    {
        setting = value;
        updateControls();
    }
    void step(double delta);
    // The line edit's text as a number in the user's locale; false when it is none.
    bool readText(float* value) const;

    float m_value = 50.0f;
    float m_upperLimit = 100.0f;
    float m_lowerLimit = 0.0f;
    int m_decimals = 0;
    bool m_zeroMode = false;
    bool m_textMode = false;
    QStringList m_texts;
    bool m_actionPending = false;
    Ui::DravikStyleSliderWidget* m_form;
};
