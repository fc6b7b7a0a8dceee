/* The colour engine's printer finder: the printers the operating system's print scheduler (CUPS)
 * lists, and what their drivers say of them.
 *
 * A finder is a snapshot of the scheduler's destinations taken when it is created; its questions
 * about one printer ask the scheduler again (its PPD and attributes), each with a bounded wait. Every
 * call reports through its last argument (0 success, CorvexStatus.h), and a call that fails leaves its
 * reason for KvPrinterFinderLastErrorReason. Strings handed out are new
 * (KvUniStringRelease); the finder is released with KvPrinterFinderObjectRelease. Calls on one
 * finder come from one thread. */
#ifndef CORVEX_PRINTER_FINDER_H
#define CORVEX_PRINTER_FINDER_H

#include "Corvex.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KvPrinterFinder* KvPrinterFinderRef;

/* A finder over the destinations of the scheduler (CUPS_SERVER, or the client configuration): one
 * printer per destination, an instance named "queue/instance". A scheduler that cannot be reached
 * gives a finder with no printers. */
KvPrinterFinderRef KvPrinterFinderObjectCreate(int* status);
void KvPrinterFinderObjectRelease(KvPrinterFinderRef finder);

/* The number of printers of the snapshot. */
int KvPrinterFinderGetNumberOfPrinters(KvPrinterFinderRef finder, int* status);
/* The name of printer index (0 to the number less one); CX_OUT_OF_RANGE for another index. */
KvUniStringRef KvPrinterFinderGetPrinterName(KvPrinterFinderRef finder, int index, int* status);

/* The questions below name a printer of the snapshot; another name is CX_NOT_PRESENT. */
/* The driver's name: the queue's "printer-make-and-model"; CX_NOT_PRESENT when the queue has none. */
KvUniStringRef KvPrinterFinderGetDriverName(KvPrinterFinderRef finder, KvUniStringRef printer, int* status);
/* Whether the queue's PPD prints CMYK ("*DefaultColorSpace: CMYK"). A queue without a PPD: false. */
int KvPrinterFinderIsCMYKPrinter(KvPrinterFinderRef finder, KvUniStringRef printer, int* status);
/* Whether PostScript reaches the device as it is: a PPD with "*PSVersion" and no raster filter, or a
 * driverless device that takes application/postscript. A raw queue: false. */
int KvPrinterFinderIsPostscriptPrinter(KvPrinterFinderRef finder, KvUniStringRef printer, int* status);
/* The host of the queue's "device-uri" (scheme://[user@]host[:port]/...) as written there;
 * CX_NOT_PRESENT for a device without a host (usb:, file:, ...). */
KvUniStringRef KvPrinterFinderGetHostName(KvPrinterFinderRef finder, KvUniStringRef printer, int* status);
/* The numeric address of that host: the host itself when numeric, otherwise its first address by
 * the resolver; CX_NOT_PRESENT without a host, CX_SYSTEM_ERROR when it does not resolve. */
KvUniStringRef KvPrinterFinderGetIPAddress(KvPrinterFinderRef finder, KvUniStringRef printer, int* status);

/* The reason of the calling thread's last finder call that failed: what failed, on which printer and
 * why (a call about the call's own arguments starts with its name). Empty before any failure; a call
 * that succeeds leaves it. Valid until the thread's next finder call that fails. */
const char* KvPrinterFinderLastErrorReason(void);

#ifdef __cplusplus
}
#endif

#endif
