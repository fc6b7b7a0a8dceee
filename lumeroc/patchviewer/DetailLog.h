#pragma once

#include <QString>

// Writes an error line of the measurement-detail code to the program's main log.
void detailLogError(const QString& module, const QString& message);
