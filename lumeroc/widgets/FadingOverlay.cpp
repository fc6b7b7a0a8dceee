/*
 * Runs a fade by letting a property animation write the opacity through setOpacity, which renews
 * the text alpha and asks for a repaint; paintEvent then fills the background with that alpha. A
 * subclass begins with startFade, and finishAnimation closes the fade and reports to it through
 * fadeFinished.
 */
#include "FadingOverlay.h"

#include "Customization.h"

#include <QPainter>
#include <QPaintEvent>
#include <QSettings>

namespace {
const int kFadeMilliseconds = 350;
const int kRepaintMilliseconds = 75;
} // namespace

FadingOverlay::FadingOverlay(int fullStrength, QWidget* parent)
    : QWidget(parent)
    , m_fullStrength(fullStrength)
{
    // The timer and the animation are members as well as children: they are destroyed before the
    // QWidget base and leave its child list then, so they are not deleted twice.
    m_repaintTimer.setParent(this);
    m_repaintTimer.setInterval(kRepaintMilliseconds);
    connect(&m_repaintTimer, &QTimer::timeout, this, &FadingOverlay::timesup);

    m_animation.setParent(this);
    m_animation.setTargetObject(this);
    // Must match the name in Q_PROPERTY, through which the animation reads and writes the value.
    m_animation.setPropertyName("opacity");
    m_animation.setDuration(kFadeMilliseconds);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QAbstractAnimation::finished, this, &FadingOverlay::finishAnimation);
}

FadingOverlay::~FadingOverlay()
{
    m_repaintTimer.stop();
    m_animation.stop();
}

void FadingOverlay::setOpacity(int opacity)
{
    m_opacity = opacity;
    setTextAlpha();
    update();
}

bool FadingOverlay::storedChoice(const QString& key)
{
    const Customization* profile = Customization::instance();
    const QSettings settings(profile->organizationName(), profile->applicationName());
    return settings.value(key, true).toBool();
}

void FadingOverlay::storeChoice(const QString& key, bool value)
{
    const Customization* profile = Customization::instance();
    QSettings settings(profile->organizationName(), profile->applicationName());
    settings.setValue(key, value);
    settings.sync();
}

void FadingOverlay::startFade(bool in)
{
    m_animation.stop();
    // No start value is set, so the animation takes the property's value at the moment it starts;
    // this assignment must come between stop and start. Nothing here shows the overlay: one still
    // hidden appears when the fade ends.
    m_opacity = in ? 0 : m_fullStrength;
    setTextAlpha();
    m_animation.setEndValue(in ? m_fullStrength : 0);
    m_animation.start(QAbstractAnimation::KeepWhenStopped);
    m_repaintTimer.start(kRepaintMilliseconds);
}

void FadingOverlay::fadeFinished(bool)
{
}

void FadingOverlay::finishAnimation()
{
    m_repaintTimer.stop();
    // Judged by the opacity reached, not by the direction asked for: 240 shows the overlay, 0
    // hides it.
    const bool shown = m_opacity > 0;
    if (shown)
        show();
    else
        hide();
    fadeFinished(shown);
}

void FadingOverlay::timesup()
{
    update();
}

void FadingOverlay::setTextAlpha()
{
    // A new style sheet repolishes every child and repaints: only when the alpha really changes.
    if (m_textAlpha == m_opacity)
        return;
    // The member starts at -1, so the first call applies a style sheet even for opacity 0.
    m_textAlpha = m_opacity;
    setStyleSheet(QStringLiteral("color: rgba( 255, 255, 255, %1)").arg(m_opacity));
}

void FadingOverlay::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // setOpacity stores its argument unchecked, while QColor takes an alpha of 0 to 255 only.
    painter.fillRect(event->rect(), QColor(0, 0, 0, qBound(0, m_opacity, 255)));
    painter.end();
    QWidget::paintEvent(event);
}

void FadingOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
}
