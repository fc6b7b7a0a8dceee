/*
 * Builds the id-to-name map once and hands out that cached map, so a translator installed after
 * the first call no longer changes the names.
 */
#include "GammaTypes.h"

#include <QCoreApplication>

QMap<int, QString> gammaTypeNames()
{
    static QMap<int, QString> names;
    if (names.isEmpty()) {
        QMap<int, QString> filled;
        filled.insert(0, QCoreApplication::translate("GammaTypes", "Standard (default)"));
        filled.insert(1, QCoreApplication::translate("GammaTypes", "Custom"));
        filled.insert(2, QCoreApplication::translate("GammaTypes", "sRGB"));
        names = filled;
    }
    return names;
}
