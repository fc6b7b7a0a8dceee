#include "HandleRegistry.h"

#include <cstdint>
#include <new>
#include <thread>

namespace corvex {

namespace {

const void* const kTombstone = reinterpret_cast<const void*>(std::uintptr_t(1));
constexpr std::size_t kNone = ~std::size_t(0);

} // namespace

// A writer owns the table while the sequence is odd: taking it is one compare-and-swap from an even
// value, giving it back one release store.
HandleRegistry::WriteLock::WriteLock(std::atomic<unsigned>& sequence) : m_sequence(sequence)
{
    for (;;) {
        unsigned even = m_sequence.load(std::memory_order_relaxed) & ~1u;
        if (m_sequence.compare_exchange_weak(even, even + 1, std::memory_order_acquire, std::memory_order_relaxed))
            break;
        std::this_thread::yield();
    }
    std::atomic_thread_fence(std::memory_order_release);
}

HandleRegistry::WriteLock::~WriteLock()
{
    m_sequence.store(m_sequence.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

HandleRegistry::HandleRegistry() : m_flagChunks(new std::atomic<std::atomic<unsigned char>*>[kFlagChunks])
{
    for (std::size_t i = 0; i < kFlagChunks; ++i)
        m_flagChunks[i].store(nullptr, std::memory_order_relaxed);
    m_tables.push_back(std::make_unique<Table>(1024));
    m_table.store(m_tables.back().get(), std::memory_order_release);
}

HandleRegistry::~HandleRegistry()
{
    for (std::size_t i = 0; i < kFlagChunks; ++i)
        delete[] m_flagChunks[i].load(std::memory_order_relaxed);
}

// Inline: every lookup runs it.
[[gnu::always_inline]] inline std::size_t HandleRegistry::find(const Table& table, const void* handle)
{
    const std::size_t mask = table.size - 1;
    for (std::size_t i = hash(handle) & mask, probes = 0; probes < table.size; i = (i + 1) & mask, ++probes) {
        const void* h = table.slots[i].handle.load(std::memory_order_relaxed);
        if (h == handle)
            return i;
        if (h == nullptr)
            return kNone;
    }
    return kNone;
}

void HandleRegistry::grow()
{
    Table& old = *m_tables.back();
    struct Entry {
        const void* handle;
        unsigned char kind;
        std::uint32_t flag;
    };
    std::vector<Entry> live;
    for (std::size_t i = 0; i < old.size; ++i) {
        const void* h = old.slots[i].handle.load(std::memory_order_relaxed);
        if (h && h != kTombstone)
            live.push_back({h, old.slots[i].kind.load(std::memory_order_relaxed),
                            old.slots[i].flag.load(std::memory_order_relaxed)});
    }
    // Mostly removed handles: rebuild in place (readers retry); else a table twice the size, the old
    // one kept for readers that may still probe it.
    Table* table = &old;
    if (live.size() * 4 > old.size) {
        m_tables.push_back(std::make_unique<Table>(old.size * 2));
        table = m_tables.back().get();
    } else {
        for (std::size_t i = 0; i < old.size; ++i)
            old.slots[i].handle.store(nullptr, std::memory_order_relaxed);
    }
    const std::size_t mask = table->size - 1;
    for (const Entry& entry : live) {
        std::size_t i = hash(entry.handle) & mask;
        while (table->slots[i].handle.load(std::memory_order_relaxed))
            i = (i + 1) & mask;
        table->slots[i].kind.store(entry.kind, std::memory_order_relaxed);
        table->slots[i].flag.store(entry.flag, std::memory_order_relaxed);
        table->slots[i].handle.store(entry.handle, std::memory_order_relaxed);
    }
    m_used = live.size();
    m_table.store(table, std::memory_order_release);
}

void HandleRegistry::add(const void* handle, HandleKind kind)
{
    WriteLock lock(m_sequence);
    put(handle, kind, 0);
}

std::atomic<unsigned char>& HandleRegistry::addParked(const void* handle, HandleKind kind)
{
    WriteLock lock(m_sequence);
    std::uint32_t index;
    if (!m_freeFlags.empty()) {
        index = m_freeFlags.back();
        m_freeFlags.pop_back();
    } else {
        if (m_flagsMade == kFlagChunk * kFlagChunks)
            throw std::bad_alloc();
        if (m_flagsMade % kFlagChunk == 0) {
            auto* chunk = new std::atomic<unsigned char>[kFlagChunk];
            for (std::size_t i = 0; i < kFlagChunk; ++i)
                chunk[i].store(0, std::memory_order_relaxed);
            m_flagChunks[m_flagsMade / kFlagChunk].store(chunk, std::memory_order_release);
        }
        index = std::uint32_t(m_flagsMade++);
    }
    std::atomic<unsigned char>& flag =
        m_flagChunks[index / kFlagChunk].load(std::memory_order_relaxed)[index % kFlagChunk];
    flag.store(0, std::memory_order_relaxed);
    try {
        put(handle, kind, index + 1);
    } catch (...) {
        m_freeFlags.push_back(index);
        throw;
    }
    return flag;
}

void HandleRegistry::removeParked(const void* handle)
{
    if (!handle || handle == kTombstone)
        return;
    WriteLock lock(m_sequence);
    Table& table = *m_tables.back();
    const std::size_t i = find(table, handle);
    if (i == kNone)
        return;
    const std::uint32_t field = table.slots[i].flag.load(std::memory_order_relaxed);
    if (field != 0) {
        m_freeFlags.push_back(field - 1); // before the slot changes: a failure leaves the registry as it was
        m_flagChunks[(field - 1) / kFlagChunk].load(std::memory_order_relaxed)[(field - 1) % kFlagChunk].store(
            0, std::memory_order_relaxed);
    }
    table.slots[i].flag.store(0, std::memory_order_relaxed);
    table.slots[i].handle.store(kTombstone, std::memory_order_relaxed);
}

void HandleRegistry::put(const void* handle, HandleKind kind, std::uint32_t flag)
{
    if ((m_used + 1) * 2 > m_tables.back()->size)
        grow();
    // A new object's address cannot be live in the table: the first free slot will do.
    Table& table = *m_tables.back();
    const std::size_t mask = table.size - 1;
    std::size_t i = hash(handle) & mask;
    for (;; i = (i + 1) & mask) {
        const void* h = table.slots[i].handle.load(std::memory_order_relaxed);
        if (h == nullptr) {
            ++m_used;
            break;
        }
        if (h == kTombstone)
            break;
    }
    table.slots[i].kind.store(static_cast<unsigned char>(kind), std::memory_order_relaxed);
    table.slots[i].flag.store(flag, std::memory_order_relaxed);
    table.slots[i].handle.store(handle, std::memory_order_relaxed);
}

bool HandleRegistry::remove(const void* handle, HandleKind kind)
{
    if (!handle || handle == kTombstone)
        return false;
    // Fast path without a lock: when no writer ran meanwhile (the sequence is even and unchanged), the
    // slot found was the current one. Two threads releasing the same handle at once is a race of the
    // caller's (one handle is never changed by two threads at once).
    unsigned before = m_sequence.load(std::memory_order_acquire);
    if (!(before & 1u)) {
        Table& table = *m_table.load(std::memory_order_acquire);
        std::size_t i = find(table, handle);
        bool found = i != kNone &&
                     table.slots[i].kind.load(std::memory_order_relaxed) == static_cast<unsigned char>(kind);
        // A handle of addParked: its flag goes back under the lock, below.
        const bool parked = found && table.slots[i].flag.load(std::memory_order_relaxed) != 0;
        found = found && !parked;
        if (m_afterLookup)
            m_afterLookup();
        // Mark the slot only while it still holds the handle: a writer that rebuilt the table in place
        // since the lookup may have put another live handle there. When it no longer does, a writer ran
        // and the locked path below finds the handle where it is now.
        if (found) {
            const void* expected = handle;
            found = table.slots[i].handle.compare_exchange_strong(expected, kTombstone, std::memory_order_acq_rel,
                                                                  std::memory_order_relaxed);
        }
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (!parked && m_sequence.load(std::memory_order_relaxed) == before)
            return found;
        if (found) {
            // A writer ran meanwhile (perhaps copying the table): make sure the current table agrees.
            WriteLock lock(m_sequence);
            Table& current = *m_tables.back();
            std::size_t k = find(current, handle);
            if (k != kNone)
                current.slots[k].handle.store(kTombstone, std::memory_order_relaxed);
            return true;
        }
    }
    WriteLock lock(m_sequence);
    Table& table = *m_tables.back();
    std::size_t i = find(table, handle);
    if (i == kNone || table.slots[i].kind.load(std::memory_order_relaxed) != static_cast<unsigned char>(kind))
        return false;
    const std::uint32_t field = table.slots[i].flag.load(std::memory_order_relaxed);
    if (field != 0) {
        std::atomic<unsigned char>& flag =
            m_flagChunks[(field - 1) / kFlagChunk].load(std::memory_order_relaxed)[(field - 1) % kFlagChunk];
        if (flag.load(std::memory_order_relaxed) == 0)
            return false; // parked: not live
        m_freeFlags.push_back(field - 1);
        flag.store(0, std::memory_order_relaxed);
        table.slots[i].flag.store(0, std::memory_order_relaxed);
    }
    table.slots[i].handle.store(kTombstone, std::memory_order_relaxed);
    return true;
}

bool HandleRegistry::containsProbing(const void* handle, HandleKind kind) const
{
    if (!handle || handle == kTombstone)
        return false;
    for (;;) {
        unsigned before = m_sequence.load(std::memory_order_acquire);
        if (before & 1u) {
            std::this_thread::yield();
            continue;
        }
        const Table& table = *m_table.load(std::memory_order_acquire);
        std::size_t i = find(table, handle);
        bool found = i != kNone && live(table.slots[i], kind);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (m_sequence.load(std::memory_order_relaxed) == before)
            return found;
    }
}

} // namespace corvex
