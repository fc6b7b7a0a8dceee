#pragma once

#include <QMap>
#include <QString>

// The names of the tone-response types: 0 "Standard (default)", 1 "Custom", 2 "sRGB" (translated on
// the first call; every call returns a copy).
QMap<int, QString> gammaTypeNames();
