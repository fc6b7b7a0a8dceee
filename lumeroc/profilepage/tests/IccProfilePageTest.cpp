// The profile page: what it asks before a build, a display profile built and saved through it with
// the engine (each destination gets a file that lcms2 and ArgyllCMS read), cancelling, and the
// gamut comparison afterwards. Pictures are kept where LUMEROC_SCREENSHOT_DIR names a folder.
#include "DisplayProfilePage.h"
#include "EditProfileList.h"
#include "Exception.h"
#include "GamutDescription.h"
#include "GamutWindow.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "MessageBoxes.h"
#include "SaveFaults.h"
#include "ScopedOverride.h"
#include "WorkFlow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using lumeroc::test::ScopedOverride;

namespace {

// A model that records the builds it is asked for and starts none.
class RecordingModel : public StubProfileModel
{
public:
    QStringList started;
    // When set, existingProfileFile throws before it looks for anything, which plays the case
    // where the page cannot learn where the profiles are kept.
    bool colourFolderUnknown = false;
    QString existingProfileFile(const QString& n) override
    {
        if (colourFolderUnknown)
            throw Exception(QStringLiteral("Unable to get color directory."));
        return StubProfileModel::existingProfileFile(n);
    }
    // The page starts from a profile called Old that goes to the system folder, so each test has a
    // name and one destination before it changes anything.
    RecordingModel()
    {
        name = QStringLiteral("Old");
        system = true;
    }
    // Since no thread is started, no finish ever arrives by itself: a test that needs the end of a
    // build calls onProfileCreationFinish on the page.
    void startProfilingThread(const QString& n) override { started << n; }
};

// A page whose Create button goes straight to onCreateAndSaveProfile, so a click runs the checks,
// the questions and the start of the build within the same call.
class RecordingPage : public IccProfileView
{
public:
    using IccProfileView::IccProfileView;
    void on_createProfileButton_clicked() override { onCreateAndSaveProfile(); }
};

TEST(IccProfilePageTest, TheOverwriteQuestionNamesTheFileThatWillBeReplaced)
{
    // Each row sets up one file in the system folder and one typed name, then tells which
    // question, build and error must follow. For example, with "New" typed and only Old.icm
    // present, no question may appear and "New" is built, although the prepared answer is No: the
    // question must go by the typed name and not by the model's earlier one.
    const struct
    {
        const char* what;
        QString typed;
        QString existing;      // file in the system folder before the build
        // What the recorded box returns in place of a user; it matters only in the rows where a
        // question is asked.
        int answer;
        QString question;      // the file the question names; empty: no question
        QString built;         // the name the build gets; empty: no build
        QString error;         // a part of the error box; empty: none
        bool colourFolderUnknown = false;
    } cases[] = {
        {"new name over an existing file, No", "New", "New.icm", QMessageBox::No, "New.icm", "", ""},
        {"new name over an existing file, Yes", "New", "New.icm", QMessageBox::Yes, "New.icm", "New", ""},
        {"only the old name exists", "New", "Old.icm", QMessageBox::No, "", "New", ""},
        {"the name as typed before", "Old", "Old.icm", QMessageBox::Yes, "Old.icm", "Old", ""},
        {"a name that leaves the folder is refused", "../../etc/x", "", QMessageBox::No, "", "",
         "illegal characters"},
        {"empty name", "", "", QMessageBox::No, "", "", "Profile file name is missing."},
        {"only dots", "..", "", QMessageBox::No, "", "", "Profile file name is missing."},
        {"the colour folder cannot be told", "New", "", QMessageBox::Yes, "", "", "Unable to get color directory.",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        // Declared after the temporary folder, so the override is undone before that folder is
        // deleted.
        ScopedOverride<QString> system(&IccProfileModel::setSystemColorFolder, folder.path());
        if (!c.existing.isEmpty()) {
            QFile file(folder.filePath(c.existing));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // Stands in for the message boxes from here on, so none waits for a user and the texts can
        // be read afterwards.
        RecordedBoxes boxes;
        boxes.answer = c.answer;
        RecordingModel model;
        model.colourFolderUnknown = c.colourFolderUnknown;
        RecordingPage page(&model);
        QSignalSpy running(&page, &IccProfileView::sgRunProgressTimer);
        page.form().profileNameLineEdit->setText(c.typed);
        // A click on a disabled button does nothing. Enabling it by hand makes the rows with an
        // empty or refused name reach the checks behind the button as well.
        page.form().createProfileButton->setEnabled(true);
        page.form().createProfileButton->click();

        // The recorded boxes are split into questions (true) and the rest (false), so a row can
        // demand one kind and exclude the other.
        const QStringList questions = boxes.texts(true), errors = boxes.texts(false);
        if (c.question.isEmpty()) {
            EXPECT_TRUE(questions.isEmpty());
        } else {
            // An assertion that ends the test, because the next line reads the first entry of the
            // list.
            ASSERT_EQ(questions.size(), 1);
            EXPECT_TRUE(questions.at(0).contains(folder.filePath(c.question))) << questions.at(0).toStdString();
        }
        // Comparing the whole list also catches a build started twice, or one started under a name
        // other than the typed one.
        EXPECT_EQ(model.started, c.built.isEmpty() ? QStringList() : QStringList{c.built});
        EXPECT_EQ(running.count(), c.built.isEmpty() ? 0 : 1);
        EXPECT_EQ(page.form().profileViewStackedWidget->currentWidget(),
                  c.built.isEmpty() ? page.form().profileNotGenPage : page.form().profileGenPage);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(errors.isEmpty());
        } else {
            // The size is tested first, so at(0) is not reached on an empty list.
            EXPECT_TRUE(errors.size() == 1 && errors.at(0).contains(c.error)) << errors.join('|').toStdString();
        }
    }
}

TEST(IccProfilePageTest, TheBuildOutcomeDecidesWhatThePageShows)
{
    // The flag and the status are judged together: a true result with status 0 or 53 counts as
    // success, while a true result with 79, 1 or 128 does not. Only status 0 also opens the
    // iterative workflow, so 53 leaves a usable profile without it.
    const struct
    {
        const char* what;
        bool result;
        int status;
        bool success, iterative;
    } cases[] = {
        {"built and saved", true, 0, true, true},
        {"calibration not kept", true, 53, true, false},
        {"invalid target data", true, 79, false, false},
        {"a copy failed", true, 1, false, false},
        {"engine error", true, 128, false, false},
        {"not built", false, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedBoxes boxes;
        RecordingModel model;
        RecordingPage page(&model);
        QSignalSpy running(&page, &IccProfileView::sgRunProgressTimer);
        QSignalSpy iterative(&page, &IccProfileView::sgEnableIterativeWorkflow);
        // The click puts the page into its building state; the recording model starts nothing, so
        // the outcome is delivered by hand on the next line.
        page.form().createProfileButton->click();
        page.onProfileCreationFinish(c.result, c.status);
        EXPECT_EQ(page.form().profileViewStackedWidget->currentWidget(),
                  c.success ? page.form().optionsPage : page.form().profileNotGenPage);
        EXPECT_EQ(page.form().compareProfileButton->isEnabled(), c.success);
        // The signal must come exactly once, on failure too, where it carries false.
        ASSERT_EQ(iterative.count(), 1);
        EXPECT_EQ(iterative.at(0).at(0).toBool(), c.iterative);
        // One signal comes from the click and one from the finish. The second, at index 1, has to
        // carry false whatever the outcome was.
        ASSERT_EQ(running.count(), 2);
        EXPECT_FALSE(running.at(1).at(0).toBool()) << "the main window stays locked";
        // The page is never shown in this test, so isVisible would be false for every widget;
        // isVisibleTo tells whether the button would appear if the page did.
        EXPECT_FALSE(page.form().cancelProfileButton->isVisibleTo(&page));
        EXPECT_TRUE(page.form().createProfileButton->isVisibleTo(&page));
    }
}

// A system folder that cannot be written is not offered and says why; the user's own folder, shown
// in every workflow, is chosen in its place, so Create stays possible. With nothing chosen at all,
// Create is off and says why.
TEST(IccProfilePageTest, ASystemFolderThatCannotBeWrittenIsNotOfferedAndTheUserFolderIs)
{
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "not writable");
        // Installed before the page is created, so the answer is already in force whenever the
        // page first asks. It applies to every path, whichever folder is meant.
        ScopedOverride<IccProfileView::WritableCheck> check(&IccProfileView::setFolderWritableCheck,
                                                           [writable](const QString&) { return writable; });
        RecordingModel model;
        RecordingPage page(&model);
        page.show();
        EXPECT_EQ(page.form().systemLevelCheckBox->isChecked(), writable);
        EXPECT_EQ(page.form().systemLevelCheckBox->isEnabled(), writable);
        EXPECT_EQ(page.form().systemLevelWarning->isVisible(), !writable);
        // The recording model starts with system set, so false here shows that the page itself
        // withdrew the choice from the model and did not merely clear the check box.
        EXPECT_EQ(model.system, writable);
        EXPECT_TRUE(page.form().userLevelCheckBox->isVisible());
        EXPECT_EQ(model.user, !writable) << "the user's folder takes the system folder's place";
        EXPECT_TRUE(page.form().createProfileButton->isEnabled());
        if (!writable) {
            // The last character of the folder is left out of the search, so a path that ends in a
            // separator is also found where the note shows it without one.
            EXPECT_TRUE(page.form()._disableCxfWarningLbl_3->text().contains(IccProfileModel::systemColorFolder()
                                                                                   .chopped(1)))
                << page.form()._disableCxfWarningLbl_3->text().toStdString();
            // As wide as a small laptop's screen leaves the page: the note wraps, the folder whole.
            page.resize(860, 900);
            // The layout is recalculated and pending events are handled first; otherwise the label
            // could still have its size from before the resize.
            page.layout()->activate();
            QCoreApplication::processEvents();
            const QLabel* note = page.form()._disableCxfWarningLbl_3;
            // The text either fits on one line or must wrap, and then the label has to be at least
            // as high as its text needs at the present width.
            const bool fits = note->fontMetrics().horizontalAdvance(note->text()) <= note->contentsRect().width();
            EXPECT_TRUE(fits || (note->wordWrap() && note->height() >= note->heightForWidth(note->width())))
                << "the note, cut: " << note->text().toStdString();
            if (!qEnvironmentVariableIsEmpty("LUMEROC_SCREENSHOT_DIR"))
                page.grab().save(QDir(qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR")).filePath("icc-profile-note.png"));
        }

        // Clearing both boxes leaves no destination, as no hot folder is chosen here. This holds
        // for either value of writable.
        page.form().systemLevelCheckBox->setChecked(false);
        page.form().userLevelCheckBox->setChecked(false);
        EXPECT_FALSE(page.form().createProfileButton->isEnabled());
        EXPECT_TRUE(page.form().createProfileButton->toolTip().contains(QStringLiteral("Choose where to save")));
    }
}

// A model whose hot folder is the page's choice, as in the display workflows.
class HotFolderModel : public RecordingModel
{
public:
    QString hotFolderPath() override { return chosenHotFolder(); }
    bool isHotFolderUsed() override { return !chosenHotFolder().isEmpty(); }
};

// "+" adds the chosen folder and chooses it (a build may then start with it as the only
// destination), a folder that cannot be written is refused with a word, "-" removes the chosen
// folder and goes back to "None"; a chosen folder that has become read-only is flagged.
TEST(IccProfilePageTest, HotFoldersAreAddedChosenAndRemoved)
{
    RecordedBoxes boxes;
    QTemporaryDir folders;
    const QString hot = QDir(folders.path()).filePath(QStringLiteral("hot"));
    const QString locked = QDir(folders.path()).filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(hot) && QDir().mkpath(locked));
    // The check below captures this by reference, so changing it later makes the same folder turn
    // read-only, or writable again, under an open page.
    bool hotWritable = true;
    ScopedOverride<IccProfileView::WritableCheck> check(&IccProfileView::setFolderWritableCheck,
                                                       [&](const QString& f) {
                                                           return !f.startsWith(locked) && (hotWritable || f != hot);
                                                       });
    QString answer;
    // Replaces the folder dialog. The answer is captured by reference too, so each step sets it
    // just before pressing "+".
    ScopedOverride<IccProfileView::FolderChooser> chooser(&IccProfileView::setFolderChooser,
                                                          [&](QWidget*, const QString&) { return answer; });
    HotFolderModel model;
    // With the system folder off here and the user folder cleared below, the hot folder is the one
    // destination left that can enable Create.
    model.system = false;
    RecordingPage page(&model);
    page.show();
    page.form().userLevelCheckBox->setChecked(false);
    // The single entry is "None"; the counts below include it, so 2 means one real folder.
    ASSERT_EQ(page.form().cbHotFolder->count(), 1);
    EXPECT_FALSE(page.form().btnHotFolferMinus->isEnabled());
    EXPECT_FALSE(page.form().createProfileButton->isEnabled());

    answer = QString(); // cancelled
    page.form().btnHotFolferPlus->click();
    EXPECT_EQ(page.form().cbHotFolder->count(), 1);
    answer = locked;
    page.form().btnHotFolferPlus->click();
    EXPECT_EQ(page.form().cbHotFolder->count(), 1);
    // One box in all: the refused folder caused it, and the cancelled dialog before it stayed
    // silent.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.at(0).text.contains(QStringLiteral("not writable")));

    answer = hot;
    page.form().btnHotFolferPlus->click();
    EXPECT_EQ(page.form().cbHotFolder->count(), 2);
    EXPECT_EQ(page.form().cbHotFolder->currentText(), hot);
    EXPECT_EQ(model.hotFolderPath(), hot);
    EXPECT_TRUE(page.form().btnHotFolferMinus->isEnabled());
    EXPECT_TRUE(page.form().createProfileButton->isEnabled()) << "the hot folder alone is a destination";
    EXPECT_EQ(model.existingProfileFile(QStringLiteral("Old")), QString());
    EXPECT_FALSE(page.form().hotFolderWarning->isVisible());
    hotWritable = false;
    // A change on disk is not announced to the page; this call makes it ask the check again, and
    // the warning follows from the answer.
    page.updateHotFolderButtons();
    EXPECT_TRUE(page.form().hotFolderWarning->isVisible());
    EXPECT_TRUE(page.form()._disableCxfWarningLbl_4->text().contains(hot));
    hotWritable = true;

    // Chosen on another run of the program: the list and the choice are kept in the settings.
    {
        // The second page has a model of its own, so the folder it shows can only have come from
        // the stored settings. The block ends its life before the folder is removed through the
        // first page.
        HotFolderModel other;
        RecordingPage again(&other);
        again.show();
        EXPECT_EQ(again.form().cbHotFolder->currentText(), hot);
    }

    page.form().btnHotFolferMinus->click();
    EXPECT_EQ(page.form().cbHotFolder->count(), 1);
    EXPECT_TRUE(model.hotFolderPath().isEmpty());
    EXPECT_FALSE(page.form().btnHotFolferMinus->isEnabled());
    EXPECT_FALSE(page.form().createProfileButton->isEnabled());
}

// A page whose compared profiles come with one measured patch, for a model that names a profile.
class ComparingPage : public RecordingPage
{
public:
    using RecordingPage::RecordingPage;
    // Nothing is read from the path: one default patch stands for the profile's measurements, so
    // these tests exercise the list, the slots and the shells without the cost of a real gamut.
    bool loadGamutProfile(const QString& path, bool replaceAll) override
    {
        PatchList_t patches;
        patches.append(KvCT::Patch());
        return addGamutProfile(patches, true, path, replaceAll);
    }
};

class LoadedModel : public RecordingModel
{
public:
    // The path comes from a macro set by the build. A path that is not empty gives onProfileLoaded
    // a profile to load.
    QString profilePath() override { return QStringLiteral(CMYK_PROFILE); }
};

// Four compared profiles fill the list; a fifth load is refused with a word and changes nothing, and
// a colour button whose slot has no shell does nothing.
TEST(IccProfilePageTest, AtMostFourProfilesAreCompared)
{
    RecordedBoxes boxes;
    LoadedModel model;
    ComparingPage page(&model);
    page.show();
    // Loads the model's own profile as the first shell; the three loads below bring the count to
    // the limit of four.
    page.onProfileLoaded();
    ASSERT_EQ(page.gamutDescriptions().size(), 1);
    EXPECT_TRUE(page.form().compareProfileButton->isEnabled());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(page.loadGamutProfile(QStringLiteral(CMYK_PROFILE), false));
    // No slot is free at -1, which is the state the refused load needs.
    ASSERT_EQ(page.editProfileList()->firstFreeSlot(), -1);
    // A copy of the list of pointers. Comparing it later shows that the same shells are still
    // there in the same order, not just as many of them.
    const QList<GamutDescription*> before = page.gamutDescriptions();

    page.onProfileLoaded();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.at(0).text, QStringLiteral("At most 4 profiles are allowed to load: delete profiles before loading."));
    EXPECT_EQ(page.gamutDescriptions(), before);
    EXPECT_EQ(page.gamutWindow()->descriptions().size(), 4);

    // Every colour button shows and hides its own shell.
    for (int slot = 0; slot < 4; ++slot) {
        page.colorButton(slot)->setChecked(false);
        // A colour button is tied to a slot, while the shells are stored by row, so the row has to
        // be looked up and not assumed equal to the slot.
        const int row = page.editProfileList()->rowOfSlot(slot);
        ASSERT_GE(row, 0);
        EXPECT_FALSE(page.gamutDescriptions().at(row)->shown) << slot;
        page.colorButton(slot)->setChecked(true);
        EXPECT_TRUE(page.gamutDescriptions().at(row)->shown) << slot;
    }
    // A slot whose row lies beyond the shells present changes nothing.
    delete page.gamutDescriptions().takeLast();
    // The window gets the shortened list at once, so it does not keep a pointer to the shell just
    // deleted.
    page.gamutWindow()->setGamutDescriptions(page.gamutDescriptions());
    // The profile list still has rows 0 to 3 while only shells 0 to 2 remain, so the slot of row 3
    // leads past the end of the shells.
    const int lastSlot = page.editProfileList()->slotOfRow(3);
    page.colorButton(lastSlot)->setChecked(false);
    for (GamutDescription* shell : page.gamutDescriptions())
        EXPECT_TRUE(shell->shown);
}

// The engine's display calls with a stop inside the build, so that the test can look at the page
// while it builds or cancel it there. With readOnlyFolder (set before the build starts) the engine
// saves into a folder that takes no file: the profile's folder read-only for the build's thread.
class HeldEngine : public IDisplayProfileBuilder
{
public:
    // A handshake between two threads: the build releases entered when it reaches the engine and
    // then blocks on proceed. A test that starts a build must release proceed once, or the build
    // never ends.
    QSemaphore entered, proceed;
    // A plain bool without a lock, which is why it must have its value before the build's thread
    // exists.
    bool readOnlyFolder = false;
    bool buildProfile(KvDisplayProfileObjectRef object) override
    {
        entered.release();
        proceed.acquire();
        return engine.buildProfile(object);
    }
    bool saveProfile(KvDisplayProfileObjectRef object, const QString& data, const QString& path,
                     QString* reason) override
    {
        if (!readOnlyFolder)
            return engine.saveProfile(object, data, path, reason);
        // The folder stays read-only until this function returns, so the engine's attempt to save,
        // made in the return statement, falls within that time.
        const lumeroc::test::ScopedReadOnlyFolder readOnly(QFile::encodeName(QFileInfo(path).path()).toStdString());
        return engine.saveProfile(object, data, path, reason);
    }
    // The real engine does the work, so the profiles, the files and the error reasons in these
    // tests are genuine.
    EngineDisplayProfileBuilder engine;
};

void keepPicture(QWidget& page, const char* name)
{
    const QByteArray keep = qgetenv("LUMEROC_SCREENSHOT_DIR");
    // Lets pending layout and paint events run, so the picture shows the page's present state. The
    // grab is made and checked even when no folder for pictures is given.
    QApplication::processEvents();
    const QImage picture = page.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    if (!keep.isEmpty())
        picture.save(QDir(QFile::decodeName(keep)).filePath(QString::fromLatin1(name)));
}

// Paths are relative to the root and sorted, as a directory is listed in no fixed order. Hidden
// files are included, so a leftover temporary file would show up in the comparison.
QStringList filesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The members depend on their order: root must exist before the paths are derived from it, and
// system before it is passed to the override. Destruction runs backwards, so the override is
// undone before the folders are deleted.
struct Destinations {
    QTemporaryDir root;
    QString system = root.filePath(QStringLiteral("system"));
    QString user = root.filePath(QStringLiteral("user"));
    QString hot = root.filePath(QStringLiteral("hot"));
    ScopedOverride<QString> systemFolder{&IccProfileModel::setSystemColorFolder, system};

