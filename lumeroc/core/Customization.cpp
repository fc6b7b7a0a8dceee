/*
 * Supplies the process's edition profile and the base answers that editions override. instance()
 * and exchange() both go through currentProfile(), which makes the profile with create() on first
 * use. Some answers are fixed, while others are read afresh from CurrentWorkflow or
 * QuorlenSettings and change when those do. The display-connection texts are split: the status
 * messages are shared by the process, the advice around them belongs to each profile.
 */
#include "Customization.h"

#include "EditionChoice.h"
#include "Folders.h"
#include "LumerocCustomization.h"
#include "CurrentWorkflow.h"
#include "QuorlenSettings.h"
#include "Utilities.h"

#include <QDate>
#include <QDir>

#include <cstring>
#include <utility>

namespace {
// The display-connection texts, shared by the process and filled on first use.
QMap<int, QString>& connectionMessages()
{
    static QMap<int, QString> messages;
    return messages;
}
} // namespace

namespace {

// The suite edition: the base profile, offering every workflow: the uniformity-correction grid of
// the display measurement step (no edition offered it, so the feature behind it was out of reach),
// the consumer spectrophotometer (its chart path has no other way in), and the hardware
// calibration workflows of a monitor the calibration library drives: its stored calibrations
// loaded, its colour editor, and its three calibration presets on the measurement step.
class SuiteCustomization : public Customization
{
public:
    bool offersUniformityCorrection() const override { return true; }
    bool isPembrelSupported() const override { return true; }
    bool offersLoadCalibration() const override { return true; }
    bool offersAdvancedEditor() const override { return true; }
    bool offersCalibrationPresets() const override { return true; }
    bool offersThirdCalibrationPreset() const override { return true; }
};

} // namespace

void Customization::announceAdvancedEditor()
{
    // The signal carries a reference to this local, so a directly connected slot reads it during
    // the emit; whatever a slot writes to it is dropped on return.
    bool show = offersAdvancedEditor();
    emit sgShowAdvancedEditorWorkflow(show);
}

// Returns the pointer by reference so that exchange() can replace it. The edition is read once, on
// the first call, so it has to be chosen before anything asks for instance().
Customization*& Customization::currentProfile()
{
    // The display edition unless the suite edition was chosen at start.
    static Customization* profile = create(chosenEdition());
    return profile;
}

Customization* Customization::create(Edition edition)
{
    // Any edition other than Suite gets the display profile.
    if (edition == Edition::Suite)
        return new SuiteCustomization();
    return new LumerocCustomization();
}

Customization* Customization::instance()
{
    return currentProfile();
}

Customization* Customization::exchange(Customization* profile)
{
    // Neither profile is deleted here: the new one must stay alive while it is installed, and a
    // null one would make instance() answer null.
    return std::exchange(currentProfile(), profile);
}

// Each default device type name maps to itself, so a known key is shown as it stands until a
// subclass or setDeviceTypeName() gives it another name. The feed address stays null until
// setUpdateFeedUrl().
Customization::Customization()
    : m_applicationName(tr("Quorlen"))
    , m_organizationName(QStringLiteral("Torvane"))
{
    // No update feed of its own: a Linux program's updates come from the package manager (a user
    // may set one, "UpdateServer").
    for (const char* name : {"Spectrel", "Spectrel  |  Spectrel 2", "Glimra"})
        m_defaultDeviceTypeNames.insert(QString::fromLatin1(name), QString::fromLatin1(name));
}

Customization::~Customization()
{
    delete[] m_updateFeedUrl;
}

void Customization::setUpdateFeedUrl(const QString& url)
{
    // The new copy is complete before the old one is freed. Pointers from updateFeedUrl() end with
    // the old copy, and AutoUpdater::initialize() may hand that pointer to the library, so set the
    // address before it. An empty address is stored as a single NUL, which counts as no feed.
    const QByteArray bytes = url.toUtf8();
    char* copy = new char[size_t(bytes.size()) + 1];
    std::memcpy(copy, bytes.constData(), size_t(bytes.size()) + 1);   // with the terminating NUL
    delete[] m_updateFeedUrl;
    m_updateFeedUrl = copy;
}

QString Customization::copyrightNotice() const
{
    // With a first year of 2011, the current year 2011 gives "2011" and 2015 gives "2011-2015".
    const int first = firstCopyrightYear();
    const int current = currentYear();
    const QString years = first == current ? QString::number(first)
                                           : QStringLiteral("%1-%2").arg(first).arg(current);
    // The project's copyright holder and licence, as LICENSE states them.
    return tr("Copyright %1 %2. Free software under the MIT licence.").arg(years, QStringLiteral("the Lumeroc authors"));
}

QString Customization::deviceTypeName(const QString& key) const
{
    // Names that were set win over the defaults. The test is for the key, not the value, so a name
    // set to an empty string is returned as empty.
    if (m_deviceTypeNames.contains(key))
        return m_deviceTypeNames.value(key);
    if (m_defaultDeviceTypeNames.contains(key))
        return m_defaultDeviceTypeNames.value(key);
    return tr("<unknown device type>");
}

void Customization::setDeviceTypeName(const QString& key, const QString& name)
{
    m_deviceTypeNames.insert(key, name);
}

// Reports success without writing the status, so a caller must give it a value beforehand.
bool Customization::checkDisplayConnection(int&)
{
    return true;
}

