/*
 * Checks who owns a reference as KvHolder objects adopt, retain, move, release and reset it. Each
 * test reads the retain count through a Witness, which holds one reference throughout, so a count
 * of 2 means that one more is held elsewhere and 1 means that it was given back.
 */
#include "KvHolder.h"
#include "KvTestHelpers.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Each case keeps a reference of its own to the object (the witness), so counts can be read after
// the holders under test are gone.
struct Witness
{
    KvStringRef ref = KvStringCreateWithCString("held");
    ~Witness() { KvRelease(ref); }
    long count() const { return KvGetRetainCount(ref); }
};

TEST(Holder, AdoptTakesOverAndRetainAddsOneReference)
{
    struct Case
    {
        const char* how;
        bool adopt;
        long whileHeld;   // the witness counts 1
    };
    // Both ways end at 2 by different routes. For "adopt" the KvRetain below raises the count and
    // the holder takes that reference over; for "retain" the bare pointer is passed and
    // KvRetainHeld adds the reference.
    for (const Case& c : {Case{"adopt", true, 2}, Case{"retain", false, 2}}) {
        Witness w;
        {
            // What a Create call would have handed over: one reference for the holder to adopt.
            KvStringRef handedOver = c.adopt ? static_cast<KvStringRef>(const_cast<void*>(KvRetain(w.ref))) : w.ref;
            KvHolder<KvStringRef> held = c.adopt ? KvAdopt(handedOver) : KvRetainHeld(handedOver);
            EXPECT_EQ(held.get(), w.ref) << c.how;
            EXPECT_EQ(w.count(), c.whileHeld) << c.how;
        }
        EXPECT_EQ(w.count(), 1) << c.how << ": the holder gave back exactly what it held";
    }
}

TEST(Holder, MovesHandOverWithoutTouchingTheCount)
{
    Witness w, other;
    // Makes the reference that first adopts. Without it the holder and the witness would both
    // release the same one.
    KvRetain(w.ref);
    KvHolder<KvStringRef> first = KvAdopt(w.ref);
    KvHolder<KvStringRef> second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), w.ref);
    EXPECT_EQ(w.count(), 2);

    KvHolder<KvStringRef> third = KvRetainHeld(other.ref);
    EXPECT_EQ(other.count(), 2);
    third = std::move(second);
    EXPECT_EQ(other.count(), 1) << "the target's earlier reference is released";
    EXPECT_EQ(w.count(), 2);
    EXPECT_FALSE(second);

    KvHolder<KvStringRef>& alias = third;
    // An assignment that released its target before taking the source would lose the reference
    // here, and the count would fall to 1.
    third = std::move(alias);
    EXPECT_EQ(third.get(), w.ref) << "moving into itself keeps the reference";
    EXPECT_EQ(w.count(), 2);
    third.reset();
    EXPECT_EQ(w.count(), 1);
}

TEST(Holder, ReleaseHandsOwnershipToTheCallerAndResetReplaces)
{
    Witness w, next;
    KvStringRef handed;
    {
        KvHolder<KvStringRef> held = KvRetainHeld(w.ref);
        handed = held.release();
        EXPECT_FALSE(held);
    }
    EXPECT_EQ(handed, w.ref);
    EXPECT_EQ(w.count(), 2) << "the holder's end leaves a released reference alone";
    KvRelease(handed);

    KvHolder<KvStringRef> held = KvRetainHeld(w.ref);
    // reset adopts what it is given, so the KvRetain supplies the reference: next goes from 1 to 2
    // while w drops from 2 to 1.
    held.reset(static_cast<KvStringRef>(const_cast<void*>(KvRetain(next.ref))));
    EXPECT_EQ(w.count(), 1);
    EXPECT_EQ(next.count(), 2);
    EXPECT_EQ(held.get(), next.ref);
    held.reset();
    EXPECT_EQ(next.count(), 1);

    KvHolder<KvArrayRef> none = KvAdopt<KvArrayRef>(nullptr);   // a failed Create
    EXPECT_FALSE(none);
}

} // namespace
