/*
 * Steps through the contrast patches, stores each reading in the patch it belongs to and emits an
 * indicator level after a full round. onPageShown restarts the record and the index;
 * processMeasurement then moves the index, which decides the colour that currentPatchColor gives
 * for the next reading.
 */
#include "DisplayMeasurePreCalContrastModel.h"

#include "PreCalBaseModel.h"
#include "PreCalConstrastModel.h"

#include "ColorValue.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "RgbColorValue.h"

#include "Corvex.h"

DisplayMeasurePreCalContrastModel::DisplayMeasurePreCalContrastModel(DisplayProfileOptionsInfo* options,
                                                                     PreCalConstrastModel* contrast)
    : m_options(options)
    , m_contrast(contrast)
    , m_patches(PreCalConstrastModel::patches())
{
}

// Either reason is enough, but both vetoes must be clear: with preCalibration false,
// ddcCalibrationFailed true, contrastClipping false and contrastAdjustable true the page is
// needed.
bool DisplayMeasurePreCalContrastModel::isPageNeeded() const
{
    return (m_options->preCalibration || m_options->ddcCalibrationFailed) && !m_options->contrastClipping
        && m_options->contrastAdjustable;
}

void DisplayMeasurePreCalContrastModel::onPageShown()
{
    m_contrast->reset();
    m_currentIndex = 0;
}

// Falls back to black when the index has no patch, which also covers an empty list.
QColor DisplayMeasurePreCalContrastModel::currentPatchColor() const
{
    return m_currentIndex < m_patches.size() ? PreCalBaseModel::targetColour(m_patches[m_currentIndex])
                                             : QColor(Qt::black);
}

bool DisplayMeasurePreCalContrastModel::processMeasurement(const KvCT::MeasuredColorValue& reading)
{
    KvCT::ColorValue* value = nullptr;
    // Lab is tried only if XYZ is absent. The fetched value serves just as a test; on failure the
    // index and patches stay as they were.
    if (!reading.colorValue(KV_CS_XYZ, value) && !reading.colorValue(KV_CS_LAB, value)) {
        PreCalBaseModel::displayLog()->info(QStringLiteral("Neither XYZ nor Lab data is available."));
        return false;
    }
    KvCT::MeasuredColorValue* copy = PreCalBaseModel::emissiveCopy(reading);
    m_patches[m_currentIndex].insertMeasuredColor(copy);
    // With two patches the index runs 0, 1, 0, so the level is computed after every second
    // reading, and emitted only if the record could supply one.
    if (m_currentIndex == m_patches.size() - 1) {
        m_currentIndex = 0;
        double level = 0;
        if (m_contrast->calcContrastIndicator(level, m_patches))
            emit sgUpdateContrastIndicator(level);
    } else {
        ++m_currentIndex;
    }
    return true;
}
