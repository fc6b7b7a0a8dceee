/*
 * Fills, queries, converts and averages the patch list handed to the constructor, working on that
 * list in place. Engine colours come in through the kvAdd methods, which append patches, and the
 * kvSet methods, which need one colour per patch; they go out through the kv getters in patch
 * order. To average several files, accumulateMeasurements() is called for each and
 * divideMeasurements() once at the end with the number of files. Methods that work patch by patch
 * do not roll back, so after a false result earlier patches may already be changed;
 * accumulateMeasurements() checks everything first.
 */
#include "PatchVec.h"

#include "ColorToolsLogger.h"
#include "ColorValue.h"
#include "DensityColorValue.h"
#include "LabColorValue.h"
#include "LchColorValue.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace KvCT {

namespace {

// A combined colour holds two spectra of 36 bands one behind the other, hence 2 x 36 = 72
// coordinates. kvAddCombinedMeasurements() relies on the two numbers fitting together.
const int kCombinedCount = 72;
const int kBands = 36;

QString expectedFound(const QString& expected, const QString& found)
{
    // The form of arg() with two texts fills both places in one pass, so a "%2" inside the
    // expected text stays as it is.
    return QString("Expected: %1\nFound: %2").arg(expected, found);
}

QString conditionMismatch(const Patch& mine, const Patch& theirs)
{
    return QObject::tr("All files must contain the same set of measurement conditions.\n\n") +
           expectedFound(mine.measurementConditionsText(), theirs.measurementConditionsText());
}

// The colour values of a measured value as the user reads them: "Lab (3), spectral (36)".
QString valuesText(const MeasuredColorValue& measured)
{
    // A colour space missing from this table, such as a density, shows up as its number.
    static const QMap<int, QString> names{{KV_CS_XYZ, "XYZ"},           {KV_CS_LAB, "Lab"}, {KV_CS_YXY, "Yxy"},
                                          {KV_CS_SPECTRAL, "spectral"}, {KV_CS_LCH, "LCh"}};
    QStringList parts;
    for (const ColorValue* value : measured.colorValues())
        parts << QString("%1 (%2)")
                     .arg(names.value(value->colorSpace(), QString::number(value->colorSpace())))
                     .arg(value->coordinates().size());
    return parts.join(", ");
}

// Recomputes the values of a measured value that derive from its spectrum: the Lab value always (D50,
// 2 degrees); XYZ, Yxy, LCh and densities too when the spectrum itself changed, and then any value
// that cannot be recomputed is removed, so that no value describes the spectrum as it was. False
// when a value had to be removed.
bool refreshFromSpectrum(MeasuredColorValue& measured, SpectralColorValue& spectrum, bool spectrumChanged)
{
    bool complete = true;
    ColorValue* held = nullptr;
    std::unique_ptr<LabColorValue> lab(new LabColorValue);
    // The 1 and 0 are the illuminant and observer. setColorValue() takes over the released Lab;
    // when the conversion fails, the unique_ptr frees it, and with an unchanged spectrum the
    // measured value keeps the Lab it had.
    if (spectrum.convertTo(*lab, 1, 0)) {
        measured.setColorValue(lab.release());
    } else if (spectrumChanged && measured.removeColorValue(KV_CS_LAB)) {
        complete = false;
    }
    if (!spectrumChanged)
        return complete;

    // The spaces are listed first because the loop below replaces and removes values, which would
    // disturb a walk over colorValues() itself. The spectrum is the source and Lab is already
    // done, so both are left out.
    QList<int> spaces;
    for (const ColorValue* value : measured.colorValues()) {
        if (value->colorSpace() != KV_CS_SPECTRAL && value->colorSpace() != KV_CS_LAB && !spaces.contains(value->colorSpace()))
            spaces << value->colorSpace();
    }
    const int condition = measured.measurementCondition();
    const int xyzMode = condition == 4 || condition == 5 ? 0 : 1;
    for (int space : spaces) {
        measured.colorValue(space, held);
        std::unique_ptr<ColorValue> fresh;
        XYZColorValue xyz;
        if (space == KV_CS_XYZ || space == KV_CS_YXY) {
            if (spectrum.convertTo(xyz, xyzMode)) {
                if (space == KV_CS_XYZ) {
                    fresh.reset(new XYZColorValue(xyz));
                } else {
                    std::unique_ptr<YxyColorValue> yxy(new YxyColorValue);
                    if (xyz.toYxy(*yxy))
                        fresh = std::move(yxy);
                }
            }
        } else if (space == KV_CS_LCH) {
            const auto* oldLch = dynamic_cast<const LchColorValue*>(held);
            // The new LCh keeps the illuminant and observer of the one it replaces, or takes 1 and
            // 0 when that is not an LchColorValue. The three zeros are only starting coordinates
            // that convertTo() fills.
            LabColorValue viaLab(0, 0, 0, oldLch ? oldLch->illuminant() : 1, oldLch ? oldLch->observer() : 0);
            std::unique_ptr<LchColorValue> lch(new LchColorValue);
            if (spectrum.convertTo(viaLab, viaLab.illuminant(), viaLab.observer()) && viaLab.convertTo(*lch))
                fresh = std::move(lch);
        } else if (space >= KV_CS_DENSITY_VISUAL && space <= KV_CS_DENSITY_STATUS_I) {
            std::unique_ptr<DensityColorValue> density(new DensityColorValue(space));
            if (spectrum.convertTo(*density))
                fresh = std::move(density);
        }
        if (fresh) {
            measured.setColorValue(fresh.release()); // in the old one's place
        } else {
            // A failed conversion ends here, and so does a space that no branch above handles.
            measured.removeColorValue(space);
            complete = false;
        }
    }
    return complete;
}

} // namespace

