#pragma once

#include "Patch.h"

#include <QList>
#include <QString>

// The one shared record of a display quality check: the display under test and its active
// profile, the reference patches (RGB targets with Lab reference values), the same patches as
// measured, and the profile's adaptation matrix and luminance read when a measurement ends.
// main owns it; the QA models, the QA patch page and the data-compare page hold pointers.
// measuredPatches is empty or exactly as long as referencePatches, in the same order.
class DisplayQAReferenceInfo
{
public:
    DisplayQAReferenceInfo();
    DisplayQAReferenceInfo(const DisplayQAReferenceInfo& other);
    DisplayQAReferenceInfo& operator=(const DisplayQAReferenceInfo& other) = default;
    virtual ~DisplayQAReferenceInfo();

    // Back to "no display"; the hardware identifier stays (see displayHardwareId).
    void reset();

    // The workflow setting "FastModeOn", read and written on every call.
    bool acceleratedMode() const;
    void setAcceleratedMode(bool on);

    bool profileQualifies = false;
    QList<KvCT::Patch> referencePatches;
    QList<KvCT::Patch> measuredPatches;
    int displayId = -1;
    QString displayName;
    // The key of the display's QA trend file; written only with a display selection.
    QString displayHardwareId;
    QString displaySerialNumber;
    QString displayManufacturerId;
    QString activeProfilePath;
    QString referenceName;
    // The measurement condition the reference colours were taken under, which the check compares
    // the display with: emissive for the Tintgrid target, the reference printing condition's for a
    // printed chart; -1 when the reference patches' own first condition serves.
    int referenceCondition = -1;
    QList<double> chromaticAdaptationMatrix;   // 9 values of the profile's 'chad'
    QList<double> luminanceXYZ;                // X, Y, Z of the profile's 'lumi'
};
