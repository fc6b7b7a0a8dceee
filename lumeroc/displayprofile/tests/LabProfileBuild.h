// A display profile built on the virtual lab's X display as the program builds it: the readings
// the measurement run leaves (the engine's targets read on the lab), the page's Create, and the
// saved profile's vcgt as Little CMS reads it. The colour folders and the temporary folder are
// a private folder's while a ProfileFolders lives. Header only.
#pragma once

#include "CorvexCxf3.h"
#include "CurrentWorkflow.h"
#include "DisplayIccProfileModel.h"
#include "DisplayIccProfileView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "DisplayProfileWrapper.h"
#include "IccProfileView.h"
#include "PatchVec.h"
#include "WorkFlow.h"
#include "WorkflowSettings.h"

#include <lcms2.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace lumeroc::test {

// The lab's absolute XYZ for a code shown through the display's video LUTs (3 x 256 entries).
using LabReading = std::function<std::array<double, 3>(int r, int g, int b, const std::vector<std::uint16_t>& luts)>;

inline std::vector<std::uint16_t> toVector(const QVector<unsigned short>& luts)
{
    return std::vector<std::uint16_t>(luts.begin(), luts.end());
}

inline std::vector<std::uint16_t> linearLuts()
{
    std::vector<std::uint16_t> linear(DisplayProfileUtil::kLutEntries);
    for (int i = 0; i < DisplayProfileUtil::kLutEntries; ++i)
        linear[size_t(i)] = static_cast<std::uint16_t>((i % 256) * 257);
    return linear;
}

// The private colour, system and temporary folders of one build; the display profile workflow is
// the window's current one, as in the program.
class ProfileFolders
{
public:
    ProfileFolders()
    {
        for (const char* sub : {"icc", "system", "tmp"})
            EXPECT_TRUE(QDir(work.path()).mkpath(QString::fromLatin1(sub)));
        qputenv("LUMEROC_COLOR_DIR", QFile::encodeName(work.filePath(QStringLiteral("icc"))));
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(work.filePath(QStringLiteral("tmp"))));
        WorkflowSettings::instance()->setSaveToSystemFolder(true);
        WorkflowSettings::instance()->setSaveToUserFolder(false);
        WorkFlow::setCurrentWorkflow(WorkflowDisplayProfile);
        CurrentWorkflow::set(WorkflowDisplayProfile, CurrentWorkflow::colorSpace());
    }
    ~ProfileFolders()
    {
        qunsetenv("LUMEROC_COLOR_DIR");
        if (savedTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmp);
    }
    ProfileFolders(const ProfileFolders&) = delete;
    ProfileFolders& operator=(const ProfileFolders&) = delete;

    QString filePath(const QString& name) const { return work.filePath(name); }

private:
    QTemporaryDir work;
    QByteArray savedTmp;
};

// What the run leaves: the targets the engine proposes, each read on the lab through linear LUTs,
// in the store and in the options' engine object. With build, the object is built, its LUT loaded
// into the display and white and black read through it, as the run's last step does.
inline void takeLabReadings(DisplayProfileOptionsInfo& options, DisplayMeasurementInfo& store, int display, bool build,
                            const LabReading& read)
{
    KvProfileParamsRef params = options.createDisplayParams(CurrentWorkflow::type());
    ASSERT_NE(params, nullptr);
    KvDisplayProfileObjectRef object = DisplayProfileWrapper::createDisplayProfileObject(params);
    KvProfileDisplayParamsRelease(params);
    ASSERT_TRUE(object && options.profileObject.adopt(object));
    const std::vector<std::uint16_t> linear = linearLuts();
    for (int kind : {0, 1}) {
        PatchList_t patches;
        ASSERT_TRUE(DisplayProfileWrapper::getTargetPreview(object, kind == 1, patches));
        QVector<KvColorRef> xyz;
        for (KvCT::Patch& patch : patches) {
            KvCT::ColorValue* rgb = nullptr;
            ASSERT_TRUE(patch.targetColorValue(KV_CS_RGB, rgb) && rgb);
            const QVector<double>& c = rgb->coordinates();
            const auto v = read(int(std::lround(c[0])), int(std::lround(c[1])), int(std::lround(c[2])), linear);
            xyz << KvColorCreate(v.data(), 3, KV_CS_XYZ, nullptr, nullptr);
        }
        ASSERT_TRUE(KvCT::PatchVec(&patches).kvSetMeasurements(5, xyz.constData(), xyz.size()));
        for (KvColorRef c : xyz)
            KvColorRelease(c);
        store.setMeasurements(kind, patches);
        ASSERT_TRUE(store.isComplete(kind));
        if (build) {
            ASSERT_TRUE(DisplayProfileWrapper::setPatches(object, store.measurements(kind)));
        }
    }
    options.profileBuilt = false;
    if (!build)
        return;
    ASSERT_TRUE(DisplayProfileWrapper::buildProfile(object));
    std::vector<double> lut(DisplayProfileUtil::kLutEntries);
    int status = -1;
    KvDisplayProfileObjectGetVideoLuts(object, lut.data(), 256, &status);
    ASSERT_EQ(status, 0);
    QVector<unsigned short> loadedLuts(DisplayProfileUtil::kLutEntries);
    for (int i = 0; i < DisplayProfileUtil::kLutEntries; ++i)
        loadedLuts[i] = static_cast<unsigned short>(std::lround(lut[size_t(i)] * 65535.0));
    ASSERT_TRUE(DisplayProfileUtil::setLuts(display, loadedLuts));
    const auto white = read(255, 255, 255, toVector(loadedLuts));
    const auto black = read(0, 0, 0, toVector(loadedLuts));
    options.measuredWhiteResult = KvCT::XYZColorValue(white[0], white[1], white[2]);
    options.measuredBlackResult = KvCT::XYZColorValue(black[0], black[1], black[2]);
    options.profileBuilt = true;
}

// Presses Create on the page and waits for the outcome (the model's finish signal's arguments).
inline QList<QVariant> createProfile(DisplayIccProfileModel& model, DisplayIccProfileView& page, const QString& name,
                                     int timeoutMs)
{
    QSignalSpy finished(&model, &IccProfileModel::sgProfileCreationFinish);
    page.form().profileNameLineEdit->setText(name);
    page.form().profileNameLineEdit->editingFinished();
    page.form().createProfileButton->setEnabled(true);
    page.form().createProfileButton->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, timeoutMs)) << "the build ends";
    // The model's own end of the build (lease returned, restore) is queued after the page's.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    return finished.isEmpty() ? QList<QVariant>() : finished.first();
}

// The profile's vcgt as Little CMS reads it, at 8-bit drive levels; empty when it has none.
inline std::vector<std::uint16_t> vcgtByLittleCms(const QString& path)
{
    std::vector<std::uint16_t> luts;
    cmsHPROFILE icc = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    if (!icc)
        return luts;
    auto** curves = static_cast<cmsToneCurve**>(cmsReadTag(icc, cmsSigVcgtTag));
    if (curves)
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i)
                luts.push_back(cmsEvalToneCurve16(curves[c], static_cast<cmsUInt16Number>(i * 257)));
    cmsCloseProfile(icc);
    return luts;
}

} // namespace lumeroc::test
