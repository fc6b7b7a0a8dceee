/*
 * Ties an SDK to one lab instrument and runs what comes before each call's own work. The lab is
 * loaded once and searched by kind, then the faults named for the call either end it or leave a
 * sample count in m_injectedSamples for a later measurement. The free functions at the end serve
 * the C entry points and event threads.
 */
#include "SdkInstrument.h"

#include "InstrumentControl.h"
#include "LabPaths.h"
#include "PaperTray.h"

#include <QLatin1String>

#include <cstring>
#include <utility>

namespace virtuallab {

SdkInstrument::SdkInstrument(LabInstrument::Kind kind, Codes codes, QString missing, QString silent)
    : m_kind(kind)
    , m_codes(codes)
    , m_missing(std::move(missing))
    , m_silent(std::move(silent))
{
}

SdkInstrument::~SdkInstrument() = default;

int32_t SdkInstrument::open()
{
    // A lab without the instrument stays loaded, so later calls repeat notConnected without
    // loading again. A failed load leaves m_lab null, and the next call tries once more.
    if (m_lab)
        return m_device ? m_codes.ok : fail(m_codes.notConnected, m_missing);
    QString error;
    const QString path = m_labFile.isEmpty() ? LabPaths::labFile() : m_labFile;
    m_lab = VirtualLab::load(path, &error);
    if (!m_lab)
        return fail(m_codes.labUnavailable, error);
    for (const LabInstrument& i : m_lab->instruments()) {
        if (i.kind == m_kind) {
            m_device = &i;
            break;
        }
    }
    if (!m_device)
        return fail(m_codes.notConnected, m_missing);
    m_faults = FaultInjector(m_device->faults);
    resetOptions();
    return m_codes.ok;
}

void SdkInstrument::useLabFile(const QString& labFile)
{
    m_lab.reset();
    // Points at an instrument of the lab just dropped, so it must go with it.
    m_device = nullptr;
    m_labFile = labFile;
}

bool SdkInstrument::attached() const
{
    // Needs m_device, so it may run only after open has returned ok.
    return InstrumentControl::read(m_device->controlFile).attached;
}

int SdkInstrument::takeInjectedSamples()
{
    const int samples = m_injectedSamples;
    // Cleared to -1 because 0 is itself a count a fault can force.
    m_injectedSamples = -1;
    return samples;
}

int32_t SdkInstrument::setChartOption(std::map<std::string, std::string>& options, const std::string& value,
                                      int32_t invalid)
{
    if (!value.empty() && !PaperTray::isValidName(QString::fromStdString(value)))
        return fail(invalid, QStringLiteral("Sim.Chart: not a chart file name"));
    options["Sim.Chart"] = value;
    return m_codes.ok;
}

int32_t SdkInstrument::fireFaults(const char* name)
{
    for (const InjectedFault& f : m_faults.fire(name)) {
        if (f.result != 0)
            return fail(f.result, QStringLiteral("%1 failed (injected fault)").arg(QLatin1String(name)));
        // A later fault overrides an earlier one: counts 3 then 5 leave 5.
        if (f.samples >= 0)
            m_injectedSamples = f.samples;
    }
    return m_codes.ok;
}

bool copyText(const QByteArray& text, char* buffer, int32_t size)
{
    // Five bytes of text need a size of at least 6, for the terminating zero.
    if (!buffer || size <= text.size())
        return false;
    std::memcpy(buffer, text.constData(), std::size_t(text.size()) + 1);
    return true;
}

void handOutTriStimulus(const Xyz& xyz, const Lab& lab, bool asXyz, float* out)
{
    if (asXyz) {
        out[0] = float(xyz.X), out[1] = float(xyz.Y), out[2] = float(xyz.Z);
    } else {
        out[0] = float(lab.L), out[1] = float(lab.a), out[2] = float(lab.b);
    }
}

void endEventThread(std::thread& thread)
{
    if (!thread.joinable())
        return;
    // A thread cannot join itself, so one ending from its own callback is detached.
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach();
    else
        thread.join();
}

} // namespace virtuallab
