// The set-up the display run tests share: for the whole suite, "kvdd app" with the spectrel plug-in
// on a private copy of the default virtual lab, this process its client (SpectrelSessionTest.h);
// for each test, under xvfb-run only, the program's display factories over fresh
// options, message boxes answered with OK and their texts kept, and page pacing without a fixed
// pause; a watch of the full-screen pages for the tests that answer them. For test targets that define KVDD_PATH and SPECTREL_PLUGIN_PATH and link lumeroc_display,
// lumeroc_test_lab and lumeroc_test_daemon. Header only; every wait is bounded.
#pragma once

#include "EmissionInstrument.h"
#include "LabCommand.h"
#include "ScopedOverride.h"
#include "ScreenPatch.h"
#include "SpectrelSessionTest.h"
#include "TestLab.h"
#include "UnpausedPacing.h"

#include "BaseDeviceView.h"
#include "DeviceConstants.h"
#include "DisplayDeviceFactory.h"
#include "DisplayInstructionPageView.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasureTestPatchesView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "MessageBoxes.h"

#include "ScreenReader.h"
#include "VirtualLab.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumeroc::test {

// How long a run test waits for one thing (a page, a painted patch, the instrument's answer).
constexpr int kScreenWaitMs = 30000;

// The instrument put in the emission mode, then heard by `devices`; *controlFile is the control
// file of the lab's instrument `serial` (each wait at most waitMs).
inline void connectEmissionInstrument(const DisplayDeviceFactory& devices, const virtuallab::VirtualLab& lab,
                                      const char* serial, QString* controlFile, int waitMs)
{
    ASSERT_TRUE(prepareEmissionInstrument(waitMs)) << "the instrument in the emission mode";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !devices.connectedControllers().isEmpty(); }, waitMs))
        << "the factory hears the connected instrument";
    const virtuallab::LabInstrument* instrument = lab.instrument(QLatin1String(serial));
    ASSERT_TRUE(instrument);
    *controlFile = instrument->controlFile;
}

// The spectrophotometer's instruction page without its picture (the family's own page, with the
// picture, is made elsewhere).
class PlainInstructionPage : public DisplayInstructionPageView
{
public:
    PlainInstructionPage(DisplayInstructionPageModel* model)
        : DisplayInstructionPageView(model, nullptr, DeviceConstants::kKvDeviceIdentifierSpectrel)
    {
    }

protected:
    QPixmap instructionPixmap() override { return QPixmap(); }
};

// Stands in for the user's eye on the full-screen pages, each a top-level window of its own: every
// 20 ms while it lives, hands the pages on show to `look`, which answers those it means to with
// pressNext.
class FullScreenPageWatch : public QObject
{
public:
    FullScreenPageWatch()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { look(pagesUp()); });
        m_timer.start(20);
    }

protected:
    virtual void look(const std::vector<BaseDeviceView*>& up) = 0;

    // The page's Next as a user sees it: the instruction page's button, else a push button of the
    // page that reads "Next"; only while it is shown and enabled (none otherwise).
    static QPushButton* nextOf(BaseDeviceView* page)
    {
        QList<QPushButton*> buttons;
        if (auto* instruction = qobject_cast<DisplayInstructionPageView*>(page))
            buttons << instruction->nextButton();
        else
            buttons = page->findChildren<QPushButton*>();
        for (QPushButton* button : buttons)
            if (button && button->isVisible() && button->isEnabled()
                && button->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Next"))
                return button;
        return nullptr;
    }

    // Next on the page clicked as the user clicks it, with the mouse (queued, so that the page takes
    // it in its own pass); false when the page shows no Next to click (yet).
    static bool pressNext(BaseDeviceView* page)
    {
        QPushButton* next = nextOf(page);
        if (!next)
            return false;
        QTimer::singleShot(0, next, [next] {
            if (next->isVisible() && next->isEnabled())
                QTest::mouseClick(next, Qt::LeftButton);
        });
        return true;
    }

private:
    static std::vector<BaseDeviceView*> pagesUp()
    {
        std::vector<BaseDeviceView*> up;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* page = qobject_cast<BaseDeviceView*>(top);
            if (page && page->isVisible())
                up.push_back(page);
        }
        return up;
    }

    QTimer m_timer;
};

class DisplayRunTest : public SpectrelSessionTest
{
protected:
    static void SetUpTestSuite() { startSession(); }

