#include "Coder.h"

#include "KvCoder.h"
#include "KvDeviceObject.h"
#include "KvNumber.h"
#include "KvResponse.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace kv {

namespace {

constexpr char kMagic[3] = {'K', 'v', 'C'};
constexpr int kMaxDepth = 64;

class Writer
{
public:
    explicit Writer(std::string& out) : m_out(out) {}

    void u8(unsigned v) { m_out.push_back(static_cast<char>(v & 0xff)); }
    void u32(uint32_t v)
    {
        const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        m_out.append(b, 4);
    }
    void u64(uint64_t v)
    {
        u32(static_cast<uint32_t>(v >> 32));
        u32(static_cast<uint32_t>(v));
    }
    void f64(double v) { uint64_t bits; std::memcpy(&bits, &v, 8); u64(bits); }
    void bytes(const std::string& b) { u32(static_cast<uint32_t>(b.size())); m_out.append(b); }
    void text(const KvString* s) { u8('S'); bytes(s ? s->text() : std::string()); }
    void optionalText(const KvString* s) { if (s) text(s); else u8('Z'); }
    void optional(const KvObject* o) { if (o) value(o); else u8('Z'); }

    void dictionaryBody(const KvDictionary& d)
    {
        u32(static_cast<uint32_t>(d.count()));
        for (size_t i = 0; i < d.count(); ++i) {
            bytes(d.keyAt(i)->text());
            value(d.valueAt(i));
        }
    }

    void color(const KvMeasurementColor& c)
    {
        u8('C');
        text(c.colorSpace.get());
        u32(static_cast<uint32_t>(c.values.size()));
        for (double v : c.values)
            f64(v);
        u8('M');
        dictionaryBody(*c.attributes);
    }

    void measurement(const KvMeasurement& m)
    {
        u8('E');
        text(m.mode.get());
        u32(static_cast<uint32_t>(m.colors.size()));
        for (const auto& c : m.colors)
            color(*c);
    }

    void value(const KvObject* o)
    {
        if (!o) {
            u8('Z');
            return;
        }
        switch (o->typeId()) {
        case TypeId::String:
            text(static_cast<const KvString*>(o));
            break;
        case TypeId::Number: {
            auto* n = static_cast<const KvNumber*>(o);
            if (n->kind() == KvNumber::Kind::Float) { u8('F'); f64(n->real()); }
            else if (n->kind() == KvNumber::Kind::Boolean) { u8('B'); u8(n->boolean() ? 1 : 0); }
            else { u8('I'); u64(static_cast<uint64_t>(n->integer())); }
            break;
        }
        case TypeId::Array: {
            auto* a = static_cast<const KvArray*>(o);
            u8('A');
            u32(static_cast<uint32_t>(a->count()));
            for (size_t i = 0; i < a->count(); ++i)
                value(a->at(i));
            break;
        }
        case TypeId::Dictionary:
            u8('M');
            dictionaryBody(*static_cast<const KvDictionary*>(o));
            break;
        case TypeId::Data:
            u8('X');
            bytes(static_cast<const KvData*>(o)->bytes());
            break;
        case TypeId::Receipt: {
            auto* r = static_cast<const KvReceipt*>(o);
            u8('R');
            text(r->processIdentifier());
            text(r->source());
            u64(r->serial());
            break;
        }
        case TypeId::Command: {
            auto* c = static_cast<const KvCommand*>(o);
            u8('K');
            text(c->name.get());
            optionalText(c->deviceName.get());
            optionalText(c->devicePath.get());
            u8('M');
            dictionaryBody(*c->arguments);
            optional(c->data.get());
            optional(c->receipt.get());
            break;
        }
        case TypeId::Response: {
            auto* r = static_cast<const KvResponse*>(o);
            u8('P');
            value(r->command.get());
            u32(static_cast<uint32_t>(r->code));
            text(r->message.get());
            optional(r->data.get());
            optional(r->measurementSet.get());
            break;
        }
        case TypeId::MeasurementSet: {
            auto* s = static_cast<const KvMeasurementSet*>(o);
            u8('T');
            u32(static_cast<uint32_t>(s->measurements.size()));
            for (const auto& m : s->measurements)
                measurement(*m);
            break;
        }
        case TypeId::Measurement:
            measurement(*static_cast<const KvMeasurement*>(o));
            break;
        case TypeId::MeasurementColor:
            color(*static_cast<const KvMeasurementColor*>(o));
            break;
        case TypeId::Device: {
            auto* d = static_cast<const KvDeviceObject*>(o);
            std::lock_guard<std::mutex> guard(d->lock());
            u8('V');
            text(d->name.get());
            text(d->path.get());
            text(d->serialNumber.get());
            text(d->mode.get());
            value(d->modes.get());
            u32(static_cast<uint32_t>(d->calibrationStatus));
            u8((d->softwareMeasureAvailable ? 1 : 0) | (d->available ? 2 : 0) | (d->connected ? 4 : 0)
               | (d->enabled ? 8 : 0) | (d->proxy ? 16 : 0));
            u8('M');
            dictionaryBody(*d->attributes);
            optionalText(d->lockHolder.get());
            text(d->serviceVersion.get());
            u32(d->changes);
            break;
        }
        default:
            u8('Z');   // objects that do not travel (run loops, timers, centres) encode as null
            break;
        }
    }

private:
    std::string& m_out;
};

class Reader
{
public:
    Reader(const unsigned char* p, size_t n) : m_p(p), m_left(n) {}

