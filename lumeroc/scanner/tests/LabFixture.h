#pragma once

// The fixture of the scanner tests that scan the virtual lab's prints.
#include "LoadedLabTest.h"

#include <gtest/gtest.h>

namespace scannertest {

// A test on a private copy of the default virtual lab, loaded before each test. Base is the gtest
// fixture it is (a parameterised one too).
template <class Base = ::testing::Test>
class LabFixture : public lumeroc::test::LoadedLabFixture<Base>
{
};

} // namespace scannertest
