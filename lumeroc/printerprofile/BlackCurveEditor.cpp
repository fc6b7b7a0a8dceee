#include "BlackCurveEditor.h"

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_marker.h>
#include <qwt_symbol.h>

#include <QMouseEvent>
#include <QPen>
#include <QVector>

BlackCurveEditor::BlackCurveEditor(QWidget* parent)
    : QwtPlot(parent)
    , m_curve(new QwtPlotCurve(QStringLiteral("K")))
{
    setObjectName(QStringLiteral("blackCurveEditor"));
    setCanvasBackground(Qt::white);
    setAxisScale(QwtPlot::xBottom, 0, 100, 20);
    setAxisScale(QwtPlot::yLeft, 0, 100, 20);
    setAxisTitle(QwtPlot::yLeft, QStringLiteral("K%"));
    setAxisTitle(QwtPlot::xBottom, tr("Tone %"));
    auto* grid = new QwtPlotGrid;
    grid->setMajorPen(QPen(QColor(220, 220, 220)));
    grid->attach(this);
    m_curve->setPen(QPen(Qt::black, 2));
    m_curve->setRenderHint(QwtPlotItem::RenderAntialiased);
    m_curve->attach(this);
    setMinimumSize(260, 200);
}

BlackCurveEditor::~BlackCurveEditor()
{
    // The plot deletes its attached items (curve, grid, markers and the markers' own symbols).
    m_markers.clear();
}

void BlackCurveEditor::setAxisTitleText(const QString& text)
{
    setAxisTitle(QwtPlot::yLeft, text);
}

void BlackCurveEditor::setCurve(const QList<BlackCoordinate>& samples)
{
    QVector<double> x, y;
    for (const BlackCoordinate& p : samples) {
        x << p.y();   // tone along the bottom
        y << p.x();   // ink up the side
    }
    m_curve->setSamples(x, y);
    replot();
}

int BlackCurveEditor::sampleCount() const
{
    return int(m_curve->dataSize());
}

void BlackCurveEditor::clearMarkers()
{
    for (QwtPlotMarker* marker : qAsConst(m_markers)) {
        marker->detach();
        delete marker;   // frees the symbol it owns
    }
    m_markers.clear();
}

void BlackCurveEditor::setPoints(const QList<BlackCoordinate>& points)
{
    clearMarkers();
    for (const BlackCoordinate& p : points) {
        auto* marker = new QwtPlotMarker;
        // Each marker owns a symbol of its own.
        marker->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::white), QPen(Qt::black, 1.5), QSize(8, 8)));
        marker->setValue(p.y(), p.x());
        marker->attach(this);
        m_markers << marker;
    }
    replot();
}

void BlackCurveEditor::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = canvas()->mapFrom(this, event->pos());
    if (canvas()->rect().contains(at)) {
        const double tone = invTransform(QwtPlot::xBottom, at.x());
        const double ink = invTransform(QwtPlot::yLeft, at.y());
        if (tone >= 0 && tone <= 100 && ink >= 0 && ink <= 100)
            emit sgAddPoint(int(ink), int(tone));
    }
    QwtPlot::mousePressEvent(event);
}
