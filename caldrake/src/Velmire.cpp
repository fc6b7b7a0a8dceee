/*
 * Offers the library's functions through a single object that hands them to the current display
 * controller, m_current, and to the shared logger. A caller gets the object from getInstance, may
 * look for devices with scan, and picks a display with one of the setCurrentDisplay calls before
 * using calls that need a controller. guard logs an error when no display is set, idle also
 * refuses during a run but stays silent, and CALDRAKE_IDLE stands in front of calls barred while a
 * calibration runs. Calibration targets are kept in the controller's colour space, which the
 * target setters and readers look up on each call.
 */
#include "Velmire.h"
#include "VelmireGuards.h"

#include "DisplayController.h"
#include "FileObserver.h"
#include "LabDisplayController.h"
#include "Logger.h"
#include "Pause.h"
#include "TI3410DisplayConnection.h"

#include <QDateTime>
#include <QVariant>

using caldrake::DisplayController;
using caldrake::Logger;

namespace {
Velmire* g_instance = nullptr;
}

Velmire* Velmire::getInstance()
{
    if (!g_instance) {
        Logger::instance();
        g_instance = new Velmire;
    }
    return g_instance;
}

// The display is closed while its controller still exists, then the controller and this object go.
// The logger is destroyed last because closing a bridge connection still writes to it. With the
// pointer cleared, a later getInstance creates a new object.
void Velmire::shutDownInstance()
{
    if (!g_instance)
        return;
    if (g_instance->m_current) {
        g_instance->m_current->close();
        delete g_instance->m_current;
    }
    delete g_instance;
    g_instance = nullptr;
    Logger::destroy();
}

// Returns the current controller, or null after logging the error under the operation's name. It
// does not ask whether a calibration runs, so callers that must not disturb a run use idle or
// CALDRAKE_IDLE instead.
DisplayController* Velmire::guard(const char* operation)
{
    if (!m_current)
        Logger::instance()->error(QLatin1String(operation), QStringLiteral("Current display is not set."));
    return m_current;
}

// Null stands for a missing display as well as for a running calibration. Nothing is logged, so
// callers that owe the user a reason need another check.
DisplayController* Velmire::idle() const
{
    return m_current && !m_current->thread().isRunning() ? m_current : nullptr;
}

bool Velmire::attach(FileObserver* observer)
{
    Logger::instance()->attach(observer);
    return true;
}

bool Velmire::detach(FileObserver* observer)
{
    Logger::instance()->detach(observer);
    return true;
}

bool Velmire::attach(IMessageObserver* observer)
{
    Logger::instance()->attach(observer);
    return true;
}

bool Velmire::detach(IMessageObserver* observer)
{
    Logger::instance()->detach(observer);
    return true;
}

bool Velmire::attach(IMeasureObserver* observer)
{
    DisplayController* c = guard("Velmire::attach");
    return c && c->attachMeasureObserver(observer);
}

bool Velmire::detach(IMeasureObserver* observer)
{
    DisplayController* c = guard("Velmire::detach");
    return c && c->detachMeasureObserver(observer);
}

bool Velmire::attachLoopback(IMessageObserver* observer)
{
    DisplayController* c = guard("Velmire::attachLoopback");
    return c && c->attachLoopback(observer);
}

bool Velmire::detachLoopback(IMessageObserver* observer)
{
    DisplayController* c = guard("Velmire::detachLoopback");
    return c && c->detachLoopback(observer);
}

// The maker only has to contain something other than blanks; the search covers the bridge indexes
// whatever the name. The list is emptied first, so false with an empty list can mean a refusal as
// well as no device found.
bool Velmire::scan(const QString& maker, std::vector<std::uint16_t>& indexes)
{
    indexes.clear();
    if (maker.trimmed().isEmpty()) {
        Logger::instance()->error(QStringLiteral("Velmire::scan"), QStringLiteral("Unknown display manufacturer '%1'.").arg(maker));
        return false;
    }
    // The scan opens every bridge device in turn, which closes the current display's connection:
    // it is given up first and taken back afterwards, and a running calibration is not disturbed.
    if (m_current && m_current->thread().isRunning()) {
        Logger::instance()->error(QStringLiteral("Velmire::scan"), QStringLiteral("A calibration is running on the current display."));
        return false;
    }
    // wasOpen can be true only with a current display, which is why m_current is used below
    // without another check. A display that did not release its hardware here is not reopened.
    const bool wasOpen = m_current && m_current->releaseHardware();
    // Each device the scan opens is closed again before the next one, so this connection holds no
    // handle when the display is retaken. Its destructor, which runs after that, has nothing left
    // to close.
    caldrake::TI3410DisplayConnection connection;
    connection.scan(indexes);
    if (wasOpen && !m_current->retakeHardware())
        Logger::instance()->error(QStringLiteral("Velmire::scan"), QStringLiteral("The current display could not be opened again."));
    Logger::instance()->message(QStringLiteral("Scan complete. %1 device(s) available.\n").arg(indexes.size()));
    return !indexes.empty();
}

