#pragma once

#include "InkSetupFormWidgets.h"

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;

// The form "PatchSetEditorForm" of the stand-alone Patch Set Editor page, written in C++: a control
// column exactly 450 pixels wide (title, colour space, the printer's inks and the editor of one
// extra ink with its drop zone, name, L, a and b sliders, Apply and Cancel) and the patch table with
// its buttons. Widgets belong to their parents; setupUi connects the page's slots by object name.
class PatchSetEditorForm : public InkSetupFormWidgets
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
