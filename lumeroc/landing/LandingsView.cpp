/*
 * Builds the landing page and keeps its widgets in step with the stored settings. The constructor
 * connects the slots, restores the mode, the update choice and the settings section, and writes
 * the version line. Each showing refills the instrument combo box and selects the stored default,
 * with a flag that keeps the refill from passing for a user's choice. Training videos go from a
 * title map through a picker dialog to VideoLink.
 */
#include "LandingsView.h"

#include "AppPreferencesDialog.h"
#include "ComboPickerDialog.h"
#include "Customization.h"
#include "DeviceSettings.h"
#include "KvDeviceCenter.h"
#include "KvValues.h"
#include "LandingResources.h"
#include "PageBoxes.h"
#include "ProgramVersion.h"
#include "Utilities.h"
#include "VideoLink.h"
#include "WorkflowSettings.h"

#include <QPixmap>
#include <QShowEvent>

namespace {

const char* const kSpectrelImage = ":/deviceimages/SpectrelGen2/LandingsDevices.png";
const char* const kGlimraImageFile = "DSD-Glimra3-74x50.png";
const char* const kNoDeviceImage = ":/oxelg2style/Devices/Device-Status-not-connected-64x52.png";
const char* const kLogoFile = "Quorlen-Logo-275x60.png";

// Sets up the page's form once its pictures are registered.
void setupForm(Ui::LandingsViewForm* form, QWidget* page)
{
    // A QPixmap loads its picture when it is constructed, so pictures the form asks for in
    // setupUi() would come out empty if the resources were registered later.
    initLandingResources();
    form->setupUi(page);
}

} // namespace

LandingsView::LandingsView(QWidget* parent)
    : QWidget(parent, Qt::WindowFlags())
{
    setupForm(this, this);
    connect(_appInfoButton, &QPushButton::clicked, this, &LandingsView::on__appInfoButton_clicked);
    connect(_deviceApplicationSettings, &QPushButton::clicked, this,
            &LandingsView::on__deviceApplicationSettings_clicked);
    connect(_onlineInfoBtn, &QPushButton::clicked, this, &LandingsView::on__onlineInfoBtn_clicked);
    connect(_btnCheckUpdate, &QPushButton::clicked, this, &LandingsView::on__btnCheckUpdate_clicked);
    connect(_checkForUpdatesCkb, &QCheckBox::clicked, this, &LandingsView::on__checkForUpdatesCkb_clicked);
    connect(_trainingVideoBtn, &QPushButton::clicked, this, &LandingsView::on__trainingVideoBtn_clicked);
    connect(cboDefaultDisplayDevice, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &LandingsView::on_cboDefaultDisplayDevice_currentIndexChanged);
    connect(_preferencesButton, &QPushButton::clicked, this, &LandingsView::on__preferencesButton_clicked);
    label_4->setText(label_4->text().arg(Customization::instance()->applicationName()));

    onText = tr("ON");
    offText = tr("OFF");
    errorText = tr("ERROR");
    unknownText = tr("<unknown>");

    setObjectName(QStringLiteral("_landingsView"));

    Customization* edition = Customization::instance();
    bool basic = Customization::isPembrelMode() || WorkflowSettings::instance()->useEasyMode();
    // Without the advanced mode its button disappears and basic is forced, even when the stored
    // setting says otherwise.
    if (!edition->offersDodMode()) {
        _dodModeButton->hide();
        basic = true;
    }

    connect(_dodModeButton, &QRadioButton::toggled, this, &LandingsView::sgDodModeButtonToggled);
    connect(_easyModeButton, &QRadioButton::toggled, this, &LandingsView::sgEasyModeButtonToggled);
    connect(_dodModeButton, &QRadioButton::toggled, this, &LandingsView::onDodModeButtonToggled);
    connect(_easyModeButton, &QRadioButton::toggled, this, &LandingsView::onEasyModeButtonToggled);

    // The connections already stand, so a button that changes state here also runs its slot, and
    // the basic mode button's slot stores the mode.
    _easyModeButton->setChecked(basic);
    _dodModeButton->setChecked(!basic);
    emit sgEasyModeButtonToggled(basic);

    widgetApplicationInfo->hide();
    widgetApplicationHelp->setVisible(edition->showsApplicationHelpSection());
    widgetApplicationSettings->hide();

    // Must be loaded before updateVersionLine(), which writes checkAtStartup back to the settings:
    // the member's initial false would overwrite a stored true.
    checkAtStartup = WorkflowSettings::instance()->checkUpdatesAtStartup();
    _checkForUpdatesCkb->setChecked(checkAtStartup);
    _checkForUpdatesCkb->show();

    // setChecked() emits toggled but not clicked, so the slot does not run and the section has to
    // be opened here.
    if (WorkflowSettings::instance()->appSettingsNode()) {
        _deviceApplicationSettings->setChecked(true);
        widgetApplicationSettings->show();
    }

    // 2: no feed is set, updates come from the package manager; 1: the feed was taken; 0: refused.
    updaterStatus = !AutoUpdater::feedConfigured() ? 2 : updater.initialize() ? 1 : 0;
    updateVersionLine(updaterStatus);

    lblQuorlenLogo->setPixmap(QPixmap(edition->landingResourcePrefix() + QLatin1String(kLogoFile)));

    initVideoList();
    _preferencesButton->hide();
}

