#pragma once

#include <QFrame>
#include <QPixmap>

class QPushButton;
class QVBoxLayout;
class QualityIndicatorRGB;
class QualityIndicatorV;

// The small floating window over a full-screen measurement page: the step's title, picture and
// task, the quality indicators of the pre-calibration steps, widgets the page adds, and Previous
// and Next. A change of its content never moves its top-left corner.
class MonitorCalibrationIndicatorWindow : public QFrame
{
    Q_OBJECT

public:
    explicit MonitorCalibrationIndicatorWindow(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setImage(const QPixmap& image);
    void setTask(const QPixmap& image);
    void setPreviousEnabled(bool enabled);
    void setNextEnabled(bool enabled);
    void addWidget(QWidget* widget);
    void setLevelIndicatorVisible(bool visible);
    void setLevelQuality(double level);
    void setRgbIndicatorVisible(bool visible);
    void setRgbQuality(double red, double green, double blue);
    virtual void moveTo(int x, int y);
    virtual void moveTo(const QPoint& point);

    QualityIndicatorV* levelIndicator() const { return m_levelIndicator; }
    QualityIndicatorRGB* rgbIndicator() const { return m_rgbIndicator; }
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }

signals:
    void setTitleSignal(const QString& xTitle);
    void setImageSignal(const QPixmap& xImage);
    void setTaskSignal(const QPixmap& xImage);
    void sgPreviousPageClicked();
    void sgNextPageClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;

private:
    void adjustKeepingPosition();

    QVBoxLayout* m_column;
    QWidget* m_navigation;
    QPushButton* m_previous;
    QPushButton* m_next;
    QualityIndicatorV* m_levelIndicator;
    QualityIndicatorRGB* m_rgbIndicator;
    bool m_levelWidthFixed = false;
};