PatchVec::PatchVec(PatchList_t* patches)
    : m_patches(patches)
{
}

PatchVec::~PatchVec() = default;

// The returned reference points into the list, so the caller has to finish with it before the list
// is changed again.
Patch& PatchVec::appendPatch(int index)
{
    m_patches->append(Patch());
    Patch& patch = m_patches->last();
    patch.setIndex(index);
    return patch;
}

// Asks for the display colour on each screen and drops the result. The value must not be null, so
// callers that get it from the factory test it first.
void PatchVec::prepareAllScreens(ColorValue* value)
{
    const int screens = QGuiApplication::screens().size();
    for (int screen = 0; screen < screens; ++screen)
        value->displayRGB(screen);
}

bool PatchVec::setPatches(const PatchList_t& other)
{
    // The list is emptied before the copy, so other must not be the very list this object works
    // on.
    m_patches->clear();
    for (const Patch& patch : other)
        m_patches->append(patch);
    return true;
}

// Unlike a container's resize, this keeps nothing: resize(3) leaves three new patches with indexes
// 0, 1 and 2, and a count of 0 leaves the list empty.
bool PatchVec::resize(int count)
{
    m_patches->clear();
    for (int i = 0; i < count; ++i)
        appendPatch(i);
    return true;
}

bool PatchVec::clearMeasurements()
{
    for (Patch& patch : *m_patches)
        patch.clearMeasuredColors();
    return true;
}

bool PatchVec::clearTargets()
{
    for (Patch& patch : *m_patches)
        patch.clearTargetColors();
    return true;
}

int PatchVec::maxRow() const
{
    // Starting at 0 means that an empty list, or one whose rows are all -1, gives 0 and not -1;
    // maxColumn() does the same.
    int row = 0;
    for (const Patch& patch : patches())
        row = std::max(row, patch.location().row());
    return row;
}

int PatchVec::maxColumn() const
{
    int column = 0;
    for (const Patch& patch : patches())
        column = std::max(column, patch.location().column());
    return column;
}

