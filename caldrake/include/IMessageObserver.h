#pragma once

#include "CaldrakeExport.h"

#include <string>

// Receives the calibration library's progress texts and status codes, always on the thread that
// owns the library's logger (the host's GUI thread).
class CALDRAKE_EXPORT IMessageObserver
{
public:
    enum StatusCode {
        CAL_EMPTY = 0, CAL_SET_CONTRAST, CAL_SET_LUMINANCE, CAL_MEASURE_PATCHES_1, CAL_MEASURE_PATCHES_2,
        CAL_BUILD_COLOR_TRANSFORM, CAL_LOAD_PRELUT_DATA, CAL_LOAD_COLOR_MATRIX, CAL_LOAD_POSTLUT_DATA,
        CAL_LUT_DATA_BLOCK, CAL_WARN_LUMINANCE_ACCURACY, CAL_SET_PRESET, CAL_DISABLE_OSD, CAL_INIT_PIPELINE,
        CAL_SET_UNIFORMITY, CAL_UPDATE_PIPELINE
    };

    virtual ~IMessageObserver() = default;
    virtual void update(const std::string& text) = 0;
    virtual void statusUpdate(int code) = 0;
};
