/*
 * Follows simulated instruments from a lab's JSON text to the devices and callbacks that a client
 * sees. The LabFile cases parse a text directly or load the lab through labDevices, while the
 * fixture writes a lab file in a temporary home and names it in LUMEROC_VIRTUAL_LAB before a
 * manager starts. The manager reports on another thread, so record appends each event under a lock
 * and the test waits for a number of events before it looks at them. Every later change follows
 * the same order: rewrite the file, rescan, wait.
 */
#include "HardwareScan.h"
#include "KvTestHelpers.h"
#include "ScopedOverride.h"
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

TEST(LabFile, InstrumentsOfTheVirtualLabAndTheirErrors)
{
    // Ids may be hexadecimal texts or JSON numbers: 1893 is 0x0765, so the first two entries share
    // a vendor. 0x1FFFF does not fit in 16 bits, and "765" is a text without the 0x prefix. The
    // raw literal leaves the backslashes to the JSON parser, which reads each pair as one.
    const char* text = R"lab({
  "format": "lumeroc-virtuallab", "version": 1,
  "display": { "ignored": "here" },
  "instruments": [
    { "family": "Spectrel", "serial": "SP-1", "name": "Spectrel (simulated)", "vendorId": "0x0765", "productId": "0x5020" },
    { "family": "Kelt", "serial": "KT-1", "vendorId": 1893, "productId": "0x6003", "instrument": "SP-1",
      "devicePath": "\\\\?\\usb#vid_0765&pid_6003#table#{x}" },
    { "family": "Spectrel", "name": "forgot the ids", "serial": "SP-2" },
    { "family": "Spectrel", "serial": "SP-3", "vendorId": "0x1FFFF", "productId": 1 },
    { "family": "Spectrel", "serial": "SP-4", "vendorId": "765", "productId": 1 },
    { "family": "Spectrel", "serial": "SP-1", "vendorId": "0x0765", "productId": "0x5020" }
  ]
})lab";
    auto devices = kv::HardwareScan::parseLab(text);
    // The check has to stop the test, because the lines below index both devices.
    ASSERT_EQ(devices.size(), 2u) << "missing ids, ids out of range, decimal texts and a repeated path are skipped";
    // Without a devicePath the path is made from the ids as four hexadecimal digits and the
    // serial. The last entry has the same ids and serial as this one, so it arrives at the same
    // path and is dropped as a repeat.
    EXPECT_EQ(devices[0]->path(), "\\\\?\\usb#vid_0765&pid_5020#SP-1#{virtuallab}") << "the lab's default path";
    EXPECT_STREQ(KvStringGetCString((KvStringRef)devices[0]->name()), "Spectrel (simulated)");
    EXPECT_EQ(devices[0]->vendorId(), 0x0765);
    EXPECT_EQ(devices[0]->productId(), 0x5020);
    EXPECT_STREQ(KvStringGetCString((KvStringRef)devices[0]->deviceClass()), "USB");
    EXPECT_EQ(devices[1]->path(), "\\\\?\\usb#vid_0765&pid_6003#table#{x}") << "the lab's own path";
    EXPECT_STREQ(KvStringGetCString((KvStringRef)devices[1]->name()), "Kelt") << "the family names a nameless instrument";
    EXPECT_EQ(devices[1]->vendorId(), 1893);
    // Checked first because two empty hubs would also compare equal below. The link comes from the
    // Kelt's "instrument" field, which names the serial SP-1.
    EXPECT_FALSE(devices[0]->hub().empty());
    EXPECT_EQ(devices[0]->hub(), devices[1]->hub()) << "a table and its seated instrument are siblings";

    EXPECT_TRUE(kv::HardwareScan::parseLab("not json").empty());
}

TEST(LabFile, TheShippedLabListsItsInstruments)
{
    // The test environment points LUMEROC_DATA_DIR at the project's data folder.
    auto devices = kv::HardwareScan::labDevices();
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0]->path(), "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}");
    EXPECT_TRUE(devices[0]->hub().empty()) << "the free instrument has no siblings";
}