bool PatchVec::decrementRowsAndColumns()
{
    for (Patch& patch : *m_patches) {
        patch.location().setRow(patch.location().row() - 1);
        patch.location().setColumn(patch.location().column() - 1);
    }
    return true;
}

bool PatchVec::refreshDisplayColors()
{
    for (Patch& patch : *m_patches) {
        for (ColorValue* value : patch.targetColors()) {
            // The old display colours are dropped first so that the new ones are worked out
            // afresh. Only target values are handled here, not measured ones.
            value->clearDisplayColors();
            prepareAllScreens(value);
        }
    }
    return true;
}

int PatchVec::firstTargetColorSpace() const
{
    ColorValue* target = nullptr;
    if (m_patches->isEmpty() || !patches().first().targetColor(target))
        return KV_CS_UNKNOWN;
    return target->colorSpace();
}

bool PatchVec::measurementConditions(QList<int>& conditions) const
{
    // Cleared up front, so a false result leaves an empty list and not the caller's old content.
    // Only the first patch is asked.
    conditions.clear();
    if (m_patches->isEmpty())
        return false;
    patches().first().measurementConditions(conditions);
    return !conditions.isEmpty();
}

bool PatchVec::hasTargetColorSpace(int colorSpace) const
{
    // all_of() is true for an empty range, so without this test an empty list would claim to have
    // the colour space.
    if (m_patches->isEmpty())
        return false;
    ColorValue* target = nullptr;
    return std::all_of(patches().cbegin(), patches().cend(),
                       [&](const Patch& patch) { return patch.targetColorValue(colorSpace, target); });
}

bool PatchVec::hasMeasurementConditions(const QList<int>& conditions) const
{
    if (m_patches->isEmpty())
        return false;
    MeasuredColorValue* measured = nullptr;
    for (const Patch& patch : patches()) {
        for (int condition : conditions) {
            if (!patch.measuredColor(condition, measured))
                return false;
        }
    }
    return true;
}

bool PatchVec::hasMeasurementConditions(const QVector<int>& conditions) const
{
    return hasMeasurementConditions(conditions.toList());
}

bool PatchVec::anyFirstMeasurementHasColorTypes(const ColorTypeList& types) const
{
    MeasuredColorValue* first = nullptr;
    return std::any_of(patches().cbegin(), patches().cend(), [&](const Patch& patch) {
        return patch.measuredColorByIndex(0, first) && types.matchesMeasurement(first);
    });
}

bool PatchVec::allFirstMeasurementsHaveColorTypes(const ColorTypeList& types) const
{
    if (m_patches->isEmpty())
        return false;
    MeasuredColorValue* first = nullptr;
    return std::all_of(patches().cbegin(), patches().cend(), [&](const Patch& patch) {
        return patch.measuredColorByIndex(0, first) && types.matchesMeasurement(first);
    });
}

// A patch with no measurement counts as lacking the types. For a list with patches the result is
// the opposite of allFirstMeasurementsHaveColorTypes(); for an empty list both are false.
bool PatchVec::anyFirstMeasurementLacksColorTypes(const ColorTypeList& types) const
{
    MeasuredColorValue* first = nullptr;
    return std::any_of(patches().cbegin(), patches().cend(), [&](const Patch& patch) {
        return !patch.measuredColorByIndex(0, first) || !types.matchesMeasurement(first);
    });
}

bool PatchVec::allMeasurementsHaveColorTypes(int condition, const ColorTypeList& types) const
{
    if (m_patches->isEmpty())
        return false;
    MeasuredColorValue* measured = nullptr;
    return std::all_of(patches().cbegin(), patches().cend(), [&](const Patch& patch) {
        return patch.measuredColor(condition, measured) && types.matchesMeasurement(measured);
    });
}

