/*
 * Asks the engine's printer finder about installed printers in two ways. The name lists and the
 * partner map filter one kept list, which read() fills and printers() hands out; the single
 * questions each open a finder of their own and leave that list alone. SharedReading objects count
 * themselves in m_sharing, and while one lives m_readWhileSharing makes printers() and reload()
 * return the reading already taken. Finder and UniString tie engine handles to scopes, so early
 * returns release them too.
 */
#include "PrinterListUtil.h"

#include "CorvexString.h"
#include "Customization.h"
#include "Logger.h"
#include "MainLog.h"

#include <QRegularExpression>

namespace {


// Why the finder's last call failed: its reason, with the status's name.
QString finderFailure(int status)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(KvPrinterFinderLastErrorReason()),
                                         QString::fromUtf8(KvStatusName(status)));
}

// A finder released when it goes.
struct Finder {
    // The member initialisers run before this body, so status is -1 when its address is passed,
    // and ok() stays false unless the engine sets it to 0.
    Finder() { handle = KvPrinterFinderObjectCreate(&status); }
    ~Finder() { KvPrinterFinderObjectRelease(handle); }
    Finder(const Finder&) = delete;
    Finder& operator=(const Finder&) = delete;
    bool ok() const { return status == 0 && handle; }
    KvPrinterFinderRef handle = nullptr;
    int status = -1;
};

// An engine string released when it goes.
struct UniString {
    explicit UniString(KvUniStringRef s) : handle(s) {}
    ~UniString() { KvUniStringRelease(handle); }
    UniString(const UniString&) = delete;
    UniString& operator=(const UniString&) = delete;
    KvUniStringRef handle;
};

// One of the yes/no questions of a fresh finder; false on any failure.
bool askFresh(const QString& name, int (*question)(KvPrinterFinderRef, KvUniStringRef, int*))
{
    Finder finder;
    if (!finder.ok())
        return false;
    // Declared after the finder, so it is released first and the finder outlives the string used
    // with it.
    UniString printer(qStringToUniString(name));
    int status = 0;
    const int answer = question(finder.handle, printer.handle, &status);
    return status == 0 && answer != 0;
}

} // namespace

PrinterListUtil* PrinterListUtil::instance()
{
    // Created on first use and never deleted, so it stays valid during static destruction as well.
    static PrinterListUtil* list = new PrinterListUtil;
    return list;
}

PrinterListUtil::SharedReading::SharedReading()
{
    ++instance()->m_sharing;
}

PrinterListUtil::SharedReading::~SharedReading()
{
    PrinterListUtil* list = instance();
    // With two objects alive, the first to go leaves the count at 1 and the reading in force; the
    // last one brings it to 0, and the next reload() asks the finder again.
    if (--list->m_sharing == 0)
        list->m_readWhileSharing = false;
}

QList<ThreeStringRecord> PrinterListUtil::printers()
{
    // An empty list normally means "not read yet" and leads to a reading. While sharing, the flag
    // tells a reading that found nothing from one not yet made, so the finder is not asked again.
    if (!m_printers.isEmpty() || m_readWhileSharing)
        return m_printers;
    return read();
}

QList<ThreeStringRecord> PrinterListUtil::read()
{
    // Set before the finder is opened, so a failed attempt also counts as the shared reading:
    // later calls get the empty list until the last SharedReading goes. This method only appends,
    // so both callers arrive with an empty m_printers.
    m_readWhileSharing = m_sharing > 0;
    Logger* log = mainLog();
    Finder finder;
    if (!finder.ok())
        return m_printers;
    int status = 0;
    const int count = KvPrinterFinderGetNumberOfPrinters(finder.handle, &status);
    if (status != 0) {
        log->error(LOG_HERE, QStringLiteral("Failed to get number of printers: %1").arg(finderFailure(status)));
        return m_printers;
    }
    for (int i = 0; i < count; ++i) {
        // One status variable serves several calls per printer; it is reset before each so that an
        // earlier failure cannot be taken for the next call's.
        status = 0;
        UniString name(KvPrinterFinderGetPrinterName(finder.handle, i, &status));
        if (status != 0 || !name.handle) {
            log->error(LOG_HERE,
                       QStringLiteral("Failed to get printer name (index: %1): %2").arg(i).arg(finderFailure(status)));
            // A printer without a readable name is left out, so positions in the kept list can
            // differ from the finder's indexes.
            continue;
        }
        ThreeStringRecord record;
        record.name = uniStringToQString(name.handle);
        log->info(QStringLiteral("%1 PrinterName: %2").arg(i).arg(record.name));
        status = 0;
        UniString driver(KvPrinterFinderGetDriverName(finder.handle, name.handle, &status));
        if (status != 0 || !driver.handle) {
            log->error(LOG_HERE,
                       QStringLiteral("Failed to get driver name (index: %1): %2").arg(i).arg(finderFailure(status)));
        } else {
            record.driverName = uniStringToQString(driver.handle);
            log->info(QStringLiteral("%1 DriverName: %2").arg(i).arg(record.driverName));
        }
        // A yes-or-no question about the printer; no when the finder cannot answer (logged).
        auto is = [&](auto question, const char* what) {
            status = 0;
            const int answer = question(finder.handle, name.handle, &status);
            if (status != 0)
                log->error(LOG_HERE, QStringLiteral("Failed to query printer %1 for %2: %3")
                                               .arg(record.name, QLatin1String(what), finderFailure(status)));
            return status == 0 && answer != 0;
        };
        record.isCmyk = is(KvPrinterFinderIsCMYKPrinter, "CMYK");
        record.isPostScript = is(KvPrinterFinderIsPostscriptPrinter, "PS");
        // Added even if the driver or a question failed. A printer whose CMYK question failed has
        // isCmyk false and is therefore listed by nonCmykPrinterNames().
        m_printers.append(record);
    }
    return m_printers;
}

