/*
 * Fills a screen with one colour, then polls the centre pixel through the screen reader, so a
 * caller continues on what is displayed rather than on what Qt was asked to paint.
 */
#include "ScreenPatch.h"

#include "ScreenReader.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace lumeroc::test {

bool ScreenPatch::available()
{
    // DISPLAY can be set while Qt runs on another platform plug-in such as offscreen, so both are
    // checked.
    return !qEnvironmentVariableIsEmpty("DISPLAY") && QGuiApplication::platformName() == QLatin1String("xcb");
}

bool ScreenPatch::show(const QColor& colour, QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    m_window.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, colour);
    m_window.setPalette(palette);
    m_window.setGeometry(screen->geometry());
    m_window.showFullScreen();
    m_window.update();
    if (!QTest::qWaitForWindowExposed(&m_window))
        return false;
    return waitForCentre(colour, screen);
}

bool ScreenPatch::waitForCentre(const QColor& colour, QScreen* screen)
{
    const QPoint centre = (screen ? screen : QGuiApplication::primaryScreen())->geometry().center();
    virtuallab::ScreenReader reader;
    // A failed read counts as not yet and is retried until the timeout; the match is exact, with
    // no tolerance per channel.
    return QTest::qWaitFor([&] {
        std::vector<virtuallab::ScreenReader::Rgb> pixels;
        QString error;
        return reader.readPixels(centre, 1, pixels, &error) && pixels.size() == 1
            && pixels[0] == virtuallab::ScreenReader::Rgb{colour.red(), colour.green(), colour.blue()};
    }, 20000);
}

} // namespace lumeroc::test