// The first white patch in list order wins and is copied to out, which may be null. A patch
// without a target before it ends the search with false; one behind it is not reached.
bool PatchVec::hasTargetWhitePatch(Patch* out) const
{
    for (const Patch& patch : patches()) {
        ColorValue* target = nullptr;
        if (!patch.targetColor(target)) {
            KVCT_LOG_ERROR("PatchVec::hasTargetWhitePatch(): targetColor() failed.");
            return false;
        }
        if (target->isWhite()) {
            if (out)
                *out = patch;
            return true;
        }
    }
    return false;
}

// Gives the index of the first match at or after start, or -1. To find the next one, pass the last
// index plus 1; once that reaches the list size the answer is -1. Patches without a target in the
// colour space of value are passed over.
int PatchVec::findTarget(const ColorValue* value, int start) const
{
    if (!value || start < 0 || start >= m_patches->size())
        return -1;
    for (int i = start; i < m_patches->size(); ++i) {
        ColorValue* target = nullptr;
        if (m_patches->at(i).targetColorValue(value->colorSpace(), target) && target->withinTolerance(*value, 0.1))
            return i;
    }
    return -1;
}

// Common loop of the kv getters that give one colour per patch: found picks the value from a patch
// and has to set it when it returns true. The result is appended without clearing colors, and
// after a false return the colours of earlier patches are still in it.
template <class Find>
bool PatchVec::appendEngineColors(Find found, QVector<KvColorRef>& colors)
{
    for (Patch& patch : *m_patches) {
        ColorValue* value = nullptr;
        if (!found(patch, value))
            return false;
        colors.append(value->kvUpdate());
    }
    return true;
}

bool PatchVec::kvTargets(QVector<KvColorRef>& colors)
{
    return appendEngineColors(
        [](Patch& patch, ColorValue*& target) {
            if (patch.targetColor(target))
                return true;
            KVCT_LOG_ERROR("PatchVec::kvTargets(): targetColor() failed.");
            return false;
        },
        colors);
}

bool PatchVec::kvTargets(int colorSpace, QVector<KvColorRef>& colors)
{
    return appendEngineColors(
        [colorSpace](Patch& patch, ColorValue*& target) {
            if (patch.targetColorValue(colorSpace, target))
                return true;
            KVCT_LOG_ERROR("PatchVec::kvTargets(): targetColor() failed.");
            return false;
        },
        colors);
}

bool PatchVec::kvMeasurements(int condition, int colorSpace, QVector<KvColorRef>& colors)
{
    return appendEngineColors(
        [condition, colorSpace](Patch& patch, ColorValue*& value) {
            MeasuredColorValue* measured = nullptr;
            if (!patch.measuredColor(condition, measured)) {
                KVCT_LOG_ERROR("PatchVec::kvMeasurements(): measuredColor() failed.");
                return false;
            }
            if (measured->colorValue(colorSpace, value))
                return true;
            KVCT_LOG_ERROR("PatchVec::kvMeasurements(): colorValue() failed.");
            return false;
        },
        colors);
}

// A patch without a match stops the export without a log entry, unlike in kvMeasurements().
bool PatchVec::kvMeasurementsOfTypes(int condition, const ColorTypeList& types, QVector<KvColorRef>& colors)
{
    return appendEngineColors(
        [condition, &types](Patch& patch, ColorValue*& value) {
            MeasuredColorValue* measured = nullptr;
            return patch.measuredColor(condition, measured) && measured->findColorValue(types, value);
        },
        colors);
}

bool PatchVec::kvMeasuredValuesAt(int index, const ColorTypeList& types, QVector<KvColorRef>& colors)
{
    return appendEngineColors(
        [index, &types](Patch& patch, ColorValue*& value) {
            MeasuredColorValue* measured = nullptr;
            return patch.measuredColorByIndex(index, measured) && measured && measured->findColorValue(types, value) &&
                   value;
        },
        colors);
}

