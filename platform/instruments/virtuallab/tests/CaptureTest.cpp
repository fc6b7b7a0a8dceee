// The lab's scanner and camera sections and the project's target layouts.
#include "CaptureDevice.h"
#include "LabPaths.h"
#include "TargetLayout.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace virtuallab;

namespace {

QByteArray labWith(const QByteArray& section)
{
    return "{\"format\": \"lumeroc-virtuallab\", \"version\": 1, " + section + "}";
}

TEST(CaptureDevice, TheDefaultLabHasAScannerAndACamera)
{
    QString error;
    const auto scanner = CaptureDevice::fromLabFile(LabPaths::labFile(), QStringLiteral("scanner"), &error);
    ASSERT_TRUE(scanner) << error.toStdString();
    const auto camera = CaptureDevice::fromLabFile(LabPaths::labFile(), QStringLiteral("camera"), &error);
    ASSERT_TRUE(camera) << error.toStdString();
    EXPECT_FALSE(scanner->settings().camera);
    EXPECT_EQ(scanner->settings().bits, 16);
    EXPECT_TRUE(camera->settings().camera);
    EXPECT_EQ(camera->settings().tilt, 20);
    EXPECT_EQ(camera->settings().vignetting, 0.1);
    // A perfect white reads the exposure, a flat 18 % grey 18 % of it, in every channel; encoded
    // through the tone curve.
    for (const auto* device : {&*scanner, &*camera}) {
        const auto white = device->linear(Spectrum(1.0));
        const auto grey = device->linear(Spectrum(0.18));
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(white[std::size_t(c)], 0.95, 1e-12);
            EXPECT_NEAR(grey[std::size_t(c)], 0.18 * 0.95, 1e-12);
        }
        EXPECT_NEAR(device->encode(0.18), std::pow(0.18, 1 / 2.2), 1e-12);
        EXPECT_EQ(device->encode(1.7), 1.0);
    }
    // A red surface is seen redder than it is green.
    Spectrum red;
    for (std::size_t i = 0; i < Spectrum::kBands; ++i)
        red[i] = Spectrum::wavelength(i) > 590 ? 0.8 : 0.05;
    const auto seen = scanner->linear(red);
    EXPECT_GT(seen[0], 4 * seen[1]);
}

TEST(CaptureDevice, AWrongSectionNamesTheField)
{
    struct Case {
        const char* json;
        const char* section;
        const char* field;
    } cases[] = {
        {"\"scanner\": {\"bitDepth\": 12}", "scanner", "scanner.bitDepth"},
        {"\"scanner\": {\"noise\": \"lots\"}", "scanner", "scanner.noise"},
        {"\"camera\": {\"tilt\": 60}", "camera", "camera.tilt"},
        {"\"camera\": {\"lamp\": \"F2\"}", "camera", "camera.lamp"},
        {"\"scanner\": {\"sensitivities\": {\"red\": [1, 2], \"green\": [], \"blue\": []}}", "scanner",
         "scanner.sensitivities.red"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(CaptureDevice::fromJson(labWith(c.json), QString::fromLatin1(c.section), &error)) << c.json;
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.field))) << error.toStdString();
    }
    QString error;
    EXPECT_TRUE(CaptureDevice::fromJson(labWith("\"noise\": {}"), QStringLiteral("scanner"), &error))
        << error.toStdString();
}

TEST(TargetLayout, TheProjectsTargetsHaveTheirCellsRampsAndHoles)
{
    const TargetLayout it8 = TargetLayout::named(QStringLiteral("12x22"));
    EXPECT_EQ(it8.patches.size(), 264u);
    ASSERT_EQ(it8.ramp.size(), 24u);
    EXPECT_EQ(it8.ramp.front(), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(it8.ramp.back(), (std::array<int, 3>{0, 0, 0}));
    // No two patches alike.
    std::set<std::array<int, 3>> distinct(it8.patches.begin(), it8.patches.end());
    EXPECT_EQ(distinct.size(), it8.patches.size());
    // The field's outer patch centres lie one pitch inside the crop quad.
    const TargetRect first = it8.cell(0, 0);
    EXPECT_NEAR((first.left + first.right) / 2, it8.cropWidth / 23, 1e-9);
    EXPECT_NEAR((first.top + first.bottom) / 2, it8.cropHeight / 13, 1e-9);

    const TargetLayout hct = TargetLayout::named(QStringLiteral("22x29"));
    EXPECT_EQ(std::count(hct.holes.begin(), hct.holes.end(), true), 98);
    EXPECT_TRUE(hct.holes[0 * 29 + 2]);
    EXPECT_FALSE(hct.holes[1 * 29 + 5]);
    EXPECT_TRUE(hct.holes[12 * 29 + 28]);
    EXPECT_FALSE(hct.holes[10 * 29 + 0]);
    EXPECT_TRUE(hct.holes[20 * 29 + 12]);
    EXPECT_FALSE(hct.holes[20 * 29 + 0]);

    for (const char* name : {"4x6", "10x14"}) {
        const TargetLayout t = TargetLayout::named(QString::fromLatin1(name));
        EXPECT_EQ(int(t.patches.size()), t.rows * t.columns);
        EXPECT_TRUE(t.cellsFillCrop);
        EXPECT_FALSE(t.cornerTemplates);
    }
    EXPECT_TRUE(TargetLayout::named(QStringLiteral("8x8")).name.isEmpty());
}

} // namespace
