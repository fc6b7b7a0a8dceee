#pragma once

#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

// The fading mechanism of the help overlays: an integer property "opacity" that is at once the
// alpha of the black background and of all text, animated from 0 to full strength (fade-in) or back
// (fade-out) in 350 ms with an OutCubic curve, with a repaint every 75 ms while a fade runs. A
// finished fade shows the overlay (above 0) or hides it (at 0). The text alpha is set as the
// overlay's own style sheet whenever the opacity changes, never while painting.
class FadingOverlay : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int opacity READ opacity WRITE setOpacity)

public:
    ~FadingOverlay() override;

    int opacity() const { return m_opacity; }
    // Stores the value, sets the text alpha and requests a repaint.
    void setOpacity(int opacity);
    int fullStrength() const { return m_fullStrength; }

    // The bool stored under the key in the application settings (the edition's organisation and
    // application names), true when absent.
    static bool storedChoice(const QString& key);
    // Stores the bool under the key and writes it out at once.
    static void storeChoice(const QString& key, bool value);

protected:
    FadingOverlay(int fullStrength, QWidget* parent);

    // Stops a running fade (without its end handling) and fades from transparent to full strength
    // (in) or from full strength to transparent (out).
    void startFade(bool in);
    // Called at the end of a fade, after the overlay was shown or hidden.
    virtual void fadeFinished(bool shown);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void finishAnimation();
    void timesup();

private:
    void setTextAlpha();

    int m_opacity = 0;
    int m_textAlpha = -1;
    const int m_fullStrength;
    QTimer m_repaintTimer;
    QPropertyAnimation m_animation;
};
