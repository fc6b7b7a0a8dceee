#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

typedef struct _http_s http_t;

namespace printing {

// One CUPS destination (a queue, or an instance of one) with its options as the scheduler and the
// user's lpoptions give them.
struct Destination
{
    std::string name;
    std::string instance;
    bool isDefault = false;
    std::map<std::string, std::string> options;
};

// What a queue's PPD (or, for a driverless queue without one, its IPP attributes) says about it.
struct PrinterFacts
{
    bool found = false;          // the scheduler knows the queue
    bool hasPpd = false;         // the queue has a PPD
    std::string psVersion;       // "*PSVersion" of the PPD, empty when absent
    bool rasterFilter = false;   // the PPD names a filter that takes or makes CUPS raster
    std::string defaultPageSize; // "*DefaultPageSize" of the PPD
    std::string defaultColorSpace; // "*DefaultColorSpace" of the PPD ("CMYK", "RGB", ...), empty when absent
    std::vector<std::string> documentFormats; // "document-format-supported"
    bool rawQueue = false;       // a queue of the scheduler without a PPD: it passes any format on

    // Whether PostScript reaches the device as it is: a PostScript device by its PPD (a
    // "*PSVersion", no raster filter), or a driverless device that lists application/postscript.
    // A raw queue says nothing of its device, and is not taken for one.
    bool takesPostScript() const;
};

// The scheduler named by CUPS_SERVER (or the client configuration), through libcups.
class CupsPrinters
{
public:
    // Every destination (cupsGetDests2); empty when the scheduler cannot be reached.
    static std::vector<Destination> destinations();
    // The default destination's name, empty when there is none.
    static std::string defaultDestination();
    // Whether a destination of that name exists.
    static bool exists(const std::string& name);
    // The queue's PPD facts and document formats. A name the scheduler does not know: found false.
    static PrinterFacts facts(const std::string& name);
    // The PPD text's facts (the parse of facts(), for a PPD held as text). At most 4 MiB are read.
    static PrinterFacts parsePpd(const std::string& text);
};

// A raw job on one queue: created, one document streamed in pieces of at most kPiece bytes, then
// finished or cancelled. A job that is neither finished nor cancelled is cancelled when the object
// goes, so a failed print leaves nothing queued.
class RawJob
{
public:
    static constexpr std::size_t kPiece = 4096;

    RawJob() = default;
    ~RawJob();
    RawJob(const RawJob&) = delete;
    RawJob& operator=(const RawJob&) = delete;

    // cupsCreateJob with the title and options, then cupsStartDocument (CUPS_FORMAT_RAW, the last
    // document). False with the scheduler's reason in error; no job is left behind then.
    bool start(const std::string& printer, const std::string& title,
               const std::map<std::string, std::string>& options, std::string* error);
    // Streams data, in pieces of at most kPiece bytes. False when the scheduler refuses a piece.
    bool write(const char* data, std::size_t size);
    // cupsFinishDocument; true when the scheduler took the document.
    bool finish(std::string* error);
    // Ends the stream and cancels the job (cupsCancelJob2). Nothing when no job is open.
    void cancel();

    bool open() const { return m_http != nullptr; }
    int id() const { return m_id; }
    // The size of every piece written so far, in order.
    const std::vector<std::size_t>& pieces() const { return m_pieces; }

private:
    void close();

    http_t* m_http = nullptr;
    std::string m_printer;
    int m_id = 0;
    std::vector<std::size_t> m_pieces;
};

} // namespace printing
