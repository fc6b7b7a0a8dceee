/*
 * Draws a vertical scale and, once a level has been set, a thumb on it. setQualityLevel stores the
 * level and repaints at once; clearIndicator only drops the flag, so the thumb goes with the next
 * paint. A level outside -1 to 1 is stored as given and clamped when painted.
 */
#include "QualityIndicator_IndicatorV.h"

#include "PrecalResources.h"

#include <QPainter>

#include <algorithm>

QualityIndicator_IndicatorV::QualityIndicator_IndicatorV(QWidget* parent)
    : QWidget(parent)
{
    initPrecalResources();
    m_background.load(QStringLiteral(":/QualityIndicatorBckgrndV.png"));
    m_thumb.load(QStringLiteral(":/QualityIndicatorThumbV.png"));
    setFixedSize(m_background.size());
    resize(m_background.size());
}

void QualityIndicator_IndicatorV::setQualityLevel(double level)
{
    if (level != m_level)
        m_level = level;
    m_thumbShown = true;
    repaint();
}

void QualityIndicator_IndicatorV::clearIndicator()
{
    m_thumbShown = false;
}

int QualityIndicator_IndicatorV::thumbTop() const
{
    const double level = std::clamp(m_level, -1.0, 1.0);
    const int travel = (m_background.height() - m_thumb.height()) / 2;
    // With a background 200 high and a thumb 20 high, travel is 90: level 1 gives 0, level 0.5
    // gives 45 and level -1 gives 180, where the thumb ends at the bottom edge.
    return static_cast<int>(travel * (1.0 - level));
}

void QualityIndicator_IndicatorV::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), m_background);
    painter.setPen(QColor(64, 64, 64, 255));
    m_level = std::clamp(m_level, -1.0, 1.0);
    if (m_thumbShown)
        painter.drawPixmap(QRect(QPoint(0, thumbTop()), m_thumb.size()), m_thumb);
}