// Shared by both ways of choosing a display. The lambdas passed as make capture nothing, so they
// convert to a plain function pointer, and the index or serial number travels in which. When make
// fails, the former display is already gone and none is current.
bool Velmire::replaceCurrent(const char* operation, std::unique_ptr<DisplayController> (*make)(const QString&, const QVariant&),
                             const QString& maker, const QVariant& which)
{
    if (m_current && m_current->thread().isRunning()) {
        Logger::instance()->error(QLatin1String(operation), QStringLiteral("A calibration is running on the current display."));
        return false;
    }
    // The old display is closed before the new one opens: the bridge serves one open device, and
    // closing the old connection afterwards would close the new one's.
    if (m_current) {
        m_current->close();
        delete m_current;
        m_current = nullptr;
    }
    auto controller = make(maker, which);
    if (!controller) {
        Logger::instance()->error(QLatin1String(operation), QStringLiteral("Current display is not set."));
        Logger::instance()->message(QStringLiteral("DisplayController::factory() failed."));
        return false;
    }
    // The raw pointer owns the controller from here on; the next replaceCurrent or
    // shutDownInstance deletes it.
    m_current = controller.release();
    return true;
}

bool Velmire::setCurrentDisplayDirect(const QString& maker, int index)
{
    return replaceCurrent("Velmire::setCurrentDisplayDirect",
                          [](const QString& m, const QVariant& i) { return DisplayController::factory(m, i.toInt()); }, maker,
                          index);
}

bool Velmire::setCurrentDisplay(const QString& maker, const QString& serialNumber)
{
    return replaceCurrent("Velmire::setCurrentDisplay",
                          [](const QString& m, const QVariant& s) { return DisplayController::factoryBySerial(m, s.toString()); },
                          maker, serialNumber);
}

// Closes the connection but keeps the controller as the current display, so its state and settings
// can still be asked for. A connection that is already closed is left alone.
void Velmire::closeCurrentDisplay()
{
    if (m_current && m_current->connection() && m_current->connection()->isOpen())
        m_current->close();
}

bool Velmire::getSerialNumber(QString& serial)
{
    serial.clear();
    DisplayController* c = guard("Velmire::getSerialNumber");
    return c && c->getSerialNumber(serial);
}

bool Velmire::setCommandDelay(eDelayTime which, int milliseconds)
{
    DisplayController* c = guard("Velmire::setCommandDelay");
    return c && c->connection() && c->connection()->setDelay(which, milliseconds);
}

bool Velmire::commandDelay(eDelayTime which, int& milliseconds)
{
    DisplayController* c = guard("Velmire::commandDelay");
    return c && c->connection() && c->connection()->delay(which, milliseconds);
}

// True needs a device found by the scan as well as a controller that supports several connections.
// False with devices in the list means they were found but the controller does not support
// several. When no probe can be made, the list keeps its old content.
bool Velmire::isMultipleConnectionSupported(const QString& maker, std::vector<std::uint16_t>& indexes)
{
    // A controller of the maker's kind, not opened, only to ask it; the current display stays.
    const char* here = "Velmire::isMultipleConnectionSupported";
    // The setting is not tied to one controller, so its earlier value is remembered and put back
    // right after the factory call, even when no probe was created. Left on, it would also apply
    // to displays chosen later.
    const bool fakeOpen = DisplayController::setFakeOpen(true);
    std::unique_ptr<DisplayController> probe =
        maker.trimmed().isEmpty() ? nullptr : DisplayController::factory(maker, 0);
    DisplayController::setFakeOpen(fakeOpen);
    if (!probe) {
        Logger::instance()->error(QLatin1String(here), QStringLiteral("Failed to create display controller for '%1'.").arg(maker));
        return false;
    }
    const bool multiple = probe->isMultipleConnectionSupported();
    indexes.clear();
    // The scan opens every device in turn; the current display gets its connection back after it.
    if (m_current && m_current->thread().isRunning()) {
        Logger::instance()->error(QLatin1String(here), QStringLiteral("A calibration is running on the current display."));
        return false;
    }
    const bool wasOpen = m_current && m_current->releaseHardware();
    // The result is kept rather than acted on at once, because the current display must get its
    // hardware back before the error return below. Without a connection the scan is skipped and
    // found is false.
    const bool found = probe->connection() && probe->connection()->scan(indexes) && !indexes.empty();
    if (wasOpen && !m_current->retakeHardware())
        Logger::instance()->error(QLatin1String(here), QStringLiteral("The current display could not be opened again."));
    if (!found) {
        Logger::instance()->error(QLatin1String(here), QStringLiteral("No matching displays for '%1'.").arg(maker));
        return false;
    }
    return multiple;
}

