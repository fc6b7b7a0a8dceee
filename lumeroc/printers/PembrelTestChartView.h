#pragma once

#include "PembrelPatchSetModel.h"
#include "TestChartModel.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ReflectionContainerWidget;
class TestCharPrint;

// The widgets of the consumer-instrument test chart page (built in C++).
struct PembrelTestChartForm {
    QWidget* _controlWidget = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* lblTestChart = nullptr;
    QLabel* fileLoadedLabel = nullptr;
    QFrame* _ultraVioletLineFrame = nullptr;
    QWidget* measurementDeviceWidget = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* cbMeasurementDevices = nullptr;
    QWidget* _easyModePrinterSelectWidget = nullptr;
    QLabel* label = nullptr;
    QComboBox* cbPrinter = nullptr;
    QLabel* label_8 = nullptr;
    QLabel* lblColorSpace = nullptr;
    QWidget* paperNameWidget = nullptr;
    QLabel* label_7 = nullptr;
    QLineEdit* txtPaperType = nullptr;
    QWidget* testChartWidget = nullptr;
    QLabel* label_3 = nullptr;
    QComboBox* cbTestChartSize = nullptr;
    QLabel* label_5 = nullptr;
    QCheckBox* checkBox = nullptr;
    QFrame* deviceSetupLine_2 = nullptr;
    QWidget* _colorChartWidget = nullptr;
    QWidget* pageNumberWidget = nullptr;
    QLabel* _pageLabel = nullptr;
    QPushButton* pageBackButton = nullptr;
    QPushButton* pageForwardButton = nullptr;
    ReflectionContainerWidget* _reflectionContainerWidget = nullptr;
    QPushButton* _btnPrint = nullptr;

    void setupUi(QWidget* page);
};

// The printer page of the consumer-instrument printer profiling: the user picks the printer, which
// decides an RGB or a CMYK chart (the engine's predefined 50 patches, from the consumer patch set
// model), sees the chart and prints it. The printer list is read again each time the page is shown.
class PembrelTestChartView : public QWidget
{
    Q_OBJECT

public:
    PembrelTestChartView(PembrelPatchSetModel* patchSetModel, TestChartModel* testChartModel, QWidget* parent = nullptr);
    ~PembrelTestChartView() override;

    const PembrelTestChartForm& form() const { return m_form; }
    int colorType() const { return m_colorType; }
    QLabel* chartLabel() const { return m_chartLabel; }
    TestChartModel* testChartModel() const { return m_testChartModel; }
    PembrelPatchSetModel* patchSetModel() const { return m_patchSetModel; }

public slots:
    virtual void on_cbPrinter_activated(const QString& name);
    virtual void on__btnPrint_clicked();
    virtual void onUpdateView();
    virtual void on_cbMeasurementDevices_activated(int index);
    virtual void on_cbTestChartSize_currentIndexChanged(int index);

protected:
    void showEvent(QShowEvent* event) override;
    // Lists the installed printers again; with none the placeholder stays, and with
    // applyPlaceholder the page becomes an RGB page of the consumer-instrument workflow.
    void fillPrinterList(bool applyPlaceholder = true);

private:

    QPointer<PembrelPatchSetModel> m_patchSetModel;   // cleared when the model goes away first
    QPointer<TestChartModel> m_testChartModel;   // cleared when the model goes away first
    PembrelTestChartForm m_form;
    std::unique_ptr<TestCharPrint> m_printer;
    int m_colorType = -1;
    QLabel* m_chartLabel = nullptr;
};
