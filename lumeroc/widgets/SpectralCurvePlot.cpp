/*
 * Sets up a Qwt plot over a fixed wavelength axis and fills it with curves of evenly spaced
 * samples, drawn as steps or as fitted lines depending on the kind. setPlotType comes first: it
 * drops the existing curves and stores the kind that addCurve and setYAxisMaximum consult. Curves
 * from addCurve are kept in a list, apart from the UV overlay, which has its own marker and curve.
 * The curves are attached to the right axis, while the left one carries the labels.
 */
#include "SpectralCurvePlot.h"

#include "SpectralCurve.h"

#include <qwt_color_map.h>
#include <qwt_curve_fitter.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>

#include <QPen>

namespace {
// Sample i stands at 380 + 10 * i, so index 35 falls on 730, the end of the axis.
const double kFirstWavelength = 380.0;
const double kLastWavelength = 730.0;
const double kWavelengthStep = 10.0;

const Qt::GlobalColor kPalette[16] = {Qt::white,    Qt::red,       Qt::green,       Qt::blue,
                                      Qt::cyan,     Qt::magenta,   Qt::yellow,      Qt::lightGray,
                                      Qt::darkRed,  Qt::darkGreen, Qt::darkBlue,    Qt::darkCyan,
                                      Qt::darkMagenta, Qt::darkYellow, Qt::darkGray, Qt::gray};

bool drawsSteps(int kind)
{
    return kind == 1 || kind == 2;
}

// Returns a new map on each call, because the scale widget takes ownership of the one it is given
// and deletes its predecessor.
QwtLinearColorMap* blackToWhite()
{
    return new QwtLinearColorMap(Qt::black, Qt::white);
}
} // namespace

int toEngineColorCorrectionPatchCount(int value)
{
    // 0 to 3 pass unchanged; 4 or -2, for example, gives -1.
    return value >= 0 && value <= 3 ? value : -1;
}

SpectralCurvePlot::SpectralCurvePlot(QWidget* parent)
    : QwtPlot(parent)
{
}

SpectralCurvePlot::~SpectralCurvePlot()
{
    // The curves detach themselves as they are deleted, so the base destructor does not meet them
    // again. The grid and the overlay are left to QwtPlot, which by default deletes the items
    // still attached.
    clearCurves();
}

void SpectralCurvePlot::setSpectrumBackground(bool on)
{
    // Only stored here; the background changes with the next setPlotType.
    m_spectrumBackground = on;
}

