#pragma once

// A display profile page for the tests: the display operations come from the engine's display
// profile object filled with a simulated display's measurements.
#include "BoxRecorder.h"
#include "Corvex.h"
#include "DisplayBuildProgress.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "MessageBoxes.h"

#include <QList>

#include <memory>

// Records every message box (the list of them) and answers the questions with `answer`, any other
// box with Ok.
struct RecordedBoxes : lumeroc::test::BoxRecorder {
    RecordedBoxes()
        : BoxRecorder([this](int kind) { return kind == kMessageQuestion ? answer : int(QMessageBox::Ok); })
    {
    }
    int answer = QMessageBox::No;
    // The texts of the questions, or of the other boxes, in order.
    QStringList texts(bool questions) const
    {
        QStringList list;
        for (const lumeroc::test::RecordedBox& box : *this)
            if ((box.kind == kMessageQuestion) == questions)
                list << box.text;
        return list;
    }
};

// A model with the destinations the test sets and complete data, without measurements.
class StubProfileModel : public IccProfileModel
{
public:
    bool system = false;
    bool user = false;
    QString hotFolder;
    QString name = QStringLiteral("Built");

    void clearProfileName() override { name.clear(); }
    void setProfileName(const QString& n) override { name = n; }
    QString profileName() override { return name; }
    bool isDataComplete() override { return true; }
    QString hotFolderPath() override { return hotFolder; }
    bool isHotFolderUsed() override { return !hotFolder.isEmpty(); }
    int measuredPatchCount() override { return 0; }
    bool hasMeasurements() override { return false; }
    PatchList_t measuredPatches() override { return {}; }
    bool isAmbientMonitoringAvailable() override { return false; }
    bool saveToSystemFolder() override { return system; }
    bool saveToUserFolder() override { return user; }
    void setSaveToSystemFolder(int checkState) override
    {
        system = checkState == Qt::Checked;
        updateReadyToMakeProfile();
    }
    void setSaveToUserFolder(int checkState) override
    {
        user = checkState == Qt::Checked;
        updateReadyToMakeProfile();
    }
};

class TestDisplayModel : public IccProfileModel
{
    Q_OBJECT

public:
    // A display profile object measured on the simulated display (null when the engine refused).
    TestDisplayModel();
    ~TestDisplayModel() override;

    void clearProfileName() override { m_name.clear(); }
    void setProfileName(const QString& name) override { m_name = name; }
    QString profileName() override;
    bool isDataComplete() override { return m_object != nullptr; }
    QString hotFolderPath() override { return m_hotFolder; }
    bool isHotFolderUsed() override { return !m_hotFolder.isEmpty(); }
    int measuredPatchCount() override { return m_patches.size(); }
    bool hasMeasurements() override { return !m_patches.isEmpty(); }
    PatchList_t measuredPatches() override { return m_patches; }
    bool isAmbientMonitoringAvailable() override { return false; }
    void startProfilingThread(const QString& name) override;

    void setHotFolder(const QString& folder) { m_hotFolder = folder; }
    // Replaces the engine calls of the next builds (steered builds in the tests).
    void setEngine(std::shared_ptr<IDisplayProfileBuilder> engine) { m_engine = std::move(engine); }

private:
    QString m_name;
    QString m_hotFolder;
    PatchList_t m_patches;
    KvProfileParamsRef m_params = nullptr;
    KvDisplayProfileObjectRef m_object = nullptr;
    std::shared_ptr<IDisplayProfileBuilder> m_engine;
};

class TestDisplayPage : public IccProfileView
{
    Q_OBJECT

public:
    explicit TestDisplayPage(TestDisplayModel* model);

    bool loadGamutProfile(const QString& path, bool replaceAll) override;

public slots:
    void on_createProfileButton_clicked() override;
    void on_cancelProfileButton_clicked() override;
    void on_gamutButton_clicked() override;

private:
    TestDisplayModel* m_model;
};
