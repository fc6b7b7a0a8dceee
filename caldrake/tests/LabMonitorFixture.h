#pragma once

#include "IMeasureObserver.h"
#include "IMessageObserver.h"
#include "MonitorState.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Velmire;

namespace caldraketest {

// An emissive instrument in front of the lab's monitor, measuring in-process through the lab
// model: what the monitor emits for the shown patch, through its current state file.
class LabMeter : public IMeasureObserver
{
    Q_OBJECT
public:
    explicit LabMeter(const virtuallab::VirtualLab& lab) : m_lab(lab) {}

    std::vector<int> completions;
    int measurements = 0;
    // Every reading taken, with the number of patches of its round (1 for single readings).
    struct Reading
    {
        CVAL::CalibrationPatch patch;
        unsigned roundSize;
    };
    std::vector<Reading> readings;
    // Called before each measurement; returning false leaves the measurement to the hook.
    std::function<bool(LabMeter&)> beforeMeasure;

    CVAL::YxyColorValue read(const CVAL::RgbColorValue& rgb) const;

public slots:
    void display() override {}
    void measure() override;
    void complete(int statusCode) override { completions.push_back(statusCode); }

private:
    const virtuallab::VirtualLab& m_lab;
};

// Collects the texts and status codes the library reports.
class MessageLog : public IMessageObserver
{
public:
    void update(const std::string& text) override { lines.push_back(text); }
    void statusUpdate(int code) override { codes.push_back(code); }
    std::vector<std::string> lines;
    std::vector<int> codes;
};

// A private lab with its monitor in the factory state, the bridge library pointed at it and every
// wait of the calibration library skipped.
class LabMonitorTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    virtuallab::MonitorState monitor();
    void setMonitor(const virtuallab::MonitorState& state);
    // The monitor in its factory state, answering its next `naks` packets with a NAK.
    void setMonitorNaks(int naks);
    // Writes the lab again after a test changed its settings, and loads it with a new meter.
    void reloadLab();
    // Selects the lab monitor as the current display and attaches the meter.
    void selectMonitor();
    // Runs the event loop until the current operation has ended and its completions arrived.
    void waitForRun();
    // Lines logged since `from` that contain `text` (what the library queued delivered first).
    int logged(std::size_t from, const std::string& text);
    CVAL::YxyColorValue measureNow(double r, double g, double b) const { return meter->read(CVAL::RgbColorValue(std::vector<double>{r, g, b})); }

    lumeroc::test::TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
    std::unique_ptr<LabMeter> meter;
    MessageLog messages;
    Velmire* velmire = nullptr;
};

} // namespace caldraketest
