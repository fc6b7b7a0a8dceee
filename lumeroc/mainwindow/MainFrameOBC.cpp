// The main window's OBC and Lighting steps: the OBC parameters and lighting parameters pages and their
// models on the model factory's shared chart, OBC and lighting records, their drops, asset-tree loads and
// file buttons, and the OBC record refreshed after a workflow or a profile was opened.
#include "AssetTreeView.h"
#include "AssetView.h"
#include "CreateProfileWorkflowModel.h"
#include "KvGlossyButton.h"
#include "LightingParametersModel.h"
#include "LightingParametersView.h"
#include "MainFrame.h"
#include "ui_MainFrameForm.h"
#include "MainFramePrinterProfile.h"
#include "MainFramePrinterSide.h"
#include "ModelFactory.h"
#include "OBCParametersModel.h"
#include "OBCParametersView.h"
#include "PrinterOptimizationBridge.h"
#include "PrinterProfileResources.h"
#include "TestChartWrapper.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"

#include <QFileInfo>

// The OBC step has a chart generator of its own: drawing the grey chart must not replace the test
// chart page's generator.
struct MainFrame::OBCSide {
    OBCSide(ModelFactory* models, CxfWrapper* cxf)
        : obcModel(cxf, &grayCharts, models->chart(), models->obcInfo())
        , lightingModel(cxf, models->chart(), models->lighting())
    {
    }
    TestChartWrapper grayCharts;
    OBCParametersModel obcModel;
    LightingParametersModel lightingModel;
    OBCParametersView* obcView = nullptr;             // owned by the window's page list
    LightingParametersView* lightingView = nullptr;   // owned by the window's page list
};

void MainFrame::OBCSideDeleter::operator()(OBCSide* side) const { delete side; }

void MainFrame::createOBCModels()
{
    if (!m_models || !m_printer)
        return;
    m_obc.reset(new OBCSide(m_models, m_cxf));
}

