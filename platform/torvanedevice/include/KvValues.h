#pragma once
// Device-services library: texts, numbers, arrays, dictionaries and data buffers.

#include "KvBase.h"

#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { kKvCompareCaseInsensitive = 1 };

// Texts (UTF-8). A null C string gives the empty text.
KvStringRef KvStringCreateWithCString(const char* text);
KvStringRef KvStringCreateWithBytes(const char* bytes, size_t length);
KvStringRef KvStringCreateWithWideString(const wchar_t* text);
KvStringRef KvStringCreateWithDouble(double value);   // "%.17g", shortest form that reads back equal
KvStringRef KvStringCreateWithInt(long long value);
// A process-wide constant text for the characters: the same reference for equal texts, never freed;
// KvRetain and KvRelease leave it alone. Callers need not release it.
KvStringRef KvConstStringCreateWithCString(const char* text);
// The text's bytes, NUL-terminated, valid while the text lives; "" for null.
const char* KvStringGetCString(KvStringRef text);
size_t KvStringGetLength(KvStringRef text);
double KvStringGetDoubleValue(KvStringRef text);        // atof rules; 0 for null
int KvStringGetIntValue(KvStringRef text);              // atoi rules; 0 for null
// true for "true" and "yes" (any case) and for a non-zero leading integer.
int KvStringGetBoolValue(KvStringRef text);
// 0 when equal, <0 or >0 in byte order; option kKvCompareCaseInsensitive ignores ASCII case.
int KvStringCompare(KvStringRef a, KvStringRef b, int options);

// Numbers: an integer, a floating-point value or a boolean.
KvNumberRef KvNumberCreateWithInteger(long long value);
KvNumberRef KvNumberCreateWithDouble(double value);
KvNumberRef KvNumberCreateWithBoolean(int value);
long long KvNumberGetInteger(KvNumberRef number);
float KvNumberGetFloat(KvNumberRef number);
double KvNumberGetDouble(KvNumberRef number);
int KvNumberGetBoolean(KvNumberRef number);
int KvNumberIsFloat(KvNumberRef number);

// Arrays (mutable; elements are retained while held).
KvArrayRef KvArrayCreate(void);
size_t KvArrayGetCount(KvArrayRef array);
KvTypeRef KvArrayGetValueAtIndex(KvArrayRef array, size_t index);   // null past the end
void KvArrayAppendValue(KvArrayRef array, KvTypeRef value);         // null values are not stored
void KvArrayRemoveValueAtIndex(KvArrayRef array, size_t index);

// Dictionaries (mutable; text keys, kept in insertion order; keys are copied, values retained).
KvDictionaryRef KvDictionaryCreate(void);
size_t KvDictionaryGetCount(KvDictionaryRef dictionary);
KvStringRef KvDictionaryGetKeyAtIndex(KvDictionaryRef dictionary, size_t index);
KvTypeRef KvDictionaryGetObjectForKey(KvDictionaryRef dictionary, KvStringRef key);
KvTypeRef KvDictionaryGetObjectForCKey(KvDictionaryRef dictionary, const char* key);
// A null value removes the entry.
void KvDictionarySetObjectForKey(KvDictionaryRef dictionary, KvStringRef key, KvTypeRef value);
void KvDictionarySetObjectForCKey(KvDictionaryRef dictionary, const char* key, KvTypeRef value);
void KvDictionaryRemoveObjectForKey(KvDictionaryRef dictionary, KvStringRef key);
KvArrayRef KvDictionaryCopyAllKeys(KvDictionaryRef dictionary);

// Data buffers (immutable copies of the bytes).
KvDataRef KvDataCreateWithBytes(const void* bytes, size_t length);
const void* KvDataGetBytes(KvDataRef data);
size_t KvDataGetLength(KvDataRef data);

#ifdef __cplusplus
}
#endif
