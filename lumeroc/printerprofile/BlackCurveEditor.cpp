/*
 * Edits a black-generation curve with the mouse. The picker filters the canvas's events and turns
 * presses and drags into signals; the editing object passes these to the settings model as point
 * operations, and the model's update signal brings the custom curve's points back into the plot as
 * handles. Picker and plot each hold the selected index: the picker's drives dragging and the
 * ring, the plot's drives deletion. In the plot tone is x and ink is y, while the model's
 * coordinates have them the other way round, so each crossing swaps the two.
 */
#include "BlackCurveEditor.h"

#include "PrinterProfileSettingsModel.h"

#include <qwt_color_map.h>
#include <qwt_curve_fitter.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPen>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGrabDistance = 10;   // pixels
constexpr int kMostPoints = 12;

double clamped(double v)
{
    return std::min(100.0, std::max(0.0, v));
}

QVector<QPointF> pointsOf(const double* x, const double* y, int count)
{
    QVector<QPointF> points;
    for (int i = 0; i < count; ++i)
        points << QPointF(x[i], y[i]);
    return points;
}

// Replaces a curve's samples with automatic replot suspended, then replots once.
void replaceSamples(QwtPlot* plot, QwtPlotCurve* curve, const QVector<QPointF>& points)
{
    // The curves do not exist before setupPlot(); until then new samples are dropped without a
    // word.
    if (!curve)
        return;
    const bool autoReplotWas = plot->autoReplot();
    // setSamples() would replot by itself with automatic replot on, and the closing replot() would
    // draw a second time. The former setting is put back, so a caller that had it off keeps it
    // off.
    plot->setAutoReplot(false);
    curve->setSamples(points);
    plot->setAutoReplot(autoReplotWas);
    plot->replot();
}

} // namespace

// Plot ---------------------------------------------------------------------------------------------

BlackCurvePlot::BlackCurvePlot(QWidget* parent)
    : QwtPlot(parent)
{
    setEnabled(true);
    setObjectName(QStringLiteral("_blackCurvePlot"));
}

void BlackCurvePlot::setupPlot()
{
    // The spline doubles as the "already set up" mark: a second call would attach another grid and
    // another pair of curves.
    if (m_spline)
        return;
    setAutoReplot(false);
    canvas()->setStyleSheet(QStringLiteral("background-color: black;"));
    canvas()->setCursor(Qt::ArrowCursor);

    auto* grid = new QwtPlotGrid;
    grid->enableXMin(true);
    grid->setMajorPen(QPen(QBrush(Qt::lightGray), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    grid->attach(this);

    enableAxis(QwtPlot::yLeft, true);
    for (int axis : {QwtPlot::yRight, QwtPlot::yLeft, QwtPlot::xBottom})
        setAxisScale(axis, 0.0, 100.0, 25.0);
    auto* engine = new QwtLinearScaleEngine(10);
    // The plot takes ownership of the engine, as it does of the attached grid and curves; none of
    // them is deleted here.
    setAxisScaleEngine(QwtPlot::xBottom, engine);
    setAxisScale(QwtPlot::xBottom, 0.0, 100.0, 25.0);

    m_spline = new QwtPlotCurve(QStringLiteral("Spline"));
    m_spline->setRenderHint(QwtPlotItem::RenderAntialiased);
    m_spline->setPen(QPen(Qt::white, 3));
    m_spline->setAxes(QwtPlot::xBottom, QwtPlot::yRight);
    m_spline->setCurveAttribute(QwtPlotCurve::Fitted, true);
    auto* fitter = new QwtSplineCurveFitter;
    fitter->setFitMode(QwtSplineCurveFitter::ParametricSpline);
    m_spline->setCurveFitter(fitter);
    m_spline->attach(this);

    m_klCurve = new QwtPlotCurve(QStringLiteral("KL-Values"));
    m_klCurve->setRenderHint(QwtPlotItem::RenderAntialiased);
    // The connecting line is transparent as well as the symbols, so the spline is the only curve
    // seen, yet closestPoint() still finds the samples.
    m_klCurve->setPen(QPen(Qt::transparent));
    m_klCurve->setAxes(QwtPlot::xBottom, QwtPlot::yRight);
    m_klCurve->setSymbol(new QwtSymbol(QwtSymbol::Rect, QBrush(Qt::transparent), QPen(Qt::transparent), QSize(8, 8)));
    m_klCurve->attach(this);

    setAxisTitle(QwtPlot::yLeft, tr("K%"));
    setCurveColors(Qt::black, Qt::white);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAutoReplot(true);
    replot();
}

void BlackCurvePlot::setYAxisTitle(const QString& title)
{
    setAxisTitle(QwtPlot::yLeft, title);
}

void BlackCurvePlot::setCurveColors(const QColor& barColor, const QColor& curveColor)
{
    for (int axis : {QwtPlot::yLeft, QwtPlot::xBottom}) {
        QwtScaleWidget* scale = axisWidget(axis);
        scale->setColorBarEnabled(true);
        // A new map for each axis, because a scale widget owns and deletes the map it is given;
        // one map shared by both would be deleted twice.
        auto* map = new QwtLinearColorMap(Qt::white, barColor, QwtColorMap::RGB);
        scale->setColorMap(QwtInterval(0.0, 100.0, QwtInterval::IncludeBorders), map);
    }
    if (m_spline)
        m_spline->setPen(QPen(curveColor, 3));
    replot();
}

void BlackCurvePlot::setCurvePoints(const double* x, const double* y, int count)
{
    replaceSamples(this, m_spline, pointsOf(x, y, count));
}

void BlackCurvePlot::setCurve(const QList<BlackCoordinate>& samples)
{
    QVector<double> tone, ink;
    for (const BlackCoordinate& p : samples) {
        // Swaps the model's order: a sample with ink 30 at tone 60 is drawn at x = 60, y = 30.
        tone << p.y();
        ink << p.x();
    }
    setCurvePoints(tone.constData(), ink.constData(), tone.size());
}

void BlackCurvePlot::setKLPoints(const double* x, const double* y, int count)
{
    replaceSamples(this, m_klCurve, pointsOf(x, y, count));
}

// The focus is on the canvas, which lets unused keys pass to its parent, so they arrive here. The
// index may be -1 when nothing is selected; the receiver ignores whatever is not past the second
// point.
void BlackCurvePlot::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        emit sgRemovePoint(m_selectedPoint);
        return;
    }
    QwtPlot::keyPressEvent(event);
}

