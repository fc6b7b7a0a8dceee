// The C interface of devices, commands, receipts, responses and measurements (building and reading;
// publishing and sending are in KvDeviceCenterApi.cpp).

#include "AutoreleasePool.h"
#include "KvDevice.h"
#include "KvDeviceObject.h"
#include "KvNumber.h"
#include "KvResponse.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

using namespace kv;

namespace {

Ref<KvString> text(KvStringRef s)
{
    return Ref<KvString>(as<KvString>(s));
}

KvStringRef out(const Ref<KvString>& s)
{
    return ref<KvStringRef>(s.get());
}

// A text to keep: value, or the empty text for none.
Ref<KvString> textOrEmpty(KvStringRef value)
{
    return value ? text(value) : Ref<KvString>(KvString::constant(""));
}

KvTypeID id(TypeId t)
{
    return static_cast<KvTypeID>(t);
}

// The text entries an object keeps in a dictionary (a command's arguments, a colour's attributes):
// the dictionary, or none when the handle is not a T; without a dictionary or a key nothing is set
// and nothing read.
template <class T>
KvDictionary* entriesOf(KvTypeRef handle, Ref<KvDictionary> T::*entries)
{
    auto* o = as<T>(handle);
    return o ? (o->*entries).get() : nullptr;
}

void setTextEntry(KvDictionary* entries, KvStringRef key, KvStringRef value)
{
    auto* k = as<KvString>(key);
    if (entries && k)
        entries->set(k->text(), as<KvString>(value));
}

KvStringRef textEntry(KvDictionary* entries, KvStringRef key)
{
    auto* k = as<KvString>(key);
    return entries && k ? ref<KvStringRef>(as<KvString>(entries->get(k->text()))) : nullptr;
}

} // namespace

