#pragma once
// Device-services library: a scope owner for one object reference (C++ callers only).
//
// A KvHolder owns exactly one reference and releases it when it goes out of scope. It follows the
// library's naming rule (KvBase.h): what a "Create" or "Copy" function returns is already owned, so
// the holder adopts it; what a "Get" function returns is borrowed, so the holder retains it first.
//
//   auto name = KvAdopt(KvStringCreateWithCString("Spectrel"));           // +1 handed over
//   auto device = KvRetainHeld(KvDeviceCenterGetDeviceByPath(centre, p)); // borrowed, retained
//   KvDeviceSetName(device.get(), name.get());
//   return entries.release();                                            // the caller owns it now
//
// Holders move and never copy. A null reference is allowed everywhere and holds nothing.

#include "KvBase.h"

#include <cstddef>

template <typename T>
class KvHolder
{
public:
    KvHolder() noexcept = default;
    KvHolder(std::nullptr_t) noexcept {}
    KvHolder(const KvHolder&) = delete;
    KvHolder& operator=(const KvHolder&) = delete;
    KvHolder(KvHolder&& other) noexcept : m_ref(other.release()) {}
    KvHolder& operator=(KvHolder&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    ~KvHolder() { KvRelease(m_ref); }

    // Takes over a reference the caller owns (a Create or Copy result).
    static KvHolder adopt(T ref) noexcept { return KvHolder(ref); }
    // Holds a reference of its own to a borrowed object (a Get result).
    static KvHolder retain(T ref) noexcept
    {
        KvRetain(ref);
        return KvHolder(ref);
    }

    T get() const noexcept { return m_ref; }
    explicit operator bool() const noexcept { return m_ref != nullptr; }
    // Hands the reference to the caller, who releases it; the holder is left empty.
    [[nodiscard]] T release() noexcept
    {
        T ref = m_ref;
        m_ref = nullptr;
        return ref;
    }
    // Releases the reference held and adopts ref (owned) in its place.
    void reset(T ref = nullptr) noexcept
    {
        T old = m_ref;
        m_ref = ref;
        KvRelease(old);
    }

private:
    explicit KvHolder(T ref) noexcept : m_ref(ref) {}
    T m_ref = nullptr;
};

// The type is taken from the reference: KvAdopt(KvArrayCreate()) is a KvHolder<KvArrayRef>.
template <typename T>
KvHolder<T> KvAdopt(T ref) noexcept
{
    return KvHolder<T>::adopt(ref);
}

template <typename T>
KvHolder<T> KvRetainHeld(T ref) noexcept
{
    return KvHolder<T>::retain(ref);
}
