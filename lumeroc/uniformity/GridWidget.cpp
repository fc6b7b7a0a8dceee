/*
 * Turns the readings of each measured cell into captioned texts and a tint, and lays them out as
 * frames. buildGrid first reads the middle cell as the reference, then gives each cell a
 * short-lived GridWidgetItem with the tolerances and that reference, and addCell turns the item's
 * rows into labels. Grey level, value kinds and tolerances are read only during that call, so they
 * must be set before it. The labels hold finished text, so later changes to the cell list do not
 * reach them.
 */
#include "GridWidget.h"

#include "ColorValue.h"
#include "MeasuredColorValue.h"
#include "UVPrimeColorValue.h"
#include "XYZColorValue.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

const QString GridWidgetItem::kDefaultStyle = QStringLiteral("background-color: rgb(255, 255, 255); color: rgb(90, 90, 90);");
const QString GridWidgetItem::kPassStyle = QStringLiteral("background-color: rgba(0, 255, 0, 50); color: rgb(50, 50, 50);");
const QString GridWidgetItem::kFailStyle = QStringLiteral("background-color: rgba(255, 0, 0, 50); color: rgb(50, 50, 50);");
const QString GridWidgetItem::kTransparentStyle = QStringLiteral("background-color: transparent;");

namespace {

// The value readers below go through here, so a missing cell, grey level, reading or XYZ value all
// end as false. The long condition relies on short-circuiting: each pointer is tested before the
// next step uses it.
bool xyzOf(const QMap<int, KvCT::Patch>* cell, int greyLevel, KvCT::XYZColorValue*& out,
           KvCT::MeasuredColorValue** measuredOut = nullptr)
{
    if (!cell)
        return false;
    const auto patch = cell->constFind(greyLevel);
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    out = nullptr;
    if (patch == cell->constEnd() || !patch->measuredColor(5, measured) || !measured
        || !measured->colorValue(KV_CS_XYZ, value) || !value || !value->asXYZ(out) || !out)
        return false;
    if (measuredOut)
        *measuredOut = measured;
    return true;
}

} // namespace

GridWidgetItem::GridWidgetItem(const QMap<int, KvCT::Patch>* cell)
    : m_cell(cell)
{
}

bool GridWidgetItem::luminance(int greyLevel, int& out) const
{
    KvCT::XYZColorValue* xyz = nullptr;
    if (!xyzOf(m_cell, greyLevel, xyz))
        return false;
    // Cut to a whole number, not rounded: 118.6 becomes 118. The luminance reference and the
    // differences are worked out from these whole numbers too.
    out = int(xyz->Y());
    return true;
}

bool GridWidgetItem::colorTemperature(int greyLevel, double& out) const
{
    KvCT::XYZColorValue* xyz = nullptr;
    KvCT::MeasuredColorValue* measured = nullptr;
    double kelvin = -1;
    // A temperature of -1 counts as none, even when the call itself succeeds; the unset reference
    // uses the same value.
    if (!xyzOf(m_cell, greyLevel, xyz, &measured) || !measured->colorTemperature(kelvin) || kelvin == -1)
        return false;
    out = kelvin;
    return true;
}

bool GridWidgetItem::uvPrime(int greyLevel, double& u, double& v) const
{
    KvCT::XYZColorValue* xyz = nullptr;
    KvCT::UVPrimeColorValue prime;
    if (!xyzOf(m_cell, greyLevel, xyz) || !xyz->toUVPrime(prime))
        return false;
    u = prime.uPrime();
    v = prime.vPrime();
    return true;
}

bool GridWidgetItem::luminanceDeltaPercent(int greyLevel, double& out) const
{
    int y = 0;
    // Covers both the unset reference (-1) and a real one below 1 that was cut to 0, which would
    // otherwise be a division by zero.
    if (m_referenceLuminance <= 0 || !luminance(greyLevel, y))
        return false;
    // The sign is dropped, so brighter and darker cells count alike: 112 against a reference of
    // 118 gives 6 / 118 * 100, about 5.08.
    out = std::abs(double(y - m_referenceLuminance)) / double(m_referenceLuminance) * 100.0;
    return true;
}