extern "C" {

KvTypeID KvDeviceGetTypeID(void) { return id(TypeId::Device); }
KvTypeID KvDeviceCommandGetTypeID(void) { return id(TypeId::Command); }
KvTypeID KvReceiptGetTypeID(void) { return id(TypeId::Receipt); }
KvTypeID KvDeviceCommandResponseGetTypeID(void) { return id(TypeId::Response); }
KvTypeID KvMeasurementSetGetTypeID(void) { return id(TypeId::MeasurementSet); }
KvTypeID KvMeasurementGetTypeID(void) { return id(TypeId::Measurement); }
KvTypeID KvMeasurementColorGetTypeID(void) { return id(TypeId::MeasurementColor); }

// Devices

KvDeviceRef KvDeviceCreate(void)
{
    return ref<KvDeviceRef>(new KvDeviceObject());
}

#define KV_DEVICE_TEXT(Field, member)                                         \
    void KvDeviceSet##Field(KvDeviceRef device, KvStringRef value)            \
    {                                                                         \
        if (auto* d = as<KvDeviceObject>(device)) {                           \
            Ref<KvString> next = textOrEmpty(value);                          \
            std::lock_guard<std::mutex> guard(d->lock());                     \
            d->member = next;                                                 \
        }                                                                     \
    }                                                                         \
    KvStringRef KvDeviceGet##Field(KvDeviceRef device)                        \
    {                                                                         \
        auto* d = as<KvDeviceObject>(device);                                 \
        if (!d)                                                               \
            return nullptr;                                                   \
        std::lock_guard<std::mutex> guard(d->lock());                         \
        return out(d->member);                                                \
    }
KV_DEVICE_TEXT(Name, name)
KV_DEVICE_TEXT(Path, path)
KV_DEVICE_TEXT(SerialNumber, serialNumber)
KV_DEVICE_TEXT(Mode, mode)
KV_DEVICE_TEXT(ServiceVersion, serviceVersion)
#undef KV_DEVICE_TEXT

#define KV_DEVICE_FLAG(Field, member, type)                                   \
    void KvDeviceSet##Field(KvDeviceRef device, int value)                    \
    {                                                                         \
        if (auto* d = as<KvDeviceObject>(device)) {                           \
            std::lock_guard<std::mutex> guard(d->lock());                     \
            d->member = static_cast<type>(value);                             \
        }                                                                     \
    }                                                                         \
    int KvDeviceGet##Field(KvDeviceRef device)                                \
    {                                                                         \
        auto* d = as<KvDeviceObject>(device);                                 \
        if (!d)                                                               \
            return 0;                                                         \
        std::lock_guard<std::mutex> guard(d->lock());                         \
        return static_cast<int>(d->member);                                   \
    }
KV_DEVICE_FLAG(CalibrationStatus, calibrationStatus, int)
KV_DEVICE_FLAG(SoftwareMeasureAvailable, softwareMeasureAvailable, bool)
KV_DEVICE_FLAG(Available, available, bool)
KV_DEVICE_FLAG(Connected, connected, bool)
KV_DEVICE_FLAG(Enabled, enabled, bool)
KV_DEVICE_FLAG(Proxy, proxy, bool)
#undef KV_DEVICE_FLAG

void KvDeviceSetModes(KvDeviceRef device, KvArrayRef modes)
{
    auto* d = as<KvDeviceObject>(device);
    if (!d)
        return;
    auto* copy = as<KvArray>(modes) ? static_cast<KvArray*>(as<KvArray>(modes)->copy()) : new KvArray();
    auto next = Ref<KvArray>::adopt(copy);
    std::lock_guard<std::mutex> guard(d->lock());
    d->modes = next;
}

KvArrayRef KvDeviceGetModes(KvDeviceRef device)
{
    auto* d = as<KvDeviceObject>(device);
    if (!d)
        return nullptr;
    std::lock_guard<std::mutex> guard(d->lock());
    return ref<KvArrayRef>(d->modes.get());
}

void KvDeviceSetAttributeForKey(KvDeviceRef device, KvStringRef key, KvTypeRef value)
{
    auto* d = as<KvDeviceObject>(device);
    auto* k = as<KvString>(key);
    if (!d || !k)
        return;
    std::lock_guard<std::mutex> guard(d->lock());
    d->attributes->set(k->text(), object(value));
}

KvDictionaryRef KvDeviceGetAttributes(KvDeviceRef device)
{
    auto* d = as<KvDeviceObject>(device);
    return d ? ref<KvDictionaryRef>(d->attributes.get()) : nullptr;
}

KvTypeRef KvDeviceGetAttributeForKey(KvDeviceRef device, KvStringRef key)
{
    auto* d = as<KvDeviceObject>(device);
    auto* k = as<KvString>(key);
    if (!d || !k)
        return nullptr;
    std::lock_guard<std::mutex> guard(d->lock());
    return d->attributes->get(k->text());
}

KvStringRef KvDeviceGetAttribute(KvDeviceRef device, KvStringRef key)
{
    return ref<KvStringRef>(as<KvString>(KvDeviceGetAttributeForKey(device, key)));
}

KvArrayRef KvDeviceGetAttributeForKeyAsArray(KvDeviceRef device, KvStringRef key)
{
    return ref<KvArrayRef>(as<KvArray>(KvDeviceGetAttributeForKey(device, key)));
}

void KvDeviceSetLockHolder(KvDeviceRef device, KvStringRef holder)
{
    if (auto* d = as<KvDeviceObject>(device)) {
        Ref<KvString> next = text(holder);
        std::lock_guard<std::mutex> guard(d->lock());
        d->lockHolder = next;
    }
}

KvStringRef KvDeviceGetLockHolder(KvDeviceRef device)
{
    auto* d = as<KvDeviceObject>(device);
    if (!d)
        return nullptr;
    std::lock_guard<std::mutex> guard(d->lock());
    return out(d->lockHolder);
}

unsigned int KvDeviceGetChanges(KvDeviceRef device)
{
    auto* d = as<KvDeviceObject>(device);
    if (!d)
        return 0;
    std::lock_guard<std::mutex> guard(d->lock());
    return d->changes;
}

// Commands

KvDeviceCommandRef KvDeviceCommandCreate(KvStringRef name)
{
    auto* n = as<KvString>(name);
    return n ? ref<KvDeviceCommandRef>(new KvCommand(n->text())) : nullptr;
}

KvDeviceCommandRef KvDeviceCommandWithName(KvStringRef name)
{
    return static_cast<KvDeviceCommandRef>(const_cast<void*>(KvAutorelease(KvDeviceCommandCreate(name))));
}

KvDeviceCommandRef KvDeviceCommandCreateForDevice(KvStringRef name, KvStringRef deviceName, KvStringRef devicePath,
                                                  KvReceiptRef receipt)
{
    KvDeviceCommandRef command = KvDeviceCommandCreate(name);
    if (!command)
        return nullptr;
    KvDeviceCommandSetDeviceName(command, deviceName);
    KvDeviceCommandSetDevicePath(command, devicePath);
    if (auto* r = as<KvReceipt>(receipt))
        as<KvCommand>(command)->receipt = Ref<KvReceipt>(r);
    return command;
}

KvStringRef KvDeviceCommandGetCommandName(KvDeviceCommandRef command)
{
    auto* c = as<KvCommand>(command);
    return c ? out(c->name) : nullptr;
}

void KvDeviceCommandSetDeviceName(KvDeviceCommandRef command, KvStringRef name)
{
    auto* c = as<KvCommand>(command);
    if (!c)
        return;
    c->deviceName = text(name);
    c->arguments->set("Device", c->deviceName.get());
}

KvStringRef KvDeviceCommandGetDeviceName(KvDeviceCommandRef command)
{
    auto* c = as<KvCommand>(command);
    return c ? out(c->deviceName) : nullptr;
}

void KvDeviceCommandSetDevicePath(KvDeviceCommandRef command, KvStringRef path)
{
    if (auto* c = as<KvCommand>(command))
        c->devicePath = text(path);
}

KvStringRef KvDeviceCommandGetDevicePath(KvDeviceCommandRef command)
{
    auto* c = as<KvCommand>(command);
    return c ? out(c->devicePath) : nullptr;
}

void KvDeviceCommandSetArgument(KvDeviceCommandRef command, KvStringRef key, KvStringRef value)
{
    setTextEntry(entriesOf(command, &KvCommand::arguments), key, value);
}

KvStringRef KvDeviceCommandGetArgument(KvDeviceCommandRef command, KvStringRef key)
{
    return textEntry(entriesOf(command, &KvCommand::arguments), key);
}

KvDictionaryRef KvDeviceCommandGetArguments(KvDeviceCommandRef command)
{
    return ref<KvDictionaryRef>(entriesOf(command, &KvCommand::arguments));
}

void KvDeviceCommandSetData(KvDeviceCommandRef command, KvDataRef data)
{
    if (auto* c = as<KvCommand>(command))
        c->data = Ref<KvData>(as<KvData>(data));
}

KvDataRef KvDeviceCommandGetData(KvDeviceCommandRef command)
{
    auto* c = as<KvCommand>(command);
    return c ? ref<KvDataRef>(c->data.get()) : nullptr;
}

KvReceiptRef KvDeviceCommandGetReceipt(KvDeviceCommandRef command)
{
    auto* c = as<KvCommand>(command);
    return c ? ref<KvReceiptRef>(c->receipt.get()) : nullptr;
}

// Receipts

KvReceiptRef KvReceiptCreate(KvStringRef processIdentifier)
{
    return ref<KvReceiptRef>(new KvReceipt(KvStringGetCString(processIdentifier), "", 0));
}

KvStringRef KvReceiptGetProcessIdentifier(KvReceiptRef receipt)
{
    auto* r = as<KvReceipt>(receipt);
    return r ? ref<KvStringRef>(r->processIdentifier()) : nullptr;
}

KvStringRef KvReceiptGetSource(KvReceiptRef receipt)
{
    auto* r = as<KvReceipt>(receipt);
    return r ? ref<KvStringRef>(r->source()) : nullptr;
}

// Responses

KvDeviceCommandResponseRef KvDeviceCommandResponseCreate(KvDeviceCommandRef command)
{
    auto* c = as<KvCommand>(command);
    return c ? ref<KvDeviceCommandResponseRef>(new KvResponse(c)) : nullptr;
}

KvDeviceCommandRef KvDeviceCommandResponseCopyCommand(KvDeviceCommandResponseRef response)
{
    auto* r = as<KvResponse>(response);
    return r ? ref<KvDeviceCommandRef>(r->command->copy()) : nullptr;
}

void KvDeviceCommandResponseSetCode(KvDeviceCommandResponseRef response, int code)
{
    if (auto* r = as<KvResponse>(response))
        r->code = code;
}

int KvDeviceCommandResponseGetCode(KvDeviceCommandResponseRef response)
{
    auto* r = as<KvResponse>(response);
    return r ? r->code : 0;
}

void KvDeviceCommandResponseSetMessage(KvDeviceCommandResponseRef response, KvStringRef message)
{
    if (auto* r = as<KvResponse>(response))
        r->message = textOrEmpty(message);
}

KvStringRef KvDeviceCommandResponseGetMessage(KvDeviceCommandResponseRef response)
{
    auto* r = as<KvResponse>(response);
    return r ? out(r->message) : nullptr;
}

void KvDeviceCommandResponseSetData(KvDeviceCommandResponseRef response, KvDataRef data)
{
    if (auto* r = as<KvResponse>(response))
        r->data = Ref<KvData>(as<KvData>(data));
}

KvDataRef KvDeviceCommandResponseGetData(KvDeviceCommandResponseRef response)
{
    auto* r = as<KvResponse>(response);
    return r ? ref<KvDataRef>(r->data.get()) : nullptr;
}

void KvDeviceCommandResponseSetMeasurementSet(KvDeviceCommandResponseRef response, KvMeasurementSetRef set)
{
    if (auto* r = as<KvResponse>(response))
        r->measurementSet = Ref<KvMeasurementSet>(as<KvMeasurementSet>(set));
}

int KvDeviceCommandResponseContainsMeasurementSet(KvDeviceCommandResponseRef response)
{
    auto* r = as<KvResponse>(response);
    return r && r->measurementSet;
}

KvMeasurementSetRef KvDeviceCommandResponseCopyMeasurementSet(KvDeviceCommandResponseRef response)
{
    auto* r = as<KvResponse>(response);
    if (!r || !r->measurementSet)
        return nullptr;
    r->measurementSet->retain();
    return ref<KvMeasurementSetRef>(r->measurementSet.get());
}

KvStringRef KvDeviceCommandResponseGetSourceDeviceName(KvDeviceCommandResponseRef response)
{
    auto* r = as<KvResponse>(response);
    return r ? out(r->command->deviceName) : nullptr;
}

// Measurement sets, measurements, colours

KvMeasurementSetRef KvMeasurementSetCreate(void)
{
    return ref<KvMeasurementSetRef>(new KvMeasurementSet());
}

void KvMeasurementSetAddMeasurement(KvMeasurementSetRef set, KvMeasurementRef measurement)
{
    auto* s = as<KvMeasurementSet>(set);
    auto* m = as<KvMeasurement>(measurement);
    if (s && m)
        s->measurements.emplace_back(m);
}

size_t KvMeasurementSetGetCount(KvMeasurementSetRef set)
{
    auto* s = as<KvMeasurementSet>(set);
    return s ? s->measurements.size() : 0;
}

KvMeasurementRef KvMeasurementSetGetMeasurementAtIndex(KvMeasurementSetRef set, size_t index)
{
    auto* s = as<KvMeasurementSet>(set);
    return s && index < s->measurements.size() ? ref<KvMeasurementRef>(s->measurements[index].get()) : nullptr;
}

KvMeasurementRef KvMeasurementCreate(KvStringRef mode)
{
    return ref<KvMeasurementRef>(new KvMeasurement(KvStringGetCString(mode)));
}

KvStringRef KvMeasurementGetMode(KvMeasurementRef measurement)
{
    auto* m = as<KvMeasurement>(measurement);
    return m ? out(m->mode) : nullptr;
}

void KvMeasurementSetMode(KvMeasurementRef measurement, KvStringRef mode)
{
    if (auto* m = as<KvMeasurement>(measurement))
        m->mode = textOrEmpty(mode);
}

void KvMeasurementAddColor(KvMeasurementRef measurement, KvMeasurementColorRef color)
{
    auto* m = as<KvMeasurement>(measurement);
    auto* c = as<KvMeasurementColor>(color);
    if (m && c)
        m->colors.emplace_back(c);
}

size_t KvMeasurementGetColorCount(KvMeasurementRef measurement)
{
    auto* m = as<KvMeasurement>(measurement);
    return m ? m->colors.size() : 0;
}

KvMeasurementColorRef KvMeasurementGetColorAtIndex(KvMeasurementRef measurement, size_t index)
{
    auto* m = as<KvMeasurement>(measurement);
    return m && index < m->colors.size() ? ref<KvMeasurementColorRef>(m->colors[index].get()) : nullptr;
}

KvMeasurementColorRef KvMeasurementGetColorForColorSpace(KvMeasurementRef measurement, KvStringRef space)
{
    auto* m = as<KvMeasurement>(measurement);
    auto* s = as<KvString>(space);
    return m && s ? ref<KvMeasurementColorRef>(m->colorForSpace(s->text())) : nullptr;
}

KvArrayRef KvMeasurementCopyColorSpaces(KvMeasurementRef measurement)
{
    auto* m = as<KvMeasurement>(measurement);
    if (!m)
        return nullptr;
    auto* spaces = new KvArray();
    for (const auto& c : m->colors)
        spaces->append(c->colorSpace.get());
    return ref<KvArrayRef>(spaces);
}

KvArrayRef KvMeasurementCopyColorValuesForColorSpace(KvMeasurementRef measurement, KvStringRef space)
{
    auto* values = new KvArray();
    if (auto* c = as<KvMeasurementColor>(KvMeasurementGetColorForColorSpace(measurement, space)))
        for (double v : c->values)
            values->appendOwned(object(KvStringCreateWithDouble(v)));
    return ref<KvArrayRef>(values);
}

KvMeasurementColorRef KvMeasurementColorCreate(KvStringRef colorSpace)
{
    return ref<KvMeasurementColorRef>(new KvMeasurementColor(KvStringGetCString(colorSpace)));
}

KvStringRef KvMeasurementColorGetColorSpace(KvMeasurementColorRef color)
{
    auto* c = as<KvMeasurementColor>(color);
    return c ? out(c->colorSpace) : nullptr;
}

int KvMeasurementColorSetValues(KvMeasurementColorRef color, KvArrayRef values)
{
    auto* c = as<KvMeasurementColor>(color);
    auto* a = as<KvArray>(values);
    if (!c || !a)
        return 0;
    std::vector<double> read;
    read.reserve(a->count());
    for (size_t i = 0; i < a->count(); ++i) {
        KvObject* o = a->at(i);
        if (auto* s = as<KvString>(o))
            read.push_back(std::atof(s->text().c_str()));
        else if (auto* n = as<KvNumber>(o))
            read.push_back(n->real());
        else
            return 0;
    }
    c->values.swap(read);
    return 1;
}

void KvMeasurementColorSetDoubleValues(KvMeasurementColorRef color, const double* values, size_t count)
{
    if (auto* c = as<KvMeasurementColor>(color))
        c->values.assign(values, values + (values ? count : 0));
}

size_t KvMeasurementColorGetNumberOfValues(KvMeasurementColorRef color)
{
    auto* c = as<KvMeasurementColor>(color);
    return c ? c->values.size() : 0;
}

int KvMeasurementColorGetDoubleValues(KvMeasurementColorRef color, double* buffer)
{
    auto* c = as<KvMeasurementColor>(color);
    if (!c || (!buffer && !c->values.empty()))
        return 0;
    std::copy(c->values.begin(), c->values.end(), buffer);
    return 1;
}

void KvMeasurementColorSetAttribute(KvMeasurementColorRef color, KvStringRef key, KvStringRef value)
{
    setTextEntry(entriesOf(color, &KvMeasurementColor::attributes), key, value);
}

KvStringRef KvMeasurementColorGetAttribute(KvMeasurementColorRef color, KvStringRef key)
{
    return textEntry(entriesOf(color, &KvMeasurementColor::attributes), key);
}

KvDictionaryRef KvMeasurementColorGetAttributes(KvMeasurementColorRef color)
{
    return ref<KvDictionaryRef>(entriesOf(color, &KvMeasurementColor::attributes));
}

KvArrayRef KvMeasurementColorCopySpectralRange(KvMeasurementColorRef color)
{
    auto* c = as<KvMeasurementColor>(color);
    auto* range = c ? as<KvString>(c->attributes->get("Range")) : nullptr;
    if (!range)
        return nullptr;
    auto* parts = new KvArray();
    const std::string& t = range->text();
    size_t start = 0;
    while (true) {
        size_t comma = t.find(',', start);
        parts->appendOwned(new KvString(t.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return ref<KvArrayRef>(parts);
}

} // extern "C"
