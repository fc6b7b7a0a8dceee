#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class QLabel;
class ReflectionContainerWidget;

// What the consumer instrument's panels share: the form (a picture in a reflection frame over the
// grey text, a spacer below) and the scaling of a picture into the frame.
class PembrelPanel : public QWidget
{
public:
    ReflectionContainerWidget* frame() const { return m_frame; }
    QLabel* text() const { return m_text; }

protected:
    // The panel's object name, size and the object names of its frame, the frame's holder and
    // layout, and its text.
    struct Form
    {
        const char* name;
        QSize size;
        const char* frameHolder;
        const char* frameLayout;
        const char* frame;
        const char* text;
    };
    PembrelPanel(const Form& form, QWidget* parent);
    // Shows `picture` scaled to fit the frame and redraws its reflection; the scaled picture.
    QPixmap showScaled(const QPixmap& picture);

    ReflectionContainerWidget* m_frame;
    QLabel* m_text;
    QLabel* m_picture;
};

// The chart-reading instructions of the consumer-instrument path: a picture in a reflection frame
// and the grey text under it.
class PembrelInstructions : public PembrelPanel
{
public:
    explicit PembrelInstructions(QWidget* parent = nullptr);

    const QPixmap& scaledPicture() const { return m_scaled; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_source;
    QPixmap m_scaled;
};

// The consumer instrument's dial: the dial in its current position with the wanted position marked
// and an arrow, and what to do next (turn the dial, press Calibrate).
class PembrelCalibration : public PembrelPanel
{
public:
    explicit PembrelCalibration(QWidget* parent = nullptr);

    // Positions 0 calibrate, 1 measure, 2 projector, 3 ambient; another value keeps the current one.
    void setDialPositions(int current, int required);

    int currentDial() const { return m_currentDial; }
    int currentTarget() const { return m_currentTarget; }
    // The arrow drawn last (-1 none; 0 to calibrate from above, 1 from below, 2 to measure).
    int currentArrow() const { return m_arrow; }
    // The picture shown: the composed dial, or after a resize the plain dial scaled.
    QPixmap shownPicture() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_dials[4];
    QImage m_targets[4];
    QImage m_arrows[3];
    int m_currentDial = 0;
    int m_currentTarget = 0;
    int m_arrow = -1;
};
