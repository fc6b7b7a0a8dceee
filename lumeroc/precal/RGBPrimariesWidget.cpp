/*
 * Lets the user choose the target RGB primaries from a combo, and edit them as x,y or u',v'
 * numbers when a custom preset is chosen. m_type holds the choice; switchPage shows the matching
 * editor page and signals whether the choice is custom. Each page has a "use defaults" box that is
 * tied to its six editors both ways: checking it fills the editors, and editing them sets or
 * clears it. The primary getters read the page that m_type names and convert if the other space is
 * asked for. Showing the widget loads choice and numbers from the workflow settings, hiding it
 * writes them back.
 */
#include "RGBPrimariesWidget.h"

#include "RGBPrimaries.h"

#include "Customization.h"
#include "DravikStyleSliderWidget.h"
#include "UVPrimeColorValue.h"
#include "UvPrime.h"
#include "WorkflowSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// x, y of red, green and blue, in the order of the editors and of the stored text. The u',v'
// defaults are converted from these.
const double kDefaultXy[6] = {0.64, 0.33, 0.21, 0.71, 0.15, 0.06};

QLabel* rowLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFixedWidth(180);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Six numbers separated by single blanks, each a number; anything else is no stored value.
bool readSix(const QString& key, double out[6])
{
    // An unset key gives an empty string, which splits into one part and fails the count; a
    // doubled blank gives a seventh, empty part and fails too.
    const QStringList parts = WorkflowSettings::instance()->read(key, QString()).toString().split(QLatin1Char(' '));
    if (parts.size() != 6)
        return false;
    double values[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        values[i] = parts.at(i).toDouble(&ok);
        if (!ok || !std::isfinite(values[i]))
            return false;
    }
    // Copied only after all six have passed, so a failure leaves out untouched.
    std::copy(values, values + 6, out);
    return true;
}

QString sixText(DravikStyleSliderWidget* const editors[6])
{
    QStringList parts;
    for (int i = 0; i < 6; ++i)
        parts << QString::number(double(editors[i]->data()), 'g', 6);
    return parts.join(QLatin1Char(' '));
}

} // namespace

