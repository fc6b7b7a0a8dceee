#pragma once

// Dimvale: the update check. It fetches an appcast feed (RSS whose newest item carries an
// enclosure with a version and a download address) over HTTP(S), compares the version with the
// program's and, when the feed offers a newer one, offers to open the download page in the
// browser. It never downloads or runs anything itself. Everything runs on the event loop of the
// thread that called DimvaleInitialize (the GUI thread): no call blocks.

#include <cstdint>

extern "C" {

// Results of DimvaleInitialize and DimvaleCheckForUpdates.
enum DimvaleStatus {
    kDimvaleOk = 0,
    kDimvaleBadRecord = 1,        // null record or a size this library does not know
    kDimvaleBadFeedAddress = 2,   // empty, unreadable or neither http nor https
    kDimvaleNotInitialized = 3,
    kDimvaleNoApplication = 4,    // no QCoreApplication: nothing to run the check on
    kDimvaleBusy = 5,             // a check is still running; the new one is not started
};

// The initialisation record. size must be sizeof(DimvaleInitRecord). The library copies the
// texts; the callbacks are called on the thread that initialised it, with the context pointer.
struct DimvaleInitRecord {
    uint32_t size;
    const char* feedUrl;                       // UTF-8, NUL-terminated
    void* context;
    bool (*canShutdown)(void* context);        // kept for the record's layout; never called
    void (*shutdownRequest)(void* context);    // kept for the record's layout; never called
    uintptr_t ownerWindow;                     // native id of the owner window, 0 for none
    uint32_t reserved;
    uint16_t languageId;
    const char* currentVersion;                // the running program's version ("2.1.0.345")
    // One line per event worth recording (failures, the outcome of a check). May be null.
    void (*log)(void* context, bool isError, const char* line);
    // A newer version was found. Return true when the caller took care of the offer; false (or
    // a null callback) lets the library ask the user itself. May be null.
    bool (*offer)(void* context, const char* version, const char* downloadPage);
};

// Stores the record for the checks that follow (a later call replaces it). kDimvaleOk or an error.
int DimvaleInitialize(const DimvaleInitRecord* record);

// Starts one check and returns at once: kDimvaleOk when the request is on its way. An interactive
// check also tells the user when the program is up to date or the check failed; a silent one only
// speaks when there is something newer.
int DimvaleCheckForUpdates(bool interactive);

} // extern "C"
