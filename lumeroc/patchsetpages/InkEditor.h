#pragma once

#include "DropAreaWidget.h"
#include "PlusNColorInfo.h"

#include <QColor>
#include <QString>

class DravikStyleSliderWidget;
class QLabel;
class QLineEdit;

namespace KvCT {
class LabColorValue;
}

// The extra-ink editor of the printer Patch Set step and of the Patch Set Editor: the name, the L, a
// and b sliders, the swatch and the drop hint, under the same names in both pages' forms. What an
// edited ink does to the page (stored at once or on Apply, redrawn, saved as a default) is each
// page's own; this is the editor's part of it.
class InkEditor
{
public:
    template <typename Form>
    static InkEditor of(const Form& ui)
    {
        return InkEditor(ui._LSlider, ui._ASlider, ui._BSlider, ui._colorLabel, ui._plusNColorNameLineEdit,
                         ui.dropBoxLabel, ui.dropIconLabel);
    }

    // L, a and b on the sliders, without their change signals.
    void setLab(double L, double a, double b) const;
    // The name as typed and the sliders' values, where the user moved them (a value left alone
    // keeps the ink's own: the sliders hold floats, and 48.3 would come back as 48.2999992).
    void readInto(PlusNColor& ink) const;
    // The swatch in the colour toColor gives for the sliders' values as whole numbers.
    void showSwatch(QColor (*toColor)(double L, double a, double b)) const;
    void focusName() const;
    void showDropHint(bool shown) const;

private:
    InkEditor(DravikStyleSliderWidget* L, DravikStyleSliderWidget* a, DravikStyleSliderWidget* b, QLabel* swatch,
              QLineEdit* name, QLabel* dropBox, QLabel* dropIcon);

    DravikStyleSliderWidget* m_L;
    DravikStyleSliderWidget* m_a;
    DravikStyleSliderWidget* m_b;
    QLabel* m_swatch;
    QLineEdit* m_name;
    QLabel* m_dropBox;
    QLabel* m_dropIcon;
};

// The colour an ink's button shows: the ink through sRGB; false when its Lab does not convert.
bool inkButtonColor(const PlusNColor& ink, QColor& color);

// The Lab (D50, 2 degrees) of the first of dropped colours: its spectrum's, or, with acceptLab, the
// Lab it carries. False with error set when it has neither.
bool droppedInkLab(const KvColorVec_t& colors, bool acceptLab, KvCT::LabColorValue& lab, QString& error);