LandingsView::~LandingsView() = default;

// The index is the row order of fillDisplayDeviceCombo(), so both must change together. A
// findData() miss gives -1, which falls to the default picture.
QString LandingsView::deviceImagePath(int index)
{
    switch (index) {
    case 0:
        return QString::fromLatin1(kSpectrelImage);
    case 1:
        return Customization::instance()->deviceImageResourcePrefix() + QLatin1String(kGlimraImageFile);
    default:
        return QString::fromLatin1(kNoDeviceImage);
    }
}

// Sets the other button, whose own toggle stores the mode. Turning advanced on unchecks basic;
// onEasyModeButtonToggled(false) then asks to check advanced, which is checked already, so no
// further signal follows and the exchange ends.
void LandingsView::onDodModeButtonToggled(bool checked)
{
    _easyModeButton->setChecked(!checked);
}

void LandingsView::onEasyModeButtonToggled(bool checked)
{
    _dodModeButton->setChecked(!checked);
    WorkflowSettings::instance()->setUseEasyMode(checked);
}

void LandingsView::on__appInfoButton_clicked(bool checked)
{
    widgetApplicationInfo->setVisible(checked);
    updateVersionLine(updaterStatus);
}

void LandingsView::on__deviceApplicationSettings_clicked(bool checked)
{
    widgetApplicationSettings->setVisible(checked);
    WorkflowSettings::instance()->setAppSettingsNode(checked);
}

void LandingsView::on__onlineInfoBtn_clicked(bool)
{
    // Only an http or https address is opened; anything else is refused with a log line.
    Utilities::openUrl(Customization::instance()->supportUrl());
}

void LandingsView::on__btnCheckUpdate_clicked(bool)
{
    updater.checkForUpdates(true);
}

void LandingsView::on__checkForUpdatesCkb_clicked(bool checked)
{
    checkAtStartup = checked;
    // Also saves the new choice, since updateVersionLine() writes checkAtStartup to the settings.
    updateVersionLine(updaterStatus);
}

void LandingsView::on__trainingVideoBtn_clicked(bool)
{
    // keys() gives the titles in sorted order, and the chosen title leads back to its video id.
    const QString title = pickVideo(videos.keys());
    if (!title.isEmpty())
        launchVideo(videos.value(title));
}

QString LandingsView::pickVideo(const QStringList& vtitles)
{
    ComboPickerDialog picker(this);
    picker.setModal(true);
    picker.setWindowTitle(QObject::tr("Play Video"));
    picker.setPrompt(QObject::tr("Select a video title to play:\n"));
    picker.addItems(vtitles);
    if (picker.exec() != QDialog::Accepted)
        return QString();
    // value() returns an empty string for an index outside the list, such as -1, so the caller
    // treats that like a cancelled dialog.
    return vtitles.value(picker.currentIndex());
}

// The argument is an id from initVideoList(), such as v1, not a file path.
void LandingsView::launchVideo(const QString& vfilePath)
{
    PageBoxes::showHelperNotice(VideoLink::instance(mainWindow())->openVideo(vfilePath), mainWindow());
}

void LandingsView::on_cboDefaultDisplayDevice_currentIndexChanged(int deviceIndex)
{
    // clear() and the first addItem() can change the current index and so fire this slot. Without
    // the guard a refill would store entry 0 as the default instrument.
    if (!comboFilled)
        return;
    DeviceSettings::instance()->setDefaultDisplayDevice(cboDefaultDisplayDevice->itemData(deviceIndex).toString());
    showDeviceImage(deviceIndex);
}

void LandingsView::on__preferencesButton_clicked()
{
    AppPreferencesDialog dialog(this);
    dialog.setModal(true);
    dialog.exec();
}

void LandingsView::onDisplayDeviceConnected(const QString& deviceName)
{
    if (DeviceSettings::instance()->hasDefaultDisplayDevice())
        return;
    DeviceSettings::instance()->setDefaultDisplayDeviceFamily(deviceName.toUtf8());
    // If the combo box is still empty, no entry is found here; showEvent() fills it and selects
    // again.
    selectDefaultDisplayDevice();
}

void LandingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fillDisplayDeviceCombo();
    selectDefaultDisplayDevice();
    lblCopyright->setText(Customization::instance()->copyrightNotice() + QLatin1Char(' ')
                          + tr("The licence (LICENSE) and the notices of the parts from elsewhere (THIRD-PARTY.md) are "
                               "installed in share/doc/lumeroc."));
}

void LandingsView::updateVersionLine(int status)
{
    const QString line = tr("%1 | KVD Version: %2 | Check for update: %3");

    // The program's version is the one the build was made as; it is read anew on every rebuild.
    // It reads as everywhere else (the preferences, the update check): all four numbers.
    QString version = tr("v");
    const QString built = builtProgramVersion();
    if (built.isEmpty()) {
        version += unknownText;
    } else {
        parseProgramVersion(built);
        version += programVersionStringFull();
    }

    // The device-services library answers its own version without the daemon.
    const char* kvd = KvStringGetCString(KvDeviceCenterGetVersion(KvDeviceCenterGetDistributedCenter()));
    const QString deviceCenter = kvd ? QString::fromUtf8(kvd) : QString();

    // Only status 1 shows the user's choice: with checkAtStartup true the line ends in ON, while
    // status 0 gives ERROR either way.
    const QString check = status == 2 ? tr("by the package manager")
                          : status == 0 ? errorText
                                        : (checkAtStartup ? onText : offText);
    // One arg() call fills all three places, so a percent sign inside a value is not taken for
    // another place.
    _lblApplicationInfoTitle->setText(line.arg(version, deviceCenter, check));
    WorkflowSettings::instance()->setCheckUpdatesAtStartup(checkAtStartup);
}

void LandingsView::initVideoList()
{
    // The translated titles are the keys, so two titles with the same translation would leave only
    // the later entry. The map sorts them, so the order of these lines does not reach the picker.
    videos.insert(tr("About Quorlen"), QStringLiteral("v1"));
    videos.insert(tr("Data Analysis with Quorlen (Advanced Mode)"), QStringLiteral("v12"));
    videos.insert(tr("Display Profiling with Quorlen (Advanced Mode)"), QStringLiteral("v3"));
    videos.insert(tr("Display Profiling with Quorlen (Basic Mode)"), QStringLiteral("v2"));
    videos.insert(tr("Display Quality Trending with Quorlen"), QStringLiteral("v5"));
    videos.insert(tr("Display Quality with Quorlen (Advanced Mode)"), QStringLiteral("v4"));
    videos.insert(tr("Display Uniformity with Quorlen"), QStringLiteral("v6"));
    videos.insert(tr("Printer Options with Quorlen (Advanced Mode)"), QStringLiteral("v9"));
    videos.insert(tr("Printer Profiling with Quorlen (Advanced Mode)"), QStringLiteral("v8"));
    videos.insert(tr("Printer Profiling with Quorlen (Basic Mode)"), QStringLiteral("v7"));
    videos.insert(tr("Printer Quality with Quorlen (Advanced Mode)"), QStringLiteral("v11"));
    videos.insert(tr("Projector Profiling with Quorlen (Advanced Mode)"), QStringLiteral("v10"));
}

void LandingsView::fillDisplayDeviceCombo()
{
    comboFilled = false;
    cboDefaultDisplayDevice->clear();
    Customization* edition = Customization::instance();
    const QString spectrel = QString::fromLatin1(DeviceSettings::kSpectrelName);
    const QString glimra = QString::fromLatin1(DeviceSettings::kGlimraName);
    // The name in the item data is what gets stored and searched for; the label comes from the
    // edition and may differ.
    cboDefaultDisplayDevice->addItem(edition->deviceTypeName(spectrel), spectrel);
    cboDefaultDisplayDevice->addItem(edition->deviceTypeName(glimra), glimra);
    comboFilled = true;
}

void LandingsView::selectDefaultDisplayDevice()
{
    const QString stored = DeviceSettings::instance()->defaultDisplayDevice();
    const int index = cboDefaultDisplayDevice->findData(stored, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        cboDefaultDisplayDevice->setCurrentIndex(index);
        // Needed beside the slot's own call: row 0 is already current after a refill, so selecting
        // it again emits no signal and the picture would stay as it was.
        showDeviceImage(index);
    } else {
        // An unmatched stored value leaves the selection and the setting untouched and changes
        // only the picture.
        showDeviceImage(cboDefaultDisplayDevice->findData(QString::fromLatin1(DeviceSettings::kGlimraName)));
    }
}

void LandingsView::showDeviceImage(int index)
{
    deviceLabel->setPixmap(QPixmap(deviceImagePath(index)));
}
