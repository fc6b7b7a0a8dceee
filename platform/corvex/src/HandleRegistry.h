// Every live engine object is registered here with its kind, so that each call can tell a live handle
// of the right kind from a null, released or foreign pointer before it touches the object.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace corvex {

enum class HandleKind : unsigned char {
    String = 1, NameValueMap, Color, Definition, Illuminant, ViewingEnvironment, Profile, EditableProfile,
    Transform, GamutBoundary, Cxf3Stream, ProfileParams, InkLimit, BlackGeneration, InkGeneration,
    DisplayProfileObject,
    DisplayInfo,
    DisplayProfileMatch,
    // Display calibration: matching parameters and objects, uniformity objects.
    DisplayMatchingParams, DisplayMatchingObject, DisplayUniformObject,
    // printer profiling
    ProgressControl,
    // print preview
    CorvexImage, PrintPreviewTransform,
    // printer profile optimisation: where the embedded CxF3 document keeps which measurements
    Cxf3ProcessFileParams,
    // test charts: the generator and its page images
    ChartGenerator, ChartImage,
    // device links: build parameters and opened links
    LinkProfileParams, Link
};

// An open-addressing hash set of handles. Every engine call looks handles up, so lookups take no lock:
// they read under a sequence counter and retry when a writer (add, remove, addParked, removeParked;
// one at a time, the sequence being odd while one writes) changed the table meanwhile. Tables
// replaced by growth are kept, so a reader never touches freed memory; they are at most as large as
// the current one together.
class HandleRegistry
{
public:
    // Inline, being asked for by every engine call. Never destroyed: handles may be released from
    // static destructors of the caller.
    static HandleRegistry& instance()
    {
        static HandleRegistry* registry = new HandleRegistry;
        return *registry;
    }
    // A registry of its own (the engine uses instance()).
    HandleRegistry();
    // Frees the flags of addParked; nothing may look a handle up in it any more.
    ~HandleRegistry();
    HandleRegistry(const HandleRegistry&) = delete;
    HandleRegistry& operator=(const HandleRegistry&) = delete;

    // Registers a newly made object (its address is not live in the registry).
    void add(const void* handle, HandleKind kind);
    // True when handle is live and of the kind; removes it when it is.
    bool remove(const void* handle, HandleKind kind);
    // Inline for its usual case, every engine call making it: no writer busy and the handle in the
    // slot its hash names. Any other case takes the probing loop of containsProbing.
    bool contains(const void* handle, HandleKind kind) const
    {
        const unsigned before = m_sequence.load(std::memory_order_acquire);
        if (!(before & 1u) && reinterpret_cast<std::uintptr_t>(handle) > 1) { // neither null nor the tombstone
            const Table& table = *m_table.load(std::memory_order_acquire);
            const Slot& slot = table.slots[hash(handle) & (table.size - 1)];
            if (slot.handle.load(std::memory_order_relaxed) == handle) {
                const bool found = live(slot, kind);
                std::atomic_thread_fence(std::memory_order_acquire);
                if (m_sequence.load(std::memory_order_relaxed) == before)
                    return found;
            }
        }
        return containsProbing(handle, kind);
    }

    // A block that its owner keeps registered while it holds no object, so that making an object
    // there and releasing it again costs no change of the table: the handle is registered with a
    // flag of its own, and contains() takes it for live only while the flag is set. The flag starts
    // clear; the owner sets it (release order) once the object is made and clears it before the
    // object goes. It stays where it is until removeParked(handle), and lives in memory the registry
    // frees only when it is destroyed, so a lookup of a stale handle never reads a freed block. Throws std::bad_alloc
    // when no flag can be had.
    std::atomic<unsigned char>& addParked(const void* handle, HandleKind kind);
    // Takes a handle of addParked out of the registry, whatever its flag says; its flag goes back to
    // the registry for another block.
    void removeParked(const void* handle);

    // For tests: called on remove's lock-free path between finding the handle's slot and marking it
    // removed, so that a test can make writers run exactly there. Set it before other threads use the
    // registry; null (the default) calls nothing.
    void setAfterLookup(void (*afterLookup)()) { m_afterLookup = afterLookup; }

private:
    struct Slot {
        std::atomic<const void*> handle{nullptr}; // null: empty; tombstone: removed
        std::atomic<unsigned char> kind{0};
        std::atomic<std::uint32_t> flag{0}; // 0: always live; else 1 + the index of its flag (addParked)
    };
    struct Table {
        explicit Table(std::size_t n) : slots(new Slot[n]), size(n) {}
        std::unique_ptr<Slot[]> slots;
        std::size_t size;
    };

    class WriteLock
    {
    public:
        explicit WriteLock(std::atomic<unsigned>& sequence);
        ~WriteLock();

    private:
        std::atomic<unsigned>& m_sequence;
    };

    static std::size_t hash(const void* handle)
    {
        std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(handle));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return std::size_t(h);
    }
    static std::size_t find(const Table& table, const void* handle); // index of the slot, or npos
    bool containsProbing(const void* handle, HandleKind kind) const;
    void grow();
    void put(const void* handle, HandleKind kind, std::uint32_t flag); // add's work, under the lock

    // The flags of addParked: chunks made as needed and freed only with the registry, their free
    // indices for reuse.
    static constexpr std::size_t kFlagChunk = std::size_t(1) << 14;
    static constexpr std::size_t kFlagChunks = std::size_t(1) << 14;

    // The flag of a slot's flag field; null for none or one that is not there (a reader that raced a
    // writer may see a field that was never one, and retries).
    const std::atomic<unsigned char>* flagAt(std::uint32_t field) const
    {
        const std::size_t index = std::size_t(field) - 1;
        if (field == 0 || index >= kFlagChunk * kFlagChunks)
            return nullptr;
        const std::atomic<unsigned char>* chunk = m_flagChunks[index / kFlagChunk].load(std::memory_order_acquire);
        return chunk ? &chunk[index % kFlagChunk] : nullptr;
    }
    // True when the slot found for a handle holds it as live and of the kind (a handle of addParked
    // while its flag is set).
    bool live(const Slot& slot, HandleKind kind) const
    {
        if (slot.kind.load(std::memory_order_relaxed) != static_cast<unsigned char>(kind))
            return false;
        const std::uint32_t field = slot.flag.load(std::memory_order_relaxed);
        if (field == 0)
            return true;
        const std::atomic<unsigned char>* flag = flagAt(field);
        return flag && flag->load(std::memory_order_acquire) != 0;
    }
    std::unique_ptr<std::atomic<std::atomic<unsigned char>*>[]> m_flagChunks;
    std::size_t m_flagsMade = 0;           // under the write lock
    std::vector<std::uint32_t> m_freeFlags; // under the write lock
    std::atomic<unsigned> m_sequence{0};
    std::atomic<Table*> m_table{nullptr};
    std::vector<std::unique_ptr<Table>> m_tables; // every table ever made; the last is current
    std::size_t m_used = 0;                        // live and removed slots of the current table
    void (*m_afterLookup)() = nullptr;
};

} // namespace corvex
