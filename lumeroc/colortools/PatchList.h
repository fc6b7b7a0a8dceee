#pragma once

#include "Patch.h"

#include <QList>

// A chart, patch set or measurement set: the list holds its own copies of the patches.
using PatchList_t = QList<KvCT::Patch>;
