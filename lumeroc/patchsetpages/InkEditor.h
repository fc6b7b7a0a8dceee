#pragma once

#include "DropAreaWidget.h"
#include "PlusNColorInfo.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>

class DravikStyleSliderWidget;
class KvGlossyButton;
class KvShrinkWidget;
class QLabel;
class QLineEdit;
class QObject;

namespace KvCT {
class LabColorValue;
}

// The extra-ink editor of the printer Patch Set step and of the Patch Set Editor: the four ink
// buttons, the editor panel with the name, the L, a and b sliders, the swatch and the drop hint,
// under the same names in both pages' forms. What an edited ink does to the page (stored at once or
// on Apply, redrawn, saved as a default) is each page's own; this is the editor's part of it.
class InkEditor
{
public:
    using LabToColor = QColor (*)(double L, double a, double b);

    // The editor of a page's form; its swatch shows the sliders' colour through swatchColor.
    template <typename Form>
    static InkEditor of(const Form& ui, LabToColor swatchColor)
    {
        return InkEditor({ui._5Button, ui._6Button, ui._7Button, ui._8Button}, ui._plusNColorWidget, ui._LSlider,
                         ui._ASlider, ui._BSlider, ui._colorLabel, ui._plusNColorNameLineEdit, ui.dropBoxLabel,
                         ui.dropIconLabel, swatchColor);
    }

    // The button of ink 1 to 4; null for another index.
    KvGlossyButton* button(int index) const;
    // A click on an ink's button calls opened with the ink (1 to 4), for as long as context lives.
    void onInkClicked(QObject* context, const std::function<void(int)>& opened) const;
    // The ink's button in the ink's colour through sRGB; false (the button as it was) when its Lab
    // does not convert.
    bool paintButton(const PlusNColor& ink) const;
    // Opens the panel on ink: its L, a and b and name, the swatch, the name focused; the drop hint
    // shown while the ink is untouched (its position's default).
    void open(const PlusNColor& ink, bool untouched) const;
    // Closes the panel, every ink button enabled.
    void close() const;
    // A slider moved: the swatch follows, the drop hint goes.
    void slidersMoved() const;
    // A dropped colour's L*a*b* onto the sliders, the swatch following, the name focused, the hint gone.
    void takeDropped(const KvCT::LabColorValue& lab) const;

    // L, a and b on the sliders, without their change signals.
    void setLab(double L, double a, double b) const;
    // The name as typed and the sliders' values, where the user moved them (a value left alone
    // keeps the ink's own: the sliders hold floats, and 48.3 would come back as 48.2999992).
    void readInto(PlusNColor& ink) const;
    // The swatch in the page's colour for the sliders' values as whole numbers.
    void showSwatch() const;
    void focusName() const;
    void showDropHint(bool shown) const;

private:
    InkEditor(std::array<KvGlossyButton*, 4> buttons, KvShrinkWidget* panel, DravikStyleSliderWidget* L,
              DravikStyleSliderWidget* a, DravikStyleSliderWidget* b, QLabel* swatch, QLineEdit* name, QLabel* dropBox,
              QLabel* dropIcon, LabToColor swatchColor);

    std::array<KvGlossyButton*, 4> m_buttons;
    KvShrinkWidget* m_panel;

    DravikStyleSliderWidget* m_L;
    DravikStyleSliderWidget* m_a;
    DravikStyleSliderWidget* m_b;
    QLabel* m_swatch;
    QLineEdit* m_name;
    QLabel* m_dropBox;
    QLabel* m_dropIcon;
    LabToColor m_swatchColor;
};

// The colour an ink's button shows: the ink through sRGB; false when its Lab does not convert.
bool inkButtonColor(const PlusNColor& ink, QColor& color);

// The Lab (D50, 2 degrees) of the first of dropped colours: its spectrum's, or, with acceptLab, the
// Lab it carries. False with error set when it has neither.
bool droppedInkLab(const KvColorVec_t& colors, bool acceptLab, KvCT::LabColorValue& lab, QString& error);
