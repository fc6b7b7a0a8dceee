#pragma once

#include "BasePatchSetModel.h"

class CxfWrapper;

// The patches of a measurement file taken as a QA reference: each patch keeps the file's
// measurements (the reference colours) and gets, as its first target, the device colour of its
// Lab (from Lab or spectral values) in the target profile, then the Lab itself. The model takes the
// file only when every patch converted.
class CustomPatchSetModel : public BasePatchSetModel
{
    Q_OBJECT

public:
    explicit CustomPatchSetModel(CxfWrapper* cxf);
    ~CustomPatchSetModel() override;

    // Reads a CxF3 measurement document; on success the patches, named after the file's base name,
    // replace the set (sgPatchesChanged). False, with the set unchanged, when the file cannot be
    // read, holds no patches, or a patch has no Lab or spectral measurement or cannot be converted;
    // a document the reader could not read leaves its message (the file, why) in unreadable.
    bool loadMeasurementFile(const QString& path, QString* unreadable = nullptr);

    // The reference colour of a patch as Lab: the first measurement holding Lab or spectral values.
    static bool referenceLab(const KvCT::Patch& patch, double lab[3]);

private:
    bool convertToDevice(PatchList_t& patches) const;

    CxfWrapper* m_cxf;
};
