#include "CxfTestSupport.h"

namespace {

// From the start of the test program no test may meet the calibration question unless it answers it.
class NoCalibrationQuestion : public ::testing::Environment
{
public:
    void SetUp() override { CxfWrapper::setCalibrationAnswer(cxftest::CalibrationAnswer::unexpected); }
};

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new NoCalibrationQuestion);

} // namespace
