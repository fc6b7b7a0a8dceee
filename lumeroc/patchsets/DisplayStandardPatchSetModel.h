#pragma once

#include "BasePatchSetModel.h"

class CxfWrapper;

// The standard targets of display QA's reference page, by their place in its list: 0-3 the
// printed-chart standards (a control strip, a media wedge and two IT8 charts: CMYK patches from a
// chart file in the workspace, their colours from a reference measurement file of a printing
// condition, see StandardSetFiles), 4 and 5 the Tintgrid reference target, 24 reflectance spectra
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
    // Back to the Tintgrid target with no patches (shown or standard), without a signal.
    void resetStandard();
    // Chooses a standard. hasReferences: whether it needs a reference printing condition (every
    // type but the Tintgrid ones). The Tintgrid target is built at once (sgPatchesChanged); a file
    // standard reads its chart file into the standard patches and leaves the shown patches as
    // they are until a reference is loaded.
    bool loadStandardPatchSet(int type, bool& hasReferences);
    bool loadTintgridPatchSet();
    // The chosen file standard's patches with the colours of the reference "<name>.mxf" of the
    // reference folder, as the display shows them through the target colour profile. On success
    // they become the shown patches under the reference's name. Every read reference emits
    // sgPatchesChanged, also when its match fails (the shown patches then stay).
    bool loadReferenceFile(const QString& referenceName);
    // The reference names a file standard is offered with (StandardSetFiles::referenceNames).
    static QStringList referenceNames(int type);
    // Why the last loadStandardPatchSet or loadReferenceFile failed, for the user (the chart file
    // missing and why it could not be made, that it cannot be read, or the reader's message naming
    // the file and why); empty after one that succeeded.
    QString loadFailure() const { return m_loadFailure; }

    // One entry of a file standard's reference list: a reference offered (note empty), or a
    // reference printing condition listed with why it is not (note, the few words the list shows
    // after the name; reason, the sentence).
    struct ReferenceChoice
    {
        QString name;
        QString note;
        QString reason;
        bool offered() const { return note.isEmpty(); }
    };
    // The reference list of the chosen file standard (after loadStandardPatchSet): each of its
    // reference printing conditions in list order, offered when the reference folder holds it and it
    // holds every patch of the chart (each file read once while it stays unchanged), otherwise with
    // why not ("no published data", "install icc-profiles-free", "lacks patches of this chart",
    // "cannot be read"); then the folder's other references, offered (referenceNames). None for a
    // type that is no file standard.
    QList<ReferenceChoice> referenceChoices(int type);

    // The file standard's patches as its chart holds them, with the last reference's measurements.
    const PatchList_t& standardPatches() const { return m_standardPatches; }
    // The measurement condition the last reference read was selected for (-1 before any).
    int referenceCondition() const { return m_referenceCondition; }
    // The condition of the readings the shown patches hold, which a display check compares the
    // display with: emissive for the Tintgrid target, the reference's condition for a file standard
    // (the patches' first reading's when they lack the selected one; a reference whose readings
    // would mix conditions is refused); -1 while nothing is shown.
    int measurementCondition() const { return m_shownCondition; }

    // Stores into every standard patch the measurements of the reference patch with its CMYK
    // values (within 0.1 %): every standard patch needs a CMYK target and a match; a standard of
    // fewer than 46 patches is refused. A measurement of a condition the patch holds replaces it.
    static bool matchStandardToReference(PatchList_t& standard, const PatchList_t& reference);

private:
    CxfWrapper* m_cxf;
    int m_type = kTintgrid;
    PatchList_t m_standardPatches;
    int m_referenceCondition = -1;
    int m_shownCondition = -1;
    QString m_loadFailure;
};
