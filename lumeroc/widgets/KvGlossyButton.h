#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

// The program's large square push button: a rounded, glossy, two-tone body painted over a
// background picture (wider than 70 px) or a drop shadow, with overlays that others drive: a red
// attention mark that grows in the lower-right corner, a busy spinner, a progress bar, a short
// update-wheel animation and a number badge. The workflow step buttons derive from it.
class KvGlossyButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(double backColorLimit READ backColorLimit WRITE setBackColorLimit)
    Q_PROPERTY(bool useCheck READ useCheck WRITE setUseCheck)
    Q_PROPERTY(bool isGreen READ isGreen WRITE setIsGreen)
    Q_PROPERTY(bool doMouseHover READ doMouseHover WRITE setDoMouseHover)
    Q_PROPERTY(double iconCheckSize READ iconCheckSize WRITE setIconCheckSize)

public:
    explicit KvGlossyButton(QWidget* parent = nullptr);
    ~KvGlossyButton() override;

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double backColorLimit() const { return m_backColorLimit; }
    void setBackColorLimit(double limit);
    bool useCheck() const { return m_useCheck; }
    void setUseCheck(bool use);
    bool isGreen() const { return m_isGreen; }
    void setIsGreen(bool green);
    bool doMouseHover() const { return m_doMouseHover; }
    void setDoMouseHover(bool hover);
    double iconCheckSize() const { return m_iconCheckSize; }
    void setIconCheckSize(double size);

    void setShowMetaInfo(bool show);
    // Runs the update wheel in the corner for about the given milliseconds.
    void animateUpdate(int milliseconds);

    QSize sizeHint() const override;

    // State for the button's users and checks.
    QString metaInfo() const { return m_metaInfo; }
    int progressValue() const { return m_progressValue; }
    bool isSpinnerRunning() const { return m_spinnerRunning; }
    int spinnerFrame() const { return m_spinnerFrame; }
    bool isWheelRunning() const { return m_wheelRunning; }
    int wheelTicks() const { return m_wheelTicks; }

public slots:
    void onRunProgressTimer(bool run);
    void onUpdateMetaInfo(QString metaInfoStr);
    void onUpdateProgressValue(int value);
    void timesupForProgressTimer();
    void timesupForUpdateTimer();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void animateHover(double endValue);
    void setMarkFlag(bool* flag, bool value);
    // Stops a timer and frees it once control is back in the event loop: a timer may be ended
    // from inside its own time-out.
    static void retire(QPointer<QTimer>& timer);

    QColor m_color = QColor(0, 0, 0, 255);
    double m_backColorLimit = 0.0;
    bool m_useCheck = false;
    bool m_isGreen = false;
    bool m_doMouseHover = true;
    double m_iconCheckSize = 0.0;
    bool m_showMetaInfo = false;
    QString m_metaInfo;
    int m_progressValue = -1;
    bool m_spinnerRunning = false;
    int m_spinnerFrame = 0;
    bool m_wheelRunning = false;
    int m_wheelTicks = 0;
    int m_wheelDuration = 0;
    QPropertyAnimation* m_markAnimation = nullptr;
    QPropertyAnimation* m_hoverAnimation = nullptr;
    QPointer<QTimer> m_spinnerTimer;
    QPointer<QTimer> m_wheelTimer;
};