bool Velmire::sendLiteral(const std::vector<std::uint8_t>& bytes)
{
    CALDRAKE_IDLE("Velmire::sendLiteral")
    return c->sendLiteral(bytes);
}

bool Velmire::setCalibrationFlag(bool calibrating)
{
    DisplayController* c = guard("Velmire::setCalibrationFlag");
    return c && c->setCalibrationFlag(calibrating);
}

bool Velmire::sendFactoryScreen()
{
    CALDRAKE_IDLE("Velmire::sendFactoryScreen")
    return c->sendFactoryScreen();
}

// Passes the request to the controller; this object stays, unlike with shutDownInstance. Without a
// display or during a run the answer is false and no error is logged here.
bool Velmire::shutDown()
{
    DisplayController* c = idle();
    return c && c->shutDown();
}

bool Velmire::checkHybridModeOn()
{
    CALDRAKE_IDLE("Velmire::checkHybridModeOn")
    return c->checkHybridModeOn();
}

bool Velmire::setDestination(eScalarSelect destination)
{
    DisplayController* c = guard("Velmire::setDestination");
    return c ? c->setDestination(destination) : true;
}

bool Velmire::encode(double value, std::uint16_t& code)
{
    DisplayController* c = guard("Velmire::encode");
    return c && c->encode(value, code);
}

// Chooses the preset in the controller; sendCurrentPreset is a call of its own. The answer tells
// only whether a display is set.
bool Velmire::setCurrentPreset(eDisplayPreset preset)
{
    DisplayController* c = guard("Velmire::setCurrentPreset");
    if (c)
        c->setCurrentPreset(preset);
    return c;
}

// The calls that talk to the monitor are refused while a calibration runs: the run's thread owns
// the monitor then.

bool Velmire::sendCurrentPreset()
{
    CALDRAKE_IDLE("Velmire::sendCurrentPreset")
    return c->sendCurrentPreset();
}

bool Velmire::sendDisableOsdControls()
{
    CALDRAKE_IDLE("Velmire::sendDisableOsdControls")
    return c->sendDisableOsdControls();
}

bool Velmire::sendEnableOsdControls()
{
    CALDRAKE_IDLE("Velmire::sendEnableOsdControls")
    return c->sendEnableOsdControls();
}

bool Velmire::setBacklight(double value)
{
    CALDRAKE_IDLE("Velmire::setBacklight")
    return c->sendBrightnessAndVerify(value);
}

bool Velmire::getBacklight(double& value)
{
    CALDRAKE_IDLE("Velmire::getBacklight")
    return c->receiveBrightnessAndRetry(value);
}

bool Velmire::setContrast(double value)
{
    CALDRAKE_IDLE("Velmire::setContrast")
    return c->sendContrastAndVerify(value);
}

bool Velmire::contrast(double& value)
{
    CALDRAKE_IDLE("Velmire::contrast")
    return c->receiveContrastAndRetry(value);
}

bool Velmire::factoryReset()
{
    CALDRAKE_IDLE("Velmire::factoryReset")
    return c->factoryReset();
}

Velmire::eDisplayPreset Velmire::currentPreset()
{
    DisplayController* c = guard("Velmire::currentPreset");
    return c ? eDisplayPreset(c->currentPreset()) : DP_NONE;
}

bool Velmire::setHue(eAxisColor axis, std::uint8_t value)
{
    CALDRAKE_IDLE("Velmire::setHue")
    return c->setHue(axis, value);
}

bool Velmire::setSaturation(eAxisColor axis, std::uint8_t value)
{
    CALDRAKE_IDLE("Velmire::setSaturation")
    return c->setSaturation(axis, value);
}

bool Velmire::getHueSaturation(std::vector<std::uint8_t>& values)
{
    CALDRAKE_IDLE("Velmire::getHueSaturation")
    return c->getHueSaturation(values);
}

