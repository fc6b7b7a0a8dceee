/*
 * Runs the scanner profile page: it offers the ICC version, passes build and cancel requests on,
 * and shows the outcome. setLocalModel wires the page to one scanner model at a time, and that
 * model's finish signal decides between the results page and the page for a profile not yet made.
 * The figures and the scan warning come from the current ScannerProfileWorkflow, which is looked
 * up at each use instead of being kept, because the current workflow can be replaced. The version
 * connection lives from showEvent to hideEvent, the model connections until another model is set.
 */
#include "ScannerIccProfileView.h"

#include "Exception.h"
#include "ScannerIccProfileModel.h"
#include "ScannerProfileWorkflow.h"
#include "WorkFlow.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

ScannerIccProfileView::ScannerIccProfileView(IccProfileModel* model, QWidget*)
    : IccProfileView(model, nullptr)
{
    setObjectName(QStringLiteral("_scannerIccProfileView"));
    // The base constructor cannot reach this class's setProfileModel override, so the scanner
    // signals have to be wired here as well.
    setLocalModel(model);
    ui.customImagePage->setAcceptDrops(true);
    ui.includecxfWidget->hide();
    // The page shows the build's figures, not the gamut view whose profiles the base page's
    // "Compare profile" list chooses: the button would do nothing here.
    ui.compareProfileButton->hide();
    // The figures are CIEDE2000 means (the engine's), so their captions say so.
    for (QLabel* caption : ui.scannerResultsPage->findChildren<QLabel*>())
        if (caption->text().contains(QLatin1String("(CIE 1976)")))
            caption->setText(caption->text().replace(QLatin1String("(CIE 1976)"), QLatin1String("(CIEDE2000)")));
    fillVersionCombo();
}

ScannerIccProfileView::~ScannerIccProfileView() = default;

QString ScannerIccProfileView::notAvailableText()
{
    return tr("N\\A");
}

void ScannerIccProfileView::setProfileModel(IccProfileModel* model)
{
    IccProfileView::setProfileModel(model);
    setLocalModel(model);
    if (isVisible())
        onUpdateView();
}

void ScannerIccProfileView::setLocalModel(IccProfileModel* model)
{
    // The cast gives null both for a null model and for one of another class. Null is allowed and
    // leaves the page unwired; another class throws before the existing wiring is touched.
    auto* scanner = qobject_cast<ScannerIccProfileModel*>(model);
    if (model && !scanner)
        throw Exception(QStringLiteral("%1: ScannerIccProfileView: model must be ScannerIccProfileModel."));
    // The old connections are cut first, otherwise a page given a second model would still react
    // to builds of the first. For a handle that was never connected, disconnect just returns
    // false.
    for (QMetaObject::Connection* c : {&m_readyConnection, &m_finishConnection, &m_loadedConnection})
        disconnect(*c);
    m_scannerModel = scanner;
    if (!scanner)
        return;
    m_readyConnection = connect(scanner, &IccProfileModel::sgReadyToMakeProfile, this,
                                &IccProfileView::onReadyToMakeProfile);
    // The using declaration in the header puts the base's onProfileCreationFinish beside this
    // class's own, so the slot is picked by its argument list.
    m_finishConnection = connect(scanner, &IccProfileModel::sgProfileCreationFinish, this,
                                 QOverload<bool, const QString&, int>::of(&ScannerIccProfileView::onProfileCreationFinish));
    m_loadedConnection = connect(scanner, &IccProfileModel::sgProfileLoaded, this,
                                 &ScannerIccProfileView::onProfileLoaded);
}

void ScannerIccProfileView::fillVersionCombo()
{
    // Cleared first because showEvent fills the list again at each show. The key travels as item
    // data: with keys 0 and 1, a stored key of 1 selects the second entry. setCurrentIndex does
    // not emit activated, so filling the list never counts as a choice by the user.
    ui.versionComboBox->clear();
    const QMap<int, QString> names = IccProfileModel::profileVersionNames();
    for (auto it = names.begin(); it != names.end(); ++it)
        ui.versionComboBox->addItem(it.value(), it.key());
    ui.versionComboBox->setCurrentIndex(ui.versionComboBox->findData(ScannerIccProfileModel::storedVersionKey()));
}

void ScannerIccProfileView::showEvent(QShowEvent* event)
{
    fillVersionCombo();
    setOptionsVisible(false);
    if (!m_versionConnection)
        m_versionConnection = connect(ui.versionComboBox, QOverload<int>::of(&QComboBox::activated), this,
                                      &ScannerIccProfileView::onVersionActivated);
    IccProfileView::showEvent(event);
    // Hidden again after the base handler, so that it stays out of sight whatever the base did
    // with it.
    ui.includecxfWidget->hide();
    showResultsPage(m_scannerModel && !m_scannerModel->profilePath().isEmpty());
    if (m_scannerModel)
        m_scannerModel->updateReadyToMakeProfile();
}

void ScannerIccProfileView::hideEvent(QHideEvent* event)
{
    disconnect(m_versionConnection);
    // An emptied handle tests false, which is how the next showEvent knows that it has to connect
    // again.
    m_versionConnection = QMetaObject::Connection();
    IccProfileView::hideEvent(event);
}

