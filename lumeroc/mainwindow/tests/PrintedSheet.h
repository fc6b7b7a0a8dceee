// The sheet a print job leaves in the virtual lab's paper tray: waited for as the tests that print
// wait for it (the chart's file in the tray, then the private scheduler with nothing left to do);
// and the temporary pages a print leaves behind. For programs registered with PRINTER. Header only.
#pragma once

#include "Folders.h"
#include "PaperTray.h"
#include "PrivateCups.h"

#include "WindowDriver.h"

#include <QDir>
#include <QDirIterator>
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

// The files and folders below the program's private temporary folder and the system's whose names
// match `patterns` (the pages a chart is printed from): none once a print has cleaned up after it.
inline QStringList temporaryPages(const QStringList& patterns = {QStringLiteral("oxelchart*")})
{
    QStringList found;
    for (const QString& root : {os::Folders::privateTempFolder(), QDir::tempPath()}) {
        QDirIterator it(root, patterns, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
    }
    return found;
}

} // namespace lumeroc::test