// Gives a colour for each measurement, not for each patch, so it cannot use appendEngineColors().
// Two patches with two measurements each give four colours, both of the first patch before those
// of the second.
bool PatchVec::kvCombineMeasurements(bool flag, QVector<KvColorRef>& colors)
{
    for (Patch& patch : *m_patches) {
        for (MeasuredColorValue* measured : patch.measuredColors()) {
            ColorValue* value = nullptr;
            if (!measured->firstColorValue(flag, value)) {
                KVCT_LOG_ERROR("PatchVec::kvCombineMeasurements(): colorValue() failed.");
                return false;
            }
            colors.append(value->kvUpdate());
        }
    }
    return true;
}

bool PatchVec::kvAddTargets(const KvColorRef* colors, int count)
{
    for (int i = 0; i < count; ++i) {
        // New patches go behind those already in the list, while their indexes count from 0 in
        // each call.
        Patch& patch = appendPatch(i);
        ColorValue* value = ColorValue::colorValueFactory(colors[i]);
        if (value)
            prepareAllScreens(value);
        // A refusal here ends the call with the new patch still in the list.
        if (!patch.addTargetColor(value)) {
            KVCT_LOG_ERROR("addTargetColor() failed.");
            return false;
        }
        patch.location().read(colors[i]);
    }
    return true;
}

bool PatchVec::kvAddMeasurements(int condition, const KvColorRef* colors, int count)
{
    for (int i = 0; i < count; ++i) {
        Patch& patch = appendPatch(i);
        if (!patch.addMeasuredColor(condition, ColorValue::colorValueFactory(colors[i]))) {
            KVCT_LOG_ERROR("addMeasuredColor() failed.");
            return false;
        }
        patch.location().read(colors[i]);
    }
    return true;
}

bool PatchVec::kvAddCombinedMeasurements(const KvColorRef* colors, int count)
{
    if (count == 0) {
        KVCT_LOG_ERROR("PatchVec::kvAddCombinedMeasurements(): Empty measurements.");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // Every colour is checked before its coordinates are read into room for 72 values.
        int error = 0;
        const int coordinates = KvColorGetNumberOfCoordinates(colors[i], &error);
        if (error || coordinates != kCombinedCount) {
            KVCT_LOG_ERROR(QString("PatchVec::kvAddCombinedMeasurements(): Unsupported coordinate count (%1); error %2.")
                               .arg(coordinates)
                               .arg(error));
            return false;
        }
        // The patch is appended after the check, so a colour with the wrong count leaves no empty
        // patch behind; patches of earlier colours stay.
        Patch& patch = appendPatch(i);
        QVector<double> values(kCombinedCount);
        KvColorGetCoordinates(colors[i], values.data(), &error);
        if (error) {
            KVCT_LOG_ERROR(QString("PatchVec::kvAddCombinedMeasurements(): KvColorGetCoordinates() failed; error %1.").arg(error));
            return false;
        }
        // Coordinates 0 to 35 are stored under condition 2 and 36 to 71 under condition 0, so each
        // new patch ends up with two measurements.
        if (!patch.addMeasuredColor(2, new SpectralColorValue(values.mid(0, kBands), 1))) {
            KVCT_LOG_ERROR("PatchVec::kvAddCombinedMeasurements(): addMeasuredColor(M2) failed.");
            return false;
        }
        if (!patch.addMeasuredColor(0, new SpectralColorValue(values.mid(kBands, kBands), 1))) {
            KVCT_LOG_ERROR("PatchVec::kvAddCombinedMeasurements(): addMeasuredColor(M0) failed.");
            return false;
        }
    }
    return true;
}

bool PatchVec::kvSetTargets(const KvColorRef* colors, int count)
{
    // Colours and patches are paired by position, so a different count is refused before anything
    // changes.
    if (count != m_patches->size()) {
        KVCT_LOG_ERROR(QString("Size mismatch (patches=%1, targets=%2).").arg(m_patches->size()).arg(count));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        Patch& patch = (*m_patches)[i];
        // In place of a target of the same colour space: setting targets twice keeps one of each.
        if (!patch.replaceTargetColor(ColorValue::colorValueFactory(colors[i]))) {
            KVCT_LOG_ERROR("setTargetColor() failed.");
            return false;
        }
        patch.location().read(colors[i]);
    }
    return true;
}