void BlackCurvePlot::resizeEvent(QResizeEvent* event)
{
    QwtPlot::resizeEvent(event);
}

// Picker -------------------------------------------------------------------------------------------

BlackCurvePicker::BlackCurvePicker(BlackCurvePlot* plot)
    : QObject(plot)
    , m_plot(plot)
{
    QWidget* canvas = plot->canvas();
    m_canvas = canvas;
    canvas->installEventFilter(this);
    canvas->setFocusPolicy(Qt::StrongFocus);
    canvas->setCursor(Qt::ArrowCursor);
    canvas->setFocus();
    // A hint, not a help topic: the window's help pane takes a widget's What's-This text as the
    // name of its page, so the hint is the canvas's tool tip.
    canvas->setToolTip(tr("Move points with left mouse button"));
}

void BlackCurvePicker::onSelectKLPoint(int index)
{
    // Both copies of the selection must change together, or a drag would move one point and Delete
    // would remove another. The ring follows at the refresh after the next paint.
    m_selectedPoint = index;
    m_plot->setSelectedPoint(index);
}

bool BlackCurvePicker::event(QEvent* event)
{
    if (event->type() == QEvent::User) {
        // Posted by the paint branch of eventFilter(), so it runs once that paint is over and may
        // replot.
        refreshMarker();
        return true;
    }
    return QObject::event(event);
}

bool BlackCurvePicker::eventFilter(QObject* watched, QEvent* event)
{
    // The canvas as it was when the picker was made: while the plot goes, its canvas still sends
    // events here after the plot's own part is gone, so the plot is not asked for it.
    if (watched != m_canvas)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Brings the axis maps up to date before the pixel position is compared with the curve.
        m_plot->replot();
        pickPoint(static_cast<QMouseEvent*>(event)->pos());
        return true;
    case QEvent::MouseButtonRelease:
        // The selection outlives the release, so that Delete can still act on the point just
        // moved.
        m_plot->canvas()->setCursor(Qt::CrossCursor);
        return true;
    case QEvent::MouseMove:
        dragPoint(static_cast<QMouseEvent*>(event)->pos());
        return true;
    case QEvent::FocusIn:
        refreshMarker();
        m_plot->canvas()->setCursor(Qt::CrossCursor);
        return false;
    case QEvent::Paint:
        // The filter sees the event before the canvas has painted, so the marker cannot be
        // refreshed at once; the posted event defers it.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return false;
    default:
        return false;
    }
}

