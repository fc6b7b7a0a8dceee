/*
 * Fills a display profile object with simulated measurements and lets the profile page build from
 * it without a real display. The model's constructor does the measuring, startProfilingThread()
 * hands the object to the build thread, and the page receives progress, the result and the loaded
 * profile through signals connected in its constructor. The object belongs to the model and has to
 * last as long as the thread.
 */
#include "DisplayProfilePage.h"

#include "CorvexCxf3.h"
#include "CorvexTarget.h"
#include "CreateProfileThread.h"
#include "DisplayProfileWrapper.h"
#include "SimulatedDisplay.h"

#include <QPushButton>
#include <QStackedWidget>

TestDisplayModel::TestDisplayModel()
{
    int status = -1;
    m_params = KvProfileDisplayParamsCreate(&status);
    KvProfileDisplayParamsSetWhitePointCIEIlluminant(m_params, 2, &status);
    KvProfileDisplayParamsSetGamma(m_params, 2.2, &status);
    KvProfileDisplayParamsSetNumInitialPatchSet(m_params, 27, &status);
    KvProfileDisplayParamsSetNumIterativeGridPoints(m_params, 5, &status);
    m_object = DisplayProfileWrapper::createDisplayProfileObject(m_params);
    CorvexTarget target;
    target.setProfileObject(m_object);
    if (!m_object || !target.nextList(m_patches) || !target.nextList(m_patches))
        return;
    lumeroc::test::measureSimulatedDisplay(m_patches);
    // On a refusal the object is released and nulled: isDataComplete() then answers false and the
    // destructor does not release it twice, though the patches stay.
    if (!DisplayProfileWrapper::setPatches(m_object, m_patches)) {
        KvDisplayProfileObjectRefRelease(m_object);
        m_object = nullptr;
    }
}

TestDisplayModel::~TestDisplayModel()
{
    // The build thread uses the object: it ends before the object goes.
    deleteProfilingThread();
    if (m_object)
        KvDisplayProfileObjectRefRelease(m_object);
    if (m_params)
        KvProfileParamsRelease(m_params);
}

QString TestDisplayModel::profileName()
{
    if (m_name.isEmpty())
        m_name = defaultProfileName(QString());
    return m_name;
}

void TestDisplayModel::startProfilingThread(const QString& name)
{
    IccProfileModel::startProfilingThread(name);
    // Each build wraps the engine held at that moment, so setEngine() during a run counts from the
    // next build.
    auto progress = std::make_shared<DisplayBuildProgress>(m_engine);
    connect(progress.get(), &DisplayBuildProgress::progress, this, &IccProfileModel::sgBuildProgress);
    CreateProfileThread* thread = profilingThread();
    thread->setDisplayProfileBuilder(progress);
    // A refused start ends in the finish handler with false and 53.
    if (!thread->startDisplayBuild(m_object, QString(), tempProfilePath(), false))
        onProfilingThreadFinished(false, 53);
}

TestDisplayPage::TestDisplayPage(TestDisplayModel* model)
    : IccProfileView(model)
    , m_model(model)
{
    connect(model, &IccProfileModel::sgProfileCreationFinish, this,
            [this](bool result, const QString& lastError, int status) {
                onProfileCreationFinish(result, status);
                if (!isProfileCreationSuccess(result, status))
                    showProfileCreationError(lastError, status);
            });
    connect(model, &IccProfileModel::sgProfileLoaded, this, &IccProfileView::onProfileLoaded);
    connect(model, &IccProfileModel::sgBuildProgress, this, &IccProfileView::sgUpdateProgressValue);
}

bool TestDisplayPage::loadGamutProfile(const QString& path, bool replaceAll)
{
    // The patches are the model's own whatever the path, so two paths give the same readings.
    return addGamutProfile(m_model->measuredPatches(), m_model->hasMeasurements(), path, replaceAll);
}

void TestDisplayPage::on_createProfileButton_clicked()
{
    onCreateAndSaveProfile();
}

void TestDisplayPage::on_cancelProfileButton_clicked()
{
    m_model->cancelProfileCreation();
    // Further cancel clicks are blocked once one has been passed on.
    form().cancelProfileButton->setEnabled(false);
}

void TestDisplayPage::on_gamutButton_clicked()
{
    form().viewStackedWidget->setCurrentWidget(form().gamutPage);
    setColorButtonsVisible(true);
    form()._openEditGamutListButton->show();
}
