#include "TrendingCurvePlot.h"

#include "MessageBoxes.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_renderer.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPickDistance = 25;
constexpr int kRedrawDelayMs = 800;

QwtSymbol* ellipse(const QBrush& brush, const QPen& pen, int size)
{
    return new QwtSymbol(QwtSymbol::Ellipse, brush, pen, QSize(size, size));
}

} // namespace

DateScaleDraw::DateScaleDraw(const QDate& base)
    : m_base(base)
{
}

QwtText DateScaleDraw::label(double value) const
{
    return m_base.addDays(static_cast<int>(value)).toString(Qt::SystemLocaleShortDate);
}

TrendingCurvePlot::TrendingCurvePlot(QWidget* parent)
    : QwtPlot(parent)
    , m_removeAction(new QAction(tr("Remove Date"), this))
    , m_curve(new QwtPlotCurve(QStringLiteral("CurveDeltaE")))
    , m_marker(new QwtPlotMarker())
{
    setObjectName(QStringLiteral("_trendingCurvePlot"));
    setEnabled(true);
    setMouseTracking(true);
}

// The curve and the marker are attached items: the plot deletes them.
TrendingCurvePlot::~TrendingCurvePlot() = default;

void TrendingCurvePlot::initPlot()
{
    const bool autoReplot = this->autoReplot();
    setAutoReplot(false);

    auto* grid = new QwtPlotGrid();
    QPen gridPen(Qt::black, 0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    gridPen.setCosmetic(true);
    grid->setMajorPen(gridPen);
    grid->attach(this);

    m_marker->setSymbol(ellipse(Qt::black, QPen(Qt::black), 5));
    m_marker->attach(this);
    m_marker->hide();

    m_curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    m_curve->setPen(QPen(Qt::white));
    m_curve->setYAxis(QwtPlot::yLeft);
    m_curve->setSymbol(ellipse(Qt::white, QPen(Qt::white), 10));
    m_curve->attach(this);

    connect(m_removeAction, &QAction::triggered, this, &TrendingCurvePlot::onRemoveDate);

    canvas()->setMouseTracking(true);
    canvas()->setCursor(Qt::ArrowCursor);
    setCursor(Qt::ArrowCursor);
    setAutoReplot(autoReplot);
}

QDate TrendingCurvePlot::dateFromKey(const QString& key)
{
    if (key.size() > 10) {
        const QStringList parts = key.split(QLatin1Char(' '));
        if (parts.size() > 2)
            return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    }
    return {};
}

void TrendingCurvePlot::setSymbols(int curveSize, int markerSize)
{
    m_curve->setSymbol(ellipse(Qt::white, QPen(Qt::white), curveSize));
    m_marker->setSymbol(ellipse(Qt::black, QPen(Qt::black), markerSize));
}

void TrendingCurvePlot::setTrendData(const QMap<QString, double>& trend)
{
    m_pointKeys.clear();
    m_marker->hide();
    m_pickedIndex = -1;
    m_x.clear();
    m_y.clear();

    const QString first = trend.isEmpty() ? QString() : trend.firstKey();
    if (first.split(QLatin1Char(' ')).size() <= 2) {
        m_curve->setSamples(m_x, m_y);
        setThreshold(m_threshold);
        return;
    }

    const qint64 day0 = dateFromKey(first).toJulianDay();
    for (auto it = trend.cbegin(); it != trend.cend();) {
        const QString key = it.key();
        const QDate date = dateFromKey(key);
        auto last = it;
        for (auto next = std::next(it); next != trend.cend() && dateFromKey(next.key()) == date; ++next)
            last = next;
        m_pointKeys << key;
        m_x << static_cast<double>(date.toJulianDay() - day0);
        m_y << last.value();
        it = std::next(last);
    }

    m_maximumDeltaE = 1.0;
    for (double y : qAsConst(m_y))
        m_maximumDeltaE = std::max(m_maximumDeltaE, y);
    m_maximumDeltaE = std::ceil(m_maximumDeltaE + 1);

    m_curve->setSamples(m_x, m_y);
    setThreshold(m_threshold);
    if (m_pointKeys.size() < 21)
        setSymbols(10, 5);
    else
        setSymbols(5, 2);
    replot();
    update();
    repaint();
}

void TrendingCurvePlot::setThreshold(double threshold)
{
    m_threshold = threshold;
    if (m_maximumDeltaE < 1)
        m_maximumDeltaE = 1;
    const double a = std::clamp(1 - threshold / m_maximumDeltaE, 0.01, 0.99);

    const QString indent = QString(10, QLatin1Char('\t')) + QStringLiteral("  ");
    canvas()->setStyleSheet(QStringLiteral("background: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, ")
                            + indent + QStringLiteral("stop:0     rgba(255, 0, 0, 50), ")
                            + indent + QStringLiteral("stop:%1    rgba(255, 0, 0, 50), ").arg(a - 0.01)
                            + indent + QStringLiteral("stop:%1    rgba(255, 255, 0, 200), ").arg(a)
                            + indent + QStringLiteral("stop:%1    rgba(0, 255, 0, 50), ").arg(a + 0.01)
                            + indent + QStringLiteral("stop:1.0   rgba(0, 255, 0, 50));"));

    plotLayout()->setAlignCanvasToScales(true);

    setAxisTitle(QwtPlot::xBottom, tr("Date"));
    const QDate base = m_pointKeys.isEmpty() ? QDate::currentDate() : dateFromKey(m_pointKeys.first());
    setAxisScaleDraw(QwtPlot::xBottom, new DateScaleDraw(base));
    int span = 1;
    if (!m_pointKeys.isEmpty())
        span = std::max<qint64>(1, dateFromKey(m_pointKeys.last()).toJulianDay() - base.toJulianDay());
    const int step = std::max(1, span / 20);
    setAxisScale(QwtPlot::xBottom, -step, span + step, step);
    setAxisMaxMajor(QwtPlot::xBottom, 1);
    setAxisMaxMinor(QwtPlot::xBottom, 0);
    setAxisLabelRotation(QwtPlot::xBottom, -50.0);
    setAxisLabelAlignment(QwtPlot::xBottom, Qt::AlignLeft | Qt::AlignBottom);

    setAxisTitle(QwtPlot::yLeft, QStringLiteral("\u2206E"));
    double yStep = 1;
    if (m_maximumDeltaE > 100)
        yStep = 10;
    else if (m_maximumDeltaE > 50)
        yStep = 5;
    else if (m_maximumDeltaE > 20)
        yStep = 2;
    setAxisScale(QwtPlot::yLeft, 0, m_maximumDeltaE, yStep);
    replot();
}

bool TrendingCurvePlot::pickPoint(const QPoint& canvasPosition)
{
    m_lastPick = canvasPosition;
    double distance = 0;
    const int index = m_curve->closestPoint(canvasPosition, &distance);
    if (index < 0 || index >= m_x.size() || distance >= kPickDistance)
        return false;

    m_pickedIndex = index;
    const double x = m_x[index], y = m_y[index];
    const QPoint onCanvas(qRound(canvasMap(QwtPlot::xBottom).transform(x)),
                          qRound(canvasMap(QwtPlot::yLeft).transform(y)));
    m_pickedGlobal = canvas()->mapToGlobal(onCanvas);
    m_toolTipText = QStringLiteral("%1 : \u2206E %2")
                        .arg(dateFromKey(m_pointKeys[index]).toString(Qt::TextDate))
                        .arg(y, 0, 'f', 2);
    m_marker->setValue(x, y);
    m_marker->show();
    replot();
    return true;
}

void TrendingCurvePlot::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint onCanvas = canvas()->mapFromGlobal(event->globalPos());
    if (pickPoint(onCanvas))
        QToolTip::showText(m_pickedGlobal, m_toolTipText, this);
    else
        QToolTip::hideText();
    QwtPlot::mouseMoveEvent(event);
}

