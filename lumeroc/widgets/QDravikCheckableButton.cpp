/*
 * Paints a checkable push button from two pixmaps, a well at the origin and a knob over it whose x
 * follows the checked state. Clicking and toggling stay with QPushButton.
 */
#include "QDravikCheckableButton.h"
#include "WidgetResources.h"

#include <QPainter>

namespace {
const char* const kLockWell = ":/oxelg2style/dravikcheckablebutton/Lock-state-well-35x16.png";
const char* const kSwitchWell = ":/oxelg2style/dravikcheckablebutton/Switch-well.png";
const char* const kKnob = ":/oxelg2style/dravikcheckablebutton/Lock-state-button-14x14.png";
const char* const kKnobHovered = ":/oxelg2style/dravikcheckablebutton/Lock-state-button-pushed-14x14.png";
} // namespace

QDravikCheckableButton::QDravikCheckableButton(QWidget* parent)
    : QPushButton(parent)
{
    initWidgetResources();
    setCheckable(true);
    // Makes Qt repaint on mouse enter and leave, without which the knob picture chosen by
    // underMouse() would lag behind.
    setAttribute(Qt::WA_Hover);
    m_lockWell = true;
}

QDravikCheckableButton::~QDravikCheckableButton() = default;

void QDravikCheckableButton::setLockWell(bool lockWell)
{
    m_lockWell = lockWell;
    repaint();
}

void QDravikCheckableButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPixmap(0, 0, QPixmap(m_lockWell ? kLockWell : kSwitchWell));
    // At x = 19 the 14 px knob ends at 33 of 35; y = 1 centres it in the 16 px height.
    painter.drawPixmap(knobX(isChecked()), 1, QPixmap(underMouse() ? kKnobHovered : kKnob));
}