bool PatchVec::kvSetMeasurements(int condition, const KvColorRef* colors, int count)
{
    if (count != m_patches->size()) {
        KVCT_LOG_ERROR(QString("PatchVec::kvSetMeasurements(): Size mismatch (patches=%1, targets=%2).")
                           .arg(m_patches->size())
                           .arg(count));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        Patch& patch = (*m_patches)[i];
        // The patch takes the measurement over when it accepts it. Until then the unique_ptr owns
        // it, so a refusal frees it; release() has to come after the success check, or the object
        // would leak on failure.
        std::unique_ptr<MeasuredColorValue> measured(new MeasuredColorValue(condition, &patch));
        measured->addColorValue(ColorValue::colorValueFactory(colors[i]));
        if (!patch.setMeasuredColor(measured.get())) {
            KVCT_LOG_ERROR("PatchVec::kvSetMeasurements(): setMeasuredColor() failed.");
            return false;
        }
        measured.release();
        patch.location().read(colors[i]);
    }
    return true;
}

bool PatchVec::setTargets(const QList<QColor>& colors, int kind)
{
    // Replaces the whole list: each colour becomes a patch with its position as the index. An
    // empty colour list leaves an empty chart and gives true.
    m_patches->clear();
    for (int i = 0; i < colors.size(); ++i) {
        Patch& patch = appendPatch(i);
        ColorValue* value = ColorValue::colorValueFactory(colors[i], kind);
        if (value)
            prepareAllScreens(value);
        if (!patch.addTargetColor(value)) {
            KVCT_LOG_ERROR("addTargetColor() failed.");
            return false;
        }
    }
    return true;
}

bool PatchVec::convertTargetsToProfile(const QString& profilePath)
{
    for (Patch& patch : *m_patches) {
        // A spectral target is seen as Lab D50 first; a patch without one takes its Lab target.
        ColorValue* target = nullptr;
        SpectralColorValue* spectrum = nullptr;
        LabColorValue* given = nullptr;
        LabColorValue lab;
        if (patch.targetColorValue(KV_CS_SPECTRAL, target) && target->asSpectral(spectrum)) {
            if (!spectrum->convertTo(lab, 1, 0))
                return false;
        } else if (patch.targetColorValue(KV_CS_LAB, target) && target->asLab(given) && given) {
            lab = *given;
        } else {
            // Without a spectral or Lab target there is nothing to start from. Patches before this
            // one are already converted.
            return false;
        }
        ColorValue* device = nullptr;
        if (!lab.exportWithProfile(profilePath, device))
            return false;
        std::unique_ptr<ColorValue> owned(device);
        patch.setTargetColor(owned.get());
    }
    return true;
}