void ScannerIccProfileView::onVersionActivated(int index)
{
    if (m_scannerModel)
        m_scannerModel->onVersionChosen(ui.versionComboBox->itemData(index).toInt());
}

void ScannerIccProfileView::onUpdateView()
{
    IccProfileView::onUpdateView();
    ui.includecxfWidget->hide();
    // Focus and a full selection let typing replace the whole name at once.
    ui.profileNameLineEdit->setFocus();
    ui.profileNameLineEdit->selectAll();
}

void ScannerIccProfileView::on_createProfileButton_clicked()
{
    onCreateAndSaveProfile();
}

void ScannerIccProfileView::on_cancelProfileButton_clicked()
{
    if (_model)
        _model->cancelProfileCreation();
}

void ScannerIccProfileView::showResultsPage(bool profileExists)
{
    if (profileExists) {
        ui.profileViewStackedWidget->setCurrentWidget(ui.scannerResultsPage);
        fillStatistics();
    } else {
        ui.profileViewStackedWidget->setCurrentWidget(ui.profileNotGenPage);
    }
    // Both outcomes end with Create shown and Cancel hidden, so this call also puts the buttons
    // back after a build.
    ui.createProfileButton->show();
    ui.cancelProfileButton->hide();
}

void ScannerIccProfileView::fillStatistics()
{
    const QString na = notAvailableText();
    // Resetting all six labels first means that a getter returning false leaves its label at this
    // text, not at the figure of an earlier profile.
    for (QLabel* label : {ui.lblDeltaEAll, ui.lblDeltaECMC, ui.lblInGamut, ui.lblOutGamut, ui.lblDeltaEInGamut,
                          ui.lblDeltaE_CMCInGamut})
        label->setText(na);
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    if (!workflow || !workflow->hasInputProfile())
        return;
    double value = 0.0;
    if (workflow->averageDeltaEAll(value))
        ui.lblDeltaEAll->setText(QString::number(value, 'f', 2));
    if (workflow->averageDeltaECMC(value))
        ui.lblDeltaECMC->setText(QString::number(value, 'f', 2));
    if (workflow->percentInGamut(value)) {
        // Both shares come from the one value, each rounded by itself: 93.456 gives "93.46%"
        // inside and "6.54%" outside.
        ui.lblInGamut->setText(QStringLiteral("%1%").arg(QString::number(value, 'f', 2)));
        ui.lblOutGamut->setText(QStringLiteral("%1%").arg(QString::number(100.0 - value, 'f', 2)));
    }
    if (workflow->averageDeltaEInGamut(value))
        ui.lblDeltaEInGamut->setText(QString::number(value, 'f', 2));
    if (workflow->averageDeltaECMCInGamut(value))
        ui.lblDeltaE_CMCInGamut->setText(QString::number(value, 'f', 2));
}

void ScannerIccProfileView::updateScanWarning()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    QString text;
    if (workflow && workflow->scanQualityWarning(text)) {
        ui.lblScanResults->setText(text);
        ui.scanResultsWidget->show();
    } else {
        ui.scanResultsWidget->hide();
    }
}

void ScannerIccProfileView::onProfileCreationFinish(bool ok, const QString& message, int status)
{
    emit sgRunProgressTimer(false);
    emit sgUpdateProgressValue(-1);
    _buildStarted = false;
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    // Green only for a profile that was made and saved.
    const bool success = ok && (status == 0 || status == 79) && workflow && workflow->hasInputProfile()
        && m_scannerModel && !m_scannerModel->profilePath().isEmpty();
    // An ok build alone is not enough: with status 0 but an empty profile path, success is false,
    // the page for no profile appears and the step is not set green.
    showResultsPage(success);
    emit sgWorkflowStepSetGreen(StepIccScannerProfile, success);
    if (!success) {
        if (m_scannerModel)
            m_scannerModel->updateReadyToMakeProfile();
        // A build that ended without a message to give (the engine's 53) shows nothing.
        if (ok && status == 53)
            return;
        // The text is chosen in this order: the scan-quality warning, the build's own message,
        // then a general sentence. An empty message with status 12 and no warning reads "The
        // profile could not be built (status 12)."
        QString text;
        if (workflow && workflow->scanQualityWarning(text))
            showProfileCreationError(text, status);
        else
            showProfileCreationError(message.isEmpty() ? tr("The profile could not be built (status %1).").arg(status)
                                                       : message,
                                     status);
        return;
    }
    // success implies a model with a non-empty path, so the model needs no further test. For
    // "scan.v2.icc" the edit gets the full name and the title gets "scan.v2", since
    // completeBaseName cuts only the last suffix.
    const QFileInfo file(m_scannerModel->profilePath());
    ui.profileNameLineEdit->setText(file.fileName());
    ui._titleLabel->setText(file.completeBaseName());
    updateScanWarning();
    m_scannerModel->updateReadyToMakeProfile();
}

void ScannerIccProfileView::onProfileLoaded()
{
    IccProfileView::onProfileLoaded();
    if (_model)
        ui.profileNameLineEdit->setText(QFileInfo(_model->profilePath()).fileName());
}
