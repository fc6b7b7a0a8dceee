// The sheet a print job leaves in the virtual lab's paper tray: waited for as the tests that print
// wait for it (the chart's file in the tray, then the private scheduler with nothing left to do).
// For programs registered with PRINTER. Header only.
#pragma once

#include "PaperTray.h"
#include "PrivateCups.h"

#include "WindowDriver.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace lumeroc::test {

// Until a chart not among `before` lies in the tray (its name to `printed`) and the scheduler has
// nothing left to do, each wait at most limitMs; `context` goes with the failure of the first wait,
// before the end of the scheduler's error log.
inline void awaitPrintedChart(const virtuallab::PaperTray& tray, const PrivateCups& cups, const QStringList& before,
                              QString* printed, int limitMs, const QString& context = QString())
{
    ASSERT_TRUE(WindowDriver::waitFor(
        [&] {
            for (const QString& name : tray.charts())
                if (!before.contains(name))
                    *printed = name;
            return !printed->isEmpty();
        },
        limitMs))
        << context.toStdString() << cups.errorLog().right(3000).toStdString();
    ASSERT_TRUE(WindowDriver::waitFor([&] { return cups.idle(); }, limitMs));
}

} // namespace lumeroc::test
