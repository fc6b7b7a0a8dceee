// Display QA end to end: "kvdd app" with the spectrel plug-in on a private copy of the default
// virtual lab, under xvfb-run. The program's test-patch page profiles the lab display; the QA
// patch page (from the display device factory) then measures QA patches whose reference Lab is
// what Little CMS computes through that profile, and the mean CIEDE2000 (Little CMS's) goes into
// the display's trend file. After the lab display's white is made brighter, a second check is
// worse, and the trend holds both points in order. Every wait is bounded.
#include "DisplayRunTest.h"
#include "QAReferenceLab.h"

#include "CorvexSDKWrapper.h"
#include "DeviceConstants.h"
#include "DeviceSettings.h"
#include "DisplayDeviceFactory.h"
#include "DisplayMeasureQAPatchesView.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasureTestPatchesView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "DisplayQAReferenceInfo.h"
#include "DisplayQATrendingFile.h"
#include "DisplayQATrendsModel.h"
#include "DisplayQATrendsView.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "RgbColorValue.h"
#include "TrendingCurvePlot.h"

#include "ScreenReader.h"
#include "VirtualLab.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

using lumeroc::test::ScopedOverride;

namespace {

constexpr int kWaitMs = 30000;
constexpr int kRunMs = 900000;

bool waitFor(const std::function<bool()>& condition, int limitMs = kWaitMs)
{
    return QTest::qWaitFor(condition, limitMs);
}

// The QA patches: greys, primaries, secondaries and some mixed colours.
QList<QColor> qaColors()
{
    QList<QColor> colors;
    for (int v : {0, 64, 128, 192, 255})
        colors << QColor(v, v, v);
    for (int v : {128, 255}) {
        colors << QColor(v, 0, 0) << QColor(0, v, 0) << QColor(0, 0, v);
        colors << QColor(v, v, 0) << QColor(0, v, v) << QColor(v, 0, v);
    }
    colors << QColor(200, 120, 40) << QColor(60, 140, 200) << QColor(230, 180, 170) << QColor(90, 160, 60);
    return colors;
}

class DisplayQARun : public lumeroc::test::DisplayRunTest
{
protected:
    void setUpRun() override
    {
        ASSERT_NO_FATAL_FAILURE(startMediumRun(QStringLiteral("QA lab display %1")));
        models->setQAReference(&reference);
    }

    void TearDown() override
    {
        DisplayRunTest::TearDown();
        DisplayProfileUtil::setLinearLuts(0);
    }

    // The QA reference: the patches with the Lab Little CMS gives for them through the profile.
    void setReference(const QString& profilePath)
    {
        reference.reset();
        reference.displayId = 0;
        reference.activeProfilePath = profilePath;
        reference.profileQualifies = true;
        referenceLabs = lumeroc::test::labsThroughProfile(profilePath, qaColors());
        ASSERT_EQ(referenceLabs.size(), qaColors().size()) << "the profile gives each colour's Lab";
        for (const QColor& c : qaColors()) {
            KvCT::Patch patch;
            patch.addTargetColor(new KvCT::RgbColorValue(c.red(), c.green(), c.blue()));
            reference.referencePatches << patch;
        }
    }

    // One QA run through the page of the device factory; the mean CIEDE2000 (-1 when it failed).
    double runQA()
    {
        ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
        lumeroc::test::prepareEmissionInstrument(kWaitMs);
        DisplayMeasureQAPatchesView* page = nullptr;
        EXPECT_TRUE(waitFor([&] { return (page = devices->measureQAPatchesView()) != nullptr; }));
        if (!page)
            return -1;
        QSignalSpy done(page, &DisplayMeasureQAPatchesView::sgMeasurementsDone);
        page->startPage();
        EXPECT_TRUE(waitFor([&] { return !done.isEmpty(); }, kRunMs)) << "the QA run ends by itself";
        devices->forgetCurrentPage();
        if (done.isEmpty() || !done.first().first().toBool() || reference.measuredPatches.size() != referenceLabs.size())
            return -1;
        double worst = 0;
        const double mean = lumeroc::test::meanDeltaE2000(reference.measuredPatches, referenceLabs, worst);
        if (mean < 0)
            return -1;
        std::cout << "QA: mean dE2000 " << mean << ", max " << worst << "\n";
        return mean;
    }

    static QString labDisplayKey()
    {
        for (const DisplayInfo& d : CorvexSDKWrapper::instance()->getDisplayList())
            if (!d.hardwareId.isEmpty())
                return d.hardwareId;
        return {};
    }

    DisplayQAReferenceInfo reference;
    QList<cmsCIELab> referenceLabs;
};

TEST_F(DisplayQARun, QAAgainstTheNewProfileThenAfterTheDisplayChanged)
{
    const QString key = labDisplayKey();
    ASSERT_FALSE(key.isEmpty()) << "the lab display has a hardware id from its EDID";
    DisplayQATrendingFile::deleteTrendFile(key);

    const QString profile = profileTheDisplay(kRunMs);
    ASSERT_FALSE(profile.isEmpty()) << shown.join('\n').toStdString();
    setReference(profile);

    const double first = runQA();
    ASSERT_GE(first, 0.0) << shown.join('\n').toStdString();
    EXPECT_LT(first, 1.0);
    const QDateTime firstTime = QDateTime::currentDateTime().addDays(-1);   // one point per day in the plot
    QString message;
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(key, first, firstTime, &message)) << message.toStdString();

    // The display drifts: its white gets 15 % brighter.
    ASSERT_NO_FATAL_FAILURE(restartWith(QStringLiteral("display.whiteLuminance"), 138.0));
    const double second = runQA();
    ASSERT_GE(second, 0.0) << shown.join('\n').toStdString();
    EXPECT_GT(second, first + 1.0) << "a brighter white shows in the check";
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement(key, second, &message)) << message.toStdString();

    const QMap<QString, double> trend = DisplayQATrendingFile::measurements(key);
    ASSERT_EQ(trend.size(), 2);
    EXPECT_EQ(trend.firstKey(), DisplayQATrendingFile::timeStamp(firstTime));
    EXPECT_NEAR(trend.first(), first, 0.005);
    EXPECT_NEAR(trend.last(), second, 0.005);

    // The trends page shows both days, the second higher.
    DisplayInfo lab;
    lab.displayId = 0;
    lab.displayName = QStringLiteral("Lab Display");
    lab.hardwareId = key;
    DisplayQATrendsModel trends(&reference, {lab});
    DisplayQATrendsView view(&trends);
    view.resize(900, 640);
    view.show();
    ASSERT_EQ(view.plot()->yValues().size(), 2);
    EXPECT_LT(view.plot()->yValues()[0], view.plot()->yValues()[1]);
    const QString shots = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        QTest::qWait(0);
        view.grab().save(shots + QStringLiteral("/qa-trend-after-drift.png"));
    }
    DisplayQATrendingFile::deleteTrendFile(key);
    QFile::remove(profile);
}

} // namespace
