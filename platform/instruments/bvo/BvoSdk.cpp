// The simulated colorimeter SDK of the second-generation ("Glimra2") and consumer ("Pmdl") display
// colorimeters over the virtual lab. The instrument reads the lab's display (the X screen under its
// screen position) through its own spectral sensitivities and the selected calibration's matrix, so
// that the calibration chosen for the display's technology changes the reading as on the real
// instrument. Faults of the lab file fire per call; a fault with "values" replaces a reading.
#include "BvoSdk.h"

#include "ColorimeterSensor.h"
#include "FaultInjector.h"
#include "InstrumentControl.h"
#include "LabPaths.h"
#include "SdkInstrument.h"
#include "VirtualLab.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

using virtuallab::LabInstrument;
using virtuallab::Matrix3;

namespace {

// Luminance in cd/m² is divided by this: 100 cd/m² gives about 29.19 foot-lamberts.
constexpr double kCandelasPerFootLambert = 3.4262591;
// The same for illuminance: 500 lux gives about 46.45 foot-candles.
constexpr double kLuxPerFootCandle = 10.763910;

// Holds what exists only while an instrument is open. The instrument pointer refers into the lab,
// so the two must stay together; lab is declared first and is therefore destroyed last. A new open
// starts again with calibration 0 and 0.2 seconds.
struct Session
{
    std::unique_ptr<virtuallab::VirtualLab> lab;
    const LabInstrument* instrument = nullptr;
    virtuallab::FaultInjector faults;
    std::unique_ptr<virtuallab::ColorimeterSensor> sensor;
    std::vector<Matrix3> calibrations;   // 0: the generic fit, then one per display technology
    int32_t active = 0;
    double integrationTime = 0.2;
};

// The one object behind the C functions. The vendor and product ids outlive a session, while
// everything else is in m_session, which is null when nothing is open. Both are touched only with
// the mutex held.
class Runtime : public virtuallab::SdkState<Runtime>
{
public:
    // Takes effect at the next open(); a session already open keeps its instrument.
    bvoStatus setIds(uint16_t vendorId, uint16_t productId)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vendorId = vendorId;
        m_productId = productId;
        return BVO_SUCCESS;
    }

    bvoStatus open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The earlier session goes first, so a failed open leaves nothing open rather than the old
        // instrument.
        m_session.reset();
        QString error;
        auto lab = virtuallab::VirtualLab::load(virtuallab::LabPaths::labFile(), &error);
        if (!lab)
            return BVO_ERR_LAB;
        const LabInstrument* found = nullptr;
        for (const LabInstrument& i : lab->instruments()) {
            const bool bvoFamily = i.family == QLatin1String("Glimra2") || i.family == QLatin1String("Pmdl");
            // Family, both ids and the plugged-in state must all fit, and the first match wins. An
            // unplugged instrument is passed over, so opening it reports "not found" and not a
            // communication error.
            if (bvoFamily && i.vendorId == m_vendorId && i.productId == m_productId
                && virtuallab::InstrumentControl::read(i.controlFile).attached) {
                found = &i;
                break;
            }
        }
        if (!found)
            return BVO_ERR_NOT_FOUND;
        auto session = std::make_unique<Session>();
        session->instrument = found;
        session->faults = virtuallab::FaultInjector(found->faults);
        // The open call fires its faults here itself, because onSession() needs a session that
        // does not exist yet. A result other than 0 ends the open before m_session is set.
        for (const virtuallab::InjectedFault& f : session->faults.fire("bvoOpenUSBChromaPW")) {
            if (f.result != 0)
                return f.result;
        }
        session->sensor = std::make_unique<virtuallab::ColorimeterSensor>(found->sensitivities, lab->colorimetry());
        session->calibrations.push_back(session->sensor->genericMatrix().value_or(virtuallab::kIdentity3));
        // A technology without a fit of its own gets the generic matrix instead of being skipped,
        // so technology i stays at index i + 1.
        for (const virtuallab::DisplayTechnology& t : lab->displayTechnologies())
            session->calibrations.push_back(session->sensor->matrixFor(t.primaries).value_or(session->calibrations.front()));
        // Only the owning pointer moves, not the lab itself, so the instrument pointer found above
        // stays valid.
        session->lab = std::move(lab);
        m_session = std::move(session);
        return BVO_SUCCESS;
    }

    void close()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_session.reset();
    }

    // Runs one call on the open instrument: nothing open gives "not open", the lab's faults for the
    // call fire first (a fault with values hands them to `replaced`), an unplugged instrument does
    // not answer.
    bvoStatus onSession(const char* call, const std::function<bvoStatus(Session&)>& work,
                        std::vector<double>* replaced = nullptr)
    {
        // The lock is held while work runs, so work must not call back into Runtime: the mutex is
        // not recursive and the call would hang.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_session)
            return BVO_ERR_NOT_OPEN;
        // The first fault with a result other than 0 ends the call and the rest are not looked at.
        // If several carry values, the last one counts.
        for (const virtuallab::InjectedFault& f : m_session->faults.fire(call)) {
            if (f.result != 0)
                return f.result;
            if (replaced && !f.values.empty())
                *replaced = f.values;
        }
        // The control file is consulted at each call, so an instrument unplugged during a session
        // fails from the next call on, with the session still open.
        if (!virtuallab::InstrumentControl::read(m_session->instrument->controlFile).attached)
            return BVO_ERR_COMMUNICATION;
        return work(*m_session);
    }

