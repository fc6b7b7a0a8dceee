#pragma once

class IlluminationConditionWidget;
class MeasurementConditionWidget;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class ReflectionContainerWidget;

// The form of the Reference step (written in C++): a fixed-width left panel of three collapsible
// sections ("Reference", "Measurement Conditions", "Test Criteria") beside the chart area, whose
// framed container shows the reference's patches.
struct ReferenceQASettingsForm {
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QWidget* _controlWidget = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* _referenceQATitleLabel = nullptr;
    QPushButton* _referenceDataButton = nullptr;
    QWidget* _qaReferenceWidget = nullptr;
    QComboBox* _referenceMeasurementComboBox = nullptr;
    QLabel* _paperDeltaELabel_5 = nullptr;
    QLabel* lblPrinterInformation = nullptr;
    QLabel* _paperDeltaELabel_6 = nullptr;
    QLabel* lblPrinterType = nullptr;
    QLabel* _paperDeltaELabel_7 = nullptr;
    QLabel* lblPaperInformation = nullptr;
    QLabel* _paperDeltaELabel_8 = nullptr;
    QLabel* lblPaperType = nullptr;
    QPushButton* btnMeasurementConditions = nullptr;
    QWidget* mConWidget = nullptr;
    MeasurementConditionWidget* calWidget = nullptr;
    IlluminationConditionWidget* illumWidget = nullptr;
    QPushButton* _analysisCriteriaBtn = nullptr;
    QWidget* _analysisCriteriaWidget = nullptr;
    QLabel* _paperDeltaELabel_2 = nullptr;
    QLabel* lblAnalysisCriteria = nullptr;
    // Our addition: failures and notes of the page, shown inline instead of a box mid-load.
    QLabel* _noticeLabel = nullptr;
    QWidget* _colorChartWidget = nullptr;
    ReflectionContainerWidget* _reflectionContainerWidget = nullptr;
};
