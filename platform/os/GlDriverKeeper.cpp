#include "GlDriverKeeper.h"

#include <QFile>
#include <QStringList>

#include <climits>
#include <dlfcn.h>

namespace os {

// Mesa looks for drivers in LIBGL_DRIVERS_PATH, else in the dri folder beside its GLX library; on
// an X server without a GPU (Xvfb) it takes the software driver.
void keepGlDriverLoaded()
{
    void* glx = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    if (!glx)
        return; // no Mesa: nothing of it is loaded or unloaded
    QStringList folders;
    const QByteArray driversPath = qgetenv("LIBGL_DRIVERS_PATH");
    if (!driversPath.isEmpty()) {
        folders = QFile::decodeName(driversPath).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    } else {
        char origin[PATH_MAX] = {};
        if (dlinfo(glx, RTLD_DI_ORIGIN, origin) == 0)
            folders << QFile::decodeName(origin) + QStringLiteral("/dri");
    }
    for (const QString& folder : folders) {
        if (dlopen(QFile::encodeName(folder + QStringLiteral("/swrast_dri.so")).constData(), RTLD_NOW | RTLD_NODELETE))
            return;
    }
}

bool usesXDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool connects = platform.isEmpty() || platform == "xcb" || platform == "offscreen";
    return connects && !qEnvironmentVariableIsEmpty("DISPLAY");
}

} // namespace os
