#pragma once

#include "Patch.h"

#include <QMetaType>

// A patch and a patch pointer as QVariant values (the cells of the measurement-detail table).
Q_DECLARE_METATYPE(KvCT::Patch)
Q_DECLARE_METATYPE(KvCT::Patch*)
