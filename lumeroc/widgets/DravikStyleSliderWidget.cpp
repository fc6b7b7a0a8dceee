/*
 * Keeps one number in step across a slider, two arrows and a line edit. m_value is the reference:
 * updateControls clamps it and then writes the controls from it. The setters only store and
 * refresh, while arrows, keys, slider steps, slider release and finished typing also emit
 * dataChanged afterwards. The slider holds integers, so scale() converts between value and
 * position.
 */
#include "DravikStyleSliderWidget.h"

#include "ResourcePictures.h"
#include "WidgetResources.h"
#include "ui_DravikStyleSliderWidget.h"

#include <QKeyEvent>
#include <QLocale>

#include <charconv>
#include <cmath>

DravikStyleSliderWidget::DravikStyleSliderWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(new Ui::DravikStyleSliderWidget)
{
    initWidgetResources();
    m_form->setupUi(this);
    connect(m_form->btnUp, &QPushButton::clicked, this, &DravikStyleSliderWidget::on_btnUp_clicked);
    connect(m_form->btnDown, &QPushButton::clicked, this, &DravikStyleSliderWidget::on_btnDown_clicked);
    connect(m_form->horizontalSlider, &QSlider::actionTriggered, this,
            &DravikStyleSliderWidget::on_horizontalSlider_actionTriggered);
    connect(m_form->horizontalSlider, &QSlider::valueChanged, this,
            &DravikStyleSliderWidget::on_horizontalSlider_valueChanged);
    connect(m_form->horizontalSlider, &QSlider::sliderReleased, this,
            &DravikStyleSliderWidget::on_horizontalSlider_sliderReleased);
    connect(m_form->lineEdit, &QLineEdit::editingFinished, this, &DravikStyleSliderWidget::on_lineEdit_editingFinished);
    // The arrows are set here rather than in the form: the pages build many sliders, and each
    // picture is decoded once.
    QIcon down, up;
    addPicture(down, QStringLiteral(":/oxelg2style/Tiny_Arrow_Left.png"));
    addPicture(up, QStringLiteral(":/oxelg2style/Tiny_Arrow_Right.png"));
    m_form->btnDown->setIcon(down);
    m_form->btnUp->setIcon(up);
    // showValue is virtual, but during construction this class's own version runs; an override
    // takes part from the next refresh on.
    updateControls();
    m_actionPending = false;
    m_form->lineEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    setFocusPolicy(Qt::TabFocus);
    // Focus given to the widget lands in the line edit, so keyboard users can type at once.
    setFocusProxy(m_form->lineEdit);
}

DravikStyleSliderWidget::~DravikStyleSliderWidget()
{
    delete m_form;
}

double DravikStyleSliderWidget::scale() const
{
    // Slider positions per unit of the value: 100 with two decimals, 1 with none.
    return std::pow(10.0, m_decimals);
}

float DravikStyleSliderWidget::data() const
{
    // The exact comparison works because clamping assigns the limit itself to m_value.
    if (m_zeroMode && m_value == m_lowerLimit)
        return 0.0f;
    return m_value;
}

double DravikStyleSliderWidget::dataFor(double own) const
{
    const float value = data();
    // Compared as floats, because the caller's double 48.3 never equals the widened float; on a
    // match the caller gets its own double back without loss.
    if (float(own) == value)
        return own;
    // Both conversions are independent of the user's locale.
    char text[32];
    // The argument must stay a float: to_chars then writes the fewest digits that identify that
    // float, "48.3", while the widened double would come out as 48.29999923706055.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double decimal = double(value);
    if (written.ec != std::errc() || std::from_chars(text, written.ptr, decimal).ec != std::errc())
        return double(value);
    return decimal;
}

// Each setter clamps at once, so the order of calls matters: with the default upper limit of 100,
// setData(150) keeps 100, and a later setUpperLimit(200) does not bring 150 back.
void DravikStyleSliderWidget::setData(float data) { changeSetting(m_value, data); }
void DravikStyleSliderWidget::setUpperLimit(float limit) { changeSetting(m_upperLimit, limit); }
void DravikStyleSliderWidget::setLowerLimit(float limit) { changeSetting(m_lowerLimit, limit); }
void DravikStyleSliderWidget::setNumDecimal(int decimals) { changeSetting(m_decimals, decimals); }
void DravikStyleSliderWidget::setUseZeroValueAsFirstValue(bool use) { changeSetting(m_zeroMode, use); }

void DravikStyleSliderWidget::setUseText(bool use)
{
    // Changes the mode without a refresh, as setTextList does with the names; set both before the
    // value, whose setter then shows the right name.
    m_textMode = use;
    m_form->lineEdit->setReadOnly(use);
}

