/* The USB-to-I2C bridge library (libi2cbridge.so): the seven entry points the display calibration
 * library binds by name, over the virtual lab's simulated monitor and Linux i2c-dev.
 *
 * Devices, in this order: the lab's monitor (when the lab file has "display.monitor"), then every
 * connected DRM connector with a DDC bus (/sys/class/drm/card*-* with a "ddc" link or an i2c-N
 * folder), reached as /dev/i2c-N. AvailableDevices lists them again each time it is called. The
 * lab's monitor is reached through the lab's side of the bus, liblabmonitor.so, which the bridge
 * loads from its own folder; without it the bridge lists no lab monitor.
 * Reads and writes go to the device opened last; addresses are the 8-bit bus form (0x6E/0x6F for
 * DDC/CI at 0x37, 0xA0/0xA1 for the EDID at 0x50). Plain C, usable from C. */
#ifndef LUMEROC_I2CBRIDGE_H
#define LUMEROC_I2CBRIDGE_H

#ifdef __cplusplus
extern "C" {
#endif

#define I2CBRIDGE_EXPORT __attribute__((visibility("default")))

/* Number of devices present (the list is made again at each call). */
I2CBRIDGE_EXPORT unsigned int AvailableDevices(void);
/* Writes a description of an open device ("lab:SERIAL" or "/dev/i2c-N") into text; 1 on success. */
I2CBRIDGE_EXPORT int GetHIDDev(unsigned int handle, char* text, unsigned int size);
/* Accepted for any open device; i2c-dev runs at the bus's own speed. 1 on success. */
I2CBRIDGE_EXPORT int SetBusSpeed(unsigned int handle, int speedCode);
/* A handle for the device of that index, 0 when there is none or it cannot be opened. */
I2CBRIDGE_EXPORT unsigned int OpenDevice(unsigned int index);
/* 1 when the handle was open and is closed now, 0 otherwise. */
I2CBRIDGE_EXPORT int CloseDevice(unsigned int handle);
/* Reads count bytes (at most 4096) from an 8-bit address of the current device; 1 on success. */
I2CBRIDGE_EXPORT int ReadI2C(unsigned char address, unsigned char* buffer, unsigned int count);
/* Writes count bytes (at most 4096) to an 8-bit address of the current device; 1 on success. */
I2CBRIDGE_EXPORT int WriteI2C(unsigned char address, const unsigned char* payload, unsigned int count);

/* For tests: where the DRM connectors and the device nodes are looked for (null: /sys/class/drm
 * and /dev). */
I2CBRIDGE_EXPORT void I2cBridgeSetRoots(const char* drmFolder, const char* deviceFolder);

#ifdef __cplusplus
}
#endif

#endif
