#include "PrinterIccProfileView.h"

#include "PrinterIccProfileModel.h"
#include "ProfilePageSupport.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

PrinterIccProfileView::PrinterIccProfileView(PrinterIccProfileModel* model, QWidget* parent)
    : IccProfileView(model, parent)
    , m_printerModel(model)
    , m_progressTimer(new QTimer(this))
{
    // Printer profiles keep no display calibration and watch no ambient light; the table of a
    // display's targets and achieved values (white point, luminance, contrast) says nothing of them.
    for (QWidget* w : {ui.profileReminderWidget, ui.ambientMonitoringWidget, ui.ambientLightButtonWidget,
                       ui.resultsWidget})
        w->hide();
    m_progressTimer->setInterval(250);
    connect(m_progressTimer, &QTimer::timeout, this, &PrinterIccProfileView::pollProgress);
    connect(this, &IccProfileView::sgRunProgressTimer, this, [this](bool running) {
        if (running)
            m_progressTimer->start();
        else
            m_progressTimer->stop();
    });
    // The ICC version is the settings' (also on the Profile Settings page).
    const QMap<int, QString> versions = IccProfileModel::profileVersionNames();
    for (auto it = versions.cbegin(); it != versions.cend(); ++it)
        ui.versionComboBox->addItem(it.value(), it.key() == 0 ? 2 : 4);
    connect(ui.versionComboBox, QOverload<int>::of(&QComboBox::activated), this,
            [this] { m_printerModel->setIccVersion(ui.versionComboBox->currentData().toInt()); });
    connect(model, &IccProfileModel::sgProfileCreationFinish, this,
            QOverload<bool, const QString&, int>::of(&PrinterIccProfileView::onProfileCreationFinish));
    guarded("PrinterIccProfileView::PrinterIccProfileView", [this] { IccProfileView::onUpdateView(); });
}

void PrinterIccProfileView::onUpdateView()
{
    guarded("PrinterIccProfileView::onUpdateView", [this] { IccProfileView::onUpdateView(); });
    const int index = ui.versionComboBox->findData(m_printerModel->iccVersion());
    if (index >= 0)
        ui.versionComboBox->setCurrentIndex(index);
}

void PrinterIccProfileView::showEvent(QShowEvent* event)
{
    IccProfileView::showEvent(event);
    onUpdateView();
}

void PrinterIccProfileView::on_createProfileButton_clicked()
{
    guarded("PrinterIccProfileView::on_createProfileButton_clicked", [this] {
        if (onCreateAndSaveProfile() && m_printerModel->isProfiling()) {
            emit sgRunProgressTimer(true);
            emit sgUpdateProgressValue(0);
        }
    });
}

void PrinterIccProfileView::on_cancelProfileButton_clicked()
{
    ui.cancelProfileButton->setEnabled(false);
    m_printerModel->cancelProfileCreation();
}

void PrinterIccProfileView::pollProgress()
{
    const int progress = m_printerModel->buildProgress();
    if (progress >= 0)
        emit sgUpdateProgressValue(progress);
}

void PrinterIccProfileView::onProfileCreationFinish(bool result, const QString& lastError, int kvStatus)
{
    guarded("PrinterIccProfileView::onProfileCreationFinish", [&] {
        m_progressTimer->stop();
        const bool cancelled = PrinterIccProfileModel::isCancelledStatus(kvStatus);
        const bool saved = result && kvStatus == 0;
        IccProfileView::onProfileCreationFinish(saved, kvStatus);
        emit sgWorkflowStepSetGreen(StepIccProfile, saved);
        if (cancelled)
            return;
        if (!saved) {
            // A failed copy has been shown by the model already (status 1 after a build that worked).
            if (!result || kvStatus != 1)
                showProfileCreationError(lastError, kvStatus);
            return;
        }
        m_builtProfile = m_printerModel->profilePath();
        emit sgUpdateProgressValue(100);
        emit sgRebuildAssetView(ProfilePageSupport::currentWorkflowType());
        emit sgProfileBuilt(m_builtProfile);
    });
}
