/*
 * Ties the calibration library to a simulated monitor, so tests need neither hardware nor real
 * waits. The library asks the attached meter for a patch, and the meter works out the light from
 * the lab model and returns it through done(). Tests and the bridge share the monitor's state
 * file, which is how a test plants conditions or checks what arrived. A test calls selectMonitor()
 * before it starts a run, then waitForRun() to let queued calls through.
 */
#include "LabMonitorFixture.h"

#include "Velmire.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace caldraketest {

namespace {
void skipWaits(int) {}
} // namespace

// The spectrum's XYZ becomes luminance Y plus chromaticity x and y: XYZ of 95, 100, 105 sums to
// 300 and gives Y 100, x 0.317, y 0.333.
CVAL::YxyColorValue LabMeter::read(const CVAL::RgbColorValue& rgb) const
{
    virtuallab::Spectrum light;
    QString error;
    EXPECT_TRUE(m_lab.monitorEmission(int(std::lround(rgb.R())), int(std::lround(rgb.G())), int(std::lround(rgb.B())), 0.5,
                                      0.5, light, &error))
        << error.toStdString();
    const virtuallab::Xyz xyz = virtuallab::Colorimetry::instance()->absoluteXyz(light);
    const double sum = xyz.X + xyz.Y + xyz.Z;
    return CVAL::YxyColorValue({xyz.Y, xyz.X / sum, xyz.Y / sum});
}

void LabMeter::measure()
{
    ++measurements;
    if (beforeMeasure && !beforeMeasure(*this))
        return;
    CVAL::RgbColorValue rgb;
    target(rgb);
    CVAL::YxyColorValue value = read(rgb);
    CVAL::CalibrationPatch patch;
    *patch.targetColor() = rgb;
    patch.setMeasuredColor(&value);
    // Stored before done(), so whatever reacts to the value already finds its reading here.
    readings.push_back({patch, targetCount()});
    done(value);
}

void LabMonitorTest::SetUp()
{
    qputenv("LUMEROC_VIRTUAL_LAB", testLab.write().toUtf8());
    QString error;
    lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    QFile::remove(lab->monitorStateFile());
    meter = std::make_unique<LabMeter>(*lab);
    Velmire::testSetSleep(skipWaits);
    velmire = Velmire::getInstance();
    velmire->attach(&messages);
}

void LabMonitorTest::TearDown()
{
    // Null when SetUp() stopped at a failed assertion before getInstance().
    if (velmire)
        velmire->testSetFakeOpen(false);   // also when a test stopped early
    // The library goes before the meter, because it may still hold the pointer attached in
    // selectMonitor().
    Velmire::shutDownInstance();
    Velmire::testSetSleep(nullptr);
    meter.reset();
    qunsetenv("LUMEROC_VIRTUAL_LAB");
}

virtuallab::MonitorState LabMonitorTest::monitor()
{
    virtuallab::MonitorState s;
    QString error;
    EXPECT_TRUE(virtuallab::MonitorState::load(lab->monitorStateFile(), s, &error)) << error.toStdString();
    return s;
}

void LabMonitorTest::setMonitor(const virtuallab::MonitorState& state)
{
    QString error;
    ASSERT_TRUE(state.save(lab->monitorStateFile(), &error)) << error.toStdString();
}

void LabMonitorTest::setMonitorNaks(int naks)
{
    // Starts from a fresh state and not from monitor(), so a backlight set earlier in the test is
    // reset too.
    virtuallab::MonitorState s;
    s.pendingNaks = naks;
    setMonitor(s);
}

void LabMonitorTest::reloadLab()
{
    testLab.write();
    QString error;
    lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    // The old meter refers to the lab just replaced. Call this before selectMonitor(), which
    // attaches the meter's raw pointer.
    meter = std::make_unique<LabMeter>(*lab);
}

void LabMonitorTest::selectMonitor()
{
    ASSERT_TRUE(velmire->setCurrentDisplayDirect(QStringLiteral("LMR"), 0));
    ASSERT_TRUE(velmire->attach(meter.get()));
}

void LabMonitorTest::waitForRun()
{
    // The run's completion arrives here as a queued call; no clock is involved.
    const std::size_t before = meter->completions.size();
    while (meter->completions.size() == before)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The completion can arrive while the run is still ending, so wait for that and then deliver
    // what it queued last.
    while (velmire->isCalibrationRunning())
        QThread::yieldCurrentThread();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

int LabMonitorTest::logged(std::size_t from, const std::string& text)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // A line counts once however often it holds the text; `from` must not exceed the number of
    // lines.
    return int(std::count_if(messages.lines.begin() + long(from), messages.lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

} // namespace caldraketest
