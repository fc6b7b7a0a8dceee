#pragma once

#include <QPixmap>
#include <QWidget>

// One vertical bar whose thumb shows a level from -1 (bottom) to +1 (top); no thumb until the
// first level arrives or after clearIndicator.
class QualityIndicator_IndicatorV : public QWidget
{
    Q_OBJECT

public:
    explicit QualityIndicator_IndicatorV(QWidget* parent = nullptr);

    double qualityLevel() const { return m_level; }
    bool isThumbShown() const { return m_thumbShown; }
    // The thumb's top edge for the stored level (clamped to [-1, 1]).
    int thumbTop() const;

public slots:
    void setQualityLevel(double level);
    void clearIndicator();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_background;
    QPixmap m_thumb;
    bool m_thumbShown = false;
    double m_level = 0;
};
