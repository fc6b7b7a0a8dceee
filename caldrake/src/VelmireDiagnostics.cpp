// The facade's diagnostics: single LUT columns, matrices, colour-space and uniformity commands sent
// on their own, the encodings, the bridge's clock speed, latency and byte delay, and the faults the
// tests provoke (a command of a bad length, a faked open).
#include "Velmire.h"
#include "VelmireGuards.h"

#include <QString>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

using caldrake::DisplayController;
using caldrake::Logger;

namespace {
// Holds the last speed passed to testSetClockSpeed, and zero until then. It belongs to the
// process, not to one Velmire object, so every facade shares it. It is atomic because calls may
// come from several threads.
std::atomic<int> g_clockSpeed{0};
// The latency timer is kept here alone: testSetLatencyTimer writes it, testGetLatencyTimer reads
// it back, and neither goes through the display.
std::atomic<int> g_latencyTimer{0};
} // namespace

// Common path of the six single-column sends. Stage 0 is the PreLUT and 1 the PostLUT; channels 0,
// 1 and 2 are red, green and blue. The operation name is passed in so that the log names the
// caller's call and not this helper.
bool Velmire::sendTestLut(const char* operation, int stage, int channel, const std::vector<std::uint16_t>& lut)
{
    DisplayController* c = guard(operation);
    if (c && c->thread().isRunning()) {
        Logger::instance()->error(QLatin1String(operation), QStringLiteral("A calibration is running."));
        return false;
    }
    if (!c)
        return false;
    // A single column is no part of a run: it is neither counted nor reported as run progress.
    const bool option = c->setLutSendOption(false);
    // The result is held in a variable because the option below must be put back after a failed
    // send as well as after a good one.
    const bool sent = c->sendLut(stage, channel, lut);
    // Without this, the next calibration run would inherit the switched-off option from a
    // diagnostic.
    c->setLutSendOption(option);
    return sent;
}

bool Velmire::testSendRedPreLUT(std::vector<std::uint16_t>& lut)
{
    return sendTestLut("Velmire::testSendRedPreLUT", 0, 0, lut);
}

bool Velmire::testSendGreenPreLUT(std::vector<std::uint16_t>& lut)
{
    return sendTestLut("Velmire::testSendGreenPreLUT", 0, 1, lut);
}

bool Velmire::testSendBluePreLUT(std::vector<std::uint16_t>& lut)
{
    return sendTestLut("Velmire::testSendBluePreLUT", 0, 2, lut);
}

bool Velmire::testSendRedPostLUT(std::vector<std::uint16_t>& lut)
{
    return sendTestLut("Velmire::testSendRedPostLUT", 1, 0, lut);
}

bool Velmire::testSendGreenPostLUT(std::vector<std::uint16_t>& lut)
{
    return sendTestLut("Velmire::testSendGreenPostLUT", 1, 1, lut);
}

bool Velmire::testSendBluePostLUT(std::vector<std::uint16_t>& lut)
{
    return sendTestLut("Velmire::testSendBluePostLUT", 1, 2, lut);
}

// Sends one gamma 2.2 ramp to the three PreLUT channels, red first. The curve is the same for
// each, so the table is built once before the loop.
bool Velmire::testSetPreLUT()
{
    CALDRAKE_IDLE("Velmire::testSetPreLUT")
    const int n = c->lutSize();
    std::vector<std::uint16_t> lut(std::size_t(n), 0);
    // Dividing by n - 1 makes the last entry exactly full scale. With 1024 entries, entry 512 is
    // (512/1023)^2.2 * 65535, cut down to 14293.
    for (int i = 0; i < n; ++i)
        lut[std::size_t(i)] = std::uint16_t(std::pow(double(i) / double(n - 1), 2.2) * 65535.0);
    const char* headers[3] = {"\nRed PreLUT ========================\n", "\nGreen PreLUT ========================\n",
                              "\nBlue PreLUT ========================\n"};
    for (int channel = 0; channel < 3; ++channel) {
        // Logged before the send, so that after a failure the last header in the log tells which
        // channel was refused.
        Logger::instance()->message(QLatin1String(headers[channel]));
        // The first failure ends the call; channels sent before it are not taken back.
        if (!c->sendLut(0, channel, lut))
            return false;
    }
    return true;
}

// Sends a 0.45 power ramp to each PostLUT channel. halfScale is a bit mask that picks the channels
// to send at half height: bit 0 red, bit 1 green, bit 2 blue. Higher bits are ignored.
bool Velmire::testSetPostLUT(unsigned int halfScale)
{
    CALDRAKE_IDLE("Velmire::testSetPostLUT")
    const int n = c->lutSize();
    const char* headers[3] = {"Red PostLUT ========================", "Green PostLUT ========================",
                              "Blue PostLUT ========================"};
    for (int channel = 0; channel < 3; ++channel) {
        // With halfScale 5, red and blue get 32767.5 and green 65535. The last entry is then 32767
        // for red and blue, since the conversion drops the fraction.
        const double scale = (halfScale >> channel) & 1u ? 32767.5 : 65535.0;
        // Rebuilt for each channel, because the scale can differ from one to the next.
        std::vector<std::uint16_t> lut(std::size_t(n), 0);
        for (int i = 0; i < n; ++i)
            lut[std::size_t(i)] = std::uint16_t(std::pow(double(i) / double(n - 1), 0.45) * scale);
        Logger::instance()->message(QLatin1String(headers[channel]));
        if (!c->sendLut(1, channel, lut))
            return false;
    }
    return true;
}

