/*
 * Finds the print queues CUPS knows, gathers what one queue can print, and sends raw jobs to it.
 * Facts about a queue come from its PPD, fetched over HTTP from the scheduler, and from the
 * document formats CUPS reports; together they decide whether PostScript may be sent. A raw job
 * keeps one connection open from start through the writes to finish, and that open connection is
 * what marks the job as unfinished. Cancelling a job goes through CUPS's default connection, after
 * the job's own is closed.
 */
#include "CupsPrinters.h"

#include <cups/cups.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace printing {

namespace {

// 4 MiB, kept both while a PPD is downloaded and when its text is parsed, since parsePpd may be
// given text from elsewhere.
constexpr std::size_t kMaxPpdBytes = 4u << 20;
constexpr int kTimeoutMs = 30000;

// A queue name as the scheduler allows it (printable, no space, '/', '#' or '?'): only such a name
// may become part of a request path.
bool plainQueueName(const std::string& name)
{
    if (name.empty() || name.size() > 127)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // A plain char may be signed; as unsigned, bytes above 127 fail the range check instead of
        // turning negative.
        const auto u = static_cast<unsigned char>(c);
        // The percent sign is refused too, as it begins an escape in a request path: "lab-1"
        // passes, while "a/b" and "a%2Fb" do not.
        return u > 32 && u < 127 && c != '/' && c != '#' && c != '?' && c != '\\' && c != '%';
    });
}

// Opens a blocking connection to the configured scheduler and gives up after kTimeoutMs. It
// returns null on failure; otherwise the caller must close it with httpClose.
http_t* connectScheduler()
{
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kTimeoutMs, nullptr);
}

// Moves both ends inward past white space: "  a b " gives begin 2 and end 5, so "a b". Text of
// white space alone ends with begin equal to end and gives an empty string.
std::string trim(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

std::string unquote(std::string value)
{
    value = trim(value);
    // At least two characters are needed, or a lone quote would count as both the opening and the
    // closing one. Blanks inside the quotes are kept.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

// The PPD of a queue through the scheduler's "/printers/NAME.ppd"; false when it has none.
bool fetchPpd(const std::string& name, std::string* text)
{
    if (!plainQueueName(name))
        return false;
    http_t* http = connectScheduler();
    if (!http)
        return false;
    const std::string resource = "/printers/" + name + ".ppd";
    bool ok = false;
    httpClearFields(http);
    httpSetField(http, HTTP_FIELD_HOST, cupsServer());
    if (httpGet(http, resource.c_str()) == 0) {
        http_status_t status;
        // The loop has no body on purpose: httpUpdate reads the reply's header piece by piece, and
        // any other status, an error included, ends it.
        while ((status = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
        }
        if (status == HTTP_STATUS_OK) {
            char buffer[8192];
            ssize_t got;
            ok = true;
            while ((got = httpRead2(http, buffer, sizeof buffer)) > 0) {
                // Checked before appending, so the text never grows past the limit. An oversized
                // PPD counts as none, and the part already collected must not be used when the
                // result is false.
                if (text->size() + std::size_t(got) > kMaxPpdBytes) {
                    ok = false;
                    break;
                }
                text->append(buffer, std::size_t(got));
            }
        } else {
            httpFlush(http);
        }
    }
    httpClose(http);
    return ok;
}

} // namespace

// The order of the tests matters. A PPD settles the answer by itself: it must state a PostScript
// version and name no raster filter. Only a queue without one is judged by its formats, and a raw
// queue is refused before that, since its list is the scheduler's and not the device's.
bool PrinterFacts::takesPostScript() const
{
    if (!found)
        return false;
    if (hasPpd)
        return !psVersion.empty() && !rasterFilter;
    if (rawQueue)
        return false;
    return std::find(documentFormats.begin(), documentFormats.end(), "application/postscript") != documentFormats.end();
}

// Copies everything into strings, because the names and options belong to the CUPS array that is
// freed before returning. A null name, instance or value becomes an empty string.
std::vector<Destination> CupsPrinters::destinations()
{
    std::vector<Destination> out;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        Destination d;
        d.name = dests[i].name ? dests[i].name : "";
        d.instance = dests[i].instance ? dests[i].instance : "";
        d.isDefault = dests[i].is_default != 0;
        for (int k = 0; k < dests[i].num_options; ++k)
            d.options[dests[i].options[k].name] = dests[i].options[k].value ? dests[i].options[k].value : "";
        out.push_back(std::move(d));
    }
    cupsFreeDests(count, dests);
    return out;
}

// Gives the queue name alone; an instance of the default destination is not reported.
std::string CupsPrinters::defaultDestination()
{
    for (const Destination& d : destinations())
        if (d.isDefault)
            return d.name;
    return {};
}

// Asks CUPS for the list on each call and compares the queue name only, so "name/instance" does
// not match.
bool CupsPrinters::exists(const std::string& name)
{
    if (name.empty())
        return false;
    for (const Destination& d : destinations())
        if (d.name == name)
            return true;
    return false;
}

// Reads the PPD line by line, without checking that the text is one. For the PostScript version
// and the colour space the first non-empty value stays; for the page size the last one wins.
PrinterFacts CupsPrinters::parsePpd(const std::string& text)
{
    PrinterFacts facts;
    facts.found = true;
    facts.hasPpd = true;
    std::istringstream lines(text.substr(0, std::min(text.size(), kMaxPpdBytes)));
    std::string line;
    while (std::getline(lines, line)) {
        // Lines without a leading asterisk, such as the continuation of a longer value, and "*%"
        // comments hold no keyword.
        if (line.empty() || line[0] != '*' || line.compare(0, 2, "*%") == 0)
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        // "*DefaultPageSize: A4" splits at its first colon into "*DefaultPageSize" and "A4".
        // Trimming also drops the carriage return that getline leaves on files with CRLF line
        // ends.
        const std::string key = trim(line.substr(0, colon));
        const std::string value = unquote(line.substr(colon + 1));
        if (key == "*PSVersion" && facts.psVersion.empty())
            facts.psVersion = value;
        else if (key == "*DefaultPageSize")
            facts.defaultPageSize = value;
        else if (key == "*DefaultColorSpace" && facts.defaultColorSpace.empty())
            facts.defaultColorSpace = value;
        else if (key == "*cupsFilter" || key == "*cupsFilter2" || key == "*cupsPreFilter") {
            // "source [destination] cost program": any CUPS or PWG raster on either side is a raster driver.
            if (value.find("vnd.cups-raster") != std::string::npos || value.find("pwg-raster") != std::string::npos
                || value.find("vnd.cups-ppm") != std::string::npos)
                facts.rasterFilter = true;
        }
    }
    return facts;
}

PrinterFacts CupsPrinters::facts(const std::string& name)
{
    PrinterFacts facts;
    // An empty name never reaches CUPS. Without a destination the facts go back untouched, which
    // takesPostScript answers with false.
    cups_dest_t* dest = name.empty() ? nullptr : cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    if (!dest)
        return facts;
    std::string ppd;
    // This replaces the whole structure, so it has to come before the formats and the raw flag are
    // filled in.
    if (fetchPpd(name, &ppd))
        facts = parsePpd(ppd);
    // Set again for a queue without a PPD, which exists all the same.
    facts.found = true;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (ipp_attribute_t* formats = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "document-format"))
            for (int i = 0; i < ippGetCount(formats); ++i)
                if (const char* f = ippGetString(formats, i, nullptr))
                    facts.documentFormats.emplace_back(f);
        // The format names point into this information, so they were copied into strings before it
        // is freed.
        cupsFreeDestInfo(info);
    }
    // The scheduler lists its own types ("application/vnd.cups-raw" among them) for a queue that
    // passes every job on untouched; a device lists what it prints.
    facts.rawQueue = !facts.hasPpd
        && std::find(facts.documentFormats.begin(), facts.documentFormats.end(), "application/vnd.cups-raw")
            != facts.documentFormats.end();
    cupsFreeDests(1, dest);
    return facts;
}