RGBPrimariesWidget::RGBPrimariesWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RGBPrimariesWidget"));
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout_12"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    m_button = new QPushButton(tr("RGB Primaries"), this);
    m_button->setObjectName(QStringLiteral("rgbPrimariesButton"));
    m_button->setCheckable(true);
    m_button->setChecked(true);
    m_button->setFlat(true);
    QFont bold = m_button->font();
    bold.setBold(true);
    bold.setPointSize(11);
    m_button->setFont(bold);
    m_button->setMinimumSize(180, 24);
    m_button->setMaximumHeight(24);
    m_button->setStyleSheet(QStringLiteral("expandablebutton"));
    m_button->setWhatsThis(QStringLiteral("displayrgbprimaries"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("cbColorSpaces"));
    m_combo->setMinimumSize(200, 22);
    m_combo->setWhatsThis(QStringLiteral("displayrgbprimaries"));
    top->addWidget(m_button);
    top->addSpacing(7);
    top->addWidget(m_combo);
    top->addStretch();
    column->addLayout(top);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("customPrimariesStackedWidget"));
    const char* xyNames[6] = {"redxTss", "redyTss", "greenxTss", "greenyTss", "bluexTss", "blueyTss"};
    const char* uvNames[6] = {"reduTss", "redvTss", "greenuTss", "greenvTss", "blueuTss", "bluevTss"};
    const QString xyLabels[6] = {tr("Red x:"), tr("y:"), tr("Green x:"), tr("y:"), tr("Blue x:"), tr("y:")};
    const QString uvLabels[6] = {tr("Red u':"), tr("v':"), tr("Green u':"), tr("v':"), tr("Blue u':"), tr("v':")};
    // Page 0 holds the x,y editors and page 1 the u',v' editors; switchPage relies on this order.
    for (int page = 0; page < 2; ++page) {
        const bool uv = page == 1;
        auto* holder = new QWidget(m_stack);
        holder->setObjectName(uv ? QStringLiteral("uvPrimePage") : QStringLiteral("xyPage"));
        auto* holderLayout = new QHBoxLayout(holder);
        auto* inner = new QWidget(holder);
        inner->setObjectName(uv ? QStringLiteral("uvPrimariesWidget") : QStringLiteral("xyPrimariesWidget"));
        inner->setWhatsThis(QStringLiteral("displayrgbprimaries"));
        holderLayout->addWidget(inner);
        auto* rows = new QVBoxLayout(inner);
        rows->setSpacing(0);
        auto* first = new QHBoxLayout;
        first->setSpacing(0);
        auto* check = new QCheckBox(inner);
        check->setObjectName(uv ? QStringLiteral("chkUseDefaultsUV") : QStringLiteral("chkUseDefaultsXY"));
        first->addWidget(rowLabel(tr("Use defaults:"), uv ? QStringLiteral("label_40") : QStringLiteral("label_41"), inner));
        first->addWidget(check);
        first->addStretch();
        rows->addLayout(first);
        (uv ? m_defaultsUv : m_defaultsXy) = check;
        for (int i = 0; i < 6; ++i) {
            auto* row = new QHBoxLayout;
            row->setSpacing(0);
            auto* editor = new DravikStyleSliderWidget(inner);
            editor->setObjectName(QLatin1String(uv ? uvNames[i] : xyNames[i]));
            editor->setNumDecimal(3);
            editor->setLowerLimit(0.0f);
            editor->setUpperLimit(uv ? 0.6f : 0.9f);
            editor->setMinimumWidth(232);
            editor->setMaximumHeight(22);
            row->addWidget(rowLabel(uv ? uvLabels[i] : xyLabels[i], QStringLiteral("label_%1").arg((uv ? 28 : 34) + i), inner));
            row->addWidget(editor);
            rows->addLayout(row);
            (uv ? m_uv : m_xy)[i] = editor;
            // Connected only after the limits are set. checkDefaults reads all six editors of the
            // page, and a signal sent while the page is being built would find pointers that are
            // not set yet.
            connect(editor, &DravikStyleSliderWidget::dataChanged, this, [this, uv] { checkDefaults(uv); });
        }
        m_stack->addWidget(holder);
    }
    m_stack->setCurrentIndex(0);
    column->addWidget(m_stack);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line_5"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumHeight(10);
    line->setStyleSheet(QStringLiteral("imageline"));
    column->addWidget(line);
    setMouseTracking(true);

    // activated comes only from a choice by the user, not from setCurrentIndex. The setters can
    // therefore move the combo without running this slot, and showEvent has to call it itself.
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, &RGBPrimariesWidget::on_cbColorSpaces_activated);
    connect(m_defaultsXy, &QCheckBox::stateChanged, this, &RGBPrimariesWidget::on_chkUseDefaultsXY_stateChanged);
    connect(m_defaultsUv, &QCheckBox::stateChanged, this, &RGBPrimariesWidget::on_chkUseDefaultsUV_stateChanged);

    m_stack->hide();
    loadColorSpaces();
}

void RGBPrimariesWidget::defaults(bool uv, double out[6])
{
    for (int p = 0; p < 3; ++p) {
        out[2 * p] = kDefaultXy[2 * p];
        out[2 * p + 1] = kDefaultXy[2 * p + 1];
        // For red the denominator is -2 * 0.64 + 12 * 0.33 + 3 = 5.68, so u' = 2.56 / 5.68 = 0.451
        // and v' = 2.97 / 5.68 = 0.523.
        if (uv)
            xyToUv(kDefaultXy[2 * p], kDefaultXy[2 * p + 1], out[2 * p], out[2 * p + 1]);
    }
}

void RGBPrimariesWidget::loadColorSpaces()
{
    m_combo->clear();
    // The preset's identifier goes in as item data, because presets that are not offered leave
    // gaps and a row number does not equal the identifier. Rows follow the map's ascending keys.
    const QMap<int, QString>& names = RGBPrimaries::names();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (Customization::instance()->offersRgbPrimariesPreset(it.key()))
            m_combo->addItem(it.value(), it.key());
}

