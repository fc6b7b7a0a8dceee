/*
 * Builds a fresh list of devices at each call, from udev for real USB devices and from a JSON file
 * for simulated ones. Both sources yield the same kind of object, so callers handle them alike.
 * The lab text is parsed in two passes: the first checks the entries and settles their paths, the
 * second needs the complete list to work out which devices share a hub. The only state kept
 * between calls is the last reason why the lab file could not be read, used to avoid repeating a
 * log line.
 */
#include "HardwareScan.h"

#include "Folders.h"
#include "KvDeviceConstants.h"
#include "KvLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <libudev.h>
#include <mutex>
#include <sstream>
#include <strings.h>

namespace kv {

namespace {

// A USB id: 0..0xFFFF, with 0x for hexadecimal.
bool parseId(const std::string& text, int& out)
{
    // For an empty text strtol would stop at the terminating zero and return 0, which would pass
    // as a valid id.
    if (text.empty())
        return false;
    char* end = nullptr;
    // Base 0 follows the prefix: "0x1a2b" gives 6699. The check of the end pointer refuses
    // trailing characters, as in "0x12zz".
    long v = std::strtol(text.c_str(), &end, 0);
    if (*end != '\0' || v < 0 || v > 0xFFFF)
        return false;
    out = static_cast<int>(v);
    return true;
}

// "vendorId" and "productId": a number or a "0x..." text, 0..0xFFFF.
bool readId(const QJsonValue& value, int& out)
{
    // Stays -1 for a missing value or one of another type, so the range check below refuses it.
    long v = -1;
    if (value.isDouble()) {
        const double d = value.toDouble();
        // Refuses fractions: 1.5 becomes 1 when cast and no longer equals the original.
        if (d != static_cast<long>(d))
            return false;
        v = static_cast<long>(d);
    } else if (value.isString()) {
        const std::string text = value.toString().toStdString();
        // Text needs the prefix, so "0x1234" gives 4660 while "1234" is refused; the same value
        // without quotes is read as decimal.
        return (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) && text.size() > 2 && parseId(text, out);
    }
    if (v < 0 || v > 0xFFFF)
        return false;
    out = static_cast<int>(v);
    return true;
}

std::string devicePathFor(int vendor, int product, const std::string& serial)
{
    char ids[64];
    std::snprintf(ids, sizeof ids, "vid_%04x&pid_%04x", vendor, product);
    return std::string("\\\\?\\usb#") + ids + "#" + serial + "#{virtuallab}";
}

} // namespace

std::string HardwareScan::labFilePath()
{
    // A variable that is set but empty counts as not set.
    if (const char* file = std::getenv("LUMEROC_VIRTUAL_LAB"); file && *file)
        return file;
    const QString folder = os::Folders::dataFolder(QStringLiteral(LUMEROC_DEFAULT_DATA_DIR));
    return folder.toStdString() + "/virtuallab/default-lab.json";
}

std::vector<Ref<HardwareDevice>> HardwareScan::parseLab(const std::string& text)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &parseError);
    if (!document.isObject()) {
        KvLogError("[HardwareScan] - lab file: %s\n", parseError.errorString().toUtf8().constData());
        return {};
    }
    // A missing or mistyped "instruments" value becomes an empty array, which lists no devices and
    // logs nothing.
    const QJsonArray instruments = document.object().value(QStringLiteral("instruments")).toArray();
    struct Entry
    {
        std::string serial, name, path, family, seated;
        int vendor = -1, product = -1;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < instruments.size(); ++i) {
        const QJsonObject o = instruments.at(i).toObject();
        Entry e;
        e.family = o.value(QStringLiteral("family")).toString().toStdString();
        e.serial = o.value(QStringLiteral("serial")).toString().toStdString();
        // The family serves as the name when the entry gives none.
        e.name = o.value(QStringLiteral("name")).toString(QString::fromStdString(e.family)).toStdString();
        e.seated = o.value(QStringLiteral("instrument")).toString().toStdString();
        if (e.family.empty() || e.serial.empty() || !readId(o.value(QStringLiteral("vendorId")), e.vendor)
            || !readId(o.value(QStringLiteral("productId")), e.product)) {
            KvLogError("[HardwareScan] - lab file: instruments[%d] needs family, serial, vendorId and productId\n", i);
            continue;
        }
        e.path = o.value(QStringLiteral("devicePath")).toString(QString::fromStdString(devicePathFor(e.vendor, e.product, e.serial))).toStdString();
        // Paths identify devices in lookups, so each may occur once. Letter case is ignored: with
        // equal ids and no path given, the serials S1 and s1 collide.
        bool duplicate = false;
        for (const Entry& other : entries)
            duplicate = duplicate || strcasecmp(other.path.c_str(), e.path.c_str()) == 0;
        if (duplicate) {
            KvLogError("[HardwareScan] - lab file: instruments[%d] repeats a device path; the first one counts\n", i);
            continue;
        }
        entries.push_back(e);
    }
    // A table and the instrument seated in it hang on one hub.
    std::vector<Ref<HardwareDevice>> devices;
    // If table T1 names instrument R1, R1 gets "sim-hub:T1" through the first condition and T1
    // gets the same text through the second, so each is found as the other's sibling. An entry
    // that neither seats nor is seated keeps an empty hub. If several entries match, the last one
    // in the file decides.
    for (const Entry& e : entries) {
        std::string hub;
        for (const Entry& table : entries)
            if (table.seated == e.serial || (&table == &e && !e.seated.empty()))
                hub = "sim-hub:" + table.serial;
        devices.push_back(Ref<HardwareDevice>::adopt(new HardwareDevice(
            e.path, e.name, KvStringGetCString(kKvHardwareDeviceClassUSB), e.vendor, e.product, hub)));
    }
    return devices;
}

