#include "HardwareScan.h"
#include "KvTestHelpers.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using kvtest::Owned;
using kvtest::str;

TEST(LabFile, DeclaredDevicesAndTheirErrors)
{
    const char* text = R"(# a lab with two instruments and some mistakes
[display main]
Name = not an instrument
[device spectrel-1]
Name = Spectrel (simulated)
VendorID = 0x0765
ProductID = 0x5020
Hub = table-1
[device kelt-1]
VendorID = 1893
ProductID = 0x6003
Hub = table-1
[device unplugged]
VendorID = 1
ProductID = 2
Attached = false
[device no-ids]
Name = forgot the ids
[device bad-vendor]
VendorID = 0x1FFFF
ProductID = 1
[device ../escape]
VendorID = 1
ProductID = 1
[device spectrel-1]
VendorID = 9
ProductID = 9
)";
    auto devices = kv::HardwareScan::parseLab(text);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0]->path(), "sim:spectrel-1");
    EXPECT_STREQ(KvStringGetCString((KvStringRef)devices[0]->name()), "Spectrel (simulated)");
    EXPECT_EQ(devices[0]->vendorId(), 0x0765);
    EXPECT_EQ(devices[0]->productId(), 0x5020);
    EXPECT_STREQ(KvStringGetCString((KvStringRef)devices[0]->deviceClass()), "USB");
    EXPECT_EQ(devices[1]->path(), "sim:kelt-1");
    EXPECT_STREQ(KvStringGetCString((KvStringRef)devices[1]->name()), "kelt-1") << "the id names a nameless device";
    EXPECT_EQ(devices[1]->vendorId(), 1893);
    EXPECT_EQ(devices[0]->hub(), devices[1]->hub());
}

// Records the hardware manager's callbacks, which arrive on the library's thread.
struct Reports
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> events;
    bool waitForCount(size_t n)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return events.size() >= n; });
    }
};

void record(const char* what, KvHardwareDeviceRef device, void* context)
{
    auto* reports = static_cast<Reports*>(context);
    Owned path{KvHardwareDeviceCopyPath(device)};
    std::lock_guard<std::mutex> guard(reports->lock);
    reports->events.push_back(std::string(what) + " " + KvStringGetCString((KvStringRef)path.ref));
    reports->changed.notify_all();
}

class HardwareManagerTest : public lumeroc::test::TempHomeTest
{
protected:
    HardwareManagerTest()
    {
        lab = home.filePath("virtual-lab.conf").toStdString();
        ::setenv("LUMEROC_LAB_FILE", lab.c_str(), 1);
    }
    ~HardwareManagerTest() override { ::unsetenv("LUMEROC_LAB_FILE"); }

    void writeLab(bool spectrelAttached)
    {
        std::ofstream(lab) << "[device spectrel-1]\nVendorID = 0x0765\nProductID = 0x5020\nHub = table-1\nAttached = "
                           << (spectrelAttached ? "true" : "false")
                           << "\n[device kelt-1]\nVendorID = 0x0765\nProductID = 0x6003\nHub = table-1\n"
                              "[device glimra-1]\nVendorID = 0x0971\nProductID = 0x2007\n";
    }

    std::string lab;
};

TEST_F(HardwareManagerTest, ReportsMatchingSimulatedDevicesAsTheyComeAndGo)
{
    writeLab(true);
    Reports reports;
    KvHardwareManagerRef manager = KvHardwareManagerCreate();
    KvHardwareManagerRegisterCallbacks(
        manager, [](KvHardwareManagerRef, KvHardwareDeviceRef d, void* c) { record("matched", d, c); },
        [](KvHardwareManagerRef, KvHardwareDeviceRef d, void* c) { record("removed", d, c); }, &reports);
    Owned criteria{KvDictionaryCreate()};
    Owned vendor{KvNumberCreateWithInteger(0x0765)}, product{KvNumberCreateWithInteger(0x5020)};
    KvDictionarySetObjectForKey((KvDictionaryRef)criteria.ref, kKvHardwareVendorID, vendor.ref);
    KvDictionarySetObjectForKey((KvDictionaryRef)criteria.ref, kKvHardwareProductID, product.ref);
    KvDictionarySetObjectForKey((KvDictionaryRef)criteria.ref, kKvHardwareDeviceClass, kKvHardwareDeviceClassUSB);
    KvHardwareManagerSetDeviceMatchingCriteria(manager, (KvDictionaryRef)criteria.ref);

    ASSERT_TRUE(KvHardwareManagerOpen(manager));
    ASSERT_TRUE(reports.waitForCount(1));
    EXPECT_EQ(reports.events[0], "matched sim:spectrel-1") << "only the device that matches the criteria";
    Owned devices{KvHardwareManagerCopyDevices(manager)};
    EXPECT_EQ(KvArrayGetCount((KvArrayRef)devices.ref), 1u);
    KvHardwareDeviceRef spectrel = KvHardwareManagerGetDeviceWithPath(manager, str("sim:spectrel-1"));
    ASSERT_NE(spectrel, nullptr);
    EXPECT_EQ(KvHardwareManagerGetDeviceWithPath(manager, str("sim:kelt-1")), nullptr) << "not matched";

    // The spectrophotometer is mounted in the scanning table: its sibling on the same hub.
    Owned keltInfo{KvDictionaryCreate()};
    Owned keltProduct{KvNumberCreateWithInteger(0x6003)};
    KvDictionarySetObjectForKey((KvDictionaryRef)keltInfo.ref, kKvHardwareVendorID, vendor.ref);
    KvDictionarySetObjectForKey((KvDictionaryRef)keltInfo.ref, kKvHardwareProductID, keltProduct.ref);
    Owned sibling{KvHardwareDeviceCopyFirstSiblingWithInfo(spectrel, (KvDictionaryRef)keltInfo.ref)};
    ASSERT_NE(sibling.ref, nullptr);
    EXPECT_EQ(KvHardwareDeviceGetProductID((KvHardwareDeviceRef)sibling.ref), 0x6003);
    Owned glimra{KvHardwareDeviceCreateWithPath(str("sim:glimra-1"))};
    ASSERT_NE(glimra.ref, nullptr) << "any attached device resolves by path";
    EXPECT_EQ(KvHardwareDeviceCopyFirstSiblingWithInfo((KvHardwareDeviceRef)glimra.ref, (KvDictionaryRef)keltInfo.ref), nullptr);
    EXPECT_EQ(KvHardwareDeviceCreateWithPath(str("sim:nothing")), nullptr);

    // Unplugged in the lab: reported as removed.
    writeLab(false);
    KvHardwareManagerRescan(manager);
    ASSERT_TRUE(reports.waitForCount(2));
    EXPECT_EQ(reports.events[1], "removed sim:spectrel-1");
    // Plugged in again.
    writeLab(true);
    KvHardwareManagerRescan(manager);
    ASSERT_TRUE(reports.waitForCount(3));
    EXPECT_EQ(reports.events[2], "matched sim:spectrel-1");

    KvHardwareManagerClose(manager);
    KvRelease(manager);
}

} // namespace
