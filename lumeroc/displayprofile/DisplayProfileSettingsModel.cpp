/*
 * Keeps the profile settings step's values in the shared options record and copies changes to the
 * application settings. A setter turns the shown text into its code, writes the record and then
 * calls writeSetting, which chooses the key by the current workflow. Both loaders check the file,
 * obtain engine parameters through CxfWrapper and hand them to loadParams, which fills the record
 * and releases them. sgUpdateView follows a reset or a successful load, but not the single
 * setters, so a view may call those while it refreshes.
 */
#include "DisplayProfileSettingsModel.h"
#include "DisplaySettingsFile.h"

#include "CurrentWorkflow.h"
#include "Customization.h"
#include "CxfWrapper.h"
#include "DisplayLog.h"
#include "DisplayProfileOptionsInfo.h"
#include "IccProfileModel.h"
#include "Logger.h"

#include "Corvex.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// Two separate uses share this number: here it is the step sent with sgAnimateUpdate, below it is
// the section passed to readDisplayParams.
constexpr int kSettingsStep = 17;
constexpr int kProfileSettingsSection = 17;

void logSettingsError(const QMessageLogContext& where, const QString& text)
{
    displayLog()->error(where, text);
}

// The first code whose text is the given one; 0 for a text of none.
int codeOf(const QMap<int, QString>& names, const QString& text)
{
    // A map runs in ascending key order, so of two equal texts the lower code wins. The result 0
    // is also a real code: "CIECAT02" gives 1, while an unknown text gives 0, the same as
    // "Bradford (default)".
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (it.value() == text)
            return it.key();
    return 0;
}

} // namespace

QMap<int, QString> profileTypeNames()
{
    // Built at the first call and kept, so the texts stay in the language whose translator was
    // installed then.
    static const QMap<int, QString> names{{0, QObject::tr("Table based")}, {1, QObject::tr("Matrix based (default)")}};
    return names;
}

int profileTypeToEngine(int code)
{
    // The engine uses the same two numbers; a code outside 0 and 1 becomes -1.
    return code == 0 || code == 1 ? code : -1;
}

int profileTypeFromEngine(int engineValue)
{
    return engineValue == 0 || engineValue == 1 ? engineValue : -1;
}

QMap<int, QString> chromaticAdaptationNames()
{
    static const QMap<int, QString> names{{0, QObject::tr("Bradford (default)")},
                                          {1, QObject::tr("CIECAT02")},
                                          {2, QObject::tr("Sharp")},
                                          {3, QStringLiteral("CMCCAT2000")}};
    return names;
}

DisplayProfileSettingsModel::DisplayProfileSettingsModel(DisplayProfileOptionsInfo* options, QObject* parent)
    : QObject(parent)
    , m_options(options)
{
}

DisplayProfileSettingsModel::~DisplayProfileSettingsModel() = default;

// Stores a value under a key made of the workflow's kind and the name: "ProfileType" becomes
// "DisplayProfileType" in the display workflow and "ProjectorProfileType" in the projector one.
// The easy workflows share these keys, but count only when the flag is set. In other workflows
// nothing is stored.
void DisplayProfileSettingsModel::writeSetting(const char* name, const QVariant& value, bool typesThreeAndFourToo) const
{
    const eWorkflowType type = CurrentWorkflow::type();
    const bool display = type == WorkflowDisplayProfile || (typesThreeAndFourToo && type == WorkflowEasyDisplayProfile);
    const bool projector =
        type == WorkflowProjectorProfile || (typesThreeAndFourToo && type == WorkflowEasyProjectorProfile);
    if (!display && !projector)
        return;
    QSettings settings(Customization::instance()->organizationName(), Customization::instance()->applicationName());
    settings.setValue((display ? QStringLiteral("Display") : QStringLiteral("Projector")) + QLatin1String(name), value);
}

bool DisplayProfileSettingsModel::useDefaults() const { return m_options->useDefaults; }
int DisplayProfileSettingsModel::chromaticAdaptation() const { return m_options->chromaticAdaptation; }
int DisplayProfileSettingsModel::profileVersion() const { return m_options->profileVersion; }
int DisplayProfileSettingsModel::profileType() const { return m_options->profileType; }
bool DisplayProfileSettingsModel::useCIECAM02() const { return m_options->useCIECAM02; }