bool Velmire::firmwareVersion(std::uint8_t& major, std::uint8_t& minor)
{
    CALDRAKE_IDLE("Velmire::firmwareVersion")
    return c->firmwareVersion(major, minor);
}

bool Velmire::isFirmwareVersionSupported()
{
    CALDRAKE_IDLE("Velmire::isFirmwareVersionSupported")
    return c->isFirmwareVersionSupported();
}

bool Velmire::setCalTimeForCurrentPreset()
{
    CALDRAKE_IDLE("Velmire::setCalTimeForCurrentPreset")
    return c->setCalTimeForCurrentPreset();
}

bool Velmire::getCalibrationTime(QDateTime* time, eDisplayPreset preset)
{
    CALDRAKE_IDLE("Velmire::getCalibrationTime")
    QDateTime found;
    // A null pointer is refused before the display is asked. The time goes into a local first, so
    // the caller's value changes only on success.
    if (!time || !c->getCalibrationTime(found, preset))
        return false;
    *time = found;
    return true;
}

void Velmire::enableReadCommands(bool enable)
{
    if (m_current)
        m_current->enableReadCommands(enable);
}

bool Velmire::readCommandsEnabled(bool& enabled)
{
    if (!m_current)
        return false;
    enabled = m_current->readCommandsEnabled();
    return true;
}

bool Velmire::setColorSpace(eDisplayColorSpace space)
{
    CALDRAKE_IDLE("Velmire::setColorSpace")
    return c->state()->setColorSpace(space);
}

// DCS_UNKNOWN covers two cases: no display, which guard logs, and a display whose state holds no
// colour space.
Velmire::eDisplayColorSpace Velmire::colorSpace()
{
    DisplayController* c = guard("Velmire::colorSpace");
    const caldrake::DisplayColorSpace* space = c ? c->state()->colorSpace() : nullptr;
    return space ? eDisplayColorSpace(space->identifier()) : DCS_UNKNOWN;
}

bool Velmire::standardLuminance(eDisplayColorSpace space, double& luminance)
{
    return caldrake::DisplayColorSpace::standardLuminance(space, luminance);
}

// Opens every target setter: it provides c and space and leaves the function with false when there
// is no colour space. It expands to several statements with declarations, so it can stand only
// once in a scope, at the start of a function whose return type takes false.
#define CALDRAKE_TARGET(name)                                                                                \
    CALDRAKE_IDLE(name)                                                                                      \
    caldrake::DisplayColorSpace* space = c->colorSpaceChecked(QLatin1String(name));                           \
    if (!space)                                                                                              \
        return false;

bool Velmire::setWhitePoint(double x, double y)
{
    CALDRAKE_TARGET("Velmire::setWhitePoint")
    const CVAL::xyColorValue xy({x, y});
    if (!xy.isValid())
        return false;
    space->setWhitePoint(xy);
    return true;
}

// Turns the temperature into a colour and stores only its x and y; the luminance part is dropped,
// since luminance is a target of its own. The temperature itself is not passed to the colour space
// and appears only in the log.
bool Velmire::setWhitePoint(double temperature)
{
    CALDRAKE_TARGET("Velmire::setWhitePoint")
    CVAL::YxyColorValue white;
    if (!white.fromTemperature(temperature, false))
        return false;
    const CVAL::xyColorValue xy({white.x(), white.y()});
    if (!xy.isValid())
        return false;
    Logger::instance()->message(QStringLiteral("setWhitePoint(%1 K)").arg(temperature));
    space->setWhitePoint(xy);
    return true;
}

// The range check relies on CIE_D50 to CIE_D75 being consecutive in the order D50, D55, D65, D75,
// because the readers below use the stored number as an index into their four-entry tables.
bool Velmire::setWhitePointIlluminant(eCIEIlluminant illuminant)
{
    CALDRAKE_TARGET("Velmire::setWhitePointIlluminant")
    if (illuminant < CIE_D50 || illuminant > CIE_D75)
        return false;
    space->setWhitePointIlluminant(illuminant);
    return true;
}

bool Velmire::setWhitePointNative()
{
    CALDRAKE_TARGET("Velmire::setWhitePointNative")
    space->setWhitePointNative();
    return true;
}

// The range test is negated so that NaN is refused too: both comparisons are false for it, whereas
// a test for below 0.3 or above 5.0 would let it pass. The limits are allowed, so 5.0 is accepted
// and 5.1 is not.
bool Velmire::setGamma(double gamma)
{
    CALDRAKE_TARGET("Velmire::setGamma")
    if (!(gamma >= 0.3 && gamma <= 5.0))
        return false;
    space->setGamma(gamma);
    return true;
}

