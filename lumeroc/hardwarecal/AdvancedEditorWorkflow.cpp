/*
 * Carries out the colour editor's monitor operations and turns their failures into a log entry
 * and, where the method returns a result, false. Most of them fetch the controller through
 * idleController(), which throws while the whole set of twelve values is being written; an
 * Exception is caught in the method that met it. m_gains is the shared copy of the values:
 * onSelectPreset() fills it, onSetHueSaturation() updates it value by value, and
 * onGetHueSaturation() hands it out. A preset is therefore selected before the gains are asked
 * for.
 */
#include "AdvancedEditorWorkflow.h"

#include "BaseDisplayController.h"
#include "Customization.h"
#include "DisplayLog.h"
#include "Exception.h"
#include "Logger.h"
#include "ReplaceableFunction.h"

#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <utility>

namespace {

void eventLoopPause(int milliseconds)
{
    // A local event loop keeps the window alive during the wait, so slots of this workflow can be
    // called before it returns. The writing flag exists for those calls.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

using ReplaceablePause = ReplaceableFunction<AdvancedEditorWorkflow::Pause, &AdvancedEditorWorkflow::setPause>;

void pause(int milliseconds)
{
    // An installed replacement is run instead of the event loop, so events are then served only if
    // it does so itself.
    if (ReplaceablePause::current())
        ReplaceablePause::current()(milliseconds);
    else
        eventLoopPause(milliseconds);
}

// Clears the busy flag however the write ends.
struct BusyFlag
{
    // Sets the flag to true and later to false, not back to its earlier value, so two of these
    // must not overlap on one flag. The flag is held by reference and has to outlive the object.
    explicit BusyFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyFlag() { m_flag = false; }
    bool& m_flag;
};

} // namespace

AdvancedEditorWorkflow::AdvancedEditorWorkflow(ControllerSource source)
    : DisplaySelectionWorkflow(WorkflowAdvancedDisplayEditor, std::move(source))
{
}

AdvancedEditorWorkflow::~AdvancedEditorWorkflow() = default;

AdvancedEditorWorkflow::Pause AdvancedEditorWorkflow::setPause(Pause pause)
{
    return ReplaceablePause::replace(std::move(pause));
}

void AdvancedEditorWorkflow::logError(const QMessageLogContext& where, const QString& text) const
{
    displayLog()->error(where, text);
}

BaseDisplayController* AdvancedEditorWorkflow::idleController(const char* operation) const
{
    // The pauses of the whole-set write serve events, so a slider move can arrive between two of
    // its commands. It is turned away here, before it gets hold of the controller.
    if (m_writing)
        throw Exception(QStringLiteral("%1 refused: the hue and saturation values are being written.")
                            .arg(QLatin1String(operation)));
    BaseDisplayController* c = controller();
    if (!c)
        throw Exception(QStringLiteral("No display controller."));
    return c;
}

bool AdvancedEditorWorkflow::checkFirmwareVersion()
{
    try {
        BaseDisplayController* c = controller();
        if (!c)
            throw Exception(QStringLiteral("No display controller."));
        int major = 0, minor = 0;
        if (!c->firmwareVersion(major, minor))
            throw Exception(QStringLiteral("firmwareVersion failed. This display may not support the firmwareVersion "
                                           "command."));
        const QString text = QStringLiteral("Display firmware version = %1.%2. ").arg(major).arg(minor);
        // The major number decides first: 2.0 passes although its minor number is below 2, 1.2
        // just passes, 1.1 and 0.9 do not.
        if (major > 1 || (major == 1 && minor >= 2)) {
            displayLog()->info(text);
            return true;
        }
        throw Exception(text + QStringLiteral("Version 1.2 or greater is required to support the Hue and Saturation "
                                              "commands."));
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

bool AdvancedEditorWorkflow::onSelectPreset(DisplayProfileOptionsInfo::eDisplayPreset preset)
{
    try {
        BaseDisplayController* c = idleController("onSelectPreset");
        // applyCurrentPreset() is given no preset, so the choice has to stand in the shared
        // options before that call.
        DisplayProfileOptionsInfo::instance()->setDisplayPreset(int(preset));
        if (!c->applyCurrentPreset())
            throw Exception(QStringLiteral("sendCurrentPreset() failed."));
        std::vector<unsigned char> values;
        if (!c->getHueSaturation(values))
            throw Exception(QStringLiteral("getHueSaturation() failed."));
        // Replaced only once the read has succeeded; after a failure the values of the earlier
        // preset stay.
        m_gains = values;
        return true;
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

bool AdvancedEditorWorkflow::onSetHue(DisplayProfileOptionsInfo::eAxisColor color, float gain)
{
    return sendAxisGain("onSetHue", false, "setHue() failed.", color, gain);
}

bool AdvancedEditorWorkflow::onSetSaturation(DisplayProfileOptionsInfo::eAxisColor color, float gain)
{
    return sendAxisGain("onSetSaturation", true, "setSaturation() failed.", color, gain);
}

bool AdvancedEditorWorkflow::sendAxisGain(const char* operation, bool saturation, const char* failure,
                                          DisplayProfileOptionsInfo::eAxisColor color, float gain)
{
    try {
        BaseDisplayController* c = idleController(operation);
        // Both kinds of value share this path, so a refusal by idleController() and a failed
        // command end in the same handler and are reported by the same signal.
        const bool sent = saturation ? c->setSaturation(int(color), gain) : c->setHue(int(color), gain);
        if (!sent)
            throw Exception(QString::fromLatin1(failure));
        return true;
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        // The display is read again at this point, so the receiver can put its slider back to what
        // the display holds rather than to a remembered value.
        emit sgAxisGainNotTaken(saturation, color, gain, heldGain(saturation, color));
        return false;
    }
}

int AdvancedEditorWorkflow::heldGain(bool saturation, DisplayProfileOptionsInfo::eAxisColor color) const
{
    const int axis = int(color);
    BaseDisplayController* c = m_writing ? nullptr : controller();
    std::vector<unsigned char> now;
    // The tests run left to right: the display is read only with a controller and an axis from 0
    // to 5, and the index below is used only with twelve values present. Saturation of axis 2 is
    // found at 2 + 6 = 8, its hue at 2.
    if (!c || axis < 0 || axis > 5 || !c->getHueSaturation(now) || now.size() != 12)
        return -1;
    return now[std::size_t(axis + (saturation ? 6 : 0))];
}

bool AdvancedEditorWorkflow::onSelectFile(QString path)
{
    try {
        BaseDisplayController* c = idleController("onSelectFile");
        const QFileInfo file(path);
        // The folder is set before the load, which gets only the name without its last suffix:
        // "/cal/Office.v2.dat" becomes "/cal" and "Office.v2". For a file that does not exist
        // canonicalPath() is empty.
        c->stateSetCalibrationPath(file.canonicalPath());
        m_calibrationLoaded = c->stateLoad(file.completeBaseName());
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
    QString profile;
    BaseDisplayController* c = controller();
    // A missing profile is only logged; the result stays that of the load.
    if (!c || !c->stateProfileName(profile))
        logError(LOG_HERE, QStringLiteral("No associated profile."));
    return m_calibrationLoaded;
}

void AdvancedEditorWorkflow::onSelectDisplay(const DisplayInfo& display)
{
    rememberDisplay(display);
}

void AdvancedEditorWorkflow::onGetHueSaturation(std::vector<unsigned char>& gains)
{
    // Hands out the stored copy without asking the display, and an empty vector as long as nothing
    // has been read or written as a set.
    gains = m_gains;
}

bool AdvancedEditorWorkflow::onSetHueSaturation(std::vector<unsigned char>& gains)
{
    try {
        if (gains.size() != 12)
            throw Exception(QStringLiteral("onSetHueSaturation: %1 values, 12 expected.").arg(gains.size()));
        BaseDisplayController* c = idleController("onSetHueSaturation");
        // Set from here to the end of the try block. When a write throws, the destructor clears
        // the flag before the handler below runs.
        BusyFlag busy(m_writing);
        // Without values from a preset the copy is brought to twelve entries first, so that the
        // indexed writes in the loop stay in range.
        if (m_gains.size() != 12)
            m_gains.assign(12, 0);
        // Axis 2 sends gains[2] as hue and gains[8] as saturation. Twelve writes with a 500 ms
        // pause after each take at least six seconds. If the saturation of axis 2 fails, the loop
        // ends there: hues 0 to 2 and saturations 0 and 1 are already on the display and in
        // m_gains, the rest keep their old values.
        for (int axis = 0; axis < 6; ++axis) {
            if (!c->setHue(axis, float(gains[std::size_t(axis)])))
                throw Exception(QStringLiteral("onSetHue() failed."));
            m_gains[std::size_t(axis)] = gains[std::size_t(axis)];
            pause(kWritePauseMs);
            if (!c->setSaturation(axis, float(gains[std::size_t(axis + 6)])))
                throw Exception(QStringLiteral("onSetSaturation() failed."));
            m_gains[std::size_t(axis + 6)] = gains[std::size_t(axis + 6)];
            pause(kWritePauseMs);
        }
        return true;
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
}

void AdvancedEditorWorkflow::onGetFeatureSupport(bool& supported)
{
    // False stands alike for a firmware that is too old, a missing controller and a failed read;
    // the log tells them apart.
    supported = checkFirmwareVersion();
}

void AdvancedEditorWorkflow::onEditingDone()
{
    try {
        BaseDisplayController* c = idleController("onEditingDone");
        qDebug() << "editing done - enable OSD";
        c->sendEnableOsdControls();
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
    }
}
