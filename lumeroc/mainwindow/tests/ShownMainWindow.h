// The main window as the window tests open it: on the test's models, with one display attached (the
// display precondition met), at the size asked for, shown. The caller waits until it is exposed
// (QTest::qWaitForWindowExposed) before it clicks.
#pragma once

#include "CxfWrapper.h"
#include "MainFrame.h"
#include "ModelFactory.h"

#include <QList>

#include <memory>

namespace lumeroc::test {

inline std::unique_ptr<MainFrame> showMainWindow(ModelFactory& models, int width, int height)
{
    MainFrameOptions options;
    options.displays = [] { return QList<DisplayInfo>{DisplayInfo()}; };
    auto window = std::make_unique<MainFrame>(&models, CxfWrapper::instance(), options);
    window->resize(width, height);
    window->show();
    return window;
}

} // namespace lumeroc::test
