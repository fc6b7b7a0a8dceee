// The printer tests' private CUPS scheduler: one for the whole program (libcups keeps the server it
// first found for the process), with a CMYK PostScript queue (the virtual printer's PPD), a CMYK
// raster queue and an RGB raw queue. lpstat on the same scheduler judges the lists.
#pragma once

#include "PrivateCups.h"

#include <QProcess>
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
        const QString rasterPpd = folder.filePath(QStringLiteral("cmyk-raster.ppd"));
        std::ofstream(rasterPpd.toStdString())
            << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
               "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"CMYKRAST.PPD\"\n"
               "*Manufacturer: \"Test\"\n*Product: \"(Ink Raster)\"\n*ModelName: \"Ink Raster\"\n"
               "*ShortNickName: \"Ink Raster\"\n*NickName: \"Ink Raster CMYK\"\n*ColorDevice: True\n"
               "*DefaultColorSpace: CMYK\n*cupsFilter: \"application/vnd.cups-raster 50 rastertohp\"\n"
               "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
               "*PageSize A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n";
        ok = cups.addQueue(kCmykPostScript, QStringLiteral("socket://127.0.0.1:9/?snmp=false"),
                           QStringLiteral(VIRTUAL_PRINTER_PPD), &error)
          && cups.addQueue(kCmykRaw, QStringLiteral("socket://127.0.0.1:9/?snmp=false"), rasterPpd, &error)
          && cups.addQueue(kRgbRaw, QStringLiteral("file:///dev/null"), QString(), &error);
    }
    // The destinations as lpstat -e lists them, in its order.
    QStringList lpstat() const
    {
        QProcess p;
        p.start(QStringLiteral("lpstat"), {QStringLiteral("-h"), cups.server(), QStringLiteral("-e")});
        p.waitForFinished(30000);
        QStringList out;
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << line.trimmed();
        return out;
    }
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
