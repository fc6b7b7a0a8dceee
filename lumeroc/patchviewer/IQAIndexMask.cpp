/*
 * Keeps the installed mask as a bare pointer without owning it, so the mask must stay alive until
 * another one or null is installed.
 */
#include "IQAIndexMask.h"

namespace {
const NoQAIndexMask s_none;
const IQAIndexMask* s_installed = nullptr;
} // namespace

const IQAIndexMask& IQAIndexMask::current()
{
    return s_installed ? *s_installed : s_none;
}

void IQAIndexMask::install(const IQAIndexMask* mask)
{
    s_installed = mask;
}
