/*
 * Keeps one engine object and lends it to one user at a time. lend() marks it as lent, the Lease
 * destructor calls giveBack(), and a release() made in between is carried out then. The mutex
 * guards the pointer and both flags; adopt(), release() and giveBack() call the engine's release
 * after unlocking.
 */
#include "DisplayProfileObjectHolder.h"

DisplayProfileObjectHolder::Lease::Lease(DisplayProfileObjectHolder& holder, KvDisplayProfileObjectRef object)
    : m_holder(holder), m_object(object)
{
}

DisplayProfileObjectHolder::Lease::~Lease()
{
    m_holder.giveBack();
}

DisplayProfileObjectHolder::~DisplayProfileObjectHolder()
{
    // A lease must not outlive its holder; the object is freed here in any case.
    KvDisplayProfileObjectRefRelease(m_object);
}

KvDisplayProfileObjectRef DisplayProfileObjectHolder::object() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // The answer holds for the moment of the call, so ask again instead of keeping the pointer
    // across a lend().
    return m_lent ? nullptr : m_object;
}

bool DisplayProfileObjectHolder::isLent() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lent;
}

bool DisplayProfileObjectHolder::adopt(KvDisplayProfileObjectRef object)
{
    KvDisplayProfileObjectRef previous = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Adopting the held object again must do nothing; going on would release the very object
        // that stays in m_object.
        if (object == m_object && !m_lent)
            return true;
        if (m_lent) {
            previous = object;   // refused: the caller's object is not kept
        } else {
            previous = m_object;
            m_object = object;
        }
    }
    KvDisplayProfileObjectRefRelease(previous);
    return previous != object;
}

void DisplayProfileObjectHolder::release()
{
    KvDisplayProfileObjectRef released = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_lent) {
            // Only noted here; giveBack() does the release.
            m_releaseWhenBack = true;
            return;
        }
        released = m_object;
        m_object = nullptr;
    }
    KvDisplayProfileObjectRefRelease(released);
}

std::unique_ptr<DisplayProfileObjectHolder::Lease> DisplayProfileObjectHolder::lend()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_object || m_lent)
        return nullptr;
    // Set under the same lock as the check, so two callers cannot both get a lease.
    m_lent = true;
    // The Lease constructor is private, which rules out std::make_unique.
    return std::unique_ptr<Lease>(new Lease(*this, m_object));
}

void DisplayProfileObjectHolder::giveBack()
{
    KvDisplayProfileObjectRef released = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lent = false;
        if (m_releaseWhenBack) {
            released = m_object;
            m_object = nullptr;
            // Reset so that the next adopted object is not released after its first lease.
            m_releaseWhenBack = false;
        }
    }
    KvDisplayProfileObjectRefRelease(released);
}
