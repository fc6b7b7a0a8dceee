/*
 * Takes a snapshot of the print scheduler's destinations and answers questions about it through C
 * entry points. KvPrinterFinderObjectCreate copies names and options into a handle and enters it
 * in a process-wide set; calls that take a handle look it up there before reading it. Names,
 * drivers and hosts come from the snapshot, while the CMYK and PostScript questions ask the
 * scheduler again. A failing call sets a status and leaves its reason in a per-thread string for
 * KvPrinterFinderLastErrorReason.
 */
#include "CorvexPrinterFinder.h"

#include "CorvexStatus.h"
#include "CupsPrinters.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

// Filled once at creation and not changed by the calls here afterwards, so an index means the same
// printer for the life of the handle.
struct KvPrinterFinder {
    struct Printer {
        std::string name;     // "queue" or "queue/instance"
        std::string queue;    // the queue the scheduler answers for
        std::map<std::string, std::string> options;
    };
    std::vector<Printer> printers;
};

namespace {

std::mutex& liveMutex()
{
    static std::mutex m;
    return m;
}

// Addresses of finders created and not yet released. Membership is tested by address alone, so a
// stale or foreign pointer can be refused without being dereferenced. Hold liveMutex() around each
// use.
std::unordered_set<const KvPrinterFinder*>& live()
{
    static std::unordered_set<const KvPrinterFinder*> set;
    return set;
}

void setStatus(int* status, int value)
{
    if (status)
        *status = value;
}

// The reason of this thread's last failed finder call (KvPrinterFinderLastErrorReason).
std::string& lastReason()
{
    // One string per thread, so a failure on one thread does not overwrite the reason another is
    // about to read.
    thread_local std::string reason;
    return reason;
}

// A failed call: its status, and the reason the finder gives for it.
void setFailure(int* status, int value, const std::string& reason)
{
    setStatus(status, value);
    lastReason() = reason;
}

void failHandle(int* status, const KvPrinterFinder* finder, const char* entry)
{
    setFailure(status, CX_INVALID_HANDLE,
               std::string(entry) + (finder ? ": the printer finder handle is not live (released, or never one)"
                                            : ": the printer finder handle is null"));
}

bool isLive(const KvPrinterFinder* finder)
{
    std::lock_guard<std::mutex> lock(liveMutex());
    return finder && live().count(finder) > 0;
}

// The text of an engine string; false for a bad handle.
bool textOf(KvUniStringRef string, std::string* text)
{
    int status = 0;
    char* data = KvUniStringCopyCStringData(string, &status);
    if (!data || status != CX_SUCCESS) {
        KvUniCStringRelease(data);
        return false;
    }
    *text = data;
    // The std::string has its own copy by now, so the engine's buffer can go back.
    KvUniCStringRelease(data);
    return true;
}

KvUniStringRef newString(const std::string& text, int* status)
{
    // A local status, so that the outcome can be tested even when the caller passed a null status
    // pointer.
    int made = 0;
    KvUniStringRef s = KvUniStringCreateWithUTF8(text.c_str(), &made);
    if (s && made == CX_SUCCESS)
        setStatus(status, CX_SUCCESS);
    else
        setFailure(status, CX_ERROR_INITIALIZING_STRING, "the scheduler's text \"" + text.substr(0, 64) +
                                                             "\" cannot be made an engine string");
    return made == CX_SUCCESS ? s : nullptr;
}

// The printer of a live finder named by the string; null with the status set otherwise.
const KvPrinterFinder::Printer* printerOf(KvPrinterFinderRef finder, KvUniStringRef name, int* status,
                                          const char* entry)
{
    // The finder is checked before the name, so with both bad the handle's failure is the one
    // reported.
    if (!isLive(finder)) {
        failHandle(status, finder, entry);
        return nullptr;
    }
    std::string text;
    if (!textOf(name, &text)) {
        setFailure(status, CX_INVALID_HANDLE, std::string(entry) + ": the printer name is no live string handle");
        return nullptr;
    }
    // Names match byte for byte, instance included: asking for "office" does not select
    // "office/draft". The pointer returned points into the finder's own list and dies with the
    // finder.
    for (const KvPrinterFinder::Printer& p : finder->printers)
        if (p.name == text)
            return &p;
    setFailure(status, CX_NOT_PRESENT, "the print scheduler listed no printer \"" + text.substr(0, 128) +
                                           "\" when the finder was made");
    return nullptr;
}

// A missing key and an empty value give the same empty string, which printerText reports as
// absent.
std::string option(const KvPrinterFinder::Printer& p, const char* key)
{
    auto it = p.options.find(key);
    return it == p.options.end() ? std::string() : it->second;
}

// The host part of a device URI, "" when it has none. "[v6]" keeps its brackets off.
std::string hostOfUri(const std::string& uri)
{
    const std::size_t scheme = uri.find("://");
    if (scheme == std::string::npos)
        return {};
    std::string rest = uri.substr(scheme + 3);
    // The cuts run from the outside in: "user@press:631/ipp" becomes "user@press:631", then
    // "press:631", then "press". The path and query go first because they may hold '@' or ':' of
    // their own.
    const std::size_t end = rest.find_first_of("/?#");
    if (end != std::string::npos)
        rest = rest.substr(0, end);
    // Searched from the right, so a user part that itself contains '@' is dropped whole.
    const std::size_t at = rest.rfind('@');
    if (at != std::string::npos)
        rest = rest.substr(at + 1);
    // An IPv6 literal is full of colons, so brackets are handled before the port is cut:
    // "[v6]:631" gives "v6". Without a closing bracket the host is empty.
    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        return close == std::string::npos ? std::string() : rest.substr(1, close - 1);
    }
    const std::size_t colon = rest.find(':');
    if (colon != std::string::npos)
        rest = rest.substr(0, colon);
    // The scheduler writes a device without a host as "usb://Maker/Model": such a URI has a host
    // part too, so the scheme decides.
    const std::string schemeName = uri.substr(0, scheme);
    // Compared exactly, in lower case. A new network scheme must be added here, or its printers
    // report no host.
    static const char* const network[] = {"socket", "ipp", "ipps", "http", "https", "lpd", "smb", "dnssd"};
    for (const char* n : network)
        if (schemeName == n)
            return rest;
    return {};
}

