#pragma once

#include "BlackCoordinate.h"

#include <qwt_plot.h>

#include <QList>
#include <QObject>

class PrinterProfileSettingsModel;
class QwtPlotCurve;
class QwtPlotMarker;

// The black-generation plot: the curve drawn as a white spline through its samples (tone on the
// bottom axis, K% up the side) on a black canvas with colour bars along both axes, and the curve's
// KL points as invisible 8 x 8 grab handles lying on it. Delete or Backspace asks to remove the
// selected point. The plot owns its curves, grid, colour maps and symbols.
class BlackCurvePlot : public QwtPlot
{
    Q_OBJECT

public:
    explicit BlackCurvePlot(QWidget* parent = nullptr);

    // Grid, axes, colour bars and both curves; once, after the picker is attached.
    void setupPlot();
    void setYAxisTitle(const QString& title);
    // Colour bars of the left and bottom axes (white to barColor), pen of the spline.
    void setCurveColors(const QColor& barColor, const QColor& curveColor);
    // The spline's points (x[i], y[i]); the arrays stay the caller's.
    void setCurvePoints(const double* x, const double* y, int count);
    // The curve's samples as the model gives them (x ink, y tone), drawn tone along the bottom.
    void setCurve(const QList<BlackCoordinate>& samples);
    // The KL points (x[i] tone, y[i] ink) as grab handles.
    void setKLPoints(const double* x, const double* y, int count);
    QwtPlotCurve* klCurve() const { return m_klCurve; }
    QwtPlotCurve* splineCurve() const { return m_spline; }
    void setSelectedPoint(int index) { m_selectedPoint = index; }
    int selectedPoint() const { return m_selectedPoint; }

signals:
    void sgRemovePoint(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QwtPlotCurve* m_spline = nullptr;
    QwtPlotCurve* m_klCurve = nullptr;
    int m_selectedPoint = -1;
};

// Turns the mouse on the plot's canvas into editing signals: a press near a KL point (under 10
// pixels) grabs it, a press elsewhere offers a new point (while the curve has fewer than 12), and a
// drag moves the grabbed point under the curve's rules: the first point is fixed, the second moves on
// the zero line, the last on the right edge, an inner one between its neighbours; points to its left
// are lowered so the curve never rises toward the light end. Signals carry plot units truncated
// toward zero. The grabbed inner point is ringed by a marker of its own.
class BlackCurvePicker : public QObject
{
    Q_OBJECT

public:
    explicit BlackCurvePicker(BlackCurvePlot* plot);

    int selectedPoint() const { return m_selectedPoint; }

signals:
    void sgPointChanged(int index, int x, int y);
    void sgAddPoint(int x, int y);
    void sgSwitch2CustomMode();

public slots:
    void onSelectKLPoint(int index);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickPoint(const QPoint& pos);
    void dragPoint(const QPoint& pos);
    void refreshMarker();

    BlackCurvePlot* m_plot;
    QObject* m_canvas = nullptr;
    int m_selectedPoint = -1;
    // Rings the grabbed inner point: an item of the plot (which frees it) with a symbol of its own,
    // never the curve's.
    QwtPlotMarker* m_marker = nullptr;
};

// The settings page's side of the editor: the editor's signals reach the model's point operations
// (an edit makes the curve "Custom"; the first point stays, the second keeps ink 0, the last tone
// 100; removal only past the second point), the curve is rebuilt after each, and the plot's handles
// are the custom curve's KL points (none for a preset, where a click adds a point to a new custom
// curve). The model's new point becomes the editor's selected one.
class BlackCurveEditing : public QObject
{
    Q_OBJECT

public:
    BlackCurveEditing(BlackCurvePlot* plot, BlackCurvePicker* picker, PrinterProfileSettingsModel* model);

public slots:
    void onSwitch2CustomMode();
    void onAddPoint(int newXvalue, int newYvalue);
    void onRemovePoint(int index);
    void onPointChanged(int index, int newXvalue, int newYvalue);
    // The custom curve's points into the plot's handles (none for a preset).
    void loadKLPoints();

private:
    BlackCurvePlot* m_plot;
    PrinterProfileSettingsModel* m_model;
};