    size_t left() const { return m_left; }
    bool ok() const { return m_ok; }
    void fail() { m_ok = false; m_left = 0; }

    bool take(size_t n, const unsigned char*& out)
    {
        if (!m_ok || n > m_left) {
            fail();
            return false;
        }
        out = m_p;
        m_p += n;
        m_left -= n;
        return true;
    }
    unsigned u8() { const unsigned char* b; return take(1, b) ? b[0] : 0; }
    uint32_t u32() { const unsigned char* b; return take(4, b) ? (uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]) : 0; }
    uint64_t u64() { uint64_t hi = u32(); return hi << 32 | u32(); }
    double f64() { uint64_t bits = u64(); double v; std::memcpy(&v, &bits, 8); return v; }
    // A count whose elements need at least `unit` bytes each.
    uint32_t count(size_t unit)
    {
        uint32_t n = u32();
        if (m_ok && uint64_t(n) * unit > m_left)
            fail();
        return m_ok ? n : 0;
    }
    // The count of a container (array, dictionary, measurement set, measurement): every entry is
    // charged to the block's budget as soon as the count is read, before anything is allocated.
    uint32_t entries(size_t unit)
    {
        uint32_t n = count(unit);
        m_entries += n;
        if (m_entries > kKvCoderMaxEntries)
            fail();
        return m_ok ? n : 0;
    }
    bool bytes(std::string& out)
    {
        uint32_t n = count(1);
        const unsigned char* b;
        if (!take(n, b))
            return false;
        out.assign(reinterpret_cast<const char*>(b), n);
        return true;
    }

    // A value of one expected kind (or null where allowed); null result with ok() false on error.
    template <class T>
    Ref<T> field(int depth, bool nullable)
    {
        if (nullable && m_ok && m_left > 0 && m_p[0] == 'Z') {
            u8();
            return {};
        }
        KvObject* o = value(depth);
        if (!o || o->typeId() != T::kType) {
            if (o)
                o->release();
            fail();
            return {};
        }
        return Ref<T>::adopt(static_cast<T*>(o));
    }

    bool dictionaryBody(KvDictionary& d, int depth)
    {
        uint32_t n = entries(5);
        for (uint32_t i = 0; i < n && m_ok; ++i) {
            std::string key;
            if (!bytes(key))
                return false;
            KvObject* v = value(depth + 1);
            if (!v)
                return fail(), false;
            d.setOwned(key, v);
        }
        return m_ok;
    }

