#pragma once

#include "IccProfileModel.h"

// The scanner profile page's model: the page machinery (naming, the build on the
// profile-creation thread, copying to the destinations, hot folders) answered from the current
// scanner workflow. Without one every question gets the empty answer.
class ScannerIccProfileModel : public IccProfileModel
{
    Q_OBJECT

public:
    ScannerIccProfileModel();
    ~ScannerIccProfileModel() override;

    void clearProfileName() override;
    void setProfileName(const QString& name) override;
    // The workflow's name, the default "Scanner" name first when it has none.
    QString profileName() override;
    bool isDataComplete() override;
    // The base start, then the scanner build on the new thread into the temporary file.
    void startProfilingThread(const QString& name) override;
    QString hotFolderPath() override;
    bool isHotFolderUsed() override;
    int measuredPatchCount() override;
    bool hasMeasurements() override;
    PatchList_t measuredPatches() override;
    bool isAmbientMonitoringAvailable() override { return false; }

    // The version entry chosen on the page: stored as its version number ("2" or "4") under
    // "Scanner Icc Version", which the next scanner workflow reads, and given to the current one.
    void onVersionChosen(int versionKey);
    // The entry key (0 version 2, 1 version 4) of the stored choice: 1 when none is stored.
    static int storedVersionKey();
};
