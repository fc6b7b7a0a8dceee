/*
 * Hosts the measurement page that fits the current instrument and passes the program's requests
 * and the page's signals between the two sides. onUpdateDeviceView is the centre: it asks the
 * selector for the page, swaps it into the layout and hands it the current model. Requests go
 * through syncedPage, which first makes sure that a page exists and works on the model of the
 * current workflow. Showing the form and a page's own update signal lead to the same method, so it
 * has to bear repeated calls.
 */
#include "MeasurementWidgetForm.h"

#include "MeasurementModel.h"
#include "MeasurementViewBase.h"
#include "MeasurementViewSelector.h"
#include "KeltGen2MeasurementView.h"
#include "KeltMeasurementView.h"
#include "SpectrelGen2MeasurementView.h"
#include "SpectrelMeasurementView.h"
#include "TabroMeasurementView.h"
#include "WorkFlow.h"
#include "ui_MeasurementWidgetForm.h"

#include <QGridLayout>

MeasurementWidgetForm::MeasurementWidgetForm(MeasurementModel* model, QWidget* parent, OtherPages otherPages)
    : QWidget(parent)
    , m_model(model)
{
    // The form object is a local helper; the widgets it creates belong to this widget and outlive
    // it, so the pointers taken below stay good.
    Ui::MeasurementWidgetForm form;
    form.setupUi(this);
    m_content = form.contentWidget;
    m_contentLayout = form.gridLayout_2;
    // One page per instrument kind, built once and swapped in place.
    m_deviceSource.form = this;
    // Kinds without a case, 4 among them, go to otherPages. If none was given the result is null,
    // and the form then shows no page.
    m_selector = std::make_unique<MeasurementViewSelector>(&m_deviceSource, [model, otherPages](int kind) -> QWidget* {
        switch (kind) {
        case 0: return new SpectrelMeasurementView(model);
        case 1: return new SpectrelGen2MeasurementView(model);
        case 2: return new KeltMeasurementView(model);
        case 3: return new KeltGen2MeasurementView(model);
        case 5: return new TabroMeasurementView(model);
        default: return otherPages ? otherPages(kind, model) : nullptr;
        }
    });
    // The instrument's page comes when it is first wanted (shownPage): a workflow that opens on
    // another step does not wait for it.
}

MeasurementWidgetForm::~MeasurementWidgetForm()
{
    disconnectPage();
    // A widget deletes its children, so the page is taken out of the form before the selector is
    // released; otherwise its life would still hang on this form.
    if (m_shown) {
        m_contentLayout->removeWidget(m_shown);
        m_shown->setParent(nullptr);
    }
    m_shown = nullptr;
    m_selector.reset();
}

// The workflow's own model goes before the one given at construction, which serves when there is
// no workflow or its model is of another type.
MeasurementModel* MeasurementWidgetForm::currentModel() const
{
    WorkFlow* workflow = WorkFlow::current();
    auto* model = workflow ? qobject_cast<MeasurementModel*>(workflow->measurementModel()) : nullptr;
    return model ? model : m_model.data();
}

MeasurementViewBase* MeasurementWidgetForm::shownPage() const
{
    // The first request creates the page, hence the const_cast. The result can still be null when
    // the instrument has no page, so callers check it.
    if (!m_shown)
        const_cast<MeasurementWidgetForm*>(this)->onUpdateDeviceView();
    return m_shown;
}

MeasurementViewBase* MeasurementWidgetForm::syncedPage() const
{
    // The current workflow may have brought (or taken away) its own model since the page was shown:
    // requests reach the page on the model of the workflow that is current now.
    if (MeasurementViewBase* page = shownPage())
        page->setMeasurementModel(currentModel());
    return m_shown;
}

int MeasurementWidgetForm::CurrentDeviceSource::measurementDevice() const
{
    // Asked afresh each time, so the selector follows a change of workflow. currentModel() has to
    // yield a model here.
    return form->currentModel()->measurementDevice();
}

bool MeasurementWidgetForm::CurrentDeviceSource::usesLegacyTestChart() const
{
    return form->currentModel()->usesLegacyTestChart();
}