void BlackCurvePicker::pickPoint(const QPoint& pos)
{
    QwtPlotCurve* curve = m_plot->klCurve();
    double distance = 1e10;
    // closestPoint() gives the distance in pixels, whatever the axis scales; 9.9 grabs the point,
    // 10 does not.
    const int found = curve && curve->dataSize() > 0 ? curve->closestPoint(pos, &distance) : -1;
    m_selectedPoint = -1;
    if (found >= 0 && distance < kGrabDistance) {
        m_selectedPoint = found;
        refreshMarker();
        m_plot->canvas()->setCursor(Qt::ClosedHandCursor);
        const int n = int(curve->dataSize());
        // Only inner points ask for custom mode on the press: with five points these are indexes 2
        // and 3.
        if (found > 1 && found < n - 1)
            emit sgSwitch2CustomMode();
    } else {
        const int xAxis = curve ? curve->xAxis() : int(QwtPlot::xBottom);
        const int yAxis = curve ? curve->yAxis() : int(QwtPlot::yRight);
        const int x = int(m_plot->canvasMap(xAxis).invTransform(pos.x()));
        const int y = int(m_plot->canvasMap(yAxis).invTransform(pos.y()));
        // The selection is already -1 here, so this hides the ring of the point held before.
        refreshMarker();
        if (!curve || curve->dataSize() < size_t(kMostPoints))
            emit sgAddPoint(x, y);
    }
    // Comes last because a receiver of sgAddPoint may have called onSelectKLPoint() meanwhile; the
    // new selection is then kept and a drag can go on with the new point.
    m_plot->setSelectedPoint(m_selectedPoint);
}

void BlackCurvePicker::dragPoint(const QPoint& pos)
{
    QwtPlotCurve* curve = m_plot->klCurve();
    if (!curve || m_selectedPoint < 0)
        return;
    const int n = int(curve->dataSize());
    const int s = m_selectedPoint;
    // The index can be out of date when the handles were reloaded with fewer points.
    if (s >= n || s == 0)
        return;
    // Works on copies, since the signals sent below can make the receivers replace the curve's
    // samples in the middle of the drag.
    QVector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        const QPointF p = curve->sample(size_t(i));
        x[i] = p.x();
        y[i] = p.y();
    }
    const double px = m_plot->canvasMap(curve->xAxis()).invTransform(pos.x());
    const double py = m_plot->canvasMap(curve->yAxis()).invTransform(pos.y());
    if (s == 1) {
        x[1] = px;
        y[1] = 0.0;
    } else if (s == n - 1) {
        x[s] = 100.0;
        y[s] = py;
    } else {
        x[s] = std::max(px, x[s - 1]);
        y[s] = py;
    }
    // Clamped before the comparison with the left points, so a pointer below the zero line lowers
    // them to 0 and not to a negative ink.
    x[s] = clamped(x[s]);
    y[s] = clamped(y[s]);
    // The curve never rises toward the light end across the moved point.
    for (int j = s - 1; j >= 0; --j)
        if (y[j] > y[s]) {
            // With inks 0, 0, 30, 50, 90 and index 3 dragged down to 20, index 2 goes from 30 to
            // 20 and is reported before index 3 itself.
            y[j] = y[s];
            emit sgPointChanged(j, int(x[j]), int(y[j]));
        }
    for (int i = 0; i < n; ++i)
        if (i != s) {
            x[i] = clamped(x[i]);
            y[i] = clamped(y[i]);
        }
    x[0] = std::min(x[0], 99.0);
    if (s < n - 1) {
        // Keeps an inner point at least one unit left of its right neighbour. With that neighbour
        // at tone 100, ink 90, a drag to tone 120, ink 95 is first clamped to 100, 95 and then
        // becomes 99, 89.
        if (x[s] >= x[s + 1] - 1)
            x[s] = x[s + 1] - 1;
        if (y[s] >= y[s + 1])
            y[s] = y[s + 1] - 1;
    }
    // Receivers get whole units, so 47.9 is sent as 47, while the handle keeps its fraction until
    // the handles are next loaded.
    emit sgPointChanged(s, int(x[s]), int(y[s]));
    // The receivers may have reloaded the handles; the moved curve is this one.
    m_plot->setKLPoints(x.constData(), y.constData(), n);
    refreshMarker();
}