TEST(LabFile, AMissingLabFileThatTheEnvironmentNamesListsNoInstrumentsWithTheReason)
{
    const std::string missing = "/nonexistent/lumeroc/lab.json";
    // Kept in a named variable so that the override lasts until the test ends; a temporary would
    // be gone before labDevices reads the environment.
    const auto variable = lumeroc::test::scopedEnvironment("LUMEROC_VIRTUAL_LAB", QByteArray::fromStdString(missing));
    std::string reason;
    EXPECT_TRUE(kv::HardwareScan::labDevices(&reason).empty());
    EXPECT_NE(reason.find(missing), std::string::npos) << reason;
    EXPECT_NE(reason.find("LUMEROC_VIRTUAL_LAB"), std::string::npos) << reason;
    EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
}

// Records the hardware manager's callbacks, which arrive on the library's thread.
struct Reports
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> events;
    // Waits for n events in total since the start, not for n new ones. The condition is tested
    // before the first wait, so an event that came earlier still counts, and a wakeup without
    // enough events goes back to waiting. After 20 seconds it returns false, so a report that
    // never comes fails the test instead of hanging it.
    bool waitForCount(size_t n)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return events.size() >= n; });
    }
};

// The context must be the Reports pointer given at registration, as the cast cannot check it. An
// event reads like "matched sim:spectrel-1".
void record(const char* what, KvHardwareDeviceRef device, void* context)
{
    auto* reports = static_cast<Reports*>(context);
    // Owned holds the path until the function returns, by which time its text has been copied into
    // the event.
    Owned path{KvHardwareDeviceCopyPath(device)};
    std::lock_guard<std::mutex> guard(reports->lock);
    reports->events.push_back(std::string(what) + " " + KvStringGetCString((KvStringRef)path.ref));
    reports->changed.notify_all();
}

class HardwareManagerTest : public lumeroc::test::TempHomeTest
{
protected:
    // A Spectrel seated in a Kelt table, and an instrument of another maker; the Spectrel only
    // while it is plugged in.
    void writeLab(bool spectrelAttached)
    {
        // Opening the stream empties the file, so each call replaces the whole lab. The stream
        // closes on return, which puts the full text on disk before a caller rescans.
        std::ofstream out(lab);
        out << R"({ "instruments": [ )";
        // The entry carries its own trailing comma, so the JSON stays valid with and without it.
        // The Kelt goes on naming spectrel-1 even while that instrument is absent.
        if (spectrelAttached)
            out << R"({ "family": "Spectrel", "serial": "spectrel-1", "vendorId": "0x0765", "productId": "0x5020", "devicePath": "sim:spectrel-1" }, )";
        out << R"({ "family": "Kelt", "serial": "kelt-1", "vendorId": "0x0765", "productId": "0x6003", "instrument": "spectrel-1", "devicePath": "sim:kelt-1" },
                    { "family": "Other", "serial": "glimra-1", "vendorId": "0x0971", "productId": "0x2007", "devicePath": "sim:glimra-1" } ] })";
    }

    // Must stay above labVariable: members are initialised in the order of their declaration, and
    // the variable takes its value from this path.
    const std::string lab = home.filePath("lab.json").toStdString();
    const lumeroc::test::ScopedOverride<QByteArray> labVariable =
        lumeroc::test::scopedEnvironment("LUMEROC_VIRTUAL_LAB", QByteArray::fromStdString(lab));
};