    Ref<KvDictionary> dictionary(int depth)
    {
        if (u8() != 'M')
            return fail(), Ref<KvDictionary>();
        auto d = Ref<KvDictionary>::adopt(new KvDictionary());
        return dictionaryBody(*d, depth) ? d : Ref<KvDictionary>();
    }

    KvObject* value(int depth)
    {
        if (depth > kMaxDepth) {
            fail();
            return nullptr;
        }
        unsigned tag = u8();
        if (!m_ok)
            return nullptr;
        switch (tag) {
        case 'S': {
            std::string s;
            return bytes(s) ? new KvString(std::move(s)) : nullptr;
        }
        case 'I': {
            uint64_t v = u64();
            return m_ok ? new KvNumber(KvNumber::Kind::Integer, static_cast<long long>(v), 0) : nullptr;
        }
        case 'F': {
            double v = f64();
            return m_ok ? new KvNumber(KvNumber::Kind::Float, 0, v) : nullptr;
        }
        case 'B': {
            unsigned v = u8();
            if (!m_ok || v > 1)
                return fail(), nullptr;
            return new KvNumber(KvNumber::Kind::Boolean, v, 0);
        }
        case 'A': {
            uint32_t n = entries(1);
            Owned<KvArray> a(new KvArray());
            for (uint32_t i = 0; i < n && m_ok; ++i) {
                KvObject* v = value(depth + 1);
                if (!v)
                    return fail(), nullptr;
                a->appendOwned(v);
            }
            return m_ok ? a.take() : nullptr;
        }
        case 'M': {
            Owned<KvDictionary> d(new KvDictionary());
            return dictionaryBody(*d.get(), depth) ? d.take() : nullptr;
        }
        case 'X': {
            std::string b;
            return bytes(b) ? new KvData(std::move(b)) : nullptr;
        }
        case 'R': {
            auto process = field<KvString>(depth + 1, false);
            auto source = field<KvString>(depth + 1, false);
            uint64_t serial = u64();
            return m_ok ? new KvReceipt(process->text(), source->text(), serial) : nullptr;
        }
        case 'K': {
            auto name = field<KvString>(depth + 1, false);
            if (!m_ok)
                return nullptr;
            Owned<KvCommand> c(new KvCommand(name->text()));
            c->deviceName = field<KvString>(depth + 1, true);
            c->devicePath = field<KvString>(depth + 1, true);
            auto args = dictionary(depth + 1);
            c->data = field<KvData>(depth + 1, true);
            c->receipt = field<KvReceipt>(depth + 1, true);
            if (!m_ok)
                return nullptr;
            c->arguments = args;
            return c.take();
        }
        case 'P': {
            auto command = field<KvCommand>(depth + 1, false);
            if (!m_ok)
                return nullptr;
            Owned<KvResponse> r(new KvResponse(command.get()));
            r->code = static_cast<int32_t>(u32());
            r->message = field<KvString>(depth + 1, false);
            r->data = field<KvData>(depth + 1, true);
            r->measurementSet = field<KvMeasurementSet>(depth + 1, true);
            return m_ok ? r.take() : nullptr;
        }
        case 'T': {
            uint32_t n = entries(1);
            Owned<KvMeasurementSet> s(new KvMeasurementSet());
            for (uint32_t i = 0; i < n && m_ok; ++i)
                s->measurements.push_back(field<KvMeasurement>(depth + 1, false));
            return m_ok ? s.take() : nullptr;
        }
        case 'E': {
            auto mode = field<KvString>(depth + 1, false);
            if (!m_ok)
                return nullptr;
            Owned<KvMeasurement> m(new KvMeasurement(mode->text()));
            uint32_t n = entries(1);
            for (uint32_t i = 0; i < n && m_ok; ++i)
                m->colors.push_back(field<KvMeasurementColor>(depth + 1, false));
            return m_ok ? m.take() : nullptr;
        }
        case 'C': {
            auto space = field<KvString>(depth + 1, false);
            if (!m_ok)
                return nullptr;
            Owned<KvMeasurementColor> c(new KvMeasurementColor(space->text()));
            uint32_t n = count(8);
            c->values.reserve(n);
            for (uint32_t i = 0; i < n && m_ok; ++i)
                c->values.push_back(f64());
            auto attributes = dictionary(depth + 1);
            if (!m_ok)
                return nullptr;
            c->attributes = attributes;
            return c.take();
        }
        case 'V': {
            Owned<KvDeviceObject> d(new KvDeviceObject());
            d->name = field<KvString>(depth + 1, false);
            d->path = field<KvString>(depth + 1, false);
            d->serialNumber = field<KvString>(depth + 1, false);
            d->mode = field<KvString>(depth + 1, false);
            auto modes = field<KvArray>(depth + 1, false);
            d->calibrationStatus = static_cast<int32_t>(u32());
            unsigned flags = u8();
            auto attributes = dictionary(depth + 1);
            d->lockHolder = field<KvString>(depth + 1, true);
            d->serviceVersion = field<KvString>(depth + 1, false);
            d->changes = u32();
            if (!m_ok)
                return nullptr;
            d->modes = modes;
            d->attributes = attributes;
            d->softwareMeasureAvailable = flags & 1;
            d->available = flags & 2;
            d->connected = flags & 4;
            d->enabled = flags & 8;
            d->proxy = flags & 16;
            return d.take();
        }
        default:
            fail();
            return nullptr;
        }
    }

