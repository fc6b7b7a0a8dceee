// The printer profile settings page's settings files: saved and opened with its Load and Save,
// dropped on the page or opened from the asset tree (settings documents and printer profiles), and
// the file dialogs that the page's other files share, which a test may replace.
#include "PrinterProfileSettingsView.h"

#include "ColorValue.h"
#include "CorvexSDKWrapper.h"
#include "MessageBoxes.h"
#include "PageBoxes.h"
#include "PageFileDialogs.h"
#include "PrinterProfileSettingsModel.h"
#include "PrinterProfileSettingsPaths.h"
#include "ProfilePageSupport.h"
#include "ProfileSettingsInfo.h"
#include "WaitCursorCall.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

#include <utility>

namespace {
// The one pair of dialogs behind chooseSave and chooseOpen. It is shared by the whole program, so
// a replaced chooser stays in force for every page object until it is replaced again.
PageFileDialogs::Pair s_dialogs;
} // namespace

namespace PrinterProfileSettingsPaths {

QString chooseSave(QWidget* parent, const QString& caption, const QString& proposal, const QString& filter)
{
    return s_dialogs.save(parent, caption, proposal, filter);
}

QString chooseOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return s_dialogs.open(parent, caption, folder, filter);
}

// A dropped "file:" URL (any number of slashes) as a local path; a plain path as it is.
QString localPath(const QString& dropped)
{
    if (dropped.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(dropped).toLocalFile();
    return dropped;
}

bool endsWith(const QString& path, const char* ending)
{
    return path.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

} // namespace PrinterProfileSettingsPaths

using PrinterProfileSettingsPaths::chooseOpen;
using PrinterProfileSettingsPaths::chooseSave;
using PrinterProfileSettingsPaths::endsWith;
using PrinterProfileSettingsPaths::localPath;

PrinterProfileSettingsView::FileChooser PrinterProfileSettingsView::setSaveFileChooser(FileChooser chooser)
{
    return s_dialogs.replaceSave(std::move(chooser));
}

PrinterProfileSettingsView::FileChooser PrinterProfileSettingsView::setOpenFileChooser(FileChooser chooser)
{
    return s_dialogs.replaceOpen(std::move(chooser));
}

void PrinterProfileSettingsView::onSetProfileSettingsTitleString(const QString& title)
{
    m_profileSettingsTitle = title;
}

void PrinterProfileSettingsView::onSaveButtonPressed(eWorkflowStep step)
{
    // The signal carries the step whose button was pressed; the other steps' presses end here.
    if (step != StepProfileSettings)
        return;
    const QString name = PageFileDialogs::proposedName(_printerProfileSettingsLabel->text(), tr("My profile settings"));
    // The folder depends on the colour space of the current settings, not on the file that was
    // last loaded.
    const QString folder =
        WorkspaceUtilities::profileSettingsFolder(TestChartColorSpace(m_model->settings()->colorSpace()));
    QString path = chooseSave(this, tr("Save profile settings"), folder + QLatin1Char('/') + name + QStringLiteral(".sxf"),
                              tr("Profile setting files (*.sxf)"));
    if (path.isEmpty())
        return;
    // "proof" becomes "proof.sxf", while "proof.SXF" stays, since the ending is compared without
    // regard to case.
    if (!endsWith(path, ".sxf"))
        path += QStringLiteral(".sxf");
    // Filled by the model when the write fails; it stays empty if the save stops before writing.
    QString reason;
    if (!m_model->saveProfileSettings(path, &reason)) {
        const QString text = tr("Failed to save %1.").arg(path);
        showWarningMessage(this, QCoreApplication::applicationName(),
                           withReason(text, reason), QMessageBox::Ok,
                           QMessageBox::Ok);
        return;
    }
    // The title changes only after a successful save, so a failed one leaves the old name on the
    // page.
    m_profileSettingsTitle = QFileInfo(path).completeBaseName();
    _printerProfileSettingsLabel->setText(m_profileSettingsTitle);
    emit sgRebuildAssetView(ProfilePageSupport::currentWorkflowType());
}

void PrinterProfileSettingsView::onImportButtonPressed(eWorkflowStep step)
{
    if (step != StepProfileSettings)
        return;
    const QString folder =
        WorkspaceUtilities::profileSettingsFolder(TestChartColorSpace(m_model->settings()->colorSpace()));
    const QString path = chooseOpen(this, tr("Select Profile Settings"), folder, tr("Profile Settings (*.sxf )"));
    if (!path.isEmpty())
        onProfileSettingsDropped(path);
}

// Sorts a drop by its ending: settings documents and ICC profiles go to their own handlers, and
// anything else is ignored without a message.
void PrinterProfileSettingsView::onLoadInProfileSettingsPage(const QString& dropped)
{
    const QString path = localPath(dropped);
    if (endsWith(path, ".sxf"))
        onProfileSettingsDropped(path);
    else if (endsWith(path, ".icc") || endsWith(path, ".icm"))
        onIccProfileDropped(path);
}

// Loads a settings document in a fixed order: the white point question, the offered copy, the
// load, then the page's paper and title. The menu's Load and a drop both end up here.
void PrinterProfileSettingsView::onProfileSettingsDropped(const QString& dropped)
{
    const QString path = localPath(dropped);
    // Kept in a member because takeLoadedWhitePoint needs the answer again after the load. No is
    // the default button.
    m_useWhitePointFromFile =
        showQuestionMessage(QApplication::activeWindow(), tr("White Point"),
                            tr("Would you like to use the white point settings from the file that you selected to load?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    // The copy is only offered; the load always reads the file the user chose.
    QString folder = WorkspaceUtilities::profileSettingsFolder(TestChartColorSpace(m_model->settings()->colorSpace()));
    if (WorkspaceUtilities::copyIntoAssets(folder, path))
        emit sgRebuildAssetView(ProfilePageSupport::currentWorkflowType());
    // Set only after the question and the copy offer, so that the user does not answer them under
    // a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = m_model->loadProfileSettingsFile(path, m_useWhitePointFromFile);
    // Must follow the load, as it reads the white point the load has put into the settings.
    if (loaded)
        takeLoadedWhitePoint();
    QApplication::restoreOverrideCursor();
    finishProfileSettingsLoad(loaded, path);
}

void PrinterProfileSettingsView::takeLoadedWhitePoint()
{
    // The white point now in force becomes the paper the page shows (as an M2 reading); a point
    // outside the Lab window leaves the paper as it was.
    const ProfileSettingsInfo* s = m_model->settings();
    const double lab[3] = {s->profileWhitePointL(), s->profileWhitePointA(), s->profileWhitePointB()};
    // The test is written as a negated "inside", so a NaN is turned away as well: every comparison
    // with it is false. Lab 95, 0, -2 passes; L 100.5 or a -121 does not.
    if (!(lab[0] >= 0.0 && lab[0] <= 100.0 && lab[1] >= -120.0 && lab[2] >= -120.0))
        return;
    KvColorRef color = KvColorCreate(lab, 3, KV_CS_LAB, nullptr, nullptr);
    if (!color)
        return;
    // The old readings go first, so that the loaded white is the patch's only one. It is stored
    // under condition 2, which is also the one shown below.
    m_whitePatch.clearMeasuredColors();
    m_whitePatch.addMeasuredColor(2, KvCT::ColorValue::colorValueFactory(color));
    // Gives back the reference from KvColorCreate; both early returns above come before there is
    // one to release.
    KvColorRelease(color);
    showWhitePointFromPatch(m_useWhitePointFromFile, 2);
}

// Takes the settings embedded in a profile. No white point question is asked, because the model
// always loads the white point along with them. The profile is checked against the current colour
// space and workflow before anything is changed.
void PrinterProfileSettingsView::onIccProfileDropped(const QString& dropped)
{
    const QString path = localPath(dropped);
    if (!PageBoxes::acceptDroppedProfile(path, m_model->settings()->colorSpace(),
                                         ProfilePageSupport::currentWorkflowType()))
        return;
    const bool loaded = underWaitCursor([&] { return m_model->loadProfileSettingsFromProfile(path); });
    finishProfileSettingsLoad(loaded, path);
}

// Common end of both loads. A failure shows a warning and leaves the title and the default
// separations as they were.
void PrinterProfileSettingsView::finishProfileSettingsLoad(bool loaded, const QString& path)
{
    if (!loaded) {
        showWarningMessage(this, QCoreApplication::applicationName(),
                           tr("Failed to load %1 Profile Settings file.").arg(path), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // The load has redrawn every control through the model's signals.
    m_profileSettingsTitle = QFileInfo(path).completeBaseName();
    _printerProfileSettingsLabel->setText(m_profileSettingsTitle);
    // Loaded settings are no longer the default separations, so the box and the flag behind it are
    // cleared together.
    _defaultSeparationsCheckBox->setChecked(false);
    m_defaultSeparationsActive = false;
}
