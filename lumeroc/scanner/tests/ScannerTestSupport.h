#pragma once

// Scans of the lab's prints of the sixteen target types, their reference files from the lab's
// generator, and a current scanner workflow holding a target image.
#include "ScannerProfileWorkflow.h"
#include "TargetImage.h"

#include "CaptureDevice.h"
#include "TargetGenerator.h"
#include "TargetLayout.h"
#include "TargetReference.h"
#include "LabFixture.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include "ColorValue.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace scannertest {

// The types whose patch lists the workflow holds, by size: 288 (IT8 with maker cells), 264 (Kodak),
// 24 and 140 (Tintgrid), 638 (HCT).
inline int expectedPatchCount(int type)
{
    if (type == 0)
        return 24;
    if (type == 1)
        return 140;
    if (type >= 4 && type <= 6)
        return 264;
    if (type >= 13)
        return 638;
    return 288;
}

// The scan (or, for the two camera targets, the shot) of a type's print at its resolution.
inline QString capture(const virtuallab::VirtualLab& lab, int type, double rotation, const QString& path,
                       virtuallab::CaptureTruth& truth)
{
    using namespace virtuallab;
    const bool camera = type <= 1;
    CaptureDevice device = CaptureDevice::defaults(camera);
    device.settings().bits = 16;
    device.settings().noise = 0.004;
    device.settings().blur = 0.6;
    if (camera) {
        device.settings().tilt = 0;
        device.settings().vignetting = 0.04;
    }
    TargetGenerator generator(lab.printer(), device);
    TargetGenerator::Options options;
    options.ppi = TargetLayout::recommendedPpi(type);
    options.rotation = rotation;
    QString error;
    EXPECT_TRUE(generator.capture(TargetLayout::forTargetType(type), options, path, truth, &error))
        << error.toStdString();
    return path;
}

// The extracted RGB of a patch on the 0-1 scale.
inline bool scanRgb(const KvCT::Patch& patch, std::array<double, 3>& rgb)
{
    KvCT::ColorValue* value = nullptr;
    if (!patch.targetColorValue(KV_CS_RGB, value) || !value || value->coordinates().size() < 3)
        return false;
    for (int k = 0; k < 3; ++k)
        rgb[std::size_t(k)] = value->coordinates()[k] / 255.0;
    return true;
}

inline bool pairedLab(const KvCT::Patch& patch, std::array<double, 3>& lab)
{
    KvCT::MeasuredColorValue* value = nullptr;
    KvCT::LabColorValue l;
    if (!patch.measuredColorByIndex(0, value) || !value || !value->labValue(l))
        return false;
    lab = {l.coordinates()[0], l.coordinates()[1], l.coordinates()[2]};
    return true;
}

// A fresh current scanner workflow with the type's image loaded; owned by WorkFlow.
inline ScannerProfileWorkflow* workflowWith(const QString& scan, int type)
{
    auto* workflow = new ScannerProfileWorkflow(WorkflowEasyScannerProfile);
    WorkFlow::adoptCurrentWorkflow(workflow);
    workflow->setTargetImage(TargetImage::create(scan, type));
    return workflow;
}

} // namespace scannertest

#include "CorvexCamera.h"
#include "PatchVec.h"

#include <QColor>
#include <QProcess>
#include <QProcessEnvironment>

namespace scannertest {

// A small uncompressed 16-bit TIFF whose pixels differ everywhere (so any turn or mirror shows).
inline QString writeTestImage(const QString& path, int width = 61, int height = 37)
{
    int error = 0;
    KvScanImageRef image = KvScanImageCreate(width, height, 16, &error);
    EXPECT_NE(image, nullptr);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned short rgb[3] = {static_cast<unsigned short>(x * 1000 + y), static_cast<unsigned short>(y * 1500 + 7),
                                           static_cast<unsigned short>((x * 37 + y * 101) % 65536)};
            KvScanImageSetPixel(image, x, y, rgb);
        }
    KvScanImageSetResolution(image, 200, 200);
    EXPECT_EQ(KvScanImageWrite(image, path.toUtf8().constData()), 1);
    KvScanImageRelease(image);
    return path;
}

// n patches with distinct RGB targets, as a crop check hands them over.
inline PatchList_t scanPatches(int n)
{
    QList<QColor> colours;
    for (int i = 0; i < n; ++i)
        colours.append(QColor((i * 37) % 256, (i * 11 + 40) % 256, i % 256));
    PatchList_t patches;
    KvCT::PatchVec vec(&patches);
    EXPECT_TRUE(vec.setTargets(colours, 2));
    return patches;
}

// This test program run again with only one test and an environment of its own (the second process
// of the tests that need one); started, not waited for.
inline std::unique_ptr<QProcess> startChild(const QString& test, const QMap<QString, QString>& environment)
{
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::SeparateChannels);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    EXPECT_TRUE(child->waitForStarted(20000));
    return child;
}

// Reads the child's standard output until a line starting with prefix; that line's rest, or empty
// after the time limit or the child's end.
inline QString readLineStartingWith(QProcess& child, const QString& prefix, int limitMs = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < limitMs) {
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            if (line.startsWith(prefix))
                return line.mid(prefix.size()).trimmed();
        }
        if (child.state() == QProcess::NotRunning && !child.canReadLine())
            return {};
        child.waitForReadyRead(1000);
    }
    return {};
}

} // namespace scannertest
