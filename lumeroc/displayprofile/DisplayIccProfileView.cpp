#include "DisplayIccProfileView.h"

#include "BridgeLog.h"
#include "ChromaticityWidget.h"
#include "DisplayIccProfileModel.h"
#include "LutsPlot.h"
#include "DisplayProfileOptionsInfo.h"
#include "KvShrinkWidget.h"
#include "WorkflowModel.h"

#include <QtWidgets>

namespace {

const QString kSquared = QString(QChar(0x00B2));

QString candelas(double value)
{
    return QStringLiteral("%1 cd/m").arg(value, 0, 'f', 3) + kSquared;
}

// Puts a widget into one of the form's placeholders, filling it.
template <typename W>
W* fillPlaceholder(QWidget* placeholder, const char* name)
{
    auto* layout = new QVBoxLayout(placeholder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* widget = new W(placeholder);
    widget->setObjectName(QLatin1String(name));
    layout->addWidget(widget);
    return widget;
}

} // namespace

DisplayIccProfileView::DisplayIccProfileView(DisplayIccProfileModel* model, QWidget* parent)
    : IccProfileView(model, parent), m_displayModel(model)
{
    ui.profileVersionButton->hide();
    ui.versionLine->hide();
    ui.profileVersionWidget->hide();
    m_lutsPlot = fillPlaceholder<LutsPlot>(ui.lutsWidget, "lutsPlot");
    m_lutsPlot->setUpPlot();
    m_diagram = fillPlaceholder<ChromaticityWidget>(ui.chromaticityWidget, "chromaticityDiagram");
    m_diagram->hideExtraLabels();
    connect(m_diagram, &ChromaticityWidget::sgShoeSoleViewChanged, this,
            &DisplayIccProfileView::onChromaticityCoordinatesChanged);
    // This edition has no tray program: the reminder and ambient-monitoring choices are not offered.
    for (QWidget* w : {ui.profileReminderWidget, ui.ambientMonitoringWidget, ui.ambientLightButtonWidget})
        w->hide();
    // The before/after preview of an image through the old and new profile is not built yet.
    ui.baButton->setEnabled(false);
    ui.baButton->setToolTip(tr("The before and after comparison is not part of this build yet."));
    connect(model, &IccProfileModel::sgProfileCreationFinish, this,
            QOverload<bool, const QString&, int>::of(&DisplayIccProfileView::onProfileCreationFinish));
    connect(model, &IccProfileModel::sgProfileLoaded, this, &DisplayIccProfileView::onProfileLoaded);
    guarded("DisplayIccProfileView::DisplayIccProfileView", [this] { onUpdateView(); });
}

bool DisplayIccProfileView::loadGamutProfile(const QString&, bool)
{
    // The gamut of a display profile comes from the measurements embedded in it; reading them back
    // is not built yet.
    return false;
}

void DisplayIccProfileView::onUpdateView()
{
    ui._titleLabel->setText(m_displayModel->settingsName());
    ui.includecxfWidget->setVisible(int(WorkflowModel::currentWorkflowType()) == 0);
    ui.profileNameLineEdit->setText(m_displayModel->profileName());
    ui.profileNameLineEdit->setFocus();
    ui.profileNameLineEdit->selectAll();
}

void DisplayIccProfileView::on_createProfileButton_clicked()
{
    guarded("DisplayIccProfileView::on_createProfileButton_clicked", [this] { onCreateAndSaveProfile(); });
}

QString DisplayIccProfileView::targetBlackPointText() const
{
    const DisplayProfileOptionsInfo* options = m_displayModel->options();
    switch (options->contrastRatioType) {
    case 0: return tr("Native");
    case 1:
    case 4: return candelas(options->customBlackLuminance);
    case 2: return tr("ISO");
    case 3: return tr("From profile");
    case 5: return candelas(options->measuredBlackLuminance);
    default:
        BridgeLog::error(BridgeLog::display(), QStringLiteral("DisplayIccProfileView"),
                         QStringLiteral("Unknown Contrast Ratio type."));
        return QString();
    }
}

void DisplayIccProfileView::hideImageControls()
{
    for (QWidget* w : {static_cast<QWidget*>(ui.beforeButton), static_cast<QWidget*>(ui.afterButton),
                       static_cast<QWidget*>(ui.cbPreviewImages), static_cast<QWidget*>(ui.btnLoadImage),
                       static_cast<QWidget*>(ui.btnRestoreImage)})
        w->hide();
}

void DisplayIccProfileView::showResultsPage()
{
    hideImageControls();
    ui.viewStackedWidget->setCurrentWidget(ui.resultsPage);
    onChromaticityCoordinatesChanged(m_diagram->isUPrimeVPrimeView());
    ui.lblTargetLuminance->setText(m_displayModel->targetLuminanceText());
    ui.lblAchievedLuminance->setText(m_displayModel->achievedLuminanceText());
    ui.lblTargetContrastRatio->setText(m_displayModel->targetContrastText());
    // Without a measured black above 0 the model has no ratio: the page says so instead of "n : 1".
    const QString ratio = m_displayModel->achievedContrastText();
    bool isNumber = false;
    ratio.toLongLong(&isNumber);
    ui.lblAchievedContrastRatio->setText(isNumber ? QStringLiteral("%1 : 1").arg(ratio) : tr("not available"));
    for (QWidget* w : {ui.lblContrastRatio, ui.lblTargetContrastRatio, ui.lblAchievedContrastRatio})
        w->setVisible(true);
    QList<double> xy;
    if (m_displayModel->targetWhiteXy(xy))
        m_diagram->setWhitePoint(xy.at(0), xy.at(1), Qt::black);
    if (m_displayModel->achievedWhiteXy(xy))
        m_diagram->setAchievedWhitePoint(xy.at(0), xy.at(1), Qt::red);
    setColorButtonsVisible(false);
    ui.resultsButton->setChecked(true);
}

void DisplayIccProfileView::on_gamutButton_clicked()
{
    hideImageControls();
    ui.viewStackedWidget->setCurrentWidget(ui.gamutPage);
    ui.gamutButton->setChecked(true);
    update();
}

void DisplayIccProfileView::on_lutsButton_clicked()
{
    hideImageControls();
    ui.viewStackedWidget->setCurrentWidget(ui.lutsPage);
    ui.lutsWidget->show();
    setColorButtonsVisible(false);
    ui.lutsButton->setChecked(true);
}

void DisplayIccProfileView::fillLutCurves()
{
    double x[256], red[256], green[256], blue[256];
    for (int i = 0; i < 256; ++i)
        x[i] = i;
    if (m_displayModel->readProfileLuts(red, green, blue)) {
        m_lutsPlot->setRedCurve(x, red, 256);
        m_lutsPlot->setGreenCurve(x, green, 256);
        m_lutsPlot->setBlueCurve(x, blue, 256);
    }
    ui.lutsWidget->show();
}

void DisplayIccProfileView::onProfileCreationFinish(bool result, const QString& lastError, int kvStatus)
{
    guarded("DisplayIccProfileView::onProfileCreationFinish", [&] {
        IccProfileView::onProfileCreationFinish(result, kvStatus);
        emit sgWorkflowStepSetGreen(StepIccDisplayProfile, result);
        if (!DisplayIccProfileModel::isCreationSuccess(result, kvStatus)) {
            showProfileCreationError(lastError, kvStatus);
            emit sgEnableDisplayQA(false);
            return;
        }
        m_displayModel->installCreatedProfile();
        fillLutCurves();
        ui.afterButton->setChecked(true);
        showResultsPage();
        emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
        emit sgEnableDisplayQA(true);
        const QFileInfo saved(m_displayModel->profilePath());
        ui.profileNameLineEdit->setText(saved.fileName());
        m_displayModel->setSettingsName(saved.completeBaseName());
    });
}

void DisplayIccProfileView::onProfileLoaded()
{
    guarded("DisplayIccProfileView::onProfileLoaded", [this] {
        IccProfileView::onProfileLoaded();
        const QFileInfo saved(m_displayModel->profilePath());
        ui.profileNameLineEdit->setText(saved.fileName());
        m_displayModel->setSettingsName(saved.completeBaseName());
        ui.profileViewStackedWidget->setCurrentWidget(ui.optionsPage);
        m_diagram->applyGradientBackground();
        m_diagram->refresh();
    });
}

void DisplayIccProfileView::hideEvent(QHideEvent* event)
{
    IccProfileView::hideEvent(event);
    // Leaving the page in the before state would leave the display without its new profile.
    guarded("DisplayIccProfileView::hideEvent", [this] { m_displayModel->reapplyNewProfile(); });
    ui.afterButton->setChecked(true);
}

void DisplayIccProfileView::onChromaticityCoordinatesChanged(bool isUPrimeVPrime)
{
    QString targetCct, targetXy, targetUv, achievedCct, achievedXy, achievedUv;
    m_displayModel->targetWhitePointTexts(targetCct, targetXy, targetUv);
    m_displayModel->achievedWhitePointTexts(achievedCct, achievedXy, achievedUv);
    ui.lblTargetWhitePoint->setText(targetCct);
    ui.lblAchievedWhitePoint->setText(achievedCct);
    ui.lblTargetWhitexy->setText(isUPrimeVPrime ? targetUv : targetXy);
    ui.lblAchievedWhitexy->setText(isUPrimeVPrime ? achievedUv : achievedXy);
    ui.lblTargetBlackPoint->setText(targetBlackPointText());
    ui.lblAchievedBlackPoint->setText(candelas(m_displayModel->measuredBlackLuminance()));
}
