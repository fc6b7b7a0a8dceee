#pragma once

class DravikStyleSliderWidget;
class DropAreaWidget;
class KvGlossyButton;
class KvShrinkWidget;
class LockLabel;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;

// The form "PatchSetEditorForm" of the stand-alone Patch Set Editor page, written in C++: a control
// column exactly 450 pixels wide (title, colour space, the printer's inks and the editor of one
// extra ink with its drop zone, name, L, a and b sliders, Apply and Cancel) and the patch table with
// its buttons. Widgets belong to their parents; setupUi connects the page's slots by object name.
class PatchSetEditorForm
{
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QVBoxLayout* verticalLayout_4 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QWidget* _controlWidget = nullptr;
    QLabel* _sievegridIconImage = nullptr;
    QLabel* _titleLabel = nullptr;
    QFrame* _outputIntentLine = nullptr;
    QPushButton* _outputIntentBtn = nullptr;
    QWidget* _outputIntentWidget = nullptr;
    QLabel* lblColorSpacePixmap = nullptr;
    QComboBox* cbColorSpace = nullptr;
    QFrame* _outputIntentLine_2 = nullptr;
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
    DravikStyleSliderWidget* _LSlider = nullptr;
    QLabel* label_15 = nullptr;
    DravikStyleSliderWidget* _ASlider = nullptr;
    QLabel* label_3 = nullptr;
    DravikStyleSliderWidget* _BSlider = nullptr;
    QPushButton* _applyButton = nullptr;
    QPushButton* _cancelButton = nullptr;
    QWidget* _colorChartWidget = nullptr;
    QWidget* widget = nullptr;
    QTableWidget* tableWidget = nullptr;
    QWidget* widget_2 = nullptr;
    QPushButton* _btnAddPatch = nullptr;
    QPushButton* _btnDeletePatch = nullptr;
    QPushButton* _btnClearPatches = nullptr;
    QPushButton* _btnMoveUp = nullptr;
    QPushButton* _btnMoveDown = nullptr;
};
