#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QualityIndicator_IndicatorV;

// A bar with its title, illustrations and marks, for contrast and brightness: level below -0.1
// shows the up arrow, above 0.1 the down arrow, otherwise the OK mark.
class QualityIndicatorV : public QWidget
{
    Q_OBJECT

public:
    explicit QualityIndicatorV(QWidget* parent = nullptr);

    double qualityLevel() const;
    QualityIndicator_IndicatorV* bar() const { return m_bar; }
    // Which mark shows: -1 up arrow, 1 down arrow, 0 OK; 2 none yet.
    int visibleMark() const;

signals:
    void clearIndicator();
    void upVisible(bool visible);
    void downVisible(bool visible);
    void okVisible(bool visible);
    void setUpperPixmap(const QPixmap& pixmap);
    void setLowerPixmap(const QPixmap& pixmap);

public slots:
    void setQualityLevel(double level);
    void setIndicatorImages(QString upper, QString lower);
    virtual void hide();

private:
    QualityIndicator_IndicatorV* m_bar;
    QLabel* m_up;
    QLabel* m_down;
    QLabel* m_ok;
};
