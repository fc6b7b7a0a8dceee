#pragma once

// A test fixture over a private copy of the default virtual lab (TestLab), loaded before each test;
// a lab that does not load fails the test. A fixture with more to set up runs this SetUp first
// (under ASSERT_NO_FATAL_FAILURE); one whose tests set the lab up first overrides SetUp and lets
// each test call loadLab. Base is the gtest fixture it is (LoadedLabFixture over a parameterised
// one too); LoadedLabTest is the plain one.
#include "TestLab.h"
#include "VirtualLab.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace lumeroc::test {

template <class Base = ::testing::Test>
class LoadedLabFixture : public Base
{
protected:
    void SetUp() override { loadLab(); }

    // Loads testLab as it stands (again after a test changed it).
    void loadLab()
    {
        QString error;
        lab = testLab.load(&error);
        ASSERT_TRUE(lab) << error.toStdString();
    }

    TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
};

class LoadedLabTest : public LoadedLabFixture<>
{
};

} // namespace lumeroc::test