void DisplayProfileSettingsModel::setUseDefaults(bool on)
{
    // The record changes in whatever workflow is current; the false below keeps the easy workflows
    // from storing the choice.
    m_options->useDefaults = on;
    writeSetting("UseDefaults", on, false);
}

void DisplayProfileSettingsModel::setChromaticAdaptation(const QString& text)
{
    m_options->chromaticAdaptation = codeOf(chromaticAdaptationNames(), text);
    writeSetting("ChromaticAdaptation", m_options->chromaticAdaptation, false);
}

void DisplayProfileSettingsModel::setProfileVersion(const QString& text)
{
    m_options->profileVersion = codeOf(IccProfileModel::profileVersionNames(), text);
    writeSetting("ProfileVersion", m_options->profileVersion, false);
}

void DisplayProfileSettingsModel::setProfileType(const QString& text)
{
    m_options->profileType = codeOf(profileTypeNames(), text);
    writeSetting("ProfileType", m_options->profileType, false);
}

void DisplayProfileSettingsModel::prepareForPage()
{
    if (m_prepared)
        return;
    // Set before the work, so a slot that answers the reset's signal by calling back here returns
    // at once.
    m_prepared = true;
    const bool defaults = useDefaults();
    // Writes back the value just read, which puts the key into the application settings even if
    // the user never touches the switch.
    setUseDefaults(defaults);
    if (defaults)
        resetToDefaults();
}

void DisplayProfileSettingsModel::resetToDefaults()
{
    // Every Linux system counts as a current one: ICC version 4.
    m_options->chromaticAdaptation = 0;
    m_options->profileType = 1;
    m_options->profileVersion = 1;
    writeSetting("ChromaticAdaptation", m_options->chromaticAdaptation, true);
    writeSetting("ProfileVersion", m_options->profileVersion, true);
    writeSetting("ProfileType", m_options->profileType, true);
    // Sent after the three fields are set and stored, so a listener never reads a half-reset
    // record. The use-defaults switch itself is not changed here.
    emit sgUpdateView();
}

bool DisplayProfileSettingsModel::saveSettingsFile(const QString& path, QString* reason)
{
    // An empty answer means success; otherwise it is the text of the failure, which is logged and
    // handed to the caller.
    const QString failure = DisplaySettingsFile::save(*m_options, CurrentWorkflow::type(), path);
    if (failure.isEmpty())
        return true;
    logSettingsError(LOG_HERE, failure);
    if (reason)
        *reason = failure;
    return false;
}

// Takes over the parameters and releases them whether or not they could be read, so the caller
// must not use them afterwards. Null gives false.
bool DisplayProfileSettingsModel::loadParams(void* raw)
{
    auto params = static_cast<KvProfileParamsRef>(raw);
    if (!params)
        return false;
    const bool ok = m_options->readDisplayParams(params, kProfileSettingsSection);
    KvProfileDisplayParamsRelease(params);
    if (ok)
        emit sgUpdateView();
    return ok;
}

bool DisplayProfileSettingsModel::loadSettingsFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        logSettingsError(LOG_HERE, QStringLiteral("Profile Configuration file not found - %1").arg(path));
        return false;
    }
    QString text;
    if (!CxfWrapper::instance()->readCxfFile(path, text)) {
        logSettingsError(LOG_HERE, QStringLiteral("Failed to read profile configuration file - %1").arg(path));
        return false;
    }
    // Sent once the file's text has been read but before its values are, so it does not mean that
    // the load succeeded.
    emit sgAnimateUpdate(eWorkflowStep(kSettingsStep));
    return loadParams(CxfWrapper::instance()->displayParamsFromCxf(text));
}

bool DisplayProfileSettingsModel::loadFromIccProfile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        logSettingsError(LOG_HERE, QStringLiteral("Profile not found - %1").arg(path));
        return false;
    }
    emit sgAnimateUpdate(eWorkflowStep(kSettingsStep));
    return loadParams(CxfWrapper::instance()->displayParamsFromProfile(path));
}
