#include "ControlWedgeTypes.h"

#include "ControlWedgeTables.h"
#include "PrinterQAInfo.h"

#include <QObject>

namespace {

// The G7 patches of a wedge, each under its key, labelled with its name ("C50 M40 Y40 K0") and its
// role: grey balance unless `roles` gives another for its place in the wedge.
QMap<QString, QString> labelTable(const QVector<ControlWedgeTables::Cmyk>& values, const QMap<int, const char*>& roles)
{
    QMap<QString, QString> table;
    for (int i = 0; i < values.size(); ++i) {
        const ControlWedgeTables::Cmyk& v = values.at(i);
        const QString name = QStringLiteral("C%1 M%2 Y%3 K%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
        table.insert(g7PatchKey(v[0], v[1], v[2], v[3]),
                     name + QLatin1Char(',') + QLatin1String(roles.value(i, "G7_GRAY")));
    }
    return table;
}

// The label table of the G7 patches of 54, 300 or 1650, each made once.
QMap<QString, QString> g7Labels(int series)
{
    static const QMap<int, QMap<QString, QString>> tables = {
        {54, labelTable(ControlWedgeTables::g7Values54(), {{2, "G7_HC"}, {3, "G7_HR"}, {4, "G7_SC"}})},
        {300, labelTable(ControlWedgeTables::g7Values300(), {{8, "G7_HC"}, {14, "G7_HR"}, {19, "G7_SC"}})},
        {1650, labelTable(ControlWedgeTables::g7Values1650(), {{10, "G7_HR"}, {11, "G7_HR"}, {16, "G7_SC"}})},
    };
    return tables.value(series);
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
    // The wedge kinds by their number; 6 and 7 have no name.
    static const struct {
        int kind;
        const char* name;
    } kWedges[] = {
        {0, QT_TRANSLATE_NOOP("QObject", "IDEAlliance ISO 12647-7 2009 Color Control Wedge")},
        {1, QT_TRANSLATE_NOOP("QObject", "IDEAlliance ISO 12647-7 2013 Control Wedge: Spectrel")},
        {2, QT_TRANSLATE_NOOP("QObject", "IDEAlliance ISO 12647-7 2013 Control Wedge: Tabro")},
        {3, QT_TRANSLATE_NOOP("QObject", "IDEAlliance TC2011 Color Control Wedge: Tabro")},
        {4, QT_TRANSLATE_NOOP("QObject", "IT8-7-4 Color Control Wedge: Tabro")},
        {5, QT_TRANSLATE_NOOP("QObject", "P2P25Xa Color Control Wedge: Tabro")},
        {8, QT_TRANSLATE_NOOP("QObject", "Ugra/Fogra Media Wedge CMYK V3 AED")},
        {9, QT_TRANSLATE_NOOP("QObject", "Ugra/Fogra Media Wedge CMYK V3 ED")},
        {10, QT_TRANSLATE_NOOP("QObject", "Ugra/Fogra Media Wedge CMYK V3 LFP")},
        {11, QT_TRANSLATE_NOOP("QObject", "Japan Color Control Strip: Spectrel")},
        {12, QT_TRANSLATE_NOOP("QObject", "Japan Color Control Strip: Kelt")},
        {13, QT_TRANSLATE_NOOP("QObject", "Japan Color Proof Equip/Operation Coated: Kelt")},
        {14, QT_TRANSLATE_NOOP("QObject", "Japan Color Proof Equip/Operation Coated: Tabro")},
    };
    static QMap<int, QString> names;
    if (names.isEmpty()) {
        for (const auto& wedge : kWedges)
            names.insert(wedge.kind, QObject::tr(wedge.name));
    }
    return names;
}

void registerControlWedgeNames()
{
    PrinterQAInfo::controlWedgeTypeNames() = controlWedgeNames();
}

QMap<QString, QString> g7PatchLabels54() { return g7Labels(54); }
// The 1617-patch chart holds the six G7 patches of the small wedges.
QMap<QString, QString> g7PatchLabels1617() { return g7Labels(54); }
QMap<QString, QString> g7PatchLabels300() { return g7Labels(300); }
QMap<QString, QString> g7PatchLabels1650() { return g7Labels(1650); }
