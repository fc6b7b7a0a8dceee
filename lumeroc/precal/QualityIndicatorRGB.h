#pragma once

#include <QWidget>

class QLabel;
class QualityIndicator_IndicatorV;

// Three bars for the red, green and blue gains of the white point: a channel level below -0.02
// shows its up arrow, above 0.02 its down arrow, otherwise its OK mark.
class QualityIndicatorRGB : public QWidget
{
    Q_OBJECT

public:
    explicit QualityIndicatorRGB(QWidget* parent = nullptr);

    // Each always passes the level on, so a bar cleared by hide shows its thumb again.
    void setRedLevel(double level);
    void setGreenLevel(double level);
    void setBlueLevel(double level);
    double redLevel() const;
    double greenLevel() const;
    double blueLevel() const;
    QualityIndicator_IndicatorV* bar(int channel) const { return m_bars[channel]; }
    // Which mark of the channel shows: -1 up arrow, 1 down arrow, 0 OK; 2 none yet.
    int visibleMark(int channel) const;

signals:
    void rUpVisible(bool visible);
    void rDownVisible(bool visible);
    void gUpVisible(bool visible);
    void gDownVisible(bool visible);
    void bUpVisible(bool visible);
    void bDownVisible(bool visible);
    void rOkVisible(bool visible);
    void gOkVisible(bool visible);
    void bOkVisible(bool visible);
    void clearIndicator();

public slots:
    virtual void hide();

private:
    void setLevel(int channel, double level);

    QualityIndicator_IndicatorV* m_bars[3];
    QLabel* m_up[3];
    QLabel* m_down[3];
    QLabel* m_ok[3];
};
