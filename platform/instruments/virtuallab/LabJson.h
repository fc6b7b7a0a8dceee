#pragma once

#include "Spectrum.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace virtuallab {

// Reads typed fields of a JSON object and remembers the first problem with the field's path
// (e.g. "printer.colorants[2].solid: expected 36 numbers"). Once an error is set, further reads
// return their defaults.
class LabJson
{
public:
    LabJson(const QJsonObject& object, QString path, QString* error);

    // Parses a document whose root must be an object; false with the reason otherwise.
    static bool parseObject(const QByteArray& json, QJsonObject& object, QString* error);

    bool ok() const { return m_error->isEmpty(); }
    bool has(const QString& key) const { return m_object.contains(key); }
    QString path(const QString& key) const;
    void fail(const QString& key, const QString& problem) const;

    double number(const QString& key, double fallback, double min, double max) const;
    double requiredNumber(const QString& key, double min, double max) const;
    int integer(const QString& key, int fallback, int min, int max) const;
    bool boolean(const QString& key, bool fallback) const;
    QString string(const QString& key, const QString& fallback = {}) const;
    QString requiredString(const QString& key) const;
    // 36 non-negative numbers.
    Spectrum spectrum(const QString& key) const;
    std::optional<QJsonArray> array(const QString& key, bool required) const;
    LabJson object(const QString& key) const;          // an empty object when absent
    LabJson element(const QJsonArray& array, int index, const QString& key) const;
    // An integer given as a number or as a "0x" hexadecimal text.
    int hexInteger(const QString& key, int max) const;

    const QJsonObject& raw() const { return m_object; }

private:
    // The value under key while nothing failed yet, when there is one of the type asked for; a
    // value of another type fails with `expected`.
    std::optional<QJsonValue> present(const QString& key, QJsonValue::Type type, const char* expected) const;

    QJsonObject m_object;
    QString m_path;
    QString* m_error;
};

} // namespace virtuallab