bool PatchVec::convertCalibration(int standard)
{
    // For these four values the call succeeds at once, with no conversion and no refresh of
    // derived values.
    if (standard == -1 || standard == 0 || standard == 4 || standard == 6)
        return true;
    bool ok = true;
    for (int i = 0; i < m_patches->size(); ++i) {
        for (MeasuredColorValue* measured : m_patches->at(i).measuredColors()) {
            SpectralColorValue* spectrum = nullptr;
            if (!measured->spectralValue(spectrum))
                continue;
            const int from = spectrum->calibrationStandard();
            // A pair of standards that cannot be converted is no error: wanted is false and the
            // spectrum stays as it is. Only a conversion that was possible and then failed is
            // logged below.
            const bool wanted = SpectralColorValue::canConvertCalibration(from, standard);
            const bool changed = wanted && spectrum->convertCalibration(standard);
            if (wanted && !changed) {
                // The spectrum keeps its values and standard; what derives from it still holds.
                KVCT_LOG_ERROR(QString("PatchVec::convertCalibration(): patch %1, condition %2: the spectrum could not "
                                       "be converted from standard %3 to %4.")
                                   .arg(i)
                                   .arg(measured->measurementCondition())
                                   .arg(from)
                                   .arg(standard));
                ok = false;
            }
            // Also called for an unchanged spectrum, where it recomputes just the Lab value. A
            // false result does not stop the loop, so the remaining patches are still converted
            // and ok reports the failure at the end.
            if (!refreshFromSpectrum(*measured, *spectrum, changed)) {
                KVCT_LOG_ERROR(QString("PatchVec::convertCalibration(): patch %1, condition %2: values that could not "
                                       "be recomputed from the converted spectrum were removed.")
                                   .arg(i)
                                   .arg(measured->measurementCondition()));
                ok = false;
            }
        }
    }
    return ok;
}

// Sets the standard of each spectral value without converting it and without refreshing the values
// derived from it; convertCalibration() is the method that does both.
bool PatchVec::declareSpectralCalibration(int standard)
{
    for (Patch& patch : *m_patches) {
        for (MeasuredColorValue* measured : patch.measuredColors()) {
            for (ColorValue* value : measured->colorValues()) {
                SpectralColorValue* spectrum = nullptr;
                if (value->asSpectral(spectrum))
                    spectrum->setCalibrationStandard(standard);
            }
        }
    }
    return true;
}

bool PatchVec::accumulateMeasurements(const PatchList_t& other, QString& error)
{
    error.clear();
    const int n = m_patches->size(), m = other.size();
    if (m == 0)
        return true;
    // The first file is copied as it is and becomes the total that later files are compared with
    // and added to.
    if (n == 0) {
        for (const Patch& patch : other)
            m_patches->append(patch);
        return true;
    }
    if (n != m) {
        error = QObject::tr("All files must have the same number of patches.\n\n") +
                expectedFound(QString::number(n), QString::number(m));
        return false;
    }
    // The count of the first patch applies to the whole list: with k = 2, each patch needs a
    // measurement at index 0 and at index 1.
    const int k = m_patches->first().measurementCount();
    if (other.first().measurementCount() != k) {
        error = conditionMismatch(m_patches->first(), other.first());
        return false;
    }
    // Every pair is checked before anything is added, so that a refused file leaves the total as it was.
    QVector<QPair<MeasuredColorValue*, const MeasuredColorValue*>> pairs;
    for (int i = 0; i < n; ++i) {
        const Patch& theirs = other.at(i);
        for (int j = 0; j < k; ++j) {
            MeasuredColorValue* mine = nullptr;
            if (!(*m_patches)[i].measuredColorByIndex(j, mine)) {
                error = QObject::tr("Expected measurement condition not found at index %1.").arg(j);
                return false;
            }
            MeasuredColorValue* matching = nullptr;
            // Found by condition and not by index, so files that hold the same conditions in a
            // different order still match.
            if (!theirs.measuredColor(mine->measurementCondition(), matching)) {
                error = conditionMismatch(m_patches->at(i), theirs);
                return false;
            }
            if (!mine->matches(*matching)) {
                error = QObject::tr("All files must contain the same measurement values.\n\n") +
                        QObject::tr("Patch %1, %2:\n").arg(i + 1).arg(mine->conditionName()) +
                        expectedFound(valuesText(*mine), valuesText(*matching));
                return false;
            }
            pairs.append(qMakePair(mine, static_cast<const MeasuredColorValue*>(matching)));
        }
    }
    for (const auto& pair : pairs)
        pair.first->sum(*pair.second);
    return true;
}

