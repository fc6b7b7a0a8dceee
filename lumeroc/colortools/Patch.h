#pragma once

#include "Color.h"
#include "ColorTypeList.h"
#include "MeasuredColor.h"
#include "PatchLocation.h"

#include <QList>
#include <QObject>
#include <QString>

namespace KvCT {

class ColorValue;
class MeasuredColorValue;

// One colour field: its target values, its measured values (one per condition), where it sits and its
// index in its list. The patch owns its values and is their owner.
class Patch : public QObject
{
    Q_OBJECT

public:
    Patch();
    Patch(const Patch& other);
    Patch& operator=(const Patch& other);
    ~Patch() override;

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    PatchLocation& location() { return m_location; }
    const PatchLocation& location() const { return m_location; }
    void setLocation(const PatchLocation& location) { m_location = location; }
    QString sampleName() const { return m_location.sampleName(); }
    void setSampleName(const QString& name) { m_location.setSampleName(name); }
    void setSampleId(int id) { m_location.setSampleId(id); }

    bool addTargetColor(ColorValue* value);
    bool addTargetColorCopy(const ColorValue* value);
    bool setTargetColor(ColorValue* value);
    // Takes the value over in place of the target of the same colour space (appended when there is
    // none) and becomes its owner; false for null.
    bool replaceTargetColor(ColorValue* value);
    bool targetColor(ColorValue*& out) const;
    bool targetColorValue(int colorSpace, ColorValue*& out) const;
    bool targetColorByIndex(int index, ColorValue*& out) const;
    void clearTargetColors();
    int deviceColorCount() const;
    const Color& targetColors() const { return m_targets; }

    bool setMeasuredColor(MeasuredColorValue* value);
    bool insertMeasuredColor(MeasuredColorValue* value);
    bool addMeasuredColor(int condition, ColorValue* value);
    bool addMeasuredColorValue(int condition, ColorValue* value);
    bool setMeasuredColors(const MeasuredColor& measured);
    void clearMeasuredColors();
    bool measuredColor(int condition, MeasuredColorValue*& out) const;
    bool measuredColorByIndex(int index, MeasuredColorValue*& out) const;
    int measurementCount() const { return m_measured.size(); }
    bool findMeasuredColorValue(const ColorTypeList& types, MeasuredColorValue*& out) const;
    void measurementConditions(QList<int>& conditions) const;
    QString measurementConditionsText() const;
    const MeasuredColor& measuredColors() const { return m_measured; }

    void prepareDisplayColors();
    void showPatchViewerDialog();

signals:
    void sgShowPatchViewerDialog(int index);

private:
    Color m_targets;
    MeasuredColor m_measured;
    PatchLocation m_location;
    int m_index = -1;
};

} // namespace KvCT