bool GridWidgetItem::colorTemperatureDelta(int greyLevel, double& out) const
{
    double kelvin = 0;
    if (m_referenceTemperature == -1.0 || !colorTemperature(greyLevel, kelvin))
        return false;
    // Signed, unlike the other two differences: 6300 against a reference of 6500 gives -200, and
    // the minus is shown.
    out = kelvin - m_referenceTemperature;
    return true;
}

bool GridWidgetItem::uvPrimeDelta(int greyLevel, double& out) const
{
    double u = 0, v = 0;
    // The u' and v' references start at 0 and have no unset value of their own, so the luminance
    // reference, handed over together with them, tells whether there is one.
    if (m_referenceLuminance == -1 || !uvPrime(greyLevel, u, v))
        return false;
    out = std::hypot(u - m_referenceU, v - m_referenceV);
    return true;
}

// The rows are keyed by caption, so a cell lists them in caption order rather than in the order of
// types, and kinds with the same caption share one row.
void GridWidgetItem::fillValues(const QList<int>& types, int greyLevel, QMap<QString, QString>& rows)
{
    rows.clear();
    for (int type : types)
        addValue(type, greyLevel, rows);
}

void GridWidgetItem::addValue(int type, int greyLevel, QMap<QString, QString>& rows)
{
    QString label = tr("n/a"), value = tr("n/a");
    // The centre is the reference itself, so its caption and value are blank and it only turns
    // green once its difference can be computed. In other cells a missing difference keeps the
    // caption with "n/a" and leaves the style as it was.
    auto difference = [&](const char* text, bool found, double delta, double tolerance, const QString& shown) {
        if (m_centre) {
            label.clear();
            value.clear();
            if (found)
                m_cellStyle = kPassStyle;
            return;
        }
        label = tr(text);
        if (!found)
            return;
        value = shown;
        // A difference equal to the tolerance passes. The uncut figure is compared: with a
        // luminance tolerance of 5, a difference of 5.08 is red although its text reads 5%.
        m_cellStyle = std::abs(delta) > tolerance ? kFailStyle : kPassStyle;
    };
    switch (type) {
    case Luminance: {
        label = tr("Luminance:");
        int y = 0;
        if (luminance(greyLevel, y))
            value = QString::number(y);
        break;
    }
    case ColorTemperature: {
        label = tr("Kelvin:");
        double kelvin = 0;
        if (colorTemperature(greyLevel, kelvin))
            value = QString::number(kelvin, 'g', 6);
        break;
    }
    case UVPrime: {
        label = tr("u'v':");
        double u = 0, v = 0;
        if (uvPrime(greyLevel, u, v))
            value = QStringLiteral("%1, %2").arg(u, 0, 'f', 3).arg(v, 0, 'f', 3);
        break;
    }
    case LuminanceDelta: {
        double delta = 0;
        const bool found = luminanceDeltaPercent(greyLevel, delta);
        difference("Luminance % \u2206:", found, delta, m_luminanceTolerance,
                   QString::number(int(delta)) + QLatin1Char('%'));
        break;
    }
    case ColorTemperatureDelta: {
        double delta = 0;
        const bool found = colorTemperatureDelta(greyLevel, delta);
        difference("Kelvin \u2206:", found, delta, m_temperatureTolerance, QString::number(delta, 'g', 6));
        break;
    }
    case UVPrimeDelta: {
        double delta = 0;
        const bool found = uvPrimeDelta(greyLevel, delta);
        difference("u'v' \u2206:", found, delta, m_uvTolerance, QString::number(delta, 'g', 6));
        break;
    }
    // An unknown kind still gets a row, with "n/a" as both caption and value.
    default:
        break;
    }
    rows.insert(label, value);
}

