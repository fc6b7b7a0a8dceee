#pragma once

#include "PlusNColorInfo.h"
#include "TestChartInfo.h"
#include "WorkflowTypes.h"

#include <QObject>
#include <QString>

class CxfWrapper;

// The state of the stand-alone Patch Set Editor: one chart record of its own (the patches being
// edited, their colour space, title and extra inks). It fills the record from patch files (our own
// CxF3 patch sets, foreign CxF3 documents, CGATS, tab-delimited text, Tessary XML) and from the CxF3
// data in profiles, writes it as a CxF3 patch set, CGATS in three flavours or tab-delimited text,
// and keeps the CMYK+N reference profile in step with the extra inks. Every load reads into a
// scratch record first, so a file that fails leaves the record as it was; a record of another
// colour space is announced (sgColorSpaceChanged) before it is taken over.
class PatchSetEditorModel : public QObject
{
    Q_OBJECT

public:
    explicit PatchSetEditorModel(CxfWrapper* cxf);
    ~PatchSetEditorModel() override;

    TestChartInfo& testChartInfo() { return m_chart; }
    QString title() const { return m_chart.titleString(); }
    PlusNColor plusNColor(int index) const;
    void setPlusNColor(int index, const PlusNColor& color);
    bool isDefaultPlusNColor(int index) const;

    bool loadPatchFile(const QString& path, const QString& selectedFilter);
    bool loadFromProfile(const QString& profilePath);
    bool savePatchSet(const QString& path, const QString& selectedFilter);
    // Why the last savePatchSet failed, for the user (the file and the system's cause where the file
    // could not be written); empty after one that wrote the file, and where no file was to be saved
    // (the user cancelled the options of a CGATS export).
    QString lastSaveError() const { return m_saveError; }
    void updatePlusNDisplayProfile();

    // The last CMYK+N reference-profile error, empty when the last build succeeded.
    QString lastDisplayProfileError() const { return m_displayProfileError; }

signals:
    void sgAnimateUpdate(eWorkflowStep step);
    void sgColorSpaceChanged(int cs);
    void sgUpdateView();
    // The CMYK+N display profile of the extra inks could not be made (lastDisplayProfileError);
    // the page tells the user.
    void sgDisplayProfileFailed(const QString& error);
    // Tab-delimited text is written by the dialog that asks the user which fields to write: the
    // page runs it on testChartInfo() at path and puts into saved whether the file was written, and
    // into reason why not when the file could not be saved (the file and the system's cause).
    void sgSaveTabDelimited(const QString& path, bool* saved, QString* reason);
    // A CxF3 file holds several object types of the colour space: the page asks the user which and
    // puts the answer into chosen; left empty, the import is cancelled.
    void sgObjectTypeToChoose(const QStringList& types, QString* chosen);

private:
    bool loadFile(const QString& path, const QString& selectedFilter, bool converted);
    bool loadTabDelimited(const QString& path);
    bool loadCgats(const QString& path, const QString& selectedFilter, bool converted, const QString& title);
    bool importCxfPatches(const QString& path);
    bool importTessaryXml(const QString& path);
    bool loadFromCxfText(const QString& text, const QString& title);
    // Takes a scratch record over, announcing its colour space first when it differs.
    void takeOver(const TestChartInfo& scratch);

    TestChartInfo m_chart;
    CxfWrapper* m_cxf;
    QString m_displayProfileError;
    QString m_saveError;
};
