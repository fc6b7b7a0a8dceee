// The uniformity colour source: what it paints, the scaling codes it sends for every zone of the
// monitor's grid, and the step at which a failing monitor stops it (with its log line).
#include "UniformityColorSource.h"

#include "Customization.h"
#include "Logger.h"
#include "MainLogText.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

using lumeroc::test::displayLogText;

// A monitor that records the calls and fails the one named.
class FakeMonitor : public UniformityColorSource::Hardware
{
public:
    QString failing;
    unsigned columns = 4, rows = 3;
    QStringList calls;
    std::vector<unsigned short> scaling;

    bool available() override { return step(QStringLiteral("getInstance")); }
    bool setUniformity(bool on) override { return step(QStringLiteral("setUniformity(%1)").arg(on ? 1 : 0)); }
    bool uniformityStart() override { return step(QStringLiteral("start")); }
    bool uniformitySetGridSize(int r, int c) override { return step(QStringLiteral("grid %1x%2").arg(r).arg(c)); }
    bool uniformityDeviceGridSize(unsigned& c, unsigned& r) override
    {
        c = columns;
        r = rows;
        return step(QStringLiteral("deviceGrid"));
    }
    bool uniformitySetScaling(const std::vector<unsigned short>& s) override
    {
        scaling = s;
        return step(QStringLiteral("scaling"));
    }
    bool uniformitySave() override { return step(QStringLiteral("save")); }

private:
    bool step(const QString& name)
    {
        calls << name;
        return name != failing;
    }
};

} // namespace

TEST(UniformityColorSourceTest, PaintsWhiteOrBlackAndScalesEveryZone)
{
    struct Case
    {
        QColor requested;
        QColor painted;
        unsigned short red, green, blue;
    };
    const Case cases[] = {
        {QColor(0, 0, 0), QColor(0, 0, 0), 8191, 8191, 8191},
        {QColor(255, 128, 0), QColor(255, 255, 255), 8191, 4111, 0},   // 128 / 255 * 8191 = 4111.56
        {QColor(255, 255, 255), QColor(255, 255, 255), 8191, 8191, 8191},
        {QColor(1, 2, 3), QColor(255, 255, 255), 32, 64, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested.name().toStdString());
        auto monitor = std::make_shared<FakeMonitor>();
        UniformityColorSource source(monitor);
        QColor painted;
        source.colorToPaint(c.requested, painted);
        EXPECT_EQ(painted, c.painted);
        EXPECT_EQ(monitor->calls, (QStringList{QStringLiteral("getInstance"), QStringLiteral("setUniformity(0)"),
                                               QStringLiteral("start"), QStringLiteral("grid 1x1"),
                                               QStringLiteral("deviceGrid"), QStringLiteral("scaling"),
                                               QStringLiteral("save"), QStringLiteral("setUniformity(1)")}));
        ASSERT_EQ(monitor->scaling.size(), 36u) << "4 x 3 zones, three codes each";
        for (std::size_t zone = 0; zone < 12; ++zone) {
            EXPECT_EQ(monitor->scaling[zone * 3], c.red);
            EXPECT_EQ(monitor->scaling[zone * 3 + 1], c.green);
            EXPECT_EQ(monitor->scaling[zone * 3 + 2], c.blue);
        }
        unsigned columns = 0, rows = 0;
        UniformityColorSource::deviceGridSize(columns, rows);
        EXPECT_EQ(columns, 4u);
        EXPECT_EQ(rows, 3u);
    }
}

// The first failing call ends the scaling with its message in the display log; nothing after it
// reaches the monitor, and the page still gets the colour to paint.
TEST(UniformityColorSourceTest, StopsAtTheFirstFailingCall)
{
    struct Case
    {
        const char* failing;
        const char* message;
        int calls;
    };
    const Case cases[] = {
        {"getInstance", "Velmire failed to get instance.", 1},
        {"setUniformity(0)", "setUniformity(false) failed.", 2},
        {"start", "uniformityStart failed.", 3},
        {"grid 1x1", "uniformitySetGridSize failed.", 4},
        {"deviceGrid", "uniformityDeviceGridSize failed.", 5},
        {"scaling", "uniformitySetScaling failed.", 6},
        {"save", "uniformitySave failed.", 7},
        {"setUniformity(1)", "setUniformity(true) failed.", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        auto monitor = std::make_shared<FakeMonitor>();
        monitor->failing = QLatin1String(c.failing);
        UniformityColorSource source(monitor);
        const int before = displayLogText().count(QLatin1String(c.message));
        EXPECT_FALSE(source.applyScaling(1.0f, 0.5f, 0.25f));
        EXPECT_EQ(monitor->calls.size(), c.calls);
        EXPECT_EQ(displayLogText().count(QLatin1String(c.message)), before + 1);
        QColor painted;
        source.colorToPaint(QColor(10, 20, 30), painted);
        EXPECT_EQ(painted, QColor(255, 255, 255));
    }
    // Switching the correction: the flag in the message as 0 or 1.
    for (bool on : {false, true}) {
        auto monitor = std::make_shared<FakeMonitor>();
        monitor->failing = QStringLiteral("setUniformity(%1)").arg(on ? 1 : 0);
        UniformityColorSource source(monitor);
        const QString message = QStringLiteral("setUniformity(%1) failed.").arg(on ? 1 : 0);
        const int before = displayLogText().count(message);
        EXPECT_FALSE(source.setUniformityEnabled(on));
        EXPECT_EQ(displayLogText().count(message), before + 1);
        monitor->failing.clear();
        EXPECT_TRUE(source.setUniformityEnabled(on));
    }
}
