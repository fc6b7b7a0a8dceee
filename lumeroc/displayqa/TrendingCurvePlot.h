#pragma once

#include <QDate>
#include <QMap>
#include <QPoint>
#include <QStringList>
#include <QVector>

#include <qwt_plot.h>
#include <qwt_scale_draw.h>

class QAction;
class QwtPlotCurve;
class QwtPlotMarker;

// Labels the date axis of the trend plot: the value is a number of days after the base date.
class DateScaleDraw : public QwtScaleDraw
{
public:
    explicit DateScaleDraw(const QDate& base);
    QwtText label(double value) const override;

private:
    QDate m_base;
};

// A display's QA trend: one point per day on which the display was checked, at the average delta
// E of the day's last check, over a date axis, on a background green below the user's threshold
// and red above it. Hovering a point shows its date and delta E; its context menu or the Delete
// key removes that day's entries after a question (sgRemoveDate with the day, "yyyy MM dd").
class TrendingCurvePlot : public QwtPlot
{
    Q_OBJECT

public:
    explicit TrendingCurvePlot(QWidget* parent = nullptr);
    ~TrendingCurvePlot() override;

    // Once, after construction: grid, marker, curve, the remove action, cursor.
    void initPlot();
    // Time stamp ("yyyy MM dd - hh:mm:ss") -> average delta E; replaces the points.
    void setTrendData(const QMap<QString, double>& trend);
    void setThreshold(double threshold);

    // Picks the point nearest to a canvas position (within 25 pixels); false leaves the pick as it was.
    bool pickPoint(const QPoint& canvasPosition);

    static QDate dateFromKey(const QString& key);

    // What is plotted, for the page and its tests.
    const QStringList& pointKeys() const { return m_pointKeys; }
    const QVector<double>& xValues() const { return m_x; }
    const QVector<double>& yValues() const { return m_y; }
    double maximumDeltaE() const { return m_maximumDeltaE; }
    double threshold() const { return m_threshold; }
    int pickedIndex() const { return m_pickedIndex; }
    const QString& toolTipText() const { return m_toolTipText; }
    QwtPlotCurve* curve() const { return m_curve; }
    QwtPlotMarker* marker() const { return m_marker; }

signals:
    void sgRemoveDate(const QString& date);

public slots:
    void onSavePlotAsPDF();
    void onRemoveDate();
    void onRedrawMarker();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setSymbols(int curveSize, int markerSize);

    QAction* m_removeAction = nullptr;
    QwtPlotCurve* m_curve = nullptr;
    QwtPlotMarker* m_marker = nullptr;
    QPoint m_pickedGlobal;
    QPoint m_lastPick;
    QString m_toolTipText;
    QString m_dateToRemove;
    QStringList m_pointKeys;
    double m_maximumDeltaE = 1.0;
    double m_threshold = 1.0;
    QVector<double> m_x;
    QVector<double> m_y;
    int m_pickedIndex = -1;
};
