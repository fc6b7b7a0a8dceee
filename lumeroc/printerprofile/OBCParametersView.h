#pragma once

#include "MeasurementModel.h"
#include "OBCParametersModel.h"
#include "OBCTestChartScene.h"
#include "WorkflowTypes.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QGraphicsView;
class QLabel;
class QPushButton;
class QRadioButton;
class QTemporaryDir;
class ReflectionContainerWidget;
class TestCharPrint;

// The OBC step of printer OBC profiling: load the chart measured in M0 and M2 (an OBC document by drop,
// import, the asset tree or from an OBC profile), choose the paper gloss, generate, print or save the
// grey chart, and pick for each grey standard N8, N6.5, N5, N3.5 the closest row of its column, in a combo
// box or by clicking the preview. Saves and opens OBC parameter documents (".oxf").
class OBCParametersView : public QWidget
{
    Q_OBJECT

public:
    OBCParametersView(MeasurementModel* measurementModel, OBCParametersModel* model, QWidget* parent = nullptr);
    ~OBCParametersView() override;

    // The file dialogs (tests answer them): parent, caption, folder or proposal, filter; empty = cancelled.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    static FileChooser setSaveFileChooser(FileChooser chooser);
    static FileChooser setOpenFileChooser(FileChooser chooser);
    OBCParametersModel* model() const { return m_model; }
    // The printing of the grey chart's page files (tests look at them instead): files, colour space,
    // printer name.
    using PagePrinter = std::function<void(const QStringList&, int, const QString&)>;
    static PagePrinter setPagePrinter(PagePrinter printer);

    OBCTestChartScene* scene() const { return m_scene; }
    QGraphicsView* chartView() const { return m_chartView; }
    QComboBox* standardCombo(int column) const;
    QComboBox* grayChartTypeCombo() const { return m_grayChartType; }
    QPushButton* generateButton() const { return m_generate; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* saveAsButton() const { return m_saveAs; }
    QRadioButton* matteButton() const { return m_matte; }
    QRadioButton* highGlossButton() const { return m_highGloss; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* printerLabel() const { return m_printerName; }
    QLabel* paperLabel() const { return m_paperName; }

signals:
    void sgSetN8Index(int index);
    void sgSetN65Index(int index);
    void sgSetN5Index(int index);
    void sgSetN35Index(int index);
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);
    void sgOBCMeasurementDropped(const QString& path);
    void sgRefreshAssetView(eWorkflowType type, eWorkflowStep step);
    void sgRebuildAssetView(eWorkflowType type);

public slots:
    void onMeasurementDropped(const QString& fullfilePath);
    void onProfileDropped(const QString& profilePath);
    void onPageSetupButton_clicked();
    void onImportButtonPressed(eWorkflowStep step);
    void onSaveButtonPressed(eWorkflowStep step);
    void onOBCGreyChartThreadFinished(bool ok);
    void onUpdateView();

private slots:
    void on__highGlossRadioButton_clicked(bool checked);
    void on__matteRadioButton_clicked(bool checked);
    void on__grayChartTypeComboBox_activated(int index);
    void on__N8ComboBox_activated(int index);
    void on__N65ComboBox_activated(int index);
    void on__N5ComboBox_activated(int index);
    void on__N35ComboBox_activated(int index);
    void setN8MatchingIndex(int index);
    void setN65MatchingIndex(int index);
    void setN5MatchingIndex(int index);
    void setN35MatchingIndex(int index);
    void on__generateGreyChartButton_clicked();
    void onGrayPatchLetterClicked(const QString& letter, OBCColumnIndex column);
    void on__btnPrint_clicked();
    void on__btnSaveAs_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void updateGrayChart();
    void updateControls();
    void createGrayChartScene();
    void setMatchingIndex(int column, int index);
    void standardActivated(int column, int index);
    void emitGreen(eWorkflowStep step, bool green) { emit sgWorkflowStepSetGreen(step, green); }
    // Runs work, logging (not showing) any exception; the wait cursor it set is removed.
    void guarded(const std::function<void()>& work);

    QGraphicsView* m_chartView = nullptr;
    QPointer<OBCParametersModel> m_model;   // cleared when the model goes away first
    QPointer<MeasurementModel> m_measurementModel;   // cleared when the model goes away first
    OBCTestChartScene* m_scene = nullptr;
    std::unique_ptr<TestCharPrint> m_chartPrinter;
    // The last print's page files, in a folder of their own (kept until the next print).
    std::unique_ptr<QTemporaryDir> m_printFolder;

    QLabel* m_title = nullptr;
    QLabel* m_printerName = nullptr;
    QLabel* m_paperName = nullptr;
    QRadioButton* m_matte = nullptr;
    QRadioButton* m_highGloss = nullptr;
    QPushButton* m_generate = nullptr;
    QComboBox* m_grayChartType = nullptr;
    QComboBox* m_standards[4] = {nullptr, nullptr, nullptr, nullptr};
    ReflectionContainerWidget* m_reflection = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_saveAs = nullptr;
};
