// The printer tests' private CUPS scheduler: one for the whole program (libcups keeps the server it
// first found for the process), with a CMYK PostScript queue (the virtual printer's PPD), a CMYK
// raster queue and an RGB raw queue. lpstat on the same scheduler judges the lists.
#pragma once

#include "PrivateCups.h"

#include <QStringList>
#include <QTemporaryDir>

#include <fstream>

namespace printerstest {

inline const QString kCmykPostScript = QStringLiteral("Lab-CMYK-PS");
inline const QString kCmykRaw = QStringLiteral("Lab-CMYK-Raw");
inline const QString kRgbRaw = QStringLiteral("Lab-RGB-Raw");

struct Queues {
    Queues()
    {
        QString error;
        if (!cups.start(&error))
            return;
        const QString rasterPpd =
            lumeroc::test::PrivateCups::writeRasterPpd(folder.filePath(QStringLiteral("cmyk-raster.ppd")), true);
        ok = cups.addQueue(kCmykPostScript, QStringLiteral("socket://127.0.0.1:9/?snmp=false"),
                           QStringLiteral(VIRTUAL_PRINTER_PPD), &error)
          && cups.addQueue(kCmykRaw, QStringLiteral("socket://127.0.0.1:9/?snmp=false"), rasterPpd, &error)
          && cups.addQueue(kRgbRaw, QStringLiteral("file:///dev/null"), QString(), &error);
    }
    // The destinations as lpstat -e lists them, in its order.
    QStringList lpstat() const { return cups.destinations(); }
    bool add(const QString& name)
    {
        QString error;
        return cups.addQueue(name, QStringLiteral("file:///dev/null"), QString(), &error);
    }

    lumeroc::test::PrivateCups cups;
    QTemporaryDir folder;
    bool ok = false;
};

inline Queues& queues()
{
    static Queues q;
    return q;
}

} // namespace printerstest
