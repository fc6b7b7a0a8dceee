/* Corvex: the attached displays, their profiles and their video look-up tables (X11, XRandR).
 *
 * Conventions as in Corvex.h. Displays are the XRandR outputs of the X display named by $DISPLAY.
 *
 * Display identifiers. A display is known by a stable identifier made from its EDID (manufacturer,
 * product code and serial numbers), so that it keeps its identifier when outputs are plugged in
 * another order; an output without EDID is known by its output name. Stable identifiers are 1024
 * or above. An identifier below the number of displays listed addresses a display by its place in
 * the list instead (0 is the first, the primary display), which is what a caller that has not
 * chosen a display passes.
 *
 * Order of the list: the primary output first, then the others in the server's order. The place in
 * this list is also the n of the X root-window atoms _ICC_PROFILE (place 0) and _ICC_PROFILE_n.
 */
#ifndef CORVEX_DISPLAYS_H
#define CORVEX_DISPLAYS_H

#include "Corvex.h"
#include "CorvexCxf3.h"

#ifdef __cplusplus
extern "C" {
#endif
/* The engine's interface: visible outside the library, whose own symbols are hidden. */
#pragma GCC visibility push(default)

typedef struct KvDisplayInfo* KvDisplayInfoRef;

/* The attached displays: an array of *count new display records (KvDisplayInfoListRelease).
 * activeOnly non-zero lists only the outputs that show a picture (drive a CRTC); 0 lists every
 * connected output. CX_NO_DISPLAYS_FOUND when no X display can be opened or it has no output. */
KvDisplayInfoRef* KvGetDisplayList(int* count, int* status, int activeOnly);
/* Releases count records of a list and the list. */
void KvDisplayInfoListRelease(KvDisplayInfoRef* list, int count);

/* Texts of a record, each a new string: the display (model) name from the EDID (empty without);
 * the device name, which is the XRandR output name ("HDMI-1"); the hardware identifier, the EDID's
 * manufacturer id and product code ("ABC-1A2B"; empty without EDID); the manufacturer id (three
 * letters); the serial number (the EDID's serial text, else its serial number in decimal, else
 * empty). EDID texts are reduced to printable ASCII. */
KvUniStringRef KvDisplayInfoGetDisplayName(KvDisplayInfoRef info, int* status);
KvUniStringRef KvDisplayInfoGetDeviceName(KvDisplayInfoRef info, int* status);
KvUniStringRef KvDisplayInfoGetDisplayHardwareId(KvDisplayInfoRef info, int* status);
KvUniStringRef KvDisplayInfoGetManufacturerId(KvDisplayInfoRef info, int* status);
KvUniStringRef KvDisplayInfoGetSerialNumberCopy(KvDisplayInfoRef info, int* status);
/* The stable identifier (see above). */
int KvDisplayInfoGetDisplayId(KvDisplayInfoRef info, int* status);
int KvDisplayInfoGetIsPrimary(KvDisplayInfoRef info, int* status);
/* 1 when the EDID's manufacturer id is "APP". */
int KvDisplayInfoGetIsAppleDisplay(KvDisplayInfoRef info, int* status);
/* Always 0 on this platform. */
int KvDisplayInfoGetIsiMac4kOrAbove(KvDisplayInfoRef info, int* status);
/* Refresh rate of the output's current mode in Hz, rounded; 0 when it shows no picture. */
int KvDisplayInfoGetFrequency(KvDisplayInfoRef info, int* status);
/* The raw EDID (at most 512 bytes) into buffer, which holds capacity bytes; returns the EDID's size
 * (0 without EDID). CX_BUFFER_TOO_SMALL when it does not fit. buffer may be null to ask the size. */
int KvDisplayInfoGetEdid(KvDisplayInfoRef info, unsigned char* buffer, int capacity, int* status);

/* Installs and activates a display profile: copies the file into the user's ICC folder
 * ($LUMEROC_COLOR_DIR, else $XDG_DATA_HOME/icc) unless it lies there already, then makes it the
 * display's profile: through colord (org.freedesktop.ColorManager on the system bus) when colord
 * runs and knows the display, otherwise by setting the X root-window atom _ICC_PROFILE (or
 * _ICC_PROFILE_n) to the profile's bytes. The file must be an ICC display (or RGB) profile of at most
 * 16 MiB. CX_ERROR_INSTALL_PROFILE when it cannot be copied or activated, CX_NO_DISPLAYS_FOUND
 * for an unknown display. */
void KvInstallActivateDisplayProfile(KvUniStringRef path, int displayIndex, int* status);
/* Uninstalls a display profile of the user's ICC folder: colord forgets it when colord runs (it
 * leaves every device that had it, and a device's default goes with it), the X root-window atoms
 * _ICC_PROFILE and _ICC_PROFILE_n that hold its bytes are removed, and the file is deleted. The
 * path must name a file of that folder: CX_FILE_OPEN_ERROR for a file that does not exist,
 * CX_ERROR_INSTALL_PROFILE for one elsewhere, one colord refuses to forget (the file then stays)
 * or one that cannot be deleted. No X display is not an error: there are no atoms to remove. */
void KvUninstallDisplayProfile(KvUniStringRef path, int* status);
/* The path of the profile active for a display: the profile colord assigns, else the file of the
 * ICC folder whose bytes the display's _ICC_PROFILE atom holds. CX_ERROR_GETTING_DISPLAY_PROFILE
 * (and null) when the display has none or its bytes match no file. */
KvUniStringRef KvDisplayProfileGetPathWithMonitorIndex(int displayIndex, int* status);

/* The video look-up tables of a display profile ('vcgt') as 768 16-bit entries (red 0-255, green
 * 256-511, blue 512-767, each indexed by the 8-bit drive level). With a null buffer only *count is
 * set (768); otherwise buffer holds *count entries on the way in (at least 768) and receives 768.
 * A profile without 'vcgt' gives the identity. */
void KvProfileExtractDisplayLutData(KvUniStringRef path, uint16_t* buffer, int* count, int* status);

/* Loads count entries (exactly 768, laid out as above) into the display's video LUT: the XRandR
 * CRTC gamma ramp whenever the CRTC keeps one (it reads back what was set); otherwise, and also
 * for the virtual lab's display (an output marked LUMEROC_VIDEO_LUT_STORE: the lab reads pixels
 * before any ramp), the session's video-LUT store that the lab's display applies.
 * CX_ERROR_SET_LUTS for another count or a display without a picture. */
void KvSetLUTs(int displayIndex, const uint16_t* values, int count, int* status);
/* Loads the identity. */
void KvSetLinearLUTs(int displayIndex, int* status);
/* The display's current tables: *values points at 768 entries the engine keeps until the next call
 * of this function on the same thread. */
void KvGetCurrentLUTs(int displayIndex, uint16_t** values, int* count, int* status);

/* Ambient light measurements as CxF3 text: count colours (spectral, Yxy or XYZ) as the object type
 * "Ambient", with params (display parameters, may be null) as the document's profile parameters and
 * their custom attributes as the document's. Returns a new string, or null with *status set and,
 * when message is not null, a new string telling why. */
KvUniStringRef KvAmbientDataMarshalToCxf3(int count, const KvColorRef* colors, KvProfileParamsRef params,
                                          KvUniStringRef* message, int* status);
/* Reads such a text into stream: *colors receives a new array of *count colours (KvColorArrayRelease);
 * *params (when params is not null) new display parameters with the document's custom attributes, or
 * null when the document has none. Returns 1 on success. */
int KvAmbientDataUnmarshalFromCxf3(KvStreamHandle stream, const char* utf8, KvColorRef** colors, int* count,
                                   KvProfileParamsRef* params, KvUniStringRef* message, int* status);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