bool Velmire::setGammaSrgb()
{
    CALDRAKE_TARGET("Velmire::setGammaSrgb")
    space->setGammaSrgb();
    return true;
}

// Primaries are stored by position, 0 for red, 1 for green and 2 for blue. redPrimary,
// greenPrimary and bluePrimary read the same positions, so setters and readers must change
// together.
bool Velmire::setRedPrimary(double x, double y)
{
    CALDRAKE_TARGET("Velmire::setRedPrimary")
    space->setPrimary(0, CVAL::xyColorValue({x, y}));
    return true;
}

bool Velmire::setGreenPrimary(double x, double y)
{
    CALDRAKE_TARGET("Velmire::setGreenPrimary")
    space->setPrimary(1, CVAL::xyColorValue({x, y}));
    return true;
}

bool Velmire::setBluePrimary(double x, double y)
{
    CALDRAKE_TARGET("Velmire::setBluePrimary")
    space->setPrimary(2, CVAL::xyColorValue({x, y}));
    return true;
}

bool Velmire::setLuminance(double luminance)
{
    CALDRAKE_TARGET("Velmire::setLuminance")
    space->setLuminance(luminance);
    return true;
}

bool Velmire::setNativeLuminance()
{
    CALDRAKE_TARGET("Velmire::setNativeLuminance")
    space->setNativeLuminance();
    return true;
}

// Reading a target: the display and its colour space are needed; outputs stay untouched on failure.
#define CALDRAKE_READ(name)                                                                                  \
    DisplayController* c = guard(name);                                                                      \
    const caldrake::DisplayColorSpace* space = c ? c->colorSpaceChecked(QLatin1String(name)) : nullptr;       \
    if (!space)                                                                                              \
        return false;

namespace {
// The chromaticities of D50, D55, D65 and D75.
constexpr double kIlluminants[4][2] = {{0.34567, 0.35850}, {0.33242, 0.34743}, {0.31271, 0.32902}, {0.29902, 0.31485}};

bool copyXy(const CVAL::xyColorValue& xy, double& x, double& y)
{
    if (!xy.isValid())
        return false;
    x = xy.x();
    y = xy.y();
    return true;
}
} // namespace

// Unlike the setters, the target readers start from guard, so they also work while a calibration
// runs.
bool Velmire::colorSpaceName(QString& name)
{
    CALDRAKE_READ("Velmire::colorSpaceName")
    name = space->name();
    return true;
}

// Kind 2 is an illuminant and is looked up in kIlluminants: number 2 gives x 0.31271 and y
// 0.32902. Kind 0 returns the stored pair. Any other kind fails, as does an illuminant number
// outside 0 to 3, which falls through to the last line where the kind is not 0.
bool Velmire::whitePoint(double& x, double& y)
{
    CALDRAKE_READ("Velmire::whitePoint")
    if (space->whitePointKind() == 2 && space->illuminant() >= 0 && space->illuminant() < 4)
        return copyXy(CVAL::xyColorValue({kIlluminants[space->illuminant()][0], kIlluminants[space->illuminant()][1]}), x, y);
    return space->whitePointKind() == 0 && copyXy(space->whitePoint(), x, y);
}

bool Velmire::whitePointIlluminant(eCIEIlluminant& illuminant)
{
    CALDRAKE_READ("Velmire::whitePointIlluminant")
    if (space->whitePointKind() != 2)
        return false;
    illuminant = eCIEIlluminant(space->illuminant());
    return illuminant != CIE_NONE;
}

// Passes on the kind number unchanged; the other readers treat 0 as coordinates, 2 as an
// illuminant and 3 as native. No display or no colour space gives -1.
int Velmire::whitePointType()
{
    DisplayController* c = guard("Velmire::whitePointType");
    const caldrake::DisplayColorSpace* space = c ? c->colorSpaceChecked(QStringLiteral("Velmire::whitePointType")) : nullptr;
    return space ? space->whitePointKind() : -1;
}

bool Velmire::whitePointName(QString& name)
{
    CALDRAKE_READ("Velmire::whitePointName")
    static const char* const names[] = {"D50", "D55", "D65", "D75"};
    if (space->whitePointKind() != 2)
        return false;
    const int i = space->illuminant();
    name = i >= 0 && i < 4 ? QLatin1String(names[i]) : QString();
    return true;
}

bool Velmire::isWhitePointNative()
{
    CALDRAKE_READ("Velmire::isWhitePointNative")
    return space->whitePointKind() == 3;
}

