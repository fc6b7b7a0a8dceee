#include "DisplayIccProfileView.h"

#include "BridgeLog.h"
#include "DisplayIccProfileModel.h"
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

} // namespace

DisplayIccProfileView::DisplayIccProfileView(DisplayIccProfileModel* model, QWidget* parent)
    : IccProfileView(model, parent), m_displayModel(model)
{
    ui.profileVersionButton->hide();
    ui.versionLine->hide();
    ui.profileVersionWidget->hide();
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

void DisplayIccProfileView::showResultsPage()
{
    for (QWidget* w : {static_cast<QWidget*>(ui.beforeButton), static_cast<QWidget*>(ui.afterButton),
                       static_cast<QWidget*>(ui.cbPreviewImages), static_cast<QWidget*>(ui.btnLoadImage),
                       static_cast<QWidget*>(ui.btnRestoreImage)})
        w->hide();
    ui.viewStackedWidget->setCurrentWidget(ui.resultsPage);
    onChromaticityCoordinatesChanged(false);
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
    setColorButtonsVisible(false);
    ui.resultsButton->setChecked(true);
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