TEST_F(HardwareManagerTest, ReportsMatchingSimulatedDevicesAsTheyComeAndGo)
{
    writeLab(true);
    Reports reports;
    KvHardwareManagerRef manager = KvHardwareManagerCreate();
    // Lambdas without captures convert to the plain function pointers of the C interface, so the
    // Reports object travels as the context. It is declared before the manager and has to outlive
    // its callbacks.
    KvHardwareManagerRegisterCallbacks(
        manager, [](KvHardwareManagerRef, KvHardwareDeviceRef d, void* c) { record("matched", d, c); },
        [](KvHardwareManagerRef, KvHardwareDeviceRef d, void* c) { record("removed", d, c); }, &reports);
    Owned criteria{KvDictionaryCreate()};
    Owned vendor{KvNumberCreateWithInteger(0x0765)}, product{KvNumberCreateWithInteger(0x5020)};
    // The vendor alone would match two devices, since the Kelt is 0x0765 as well; the product id
    // 0x5020 singles out the Spectrel.
    KvDictionarySetObjectForKey((KvDictionaryRef)criteria.ref, kKvHardwareVendorID, vendor.ref);
    KvDictionarySetObjectForKey((KvDictionaryRef)criteria.ref, kKvHardwareProductID, product.ref);
    KvDictionarySetObjectForKey((KvDictionaryRef)criteria.ref, kKvHardwareDeviceClass, kKvHardwareDeviceClassUSB);
    KvHardwareManagerSetDeviceMatchingCriteria(manager, (KvDictionaryRef)criteria.ref);

    ASSERT_TRUE(KvHardwareManagerOpen(manager));
    ASSERT_TRUE(reports.waitForCount(1));
    EXPECT_EQ(reports.events[0], "matched sim:spectrel-1") << "only the device that matches the criteria";
    Owned devices{KvHardwareManagerCopyDevices(manager)};
    EXPECT_EQ(KvArrayGetCount((KvArrayRef)devices.ref), 1u);
    // A Get call lends its reference, so this one is not wrapped in Owned as the results of Copy
    // and Create calls are.
    KvHardwareDeviceRef spectrel = KvHardwareManagerGetDeviceWithPath(manager, str("sim:spectrel-1"));
    ASSERT_NE(spectrel, nullptr);
    EXPECT_EQ(KvHardwareManagerGetDeviceWithPath(manager, str("sim:kelt-1")), nullptr) << "not matched";

    // The spectrophotometer is mounted in the scanning table: its sibling on the same hub.
    Owned keltInfo{KvDictionaryCreate()};
    Owned keltProduct{KvNumberCreateWithInteger(0x6003)};
    KvDictionarySetObjectForKey((KvDictionaryRef)keltInfo.ref, kKvHardwareVendorID, vendor.ref);
    KvDictionarySetObjectForKey((KvDictionaryRef)keltInfo.ref, kKvHardwareProductID, keltProduct.ref);
    // The search needs no device class, just the two ids, and it finds the Kelt although the
    // manager's criteria leave that device out.
    Owned sibling{KvHardwareDeviceCopyFirstSiblingWithInfo(spectrel, (KvDictionaryRef)keltInfo.ref)};
    ASSERT_NE(sibling.ref, nullptr);
    EXPECT_EQ(KvHardwareDeviceGetProductID((KvHardwareDeviceRef)sibling.ref), 0x6003);
    Owned glimra{KvHardwareDeviceCreateWithPath(str("sim:glimra-1"))};
    ASSERT_NE(glimra.ref, nullptr) << "any attached device resolves by path";
    EXPECT_EQ(KvHardwareDeviceCopyFirstSiblingWithInfo((KvHardwareDeviceRef)glimra.ref, (KvDictionaryRef)keltInfo.ref), nullptr);
    EXPECT_EQ(KvHardwareDeviceCreateWithPath(str("sim:nothing")), nullptr);

    // Unplugged in the lab: reported as removed.
    writeLab(false);
    // The wait that follows each rescan matters: if the file were rewritten at once, the Spectrel
    // could be back before its absence was noticed.
    KvHardwareManagerRescan(manager);
    ASSERT_TRUE(reports.waitForCount(2));
    EXPECT_EQ(reports.events[1], "removed sim:spectrel-1");
    // Plugged in again.
    writeLab(true);
    KvHardwareManagerRescan(manager);
    ASSERT_TRUE(reports.waitForCount(3));
    EXPECT_EQ(reports.events[2], "matched sim:spectrel-1");

    // Closed while reports still exists, because the callbacks hold its address.
    KvHardwareManagerClose(manager);
    KvRelease(manager);
}

} // namespace