void BlackCurvePicker::refreshMarker()
{
    QwtPlotCurve* curve = m_plot->klCurve();
    const int n = curve ? int(curve->dataSize()) : 0;
    // The first two points and the last are never ringed; with fewer than four points there is no
    // ring at all.
    const bool shown = m_selectedPoint >= 2 && m_selectedPoint <= n - 2;
    if (!m_marker) {
        if (!shown)
            return;
        m_marker = new QwtPlotMarker;
        m_marker->setAxes(QwtPlot::xBottom, QwtPlot::yRight);
        m_marker->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::transparent), QPen(Qt::red), QSize(25, 12)));
        m_marker->attach(m_plot);
    }
    // When hidden the marker keeps its own position, so that only a change of visibility counts as
    // a change below.
    const QPointF at = shown ? curve->sample(size_t(m_selectedPoint)) : m_marker->value();
    // Only a change replots: the marker is refreshed after every paint.
    if (m_marker->isVisible() == shown && m_marker->value() == at)
        return;
    m_marker->setValue(at);
    m_marker->setVisible(shown);
    m_plot->replot();
}

// The page's side --------------------------------------------------------------------------------

BlackCurveEditing::BlackCurveEditing(BlackCurvePlot* plot, BlackCurvePicker* picker, PrinterProfileSettingsModel* model)
    : QObject(plot)
    , m_plot(plot)
    , m_model(model)
{
    connect(picker, &BlackCurvePicker::sgAddPoint, this, &BlackCurveEditing::onAddPoint);
    connect(picker, &BlackCurvePicker::sgPointChanged, this, &BlackCurveEditing::onPointChanged);
    connect(picker, &BlackCurvePicker::sgSwitch2CustomMode, this, &BlackCurveEditing::onSwitch2CustomMode);
    connect(plot, &BlackCurvePlot::sgRemovePoint, this, &BlackCurveEditing::onRemovePoint);
    connect(model, &PrinterProfileSettingsModel::sgSelectKLPoint, picker, &BlackCurvePicker::onSelectKLPoint);
    connect(model, &PrinterProfileSettingsModel::sgUpdateCurve, this, &BlackCurveEditing::loadKLPoints);
    // Fills the handles at once, which works only if setupPlot() has already made the curves.
    loadKLPoints();
}

void BlackCurveEditing::onSwitch2CustomMode()
{
    if (m_model->blackCurveType() != 8) {
        m_model->setBlackCurveType(8);
        m_model->onUpdateProfileSettings();
    }
}

void BlackCurveEditing::onAddPoint(int newXvalue, int newYvalue)
{
    // The switch comes first because loadKLPoints() shows points for type 8 only.
    onSwitch2CustomMode();
    m_model->addPoint(newYvalue, newXvalue);
    m_model->updateCurve(0);
}

void BlackCurveEditing::onRemovePoint(int index)
{
    // Also catches -1, which the plot sends when no point is selected.
    if (index <= 1)
        return;
    m_model->removePoint(index);
    m_model->updateCurve(0);
}

void BlackCurveEditing::onPointChanged(int index, int newXvalue, int newYvalue)
{
    // dragPoint() may report index 0 when it lowers the points to the left; the first point stays
    // fixed all the same.
    if (index <= 0)
        return;
    if (index == 1)
        newYvalue = 0;
    if (index == m_model->klPointCount() - 1)
        newXvalue = 100;
    // The model takes ink before tone, hence the reversed arguments.
    m_model->changePoint(index, newYvalue, newXvalue);
    m_model->updateCurve(0);
}

void BlackCurveEditing::loadKLPoints()
{
    QVector<double> tone, ink;
    if (m_model->blackCurveType() == 8)
        for (const BlackCoordinate& p : m_model->klPoints()) {
            tone << p.y();
            ink << p.x();
        }
    // For a preset both arrays are empty, which clears the handles and leaves nothing to grab.
    m_plot->setKLPoints(tone.constData(), ink.constData(), tone.size());
}