// The nine coefficients are packed row by row, so m01 is element 1 and m10 element 3.
bool Velmire::testSendColorMatrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                                  double m21, double m22, double pre0, double pre1, double pre2, double post0,
                                  double post1, double post2)
{
    CALDRAKE_IDLE("Velmire::testSendColorMatrix")
    const std::vector<double> matrix{m00, m01, m02, m10, m11, m12, m20, m21, m22};
    const double pre[3] = {pre0, pre1, pre2};
    const double post[3] = {post0, post1, post2};
    return c->testSendColorMatrix(matrix, pre, post);
}

bool Velmire::testGetColorMatrix()
{
    CALDRAKE_IDLE("Velmire::testGetColorMatrix")
    std::vector<double> matrix;
    // The coefficients read go into a local vector and are dropped; the caller learns only whether
    // the read worked.
    return c->testGetColorMatrix(matrix);
}

bool Velmire::testInitColorSpace()
{
    CALDRAKE_IDLE("Velmire::testInitColorSpace")
    return c->initColorSpace();
}

bool Velmire::testApplyColorSpace()
{
    CALDRAKE_IDLE("Velmire::testApplyColorSpace")
    return c->applyColorSpace();
}

bool Velmire::testCloseColorSpace()
{
    CALDRAKE_IDLE("Velmire::testCloseColorSpace")
    return c->closeColorSpace();
}

bool Velmire::testReadyToReceive()
{
    CALDRAKE_IDLE("Velmire::testReadyToReceive")
    return c->readyToReceive();
}

bool Velmire::testReset()
{
    CALDRAKE_IDLE("Velmire::testReset")
    return c->testReset();
}

bool Velmire::testMatrixEncode(double value, std::uint16_t& code)
{
    // Only guard() is used here, not the idle check, so the three encodings can be asked for while
    // a calibration runs. With no display the call fails and leaves code untouched.
    DisplayController* c = guard("Velmire::testMatrixEncode");
    return c && c->testMatrixEncode(value, code);
}

bool Velmire::testPreEncode(double value, std::uint16_t& code)
{
    DisplayController* c = guard("Velmire::testPreEncode");
    return c && c->testPreEncode(value, code);
}

bool Velmire::testPostEncode(double value, std::uint16_t& code)
{
    DisplayController* c = guard("Velmire::testPostEncode");
    return c && c->testPostEncode(value, code);
}

bool Velmire::testSetEncodingSignMagnitude()
{
    CALDRAKE_IDLE("Velmire::testSetEncodingSignMagnitude")
    return c->setEncoding(1);
}

bool Velmire::testSetEncodingTwosComplement()
{
    CALDRAKE_IDLE("Velmire::testSetEncodingTwosComplement")
    return c->setEncoding(2);
}

bool Velmire::testInitUniformity()
{
    CALDRAKE_IDLE("Velmire::testInitUniformity")
    return c->initUniformity();
}

bool Velmire::testSendUniformity()
{
    CALDRAKE_IDLE("Velmire::testSendUniformity")
    return c->sendUniformity();
}

bool Velmire::testFactoryReset()
{
    DisplayController* c = idle();
    return c && c->factoryReset();
}

// The conversion drops the fraction, so 50.9 is sent as 50. The value must fit 16 bits: outside 0
// to 65535 the result of the conversion is undefined.
bool Velmire::test_sendBackLight(double value)
{
    CALDRAKE_IDLE("Velmire::test_sendBackLight")
    return c->test_sendBackLight(std::uint16_t(value));
}

bool Velmire::test_sendContrast(double value)
{
    CALDRAKE_IDLE("Velmire::test_sendContrast")
    return c->test_sendContrast(std::uint16_t(value));
}

// The speed is remembered before the display is asked, so it stays remembered even when the
// display refuses it. With no display selected the call still succeeds.
bool Velmire::testSetClockSpeed(int speed)
{
    g_clockSpeed = speed;
    return m_current ? m_current->testSetClockSpeed(speed) : true;
}

bool Velmire::testGetClockSpeed(int& speed)
{
    // The display writes into a local, so a failed read cannot leave its value in speed; the
    // remembered speed is returned instead.
    int fromDisplay = 0;
    speed = m_current && m_current->testGetClockSpeed(fromDisplay) ? fromDisplay : g_clockSpeed.load();
    return true;
}

bool Velmire::testSetLatencyTimer(int timer)
{
    g_latencyTimer = timer;
    return true;
}

bool Velmire::testGetLatencyTimer(int& timer)
{
    timer = g_latencyTimer;
    return true;
}

bool Velmire::testSetByteDelay(int delay)
{
    CALDRAKE_IDLE("Velmire::testSetByteDelay")
    return c->testSetByteDelay(delay);
}

bool Velmire::testGetByteDelay(int& delay)
{
    CALDRAKE_IDLE("Velmire::testGetByteDelay")
    return c->testGetByteDelay(delay);
}

bool Velmire::testBadLengthCommand()
{
    CALDRAKE_IDLE("Velmire::testBadLengthCommand")
    return c->testBadLengthCommand();
}

bool Velmire::testCompression(const std::vector<std::uint16_t>& values, std::vector<std::uint8_t>& first,
                              std::vector<std::uint8_t>& second)
{
    DisplayController* c = guard("Velmire::testCompression");
    return c && c->testCompression(values, first, second);
}

// Calls the controller class and not the current display, so no display has to be selected first.
bool Velmire::testSetFakeOpen(bool fake)
{
    return DisplayController::setFakeOpen(fake);
}
