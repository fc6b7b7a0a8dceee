// The main of every test program: one temporary home for the whole run (made before Qt reads any
// folder), then a QApplication on the offscreen platform unless the test runs under a real X server.
#include "TempHome.h"

#include <QApplication>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <climits>
#include <dlfcn.h>

namespace {

// On an X display Qt's GLX integration makes libglvnd load Mesa's GLX library and its DRI driver,
// and unload them again when the display closes, before LeakSanitizer looks at the heap at exit.
// What the driver's globals still held is then reported as leaked, from "<unknown module>", a frame
// that no suppression can name. Loaded here first with RTLD_NODELETE, they stay mapped to the end:
// their globals still reach that memory, and anything they really leak keeps the driver's name
// (lsan.supp). Leaks of our own code are reported as before.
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

} // namespace

int main(int argc, char** argv)
{
    lumeroc::test::TempHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if ((platform.isEmpty() || platform == "xcb") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        keepGlDriverLoaded();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Lumeroc");
    QApplication::setApplicationName("Lumeroc Display");
    return RUN_ALL_TESTS();
}