    Destinations()
    {
        for (const QString& folder : {system, user, hot})
            QDir().mkpath(folder);
        // The user folder is redirected through the environment, unlike the system folder. The
        // destructor removes the variable and does not bring back an earlier value.
        qputenv("LUMEROC_COLOR_DIR", QFile::encodeName(user));
    }
    ~Destinations() { qunsetenv("LUMEROC_COLOR_DIR"); }
};

// One complete display workflow with three temporary destinations. The order of the members
// matters here as well: the folders are redirected before the model and the page are created, and
// the page, which holds a pointer to the model, is destroyed before it.
struct DisplayRun {
    Destinations destinations;
    std::unique_ptr<WorkFlow> workflow{WorkFlow::setCurrentWorkflow(WorkflowDisplayProfile)};
    // Shared with the model, while the test keeps its own handle to reach the semaphores.
    std::shared_ptr<HeldEngine> engine = std::make_shared<HeldEngine>();
    TestDisplayModel model;
    TestDisplayPage page{&model};

    DisplayRun()
    {
        model.setEngine(engine);
        model.setHotFolder(destinations.hot);
        model.setSaveToUserFolder(Qt::Checked);
        page.resize(1076, 628);
        page.show();
        // With this the system folder joins the user folder and the hot folder set above, so a
        // build has all three destinations.
        page.form().systemLevelCheckBox->setChecked(true);
    }
};

TEST(IccProfilePageTest, ADisplayProfileIsBuiltAndSavedInEveryDestination)
{
    // Declared before the run, so boxes are still recorded while the page and the model are being
    // destroyed.
    RecordedBoxes boxes;
    DisplayRun run;
    ASSERT_TRUE(run.model.isDataComplete()) << "the engine refused the simulated display";
    ASSERT_TRUE(run.page.form().createProfileButton->isEnabled());
    keepPicture(run.page, "profile-page-before.png");

    // Both spies are attached before the click, so no early signal is missed.
    QSignalSpy progress(&run.page, &IccProfileView::sgUpdateProgressValue);
    QSignalSpy finished(&run.model, &IccProfileModel::sgProfileCreationFinish);
    run.page.form().profileNameLineEdit->setText(QStringLiteral("../../etc/x"));
    run.model.setProfileName(QStringLiteral("../../etc/x"));   // as the name field's check would not let it
    run.page.form().createProfileButton->click();
    // Blocks the test's thread until the build is inside the engine. The build is then held there,
    // so the state of the page can be checked without a race.
    run.engine->entered.acquire();
    EXPECT_EQ(run.page.form().profileViewStackedWidget->currentWidget(), run.page.form().profileGenPage);
    EXPECT_TRUE(run.page.form().cancelProfileButton->isVisible());
    EXPECT_FALSE(run.page.form().createProfileButton->isVisible());
    // wait only reacts to a further signal. If one has already been delivered, waiting for another
    // could run into the time limit, hence the test for an empty spy first.
    if (progress.isEmpty()) {
        ASSERT_TRUE(progress.wait(60000));
    }
    keepPicture(run.page, "profile-page-during.png");
    run.engine->proceed.release();
    if (finished.isEmpty()) {
        ASSERT_TRUE(finished.wait(120000));
    }

    EXPECT_TRUE(finished.at(0).at(0).toBool());
    // On failure the last box is printed, since it holds the page's own account of what went
    // wrong.
    EXPECT_EQ(finished.at(0).at(2).toInt(), 0) << (boxes.isEmpty() ? "" : boxes.last().text.toStdString());
    QList<int> values;
    for (const auto& p : progress)
        values << p.at(0).toInt();
    // The full sequence is compared, so a step that is missing, repeated or out of order fails.
    EXPECT_EQ(values, (QList<int>{10, 60, 100, -1}));
    EXPECT_TRUE(boxes.isEmpty());
    // The separators are dropped and the dots stay: "../../etc/x" becomes "....etcx". The name
    // therefore cannot lead out of a destination, and the listing of the whole root shows that
    // nothing else was left beside the three files.
    EXPECT_EQ(filesUnder(run.destinations.root.path()),
              (QStringList{"hot/....etcx.icm", "system/....etcx.icm", "user/....etcx.icm"}));

    for (const QString& folder : {run.destinations.hot, run.destinations.system, run.destinations.user}) {
        const QString path = folder + QStringLiteral("/....etcx.icm");
        SCOPED_TRACE(path.toStdString());
        // lcms2 returns null for a file it cannot open as a profile, so the handle is tested
        // before it is used and closed.
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigDisplayClass);
        cmsCloseProfile(profile);
        QProcess iccdump;
        iccdump.start(QStringLiteral("iccdump"), {QStringLiteral("-v1"), path});
        // A second reader checks the same file, but only where iccdump can be started; on a
        // machine without it this part is skipped and the test can still pass.
        if (iccdump.waitForStarted(10000)) {
            ASSERT_TRUE(iccdump.waitForFinished(60000));
            EXPECT_EQ(iccdump.exitCode(), 0) << iccdump.readAllStandardError().toStdString();
            EXPECT_TRUE(iccdump.readAllStandardOutput().contains("Display"));
        }
    }

