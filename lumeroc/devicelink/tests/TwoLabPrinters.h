// Two labs' CMYK printers for the device-link tests: the virtual lab's press and a newsprint press
// with more dot gain, each printing device values to Lab D50 (M2) through its lab's printer model, and
// the CMYK printer profiles the printer engine builds from charts printed on them (shared with the
// other printer-profile tests in tests/support/LabPrinterProfile.h). Header only.
#pragma once

#include "CreateProfileThread.h"
#include "LabPrinterProfile.h"
#include "WaitFor.h"

#include <QSignalSpy>

#include <gtest/gtest.h>
#include <lcms2.h>

namespace devicelinktest {

// The labs' printers, the spread of CMYK values and the profiles built from charts printed on them
// (LabPrinterProfile.h).
using lumeroc::test::buildPrinterProfile;
using lumeroc::test::LabPrinter;
using lumeroc::test::spread;

// The current link workflow's link built at `linkPath` by the profile thread, as the link page
// starts it (five minutes at most); a failed build fails the test.
inline void buildLink(const QString& linkPath)
{
    CreateProfileThread thread(WorkflowDeviceLinkProfile);
    QSignalSpy finished(&thread, &CreateProfileThread::sgProfilingThreadFinished);
    ASSERT_TRUE(thread.startLinkBuild(nullptr, linkPath));
    ASSERT_TRUE(lumeroc::test::eventually([&] { return !finished.isEmpty(); }));
    ASSERT_TRUE(finished.first().at(0).toBool());
}

inline double deltaE2000(const cmsCIELab& a, const cmsCIELab& b)
{
    return cmsCIE2000DeltaE(&a, &b, 1.0, 1.0, 1.0);
}

} // namespace devicelinktest
