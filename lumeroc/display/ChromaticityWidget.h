#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// The result face of a one-shot panel: the luminance (or the room's illuminance and the display
// luminance it calls for) and the measured white point's chromaticity.
class ChromaticityWidget : public QWidget
{
public:
    explicit ChromaticityWidget(QWidget* parent = nullptr);

    void setLuminance(double luminance);
    // lux below 0 shows the luminance alone.
    void setIlluminanceAndLuminance(double lux, double luminance);
    void setWhitePoint(double x, double y, const QColor& colour);

    QString luminanceText() const;
    QString whitePointText() const;

private:
    QLabel* m_luminance;
    QLabel* m_whitePoint;
};