QList<ThreeStringRecord> PrinterListUtil::reload()
{
    if (m_readWhileSharing)
        return m_printers;
    // The old list goes before the new reading, so if the finder fails the result is empty, not
    // the previous printers.
    m_printers.clear();
    return read();
}

QStringList PrinterListUtil::printerNames()
{
    QStringList out;
    for (const ThreeStringRecord& r : printers())
        out << r.name;
    return out;
}

QStringList PrinterListUtil::cmykPrinterNames()
{
    QStringList out;
    for (const ThreeStringRecord& r : printers())
        if (r.isCmyk)
            out << r.name;
    return out;
}

QStringList PrinterListUtil::nonCmykPrinterNames()
{
    QStringList out;
    for (const ThreeStringRecord& r : printers())
        if (!r.isCmyk)
            out << r.name;
    return out;
}

QStringList PrinterListUtil::partnerPrinterNames()
{
    QStringList out;
    // A driver name that could not be read is empty and does not match, so such a printer is never
    // listed as a partner printer.
    for (const ThreeStringRecord& r : printers())
        if (isPartnerPrinter(r.driverName))
            out << r.name;
    return out;
}

QMap<QString, ThreeStringRecord> PrinterListUtil::partnerPrinters()
{
    QMap<QString, ThreeStringRecord> out;
    for (const ThreeStringRecord& r : printers())
        if (isPartnerPrinter(r.driverName))
            out.insert(r.name, r);
    return out;
}

bool PrinterListUtil::isPartnerPrinter(const QString& text)
{
    // The white space may be missing and PS must come after the number: "dastrin7800 v2 ps"
    // matches, "PS Dastrin 7800" does not.
    static const QRegularExpression pattern(QStringLiteral("Dastrin\\s*7800.*PS"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

int PrinterListUtil::printerCount()
{
    Finder finder;
    if (!finder.ok())
        return -1;
    int status = 0;
    const int count = KvPrinterFinderGetNumberOfPrinters(finder.handle, &status);
    // -1 tells a failed question from a system with 0 printers.
    return status == 0 ? count : -1;
}

bool PrinterListUtil::isCmykPrinter(const QString& name)
{
    return askFresh(name, KvPrinterFinderIsCMYKPrinter);
}

bool PrinterListUtil::isPostScriptPrinter(const QString& name)
{
    return askFresh(name, KvPrinterFinderIsPostscriptPrinter);
}

int PrinterListUtil::chartColorSpace(const QString& name)
{
    // The second question, with its own finder, is only asked after a yes to the first. A failure
    // of either counts as no and gives 0.
    return isCmykPrinter(name) && isPostScriptPrinter(name) ? 1 : 0;
}

QString PrinterListUtil::printerAddress(bool wantHostName, KvPrinterFinderRef finder, KvUniStringRef printerName,
                                       QString* failure)
{
    Logger* log = mainLog();
    const QString name = uniStringToQString(printerName);
    int status = 0;
    UniString address(wantHostName ? KvPrinterFinderGetHostName(finder, printerName, &status)
                                   : KvPrinterFinderGetIPAddress(finder, printerName, &status));
    if (status != 0 || !address.handle) {
        const QString reason = QString::fromUtf8(KvPrinterFinderLastErrorReason());
        log->error(LOG_HERE,
                   QStringLiteral("Failed to get host name / ip address for %1: %2").arg(name, finderFailure(status)));
        // The caller gets the finder's reason, or the status's name when the reason is empty. The
        // finder and the name belong to the caller and are not released here.
        if (failure)
            *failure = reason.isEmpty() ? QString::fromUtf8(KvStatusName(status)) : reason;
        return QString();
    }
    const QString text = uniStringToQString(address.handle);
    log->info(QStringLiteral("Printer: %1 -> IP address: %2").arg(name, text));
    return text;
}

QString PrinterListUtil::hostOf(const QString& name, QString* failure)
{
    Finder finder;
    if (!finder.ok()) {
        if (failure)
            *failure = QString::fromUtf8(KvPrinterFinderLastErrorReason());
        return QString();
    }
    UniString printer(qStringToUniString(name));
    return printerAddress(true, finder.handle, printer.handle, failure);
}

QStringList PrinterListUtil::installedPrinterNames()
{
    QStringList out;
    Finder finder;
    if (!finder.ok())
        return out;
    int status = 0;
    const int count = KvPrinterFinderGetNumberOfPrinters(finder.handle, &status);
    if (status != 0)
        return out;
    for (int i = 0; i < count; ++i) {
        status = 0;
        UniString name(KvPrinterFinderGetPrinterName(finder.handle, i, &status));
        // Unlike read(), this keeps an entry for an unreadable name, so entry i is the finder's
        // printer i.
        out << (status == 0 && name.handle ? uniStringToQString(name.handle) : QString());
    }
    return out;
}