private:
    friend class virtuallab::SdkState<Runtime>;
    Runtime() = default;

    uint16_t m_vendorId = 0;
    uint16_t m_productId = 0;
    std::unique_ptr<Session> m_session;
};

bvoStatus yxy(const virtuallab::Xyz& v, double scale, double result[3])
{
    const double sum = v.X + v.Y + v.Z;
    // Written as a negation so that NaN is refused along with zero and negative sums; a black
    // screen therefore has no chromaticity and gives a measurement error. For X 95.05, Y 100, Z
    // 108.88 the sum is 303.93, so x is 0.3127 and y 0.3290.
    if (!(sum > 0.0))
        return BVO_ERR_MEASUREMENT;
    result[0] = v.Y / scale;
    result[1] = v.X / sum;
    result[2] = v.Y / sum;
    return BVO_SUCCESS;
}

bool validUnits(uint16_t units)
{
    return units == BVO_UNITS_FOOT_LAMBERTS || units == BVO_UNITS_CANDELAS;
}

// Runs a reading; a fault's values stand in for what the instrument read.
bvoStatus reading(const char* call, double result[3], const std::function<bvoStatus(Session&)>& work)
{
    // Checked before the session is entered, so a null result uses up no fault.
    if (!result)
        return BVO_ERR_INVALID_PARAMETER;
    std::vector<double> replaced;
    const bvoStatus status = Runtime::instance().onSession(call, work, &replaced);
    // The work has already written its own result by now, and a failed reading is not replaced.
    // Values beyond the third are ignored and absent ones become 0: 80 and 0.31 give 80, 0.31, 0.
    if (status == BVO_SUCCESS && !replaced.empty()) {
        for (std::size_t i = 0; i < 3; ++i)
            result[i] = i < replaced.size() ? replaced[i] : 0.0;
    }
    return status;
}

} // namespace