// The sRGB curve is not a single power function, so there is no exponent to return and the answer
// is false. isGammaSrgb tells that case from a gamma that is zero or negative.
bool Velmire::gamma(double& value)
{
    CALDRAKE_READ("Velmire::gamma")
    if (space->isGammaSrgb() || space->gamma() <= 0.0)
        return false;
    value = space->gamma();
    return true;
}

bool Velmire::isGammaSrgb()
{
    CALDRAKE_READ("Velmire::isGammaSrgb")
    return space->isGammaSrgb();
}

bool Velmire::redPrimary(double& x, double& y)
{
    CALDRAKE_READ("Velmire::redPrimary")
    return copyXy(space->primary(0), x, y);
}

bool Velmire::greenPrimary(double& x, double& y)
{
    CALDRAKE_READ("Velmire::greenPrimary")
    return copyXy(space->primary(1), x, y);
}

bool Velmire::bluePrimary(double& x, double& y)
{
    CALDRAKE_READ("Velmire::bluePrimary")
    return copyXy(space->primary(2), x, y);
}

// A native target has no number to report, so the answer is false and the output is left alone.
// isNativeLuminance tells that case from a luminance that is not positive.
bool Velmire::luminance(double& value)
{
    CALDRAKE_READ("Velmire::luminance")
    if (space->isNativeLuminance() || space->luminance() <= 0.0)
        return false;
    value = space->luminance();
    return true;
}

bool Velmire::isNativeLuminance()
{
    CALDRAKE_READ("Velmire::isNativeLuminance")
    return space->isNativeLuminance();
}

// Goes through idle, so the setting is not changed under a running calibration. The answer says
// whether the value was handed over, and a refusal is not logged. setModelOption follows the same
// pattern.
bool Velmire::setUsingContrastAdjustment(bool use)
{
    DisplayController* c = idle();
    if (c)
        c->setUsingContrastAdjustment(use);
    return c != nullptr;
}

bool Velmire::isUsingContrastAdjustment()
{
    return m_current && m_current->isUsingContrastAdjustment();
}

bool Velmire::setModelOption(bool option)
{
    DisplayController* c = idle();
    if (c)
        c->setModelOption(option);
    return c != nullptr;
}

bool Velmire::modelOption()
{
    return m_current && m_current->modelOption();
}

bool Velmire::setContrastRatio(double ratio)
{
    CALDRAKE_IDLE("Velmire::setContrastRatio")
    c->setContrastRatio(ratio);
    return true;
}

// Native is expressed as a ratio of -1.0 in the same controller call that setContrastRatio uses,
// so passing -1.0 there has the same effect.
bool Velmire::setContrastRatioNative()
{
    CALDRAKE_IDLE("Velmire::setContrastRatioNative")
    c->setContrastRatio(-1.0);
    return true;
}

bool Velmire::setConstantBrightness(bool constant)
{
    CALDRAKE_IDLE("Velmire::setConstantBrightness")
    c->setConstantBrightness(constant);
    return true;
}

bool Velmire::enableLuminanceCalibration(bool enable)
{
    DisplayController* c = guard("Velmire::enableLuminanceCalibration");
    return c && c->enableLuminanceCalibration(enable);
}

bool Velmire::start()
{
    DisplayController* c = guard("Velmire::start");
    if (!c)
        return false;
    // Written before the controller is asked, so the line appears in the log even when the start
    // then fails. Whether the run is still going is answered by isCalibrationRunning.
    Logger::instance()->message(QStringLiteral("start calibration..."));
    return c->start();
}

bool Velmire::startLuminanceCalibration(double luminance)
{
    DisplayController* c = guard("Velmire::startLuminanceCalibration");
    return c && c->startLuminanceCalibration(luminance);
}

bool Velmire::contrastCalibration()
{
    DisplayController* c = guard("Velmire::contrastCalibration");
    return c && c->contrastCalibration();
}

bool Velmire::startSendCalibration()
{
    DisplayController* c = guard("Velmire::startSendCalibration");
    return c && c->startSendCalibration();
}

bool Velmire::isCalibrationRunning()
{
    return m_current && m_current->thread().isRunning();
}

// True says only that a display is set; whether there were faults is told by count. Without a
// display both outputs keep their values.
bool Velmire::displayFaults(int& count, QString& last)
{
    DisplayController* c = guard("Velmire::displayFaults");
    if (!c)
        return false;
    count = c->displayFaultCount();
    last = c->lastDisplayFault();
    return true;
}

bool Velmire::lutProgress(float& progress)
{
    DisplayController* c = guard("Velmire::lutProgress");
    return c ? c->lutProgress(progress) : true;
}