bool PatchVec::divideMeasurements(int n)
{
    // Turns sums into means: after three files n is 3, and a summed coordinate of 288 becomes 96.
    // A single file needs no division.
    if (n == 1)
        return true;
    if (n == 0) {
        KVCT_LOG_ERROR("PatchVec::divideMeasurements(): Attempted to divide by zero (ignored; data not changed).");
        return false;
    }
    for (Patch& patch : *m_patches) {
        for (MeasuredColorValue* measured : patch.measuredColors())
            measured->divide(n);
    }
    return true;
}

bool PatchVec::setMeasurements(const QVector<MeasuredColorValue*>& measurements)
{
    if (measurements.size() != m_patches->size()) {
        KVCT_LOG_ERROR(QString("PatchVec::setMeasurements(): patch length mismatch (%1, %2).")
                           .arg(measurements.size())
                           .arg(m_patches->size()));
        return false;
    }
    // A patch takes over a measurement it accepts, as in kvSetMeasurements(), so the caller must
    // not delete it afterwards.
    for (int i = 0; i < measurements.size(); ++i)
        (*m_patches)[i].setMeasuredColor(measurements[i]);
    return true;
}

bool PatchVec::hasEqualTargets(const PatchList_t& other, int colorSpace, double tolerance) const
{
    // Compares up to the end of the shorter list: with 10 and 8 patches the first 8 decide, and an
    // empty list on either side gives true. A caller that needs equal lengths has to compare them
    // itself.
    for (int i = 0; i < m_patches->size() && i < other.size(); ++i) {
        ColorValue* mine = nullptr;
        ColorValue* theirs = nullptr;
        if (!m_patches->at(i).targetColorValue(colorSpace, mine) || !other.at(i).targetColorValue(colorSpace, theirs)) {
            KVCT_LOG_ERROR(QString("PatchVec::hasEqualTargets(): ColorValue not found for colorspace %1.").arg(colorSpace));
            return false;
        }
        if (!mine->withinTolerance(*theirs, tolerance)) {
            KVCT_LOG_ERROR(QString("PatchVec::hasEqualTargets(): Target [%1] not equal.").arg(i));
            return false;
        }
    }
    return true;
}

bool PatchVec::averageWhitePatches(Patch& out, int colorSpace, QString* failure)
{
    out.clearMeasuredColors();
    int whites = 0;
    for (const Patch& patch : *m_patches) {
        ColorValue* target = nullptr;
        // Each patch, white or not, must have a target in this colour space; otherwise the call
        // ends and failure is not filled.
        if (!patch.targetColorValue(colorSpace, target)) {
            KVCT_LOG_ERROR(QString("Target from colorspace %1 not found.").arg(colorSpace));
            return false;
        }
        if (!target->isWhite())
            continue;
        for (const MeasuredColorValue* measured : patch.measuredColors()) {
            MeasuredColorValue* sum = nullptr;
            if (out.measuredColor(measured->measurementCondition(), sum)) {
                // The first white patch with a condition fixes which colour spaces are summed; a
                // space it does not have is left out for later patches.
                for (ColorValue* value : measured->colorValues()) {
                    ColorValue* total = nullptr;
                    if (sum->colorValue(value->colorSpace(), total))
                        *total += *value;
                }
            } else {
                auto* copy = new MeasuredColorValue(measured->measurementCondition(), &out);
                // Clones are needed because += above changes the totals; with shared values the
                // first white patch of the list would be altered.
                for (ColorValue* value : measured->colorValues())
                    copy->addColorValue(value->clone());
                out.setMeasuredColor(copy);
            }
        }
        ++whites;
    }
    if (whites > 0) {
        // The divisor is the number of white patches: L values of 95, 96 and 97 sum to 288, and
        // 288 / 3 = 96. This gives the mean for a condition that each white patch carries once.
        for (MeasuredColorValue* measured : out.measuredColors())
            measured->divide(whites);
        return true;
    }
    if (failure)
        *failure = tr("No white patches found.");
    return false;
}

} // namespace KvCT
