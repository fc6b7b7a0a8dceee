#pragma once

#include "ChartColorSpaces.h"
#include "Corvex.h"
#include "PlusNColorInfo.h"
#include "TestChartInfo.h"
#include "WorkflowTypes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class CxfFile;
class CxfWrapper;
class TestChartWrapper;

// The model of the printer workflows' Patch Set step. It fills the shared chart record with the
// target colours the printed chart carries: the "Core" patches from the chart generator (or, in
// profile optimisation, from the profile optimised; in linearisation the wedges), spot colours from
// CxF3 libraries and dropped colours, the dominant colours of an image, and for CMYK+N charts the
// display profile of the extra inks. It also loads and saves patch sets (".pxf", ".cxf", CGATS,
// profiles), selects the linearisation generation applies and guards the set with write protection.
// One instance lives for the run; the chart record and the generator bridge are not owned.
class PatchSetModel : public QObject
{
    Q_OBJECT

public:
    PatchSetModel(TestChartWrapper* generator, CxfWrapper* cxf, TestChartInfo* chart);
    ~PatchSetModel() override;

    TestChartInfo* chart() const { return m_chart; }

    // ---- the five operations a consumer-instrument model replaces
    virtual void workflowTypeChanged(bool initialize);
    void initializePatchSet(int patchCount);
    void initializePatchSet();
    virtual int minimumPatchCount();
    virtual int generatePatches();
    virtual void applyColorSpaceDefaults();
    virtual void startPatchSet(int patchCount);

    // ---- record settings
    int darkLightRatio() const { return m_chart->darkLightRatio(); }
    QString imagePath() const { return m_chart->imagePath(); }
    void setImagePath(const QString& path) { m_chart->setImagePath(path); }
    int inkLimit() const { return m_chart->inkLimit(); }
    bool scramblePatches() const { return m_chart->scramblePatches(); }
    int colorCorrectionPatchCount() const { return m_chart->colorCorrectionPatchCount(); }
    int testChartType() const { return m_chart->testChartType(); }
    void setTestChartType(int type) { m_chart->setTestChartType(type); }
    QString optimizationProfilePath() const { return m_chart->optimizeProfile(); }
    int linearizationStepCount() const { return m_chart->numLinearSteps(); }
    void setLinearizationStepCount(int steps) { m_chart->setNumLinearSteps(steps); }
    QString linearizationFile() const { return m_chart->linearMeasurements(); }
    bool isWriteProtected() const { return m_chart->writeProtected(); }
    bool isWriteProtectionLocked() const { return m_chart->lockWriteProtection(); }
    bool isCompletelyMeasured() const { return m_chart->isCompletelyMeasured(); }
    int spotPatchCount() const { return m_chart->numberSpotPatches(); }
    int imagePatchCount() const { return m_chart->numberImagePatches(); }
    PatchList_t groupPatches(const QString& group) const;
    PlusNColor plusNColor(int index) const { return m_chart->plusNColor(index); }
    void setPlusNColor(int index, const PlusNColor& color) { m_chart->setPlusNColor(index, color); }
    void resetPlusNColor(int index) { m_chart->setPlusNColor(index, defaultPlusNColor(index)); }
    // Extra inks 1 to 4 as a new printer workflow starts them: orange, green, red and blue.
    static PlusNColor defaultPlusNColor(int index);
    int numberOfPages();
    QString title() const { return m_chart->titleString(); }
    void setTitle(const QString& title) { m_chart->setTitleString(title); }
    bool hasSpotPatches() const { return spotPatchCount() > 0; }
    static int colorSpaceOfChartType(int chartType);
    // The engine's colour-space code of a chart colour space: 5 RGB, 9 CMYK, 13-16 CMYK+1..4, 29 other.
    static int engineColorSpace(int chartColorSpace);
    int requestedPatchCount() const { return m_requestedCount; }

    int patchCount() const;
    int totalPatchCount() const;
    void setPatchCount(int count);
    void setDarkLightRatio(int ratio);
    void setScramblePatches(bool scramble);
    void setInkLimit(int limit);
    void setColorCorrectionPatchCount(int option);
    void clearCorePatches();
    void clearImagePatches();
    void clearSpotColors();
    bool setSpotColors(const PatchList_t& patches);
    bool addSpotColors(const PatchList_t& patches);
    bool addSpotColorsFromEngineColors(const QVector<KvColorRef>& colors);
    bool loadSpotColorsFromFile(const QString& path, bool emitUpdate);
    int imageColorCount() const;
    bool loadImage(const QString& path, int colorCount, bool emitUpdate);
    void setImageColorCount(int count);
    bool hasImageFile() const;
    bool openProfileFile(const QString& path, bool convertSpotColors);
    bool setOptimizationProfile(const QString& path);
    bool hasOptimizationProfile() const;
    bool checkLinearizationFile(const QString& name);
    void selectLinearization(const QString& name);
    void selectLinearizationResultsFile(const QString& path);
    bool isValidLinearizationFile(const QString& name);
    void setWriteProtected(bool on);
    void updateDisplayColors(bool emitUpdate);
    bool plusNColorsFromProfile(const QString& path, QList<PlusNColor>& out);
    bool isDefaultPlusNColor(int index) const;
    void resetChartRecord();
    void setEasyModeSetup(bool on) { m_easyModeSetup = on; }
    bool isEasyModeSetup() const { return m_easyModeSetup; }
    bool isInitializing() const { return m_initialize; }