// A job dropped before finish is cancelled; after finish the connection is closed and this does
// nothing.
RawJob::~RawJob()
{
    cancel();
}

bool RawJob::start(const std::string& printer, const std::string& title,
                   const std::map<std::string, std::string>& options, std::string* error)
{
    // An object can be started again: a job still open is cancelled first, while m_printer and
    // m_id still refer to it.
    cancel();
    m_pieces.clear();
    if (!plainQueueName(printer)) {
        *error = "no such printer";
        return false;
    }
    m_http = connectScheduler();
    if (!m_http) {
        *error = "the print scheduler cannot be reached";
        return false;
    }
    m_printer = printer;
    int count = 0;
    cups_option_t* list = nullptr;
    for (const auto& [key, value] : options)
        count = cupsAddOption(key.c_str(), value.c_str(), count, &list);
    m_id = cupsCreateJob(m_http, printer.c_str(), title.c_str(), count, list);
    cupsFreeOptions(count, list);
    if (m_id <= 0) {
        *error = cupsLastErrorString() ? cupsLastErrorString() : "the job was refused";
        // Zero means there is no job, so nothing later tries to cancel one.
        m_id = 0;
        close();
        return false;
    }
    if (cupsStartDocument(m_http, printer.c_str(), m_id, title.c_str(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
        *error = cupsLastErrorString() ? cupsLastErrorString() : "the document was refused";
        // The job already exists here, so closing alone would leave it in the queue. The error
        // text is taken first because the cancel request replaces CUPS's last error.
        cancel();
        return false;
    }
    return true;
}

// Sends the data in pieces of at most kPiece bytes and records the size of each one accepted; 2 *
// kPiece + 1 bytes make three, the last of one byte. On failure the pieces before it are already
// sent and the job stays open, so the caller has to cancel it or let the destructor do so.
bool RawJob::write(const char* data, std::size_t size)
{
    if (!m_http)
        return false;
    while (size > 0) {
        const std::size_t piece = std::min(size, kPiece);
        if (cupsWriteRequestData(m_http, data, piece) != HTTP_STATUS_CONTINUE)
            return false;
        m_pieces.push_back(piece);
        data += piece;
        size -= piece;
    }
    return true;
}

bool RawJob::finish(std::string* error)
{
    if (!m_http) {
        *error = "no job is open";
        return false;
    }
    const ipp_status_t status = cupsFinishDocument(m_http, m_printer.c_str());
    // The successful IPP codes are the lowest ones, up to this constant; client and server errors
    // lie above it.
    const bool ok = status <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (!ok)
        *error = cupsLastErrorString() ? cupsLastErrorString() : "the document was refused";
    // Closed on success as well, which keeps a later cancel or the destructor from cancelling a
    // job that was handed over.
    close();
    if (!ok && m_id > 0)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, m_printer.c_str(), m_id, 0);
    return ok;
}

void RawJob::cancel()
{
    // The open connection, not m_id, tells whether a job is unfinished: m_id keeps its value after
    // finish.
    if (!m_http)
        return;
    // The stream ends with the connection; the job it belonged to is then cancelled on another one.
    close();
    if (m_id > 0)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, m_printer.c_str(), m_id, 0);
}

// Can be called repeatedly, as the pointer is cleared. It leaves m_id alone because finish and
// cancel still need it afterwards.
void RawJob::close()
{
    if (m_http) {
        httpClose(m_http);
        m_http = nullptr;
    }
}

} // namespace printing
