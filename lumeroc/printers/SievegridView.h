#pragma once

#include "SievegridModel.h"
#include "WorkflowTypes.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class ReflectionContainerWidget;

// The proof page (step Tintgrid): the chosen printer profile's 24-patch chart in sRGB, optionally with
// out-of-gamut markers, printed or saved as a TIFF with the profile embedded; after a print or a save
// the picture of the reference target, with a hole in every patch, lies over the chart.
class SievegridView : public QWidget
{
    Q_OBJECT

public:
    enum eCheckerProcessStep { ChartPreview = 0, TargetOverlay = 1 };
    Q_ENUM(eCheckerProcessStep)

    explicit SievegridView(SievegridModel* model, QWidget* parent = nullptr);
    ~SievegridView() override;

    // The save dialog (caption, proposed name, filter); tests install their own. Answers the one it
    // replaced.
    using SaveFileDialog = std::function<QString(const QString& caption, const QString& name, const QString& filter)>;
    static SaveFileDialog setSaveFileDialog(SaveFileDialog dialog);

    eCheckerProcessStep processStep() const { return m_step; }
    bool outOfGamutIndicator() const { return m_outOfGamut; }
    // The picture the chart label shows (the chart, or the chart with the target over it).
    QPixmap displayedPixmap() const;
    QLabel* chartLabel() const { return m_chartLabel; }

signals:
    void sgEnableWorkflowButton(int button, bool enable);
    void sgRebuildAssetView(eWorkflowType type);

public slots:
    void setActiveProfile(const QString& pathName);
    void onIccProfileDropped(const QString& path);

private slots:
    void on__outputIntentBtn_clicked(bool checked);
    void on__outOfGamutCkb_clicked(bool checked);
    void onSaveAsSievegridButtonPressed();
    void onPrintSievegridButtonPressed();
    void onShowView();
    void setProcessStep(eCheckerProcessStep step);
    void on__btnPrint_clicked();
    void on__btnSaveAs_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void refreshChart();
    // The chart's picture for the chart area and picture frame as they are now.
    void fitChart();
    void updateChartDisplay();

    QLabel* m_chartLabel = nullptr;
    QPointer<SievegridModel> m_model;   // cleared when the model goes away first
    eCheckerProcessStep m_step = ChartPreview;
    std::unique_ptr<QPixmap> m_targetPicture;
    QPixmap m_chartPixmap;
    bool m_outOfGamut = false;

    // The form's controls (object names as the style sheet and the help keys know them).
    QWidget* m_controlWidget = nullptr;
    QLabel* m_titleLabel = nullptr;
    QPushButton* m_outputIntentBtn = nullptr;
    QWidget* m_outputIntentWidget = nullptr;
    QLabel* m_profileColorSpace = nullptr;
    QCheckBox* m_outOfGamutCkb = nullptr;
    QWidget* m_colorChartWidget = nullptr;
    ReflectionContainerWidget* m_reflectionContainer = nullptr;
    QPushButton* m_btnPrint = nullptr;
    QPushButton* m_btnSaveAs = nullptr;
};