    // The lab file rewritten with a change, the daemon started again on it; with `reloadModel` the
    // model here follows the new file too.
    static void restartWith(const QString& path, const QJsonValue& value, bool reloadModel = false)
    {
        session->daemon().stop();
        session->lab().set(path, value);
        session->lab().write();
        if (reloadModel) {
            QString error;
            model = session->lab().load(&error);
            ASSERT_TRUE(model) << error.toStdString();
        }
        const std::string failure = session->startDaemon();
        ASSERT_TRUE(failure.empty()) << failure;
    }

    // What the instruction page leaves behind: the instrument connected, calibrated and in the
    // spot emission mode.
    static void prepareInstrument(int waitMs = kScreenWaitMs)
    {
        ASSERT_TRUE(prepareEmissionInstrument(waitMs)) << "the instrument in the emission mode";
    }

    // Skips without an X display; else the test's own set-up (setUpRun).
    void SetUp() override
    {
        SpectrelSessionTest::SetUp();
        if (IsSkipped())
            return;
        setUpRun();
    }
    virtual void setUpRun() {}

    void TearDown() override
    {
        devices.reset();
        models.reset();
    }

    // The options of a profiling run of the "Medium" set on the first display, named `name` with
    // this process's id in place of %1.
    void useMediumSet(const QString& name)
    {
        options.reset(1);
        options.standardChartType = 1;   // "Medium"
        options.displayIndex = 0;
        options.setName(name.arg(QCoreApplication::applicationPid()));
    }

    void makeFactories()
    {
        models = std::make_unique<DisplayModelFactory>(&options, &store);
        devices = std::make_unique<DisplayDeviceFactory>(models.get());
    }

    // A run of the "Medium" set named `name` (useMediumSet) on linear video card tables (a fatal
    // failure otherwise), its factories made.
    void startMediumRun(const QString& name)
    {
        ASSERT_TRUE(DisplayProfileUtil::setLinearLuts(0));
        useMediumSet(name);
        makeFactories();
    }

    // True once the device factory has heard of a connected instrument.
    bool factoryHearsInstrument()
    {
        return QTest::qWaitFor([&] { return !devices->connectedControllers().isEmpty(); }, kScreenWaitMs);
    }

    // A painted patch has settled when the centre of the X screen shows it (within one level);
    // `painted` counts the patches, `onPainted` hears each.
    DisplayPacing screenPacing(int waitMs = kScreenWaitMs)
    {
        return unpausedPacing([this, waitMs](const QColor& colour) {
            ++painted;
            EXPECT_TRUE(screenShows(reader, colour, waitMs)) << "the screen shows " << colour.name().toStdString();
            if (onPainted)
                onPainted(painted);
        });
    }

    // Profiles the lab display through the device factory's test-patch page, paced by
    // screenPacing(); the profile's path, empty on failure.
    QString profileTheDisplay(int runMs)
    {
        ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
        EXPECT_TRUE(prepareEmissionInstrument(kScreenWaitMs)) << "the instrument in the emission mode";
        DisplayMeasureTestPatchesView* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (page = devices->measureTestPatchesView()) != nullptr; },
                                    kScreenWaitMs));
        if (!page)
            return {};
        QSignalSpy done(page, &DisplayMeasureTestPatchesView::sgMeasurementsDone);
        page->showPage();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, runMs)) << "the profiling run ends by itself";
        devices->forgetCurrentPage();
        if (done.isEmpty() || !done.first().first().toBool())
            return {};
        return models->measureTestPatchesModel()->profilePath();
    }


    // The lab display profiled on the "Medium" set named `name` (see useMediumSet) through factories
    // of this test's own, which go afterwards; a copy of the profile kept in the test's home as
    // `keptName` (the run's own goes with its model). Empty on failure.
    QString profileAndKeep(const QString& name, const QString& keptName, int runMs)
    {
        useMediumSet(name);
        makeFactories();
        EXPECT_TRUE(factoryHearsInstrument());
        const QString made = profileTheDisplay(runMs);
        if (made.isEmpty())
            return {};
        const QString kept = QDir::homePath() + QLatin1Char('/') + keptName;
        QFile::remove(kept);
        if (!QFile::copy(made, kept))
            return {};
        devices.reset();
        models.reset();
        return kept;
    }

    QStringList shown;
    ScopedOverride<MessagePresenter> boxes{&setMessagePresenter,
                                           [this](int, QWidget*, const QString&, const QString& text,
                                                  QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                               shown << text;
                                               return int(QMessageBox::Ok);
                                           }};
    virtuallab::ScreenReader reader;
    int painted = 0;
    std::function<void(int)> onPainted;
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    std::unique_ptr<DisplayModelFactory> models;
    std::unique_ptr<DisplayDeviceFactory> devices;
};

} // namespace lumeroc::test