bool Velmire::achievedLuminance(double& value)
{
    DisplayController* c = guard("Velmire::achievedLuminance");
    return c && c->thread().achievedLuminance(value);
}

bool Velmire::desiredLuminance(double& value)
{
    DisplayController* c = guard("Velmire::desiredLuminance");
    return c && c->thread().desiredLuminance(value);
}

// An empty list is still handed to the controller, although the answer is then false.
bool Velmire::setDemoData(const CVAL::PatchList& patches)
{
    CALDRAKE_IDLE("Velmire::setDemoData")
    c->setDemoPatches(patches);
    return !patches.isEmpty();
}

bool Velmire::undoCalibration()
{
    CALDRAKE_IDLE("Velmire::undoCalibration")
    return c->undoPreset();
}

// The colour pipeline is applied first and a failure ends the call, so the calibration is not
// finalized when that step did not succeed.
bool Velmire::finalizeCalibration()
{
    CALDRAKE_IDLE("Velmire::finalizeCalibration")
    if (!c->applyColorSpace()) {
        Logger::instance()->error(QStringLiteral("Velmire::finalizeCalibration"),
                                  QStringLiteral("The display's color pipeline could not be applied."));
        return false;
    }
    return c->finalizeCalibration();
}

bool Velmire::isSaveCalibrationSupported()
{
    DisplayController* c = guard("Velmire::isSaveCalibrationSupported");
    return c && c->isSaveCalibrationSupported();
}

// With no return value, a call without a display or during a run is dropped without notice.
// setMaxMatrixCoefficient behaves the same way.
void Velmire::setMinMatrixCoefficient(double value)
{
    if (DisplayController* c = idle())
        c->setMinMatrixCoefficient(value);
}

void Velmire::setMaxMatrixCoefficient(double value)
{
    if (DisplayController* c = idle())
        c->setMaxMatrixCoefficient(value);
}

double Velmire::minMatrixCoefficient()
{
    return m_current ? m_current->minMatrixCoefficient() : 0.0;
}

double Velmire::maxMatrixCoefficient()
{
    return m_current ? m_current->maxMatrixCoefficient() : 0.0;
}

bool Velmire::useCoefficientScaling()
{
    return m_current && m_current->useCoefficientScaling();
}

bool Velmire::uniformitySetGridSize(int rows, int columns)
{
    CALDRAKE_IDLE("Velmire::uniformitySetGridSize")
    return c->uniformitySetGridSize(rows, columns);
}

bool Velmire::uniformitySetPrimaryMeasurements(const CVAL::PatchList& patches)
{
    CALDRAKE_IDLE("Velmire::uniformitySetPrimaryMeasurements")
    return c->uniformitySetPrimaryMeasurements(patches);
}

bool Velmire::uniformitySetGridMeasurements(int row, int column, const CVAL::PatchList& patches)
{
    CALDRAKE_IDLE("Velmire::uniformitySetGridMeasurements")
    return c->uniformitySetGridMeasurements(row, column, patches);
}

bool Velmire::uniformityComputeScaling(std::vector<std::uint16_t>& scaling)
{
    CALDRAKE_IDLE("Velmire::uniformityComputeScaling")
    return c->uniformityComputeScaling(scaling);
}

bool Velmire::uniformitySetScaling(const std::vector<std::uint16_t>& scaling)
{
    CALDRAKE_IDLE("Velmire::uniformitySetScaling")
    return c->uniformitySetScaling(scaling);
}

bool Velmire::setUniformity(bool enable)
{
    CALDRAKE_IDLE("Velmire::setUniformity")
    return c->setUniformity(enable);
}

// True means that the value was handed to the controller, not that a monitor confirmed it.
// setUniformity, in contrast, passes on the controller's own result.
bool Velmire::setUniformityInCalibration(bool enable)
{
    CALDRAKE_IDLE("Velmire::setUniformityInCalibration")
    c->setUniformityInCalibration(enable);
    return true;
}

bool Velmire::getUniformity(bool& enabled)
{
    CALDRAKE_IDLE("Velmire::getUniformity")
    return c->getUniformity(enabled);
}

bool Velmire::resetUniformity()
{
    CALDRAKE_IDLE("Velmire::resetUniformity")
    return c->resetUniformity();
}

bool Velmire::uniformityStart()
{
    CALDRAKE_IDLE("Velmire::uniformityStart")
    return c->uniformityStart();
}

bool Velmire::uniformitySave()
{
    CALDRAKE_IDLE("Velmire::uniformitySave")
    return c->uniformitySave();
}