// A text of the printer (read from its options); "" with CX_NOT_PRESENT when it has none, "" with
// the status printerOf sets when the printer is not known. The status is left to the caller otherwise.
std::string printerText(KvPrinterFinderRef finder, KvUniStringRef printer, int* status,
                        std::string (*read)(const KvPrinterFinder::Printer&), const char* what, const char* entry)
{
    const KvPrinterFinder::Printer* p = printerOf(finder, printer, status, entry);
    if (!p)
        return {};
    std::string text = read(*p);
    // The text in what finishes the sentence, so word it to follow "has no".
    if (text.empty())
        setFailure(status, CX_NOT_PRESENT, "printer \"" + p->name + "\" has no " + what);
    return text;
}

std::string driverOf(const KvPrinterFinder::Printer& p)
{
    return option(p, "printer-make-and-model");
}

std::string hostOf(const KvPrinterFinder::Printer& p)
{
    return hostOfUri(option(p, "device-uri"));
}

// The answer (1 or 0, CX_SUCCESS) to a question of what the scheduler knows of the printer's queue;
// 0 with CX_NOT_PRESENT when it does not know the queue, 0 with printerOf's status when the printer
// is not known.
int factAnswer(KvPrinterFinderRef finder, KvUniStringRef printer, int* status,
               bool (*answer)(const printing::PrinterFacts&), const char* entry)
{
    const KvPrinterFinder::Printer* p = printerOf(finder, printer, status, entry);
    if (!p)
        return 0;
    // Asked by queue and not by the full name, since "office/draft" is a set of options on the
    // queue "office" and no queue itself. The scheduler is asked on each call, so the answer may
    // change during a finder's life.
    const printing::PrinterFacts facts = printing::CupsPrinters::facts(p->queue);
    if (!facts.found) {
        setFailure(status, CX_NOT_PRESENT, "the print scheduler no longer knows the queue \"" + p->queue +
                                               "\" of printer \"" + p->name + "\"");
        return 0;
    }
    setStatus(status, CX_SUCCESS);
    // A plain no and the failures above all return 0; only the status tells them apart.
    return answer(facts) ? 1 : 0;
}

} // namespace

