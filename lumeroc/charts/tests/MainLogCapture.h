#pragma once

// What the charts' operations write to the application log, for their tests.
#include "MainLogText.h"

#include <QString>

#include <utility>

namespace chartstest {

inline QString logText()
{
    return lumeroc::test::mainLogText();
}

// The log's growth while body runs.
template <typename F>
QString logged(F&& body)
{
    return lumeroc::test::mainLogDuring(std::forward<F>(body));
}

} // namespace chartstest
