#include "LinkProfileInfo.h"

#include "LinkLog.h"
#include "WorkflowModel.h"

#include <QStringList>

#include <cmath>

namespace {

const char* const kInks[7] = {"Cyan", "Magenta", "Yellow", "Black", "Red", "Green", "Blue"};

// Keys of the per-ink fields in the order the record stores them (the order of the settings group).
const InkChannel kSolidOrder[7] = {InkBlack, InkCyan, InkMagenta, InkYellow, InkRed, InkGreen, InkBlue};
const InkChannel kPreserveOrder[7] = {InkCyan, InkMagenta, InkYellow, InkBlack, InkBlue, InkGreen, InkRed};
const InkChannel kRangeOrder[7] = {InkBlack, InkRed, InkGreen, InkBlue, InkCyan, InkMagenta, InkYellow};

QString key(const char* prefix, InkChannel ink)
{
    return QLatin1String(prefix) + QLatin1String(kInks[ink]);
}

// One settings field: its key, where it lives and its range.
struct Field {
    QString key;
    enum Kind { Int, Bool, Double } kind;
    int* integer = nullptr;
    bool* flag = nullptr;
    double* real = nullptr;
    double low = 0, high = 0;
};

QList<Field> fieldsOf(LinkProfileInfo& r)
{
    QList<Field> f;
    auto addInt = [&](const QString& k, int* v, int low, int high) { f.append({k, Field::Int, v, nullptr, nullptr, double(low), double(high)}); };
    auto addBool = [&](const QString& k, bool* v) { f.append({k, Field::Bool, nullptr, v, nullptr, 0, 0}); };
    auto addReal = [&](const QString& k, double* v, double low, double high) { f.append({k, Field::Double, nullptr, nullptr, v, low, high}); };
    addInt(QStringLiteral("ProfileVersion"), &r.profileVersion, 0, 1);
    addInt(QStringLiteral("ColorMapping"), &r.colorMapping, 0, 3);
    addInt(QStringLiteral("LinkBlackGenerationType"), &r.linkBlackGenerationType, 0, 5);
    for (InkChannel ink : kSolidOrder)
        addInt(key("SolidInkMapping", ink), &r.solidInkMapping[ink], 0, ink == InkBlack ? 2 : 1);
    for (InkChannel ink : kPreserveOrder)
        addBool(key("Preserve", ink), &r.preserve[ink]);
    for (InkChannel ink : kRangeOrder)
        addInt(key("ToneRange", ink), &r.toneRange[ink], 0, 100);
    for (InkChannel ink : kRangeOrder)
        addInt(key("ColorRange", ink), &r.colorRange[ink], 0, 100);
    addInt(QStringLiteral("BlackStart"), &r.blackStart, 0, 99);
    addInt(QStringLiteral("BlackWidth"), &r.blackWidth, 0, 100);
    addInt(QStringLiteral("MaxBlack"), &r.maxBlack, 0, 100);
    addInt(QStringLiteral("BlackCurve"), &r.blackCurve, 0, 2);
    addInt(QStringLiteral("TotalInkCoverage"), &r.totalInkCoverage, 100, 800);
    addInt(QStringLiteral("LinkTableSize"), &r.linkTableSize, 0, 4);
    addBool(QStringLiteral("MaximumBlack"), &r.maximumBlack);
    addBool(QStringLiteral("IntelligentBlack"), &r.intelligentBlack);
    addReal(QStringLiteral("SourceSmoothing"), &r.sourceSmoothing, 0.0, 400.0);
    addReal(QStringLiteral("DestinationSmoothing"), &r.destinationSmoothing, 0.0, 400.0);
    return f;
}

} // namespace

LinkProfileInfo::LinkProfileInfo() = default;

void LinkProfileInfo::setDefaults()
{
    *this = LinkProfileInfo();
}

const QStringList& LinkProfileInfo::settingsKeys()
{
    static const QStringList keys = [] {
        LinkProfileInfo r;
        QStringList k;
        for (const Field& f : fieldsOf(r))
            k.append(f.key);
        return k;
    }();
    return keys;
}

