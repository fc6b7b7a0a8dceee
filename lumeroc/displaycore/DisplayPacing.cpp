#include "DisplayPacing.h"

namespace {

DisplayPacing& pacing()
{
    static DisplayPacing value;
    return value;
}

} // namespace

const DisplayPacing& DisplayPacing::current()
{
    return pacing();
}

DisplayPacing DisplayPacing::exchange(DisplayPacing next)
{
    DisplayPacing old = pacing();
    pacing() = std::move(next);
    return old;
}
