#pragma once

class KvShrinkWidget;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class ReflectionContainerWidget;

// The form "LinearizationForm" of the Linearization step, written in C++: the left column with the
// chart's title and the file-name section, the right frame with the curves of the measured wedges,
// the success message and the Create button. Widgets belong to the page; setupUi ends with the
// texts and the by-name slot connections.
class Ui_LinearizationForm
{
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* _controlWidget = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* _linearizationLabel = nullptr;
    QFrame* line_3 = nullptr;
    QPushButton* _linearizationNameButton = nullptr;
    KvShrinkWidget* profileNameWidget = nullptr;
    KvShrinkWidget* _linearizationNameWidget = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* _linearizationNameLineEdit = nullptr;
    QFrame* line_2 = nullptr;
    QWidget* _linearizationCurveWidget = nullptr;
    QWidget* widget = nullptr;
    ReflectionContainerWidget* _reflectionContainerWidget = nullptr;
    QLabel* _linearizationSuccessLabel = nullptr;
    QPushButton* _btnCreate = nullptr;
};

namespace Ui {
class LinearizationForm : public Ui_LinearizationForm
{
};
} // namespace Ui
