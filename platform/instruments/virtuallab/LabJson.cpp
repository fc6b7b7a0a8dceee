/*
 * Turns members of a JSON object into type- and range-checked C++ values, with one error string as
 * the failure channel. A reader and the child readers that object() and element() make from it
 * write through the same error pointer, so one problem anywhere in the tree turns off the later
 * checks in all of them. A caller can therefore read a whole structure field by field and ask ok()
 * at the end. The string has to outlive the readers and start out empty, since emptiness is what
 * ok() tests.
 */
#include "LabJson.h"

#include <QJsonDocument>

#include <cmath>

namespace virtuallab {

LabJson::LabJson(const QJsonObject& object, QString path, QString* error)
    : m_object(object), m_path(std::move(path)), m_error(error)
{
}

QString LabJson::path(const QString& key) const
{
    return m_path.isEmpty() ? key : m_path + QLatin1Char('.') + key;
}

void LabJson::fail(const QString& key, const QString& problem) const
{
    if (m_error->isEmpty())
        *m_error = path(key) + QStringLiteral(": ") + problem;
}

bool LabJson::parseObject(const QByteArray& json, QJsonObject& object, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("not a JSON object");
        return false;
    }
    object = document.object();
    return true;
}

std::optional<QJsonValue> LabJson::present(const QString& key, QJsonValue::Type type, const char* expected) const
{
    // An absent key is no error at this level, so optional fields fall back silently;
    // requiredNumber() and requiredString() report absence themselves. A JSON null does count as
    // present and then fails the type test below.
    if (!ok() || !m_object.contains(key))
        return std::nullopt;
    const QJsonValue v = m_object.value(key);
    if (v.type() != type) {
        fail(key, QLatin1String(expected));
        return std::nullopt;
    }
    return v;
}

double LabJson::number(const QString& key, double fallback, double min, double max) const
{
    const std::optional<QJsonValue> v = present(key, QJsonValue::Double, "expected a number");
    if (!v)
        return fallback;
    const double d = v->toDouble();
    // Both ends of the range are allowed. The fallback is not tested, so it may lie outside
    // min..max.
    if (!(d >= min && d <= max)) {
        fail(key, QStringLiteral("%1 is outside %2..%3").arg(d).arg(min).arg(max));
        return fallback;
    }
    return d;
}

double LabJson::requiredNumber(const QString& key, double min, double max) const
{
    // Absence has to be reported before number() runs: present() then sees the error and number()
    // gives back 0.0. That value may be below min, so the result means something only while ok().
    if (ok() && !m_object.contains(key))
        fail(key, QStringLiteral("missing"));
    return number(key, 0.0, min, max);
}

int LabJson::integer(const QString& key, int fallback, int min, int max) const
{
    const double d = number(key, fallback, min, max);
    // A value of 2.5 within 0..10 passes the range test and fails here, yet 2 is still returned.
    if (ok() && d != std::floor(d))
        fail(key, QStringLiteral("expected a whole number"));
    return int(d);
}

bool LabJson::boolean(const QString& key, bool fallback) const
{
    const std::optional<QJsonValue> v = present(key, QJsonValue::Bool, "expected true or false");
    return v ? v->toBool() : fallback;
}

QString LabJson::string(const QString& key, const QString& fallback) const
{
    const std::optional<QJsonValue> v = present(key, QJsonValue::String, "expected a text");
    return v ? v->toString() : fallback;
}

QString LabJson::requiredString(const QString& key) const
{
    const QString s = string(key);
    // An empty text counts as missing too. A value of the wrong type has already set the error, so
    // it keeps its own message.
    if (ok() && s.isEmpty())
        fail(key, QStringLiteral("missing"));
    return s;
}

Spectrum LabJson::spectrum(const QString& key) const
{
    Spectrum s;
    if (!ok())
        return s;
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined()) {
        fail(key, QStringLiteral("missing"));
        return s;
    }
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() != int(Spectrum::kBands)) {
        fail(key, QStringLiteral("expected 36 numbers (380-730 nm, 10 nm steps)"));
        return s;
    }
    for (int i = 0; i < a.size(); ++i) {
        // A negative entry fails like a text does, and the bands filled so far are dropped for a
        // fresh Spectrum.
        if (!a[i].isDouble() || !(a[i].toDouble() >= 0.0)) {
            fail(key, QStringLiteral("value %1 is not a number >= 0").arg(i));
            return Spectrum();
        }
        s[std::size_t(i)] = a[i].toDouble();
    }
    return s;
}

std::optional<QJsonArray> LabJson::array(const QString& key, bool required) const
{
    if (!ok())
        return std::nullopt;
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined()) {
        if (required)
            fail(key, QStringLiteral("missing"));
        return std::nullopt;
    }
    if (!v.isArray()) {
        fail(key, QStringLiteral("expected a list"));
        return std::nullopt;
    }
    return v.toArray();
}

LabJson LabJson::object(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    // A wrong type still yields a usable reader on an empty object. An absent object sets no error
    // here, so its required fields are the ones reported, under their full path.
    if (ok() && !v.isUndefined() && !v.isObject())
        fail(key, QStringLiteral("expected an object"));
    return LabJson(v.toObject(), path(key), m_error);
}

LabJson LabJson::element(const QJsonArray& array, int index, const QString& key) const
{
    const QString elementPath = path(key) + QStringLiteral("[%1]").arg(index);
    // elementPath is already complete, so the message is written directly; the ok() test keeps the
    // first problem, as fail() does elsewhere.
    if (ok() && !array.at(index).isObject())
        *m_error = elementPath + QStringLiteral(": expected an object");
    return LabJson(array.at(index).toObject(), elementPath, m_error);
}

int LabJson::hexInteger(const QString& key, int max) const
{
    if (!ok())
        return 0;
    const QJsonValue v = m_object.value(key);
    if (v.isString()) {
        bool parsed = false;
        // Base 0 lets the prefix decide: "0x1A" gives 26, "26" gives 26, and a leading zero means
        // octal, so "010" gives 8.
        const int value = v.toString().toInt(&parsed, 0);
        if (!parsed || value < 0 || value > max)
            fail(key, QStringLiteral("expected a number 0..%1").arg(max));
        return parsed ? value : 0;
    }
    if (v.isUndefined()) {
        fail(key, QStringLiteral("missing"));
        return 0;
    }
    return integer(key, 0, 0, max);
}

} // namespace virtuallab