void SpectralCurvePlot::setPlotType(int kind, bool showYAxis)
{
    // A repeated set-up starts afresh: the curves drawn so far go, and the one grid is replaced.
    clearCurves();
    m_kind = kind;
    // Holds back redrawing while the many settings below change; the single replot at the end
    // shows them together.
    setAutoReplot(false);

    canvas()->setCursor(Qt::ArrowCursor);
    setCanvasBackground(QBrush(Qt::black));
    if (m_spectrumBackground) {
        canvas()->setStyleSheet(QStringLiteral(
            "background: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(0, 0, 0, 255), "
            "stop:0.3 rgba(0, 0, 255, 255), stop:0.4 rgba(0, 255, 0, 255), stop:0.6 rgba(255, 255, 0, 255), "
            "stop:0.75 rgba(255, 0, 0, 255), stop:1 rgba(0, 0, 0, 255));"));
    } else {
        // Removes the gradient an earlier set-up may have left on the canvas.
        canvas()->setStyleSheet(QString());
    }

    // Deleting a plot item detaches it, and on the first call the pointer is null, which delete
    // accepts.
    delete m_grid;
    m_grid = new QwtPlotGrid();
    m_grid->enableXMin(true);
    m_grid->setMajorPen(QPen(QBrush(Qt::darkGray), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    m_grid->setMinorPen(QPen(QBrush(Qt::lightGray), 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    m_grid->attach(this);

    enableAxis(QwtPlot::yLeft, showYAxis);
    if (showYAxis)
        setAxisLabelRotation(QwtPlot::yLeft, -90.0);

    if (!drawsSteps(kind)) {
        setAxisScale(QwtPlot::yLeft, 0.0, 1.2, 0.2);
        if (m_spectrumBackground) {
            QwtScaleWidget* scale = axisWidget(QwtPlot::yLeft);
            scale->setColorBarEnabled(true);
            scale->setColorMap(QwtInterval(0.0, 1.2), blackToWhite());
        }
    }
    // Major ticks fall on multiples of 100 inside the range: 400, 500, 600 and 700.
    setAxisScale(QwtPlot::xBottom, kFirstWavelength, kLastWavelength, 100.0);
    setAxisScaleEngine(QwtPlot::xBottom, new QwtLinearScaleEngine(10));

    setContextMenuPolicy(Qt::NoContextMenu);
    setAutoReplot(true);
    replot();
}

bool SpectralCurvePlot::addCurve(const QVector<double>& values, const QString& name)
{
    return addCurve(values.constData(), values.size(), name);
}

bool SpectralCurvePlot::addCurve(const double* values, int count, const QString& name)
{
    // Refused before anything is created, so a wrong count leaves the plot as it was.
    if (!values || count != kSampleCount)
        return false;
    // The caller's setting is put back at the end, so adding curves inside a larger batch does not
    // switch automatic redrawing on.
    const bool autoReplotWas = autoReplot();
    setAutoReplot(false);

    auto* curve = new SpectralCurve(name);
    // The index is the number of curves already added: the first is white, the second red, and the
    // seventeenth white again. A name containing M0, M1 or M2 overrides this, with M0 tested
    // first.
    QColor colour = kPalette[m_curves.size() % 16];
    if (name.contains(QLatin1String("M0")))
        colour = Qt::red;
    else if (name.contains(QLatin1String("M1")))
        colour = Qt::magenta;
    else if (name.contains(QLatin1String("M2")))
        colour = Qt::green;
    curve->setPen(colour, 2.0);
    curve->setYAxis(QwtPlot::yRight);
    if (drawsSteps(m_kind)) {
        curve->setStyle(QwtPlotCurve::Steps);
    } else {
        curve->setStyle(QwtPlotCurve::Lines);
        // Fitting would round off steps, so only line curves get a spline. The curve owns the
        // fitter it is given.
        curve->setCurveAttribute(QwtPlotCurve::Fitted, true);
        auto* fitter = new QwtSplineCurveFitter();
        fitter->setFitMode(QwtSplineCurveFitter::Auto);
        curve->setCurveFitter(fitter);
    }
    curve->attach(this);
    QVector<QPointF> samples;
    samples.reserve(kSampleCount);
    for (int i = 0; i < kSampleCount; ++i)
        samples.append(QPointF(kFirstWavelength + kWavelengthStep * i, values[i]));
    // The points were copied out of values, so the caller's array need not outlive this call.
    curve->setSamples(samples);

    onShowCurve(curve, true);
    m_curves.append(curve);
    setAutoReplot(autoReplotWas);
    // Restoring the flag does not redraw by itself, so the new curve needs this explicit call.
    replot();
    return true;
}

void SpectralCurvePlot::clearCurves()
{
    // The list is emptied before the first curve is deleted, so m_curves never holds a dangling
    // pointer. The overlay curve is not in it and survives.
    const QList<QwtPlotCurve*> curves = std::move(m_curves);
    m_curves.clear();
    for (QwtPlotCurve* curve : curves)
        delete curve; // detaches itself
}

double SpectralCurvePlot::stepForMaximum(double maximum)
{
    // The step of the first limit below the maximum, largest limit first.
    static const struct {
        double limit;
        double step;
    } kSteps[] = {{100, 20}, {50, 10}, {25, 5}, {10, 2}, {5, 1}, {2, 0.5}};
    // The comparison is strict: 120 gives a step of 20, exactly 100 gives 10, and 1.2 passes every
    // limit and gets 0.2.
    for (const auto& s : kSteps)
        if (maximum > s.limit)
            return s.step;
    return 0.2;
}

void SpectralCurvePlot::setYAxisMaximum(double maximum)
{
    const double step = stepForMaximum(maximum);
    setAxisScale(QwtPlot::yLeft, 0.0, maximum, step);
    // Line curves are scaled by the right axis, so it gets the same range to keep the left labels
    // true for them. The colour bar's interval has to follow too.
    if (!drawsSteps(m_kind)) {
        setAxisScale(QwtPlot::yRight, 0.0, maximum, step);
        axisWidget(QwtPlot::yLeft)->setColorMap(QwtInterval(0.0, maximum), blackToWhite());
    }
}

void SpectralCurvePlot::showUvOverlay(bool on)
{
    const bool exists = m_uvMarker && m_uvCurve;
    // Returns when the state already fits: both parts exist for on, or neither for off. If just
    // one exists, the code goes on and either removes it or rebuilds the pair.
    if (exists == on && (exists || (!m_uvMarker && !m_uvCurve)))
        return;
    if (!on) {
        delete m_uvMarker;
        delete m_uvCurve;
        // Reset to null, since the test above takes a non-null pointer as an existing part.
        m_uvMarker = nullptr;
        m_uvCurve = nullptr;
        return;
    }
    delete m_uvMarker;
    delete m_uvCurve;

    m_uvMarker = new QwtPlotMarker(QString());
    m_uvMarker->setLineStyle(QwtPlotMarker::HLine);
    m_uvMarker->setLabelAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_uvMarker->setLinePen(QPen(QBrush(Qt::magenta), 0, Qt::DashDotLine, Qt::SquareCap, Qt::BevelJoin));
    // The marker takes ownership of its symbol, as the curve below does of its symbol and fitter.
    m_uvMarker->setSymbol(new QwtSymbol(QwtSymbol::Diamond, QBrush(Qt::magenta), QPen(Qt::magenta), QSize(10, 10)));
    m_uvMarker->attach(this);

    m_uvCurve = new SpectralCurve(QStringLiteral("UV ON"));
    m_uvCurve->setPen(QPen(Qt::magenta));
    // Same axis as the curves from addCurve, so the overlay shares their scale.
    m_uvCurve->setYAxis(QwtPlot::yRight);
    m_uvCurve->setCurveAttribute(QwtPlotCurve::Fitted, true);
    auto* fitter = new QwtSplineCurveFitter();
    fitter->setFitMode(QwtSplineCurveFitter::Auto);
    m_uvCurve->setCurveFitter(fitter);
    m_uvCurve->setSymbol(new QwtSymbol(QwtSymbol::Diamond, QBrush(Qt::magenta), QPen(Qt::transparent), QSize(5, 5)));
    m_uvCurve->attach(this);
    onShowCurve(m_uvCurve, true);
}

void SpectralCurvePlot::onShowCurve(QwtPlotItem* item, bool on)
{
    if (!item)
        return;
    item->setVisible(on);
    // With a legend the plot is redrawn at once; without one, redrawing is left to the automatic
    // replot or the caller, as in addCurve.
    if (legend())
        replot();
}

void SpectralCurvePlot::onMoved(QPoint)
{
}

void SpectralCurvePlot::onPrintPlot()
{
}

void SpectralCurvePlot::onSavePlotAsPDF()
{
}