    // A response whose root tag has been checked: as value(0) reads it, with the parts that
    // decodeResponseHead() leaves out walked by skip() instead.
    KvObject* responseHead()
    {
        u8();   // 'P'
        // The command, as field<KvCommand>(1, false) and value(1) read it.
        if (!m_ok || m_left == 0 || m_p[0] != 'K')
            return fail(), nullptr;
        u8();
        auto name = field<KvString>(2, false);
        if (!m_ok)
            return nullptr;
        auto command = Ref<KvCommand>::adopt(new KvCommand(name->text()));
        command->deviceName = field<KvString>(2, true);
        command->devicePath = field<KvString>(2, true);
        if (u8() != 'M')
            return fail(), nullptr;
        skipDictionaryBody(2);
        skipField(2, true, 'X');
        command->receipt = field<KvReceipt>(2, true);
        if (!m_ok)
            return nullptr;
        Owned<KvResponse> r(new KvResponse(command.get()));
        r->code = static_cast<int32_t>(u32());
        r->message = field<KvString>(1, false);
        skipField(1, true, 'X');
        skipField(1, true, 'T');
        return m_ok ? r.take() : nullptr;
    }

    // Walks one value as value(depth) reads it, refusing what it refuses and charging the same
    // entries, but builds nothing. False (and ok() false) where value() would give null.
    bool skip(int depth)
    {
        if (depth > kMaxDepth)
            return fail(), false;
        unsigned tag = u8();
        if (!m_ok)
            return false;
        switch (tag) {
        case 'S':
        case 'X':
            skipBytes();
            break;
        case 'I':
        case 'F':
            u64();
            break;
        case 'B':
            if (u8() > 1)
                fail();
            break;
        case 'A': {
            uint32_t n = entries(1);
            for (uint32_t i = 0; i < n && m_ok; ++i)
                skip(depth + 1);
            break;
        }
        case 'M':
            skipDictionaryBody(depth);
            break;
        case 'R':
            skipField(depth + 1, false, 'S');
            skipField(depth + 1, false, 'S');
            u64();
            break;
        case 'K':
            if (!skipField(depth + 1, false, 'S'))
                return false;
            skipField(depth + 1, true, 'S');
            skipField(depth + 1, true, 'S');
            skipDictionary(depth + 1);
            skipField(depth + 1, true, 'X');
            skipField(depth + 1, true, 'R');
            break;
        case 'P':
            if (!skipField(depth + 1, false, 'K'))
                return false;
            u32();
            skipField(depth + 1, false, 'S');
            skipField(depth + 1, true, 'X');
            skipField(depth + 1, true, 'T');
            break;
        case 'T': {
            uint32_t n = entries(1);
            for (uint32_t i = 0; i < n && m_ok; ++i)
                skipField(depth + 1, false, 'E');
            break;
        }
        case 'E': {
            if (!skipField(depth + 1, false, 'S'))
                return false;
            uint32_t n = entries(1);
            for (uint32_t i = 0; i < n && m_ok; ++i)
                skipField(depth + 1, false, 'C');
            break;
        }
        case 'C': {
            if (!skipField(depth + 1, false, 'S'))
                return false;
            uint32_t n = count(8);
            const unsigned char* values;
            take(size_t(n) * 8, values);
            skipDictionary(depth + 1);
            break;
        }
        case 'V':
            for (int i = 0; i < 4; ++i)
                skipField(depth + 1, false, 'S');
            skipField(depth + 1, false, 'A');
            u32();
            u8();
            skipDictionary(depth + 1);
            skipField(depth + 1, true, 'S');
            skipField(depth + 1, false, 'S');
            u32();
            break;
        default:
            fail();
            break;
        }
        return m_ok;
    }

private:
    // As field<T>(depth, nullable) for the type whose values start with `tag`.
    bool skipField(int depth, bool nullable, unsigned char tag)
    {
        if (!m_ok)
            return false;
        if (nullable && m_left > 0 && m_p[0] == 'Z') {
            u8();
            return true;
        }
        const bool expected = m_left > 0 && m_p[0] == tag;
        if (!skip(depth) || !expected)
            return fail(), false;
        return true;
    }
    void skipBytes()
    {
        uint32_t n = count(1);
        const unsigned char* b;
        take(n, b);
    }
    void skipDictionaryBody(int depth)
    {
        uint32_t n = entries(5);
        for (uint32_t i = 0; i < n && m_ok; ++i) {
            skipBytes();
            if (m_ok)
                skip(depth + 1);
        }
    }
    void skipDictionary(int depth)
    {
        if (u8() != 'M')
            return fail();
        skipDictionaryBody(depth);
    }

