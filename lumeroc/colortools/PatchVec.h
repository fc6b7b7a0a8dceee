#pragma once

#include "ColorTypeList.h"
#include "PatchList.h"

#include "Corvex.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

namespace KvCT {

class ColorValue;
class MeasuredColorValue;
class Patch;

// Operations over a caller's patch list (which the object neither owns nor frees), including its
// exchange with arrays of engine colours. Engine colours handed out belong to the values that made
// them: they stay valid while the values live unchanged, and the receiver does not release them.
class PatchVec : public QObject
{
    Q_OBJECT

public:
    explicit PatchVec(PatchList_t* patches);
    ~PatchVec() override;

    int count() const { return m_patches->size(); }
    Patch& at(int index) { return (*m_patches)[index]; }
    bool setPatches(const PatchList_t& other);
    bool resize(int count);
    bool clearMeasurements();
    bool clearTargets();
    int maxRow() const;
    int maxColumn() const;
    bool decrementRowsAndColumns();
    bool refreshDisplayColors();

    int firstTargetColorSpace() const;
    bool measurementConditions(QList<int>& conditions) const;
    bool hasTargetColorSpace(int colorSpace) const;
    bool hasMeasurementConditions(const QList<int>& conditions) const;
    bool hasMeasurementConditions(const QVector<int>& conditions) const;
    bool anyFirstMeasurementHasColorTypes(const ColorTypeList& types) const;
    bool allFirstMeasurementsHaveColorTypes(const ColorTypeList& types) const;
    bool anyFirstMeasurementLacksColorTypes(const ColorTypeList& types) const;
    bool allMeasurementsHaveColorTypes(int condition, const ColorTypeList& types) const;
    bool hasTargetWhitePatch(Patch* out) const;
    int findTarget(const ColorValue* value, int start) const;

    bool kvTargets(QVector<KvColorRef>& colors);
    bool kvTargets(int colorSpace, QVector<KvColorRef>& colors);
    bool kvMeasurements(int condition, int colorSpace, QVector<KvColorRef>& colors);
    bool kvMeasurementsOfTypes(int condition, const ColorTypeList& types, QVector<KvColorRef>& colors);
    bool kvCombineMeasurements(bool flag, QVector<KvColorRef>& colors);
    // For every patch in order, the first value of an accepted kind in its measured value at index
    // (measuredColorByIndex), appended to colors; false at the first patch without such a value
    // (colors then holds those of the patches before it).
    bool kvMeasuredValuesAt(int index, const ColorTypeList& types, QVector<KvColorRef>& colors);

    bool kvAddTargets(const KvColorRef* colors, int count);
    bool kvAddMeasurements(int condition, const KvColorRef* colors, int count);
    // M2 and M0 spectra measured together: 72 coordinates per colour.
    bool kvAddCombinedMeasurements(const KvColorRef* colors, int count);
    bool kvSetTargets(const KvColorRef* colors, int count);
    bool kvSetMeasurements(int condition, const KvColorRef* colors, int count);
    bool setTargets(const QList<QColor>& colors, int kind);
    // Every patch's target (spectral, seen as Lab D50, else its Lab) through the printer profile: the
    // device value in the profile's space becomes a target of the patch. False at the first that fails.
    bool convertTargetsToProfile(const QString& profilePath);

    bool convertCalibration(int standard);
    bool declareSpectralCalibration(int standard);
    bool accumulateMeasurements(const PatchList_t& other, QString& error);
    bool divideMeasurements(int n);
    bool setMeasurements(const QVector<MeasuredColorValue*>& measurements);
    bool hasEqualTargets(const PatchList_t& other, int colorSpace, double tolerance) const;
    // The white patches' readings averaged into out; false when a patch has no target of the space,
    // or with "No white patches found." in failure (for the page to show) when none is white.
    bool averageWhitePatches(Patch& out, int colorSpace, QString* failure = nullptr);

private:
    // The list for reading: the queries never detach a list shared with the caller's copies (a
    // detach would copy every patch and all its colours).
    const PatchList_t& patches() const { return *m_patches; }
    Patch& appendPatch(int index);
    // For every patch in order, the engine colour of the value found(patch, value) gives, appended to
    // colors; false at the first patch it finds none for (colors then holds those before it).
    template <class Find>
    bool appendEngineColors(Find found, QVector<KvColorRef>& colors);
    static void prepareAllScreens(ColorValue* value);
    PatchList_t* m_patches;
};

} // namespace KvCT