    // The page shows the new profile's gamut; then a printer profile joins it for comparison.
    EXPECT_EQ(run.page.form().profileViewStackedWidget->currentWidget(), run.page.form().optionsPage);
    EXPECT_TRUE(run.page.form().compareProfileButton->isEnabled());
    EXPECT_EQ(run.page.gamutDescriptions().size(), 1);
    run.page.form().gamutButton->click();
    keepPicture(run.page, "profile-page-after.png");
    ASSERT_TRUE(run.page.loadGamutProfile(QStringLiteral(CMYK_PROFILE), false));
    EXPECT_EQ(run.page.gamutDescriptions().size(), 2);
    EXPECT_EQ(run.page.gamutWindow()->descriptions().size(), 2);
    // The new profile came first, so the printer profile takes slot 1, and slot 2 stays free with
    // its button off.
    EXPECT_TRUE(run.page.editProfileList()->slotTaken(1));
    run.page.updateColorButtonsEnabled();
    EXPECT_TRUE(run.page.colorButton(1)->isEnabled());
    EXPECT_FALSE(run.page.colorButton(2)->isEnabled());
    keepPicture(run.page, "profile-page-comparison.png");

    // Hiding the compared profile through its colour button hides its shell only.
    run.page.colorButton(1)->setChecked(false);
    const int row = run.page.editProfileList()->rowOfSlot(1);
    ASSERT_GE(row, 0);
    EXPECT_FALSE(run.page.gamutDescriptions().at(row)->shown);
    // There are exactly two rows, 0 and 1, so 1 - row is the other one.
    EXPECT_TRUE(run.page.gamutDescriptions().at(1 - row)->shown);
}

