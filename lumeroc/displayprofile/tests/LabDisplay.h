// The virtual lab's display for the tests on its X display (xvfb-run): the private lab written and
// loaded (its X output gets the lab display's EDID), the engine's display list read afresh, and the
// lab display's identifier. Header only.
#pragma once

#include "DisplaySelector.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumeroc::test {

inline void openLabDisplay(TestLab& lab, std::unique_ptr<virtuallab::VirtualLab>& loaded, int& display)
{
    lab.write();
    QString error;
    loaded = lab.load(&error);
    ASSERT_TRUE(loaded) << error.toStdString();
    DisplaySelector::instance()->setDisplays({});
    ASSERT_TRUE(DisplaySelector::instance()->loadFromEngine());
    display = DisplaySelector::instance()->displays().at(0).displayId;
}

} // namespace lumeroc::test
