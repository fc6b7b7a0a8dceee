#include "DisplayPacing.h"

#include <utility>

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
    return std::exchange(pacing(), std::move(next));
}
