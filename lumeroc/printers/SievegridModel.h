#pragma once

#include "Corvex.h"
#include "CorvexCxf3.h"
#include "GamutChecker.h"
#include "PageBoxes.h"
#include "WorkflowTypes.h"

#include <QObject>
#include <QPixmap>
#include <QString>
#include <QVector>

#include <memory>

class SievegridChart;

// The proof of a printer profile against the 24-patch reference target: the target's reflectance
// spectra (the shared CxF3 resource), their sRGB preview chart, their Lab (D50) through the active
// profile's chromatic adaptation, the device colours the profile gives them (absolute colorimetric),
// the output chart over those, and the out-of-gamut markers. A profile becomes active only when all
// of that could be made for it; a refused one leaves the previous profile active.
class SievegridModel : public QObject
{
    Q_OBJECT

public:
    SievegridModel();
    ~SievegridModel() override;

    bool setActiveProfile(const QString& path);

    QPixmap chartPixmap(int width, int height);
    QPixmap currentChartPixmap();
    // The number of patches marked; -1 without an active profile (nothing changes).
    int updateGamutWarning(bool show);
    // Saves the output chart (format 0 TIFF) with the profile embedded; false when no file was
    // written or the profile could not be embedded, when reason (when given) says why (the engine's
    // reason: the file and the system's cause).
    bool saveChartImage(const QString& path, int type, QString* reason = nullptr);
    // Prints a saved output chart in the profile's colour space; false when nothing was printed.
    // notes: the boxes the page shows for a print that failed (TestCharPrint::print).
    bool printTestChart(const QString& path, PageBoxes::Notes& notes);

    QString profileColorSpaceName() const;
    int colorSpaceIndex() const { return m_colorSpaceIndex; }
    QString profilePath() const { return m_profilePath; }
    bool hasActiveProfile() const { return !m_profilePath.isEmpty(); }

    // What the proof computed, for the page and for checks: patch count, the Lab (D50) of patch i
    // (L*, a*, b*), its device values, and its marker (0 in gamut or not checked, 1 light, 2 dark).
    int patchCount() const { return m_patchCount; }
    int spectralCount() const { return m_spectral.size(); }
    bool labOf(int patch, double lab[3]) const;
    QVector<double> outputOf(int patch) const;
    int markerOf(int patch) const;

signals:
    void sgWorkflowButtonPressed(eWorkflowStep step);
    void sgAnimateUpdate(eWorkflowStep step);

private:
    void loadSpectra();
    void makePreviewColors();
    bool initLabPatchesWithProfile(KvProfileRef profile, KvColorRef*& lab);
    bool createChartFromSpectralWithProfile(const QString& profilePath, KvColorRef* lab, int count,
                                            QVector<KvColorRef>& output);
    void releaseActive();

    QString m_profilePath;
    KvProfileRef m_profile = nullptr;
    int m_colorSpaceIndex = -1;
    int m_engineColorSpace = 0;
    QVector<KvColorRef> m_spectral;
    QVector<KvColorRef> m_preview;
    KvColorRef* m_lab = nullptr;
    QVector<KvColorRef> m_output;
    KvStreamHandle m_stream = nullptr;
    int m_patchCount = 0;
    std::unique_ptr<SievegridChart> m_previewChart;
    std::unique_ptr<SievegridChart> m_outputChart;
    GamutChecker m_gamutChecker;
};
