#pragma once

// The fixture of the scanner tests that scan the virtual lab's prints.
#include "TestLab.h"
#include "VirtualLab.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace scannertest {

// A test on a private copy of the default virtual lab, loaded before each test. Base is the gtest
// fixture it is (a parameterised one too).
template <class Base = ::testing::Test>
class LabFixture : public Base
{
protected:
    void SetUp() override
    {
        QString error;
        lab = testLab.load(&error);
        ASSERT_TRUE(lab) << error.toStdString();
    }

    lumeroc::test::TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
};

} // namespace scannertest
