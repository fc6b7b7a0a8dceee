#pragma once

#include "CGATSMoldrin5File.h"

// The Moldrin5 spectral flavour (dialect code 3); also reads the Tintgrid reference files.
class CGATSMoldrin5SpectralFile : public CGATSMoldrin5File
{
public:
    bool saveWithOptions(const QString& path, CGATSChart* chart, int measurementCondition) override;
    int loadReference(const QString& path, QList<KvCT::Patch>& patches) override;
    int referenceTargetCode() const override { return targetCode; }

    int targetCode = 1;
};
