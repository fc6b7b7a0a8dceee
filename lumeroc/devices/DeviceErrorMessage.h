#pragma once

#include <QString>

// The sentence shown to the user for a device error code (translated in the context "QObject").
QString deviceErrorMessage(int code);
