#pragma once

class DravikStyleSliderWidget;
class DropAreaWidget;
class KvGlossyButton;
class KvShrinkWidget;
class LockLabel;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The widgets of the "Printer color setup" section that the Patch Set page's form and the Patch
// Set Editor's form both show under the same object names: the printer's ink chips, the four
// extra-ink buttons and the editor of one extra ink (drop zone, name, L, a and b sliders, Apply
// and Cancel), with their texts. Each form lays the section out in its own column (their margins
// differ), so the building stays with the forms; the four extra-ink buttons and the
// drop zone are alike in both.
class InkSetupFormWidgets
{
public:
    // The section's texts (one translation for both forms).
    void retranslateInkSetup();
    // The four extra-ink buttons ("+", 45 x 45, the section's help) on the ink chips' widget, added
    // to the chips' row in their order.
    void addExtraInkButtons(QBoxLayout* chips);
    // The extra ink's drop zone on the ink editor (colorLabelWidget: the colour, the drop picture,
    // the drop area and its text), for the form to place.
    void addDropZone();

    QWidget* _colorSpaceIndicatorWidget = nullptr;
    QLabel* _inkSetupLabel = nullptr;
    KvShrinkWidget* _inkSetupWidget = nullptr;
    QLabel* lblR = nullptr;
    QLabel* lblG = nullptr;
    QLabel* lblB = nullptr;
    LockLabel* lblC = nullptr;
    LockLabel* lblM = nullptr;
    LockLabel* lblY = nullptr;
    LockLabel* lblK = nullptr;
    KvGlossyButton* _5Button = nullptr;
    KvGlossyButton* _6Button = nullptr;
    KvGlossyButton* _7Button = nullptr;
    KvGlossyButton* _8Button = nullptr;
    KvShrinkWidget* _plusNColorWidget = nullptr;
    QWidget* colorLabelWidget = nullptr;
    QLabel* _colorLabel = nullptr;
    QLabel* dropIconLabel = nullptr;
    DropAreaWidget* dropAreaWidget = nullptr;
    QLabel* dropBoxLabel = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* _plusNColorNameLineEdit = nullptr;
    QLabel* label_14 = nullptr;
    QLabel* label_15 = nullptr;
    QLabel* label_3 = nullptr;
    DravikStyleSliderWidget* _LSlider = nullptr;
    DravikStyleSliderWidget* _ASlider = nullptr;
    DravikStyleSliderWidget* _BSlider = nullptr;
    QPushButton* _applyButton = nullptr;
    QPushButton* _cancelButton = nullptr;
};