// The engine cannot save the built profile (its folder takes no file): the build ends as failed,
// nothing reaches a destination, and the page's error box says which file and why.
TEST(IccProfilePageTest, AProfileTheEngineCannotSaveSaysWhichFileAndWhy)
{
    RecordedBoxes boxes;
    DisplayRun run;
    ASSERT_TRUE(run.model.isDataComplete());
    // Has to come before the click, because the build's thread reads it.
    run.engine->readOnlyFolder = true;
    QSignalSpy finished(&run.model, &IccProfileModel::sgProfileCreationFinish);
    run.page.form().profileNameLineEdit->setText(QStringLiteral("Unsaved"));
    run.page.form().createProfileButton->click();
    run.engine->entered.acquire();
    run.engine->proceed.release();
    if (finished.isEmpty()) {
        ASSERT_TRUE(finished.wait(120000));
    }

    EXPECT_FALSE(finished.at(0).at(0).toBool());
    // The expected reason is composed as the path of the temporary profile followed by the
    // system's text for EACCES, taken in the local encoding, so the test does not depend on the
    // language of the machine.
    const QString why = QStringLiteral("%1: %2").arg(run.model.tempProfilePath(), QString::fromLocal8Bit(std::strerror(EACCES)));
    const QString message = finished.at(0).at(1).toString();
    // Only the start and the end are fixed; what stands between them is left open.
    EXPECT_TRUE(message.startsWith(QStringLiteral("The profile could not be saved: "))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(why)) << message.toStdString();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.at(0).text, QStringLiteral("Error creating profile.\n\n") + message);
    EXPECT_TRUE(filesUnder(run.destinations.root.path()).isEmpty()) << filesUnder(run.destinations.root.path()).join(' ').toStdString();
    EXPECT_EQ(run.page.form().profileViewStackedWidget->currentWidget(), run.page.form().profileNotGenPage);
}

