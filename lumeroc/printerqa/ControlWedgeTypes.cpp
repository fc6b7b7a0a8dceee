#include "ControlWedgeTypes.h"

#include "PrinterQAInfo.h"

#include <QObject>

namespace {

QMap<QString, QString> labelTable(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    QMap<QString, QString> table;
    for (const auto& e : entries) {
        const QString name = QString::fromLatin1(e.first);
        double v[4] = {0, 0, 0, 0};
        const QStringList parts = name.split(QLatin1Char(' '));
        for (int i = 0; i < 4 && i < parts.size(); ++i)
            v[i] = parts.at(i).mid(1).toDouble();
        table.insert(g7PatchKey(v[0], v[1], v[2], v[3]), name + QLatin1Char(',') + QLatin1String(e.second));
    }
    return table;
}

} // namespace

QString g7PatchKey(double c, double m, double y, double k)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(c, 0, 'f', 2)
        .arg(m, 0, 'f', 2)
        .arg(y, 0, 'f', 2)
        .arg(k, 0, 'f', 2);
}

QMap<int, QString> controlWedgeNames()
{
    static QMap<int, QString> names;
    if (names.isEmpty()) {
        names.insert(0, QObject::tr("IDEAlliance ISO 12647-7 2009 Color Control Wedge"));
        names.insert(1, QObject::tr("IDEAlliance ISO 12647-7 2013 Control Wedge: Spectrel"));
        names.insert(2, QObject::tr("IDEAlliance ISO 12647-7 2013 Control Wedge: Tabro"));
        names.insert(3, QObject::tr("IDEAlliance TC2011 Color Control Wedge: Tabro"));
        names.insert(4, QObject::tr("IT8-7-4 Color Control Wedge: Tabro"));
        names.insert(5, QObject::tr("P2P25Xa Color Control Wedge: Tabro"));
        names.insert(8, QObject::tr("Ugra/Fogra Media Wedge CMYK V3 AED"));
        names.insert(9, QObject::tr("Ugra/Fogra Media Wedge CMYK V3 ED"));
        names.insert(10, QObject::tr("Ugra/Fogra Media Wedge CMYK V3 LFP"));
        names.insert(11, QObject::tr("Japan Color Control Strip: Spectrel"));
        names.insert(12, QObject::tr("Japan Color Control Strip: Kelt"));
        names.insert(13, QObject::tr("Japan Color Proof Equip/Operation Coated: Kelt"));
        names.insert(14, QObject::tr("Japan Color Proof Equip/Operation Coated: Tabro"));
    }
    return names;
}

void registerControlWedgeNames()
{
    PrinterQAInfo::controlWedgeTypeNames() = controlWedgeNames();
}

QMap<QString, QString> g7PatchLabels54()
{
    static QMap<QString, QString> table;
    if (table.isEmpty())
        table = labelTable({{"C3.1 M2.2 Y2.2 K0", "G7_GRAY"},
                            {"C10.2 M7.4 Y7.4 K0", "G7_GRAY"},
                            {"C25 M19 Y19 K0", "G7_HC"},
                            {"C50 M40 Y40 K0", "G7_HR"},
                            {"C75 M66 Y66 K0", "G7_SC"},
                            {"C100 M100 Y100 K0", "G7_GRAY"}});
    return table;
}

QMap<QString, QString> g7PatchLabels1617()
{
    static QMap<QString, QString> table;
    if (table.isEmpty())
        table = g7PatchLabels54();
    return table;
}

QMap<QString, QString> g7PatchLabels300()
{
    static QMap<QString, QString> table;
    if (table.isEmpty())
        table = labelTable({{"C1.96 M1.18 Y1.18 K0", "G7_GRAY"},   {"C3.92 M2.75 Y2.75 K0", "G7_GRAY"},
                            {"C5.88 M4.31 Y4.31 K0", "G7_GRAY"},   {"C7.84 M5.49 Y5.49 K0", "G7_GRAY"},
                            {"C10.2 M7.45 Y7.45 K0", "G7_GRAY"},   {"C12.55 M9.02 Y9.02 K0", "G7_GRAY"},
                            {"C14.9 M10.98 Y10.98 K0", "G7_GRAY"}, {"C20 M14.9 Y14.9 K0", "G7_GRAY"},
                            {"C25.1 M18.82 Y18.82 K0", "G7_HC"},   {"C30.2 M23.14 Y23.14 K0", "G7_GRAY"},
                            {"C34.9 M27.06 Y27.06 K0", "G7_GRAY"}, {"C37.65 M29.41 Y29.41 K0", "G7_GRAY"},
                            {"C40 M31.37 Y31.37 K0", "G7_GRAY"},   {"C45.1 M35.69 Y35.69 K0", "G7_GRAY"},
                            {"C49.8 M40 Y40 K0", "G7_HR"},         {"C54.9 M45.1 Y45.1 K0", "G7_GRAY"},
                            {"C60 M50.2 Y50.2 K0", "G7_GRAY"},     {"C65.1 M55.29 Y55.29 K0", "G7_GRAY"},
                            {"C69.8 M60.39 Y60.39 K0", "G7_GRAY"}, {"C74.9 M65.88 Y65.88 K0", "G7_SC"},
                            {"C80 M71.76 Y71.76 K0", "G7_GRAY"},   {"C85.1 M78.04 Y78.04 K0", "G7_GRAY"},
                            {"C89.8 M84.31 Y84.31 K0", "G7_GRAY"}, {"C94.9 M92.16 Y92.16 K0", "G7_GRAY"},
                            {"C98.04 M96.86 Y96.86 K0", "G7_GRAY"}, {"C100 M100 Y100 K0", "G7_GRAY"}});
    return table;
}

QMap<QString, QString> g7PatchLabels1650()
{
    static QMap<QString, QString> table;
    if (table.isEmpty())
        table = labelTable({{"C1.96 M1.18 Y1.18 K0", "G7_GRAY"},   {"C3.92 M2.75 Y2.75 K0", "G7_GRAY"},
                            {"C5.88 M4.31 Y4.31 K0", "G7_GRAY"},   {"C14.9 M10.98 Y10.98 K0", "G7_GRAY"},
                            {"C20 M14.9 Y14.9 K0", "G7_GRAY"},     {"C25.1 M18.82 Y18.82 K0", "G7_GRAY"},
                            {"C30.2 M23.14 Y23.14 K0", "G7_GRAY"}, {"C34.9 M27.06 Y27.06 K0", "G7_GRAY"},
                            {"C40 M31.37 Y31.37 K0", "G7_GRAY"},   {"C45.1 M35.69 Y35.69 K0", "G7_GRAY"},
                            {"C49.8 M40 Y40 K0", "G7_HR"},         {"C50 M40 Y40 K0", "G7_HR"},
                            {"C54.9 M45.1 Y45.1 K0", "G7_GRAY"},   {"C60 M50.2 Y50.2 K0", "G7_GRAY"},
                            {"C65.1 M55.29 Y55.29 K0", "G7_GRAY"}, {"C69.8 M60.39 Y60.39 K0", "G7_GRAY"},
                            {"C74.9 M65.88 Y65.88 K0", "G7_SC"},   {"C80 M71.76 Y71.76 K0", "G7_GRAY"},
                            {"C94.9 M92.16 Y92.16 K0", "G7_GRAY"}, {"C98.04 M96.86 Y96.86 K0", "G7_GRAY"},
                            {"C100 M100 Y100 K0", "G7_GRAY"},      {"C100 M100 Y100 K80", "G7_GRAY"}});
    return table;
}

