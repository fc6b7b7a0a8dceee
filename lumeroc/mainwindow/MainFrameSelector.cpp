// The main window's workflow selector on the left pane: its sections as the edition offers them,
// the colour-space combo and the printer workflows it allows, the buttons that start each
// workflow, the sections' folding, the basic and advanced selectors and the switch between the
// preset and the saved workflows.
#include "MainFrame.h"

#include "ChartColorSpaces.h"
#include "Customization.h"
#include "DemoWorkflowButton.h"
#include "DisplayControllerTable.h"
#include "MainFrameShared.h"
#include "QuorlenSettings.h"
#include "SlidingStackedWidget.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "iPhotoButton.h"

#include <QComboBox>
#include <QIcon>
#include <QMap>
#include <QPixmap>
#include <QPushButton>
#include <QString>

using MainFrameShared::kLinkBlack;
using MainFrameShared::kLinkWhite;
using MainFrameShared::s_helpPaneShown;

void MainFrame::showWorkflowSelector()
{
    const Ui::MainFrameForm& f = m_ui;
    Customization* profile = Customization::instance();
    if (Customization::isPembrelMode())
        f.leftAssetStackWidget->slideInIdx(DastrinWorkflowPageIndex, SlidingStackedWidget::Automatic);
    f.leftAssetStackWidget->setCurrentIndex(selectorPageIndex());
    for (iPhotoButton* b : {m_loadWorkflowButton, m_saveWorkflowButton, m_assetsButton, m_homeButton, m_helpButton})
        b->hide();
    const struct {
        bool shown;
        bool expanded;
        QWidget* section;
        QPushButton* toggle;
        QWidget* content;
        QPushButton* basic;
        bool basicShown;
    } sections[] = {
        {profile->offersDisplayProfiling(), profile->isDisplaySectionExpanded(), f.displaySectionWidget,
         f.displayWidgetButton, f.displayWidget, f._displayProfilingButton, profile->offersEasyDisplayProfiling()},
        {profile->offersProjectorProfiling(), profile->isProjectorSectionExpanded(), f.projectorSectionWidget,
         f.projectorWidgetButton, f.projectorWidget, f._projectorProfilingButton, profile->offersEasyProjectorProfiling()},
        {profile->offersPrinterWorkflows(), profile->isPrinterSectionExpanded(), f.printerSectionWidget,
         f.printerWidgetButton, f.printerWorkflows, f._printerProfilingButton, profile->offersEasyPrinterProfiling()},
        {profile->offersScannerProfiling(), profile->isScannerSectionExpanded(), f.scannerSectionWidget,
         f.scannerWidgetButton, f.btnScannerProfiling, f._scannerProfilingButton, profile->offersEasyScannerProfiling()},
        {profile->offersTools(), profile->isToolsSectionExpanded(), f.toolsSectionWidget, f.toolsWidgetButton,
         f.toolsWidget, nullptr, false},
    };
    for (const auto& s : sections) {
        s.section->setVisible(s.shown);
        s.toggle->setChecked(s.expanded);
        s.content->setVisible(s.expanded);
        if (s.basic)
            s.basic->setVisible(s.basicShown);
    }
    f._displayProfilingButton->setIcon(QIcon(profile->landingResourcePrefix() + QStringLiteral("Display_Icon_large_87x70.png")));
    f.btnPatchSetEditor->setVisible(profile->offersPatchSetEditor());
    f.lblDisplaySectionIcon->setPixmap(QPixmap(profile->landingResourcePrefix() + QStringLiteral("Display-icon-39x30.png")));
}

void MainFrame::fillColorSpaceCombo()
{
    QComboBox* combo = m_ui.cbColorSpace;
    combo->clear();
    const QMap<int, QString> names = printerColorSpaceNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        combo->addItem(it.value(), true);
    appendInstalledPrinters();
    restoreColorSpaceSelection();
}

