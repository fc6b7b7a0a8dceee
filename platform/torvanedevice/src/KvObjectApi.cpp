// The C interface of objects, values and the coder.

#include "AutoreleasePool.h"
#include "Coder.h"
#include "KvCoder.h"
#include "KvData.h"
#include "KvDeviceObject.h"
#include "KvLog.h"
#include "KvNumber.h"
#include "KvResponse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cstdio>
#include <strings.h>

using namespace kv;

namespace {

const char* const kTypeNames[] = {
    nullptr, "KvStringRef", "KvNumberRef", "KvArrayRef", "KvDictionaryRef", "KvDataRef", "KvDeviceRef",
    "KvDeviceCommandRef", "KvReceiptRef", "KvDeviceCommandResponseRef", "KvMeasurementSetRef",
    "KvMeasurementRef", "KvMeasurementColorRef", "KvAutoreleasePoolRef", "KvDeviceCenterRef",
    "CFRunLoopRef", "CFRunLoopTimerRef", "KvHardwareManagerRef", "KvHardwareDeviceRef", "KvLibraryRef",
};

KvStringRef newString(std::string text)
{
    return ref<KvStringRef>(new KvString(std::move(text)));
}

} // namespace

extern "C" {

KvTypeRef KvRetain(KvTypeRef r)
{
    if (KvObject* o = object(r))
        o->retain();
    return r;
}

void KvRelease(KvTypeRef r)
{
    if (KvObject* o = object(r))
        o->release();
}

long KvGetRetainCount(KvTypeRef r)
{
    KvObject* o = object(r);
    return o ? o->retainCount() : 0;
}

KvTypeRef KvAutorelease(KvTypeRef r)
{
    if (KvObject* o = object(r))
        AutoreleasePool::autorelease(o);
    return r;
}

KvAutoreleasePoolRef KvAutoreleasePoolCreate(void)
{
    return ref<KvAutoreleasePoolRef>(new AutoreleasePool());
}

int KvEqual(KvTypeRef a, KvTypeRef b)
{
    if (!a || !b)
        return a == b;
    return object(a)->equals(*object(b)) ? 1 : 0;
}

KvTypeRef KvCopy(KvTypeRef r)
{
    KvObject* o = object(r);
    return o ? o->copy() : nullptr;
}

KvTypeID KvGetTypeID(KvTypeRef r)
{
    KvObject* o = object(r);
    return o ? static_cast<KvTypeID>(o->typeId()) : 0;
}

KvTypeID KvStringGetTypeID(void) { return static_cast<KvTypeID>(TypeId::String); }
KvTypeID KvNumberGetTypeID(void) { return static_cast<KvTypeID>(TypeId::Number); }
KvTypeID KvArrayGetTypeID(void) { return static_cast<KvTypeID>(TypeId::Array); }
KvTypeID KvDictionaryGetTypeID(void) { return static_cast<KvTypeID>(TypeId::Dictionary); }
KvTypeID KvDataGetTypeID(void) { return static_cast<KvTypeID>(TypeId::Data); }

KvTypeRef __KvDynamicCastHelper(KvTypeRef r, const char* typeName)
{
    KvObject* o = object(r);
    if (!o || !typeName)
        return nullptr;
    auto index = static_cast<size_t>(o->typeId());
    if (index >= sizeof kTypeNames / sizeof kTypeNames[0] || !kTypeNames[index])
        return nullptr;
    return std::strcmp(kTypeNames[index], typeName) == 0 ? r : nullptr;
}

KvStringRef KvCopyDescription(KvTypeRef r)
{
    KvObject* o = object(r);
    return newString(o ? o->describe() : "(null)");
}

void KvShow(KvTypeRef r)
{
    KvObject* o = object(r);
    KvLogWithLevel(kKvLogLevelDebug, "%s\n", o ? o->describe().c_str() : "(null)");
}

// Texts

KvStringRef KvStringCreateWithCString(const char* text)
{
    return newString(text ? text : "");
}

KvStringRef KvStringCreateWithBytes(const char* bytes, size_t length)
{
    return newString(bytes ? std::string(bytes, length) : std::string());
}

KvStringRef KvStringCreateWithWideString(const wchar_t* text)
{
    std::string out;
    for (const wchar_t* p = text; p && *p; ++p) {
        auto c = static_cast<uint32_t>(*p);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return newString(out);
}

KvStringRef KvStringCreateWithDouble(double value)
{
    char text[64];
    if (!std::isfinite(value)) {
        std::snprintf(text, sizeof text, "%g", value);   // "inf", "-inf", "nan": no digits to choose
        return newString(text);
    }
    // The text is "%.Ng" for the least N from 6 on that reads back equal. No N below the digit count
    // of the shortest text that reads back equal (std::to_chars) can, less one: that count may
    // be one too many where a digit fewer takes a longer exponent (around 1e100). The search
    // starts there, in to_chars's "%.Ng" (the same text, without printf's parsing of a format).
    char shortest[32];
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
    int digits = 0;
    for (const char* c = shortest; c < end && *c != 'e'; ++c)
        digits += *c >= '0' && *c <= '9';
    for (int precision = std::max(6, digits - 1); precision <= 17; ++precision) {
        const auto written = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, precision).ptr;
        *written = '\0';
        double back = 0.0;
        std::from_chars(text, written, back);
        if (back == value)
            break;
    }
    return newString(text);
}

KvStringRef KvStringCreateWithInt(long long value)
{
    return newString(std::to_string(value));
}

KvStringRef KvConstStringCreateWithCString(const char* text)
{
    return ref<KvStringRef>(KvString::constant(text));
}

const char* KvStringGetCString(KvStringRef text)
{
    KvString* s = as<KvString>(text);
    return s ? s->text().c_str() : "";
}

size_t KvStringGetLength(KvStringRef text)
{
    KvString* s = as<KvString>(text);
    return s ? s->text().size() : 0;
}

double KvStringGetDoubleValue(KvStringRef text)
{
    return std::atof(KvStringGetCString(text));
}

int KvStringGetIntValue(KvStringRef text)
{
    return std::atoi(KvStringGetCString(text));
}

int KvStringGetBoolValue(KvStringRef text)
{
    const char* s = KvStringGetCString(text);
    while (*s == ' ' || *s == '\t')
        ++s;
    if (strcasecmp(s, "true") == 0 || strcasecmp(s, "yes") == 0)
        return 1;
    return std::atoi(s) != 0;
}

int KvStringCompare(KvStringRef a, KvStringRef b, int options)
{
    const char* x = KvStringGetCString(a);
    const char* y = KvStringGetCString(b);
    int c = (options & kKvCompareCaseInsensitive) ? strcasecmp(x, y) : std::strcmp(x, y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Numbers

KvNumberRef KvNumberCreateWithInteger(long long value)
{
    return ref<KvNumberRef>(new KvNumber(KvNumber::Kind::Integer, value, 0));
}

KvNumberRef KvNumberCreateWithDouble(double value)
{
    return ref<KvNumberRef>(new KvNumber(KvNumber::Kind::Float, 0, value));
}

KvNumberRef KvNumberCreateWithBoolean(int value)
{
    return ref<KvNumberRef>(new KvNumber(KvNumber::Kind::Boolean, value ? 1 : 0, 0));
}

long long KvNumberGetInteger(KvNumberRef number)
{
    KvNumber* n = as<KvNumber>(number);
    return n ? n->integer() : 0;
}

float KvNumberGetFloat(KvNumberRef number)
{
    return static_cast<float>(KvNumberGetDouble(number));
}

double KvNumberGetDouble(KvNumberRef number)
{
    KvNumber* n = as<KvNumber>(number);
    return n ? n->real() : 0.0;
}

int KvNumberGetBoolean(KvNumberRef number)
{
    KvNumber* n = as<KvNumber>(number);
    return n ? n->boolean() : 0;
}

int KvNumberIsFloat(KvNumberRef number)
{
    KvNumber* n = as<KvNumber>(number);
    return n && n->kind() == KvNumber::Kind::Float;
}

// Arrays

KvArrayRef KvArrayCreate(void)
{
    return ref<KvArrayRef>(new KvArray());
}

size_t KvArrayGetCount(KvArrayRef array)
{
    KvArray* a = as<KvArray>(array);
    return a ? a->count() : 0;
}

KvTypeRef KvArrayGetValueAtIndex(KvArrayRef array, size_t index)
{
    KvArray* a = as<KvArray>(array);
    return a ? a->at(index) : nullptr;
}

void KvArrayAppendValue(KvArrayRef array, KvTypeRef value)
{
    if (KvArray* a = as<KvArray>(array))
        a->append(object(value));
}

void KvArrayRemoveValueAtIndex(KvArrayRef array, size_t index)
{
    if (KvArray* a = as<KvArray>(array))
        a->removeAt(index);
}

// Dictionaries

KvDictionaryRef KvDictionaryCreate(void)
{
    return ref<KvDictionaryRef>(new KvDictionary());
}

size_t KvDictionaryGetCount(KvDictionaryRef dictionary)
{
    KvDictionary* d = as<KvDictionary>(dictionary);
    return d ? d->count() : 0;
}

KvStringRef KvDictionaryGetKeyAtIndex(KvDictionaryRef dictionary, size_t index)
{
    KvDictionary* d = as<KvDictionary>(dictionary);
    return d ? ref<KvStringRef>(d->keyAt(index)) : nullptr;
}

KvTypeRef KvDictionaryGetObjectForKey(KvDictionaryRef dictionary, KvStringRef key)
{
    KvDictionary* d = as<KvDictionary>(dictionary);
    KvString* k = as<KvString>(key);
    return d && k ? d->get(k->text()) : nullptr;
}

KvTypeRef KvDictionaryGetObjectForCKey(KvDictionaryRef dictionary, const char* key)
{
    KvDictionary* d = as<KvDictionary>(dictionary);
    return d && key ? d->get(key) : nullptr;
}

void KvDictionarySetObjectForKey(KvDictionaryRef dictionary, KvStringRef key, KvTypeRef value)
{
    KvDictionary* d = as<KvDictionary>(dictionary);
    KvString* k = as<KvString>(key);
    if (d && k)
        d->set(k->text(), object(value));
}

void KvDictionarySetObjectForCKey(KvDictionaryRef dictionary, const char* key, KvTypeRef value)
{
    KvDictionary* d = as<KvDictionary>(dictionary);
    if (d && key)
        d->set(key, object(value));
}

void KvDictionaryRemoveObjectForKey(KvDictionaryRef dictionary, KvStringRef key)
{
    KvDictionary* d = as<KvDictionary>(dictionary);
    KvString* k = as<KvString>(key);
    if (d && k)
        d->remove(k->text());
}

KvArrayRef KvDictionaryCopyAllKeys(KvDictionaryRef dictionary)
{
    auto* keys = new KvArray();
    if (KvDictionary* d = as<KvDictionary>(dictionary))
        for (size_t i = 0; i < d->count(); ++i)
            keys->append(d->keyAt(i));
    return ref<KvArrayRef>(keys);
}

// Data

KvDataRef KvDataCreateWithBytes(const void* bytes, size_t length)
{
    std::string b;
    if (bytes && length)
        b.assign(static_cast<const char*>(bytes), length);
    return ref<KvDataRef>(new KvData(std::move(b)));
}

const void* KvDataGetBytes(KvDataRef data)
{
    KvData* d = as<KvData>(data);
    return d ? d->bytes().data() : nullptr;
}

size_t KvDataGetLength(KvDataRef data)
{
    KvData* d = as<KvData>(data);
    return d ? d->bytes().size() : 0;
}

// Coder

KvDataRef KvCoderCopyEncodedDataWithRootObject(KvTypeRef root)
{
    if (!root)
        return nullptr;
    std::string bytes;
    Coder::encode(object(root), bytes);
    return ref<KvDataRef>(new KvData(std::move(bytes)));
}

KvTypeRef KvCoderCopyDecodedObjectFromData(KvDataRef data)
{
    KvData* d = as<KvData>(data);
    if (!d)
        return nullptr;
    return KvCoderCopyDecodedObjectFromBytes(d->bytes().data(), d->bytes().size());
}

KvTypeRef KvCoderCopyDecodedObjectFromBytes(const void* bytes, size_t length)
{
    return Coder::decode(static_cast<const unsigned char*>(bytes), length);
}

} // extern "C"
