// DisplayRunTest with the program's full-screen sequencer over the display factories, for run
// tests that start measurements as the measurement pages do; their targets also link
// lumeroc_displayprofile. Header only.
#pragma once

#include "DisplayRunTest.h"

#include "FullScreenStackedWidget.h"

#include <memory>

namespace lumeroc::test {

class SequencedRunTest : public DisplayRunTest
{
protected:
    // The sequencer over the factories (after makeFactories()); with `withInstructionPage` its
    // instruction page is the plain one, made here.
    void makeSequencer(bool withInstructionPage)
    {
        sequencer = std::make_unique<FullScreenStackedWidget>(&options, devices.get());
        if (!withInstructionPage)
            return;
        instruction = std::make_unique<PlainInstructionPage>(models->instructionPageModel());
        sequencer->setPageSource(FullScreenPage::Instruction, [this] { return instruction.get(); });
    }

    void TearDown() override
    {
        sequencer.reset();
        instruction.reset();
        DisplayRunTest::TearDown();
    }

    std::unique_ptr<PlainInstructionPage> instruction;
    std::unique_ptr<FullScreenStackedWidget> sequencer;
};

} // namespace lumeroc::test