void MainFrame::restoreColorSpaceSelection()
{
    QComboBox* combo = m_ui.cbColorSpace;
    QuorlenSettings* settings = QuorlenSettings::instance();
    int index = settings->lastDeviceSelectionIndex();
    if (index < 0 || index >= combo->count() || !combo->itemData(index, Qt::UserRole).toBool()) {
        index = combo->findText(settings->lastDeviceSelection(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            index = 0;
    }
    combo->setCurrentIndex(index);
    on_cbColorSpace_activated(index);
}

void MainFrame::on_cbColorSpace_activated(int index)
{
    QComboBox* combo = m_ui.cbColorSpace;
    QuorlenSettings::instance()->setLastDeviceSelectionIndex(index);
    const QString text = combo->itemText(index);
    TestChartColorSpace colorSpace = ChartColorSpaceRGB;
    if (combo->itemData(index, Qt::UserRole).toBool()) {
        colorSpace = printerColorSpaceNames().key(text, ChartColorSpaceRGB);
    } else {
        QuorlenSettings::instance()->setLastDeviceSelection(text);
        colorSpace = installedPrinterColorSpace(text);
    }
    static const char* const images[] = {"RGB", "CMYK", "CMYK1", "CMYK12", "CMYK123", "CMYK1234"};
    const int image = colorSpace >= 0 && colorSpace <= 5 ? colorSpace : 0;
    m_ui.lblColorSpacePixmap->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/LandingPage/Colorspace-%1-93x10.png")
                                                    .arg(QLatin1String(images[image]))));
    enablePrinterWorkflowButtons(colorSpace);
    WorkflowModel::setCurrentWorkflowType(WorkflowModel::currentWorkflowType(), colorSpace);
    emit sgColorSpaceChanged(colorSpace);
}

void MainFrame::enablePrinterWorkflowButtons(TestChartColorSpace colorSpace)
{
    const Ui::MainFrameForm& f = m_ui;
    auto enable = [](QPushButton* button, bool on, const QString& why) {
        // A workflow this build lacks stays disabled whatever the colour space. One the printer's
        // colour space rules out says so in its tool tip; its own tip comes back with another printer.
        const bool available = button->property("workflowAvailable").toBool();
        button->setEnabled(on && available);
        if (!button->property("workflowToolTip").isValid())
            button->setProperty("workflowToolTip", button->toolTip());
        button->setToolTip(available && !on ? why : button->property("workflowToolTip").toString());
    };
    enable(f.btnPrinterOBCProfiling, colorSpace == ChartColorSpaceRGB || colorSpace == ChartColorSpaceCMYK,
           tr("OBC profiling is for RGB and CMYK printers: choose one in the printer list."));
    enable(f.btnPrinterLinearization, colorSpace == ChartColorSpaceCMYK,
           tr("Linearization is for CMYK printers: choose a CMYK printer in the printer list."));
    enable(f.btnPrinterQA, colorSpace == ChartColorSpaceCMYK,
           tr("Printer quality checks are for CMYK printers: choose a CMYK printer in the printer list."));
    enable(f.btnLinkProfiling, colorSpace >= ChartColorSpaceRGB && colorSpace <= ChartColorSpaceCMYK4,
           tr("Device links need a printer of a known colour space: choose one in the printer list."));
}

