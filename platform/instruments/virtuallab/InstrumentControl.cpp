#include "InstrumentControl.h"

#include "BoundedRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>


namespace virtuallab {

namespace {
constexpr qint64 kMaxControlFileSize = 4096;
}

InstrumentControl InstrumentControl::read(const QString& path, QString* error)
{
    return tryRead(path, error).value_or(InstrumentControl());
}

std::optional<InstrumentControl> InstrumentControl::tryRead(const QString& path, QString* error)
{
    InstrumentControl control;
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    bool missing = false;
    if (!os::openReplaceable(file, &missing)) {
        if (error && !missing)
            *error = QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
        return std::nullopt;
    }
    if (file.size() > kMaxControlFileSize) {
        if (error)
            *error = QStringLiteral("%1: cannot be read or larger than %2 bytes").arg(path).arg(kMaxControlFileSize);
        return std::nullopt;
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaxControlFileSize), &parseError);
    if (!document.isObject()) {
        if (error)
            *error = QStringLiteral("%1: not a JSON object").arg(path);
        return std::nullopt;
    }
    const QJsonObject o = document.object();
    control.diffuser = o.value(QStringLiteral("diffuser")).toBool(false);
    control.attached = o.value(QStringLiteral("attached")).toBool(true);
    control.chart = o.value(QStringLiteral("chart")).toBool(false);
    control.dial = o.value(QStringLiteral("dial")).toString(control.dial).left(32);
    control.buttonPresses = o.value(QStringLiteral("button")).toInt(0);
    control.patch = o.value(QStringLiteral("patch")).toInt(-1);
    const auto place = [&o](const char* key, std::optional<int>& field) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isDouble() && v.toInt(-1) >= 0 && v.toInt(-1) <= 100000)
            field = v.toInt();
    };
    place("row", control.row);
    place("column", control.column);
    place("page", control.page);
    control.fromRight = o.value(QStringLiteral("fromRight")).toBool(false);
    control.turned = o.value(QStringLiteral("turned")).toBool(false);
    if (o.contains(QStringLiteral("screen"))) {
        const QJsonArray at = o.value(QStringLiteral("screen")).toArray();
        if (at.size() == 2 && at[0].isDouble() && at[1].isDouble())
            control.screen = QPoint(at[0].toInt(), at[1].toInt());
        else if (error)
            *error = QStringLiteral("%1: \"screen\" expects [x, y] in pixels").arg(path);
    }
    return control;
}

bool InstrumentControl::write(const QString& path, QString* error) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    QJsonObject o{{QStringLiteral("diffuser"), diffuser}, {QStringLiteral("attached"), attached},
                   {QStringLiteral("chart"), chart}, {QStringLiteral("dial"), dial},
                   {QStringLiteral("button"), buttonPresses}, {QStringLiteral("patch"), patch}};
    if (screen)
        o.insert(QStringLiteral("screen"), QJsonArray{screen->x(), screen->y()});
    if (row)
        o.insert(QStringLiteral("row"), *row);
    if (column)
        o.insert(QStringLiteral("column"), *column);
    if (page)
        o.insert(QStringLiteral("page"), *page);
    if (fromRight)
        o.insert(QStringLiteral("fromRight"), true);
    if (turned)
        o.insert(QStringLiteral("turned"), true);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(o).toJson()) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace virtuallab
