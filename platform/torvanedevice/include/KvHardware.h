#pragma once
// Device-services library: the hardware manager.
//
// A hardware manager watches for attached devices that match its criteria and reports each one's
// arrival and removal through callbacks, on the device centre's run loop (the library's thread).
// Two sources of devices:
//   - real USB devices, found and followed through udev (class kKvHardwareDeviceClassUSB, path
//     "usb:<bus port path>", e.g. "usb:1-4.2"; siblings are devices on the same hub);
//   - simulated instruments of the virtual lab (platform/instruments/virtuallab/README.md): the
//     "instruments" of the lab file ($LUMEROC_VIRTUAL_LAB, else virtuallab/default-lab.json in the
//     data folder $LUMEROC_DATA_DIR), each with its "devicePath" (default
//     "\\?\usb#vid_VVVV&pid_PPPP#SERIAL#{virtuallab}"), "name", "vendorId" and "productId";
//     a scanning table and the instrument seated in it are siblings.
//
// The lab file is read again by KvHardwareManagerRescan, and whenever it changes while the manager
// is open; instruments that appear or disappear are reported like USB arrivals and removals.

#include "KvValues.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct __KvHardwareManager* KvHardwareManagerRef;
typedef struct __KvHardwareDevice* KvHardwareDeviceRef;
typedef void (*KvHardwareManagerCallBack)(KvHardwareManagerRef manager, KvHardwareDeviceRef device, void* context);

KvHardwareManagerRef KvHardwareManagerCreate(void);
void KvHardwareManagerRegisterCallbacks(KvHardwareManagerRef manager, KvHardwareManagerCallBack matched,
                                        KvHardwareManagerCallBack removed, void* context);
// One criteria dictionary, or an array of them; a device matches a dictionary when every key it
// holds (kKvHardwareVendorID and kKvHardwareProductID numbers, kKvHardwareDeviceClass text) is
// equal, and matches the manager when it matches any of them.
void KvHardwareManagerSetDeviceMatchingCriteria(KvHardwareManagerRef manager, KvDictionaryRef criteria);
void KvHardwareManagerSetDeviceMultipleMatchingCriteria(KvHardwareManagerRef manager, KvArrayRef criteria);
// Starts watching: every matching device attached now is reported at once (on the library's
// thread), later ones as they come. Closing stops the reports and forgets the devices.
int KvHardwareManagerOpen(KvHardwareManagerRef manager);
void KvHardwareManagerClose(KvHardwareManagerRef manager);
void KvHardwareManagerRescan(KvHardwareManagerRef manager);
// The matching attached devices (owned array) and one of them by path (borrowed, or null).
KvArrayRef KvHardwareManagerCopyDevices(KvHardwareManagerRef manager);
KvHardwareDeviceRef KvHardwareManagerGetDeviceWithPath(KvHardwareManagerRef manager, KvStringRef path);

// Any attached device by its path (owned), or null.
KvHardwareDeviceRef KvHardwareDeviceCreateWithPath(KvStringRef path);
KvStringRef KvHardwareDeviceCopyPath(KvHardwareDeviceRef device);
KvStringRef KvHardwareDeviceGetName(KvHardwareDeviceRef device);
KvStringRef KvHardwareDeviceGetDeviceClass(KvHardwareDeviceRef device);
int KvHardwareDeviceGetVendorID(KvHardwareDeviceRef device);
int KvHardwareDeviceGetProductID(KvHardwareDeviceRef device);
// The first other attached device on the same hub that matches info (a criteria dictionary), owned.
KvHardwareDeviceRef KvHardwareDeviceCopyFirstSiblingWithInfo(KvHardwareDeviceRef device, KvDictionaryRef info);

#ifdef __cplusplus
}
#endif