void MainFrame::on_btnDisplayProfiling_clicked() { startWorkflow(WorkflowDisplayProfile, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnDisplayQA_clicked() { startWorkflow(WorkflowDisplayQA, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnDisplayUniformity_clicked() { startWorkflow(WorkflowDisplayUniformity, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnLoadCalibration_clicked() { startWorkflow(WorkflowLoadCalibration, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnAdvancedEditor_clicked() { startWorkflow(WorkflowAdvancedDisplayEditor, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnProjectorProfiling_clicked() { startWorkflow(WorkflowProjectorProfile, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnProjectorQA_clicked() { startWorkflow(WorkflowProjectorQA, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnPrinterLinearization_clicked() { startWorkflow(WorkflowPrinterProfileLinearization, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnPrinterProfiling_clicked() { startWorkflow(WorkflowPrinterProfileDod, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnPrinterOBCProfiling_clicked() { startWorkflow(WorkflowPrinterProfileOBC, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnPrinterProfileOptimization_clicked() { startWorkflow(WorkflowPrinterProfileOptimization, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnPrinterQA_clicked() { startWorkflow(WorkflowPrinterQA, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnTintgridProof_clicked() { startWorkflow(WorkflowTintgridProof, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnDataAnalysis_clicked() { startWorkflow(WorkflowDataAnalysis, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnPrinterMeasureChart_clicked() { startWorkflow(WorkflowMeasureChart, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnPrinterMeasureReference_clicked() { startWorkflow(WorkflowMeasureReferenceChart, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnLinkProfiling_clicked() { startWorkflow(WorkflowDeviceLinkProfile, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnLighting_clicked() { startWorkflow(WorkflowLighting, WorkflowModel::currentColorSpace()); }
void MainFrame::on_btnPatchSetEditor_clicked() { startPatchSetEditor(); }

void MainFrame::on_btnScannerProfiling_clicked()
{
    WorkflowSettings::instance()->setUseEasyMode(true);
    onEasyModeScannerProfilingButtonClicked();
    m_scannerEasyMode = true;
}

void MainFrame::onEasyModeDisplayProfilingButtonClicked() { startWorkflow(WorkflowEasyDisplayProfile, ChartColorSpaceNone); }
void MainFrame::onEasyModeProjectorProfilingButtonClicked() { startWorkflow(WorkflowEasyProjectorProfile, ChartColorSpaceNone); }
void MainFrame::onEasyModeScannerProfilingButtonClicked() { startWorkflow(WorkflowEasyScannerProfile, ChartColorSpaceRGB); }
void MainFrame::onIterativeDisplay() { startWorkflow(WorkflowDisplayProfile, ChartColorSpaceNone); }
void MainFrame::onIterativeDisplayQA() { startWorkflow(WorkflowDisplayQA, ChartColorSpaceNone); }
void MainFrame::onIterativeProjector() { startWorkflow(WorkflowProjectorProfile, ChartColorSpaceNone); }
void MainFrame::onIterativeProjectorQA() { startWorkflow(WorkflowProjectorQA, ChartColorSpaceNone); }

namespace {
void storeSection(QuorlenSettings::Section section, bool expanded)
{
    QuorlenSettings::instance()->setSectionExpanded(section, expanded);
}
} // namespace

void MainFrame::on_displayWidgetButton_clicked(bool checked)
{
    m_ui.displayWidget->setVisible(checked);
    storeSection(QuorlenSettings::DisplayProfilingMenu, checked);
}

void MainFrame::on_projectorWidgetButton_clicked(bool checked)
{
    m_ui.projectorWidget->setVisible(checked);
    storeSection(QuorlenSettings::ProjectorProfilingMenu, checked);
}

void MainFrame::on_printerWidgetButton_clicked(bool checked)
{
    m_ui.printerWorkflows->setVisible(checked);
    storeSection(QuorlenSettings::PrinterProfilingMenu, checked);
}

void MainFrame::on_scannerWidgetButton_clicked(bool checked)
{
    m_ui.btnScannerProfiling->setVisible(checked);
    storeSection(QuorlenSettings::ScannerProfilingMenu, checked);
}

void MainFrame::on_toolsWidgetButton_clicked(bool checked)
{
    m_ui.toolsWidget->setVisible(checked);
    storeSection(QuorlenSettings::ToolsMenu, checked);
}

void MainFrame::switchBtnImg()
{
    for (QPushButton* b : {m_ui.btnSwitchToSavedWorkflow, m_ui.btnSwitchToPresetWorkflow})
        b->setIcon(QIcon(QString::fromLatin1(kLinkWhite)));
}

void MainFrame::onSwitchWorkflowSelectorClicked()
{
    for (QPushButton* b : {m_ui.btnSwitchToSavedWorkflow, m_ui.btnSwitchToPresetWorkflow})
        b->setIcon(QIcon(QString::fromLatin1(kLinkBlack)));
    m_ui.leftAssetStackWidget->slideInIdx(m_ui.workflowPage->isVisible() ? MyWorkflowPageIndex : WorkflowPageIndex,
                                          SlidingStackedWidget::Automatic);
}

void MainFrame::onEasyModeButtonToggled(bool checked)
{
    if (!checked)
        return;
    // The chosen selector replaces help and stays: the next F1 opens help again.
    s_helpPaneShown = false;
    m_ui.leftAssetStackWidget->slideInIdx(BasicPageIndex, SlidingStackedWidget::Automatic);
}

void MainFrame::onDodModeButtonToggled(bool checked)
{
    if (!checked)
        return;
    s_helpPaneShown = false;
    m_ui.leftAssetStackWidget->slideInIdx(WorkflowPageIndex, SlidingStackedWidget::Automatic);
}

void MainFrame::onShowAdvancedEditor(bool& show)
{
    m_ui.DisplayAdvancedEditor->setVisible(show && DisplayControllerTable::instance().hasCalibrationLibraryDisplay());
}
