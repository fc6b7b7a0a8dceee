#pragma once

#include "OverrideCursor.h"

// Runs `work` under the wait cursor and gives back what it returns (the cursor is back before the
// caller goes on to show the outcome).
template <class Work>
auto underWaitCursor(Work&& work) -> decltype(work())
{
    OverrideCursor wait(Qt::WaitCursor);
    return work();
}
