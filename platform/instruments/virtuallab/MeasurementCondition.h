#pragma once

#include <QString>

#include <optional>

namespace virtuallab {

// The ISO 13655 measurement conditions the lab's reflective instruments read under:
// M0 light like illuminant A with its ultraviolet, M1 D50 with its ultraviolet, M2 ultraviolet cut
// below 400 nm. Only optical brighteners (which turn ultraviolet into blue light) make them differ.
enum class MeasurementCondition { M0, M1, M2 };

inline QString conditionName(MeasurementCondition condition)
{
    switch (condition) {
    case MeasurementCondition::M0: return QStringLiteral("M0");
    case MeasurementCondition::M1: return QStringLiteral("M1");
    case MeasurementCondition::M2: return QStringLiteral("M2");
    }
    return {};
}

inline std::optional<MeasurementCondition> conditionFromName(const QString& name)
{
    if (name == QLatin1String("M0"))
        return MeasurementCondition::M0;
    if (name == QLatin1String("M1"))
        return MeasurementCondition::M1;
    if (name == QLatin1String("M2"))
        return MeasurementCondition::M2;
    return std::nullopt;
}

} // namespace virtuallab