void TrendingCurvePlot::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        onRemoveDate();
        return;
    }
    QwtPlot::keyPressEvent(event);
}

void TrendingCurvePlot::leaveEvent(QEvent* event)
{
    QToolTip::hideText();
    QwtPlot::leaveEvent(event);
}

void TrendingCurvePlot::contextMenuEvent(QContextMenuEvent* event)
{
    if (!pickPoint(canvas()->mapFromGlobal(event->globalPos())))
        return;
    QMenu menu(this);
    menu.addAction(m_removeAction);
    menu.exec(m_pickedGlobal);
}

void TrendingCurvePlot::showEvent(QShowEvent* event)
{
    m_marker->hide();
    m_pickedIndex = -1;
    QwtPlot::showEvent(event);
}

void TrendingCurvePlot::onRemoveDate()
{
    if (!m_marker->isVisible() || m_pickedIndex < 0 || m_pickedIndex >= m_pointKeys.size())
        return;
    m_dateToRemove = m_pointKeys[m_pickedIndex].left(10);
    const int answer = showQuestionMessage(QApplication::activeWindow(), QCoreApplication::applicationName(),
                                           tr("Do you want to remove %1?").arg(m_toolTipText.left(15)),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    m_marker->hide();
    m_pickedIndex = -1;
    emit sgRemoveDate(m_dateToRemove);
    QTimer::singleShot(kRedrawDelayMs, this, &TrendingCurvePlot::onRedrawMarker);
}

void TrendingCurvePlot::onRedrawMarker()
{
    pickPoint(m_lastPick);
}

// Renders the plot into the chosen PDF file (nothing in the program offers this yet).
void TrendingCurvePlot::onSavePlotAsPDF()
{
    const QString name = QFileDialog::getSaveFileName(nullptr, tr("PDF File Name"), QString(),
                                                      tr("PDF Documents (*.pdf)"));
    if (name.isEmpty())
        return;
    // A landscape A4 page, in millimetres.
    QwtPlotRenderer().renderDocument(this, name, QStringLiteral("pdf"), QSizeF(297, 210), 85);
}
