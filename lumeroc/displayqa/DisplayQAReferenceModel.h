#pragma once

#include "PatchList.h"
#include "WorkflowTypes.h"

#include <QObject>
#include <QString>

class DisplayProfileOptionsInfo;
class DisplayQAReferenceInfo;

// The model behind the reference step of display and projector QA: keeps the shared QA reference
// record in step with the display chosen on the page (identity strings and active profile), decides
// whether that profile may serve for a check (made by this program, with 'lumi' and 'chad'), takes
// over the chosen reference patches and saves them as a reference measurement file. GUI thread only.
class DisplayQAReferenceModel : public QObject
{
    Q_OBJECT

public:
    DisplayQAReferenceModel(DisplayQAReferenceInfo* reference, DisplayProfileOptionsInfo* options);
    ~DisplayQAReferenceModel() override;

    // The record's list itself.
    PatchList_t& referencePatches();
    // Name and patches become the reference, compared under condition (-1: the patches' first);
    // the record's measurement is emptied; then sgReferencePatchesUpdated.
    void setReferencePatches(const QString& name, PatchList_t& patches, int condition = -1);
    // Stores the display and its active profile, hardware, serial and manufacturer ids; false when
    // name, id, profile path and hardware id are all as before (nothing emitted). Otherwise the
    // measurement is emptied, the profile checked (a critical box when it does not qualify) and
    // sgUpdateView emitted with the outcome.
    bool selectDisplay(const QString& displayName, int displayId);
    // Whether the active profile serves for QA; message empty on success, else why not.
    bool checkActiveProfile(QString& message);
    QString activeProfilePath() const;
    QString activeProfileFileName() const;
    // Writes the reference patches (each must hold a measured value) as a CxF3 measurement
    // document: to a new file beside the path, renamed over it only once written and read back, so a failed save
    // keeps whatever was at the path.
    bool saveReferenceFile(const QString& path);
    // The current workflow became display or projector QA.
    void workflowTypeChanged();
    int patchSetType() const { return m_patchSetType; }
    void setPatchSetType(int type) { m_patchSetType = type; }
    QString referenceName() const { return m_referenceName; }
    void setMeasurementName(const QString& name);
    DisplayQAReferenceInfo* record() const { return m_reference; }

signals:
    void sgUpdateView(bool canQA);
    void sgWorkflowChanged(eWorkflowType workflow);
    void sgReferencePatchesUpdated();
    // The chosen display's active profile cannot serve Display QA (the reason for the user).
    void sgProfileRefused(const QString& reason);

private:
    DisplayQAReferenceInfo* m_reference;
    DisplayProfileOptionsInfo* m_options;
    QString m_referenceName;
    int m_patchSetType = 0;
};