bool Velmire::uniformityDeviceGridSize(int& rows, int& columns)
{
    CALDRAKE_IDLE("Velmire::uniformityDeviceGridSize")
    return c->uniformityDeviceGridSize(rows, columns);
}

bool Velmire::uniformityQuickScaling(std::vector<std::uint16_t>& scaling)
{
    CALDRAKE_IDLE("Velmire::uniformityQuickScaling")
    return c->uniformityQuickScaling(scaling);
}

bool Velmire::uniformitySetFormat(eUniformityDataFormat)
{
    return false;
}

bool Velmire::stateSetCalibrationPath(const QString& folder)
{
    if (!m_current)
        return false;
    m_current->state()->setCalibrationPath(folder);
    return true;
}

// The state puts the reason for a failure into error and this method logs it, so the caller
// receives only false and finds the explanation in the log. stateLoad reports its failures the
// same way.
bool Velmire::stateSave(const QString& profileName, const QString& displayIdentifier)
{
    CALDRAKE_IDLE("Velmire::stateSave")
    QString error;
    if (!c->state()->save(profileName, displayIdentifier, &error)) {
        Logger::instance()->error(QStringLiteral("Velmire::stateSave"), error);
        return false;
    }
    return true;
}

bool Velmire::stateLoad(const QString& profileName, const QString& displayIdentifier)
{
    CALDRAKE_IDLE("Velmire::stateLoad")
    QString error;
    if (!c->state()->load(profileName, displayIdentifier, &error)) {
        Logger::instance()->error(QStringLiteral("Velmire::stateLoad"), error);
        Logger::instance()->message(QStringLiteral("Calibration not loaded."));
        return false;
    }
    return true;
}

// A static function reads the file, and the controller serves only as a condition. Without a
// display the reading is skipped, text stays as it was and the null pointer is returned as false.
bool Velmire::stateView(const QString& fileName, QString& text)
{
    DisplayController* c = guard("Velmire::stateView");
    QString error;
    if (c && !caldrake::CalibrationState::view(fileName, text, &error)) {
        Logger::instance()->error(QStringLiteral("Velmire::stateView"), error);
        return false;
    }
    return c;
}

bool Velmire::stateIsCalibrationLoaded()
{
    return m_current && m_current->stateIsCalibrationLoaded();
}

bool Velmire::readCalibrationHeader(const QString& path, QString& variant, QString& schema, QString& identifier)
{
    if (!guard("Velmire::readCalibrationHeader"))
        return false;
    QString error;
    if (!caldrake::CalibrationState::readFileHeader(path, variant, schema, identifier, &error)) {
        Logger::instance()->error(QStringLiteral("Velmire::readCalibrationHeader"), error);
        return false;
    }
    return true;
}

bool Velmire::displayIdentifier(QString& identifier)
{
    CALDRAKE_IDLE("Velmire::displayIdentifier")
    identifier = c->displayIdentifier();
    return !identifier.isEmpty();
}

bool Velmire::stateCalibrationPath(QString& folder)
{
    if (!m_current)
        return false;
    folder = m_current->state()->calibrationPath();
    return !folder.isEmpty();
}

bool Velmire::stateProfileName(QString& name)
{
    if (!m_current)
        return false;
    name = m_current->state()->profileName();
    return !name.isEmpty();
}

// A negative number in the state counts as no value: -1.0 gives false, while 0.0 is a real
// brightness and gives true. stateContrast follows the same rule.
bool Velmire::stateBrightness(double& value)
{
    if (!m_current || m_current->state()->brightness() < 0.0)
        return false;
    value = m_current->state()->brightness();
    return true;
}

bool Velmire::stateContrast(double& value)
{
    if (!m_current || m_current->state()->contrast() < 0.0)
        return false;
    value = m_current->state()->contrast();
    return true;
}

bool Velmire::stateColorMatrix(std::vector<double>& matrix)
{
    return m_current && m_current->state()->colorMatrix(matrix);
}

// Changing the matrix needs an idle display, while stateColorMatrix may read it during a run. A
// refusal by idle is not logged.
bool Velmire::stateSetColorMatrix(const std::vector<double>& matrix)
{
    DisplayController* c = idle();
    return c && c->state()->setColorMatrix(matrix);
}

// The hook belongs to the library as a whole and not to a display, so it stays in force after
// replaceCurrent or shutDownInstance. A test that sets it has to pass null afterwards to get the
// real waits back.
void Velmire::testSetSleep(void (*sleep)(int))
{
    caldrake::Pause::setHook(sleep);
}
