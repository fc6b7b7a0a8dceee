#pragma once
// Device-services library: loadable libraries (the device plug-ins).
//
// A library stays loaded for the rest of the process once created: objects and callbacks it hands
// out may outlive the reference. Its properties are what its exported function
//     KvDictionaryRef KvLibraryCopyProperties(void);   // owned by the caller
// returns; a library without that function has no properties. The device plug-ins publish their
// information entries this way under the key "KvDevicePluginInfo".

#include "KvValues.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct __KvLibrary* KvLibraryRef;
typedef KvDictionaryRef (*KvLibraryCopyPropertiesFunction)(void);

// Loads the library at path (owned), or null with the reason in the library log.
KvLibraryRef KvLibraryCreate(KvStringRef path);
// Loads every regular file named "*.<extension>" in folder, in name order (owned array; files that
// do not load are logged and skipped). The extension may not hold a path separator.
KvArrayRef KvLibraryCreateLibrariesFromDirectory(KvStringRef folder, KvStringRef extension);
KvStringRef KvLibraryGetPath(KvLibraryRef library);
KvStringRef KvLibraryGetFileName(KvLibraryRef library);
// The property (owned), or null.
KvTypeRef KvLibraryCopyPropertyForKey(KvLibraryRef library, KvStringRef key);
void* KvLibraryGetFunctionPtr(KvLibraryRef library, const char* name);

#ifdef __cplusplus
}
#endif