void DravikStyleSliderWidget::updateControls()
{
    if (m_value >= m_upperLimit)
        m_value = m_upperLimit;
    // Checked after the upper limit, so the lower one wins if the two cross. In zero mode the
    // lower limit stands for 0 and real values start one above it: with a limit of 9, a value of 0
    // becomes 9 and shows as 0, while 5 becomes 10.
    if (m_lowerLimit > m_value) {
        if (m_zeroMode)
            m_value = m_value != 0.0f ? m_lowerLimit + 1 : m_lowerLimit;
        else
            m_value = m_lowerLimit;
    }
    m_form->btnUp->setEnabled(!qFuzzyCompare(m_value, m_upperLimit));
    m_form->btnDown->setEnabled(!qFuzzyCompare(m_value, m_lowerLimit));

    const double s = scale();
    QSlider* slider = m_form->horizontalSlider;
    if (m_decimals > 0) {
        slider->setTickInterval(qRound(10 / s));
    } else {
        slider->setTickInterval(1);
        slider->setPageStep(1);
    }
    // Setting the range and position must not count as the user's action.
    const QSignalBlocker blocker(slider);
    // With one decimal, limits 0 to 100 and value 48.3 give the range 0 to 1000 and position 483.
    // Rounding matters, since the float times 10 lies just below 483.
    slider->setRange(qRound(m_lowerLimit * s), qRound(m_upperLimit * s));
    slider->setValue(qRound(m_value * s));
    // The slider's valueChanged is blocked here, so the text has to be written explicitly.
    showValue(m_zeroMode && m_value == m_lowerLimit ? 0.0f : m_value);
}

void DravikStyleSliderWidget::showValue(float value)
{
    if (!m_textMode) {
        QString text = QString::number(double(value), 'f', m_decimals);
        // Only the decimal point is localized and no group separators are added; readText parses
        // with the same locale, so a shown number can be read back.
        text.replace(QLatin1Char('.'), QLocale().decimalPoint());
        m_form->lineEdit->setText(text);
        return;
    }
    const int index = int(value);
    if (index >= 0 && index < m_texts.size())
        m_form->lineEdit->setText(m_texts.at(index));
    else
        m_form->lineEdit->setText(tr("invalid"));
}

bool DravikStyleSliderWidget::readText(float* value) const
{
    bool ok = false;
    const double number = QLocale().toDouble(m_form->lineEdit->text().trimmed(), &ok);
    if (ok && std::isfinite(number))
        *value = float(number);
    return ok && std::isfinite(number);
}

void DravikStyleSliderWidget::step(double delta)
{
    // A step lands on the grid of the shown decimals, so that repeated steps reach a limit exactly.
    const double s = scale();
    // With one decimal, 48.3 plus 0.1 is scaled to about 484, rounded and divided to 48.4. A
    // result beyond a limit is clamped by updateControls before the signal goes out.
    m_value = float(std::round((double(m_value) + delta) * s) / s);
    updateControls();
    emit dataChanged(m_value);
}

void DravikStyleSliderWidget::on_btnUp_clicked()
{
    step(1.0 / scale());
}

void DravikStyleSliderWidget::on_btnDown_clicked()
{
    step(-1.0 / scale());
}

void DravikStyleSliderWidget::keyPressEvent(QKeyEvent* event)
{
    // The line edit has the focus but leaves Up and Down unhandled, so they travel to this parent.
    // The reading is used, not m_value: at a zero-mode limit of 9 it is 0, and Down does nothing.
    const float reading = data();
    if (event->key() == Qt::Key_Up) {
        if (m_upperLimit > reading)
            on_btnUp_clicked();
    } else if (event->key() == Qt::Key_Down) {
        if (reading > m_lowerLimit)
            on_btnDown_clicked();
    }
}

void DravikStyleSliderWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(QCoreApplication::translate("DravikStyleSliderWidget", "Form"));
        m_form->btnDown->setText(QString());
        m_form->btnUp->setText(QString());
    }
}

void DravikStyleSliderWidget::setFocus()
{
    // Hides QWidget::setFocus, which is not virtual: a call through a QWidget pointer moves the
    // focus without selecting the text.
    m_form->lineEdit->setFocus();
    m_form->lineEdit->selectAll();
}

void DravikStyleSliderWidget::on_horizontalSlider_actionTriggered(int action)
{
    // Covers single and page steps. The slider emits this before valueChanged, so the flag is
    // ready when the new position arrives. Dragging is left out, because its value is taken on
    // release.
    if (action >= QAbstractSlider::SliderSingleStepAdd && action <= QAbstractSlider::SliderPageStepSub)
        m_actionPending = true;
}

void DravikStyleSliderWidget::on_horizontalSlider_valueChanged(int value)
{
    // During a drag only the text follows the slider; m_value stays and nothing is emitted. For a
    // step, the text just written is read back, so the stored number is the one shown.
    showValue(float(value / scale()));
    if (!m_actionPending)
        return;
    float number = 0;
    if (m_textMode) {
        number = float(value);
    } else if (!readText(&number)) {
        m_actionPending = false;
        updateControls();
        return;
    }
    setData(number);
    emit dataChanged(m_value);
    m_actionPending = false;
}

void DravikStyleSliderWidget::on_horizontalSlider_sliderReleased()
{
    float number = 0;
    if (m_textMode) {
        // Turns the shown name back into its index. indexOf returns the first match, so the names
        // in the list must differ.
        number = float(m_texts.indexOf(m_form->lineEdit->text()));
    } else if (!readText(&number)) {
        updateControls();
        return;
    }
    setData(number);
    emit dataChanged(m_value);
}

void DravikStyleSliderWidget::on_lineEdit_editingFinished()
{
    QLineEdit* edit = m_form->lineEdit;
    // editingFinished also comes when the focus merely leaves. Typing sets the modified flag and
    // setText clears it, so tabbing through the field emits nothing.
    if (!edit->isModified())
        return;
    edit->setModified(false);
    if (!m_textMode) {
        float number = 0;
        if (!readText(&number)) {
            // Not a number: the stored value shows again and nothing changed.
            updateControls();
            return;
        }
        setData(number);
    }
    emit dataChanged(m_value);
}