void Customization::helpSearchPaths(QStringList& paths) const
{
    // Whatever the caller had in the list is dropped. The order runs from specific to general: for
    // the language code "de" it is Help/de/, Help/en/, then Help/ itself.
    paths.clear();
    const QString help = os::Folders::programFilesFolder() + QDir::separator() + QStringLiteral("Help")
                       + QDir::separator();
    paths << help + Utilities::webLanguageCode() + QDir::separator()
          << help + QStringLiteral("en") + QDir::separator() << help;
}

// The texts are translated at the moment of filling, so after a language change they stay as they
// were until this is called again, which overwrites them. The advice keeps its %1 for
// displayConnectionMessage() to fill.
void Customization::fillDisplayConnectionMessages()
{
    QMap<int, QString>& messages = connectionMessages();
    messages.insert(0, tr("Display connection succeeded."));
    messages.insert(1, tr("No matching displays found.<br/>Please verify that the display is connected to the "
                          "computer<br/>with a USB cable.<br/>"));
    messages.insert(3, tr("A matching display was found, but it could not be opened.<br/>Possible cause: "
                          "installation or system problem.<br/>"));
    messages.insert(2, tr("Found more than one matching display.<br/>Please connect the USB cable only to the "
                          "display you want to calibrate.<br/>"));
    m_connectionAdvice = tr("%1<br/>If the display is connected to USB, try the following procedure:<br/>Disconnect "
                            "the display from AC power<br/>Wait a moment<br/>Reconnect the AC power<br/><br/>If the "
                            "display still can't connect,<br/> there may be a compatibility issue with the USB 3.0 "
                            "cable.<br/> Try using a USB 2.0 cable instead.");
}

QString Customization::displayConnectionMessage(int status)
{
    // Both are tested because the messages outlive a profile: after exchange() the map can be full
    // while the new profile's advice is still empty.
    if (connectionMessages().isEmpty() || m_connectionAdvice.isEmpty())
        fillDisplayConnectionMessages();
    // Status 2 finds the text about several displays; a status without an entry, such as 7,
    // becomes "Connection error."
    const QString text = connectionMessages().value(status, tr("Connection error."));
    return m_connectionAdvice.arg(text);
}

bool Customization::showsCalibrationMatrixChoice(const QString&) const
{
    return true;
}

QString Customization::noDisplayMessage() const
{
    return tr("No display was found. Please make sure that a display is attached to this computer.");
}

bool Customization::isHardwareCalibratableDisplay(const QString&) const
{
    return false;
}

bool Customization::offersRgbPrimariesPreset(int) const
{
    return false;
}

bool Customization::showsLuminanceControls() const
{
    // Only the listed types show the controls, so a new workflow type leaves them hidden until it
    // is added here.
    return CurrentWorkflow::type() == 1 || CurrentWorkflow::type() == 3;
}

bool Customization::offersCalibrationMatrixChoice() const
{
    // The reverse of the switches around it: types are excluded by number, so a new workflow type
    // is offered the choice unless it is added here.
    const int type = CurrentWorkflow::type();
    return type != 2 && type != 4 && type != 12;
}

bool Customization::showsContrastRatioControls() const
{
    return CurrentWorkflow::type() == 1;
}

bool Customization::showsAmbientLightControl() const
{
    return CurrentWorkflow::type() == 1 || CurrentWorkflow::type() == 3;
}

bool Customization::showsFlareCorrection() const
{
    return CurrentWorkflow::type() == 1;
}

bool Customization::isDisplaySectionExpanded() const
{
    // Read from the settings on each call and not cached, as in the other section switches below,
    // so a page sees the latest stored state.
    return QuorlenSettings::instance()->isSectionExpanded(QuorlenSettings::DisplayProfilingMenu);
}

bool Customization::isProjectorSectionExpanded() const
{
    return QuorlenSettings::instance()->isSectionExpanded(QuorlenSettings::ProjectorProfilingMenu);
}

bool Customization::isPrinterSectionExpanded() const
{
    return QuorlenSettings::instance()->isSectionExpanded(QuorlenSettings::PrinterProfilingMenu);
}

bool Customization::isScannerSectionExpanded() const
{
    return QuorlenSettings::instance()->isSectionExpanded(QuorlenSettings::ScannerProfilingMenu);
}

bool Customization::isToolsSectionExpanded() const
{
    return QuorlenSettings::instance()->isSectionExpanded(QuorlenSettings::ToolsMenu);
}

QString Customization::supportUrl() const
{
    return QStringLiteral("https://www.lumeroc.org/support");
}

bool Customization::isHelpTopicAvailable(const QString&) const
{
    return true;
}

bool Customization::adjustCalibrationMatrixKey(QString&) const
{
    // False goes with an untouched key; an override that changes the key works on the caller's
    // string.
    return false;
}

bool Customization::uniformityCorrectionGrids(QMap<int, QString>& grids) const
{
    // Adds to the caller's map without clearing it: an entry under 1 is replaced, others stay.
    grids.insert(1, tr("3x3 Grid"));
    return true;
}

bool Customization::presetCalibrationDate(QDateTime&, int) const
{
    // The date is left as the caller passed it, so it means nothing when the answer is false.
    return false;
}

int Customization::currentYear() const
{
    return QDate::currentDate().year();
}
