#pragma once

// What the simulated maker SDKs share: the one instrument of a kind an SDK drives in the lab (loaded
// on first use, again after the option "Sim.LabFile"), the lab's injected faults fired before each
// call, an unplugged instrument that does not answer, the C entry points run under the
// instrument's lock, texts and colour values handed to the caller and an SDK's event thread.
#include "Colorimetry.h"
#include "FaultInjector.h"
#include "LabInstrument.h"
#include "LabPaths.h"
#include "VirtualLab.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace virtuallab {

// The lab's first instrument of one kind as its SDK sees it. The SDK's own result codes differ by
// family: each gives its success, lab-unavailable and not-connected codes, and keeps the text of a
// failure where its options say (fail).
class SdkInstrument
{
public:
    struct Codes
    {
        int32_t ok;
        int32_t labUnavailable;
        int32_t notConnected;
    };
    // `missing` is the failure text when the lab has no such instrument, `silent` when it is unplugged.
    SdkInstrument(LabInstrument::Kind kind, Codes codes, QString missing, QString silent);
    virtual ~SdkInstrument();

    std::mutex& mutex() { return m_mutex; }

    // Loads the lab on first use and finds the instrument (its options reset then); the code of
    // what failed, with its text kept by fail.
    int32_t open();

    // Runs one call: the lab's faults for it fire first (a failing one ends the call, a forced sample
    // count is kept for takeInjectedSamples), an unplugged instrument does not answer.
    template <typename Work>
    int32_t call(const char* name, Work work)
    {
        const int32_t opened = open();
        if (opened != m_codes.ok)
            return opened;
        const int32_t fired = fireFaults(name);
        if (fired != m_codes.ok)
            return fired;
        if (!attached())
            return fail(m_codes.notConnected, m_silent);
        return work();
    }

    // Keeps the text of a failure for the caller to read and returns code.
    virtual int32_t fail(int32_t code, const QString& text) = 0;

protected:
    // The options as they are when the instrument is found (and after a reset).
    virtual void resetOptions() = 0;
    // Forgets the lab: the next call loads labFile (the default lab file when empty).
    void useLabFile(const QString& labFile);
    bool attached() const;
    // The sample count the last fired fault forces on the next measurement, -1 for none; taking it
    // clears it.
    int takeInjectedSamples();
    void clearInjectedSamples() { m_injectedSamples = -1; }
    // Sets the option "Sim.Chart" in options: the paper tray's chart read when the lab's control
    // file names no sheet (empty: the one placed last). A name that is not a chart file's is
    // refused with `invalid`.
    int32_t setChartOption(std::map<std::string, std::string>& options, const std::string& value, int32_t invalid);

    std::unique_ptr<VirtualLab> m_lab;
    const LabInstrument* m_device = nullptr;

private:
    int32_t fireFaults(const char* name);

    const LabInstrument::Kind m_kind;
    const Codes m_codes;
    const QString m_missing;
    const QString m_silent;
    std::mutex m_mutex;
    QString m_labFile;
    FaultInjector m_faults;
    int m_injectedSamples = -1;
};

// The one state of an SDK that keeps its own (not an SdkInstrument): made on first use, with the
// lock its entry points run under. A derived class with a private constructor befriends this one.
template <typename Derived>
class SdkState
{
public:
    static Derived& instance()
    {
        static Derived state;
        return state;
    }

    std::mutex& mutex() { return m_mutex; }

protected:
    std::mutex m_mutex;
};

// Loads the default lab file into `lab` unless it is loaded already; on loading, hands each of its
// instruments to found, in the file's order. False, with the reason in *error, when it cannot be read.
template <typename Found>
bool loadLabOnce(std::unique_ptr<VirtualLab>& lab, QString* error, Found found)
{
    if (lab)
        return true;
    lab = VirtualLab::load(LabPaths::labFile(), error);
    if (!lab)
        return false;
    for (const LabInstrument& i : lab->instruments())
        found(i);
    return true;
}

// Runs work on the SDK's one instance (Sdk::instance()) under its lock: every C entry point goes
// through it.
template <typename Sdk, typename Work>
auto lockedCall(Work work)
{
    Sdk& sdk = Sdk::instance();
    std::lock_guard<std::mutex> guard(sdk.mutex());
    return work(sdk);
}

// lockedCall as an object, that an SDK names once for its entry points:
// constexpr virtuallab::LockedCall<Instrument> locked;
template <typename Sdk>
struct LockedCall
{
    template <typename Work>
    auto operator()(Work work) const
    {
        return lockedCall<Sdk>(work);
    }
};

// A text handed to the caller: copied into the entry point's own thread_local store, so that it
// stays valid on the caller's thread until that entry point is called again there; null stays null.
inline const char* handOut(std::string& store, const char* text)
{
    if (!text)
        return nullptr;
    store = text;
    return store.c_str();
}

// Copies text and its terminating zero into the caller's buffer of `size` bytes; false, with
// nothing written, for a null buffer or one too small.
bool copyText(const QByteArray& text, char* buffer, int32_t size);

// The option entry points of an SDK whose instrument reads option(name) and sets
// setOption(name, value): a null name reads no option; a null name or value is refused with
// `invalid`. A text read stays valid as handOut says.
template <typename Sdk>
const char* getOptionCall(const char* name)
{
    if (!name)
        return nullptr;
    thread_local std::string copy;
    return lockedCall<Sdk>([&](Sdk& sdk) { return handOut(copy, sdk.option(name)); });
}

template <typename Sdk>
int32_t setOptionCall(const char* name, const char* value, int32_t invalid)
{
    if (!name || !value)
        return invalid;
    return lockedCall<Sdk>([&](Sdk& sdk) { return sdk.setOption(name, value); });
}

// Hands out a colour's three values as the host's colour space option asks: X, Y and Z for CIEXYZ
// (asXyz), else L*, a* and b* of `lab`.
void handOutTriStimulus(const Xyz& xyz, const Lab& lab, bool asXyz, float* out);

// Ends an SDK's event thread: joined, or let go when the thread ends itself from its own callback.
void endEventThread(std::thread& thread);

// An SDK's event thread, one per SDK (Derived::instance()): it runs while a callback is registered,
// and the callback runs under m_callbackLock, so that once end() has returned it runs no more. The
// derived class ends the thread in its own destructor, before its members go.
template <typename Derived, typename Callback>
class SdkEventThread
{
public:
    static Derived& instance()
    {
        static Derived events;
        return events;
    }

    Callback callback()
    {
        std::lock_guard<std::mutex> guard(m_callbackLock);
        return m_callback;
    }

protected:
    // Called under m_callbackLock once the thread before has ended: keeps the callback and its
    // context and starts the thread on body.
    template <typename Body>
    void begin(Callback handler, void* context, Body body)
    {
        m_callback = handler;
        m_context = context;
        m_stop = false;
        m_thread = std::thread(std::move(body));
    }

    // No callback from now on; wake (run under the lock) wakes the thread where it waits; the
    // thread then ends (endEventThread).
    template <typename Wake>
    void end(Wake wake)
    {
        {
            std::lock_guard<std::mutex> guard(m_callbackLock);
            m_callback = nullptr;
            m_stop = true;
            wake();
        }
        endEventThread(m_thread);
    }

    std::mutex m_callbackLock;
    Callback m_callback = nullptr;
    void* m_context = nullptr;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace virtuallab