void LinkProfileInfo::settingsToMap(QMap<QString, QString>& map) const
{
    LinkProfileInfo copy(*this);
    for (const Field& f : fieldsOf(copy)) {
        switch (f.kind) {
        case Field::Int:
            map.insert(f.key, QString::number(*f.integer));
            break;
        case Field::Bool:
            map.insert(f.key, *f.flag ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        case Field::Double:
            map.insert(f.key, QString::number(*f.real, 'f', 6));
            break;
        }
    }
}

bool LinkProfileInfo::settingsFromMap(const QMap<QString, QString>& map)
{
    bool all = true;
    for (const Field& f : fieldsOf(*this)) {
        auto it = map.constFind(f.key);
        if (it == map.constEnd())
            continue;
        const QString text = it.value().trimmed();
        bool ok = false;
        if (f.kind == Field::Double) {
            const double v = text.toDouble(&ok);
            ok = ok && std::isfinite(v) && v >= f.low && v <= f.high;
            if (ok)
                *f.real = v;
        } else {
            const int v = text.toInt(&ok, 10);
            if (f.kind == Field::Bool) {
                if (ok)
                    *f.flag = v != 0;
            } else {
                ok = ok && v >= f.low && v <= f.high;
                if (ok)
                    *f.integer = v;
            }
        }
        if (!ok) {
            all = false;
            linkLogError(LOG_HERE,
                         QStringLiteral("Setting %1 has the value \"%2\", which is not valid; it keeps %3.")
                             .arg(f.key, it.value().left(64),
                                  f.kind == Field::Double ? QString::number(*f.real)
                                  : f.kind == Field::Bool ? QString::number(*f.flag ? 1 : 0)
                                                          : QString::number(*f.integer)));
        }
    }
    return all;
}

void LinkProfileInfo::workflowToMap(QMap<QString, QString>& map) const
{
    map.insert(QStringLiteral("WorkflowType"), WorkflowModel::typeName(20));
    map.insert(QStringLiteral("WorkflowStep"), WorkflowModel::stepName(workflowStep));
    map.insert(QStringLiteral("LinkProfileName"), linkProfileName);
    map.insert(QStringLiteral("SourceProfileName"), sourceProfileName);
    map.insert(QStringLiteral("DestinationProfileName"), destinationProfileName);
    map.insert(QStringLiteral("SourceColorSpace"), QString::number(sourceColorSpace));
    map.insert(QStringLiteral("DestinationColorSpace"), QString::number(destinationColorSpace));
}

bool LinkProfileInfo::workflowFromMap(const QMap<QString, QString>& map)
{
    auto step = map.constFind(QStringLiteral("WorkflowStep"));
    if (step != map.constEnd()) {
        workflowStep = int(WorkflowModel::stepFromName(step.value()));
    }
    if (map.contains(QStringLiteral("LinkProfileName")))
        linkProfileName = map.value(QStringLiteral("LinkProfileName"));
    if (map.contains(QStringLiteral("SourceProfileName")))
        sourceProfileName = map.value(QStringLiteral("SourceProfileName"));
    if (map.contains(QStringLiteral("DestinationProfileName")))
        destinationProfileName = map.value(QStringLiteral("DestinationProfileName"));
    bool all = true;
    for (auto pair : {std::make_pair(QStringLiteral("SourceColorSpace"), &sourceColorSpace),
                      std::make_pair(QStringLiteral("DestinationColorSpace"), &destinationColorSpace)}) {
        auto it = map.constFind(pair.first);
        if (it == map.constEnd())
            continue;
        bool ok = false;
        const int v = it.value().toInt(&ok, 10);
        // RGB, CMYK, CMYK with one to four extra inks, or none.
        ok = ok && (v == 5 || v == 9 || (v >= 13 && v <= 16) || v == 29);
        if (ok) {
            *pair.second = v;
        } else {
            all = false;
            linkLogError(LOG_HERE,
                         QStringLiteral("%1 has the value \"%2\", which is not a colour space; it keeps %3.")
                             .arg(pair.first, it.value().left(64))
                             .arg(*pair.second));
        }
    }
    return all;
}

bool LinkProfileInfo::operator==(const LinkProfileInfo& other) const
{
    QMap<QString, QString> a, b;
    settingsToMap(a);
    workflowToMap(a);
    other.settingsToMap(b);
    other.workflowToMap(b);
    return a == b;
}