void MainFrame::connectOBCModels()
{
    if (!m_obc)
        return;
    OBCParametersModel* model = &m_obc->obcModel;
    LightingParametersModel* lightingModel = &m_obc->lightingModel;
    WorkflowView* view = m_ui._workflowFrame;

    // The shared records: a new or changed chart clears the OBC choices (not while a document fills
    // both), and the chart's instrument chooses the grey-chart layout.
    OBCInfo* obc = m_models->obcInfo();
    connect(m_models->chart(), &TestChartInfo::sgGrayChartTypeUpdated, this,
            [obc](bool secondGeneration) { obc->onGrayChartUpdated(secondGeneration ? 1 : 0); });
    connect(m_models->chart(), &TestChartInfo::sgTestChartUpdated, this, [this, obc] {
        if (!m_loadingWorkflow && !m_obc->obcModel.isGenerating())
            obc->reset();
    });

    // The OBC model with the measurement and ICC profile models, the step bar and the window.
    if (MeasurementModel* measurement = m_printer ? m_printer->measurementModel.get() : nullptr) {
        connect(measurement, &MeasurementModel::sgTestChartInfoUpdated, model, &OBCParametersModel::onTestChartInfoUpdated);
        connect(model, &OBCParametersModel::sgTestChartInfoUpdated, measurement, &MeasurementModel::onTestChartInfoUpdated);
    }
    if (m_printerProfile)
        connect(model, &OBCParametersModel::sgTestChartInfoUpdated, &m_printerProfile->iccModel,
                &IccProfileModel::onTestChartInfoUpdated);
    connect(model, &OBCParametersModel::sgRunProgressTimer, view->obcButton(), &KvGlossyButton::onRunProgressTimer);
    connect(model, &OBCParametersModel::sgRunProgressTimer, this, &MainFrame::onLockUI);
    connect(model, &OBCParametersModel::sgUpdateProgressValue, view->obcButton(), &KvGlossyButton::onUpdateProgressValue);
    connect(model, &OBCParametersModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(m_workflowModel.get(), &WorkflowModel::sgWorkFlowTypeChangedUpdateView, model,
            [model](eWorkflowType type, TestChartColorSpace) {
                if (type >= WorkflowPrinterProfileDod && type <= WorkflowPrinterProfileLinearization)
                    model->resetGrayChartState();
            });
    connect(lightingModel, &LightingParametersModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);

    // Files dropped on the OBC and Lighting steps and opened from the asset tree go to their pages,
    // made for them when they are not yet.
    auto toObc = [this](void (OBCParametersView::*take)(const QString&)) {
        return [this, take](const QString& path) {
            if (ensureFeature(FeatureOBCPages))
                (m_obc->obcView->*take)(path);
        };
    };
    auto toLighting = [this](void (LightingParametersView::*take)(const QString&)) {
        return [this, take](const QString& path) {
            if (ensureFeature(FeatureOBCPages))
                (m_obc->lightingView->*take)(path);
        };
    };
    connect(view->obcButton(), &WorkflowButton::sgMeasurementDropped, this,
            toObc(&OBCParametersView::onMeasurementDropped));
    connect(view->obcButton(), &WorkflowButton::sgIccProfileDropped, this, toObc(&OBCParametersView::onProfileDropped));
    connect(view->lightingButton(), &WorkflowButton::sgLightingParametersDropped, this,
            toLighting(&LightingParametersView::onLoadInLightingParametersPage));
    connect(view->lightingButton(), &WorkflowButton::sgIccProfileDropped, this,
            toLighting(&LightingParametersView::onIccProfileDropped));
    if (auto* tree = qobject_cast<AssetTreeView*>(m_ui._assetView->treeView())) {
        connect(tree, &AssetTreeView::sgLoadInOBCPage, this, toObc(&OBCParametersView::onMeasurementDropped));
        connect(tree, &AssetTreeView::sgLoadInLightingParametersPage, this,
                toLighting(&LightingParametersView::onLoadInLightingParametersPage));
    }
}

void MainFrame::createOBCPages()
{
    if (!m_obc)
        return;
    initPrinterProfileResources();
    m_obc->obcView = new OBCParametersView(m_printer->measurementModel.get(), &m_obc->obcModel, pageParent());
    m_obc->lightingView = new LightingParametersView(&m_obc->lightingModel, 2, pageParent());
    addOwnPage(StepOBC, m_obc->obcView);
    addOwnPage(StepLightingParameters, m_obc->lightingView);
}

void MainFrame::connectOBCPages()
{
    if (!m_obc || !m_obc->obcView)
        return;
    OBCParametersView* page = m_obc->obcView;
    LightingParametersView* lighting = m_obc->lightingView;
    WorkflowView* view = m_ui._workflowFrame;
    AssetView* assets = m_ui._assetView;

    // The OBC page's files.
    connect(this, &MainFrame::sgImportButtonPressed, page, &OBCParametersView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, page, &OBCParametersView::onSaveButtonPressed);
    connect(page, &OBCParametersView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(page, &OBCParametersView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
    if (CreateProfileWorkflowModel* printerWorkflow = m_workflowModel->printerWorkflowModel())
        connect(printerWorkflow, &CreateProfileWorkflowModel::sgUpdateView, page, &OBCParametersView::onUpdateView);

    // The lighting page.
    connect(this, &MainFrame::sgImportButtonPressed, lighting, &LightingParametersView::onImportButtonPressed);
    connect(this, &MainFrame::sgSaveButtonPressed, lighting, &LightingParametersView::onSaveButtonPressed);
    connect(lighting, &LightingParametersView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
    connect(lighting, &LightingParametersView::sgRefreshAssetView, assets,
            qOverload<eWorkflowType, eWorkflowStep>(&AssetView::onRefreshAssetView));
    connect(lighting, &LightingParametersView::sgMeasurementInProgress, this, &MainFrame::onLockUI);
    if (m_printerProfile && m_printerProfile->settingsView) {
        connect(lighting, &LightingParametersView::sgUpdateWhitePointValues, m_printerProfile->settingsView,
                &PrinterProfileSettingsView::onUpdateWhitePointValues);
        connect(&m_printerProfile->iccModel, &IccProfileModel::sgUpdateIndependentTitleString, lighting,
                &LightingParametersView::onSetLightingParametersTitleString);
        // A page made after a profile was built or opened shows its name as the others do.
        const QString built = m_printerProfile->iccModel.profilePath();
        if (!built.isEmpty())
            lighting->onSetLightingParametersTitleString(QFileInfo(built).completeBaseName());
    }
}

void MainFrame::refreshOBCAfterWorkflowLoad()
{
    if (m_obc)
        m_obc->obcModel.onWorkflowLoaded();
}

void MainFrame::refreshOBCFromProfile(const QString& profilePath)
{
    if (WorkflowModel::currentWorkflowType() != WorkflowPrinterProfileOBC || !ensureFeature(FeatureOBCPages))
        return;
    // Read aside: a profile without OBC data leaves the record as it was.
    OBCInfo read(*m_models->obcInfo());
    if (PrinterOptimizationBridge::readOBCInfoFromProfile(profilePath, read)) {
        *m_models->obcInfo() = read;
        m_obc->obcModel.onWorkflowLoaded();
        m_obc->obcModel.onTestChartInfoUpdated();
    }
}
