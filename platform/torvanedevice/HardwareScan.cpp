#include "HardwareScan.h"

#include "KvDeviceConstants.h"
#include "KvLog.h"

#include "TextTrim.h"

#include <cstdlib>
#include <fstream>
#include <libudev.h>
#include <sstream>
#include <strings.h>

namespace kv {

namespace {

bool parseId(const std::string& text, int& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 0);
    if (*end != '\0' || v < 0 || v > 0xFFFF)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool validId(const std::string& id)
{
    if (id.empty() || id == "." || id == "..")
        return false;
    for (char c : id)
        if (!(isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
            return false;
    return true;
}

struct LabSection
{
    std::string id;
    int line = 0;
    std::string name, deviceClass = "USB", hub;
    int vendor = -1, product = -1;
    bool attached = true;
    bool bad = false;
};

} // namespace

std::string HardwareScan::labFilePath()
{
    if (const char* file = std::getenv("LUMEROC_LAB_FILE"); file && *file)
        return file;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::string(config) + "/lumeroc/virtual-lab.conf";
    if (const char* home = std::getenv("HOME"))
        return std::string(home) + "/.config/lumeroc/virtual-lab.conf";
    return {};
}

std::vector<Ref<HardwareDevice>> HardwareScan::parseLab(const std::string& text)
{
    std::vector<LabSection> sections;
    LabSection* current = nullptr;
    bool inDevice = false;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        if (line.front() == '[') {
            current = nullptr;
            inDevice = false;
            if (line.back() != ']') {
                KvLogError("[HardwareScan] - lab file line %d: bad section header\n", number);
                continue;
            }
            std::istringstream header(line.substr(1, line.size() - 2));
            std::string kind, id;
            header >> kind >> id;
            if (kind != "device")
                continue;   // the lab's other sections
            inDevice = true;
            LabSection section;
            section.id = id;
            section.line = number;
            sections.push_back(section);
            current = &sections.back();
            if (!validId(id)) {
                KvLogError("[HardwareScan] - lab file line %d: bad device id \"%s\"\n", number, id.c_str());
                current->bad = true;
            }
            continue;
        }
        if (!inDevice || !current)
            continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            KvLogError("[HardwareScan] - lab file line %d: expected key = value\n", number);
            current->bad = true;
            continue;
        }
        std::string key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
        if (key == "Name") {
            current->name = value;
        } else if (key == "VendorID" || key == "ProductID") {
            int id;
            if (!parseId(value, id)) {
                KvLogError("[HardwareScan] - lab file line %d: bad %s \"%s\"\n", number, key.c_str(), value.c_str());
                current->bad = true;
            } else {
                (key == "VendorID" ? current->vendor : current->product) = id;
            }
        } else if (key == "Class") {
            current->deviceClass = value;
        } else if (key == "Hub") {
            current->hub = value;
        } else if (key == "Attached") {
            current->attached = strcasecmp(value.c_str(), "false") != 0 && value != "0";
        }
    }
    std::vector<Ref<HardwareDevice>> devices;
    for (const LabSection& s : sections) {
        if (!s.bad && (s.vendor < 0 || s.product < 0)) {
            KvLogError("[HardwareScan] - lab device \"%s\" (line %d) needs VendorID and ProductID\n", s.id.c_str(), s.line);
            continue;
        }
        if (s.bad || !s.attached)
            continue;
        bool duplicate = false;
        for (const auto& d : devices)
            duplicate = duplicate || d->path() == "sim:" + s.id;
        if (duplicate) {
            KvLogError("[HardwareScan] - lab device \"%s\" is declared twice; the first one counts\n", s.id.c_str());
            continue;
        }
        devices.push_back(Ref<HardwareDevice>::adopt(new HardwareDevice(
            "sim:" + s.id, s.name.empty() ? s.id : s.name, s.deviceClass, s.vendor, s.product,
            s.hub.empty() ? std::string() : "sim-hub:" + s.hub)));
    }
    return devices;
}

std::vector<Ref<HardwareDevice>> HardwareScan::labDevices()
{
    std::string path = labFilePath();
    if (path.empty())
        return {};
    std::ifstream file(path);
    if (!file)
        return {};
    std::stringstream text;
    text << file.rdbuf();
    return parseLab(text.str());
}

std::vector<Ref<HardwareDevice>> HardwareScan::usbDevices()
{
    std::vector<Ref<HardwareDevice>> devices;
    udev* context = udev_new();
    if (!context)
        return devices;
    udev_enumerate* enumerate = udev_enumerate_new(context);
    udev_enumerate_add_match_subsystem(enumerate, "usb");
    udev_enumerate_add_match_property(enumerate, "DEVTYPE", "usb_device");
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry* entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
        if (!device)
            continue;
        int vendor = 0, product = 0;
        const char* v = udev_device_get_sysattr_value(device, "idVendor");
        const char* p = udev_device_get_sysattr_value(device, "idProduct");
        if (v && p && parseId(std::string("0x") + v, vendor) && parseId(std::string("0x") + p, product)) {
            const char* name = udev_device_get_sysattr_value(device, "product");
            udev_device* parent = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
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
