/* The virtual lab's monitor at the far end of the bridge's bus (liblabmonitor.so): the lab's side
 * of the USB-to-I2C bridge, which the bridge library loads from its own folder, as a plug-in loads
 * its instrument's simulated SDK. The lab file in use (LUMEROC_VIRTUAL_LAB, else the shipped lab)
 * is read on every call that names no open monitor. Plain C, usable from C. */
#ifndef LUMEROC_LABMONITOR_H
#define LUMEROC_LABMONITOR_H

#ifdef __cplusplus
extern "C" {
#endif
/* The library's interface: visible outside it, whose own symbols are hidden. */
#pragma GCC visibility push(default)

/* One open monitor: its DDC/CI and EDID ends, acting on the monitor's state file. */
typedef struct LabMonitorLink LabMonitorLink;

/* Writes the serial number of the lab's monitor into text; 1 when the lab file in use has a
   monitor, 0 when it has none, cannot be read or the text does not fit in size bytes. */
int LabMonitorSerial(char* text, unsigned int size);
/* How the program is to reach the lab's monitor now ("library", "ddc" or "makerInterface"): the
   operator's choice kept in the monitor's state (lumeroc-lab monitor route), else the lab file's
   "display.monitor.route". 1 with the route written into text, 0 as LabMonitorSerial. */
int LabMonitorRoute(char* text, unsigned int size);
/* The monitor of that serial number, or null when the lab file in use has no such monitor. */
LabMonitorLink* LabMonitorOpen(const char* serial);
/* Ends a link from LabMonitorOpen (null: nothing). */
void LabMonitorClose(LabMonitorLink* link);
/* A write of count bytes to a 7-bit address (0x37 DDC/CI, 0x50 EDID); 1 when acknowledged. */
int LabMonitorWrite(LabMonitorLink* link, unsigned char address, const unsigned char* data, unsigned int count);
/* A read of count bytes from a 7-bit address; 1 when acknowledged. */
int LabMonitorRead(LabMonitorLink* link, unsigned char address, unsigned char* data, unsigned int count);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