    const unsigned char* m_p;
    size_t m_left;
    bool m_ok = true;
    uint64_t m_entries = 0;
};

} // namespace

void Coder::encode(const KvObject* root, std::string& out)
{
    // Blocks of one process tend to have similar sizes: start with room for the last one, so that
    // big measurement sets are not copied again and again while the buffer grows.
    static std::atomic<size_t> lastSize{256};
    out.clear();
    out.reserve(std::min<size_t>(lastSize.load(std::memory_order_relaxed), 64u << 20));
    out.append(kMagic, sizeof kMagic);
    out.push_back(static_cast<char>(kKvCoderFormatVersion));
    Writer(out).value(root);
    lastSize.store(out.size(), std::memory_order_relaxed);
}

KvObject* Coder::decode(const unsigned char* bytes, size_t length)
{
    if (!bytes || length < 5 || std::memcmp(bytes, kMagic, 3) != 0 || bytes[3] != kKvCoderFormatVersion)
        return nullptr;
    Reader reader(bytes + 4, length - 4);
    KvObject* root = reader.value(0);
    if (root && (!reader.ok() || reader.left() != 0)) {
        root->release();
        return nullptr;
    }
    return reader.ok() ? root : nullptr;
}

KvObject* Coder::decodeResponseHead(const unsigned char* bytes, size_t length)
{
    if (!bytes || length < 5 || std::memcmp(bytes, kMagic, 3) != 0 || bytes[3] != kKvCoderFormatVersion)
        return nullptr;
    if (bytes[4] != 'P')
        return decode(bytes, length);
    Reader reader(bytes + 4, length - 4);
    KvObject* root = reader.responseHead();
    if (root && (!reader.ok() || reader.left() != 0)) {
        root->release();
        return nullptr;
    }
    return reader.ok() ? root : nullptr;
}

} // namespace kv