void RGBPrimariesWidget::switchPage()
{
    const bool custom = m_type == RGBPrimaries::CustomXY || m_type == RGBPrimaries::CustomUV;
    if (custom) {
        m_stack->setCurrentIndex(m_type == RGBPrimaries::CustomXY ? 0 : 1);
        m_stack->show();
    } else {
        m_stack->hide();
    }
    emit sgUseCustomColorSpace(custom);
}

void RGBPrimariesWidget::setRGBPrimaries(const RGBPrimaries& primaries)
{
    m_type = primaries.type();
    // A preset that is not offered gives -1, which empties the combo's selection, while m_type
    // still keeps the type.
    m_combo->setCurrentIndex(m_combo->findData(m_type));
    QPointF points[3];
    // When there are no custom primaries the editors keep their numbers.
    if (primaries.customPrimaries(points[0], points[1], points[2])) {
        for (int p = 0; p < 3; ++p) {
            if (m_type == RGBPrimaries::CustomXY) {
                m_xy[2 * p]->setData(float(points[p].x()));
                m_xy[2 * p + 1]->setData(float(points[p].y()));
            } else {
                // The options keep x,y chromaticities for both custom presets: the u',v' page shows
                // them converted.
                double u = 0, v = 0;
                if (xyToUv(points[p].x(), points[p].y(), u, v)) {
                    m_uv[2 * p]->setData(float(u));
                    m_uv[2 * p + 1]->setData(float(v));
                }
            }
        }
    }
    switchPage();
}

void RGBPrimariesWidget::setPrimariesType(int type)
{
    m_type = type;
    const int index = m_combo->findText(RGBPrimaries::names().value(type));
    // An unknown type has an empty name, which must not be matched against the items. In that
    // case, as for a preset that is not offered, the combo stays where it was, but m_type still
    // takes the new type.
    if (index >= 0 && !RGBPrimaries::names().value(type).isEmpty())
        m_combo->setCurrentIndex(index);
    switchPage();
}

// Gives one primary (0 red, 1 green, 2 blue) in the space asked for. With CustomXY chosen and uv
// true, the first test fails and the second converts the x,y editors with xyToUv. For a preset
// that is not custom it returns false and leaves first and second alone.
bool RGBPrimariesWidget::primaryIn(bool uv, int primary, double& first, double& second) const
{
    DravikStyleSliderWidget* const* own = uv ? m_uv : m_xy;
    DravikStyleSliderWidget* const* other = uv ? m_xy : m_uv;
    if (m_type == (uv ? RGBPrimaries::CustomUV : RGBPrimaries::CustomXY)) {
        first = double(own[2 * primary]->data());
        second = double(own[2 * primary + 1]->data());
        return true;
    }
    if (m_type == (uv ? RGBPrimaries::CustomXY : RGBPrimaries::CustomUV))
        return (uv ? xyToUv : uvToXy)(double(other[2 * primary]->data()), double(other[2 * primary + 1]->data()), first,
                                      second);
    return false;
}

bool RGBPrimariesWidget::primaryXy(int primary, double& x, double& y) const
{
    return primaryIn(false, primary, x, y);
}

bool RGBPrimariesWidget::primaryUv(int primary, double& u, double& v) const
{
    return primaryIn(true, primary, u, v);
}

bool RGBPrimariesWidget::redPrimaryXy(double& x, double& y) const { return primaryXy(0, x, y); }
bool RGBPrimariesWidget::greenPrimaryXy(double& x, double& y) const { return primaryXy(1, x, y); }
bool RGBPrimariesWidget::bluePrimaryXy(double& x, double& y) const { return primaryXy(2, x, y); }
bool RGBPrimariesWidget::redPrimaryUv(double& u, double& v) const { return primaryUv(0, u, v); }
bool RGBPrimariesWidget::greenPrimaryUv(double& u, double& v) const { return primaryUv(1, u, v); }
bool RGBPrimariesWidget::bluePrimaryUv(double& u, double& v) const { return primaryUv(2, u, v); }

