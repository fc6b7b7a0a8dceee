/*
 * Reads the shared options afresh on each call to tell whether the manual contrast step is due and
 * on which display, keeping no copy.
 */
#include "DisplayMaxContrastPageModel.h"

#include "DisplayProfileOptionsInfo.h"

DisplayMaxContrastPageModel::DisplayMaxContrastPageModel(DisplayProfileOptionsInfo* options)
    : m_options(options)
{
}

bool DisplayMaxContrastPageModel::isPageNeeded() const
{
    return (m_options->preCalibration || m_options->ddcCalibrationFailed) && !m_options->clipTestPassed
        && m_options->contrastAdjustable;
}

int DisplayMaxContrastPageModel::displayIndex() const
{
    return m_options->displayIndex;
}
