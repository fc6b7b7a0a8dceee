#pragma once

#include "Corvex.h"

#include <memory>
#include <mutex>

// Owns the engine's display-profile object of a profiling run and makes its hand-over to the
// profile-creation thread explicit. The pages use the object on the GUI thread; while the build
// thread holds a lease, object() answers null (no page may touch it) and a release waits for the
// lease to end, so the object is neither changed under the build nor freed beneath it.
class DisplayProfileObjectHolder
{
public:
    // The build thread's hold on the object; the object returns to the pages when it is destroyed.
    class Lease
    {
    public:
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        KvDisplayProfileObjectRef object() const { return m_object; }

    private:
        friend class DisplayProfileObjectHolder;
        Lease(DisplayProfileObjectHolder& holder, KvDisplayProfileObjectRef object);
        DisplayProfileObjectHolder& m_holder;
        KvDisplayProfileObjectRef m_object;
    };

    DisplayProfileObjectHolder() = default;
    ~DisplayProfileObjectHolder();
    DisplayProfileObjectHolder(const DisplayProfileObjectHolder&) = delete;
    DisplayProfileObjectHolder& operator=(const DisplayProfileObjectHolder&) = delete;

    // The object for the pages; null when there is none or it is lent to the build thread.
    KvDisplayProfileObjectRef object() const;
    bool isLent() const;
    // Takes an object over; false (and the object is released) while the held one is lent.
    bool adopt(KvDisplayProfileObjectRef object);
    // Releases the object now, or when the lease ends if it is lent.
    void release();
    // Lends the object to the build thread; null when there is none or it is lent already.
    std::unique_ptr<Lease> lend();

private:
    void giveBack();

    mutable std::mutex m_lock;
    KvDisplayProfileObjectRef m_object = nullptr;
    bool m_lent = false;
    bool m_releaseWhenBack = false;
};