bool RGBPrimariesWidget::xyToUv(double x, double y, double& u, double& v)
{
    // Zero here is the denominator of both u' and v'. Within the x,y editors' limits, 0 to 0.9, it
    // is at least 1.2, so this concerns other callers.
    if (-2.0 * x + 12.0 * y + 3.0 == 0.0)
        return false;
    return uvPrimeFromXy(x, y, u, v);
}

bool RGBPrimariesWidget::uvToXy(double u, double v, double& x, double& y)
{
    // The denominator of the way back, zero for example at u' = 0, v' = 0.75. Within the editors'
    // limit of 0.6 it is at least 2.4.
    if (6.0 * u - 16.0 * v + 12.0 == 0.0)
        return false;
    KvCT::UVPrimeColorValue value(QVector<double>{u, v});
    return value.toxy(x, y);
}

void RGBPrimariesWidget::on_cbColorSpaces_activated(int index)
{
    const QVariant item = m_combo->itemData(index);
    // No item (an empty combo): no choice, rather than identifier 0.
    m_type = item.isValid() ? item.toInt() : -1;
    switchPage();
}

void RGBPrimariesWidget::on_chkUseDefaultsXY_stateChanged(int state)
{
    // Only checking acts. Unchecking leaves the numbers in place, which matters because
    // checkDefaults unchecks the box itself when an editor moves away from its default.
    if (state == Qt::Checked)
        useDefaults(false);
}

void RGBPrimariesWidget::on_chkUseDefaultsUV_stateChanged(int state)
{
    if (state == Qt::Checked)
        useDefaults(true);
}

void RGBPrimariesWidget::useDefaults(bool uv)
{
    double values[6];
    defaults(uv, values);
    DravikStyleSliderWidget* const* editors = uv ? m_uv : m_xy;
    for (int i = 0; i < 6; ++i)
        editors[i]->setData(float(values[i]));
    emit sgUseCustomColorSpace(true);
}

void RGBPrimariesWidget::checkDefaults(bool uv)
{
    double values[6];
    defaults(uv, values);
    DravikStyleSliderWidget* const* editors = uv ? m_uv : m_xy;
    bool all = true;
    for (int i = 0; i < 6; ++i)
        all = all && std::fabs(double(editors[i]->data()) - values[i]) < 0.001;
    (uv ? m_defaultsUv : m_defaultsXy)->setChecked(all);
    emit sgUseCustomColorSpace(true);
}

// Replaces the current choice with the stored one, or with the first row if none is stored or it
// is not offered. A type set before the widget is shown is therefore overwritten here.
void RGBPrimariesWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WorkflowSettings* settings = WorkflowSettings::instance();
    const int stored = settings->lastRGBPrimary();
    int index = stored != -1 ? m_combo->findData(stored) : -1;
    if (index < 0)
        index = 0;
    m_combo->setCurrentIndex(index);
    on_cbColorSpaces_activated(index);
    for (int page = 0; page < 2; ++page) {
        const bool uv = page == 1;
        double values[6];
        if (readSix(uv ? QStringLiteral("LastRGBPrimary_uv") : QStringLiteral("LastRGBPrimary_xy"), values)) {
            for (int i = 0; i < 6; ++i)
                (uv ? m_uv : m_xy)[i]->setData(float(values[i]));
            // Called directly so that the box fits the numbers even if no editor reported a
            // change.
            checkDefaults(uv);
        } else {
            (uv ? m_defaultsUv : m_defaultsXy)->setChecked(true);
        }
    }
    // The last word says whether the current choice is custom, like every other emission.
    emit sgUseCustomColorSpace(m_type == RGBPrimaries::CustomXY || m_type == RGBPrimaries::CustomUV);
}

void RGBPrimariesWidget::hideEvent(QHideEvent* event)
{
    WorkflowSettings* settings = WorkflowSettings::instance();
    settings->setLastRGBPrimary(m_type);
    // Both sets are stored whichever preset is chosen, so switching between the two custom pages
    // later finds the numbers of each.
    settings->write(QStringLiteral("LastRGBPrimary_xy"), sixText(m_xy));
    settings->write(QStringLiteral("LastRGBPrimary_uv"), sixText(m_uv));
    QWidget::hideEvent(event);
}
