#pragma once

#include "PatchList.h"
#include "WorkflowTypes.h"

#include <QMap>
#include <QObject>
#include <QString>

class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;

// The names of the patch-set sizes by index (0 "Small", 1 "Medium", 2 "Large"), filled on first use.
QMap<int, QString> patchSetSizeNames();
// The name of a size; empty for an index not in the table.
QString patchSetSizeName(int size);
// The first size whose name is exactly the text; 0 when none is.
int patchSetSizeOfName(const QString& name);

// The model of the display Patch Set step. It owns no patches: lists 0 and 1 of the shared
// measurement record hold the engine's preview of the default and optimisation sets for the options'
// patch-set size, lists 2 and 3 the spot-colour and image patches the page adds. It loads and saves
// display patch-set files (".dptf") and keeps the page title. A failed load or size change leaves
// the record, the options and the title as they were.
class DisplayPatchSetModel : public QObject
{
    Q_OBJECT

public:
    DisplayPatchSetModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* measurements);
    ~DisplayPatchSetModel() override;

    PatchList_t& patches(int kind);
    // Replaces the kind's list; the options name becomes "Default Measurement".
    void setPatches(int kind, const PatchList_t& patches);
    int patchSetSize() const;
    // Stores the size and replaces lists 0 and 1 by the engine's previews for it; when either preview
    // fails, the old size and both lists stay (false).
    bool setPatchSetSize(int size);
    // Empties every list, then the previews for the current size.
    void regeneratePatchSets();
    // The lists as the patch set page first finds them: regenerated once for the model (by the
    // first page made on it or before).
    void prepareForPage();
    bool isInitialSetMeasured() const;
    // The display's profile, else the built-in sRGB profile.
    QString targetProfilePath() const;
    QString extractedImageFilePath() const;
    void setExtractedImageFilePath(const QString& path);
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    void workflowChanged(bool initData);

    bool loadPatchSet(const QString& path);
    bool loadPatchSetFromProfile(const QString& path);
    bool savePatchSet(const QString& path);

    DisplayProfileOptionsInfo* options() const { return m_options; }

signals:
    void sgWorkflowChanged(eWorkflowType workflow, bool initData);
    void sgAnimateUpdate(eWorkflowStep step);
    void sgSetPageTitle(QString pageTitle);

private:
    bool load(const QString& path, bool fromProfile);

    DisplayProfileOptionsInfo* m_options;
    DisplayMeasurementInfo* m_measurements;
    QString m_title;
    bool m_prepared = false;
};
