/*
 * Supplies display texts for calibration standards, keyed by the codes 0 to 5, and the conversions
 * offered between them. The name tables are filled on first request and then kept, while the
 * conversion table is rebuilt on each call. Results point into the object's own members, so they
 * must not outlive it.
 */
#include "CalibrationNameTables.h"

#include <QObject>

const QString kCalibrationNameKVGA = "KVGA";
const QString kCalibrationNameHKDI = "HKDI";
const QString kCalibrationNameKVDI = "KVDI";
const QString kCalibrationNameNIST = "NIST";
const QString kCalibrationNameReference = "Reference";

const QMap<int, QString>* CalibrationNameTables::calibrationStandardNames(int style)
{
    if (style == 1) {
        // Texts are translated only at this first fill, so a later language change does not reach
        // them.
        if (m_longNames.isEmpty()) {
            m_longNames = {{1, QObject::tr("KVGA - Torvane")},
                           {3, QObject::tr("KVDI - Torvane Legacy")},
                           {2, QObject::tr("HKDI - Halvirk")},
                           {4, QObject::tr("NIST - NIST")},
                           {5, QObject::tr("Reference - External standard")},
                           {0, QObject::tr("Unknown")}};
        }
        return &m_longNames;
    }
    if (style == 2 || style == 3) {
        if (m_shortNames.isEmpty()) {
            m_shortNames = {{1, QObject::tr("KVGA")}, {3, QObject::tr("KVDI")},      {2, QObject::tr("HKDI")},
                            {4, QObject::tr("NIST")}, {5, QObject::tr("Reference")}, {0, QObject::tr("unknown")}};
        }
        return &m_shortNames;
    }
    return nullptr;
}

bool CalibrationNameTables::copyCalibrationStandardName(int code, QMap<int, QString>& names)
{
    // Style 1 never yields null, so the dereference holds.
    const QMap<int, QString>& longNames = *calibrationStandardNames(1);
    if (!longNames.contains(code))
        return false;
    names.insert(code, longNames.value(code));
    return true;
}

const QMap<int, QMap<int, QString>>& CalibrationNameTables::conversionChoices(int from, int recommended)
{
    // Every call returns this same map, so a new call also changes what earlier callers still hold
    // by reference.
    m_choices.clear();
    const QMap<int, QString> labels{{1, QObject::tr("KVGA ")}, {3, QObject::tr("KVDI ")},
                                    {2, QObject::tr("HKDI ")}, {4, QObject::tr("NIST ")},
                                    {5, QObject::tr("Reference ")}, {0, QObject::tr("Unknown ")}};
    // With from 1 and recommended 3, target 1 reads "KVGA (no conversion)", 3 "KVDI (recommended)"
    // and 2 just "HKDI ". If both arguments are equal, "(no conversion)" wins.
    auto label = [&](int standard) {
        QString text = labels.value(standard);
        if (standard == from)
            text += QObject::tr("(no conversion)");
        else if (standard == recommended)
            text += QObject::tr("(recommended)");
        return text;
    };
    // Standards 1, 2 and 3 convert among themselves; 0, 4 and 5 offer only themselves.
    const QMap<int, QList<int>> targets{{0, {0}}, {1, {1, 2, 3}}, {2, {1, 2, 3}}, {3, {1, 2, 3}}, {4, {4}}, {5, {5}}};
    for (auto entry = targets.constBegin(); entry != targets.constEnd(); ++entry) {
        QMap<int, QString>& choices = m_choices[entry.key()];
        for (int target : entry.value())
            choices.insert(target, label(target));
    }
    return m_choices;
}
