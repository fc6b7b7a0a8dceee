#pragma once

#include "Customization.h"
#include "MainLogText.h"

#include <QString>

// The scanner log as written so far.
inline QString scannerLogText()
{
    return lumeroc::test::logText(Customization::instance()->scannerLogFileName());
}