extern "C" {

KvPrinterFinderRef KvPrinterFinderObjectCreate(int* status)
{
    try {
        auto* finder = new KvPrinterFinder;
        for (printing::Destination& d : printing::CupsPrinters::destinations()) {
            KvPrinterFinder::Printer p;
            p.queue = d.name;
            // Queue "office" with instance "draft" is listed as "office/draft"; without an
            // instance the bare queue name stands.
            p.name = d.instance.empty() ? d.name : d.name + "/" + d.instance;
            p.options = std::move(d.options);
            finder->printers.push_back(std::move(p));
        }
        {
            // The finder is registered last, once its list is complete; from here on the other
            // calls accept the pointer.
            std::lock_guard<std::mutex> lock(liveMutex());
            live().insert(finder);
        }
        setStatus(status, CX_SUCCESS);
        return finder;
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, so that running out of memory keeps a
        // status of its own.
        setFailure(status, CX_MEM_ALLOC_ERROR, "KvPrinterFinderObjectCreate: out of memory");
    } catch (const std::exception& e) {
        setFailure(status, CX_FAILURE, std::string("KvPrinterFinderObjectCreate: ") + e.what());
    } catch (...) {
        setFailure(status, CX_FAILURE, "KvPrinterFinderObjectCreate: unexpected exception");
    }
    return nullptr;
}

void KvPrinterFinderObjectRelease(KvPrinterFinderRef finder)
{
    {
        // Lookup and removal are one step under the lock, so a second release of the same handle
        // finds nothing to erase and returns before the delete. A null handle returns here too.
        std::lock_guard<std::mutex> lock(liveMutex());
        if (!finder || live().erase(finder) == 0)
            return;
    }
    delete finder;
}

int KvPrinterFinderGetNumberOfPrinters(KvPrinterFinderRef finder, int* status)
{
    if (!isLive(finder)) {
        failHandle(status, finder, __func__);
        return 0;
    }
    setStatus(status, CX_SUCCESS);
    return int(finder->printers.size());
}

KvUniStringRef KvPrinterFinderGetPrinterName(KvPrinterFinderRef finder, int index, int* status)
{
    if (!isLive(finder)) {
        failHandle(status, finder, __func__);
        return nullptr;
    }
    // Negative indices are refused before the cast to an unsigned type. With three printers 0 to 2
    // pass and 3 fails.
    if (index < 0 || std::size_t(index) >= finder->printers.size()) {
        setFailure(status, CX_OUT_OF_RANGE,
                   std::string(__func__) + ": printer index " + std::to_string(index) + " is outside the " +
                       std::to_string(finder->printers.size()) + " printers of the finder");
        return nullptr;
    }
    return newString(finder->printers[std::size_t(index)].name, status);
}

KvUniStringRef KvPrinterFinderGetDriverName(KvPrinterFinderRef finder, KvUniStringRef printer, int* status)
{
    const std::string driver = printerText(finder, printer, status, driverOf, "driver (printer-make-and-model)", __func__);
    // An empty text means printerText has already set the failure, so null goes back with that
    // status and reason intact.
    return driver.empty() ? nullptr : newString(driver, status);
}

int KvPrinterFinderIsCMYKPrinter(KvPrinterFinderRef finder, KvUniStringRef printer, int* status)
{
    // A queue without a PPD answers 0 with CX_SUCCESS: a no, not a failure. __func__ stands
    // outside the lambda, so the reason text names this function.
    return factAnswer(finder, printer, status, [](const printing::PrinterFacts& facts) {
        return facts.hasPpd && facts.defaultColorSpace == "CMYK";
    }, __func__);
}

int KvPrinterFinderIsPostscriptPrinter(KvPrinterFinderRef finder, KvUniStringRef printer, int* status)
{
    return factAnswer(finder, printer, status,
                      [](const printing::PrinterFacts& facts) { return facts.takesPostScript(); }, __func__);
}

KvUniStringRef KvPrinterFinderGetHostName(KvPrinterFinderRef finder, KvUniStringRef printer, int* status)
{
    const std::string host = printerText(finder, printer, status, hostOf, "network host in its device URI", __func__);
    return host.empty() ? nullptr : newString(host, status);
}

// Looks the host up anew at each call, which may wait on the resolver, and returns the first
// address found as numeric text.
KvUniStringRef KvPrinterFinderGetIPAddress(KvPrinterFinderRef finder, KvUniStringRef printer, int* status)
{
    const std::string host = printerText(finder, printer, status, hostOf, "network host in its device URI", __func__);
    if (host.empty())
        return nullptr;
    addrinfo hints{};
    // AF_UNSPEC admits IPv4 and IPv6; naming one socket type keeps the resolver from listing the
    // same address once per type.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int looked = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (looked != 0 || !found) {
        setFailure(status, CX_SYSTEM_ERROR, "the host \"" + host + "\" of the printer has no address: " +
                                                (looked != 0 ? gai_strerror(looked) : "the resolver found none"));
        return nullptr;
    }
    // Sized for an IPv6 text with its terminator. NI_NUMERICHOST asks for digits in place of a
    // reverse name lookup.
    char text[INET6_ADDRSTRLEN] = {};
    const bool ok = getnameinfo(found->ai_addr, found->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0;
    // The address just read lives in this list, so it is freed after getnameinfo, and before the
    // test so that both outcomes free it.
    freeaddrinfo(found);
    if (!ok) {
        setFailure(status, CX_SYSTEM_ERROR, "the address of the printer's host \"" + host + "\" cannot be written as text");
        return nullptr;
    }
    return newString(text, status);
}

// The pointer leads into this thread's string, and the next failed finder call on the thread may
// invalidate it: copy the text to keep it. It is empty until a first failure and a success does
// not clear it, so read it only after a failing status.
const char* KvPrinterFinderLastErrorReason(void)
{
    return lastReason().c_str();
}

} // extern "C"
