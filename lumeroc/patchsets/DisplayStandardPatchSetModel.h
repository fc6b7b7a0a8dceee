#pragma once

#include "BasePatchSetModel.h"

class CxfWrapper;

// The standard targets of display QA's reference page, by their place in its list: 0-3 the
// printed-chart standards (wedges and IT8 charts with a reference printing condition, not part of
// this build: choosing one fails), 4 and 5 the Tintgrid reference target, 24 reflectance spectra
// built into the program (":/text/tintgrid24_spectral.cxf"), each converted to Lab (D50, 2 degree
// observer) and through the target colour profile to the display's RGB. GUI thread only.
class DisplayStandardPatchSetModel : public BasePatchSetModel
{
    Q_OBJECT

public:
    static constexpr int kTintgrid = 4;
    static constexpr int kTintgridMini = 5;
    static const char* const kTintgridResource;

    // Reads the resource through cxf, or the program's CxfWrapper when none is given.
    explicit DisplayStandardPatchSetModel(CxfWrapper* cxf = nullptr);

    int standardPatchSetType() const { return m_type; }
    // Back to the Tintgrid target with no patches, without a signal.
    void resetStandard();
    // Chooses a standard. hasReferences: whether it needs a reference printing condition (every
    // type but the Tintgrid ones). The Tintgrid target is built at once (sgPatchesChanged).
    bool loadStandardPatchSet(int type, bool& hasReferences);
    bool loadTintgridPatchSet();

private:
    CxfWrapper* m_cxf;
    int m_type = kTintgrid;
};
