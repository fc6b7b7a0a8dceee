/*
 * Loads plugin libraries from a directory, reads their properties and calls into them, then checks
 * reference counting for C++ objects. Lookups that find nothing give null, whereas a directory
 * search gives an empty array, so its callers can count the result without a null check.
 */
#include "KvTestHelpers.h"
#include "RefCountable.h"

#include <gtest/gtest.h>

namespace {

using kvtest::Owned;
using kvtest::str;

TEST(Library, LoadsPluginsOfOneExtensionAndReadsTheirProperties)
{
    Owned libraries{KvLibraryCreateLibrariesFromDirectory(str(TEST_PLUGIN_DIR), str("kvdevice"))};
    ASSERT_EQ(KvArrayGetCount((KvArrayRef)libraries.ref), 1u);
    auto library = (KvLibraryRef)KvArrayGetValueAtIndex((KvArrayRef)libraries.ref, 0);
    EXPECT_STREQ(KvStringGetCString(KvLibraryGetFileName(library)), "testplugin.kvdevice");

    Owned info{KvLibraryCopyPropertyForKey(library, str("KvDevicePluginInfo"))};
    // The cast helper takes the type's name as text and gives null for another type, which makes
    // the plain cast on the next line valid.
    ASSERT_NE(__KvDynamicCastHelper(info.ref, "KvArrayRef"), nullptr);
    auto entry = (KvDictionaryRef)KvArrayGetValueAtIndex((KvArrayRef)info.ref, 0);
    EXPECT_EQ(KvNumberGetInteger((KvNumberRef)KvDictionaryGetObjectForCKey(entry, "KvDevicePluginVendorID")), 0x0765);
    EXPECT_EQ(KvLibraryCopyPropertyForKey(library, str("Absent")), nullptr);

    // The pointer comes back untyped, so the signature written here must agree with the plugin's
    // function.
    auto answer = reinterpret_cast<int (*)()>(KvLibraryGetFunctionPtr(library, "TestPluginAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(KvLibraryGetFunctionPtr(library, "NoSuchFunction"), nullptr);
}

TEST(Library, RefusesWhatIsNoLibrary)
{
    EXPECT_EQ(KvLibraryCreate(str("/nonexistent/plugin.kvdevice")), nullptr);
    Owned none{KvLibraryCreateLibrariesFromDirectory(str(TEST_PLUGIN_DIR), str("../kvdevice"))};
    EXPECT_EQ(KvArrayGetCount((KvArrayRef)none.ref), 0u) << "an extension with a separator finds nothing";
    Owned empty{KvLibraryCreateLibrariesFromDirectory(str("/nonexistent"), str("kvdevice"))};
    EXPECT_EQ(KvArrayGetCount((KvArrayRef)empty.ref), 0u);
}

TEST(RefCountable, LastReleaseDeletes)
{
    // Static because a member function of a local class cannot use the automatic variables around
    // it. It is cleared below so that a repeated run starts afresh.
    static bool deleted;
    deleted = false;
    struct Job : TorvaneDevice::RefCountable
    {
        ~Job() override { deleted = true; }
    };
    auto* job = new Job();
    job->retain();
    // A new object already counts 1 for its creator, hence 2 after one retain and two releases to
    // delete it.
    EXPECT_EQ(job->retainCount(), 2);
    job->release();
    EXPECT_FALSE(deleted);
    job->release();
    EXPECT_TRUE(deleted);
}

} // namespace