    // ---- files
    bool savePatchSet(const QString& path, const QString& filter);
    // Why the last savePatchSet failed, for the user (the file and the system's cause where the file
    // could not be written); empty after one that wrote the file, and where no file was to be saved
    // (the user cancelled the options of a CGATS export).
    QString lastSaveError() const { return m_saveError; }
    bool loadPatchFile(const QString& path);
    bool importCxfPatches(const QString& path);
    bool loadPatchSetFromProfile(const QString& path);
    bool loadPatchSetText(const QString& text, const QString& title);

    // The shuffle of the core patches: two passes of swaps drawn from a generator of its own seeded
    // with 8, so the same list always comes out in the same order (and no shared generator moves).
    static void shuffle(PatchList_t& patches);

    // The last CMYK+N display-profile error, empty when the last build succeeded.
    QString lastDisplayProfileError() const { return m_displayProfileError; }

    // ---- what this model and the Patch Set Editor's do alike
    // Makes the display profile of a CMYK+N chart's extra inks (colorSpace CMYK+1 to CMYK+4): the
    // paper, the four solids and the chart's first colorSpace - 1 inks (L*a*b* D50, 2 degrees).
    // Answers the engine's reason (`fallback` when it gives none), empty when the profile was made.
    static QString makePlusNDisplayProfile(const TestChartInfo& chart, int colorSpace, const QString& fallback);
    // Reads the target colours in the engine colour space `engineSpace` of a CxF3 document at path
    // into `out`: the only object type that has them, or the one `choose` answers (an empty answer
    // cancels). `opened` runs once the file is open, before it is parsed (under a wait cursor).
    // False when the file cannot be read, holds no such colours or the user cancels.
    using ObjectTypeChoice = std::function<QString(const QStringList& types)>;
    static bool readCxfTargets(const QString& path, int engineSpace, const ObjectTypeChoice& choose,
                               const std::function<void()>& opened, PatchList_t& out);
    // The patch set a profile carries (its CxF3 data) handed to `load` with the profile's file name
    // as its title; false when the profile carries none or `load` refuses it.
    static bool loadEmbeddedPatchSet(CxfWrapper* cxf, const QString& profilePath,
                                     const std::function<bool(const QString& text, const QString& title)>& load);
    // Writes the chart as a CxF3 patch set at path (its rows and columns left to the reader) through
    // the one save, so a failed write keeps the previous file. Answers what went wrong, for the log;
    // empty when written. reason (when given) says it for the user: "<path>: <the system's reason>"
    // where the file could not be written.
    static QString writeCxfPatchSet(CxfWrapper* cxf, TestChartInfo& chart, const QString& path,
                                    QString* reason = nullptr);

signals:
    void sgUpdateView();
    void sgUpdateWriteProtection(bool lockWriteProtection, bool writeProtected);
    void sgUpdateColorPatchesView();
    void sgUpdateColorGroupsView(bool showSpotColors, bool showImageColors);
    void sgUpdateSpotColorView();
    void sgWorkFlowTypeChanged();
    void sgGenerateTestChartPixmap();
    void sgAnimateUpdate(eWorkflowStep step);
    // The extra inks' display profile could not be made (lastDisplayProfileError): the page says so.
    void sgDisplayProfileFailed(const QString& error);
    // The linearisation file chosen is not one (the record keeps none): the page says so.
    void sgInvalidLinearizationFile();
    // The profile given for optimisation could not be read (the message names it): the page says so.
    void sgProfileUnreadable(const QString& message);
    // A CGATS patch file that could not be opened or read (the message names it): the page says so
    // as the workflow's error.
    void sgPatchFileError(const QString& message);
    // The chart's patches could not be made and the engine said why (a standard chart without its
    // published data names the file and the package that installs it): the page says so.
    void sgPatchesNotMade(const QString& message);
    // A CxF3 file holds several object types of the chart's colour space (named colorSpace): the
    // page asks the user which, and puts the answer into chosen; left empty, the import is cancelled.
    void sgObjectTypeToChoose(const QStringList& types, const QString& colorSpace, QString* chosen);

public slots:
    void onTestChartInfoUpdated();
    void onWorkflowLoaded();
    void onInitializePatches(bool initialize);
    // The window's colour-space choice: the record follows it (the page lays itself out anew when the
    // workflow type is set up).
    void onColorSpaceChanged(TestChartColorSpace colorSpace);

protected:
    void regenerateAndNotify();
    void rebuildGenerator();

    TestChartWrapper* m_generator;
    CxfWrapper* m_cxf;
    TestChartInfo* m_chart;
    bool m_easyModeSetup = false;
    bool m_initialize = true;
    int m_requestedCount = 0;
    QString m_displayProfileError;
    QString m_saveError;

private:
    bool loadPatchFile(const QString& path, int depth);
};