std::vector<Ref<HardwareDevice>> HardwareScan::labDevices(std::string* reason)
{
    std::string why;
    std::vector<Ref<HardwareDevice>> devices;
    const std::string path = labFilePath();
    const char* named = std::getenv("LUMEROC_VIRTUAL_LAB");
    std::ifstream file(path);
    if (!file) {
        // A lab file that the environment names must be there; the default one may be missing
        // (no lab installed).
        if (named && *named)
            why = "the virtual lab file \"" + path + "\" named by LUMEROC_VIRTUAL_LAB cannot be read ("
                  + std::strerror(errno) + "): no lab instruments";
    } else {
        std::stringstream text;
        text << file.rdbuf();
        devices = parseLab(text.str());
    }
    // The scan runs at every change: each reason is logged once, until it changes.
    static std::mutex lock;
    static std::string logged;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (why != logged && !why.empty())
            KvLogError("[HardwareScan] - %s\n", why.c_str());
        // Stored even when empty, so after a successful read the same failure is logged again.
        logged = why;
    }
    if (reason)
        *reason = why;
    return devices;
}

std::vector<Ref<HardwareDevice>> HardwareScan::usbDevices()
{
    std::vector<Ref<HardwareDevice>> devices;
    udev* context = udev_new();
    // Without a udev context there are no USB devices to list, but attached still adds the
    // simulated ones.
    if (!context)
        return devices;
    udev_enumerate* enumerate = udev_enumerate_new(context);
    udev_enumerate_add_match_subsystem(enumerate, "usb");
    // The subsystem also contains the interfaces of each device; this property keeps whole devices
    // only.
    udev_enumerate_add_match_property(enumerate, "DEVTYPE", "usb_device");
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry* entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
        // A device can be unplugged between the scan and this call.
        if (!device)
            continue;
        int vendor = 0, product = 0;
        const char* v = udev_device_get_sysattr_value(device, "idVendor");
        const char* p = udev_device_get_sysattr_value(device, "idProduct");
        // The attributes are hexadecimal digits without a prefix. Without the added "0x", "0123"
        // would be read as octal and give 83.
        if (v && p && parseId(std::string("0x") + v, vendor) && parseId(std::string("0x") + p, product)) {
            const char* name = udev_device_get_sysattr_value(device, "product");
            // The parent belongs to the child device and must not be released separately. A root
            // hub has no USB parent and so gets an empty hub.
            udev_device* parent = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
            // The texts are copied into the new object here, because udev's pointers end with the
            // device released below. Without a product text the name is made of the ids, such as
            // "1a2b:0001".
            devices.push_back(Ref<HardwareDevice>::adopt(new HardwareDevice(
                std::string("usb:") + udev_device_get_sysname(device), name ? name : std::string(v) + ":" + p,
                KvStringGetCString(kKvHardwareDeviceClassUSB), vendor, product,
                parent ? std::string(udev_device_get_syspath(parent)) : std::string())));
        }
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumerate);
    udev_unref(context);
    return devices;
}

std::vector<Ref<HardwareDevice>> HardwareScan::attached()
{
    std::vector<Ref<HardwareDevice>> all = usbDevices();
    for (auto& d : labDevices())
        all.push_back(d);
    return all;
}

} // namespace kv
