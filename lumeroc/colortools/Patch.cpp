/*
 * Keeps the target and measured colours of one field and makes the patch the owner of whatever is
 * stored in it. Most calls pass through to the two lists, then set the owner, which the lists do
 * not do when they take a value. Measured colours are kept by condition, and storing one deletes
 * the earlier value of the same condition, so pointers obtained before may dangle. The remaining
 * code readies colours for display on the screens and asks the active window to open a viewer.
 */
#include "Patch.h"

#include "ColorValue.h"
#include "DeviceDependentColorValue.h"
#include "MeasuredColorValue.h"
#include "MeasurementConditionNames.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <memory>

namespace KvCT {

Patch::Patch() = default;

Patch::Patch(const Patch& other)
    : QObject()
{
    *this = other;
}

Patch& Patch::operator=(const Patch& other)
{
    if (this == &other)
        return *this;
    m_index = other.m_index;
    m_location = other.m_location;
    m_targets = other.m_targets;
    m_measured = other.m_measured;
    // Copied measurements come without an owner, so both lists have to be pointed at this patch
    // and not at the source's.
    m_targets.setOwner(this);
    m_measured.setOwner(this);
    return *this;
}

Patch::~Patch()
{
    // Emptying the lists here deletes the values while the patch they point back to is still
    // whole.
    m_measured.clear();
    m_targets.clear();
}

bool Patch::addTargetColor(ColorValue* value)
{
    if (!m_targets.append(value))
        return false;
    value->setOwner(this);
    return true;
}

bool Patch::addTargetColorCopy(const ColorValue* value)
{
    return value && addTargetColor(value->clone());
}

bool Patch::setTargetColor(ColorValue* value)
{
    if (!value)
        return false;
    value->setOwner(this);
    // A clone is stored and the value passed in is not taken over, in contrast to
    // replaceTargetColor. Its owner has nevertheless been set to this patch.
    ColorValue* copy = value->clone();
    if (!copy)
        return false;
    m_targets.replaceColorValue(copy);
    return true;
}

bool Patch::replaceTargetColor(ColorValue* value)
{
    if (!m_targets.replaceColorValue(value))
        return false;
    value->setOwner(this);
    return true;
}

bool Patch::targetColor(ColorValue*& out) const
{
    return m_targets.first(out);
}

bool Patch::targetColorValue(int colorSpace, ColorValue*& out) const
{
    return m_targets.colorValue(colorSpace, out);
}

bool Patch::targetColorByIndex(int index, ColorValue*& out) const
{
    // Out is set to null for an index outside the list.
    out = index >= 0 && index < m_targets.size() ? m_targets.at(index) : nullptr;
    return out != nullptr;
}

void Patch::clearTargetColors()
{
    m_targets.clear();
}

int Patch::deviceColorCount() const
{
    int count = 0;
    for (ColorValue* value : m_targets)
        count += dynamic_cast<DeviceDependentColorValue*>(value) ? 1 : 0;
    return count;
}

bool Patch::setMeasuredColor(MeasuredColorValue* value)
{
    if (!value)
        return false;
    // The result can be ignored, because insert refuses only null and that was ruled out above.
    m_measured.insert(value);
    value->setOwner(this);
    return true;
}

bool Patch::insertMeasuredColor(MeasuredColorValue* value)
{
    // Null counts as nothing to insert and succeeds, whereas setMeasuredColor reports it as a
    // failure.
    return !value || setMeasuredColor(value);
}

// Replaces the whole measurement of the condition. If M1 holds Spectral and Lab, adding a Lab this
// way leaves Lab alone; addMeasuredColorValue would exchange the Lab and keep the spectrum.
bool Patch::addMeasuredColor(int condition, ColorValue* value)
{
    std::unique_ptr<MeasuredColorValue> measured(new MeasuredColorValue(condition, this));
    if (!measured->addColorValue(value))
        return false;
    return setMeasuredColor(measured.release());
}

bool Patch::addMeasuredColorValue(int condition, ColorValue* value)
{
    MeasuredColorValue* measured = nullptr;
    if (m_measured.measuredColorValue(condition, measured))
        return measured->setColorValue(value);
    return addMeasuredColor(condition, value);
}

bool Patch::setMeasuredColors(const MeasuredColor& measured)
{
    // Passing this patch's own list is harmless, since the assignment returns early for it.
    m_measured = measured;
    m_measured.setOwner(this);
    return true;
}

void Patch::clearMeasuredColors()
{
    m_measured.clear();
}

bool Patch::measuredColor(int condition, MeasuredColorValue*& out) const
{
    return m_measured.measuredColorValue(condition, out);
}

bool Patch::measuredColorByIndex(int index, MeasuredColorValue*& out) const
{
    return m_measured.at(index, out);
}

bool Patch::findMeasuredColorValue(const ColorTypeList& types, MeasuredColorValue*& out) const
{
    return m_measured.findMeasuredColorValue(types, out);
}

void Patch::measurementConditions(QList<int>& conditions) const
{
    conditions.clear();
    // The codes follow the order in which conditions were first stored, not their numeric order.
    for (const MeasuredColorValue* value : m_measured)
        conditions << value->measurementCondition();
}

QString Patch::measurementConditionsText() const
{
    QList<int> conditions;
    measurementConditions(conditions);
    // Uses the short names: conditions 0 and 1 give "M0/M1", and a patch without measurements
    // gives an empty text.
    return measurementConditionNameList(conditions, 2).join("/");
}

void Patch::prepareDisplayColors()
{
    const int screens = QGuiApplication::screens().size();
    for (int screen = 0; screen < screens; ++screen) {
        // The returned colour is not used; the call is made for each value and screen index ahead
        // of painting.
        for (ColorValue* value : m_targets)
            value->displayRGB(screen);
        for (MeasuredColorValue* measured : m_measured) {
            for (ColorValue* value : measured->colorValues())
                value->displayRGB(screen);
        }
    }
}

void Patch::showPatchViewerDialog()
{
    QWidget* window = QApplication::activeWindow();
    if (!window)
        return;
    // String-based connect checks the slot at run time, so a window without
    // onShowPatchViewerDialog makes it fail and nothing is emitted.
    if (!connect(this, SIGNAL(sgShowPatchViewerDialog(int)), window, SLOT(onShowPatchViewerDialog(int))))
        return;
    if (m_index >= 0)
        emit sgShowPatchViewerDialog(m_index);
    // The connection lasts for this call only. Left in place, the next call would add a second one
    // and the window would be notified twice.
    disconnect(this, SIGNAL(sgShowPatchViewerDialog(int)), window, SLOT(onShowPatchViewerDialog(int)));
}

} // namespace KvCT