TEST(IccProfilePageTest, CancellingABuildLeavesNoFileAnywhere)
{
    RecordedBoxes boxes;
    DisplayRun run;
    ASSERT_TRUE(run.model.isDataComplete());
    QSignalSpy finished(&run.model, &IccProfileModel::sgProfileCreationFinish);
    run.page.form().profileNameLineEdit->setText(QStringLiteral("Cancelled"));
    run.page.form().createProfileButton->click();
    run.engine->entered.acquire();
    // The build is still held in the engine here. Cancelling before proceed is released ensures
    // that the request is in place before the engine goes on; the other way round, the build might
    // finish first.
    run.page.form().cancelProfileButton->click();
    run.engine->proceed.release();
    if (finished.isEmpty()) {
        ASSERT_TRUE(finished.wait(120000));
    }

    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_TRUE(filesUnder(run.destinations.root.path()).isEmpty()) << filesUnder(run.destinations.root.path()).join(' ').toStdString();
    // The temporary profile lies outside the destinations, so the listing above would not show it
    // and it is checked separately.
    EXPECT_FALSE(QFileInfo::exists(run.model.tempProfilePath()));
    EXPECT_EQ(run.page.form().profileViewStackedWidget->currentWidget(), run.page.form().profileNotGenPage);
    EXPECT_TRUE(run.page.form().createProfileButton->isVisible());
    EXPECT_TRUE(run.page.gamutDescriptions().isEmpty());
    // A cancelled build is reported through the same error box as a failed one, and only once.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.at(0).text.startsWith(QLatin1String("Error creating profile.")));
}

} // namespace
