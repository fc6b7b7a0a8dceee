#pragma once
// Device-services library: objects.
//
// Every object of the library is an opaque, reference-counted reference. Functions whose name holds
// "Create" or "Copy" hand the caller an owned reference (KvRelease it); "Get" and "With" functions
// return borrowed references that stay valid as long as their owner (or, for "With", the current
// autorelease pool). Reference counting is thread-safe; the containers themselves are not: one
// thread at a time changes an array or a dictionary.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef const void* KvTypeRef;
typedef unsigned long KvTypeID;

typedef struct __KvString* KvStringRef;
typedef struct __KvNumber* KvNumberRef;
typedef struct __KvArray* KvArrayRef;
typedef struct __KvDictionary* KvDictionaryRef;
typedef struct __KvData* KvDataRef;
typedef struct __KvAutoreleasePool* KvAutoreleasePoolRef;

// Reference counting. KvRetain returns its argument; both accept null.
KvTypeRef KvRetain(KvTypeRef ref);
void KvRelease(KvTypeRef ref);
long KvGetRetainCount(KvTypeRef ref);
// Hands one reference to the innermost autorelease pool of the calling thread; returns ref.
KvTypeRef KvAutorelease(KvTypeRef ref);
// Opens a pool on the calling thread; KvRelease of the pool releases what it collected.
// Every run-loop pass has a pool of its own; a thread without one uses a pool drained at its end.
KvAutoreleasePoolRef KvAutoreleasePoolCreate(void);

// Value equality: texts by bytes, numbers by value, containers element by element, data by bytes,
// receipts by their fields; any other object only equals itself. Null equals only null.
int KvEqual(KvTypeRef a, KvTypeRef b);
// Owned copy: containers, devices, commands, responses and measurements are copied deeply;
// immutable objects (texts, numbers, data, receipts) are retained and returned.
KvTypeRef KvCopy(KvTypeRef ref);

// Type ids; 0 for a null reference.
KvTypeID KvGetTypeID(KvTypeRef ref);
KvTypeID KvStringGetTypeID(void);
KvTypeID KvNumberGetTypeID(void);
KvTypeID KvArrayGetTypeID(void);
KvTypeID KvDictionaryGetTypeID(void);
KvTypeID KvDataGetTypeID(void);
// The reference when it is of the type named (e.g. "KvStringRef", "KvDictionaryRef", "KvDeviceRef",
// "KvDeviceCommandRef", "KvMeasurementSetRef"); null otherwise. Borrowed.
KvTypeRef __KvDynamicCastHelper(KvTypeRef ref, const char* typeName);
// A readable description of any object (owned).
KvStringRef KvCopyDescription(KvTypeRef ref);
// Writes the description to the library log at debug level.
void KvShow(KvTypeRef ref);

#ifdef __cplusplus
}
#endif
