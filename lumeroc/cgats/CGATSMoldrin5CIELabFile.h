#pragma once

#include "CGATSMoldrin5File.h"

// The Moldrin5 CIELab flavour (dialect code 4).
class CGATSMoldrin5CIELabFile : public CGATSMoldrin5File
{
public:
    bool saveWithOptions(const QString& path, CGATSChart* chart, int measurementCondition) override;
};