// The page's signals are passed on as the form's own, and the connections are kept so that
// disconnectPage can cut exactly these. sgUpdateDeviceView is queued because the page emits it
// from within its own methods: the swap then waits until that method has returned.
void MeasurementWidgetForm::connectPage(MeasurementViewBase* page)
{
    m_pageConnections << connect(page, &MeasurementViewBase::sgRefreshAssetView, this,
                                 &MeasurementWidgetForm::sgRefreshAssetView)
                      << connect(page, &MeasurementViewBase::sgRebuildAssetView, this,
                                 &MeasurementWidgetForm::sgRebuildAssetView)
                      << connect(page, &MeasurementViewBase::sgWorkflowStepSetGreen, this,
                                 &MeasurementWidgetForm::sgWorkflowStepSetGreen)
                      << connect(page, &MeasurementViewBase::sgEnableIterativeWorkflow, this,
                                 &MeasurementWidgetForm::sgEnableIterativeWorkflow)
                      << connect(page, &MeasurementViewBase::sgMeasurementInProgress, this,
                                 &MeasurementWidgetForm::sgMeasurementInProgress)
                      << connect(page, &MeasurementViewBase::sgEnableWorkflowButton, this,
                                 &MeasurementWidgetForm::sgEnableWorkflowButton)
                      << connect(page, &MeasurementViewBase::sgUpdateDeviceView, this,
                                 &MeasurementWidgetForm::onUpdateDeviceView, Qt::QueuedConnection);
}

void MeasurementWidgetForm::disconnectPage()
{
    for (const QMetaObject::Connection& c : m_pageConnections)
        disconnect(c);
    m_pageConnections.clear();
}

void MeasurementWidgetForm::onUpdateDeviceView()
{
    MeasurementModel* model = currentModel();
    auto* chosen = qobject_cast<MeasurementViewBase*>(m_selector->currentView());
    // Same page as before: refreshing the model is enough, and connecting again would deliver each
    // signal twice.
    if (chosen && chosen == m_shown) {
        m_shown->setMeasurementModel(model);
        return;
    }
    if (m_shown) {
        // The outgoing page is cut off from both the form and its model before it is hidden, so it
        // does not react while another page is shown.
        m_shown->setMeasurementModel(model);
        disconnectPage();
        m_shown->disconnectModel();
        m_contentLayout->removeWidget(m_shown);
        m_shown->hide();
    }
    m_shown = chosen;
    if (chosen) {
        // The model is set before show(), because showing makes the page connect to its model.
        chosen->setMeasurementModel(model);
        connectPage(chosen);
        m_contentLayout->addWidget(chosen, 0, 0);
        chosen->show();
    }
}

void MeasurementWidgetForm::setVisible(bool visible)
{
    // The page shows (and connects to its model) before this form's own show event: it gets the
    // current workflow's page and model first.
    if (visible && !isVisible())
        onUpdateDeviceView();
    QWidget::setVisible(visible);
}

void MeasurementWidgetForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Covers the ways of becoming visible that bypass setVisible, such as a parent being shown.
    // After setVisible it usually finds the same page and just refreshes the model.
    onUpdateDeviceView();
}

void MeasurementWidgetForm::connectMeasurementModel()
{
    if (!shownPage())
        return;
    m_shown->setMeasurementModel(currentModel());
    m_shown->connectModel();
}

void MeasurementWidgetForm::disconnectMeasurementModel()
{
    // No page is created just to be disconnected, so this does not go through shownPage.
    if (m_shown)
        m_shown->disconnectModel();
}

void MeasurementWidgetForm::onImportButtonPressed(eWorkflowStep step)
{
    // The step is tested first, so a request for another step does not create a page.
    if (step == StepMeasurement && syncedPage())
        m_shown->onImportButtonPressed(step);
}

void MeasurementWidgetForm::onMeasurementDropped(const QString& path)
{
    // syncedPage has filled m_shown when it returns a page, so the member can be used directly.
    if (syncedPage())
        m_shown->onMeasurementDropped(path);
}

void MeasurementWidgetForm::onMeasurementsDropped(const QStringList& paths)
{
    if (syncedPage())
        m_shown->onMeasurementsDropped(paths);
}

void MeasurementWidgetForm::onLoadInMeasurementPage(const QString& path)
{
    // A profile brings the measurements it carries; every other file is a measurement file.
    if (path.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) || path.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive)) {
        if (syncedPage())
            m_shown->onProfileDropped(path);
        return;
    }
    onMeasurementDropped(path);
}

void MeasurementWidgetForm::onSaveButtonPressed(eWorkflowStep step)
{
    // The step is not tested here; the page itself ignores all but the measurement step.
    if (syncedPage())
        m_shown->onSaveButtonPressed(step);
}

void MeasurementWidgetForm::onUpdateView()
{
    if (syncedPage())
        m_shown->onUpdateView();
}