extern "C" {

bvoStatus bvoSetVendorProduct(uint16_t vendorId, uint16_t productId)
{
    return Runtime::instance().setIds(vendorId, productId);
}

bvoStatus bvoOpenUSBChromaPW(void)
{
    return Runtime::instance().open();
}

bvoStatus bvoCloseCalibrator(void)
{
    // Closing when nothing is open also reports success.
    Runtime::instance().close();
    return BVO_SUCCESS;
}

bvoStatus bvoGetDevicePath(char* buffer, int32_t size)
{
    return Runtime::instance().onSession("bvoGetDevicePath", [&](Session& s) {
        const bool copied = virtuallab::copyText(s.instrument->devicePath.toUtf8(), buffer, size);
        return bvoStatus(copied ? BVO_SUCCESS : BVO_ERR_INVALID_PARAMETER);
    });
}

// The status has no way out through this signature, so 0 also stands for a call that failed.
unsigned long bvoGetCalibratorSerialNumber(void)
{
    unsigned long serial = 0;
    Runtime::instance().onSession("bvoGetCalibratorSerialNumber", [&](Session& s) {
        // The digits of the lab's serial ("G2-4001" is 24001).
        for (const QChar c : s.instrument->serial) {
            // Below 400000000 another digit gives at most 3999999999, which fits an unsigned long
            // of 32 bits; digits after that are dropped.
            if (c.isDigit() && serial < 400000000UL)
                serial = serial * 10 + unsigned(c.digitValue());
        }
        return bvoStatus(BVO_SUCCESS);
    });
    return serial;
}

bvoStatus bvoGetCustomerSerialNumber(char* buffer)
{
    return Runtime::instance().onSession("bvoGetCustomerSerialNumber", [&](Session& s) {
        // The caller's buffer holds 1024 bytes: a longer serial is cut.
        const bool copied = virtuallab::copyText(s.instrument->serial.toUtf8().left(1023), buffer, 1024);
        return bvoStatus(copied ? BVO_SUCCESS : BVO_ERR_INVALID_PARAMETER);
    });
}

int32_t bvoGetCalibratorEdition(void)
{
    // Stays 0 when nothing is open or the call fails.
    int32_t edition = 0;
    Runtime::instance().onSession("bvoGetCalibratorEdition", [&](Session& s) {
        edition = s.instrument->productType;
        return bvoStatus(BVO_SUCCESS);
    });
    return edition;
}

int32_t bvoSupportsFunction(int32_t function)
{
    bool supported = false;
    Runtime::instance().onSession("bvoSupportsFunction", [&](Session& s) {
        // Ambient light is the one function that can be reported, and only if the lab gives the
        // instrument that feature; other codes return 0.
        supported = function == BVO_FUNCTION_AMBIENT && s.instrument->feature(QStringLiteral("ambientLight"));
        return bvoStatus(BVO_SUCCESS);
    });
    return supported ? 1 : 0;
}

bvoStatus bvoAutoMeasureYxy(uint16_t units, double result[3])
{
    return reading("bvoAutoMeasureYxy", result, [&](Session& s) {
        if (!validUnits(units))
            return bvoStatus(BVO_ERR_INVALID_PARAMETER);
        virtuallab::Spectrum radiance;
        QString error;
        if (!s.lab->readScreen(s.instrument->screenPosition, radiance, &error))
            return bvoStatus(BVO_ERR_MEASUREMENT);
        // Calibration 0 or the one chosen by bvoSelectCalibration; the same screen gives other
        // numbers under another matrix.
        const Matrix3& matrix = s.calibrations[std::size_t(s.active)];
        return yxy(virtuallab::apply(matrix, s.sensor->raw(radiance)),
                   units == BVO_UNITS_CANDELAS ? 1.0 : kCandelasPerFootLambert, result);
    });
}

bvoStatus bvoMeasureAmbient(uint16_t units, double result[3])
{
    return reading("bvoMeasureAmbient", result, [&](Session& s) {
        if (!validUnits(units) || !s.instrument->feature(QStringLiteral("ambientLight")))
            return bvoStatus(BVO_ERR_INVALID_PARAMETER);
        // The ambient head reads the room light through the fit to the CIE functions.
        return yxy(virtuallab::apply(s.calibrations.front(), s.sensor->raw(s.lab->readAmbient())),
                   units == BVO_UNITS_CANDELAS ? 1.0 : kLuxPerFootCandle, result);
    });
}

bvoStatus bvoSelectCalibration(int32_t which)
{
    return Runtime::instance().onSession("bvoSelectCalibration", [&](Session& s) {
        // The negative test must come first, because the cast would turn -1 into a huge index.
        // With three display technologies, 0 to 3 are valid.
        if (which < 0 || std::size_t(which) >= s.calibrations.size())
            return bvoStatus(BVO_ERR_INVALID_PARAMETER);
        s.active = which;
        return bvoStatus(BVO_SUCCESS);
    });
}

bvoStatus bvoReturnActiveCalibration(int32_t* which)
{
    return Runtime::instance().onSession("bvoReturnActiveCalibration", [&](Session& s) {
        // Tested inside the session, so with nothing open the caller gets "not open" even for a
        // null pointer.
        if (!which)
            return bvoStatus(BVO_ERR_INVALID_PARAMETER);
        *which = s.active;
        return bvoStatus(BVO_SUCCESS);
    });
}

bvoStatus bvoGetIntegrationTime(double* seconds)
{
    return Runtime::instance().onSession("bvoGetIntegrationTime", [&](Session& s) {
        if (!seconds)
            return bvoStatus(BVO_ERR_INVALID_PARAMETER);
        *seconds = s.integrationTime;
        return bvoStatus(BVO_SUCCESS);
    });
}

bvoStatus bvoSetIntegrationTime(double seconds)
{
    return Runtime::instance().onSession("bvoSetIntegrationTime", [&](Session& s) {
        // The negated comparison refuses NaN as well; exactly 60 seconds is still accepted.
        if (!(seconds > 0.0) || seconds > 60.0)
            return bvoStatus(BVO_ERR_INVALID_PARAMETER);
        s.integrationTime = seconds;
        return bvoStatus(BVO_SUCCESS);
    });
}

// The texts are string literals, so the caller must not free them. A fault in the lab file can
// return any code, and those without a case here get the default text.
const char* bvoGetErrorText(bvoStatus status)
{
    switch (status) {
    case BVO_SUCCESS:
        return "No error";
    case BVO_ERR_NOT_OPEN:
        return "No colorimeter is open";
    case BVO_ERR_NOT_FOUND:
        return "No colorimeter found";
    case BVO_ERR_INVALID_PARAMETER:
        return "Invalid parameter";
    case BVO_ERR_COMMUNICATION:
        return "The colorimeter does not answer";
    case BVO_ERR_LAB:
        return "The virtual lab cannot be loaded";
    case BVO_ERR_MEASUREMENT:
        return "The colorimeter cannot read here";
    default:
        return "Unknown colorimeter error";
    }
}

} // extern "C"
