/*
 * Drives the bridge through its C functions against a lab file and a temporary folder that
 * imitates the DRM connectors. The bridge keeps its state for the whole process, so the fixture
 * sets the environment and the folders before each test and puts them back afterwards.
 */
#include "I2cBridge.h"

#include "DdcResponder.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A DRM folder with connectors: name, status and the i2c bus (as a "ddc" link or a folder).
class FakeDrm
{
public:
    void connector(const QString& name, const char* status, const QString& bus, bool asLink)
    {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("drm/") + name);
        QFile s(dir.path() + QStringLiteral("/drm/") + name + QStringLiteral("/status"));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(status);
        // A connector without a bus keeps only its status file, so the bridge finds nothing to
        // list for it.
        if (bus.isEmpty())
            return;
        root.mkpath(QStringLiteral("buses/") + bus);
        if (asLink)
            QFile::link(dir.path() + QStringLiteral("/buses/") + bus,
                        dir.path() + QStringLiteral("/drm/") + name + QStringLiteral("/ddc"));
        else
            root.mkpath(QStringLiteral("drm/") + name + QLatin1Char('/') + bus);
    }
    QByteArray drm() const { return (dir.path() + QStringLiteral("/drm")).toUtf8(); }
    // This folder is never created, so opening a DRM device in these tests fails whatever hardware
    // the machine has.
    QByteArray dev() const { return (dir.path() + QStringLiteral("/dev")).toUtf8(); }

    QTemporaryDir dir;
};

class I2cBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("LUMEROC_VIRTUAL_LAB", testLab.write().toUtf8());
        I2cBridgeSetRoots(drm.drm().constData(), drm.dev().constData());
    }
    void TearDown() override
    {
        qunsetenv("LUMEROC_VIRTUAL_LAB");
        // Null brings back the system folders and also empties the bridge's device list.
        I2cBridgeSetRoots(nullptr, nullptr);
    }

    lumeroc::test::TestLab testLab;
    FakeDrm drm;
};

} // namespace

TEST_F(I2cBridgeTest, TheLabMonitorAnswersDdcCiThroughTheBridge)
{
    // No connector has been added to the fake folder, so the lab monitor is the only device.
    ASSERT_EQ(AvailableDevices(), 1u);
    const unsigned handle = OpenDevice(0);
    ASSERT_NE(handle, 0u);
    char text[64];
    ASSERT_EQ(GetHIDDev(handle, text, sizeof text), 1);
    EXPECT_STREQ(text, "lab:LM-0001");
    EXPECT_EQ(SetBusSpeed(handle, 1), 1);

    // Set the backlight to 50 and read it back: the frame of the calibration library.
    Bytes set{0x51, 0x84, 0x03, 0x10, 0x00, 0x32};
    // The checksum also covers the destination address 0x6E, which is not part of the payload;
    // 0x32 in the frame is the value 50.
    set.push_back(virtuallab::DdcResponder::checksum(0x6E, set.data(), set.size()));
    ASSERT_EQ(WriteI2C(0x6E, set.data(), unsigned(set.size())), 1);
    Bytes get{0x51, 0x82, 0x01, 0x10};
    get.push_back(virtuallab::DdcResponder::checksum(0x6E, get.data(), get.size()));
    ASSERT_EQ(WriteI2C(0x6E, get.data(), unsigned(get.size())), 1);
    Bytes reply(11);
    ASSERT_EQ(ReadI2C(0x6F, reply.data(), 11), 1);
    // In the 11-byte DDC/CI reply, byte 9 is the low byte of the current value and byte 10 the
    // checksum.
    EXPECT_EQ(reply[9], 50);

    Bytes edid(128);
    const unsigned char zero = 0;
    // Writing a zero sets the EDID read offset to its start; the header there is 00 FF, so byte 1
    // must be 0xff.
    ASSERT_EQ(WriteI2C(0xA0, &zero, 1), 1);
    ASSERT_EQ(ReadI2C(0xA1, edid.data(), 128), 1);
    EXPECT_EQ(edid[1], 0xff);

    EXPECT_EQ(CloseDevice(handle), 1);
    EXPECT_EQ(CloseDevice(handle), 0);
    EXPECT_EQ(WriteI2C(0x6E, set.data(), unsigned(set.size())), 0);   // nothing open
}

TEST_F(I2cBridgeTest, ConnectedDrmConnectorsWithABusAreListed)
{
    drm.connector(QStringLiteral("card0-DP-1"), "connected\n", QStringLiteral("i2c-7"), true);
    drm.connector(QStringLiteral("card0-HDMI-A-1"), "disconnected\n", QStringLiteral("i2c-8"), true);
    drm.connector(QStringLiteral("card0-eDP-1"), "connected\n", QStringLiteral("i2c-3"), false);
    drm.connector(QStringLiteral("card0-DP-2"), "connected\n", QString(), false);
    ASSERT_EQ(AvailableDevices(), 3u);   // the lab monitor, DP-1, eDP-1
    // The node does not exist in the fake folder: the open fails cleanly.
    EXPECT_EQ(OpenDevice(1), 0u);
    // With three devices the last index is 2, so 3 is just past the end.
    EXPECT_EQ(OpenDevice(3), 0u);
}

TEST_F(I2cBridgeTest, OversizedAndNullTransfersAreRefused)
{
    ASSERT_GE(AvailableDevices(), 1u);
    const unsigned handle = OpenDevice(0);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(ReadI2C(0x6F, nullptr, 4), 0);
    Bytes big(5000);
    EXPECT_EQ(WriteI2C(0x6E, big.data(), unsigned(big.size())), 0);
    // Four bytes cannot hold the lab monitor's description and its terminator.
    char small[4];
    EXPECT_EQ(GetHIDDev(handle, small, sizeof small), 0);
    // The refused calls must leave the device open, so the handle still closes.
    EXPECT_EQ(CloseDevice(handle), 1);
}
