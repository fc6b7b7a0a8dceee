#pragma once

#include "KvBase.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace kv {

// Type ids of the library's objects (the values KvGetTypeID reports).
enum class TypeId : KvTypeID {
    None = 0,
    String,
    Number,
    Array,
    Dictionary,
    Data,
    Device,
    Command,
    Receipt,
    Response,
    MeasurementSet,
    Measurement,
    MeasurementColor,
    AutoreleasePool,
    DeviceCenter,
    RunLoop,
    Timer,
    HardwareManager,
    HardwareDevice,
    Library,
};

// Base of every library object: an atomic reference count that starts at 1, a type id and the
// polymorphic equality, copy and description used by KvEqual, KvCopy and KvShow.
class KvObject
{
public:
    explicit KvObject(TypeId type);
    virtual ~KvObject();
    KvObject(const KvObject&) = delete;
    KvObject& operator=(const KvObject&) = delete;

    TypeId typeId() const { return m_type; }
    void retain();
    void release();
    long retainCount() const;
    // A constant object ignores retain and release and lives until the process ends.
    void makeConstant() { m_constant = true; }

    virtual bool equals(const KvObject& other) const;
    // Owned copy; immutable objects return themselves retained.
    virtual KvObject* copy() const;
    virtual std::string describe() const;

private:
    std::atomic<long> m_count{1};
    TypeId m_type;
    bool m_constant = false;
};

inline KvObject* object(KvTypeRef ref) { return static_cast<KvObject*>(const_cast<void*>(ref)); }

// The object behind a reference when it has type T, else null.
template <class T>
T* as(KvTypeRef ref)
{
    KvObject* o = object(ref);
    return (o && o->typeId() == T::kType) ? static_cast<T*>(o) : nullptr;
}

// The opaque reference type R for an object.
template <class R>
R ref(const KvObject* o)
{
    return reinterpret_cast<R>(const_cast<KvObject*>(o));
}

// Releases an owned object when the holder ends (for create/copy results in C++ code).
template <class T>
class Owned
{
public:
    explicit Owned(T* o = nullptr) : m_o(o) {}
    ~Owned() { if (m_o) m_o->release(); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* get() const { return m_o; }
    T* operator->() const { return m_o; }
    T* take() { T* o = m_o; m_o = nullptr; return o; }
private:
    T* m_o;
};

// A retaining pointer for object fields: holds one reference, copies retain.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(T* o) : m_o(o) { if (m_o) m_o->retain(); }                 // NOLINT: retains
    static Ref adopt(T* o) { Ref r; r.m_o = o; return r; }
    Ref(const Ref& other) : Ref(other.m_o) {}
    Ref& operator=(const Ref& other) { reset(other.m_o); return *this; }
    ~Ref() { if (m_o) m_o->release(); }
    void reset(T* o = nullptr) { if (o) o->retain(); if (m_o) m_o->release(); m_o = o; }
    T* get() const { return m_o; }
    T* operator->() const { return m_o; }
    T& operator*() const { return *m_o; }
    explicit operator bool() const { return m_o != nullptr; }
private:
    T* m_o = nullptr;
};

// Lists of objects (plain or retaining pointers) equal element by element.
template <class List>
bool elementsEqual(const List& a, const List& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i]->equals(*b[i]))
            return false;
    return true;
}

// Copies of the objects of `from`, each its own, appended to `to`.
template <class T>
void appendCopies(std::vector<Ref<T>>& to, const std::vector<Ref<T>>& from)
{
    for (const auto& o : from)
        to.push_back(Ref<T>::adopt(static_cast<T*>(o->copy())));
}

} // namespace kv