GridWidget::GridWidget(QWidget* parent, const QList<QMap<int, KvCT::Patch>>* cells)
    : QWidget(parent)
    , m_layout(new QGridLayout(this))
    , m_cells(cells)
{
    m_layout->setSpacing(1);
    setStyleSheet(GridWidgetItem::kTransparentStyle);
}

GridWidget::~GridWidget() = default;

// Returns true only when the centre has all three values. Otherwise buildGrid hands no reference
// to any item, so differences are never taken against half of one.
bool GridWidget::computeReference(const QMap<int, KvCT::Patch>& centre)
{
    GridWidgetItem item(&centre);
    int y = 0;
    double kelvin = 0, u = 0, v = 0;
    if (!item.luminance(m_greyLevel, y))
        return false;
    m_referenceLuminance = y;
    if (!item.colorTemperature(m_greyLevel, kelvin))
        return false;
    m_referenceTemperature = kelvin;
    if (!item.uvPrime(m_greyLevel, u, v))
        return false;
    m_referenceU = u;
    m_referenceV = v;
    return true;
}

void GridWidget::buildGrid()
{
    if (!m_cells || m_cells->isEmpty())
        return;
    // Nine cells give (9 - 1) / 2 = 4, the middle of a 3 x 3 grid whether listed by rows or by
    // columns; 25 cells give 12.
    const int centre = (m_cells->size() - 1) / 2;
    const bool reference = computeReference(m_cells->at(centre));
    for (int i = 0; i < m_cells->size(); ++i) {
        GridWidgetItem item(&m_cells->at(i));
        item.setColorTemperatureTolerance(m_temperatureTolerance);
        item.setLuminanceTolerance(m_luminanceTolerance);
        item.setUVTolerance(m_uvTolerance);
        item.setCenter(i == centre);
        if (reference) {
            item.setReferenceLuminance(m_referenceLuminance);
            item.setReferenceColorTemperature(m_referenceTemperature);
            item.setReferenceUVPrime(m_referenceU, m_referenceV);
        }
        const auto patch = m_cells->at(i).constFind(m_greyLevel);
        // A cell without a patch of this grey level has no place: it is not shown.
        if (patch == m_cells->at(i).constEnd())
            continue;
        // The place comes from the patch, not from the index, so the list order decides only which
        // cell is the centre.
        addCell(item, patch->location().row(), patch->location().column());
    }
}

// The frame is a child of the grid and the labels are children of the frame, so Qt deletes them
// with the widget.
void GridWidget::addCell(GridWidgetItem& item, int row, int column)
{
    auto* frame = new QFrame(this);
    auto* outer = new QHBoxLayout(frame);
    outer->setObjectName(QStringLiteral("horizontalLayout_14"));
    const QMargins margins = outer->contentsMargins();
    outer->setContentsMargins(0, margins.top(), 5, margins.bottom());
    outer->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* column_ = new QVBoxLayout;
    outer->addLayout(column_);
    outer->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column_->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    QMap<QString, QString> rows;
    // Must come before cellStyle() is read below, because filling the rows also chooses the tint.
    item.fillValues(m_valueTypes, m_greyLevel, rows);
    // Each value below its caption: a cell of a grid of many is narrow, and a value beside its
    // caption ("u'v': 0.190, 0.198") would be cut.
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        auto* label = new QLabel(it.key(), frame);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        // The frame's style has no selector and so reaches its child labels; without a transparent
        // background of their own they would paint the translucent tint a second time behind the
        // text.
        label->setStyleSheet(GridWidgetItem::kTransparentStyle);
        auto* value = new QLabel(it.value(), frame);
        value->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        value->setStyleSheet(GridWidgetItem::kTransparentStyle);
        column_->addWidget(label);
        column_->addWidget(value);
    }
    column_->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    frame->setStyleSheet(item.cellStyle());
    m_layout->addWidget(frame, row, column);
}
