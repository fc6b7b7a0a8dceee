// The profile page model: the file name a typed name becomes, and where a built profile goes (every
// chosen destination, each failure named by the model's report and told by the page, the temporary
// profile kept while no copy exists).
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfilePage.h"
#include "Exception.h"
#include "IccProfileModel.h"
#include "IccProfileView.h"
#include "MessageBoxes.h"
#include "ScopedOverride.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using lumeroc::test::ScopedOverride;

namespace {

// Separators and control characters are taken out, not replaced, so "../../etc/x" becomes
// "....etcx" and gets the suffix. The test for a bare "." or ".." has to follow that removal:
// "../" becomes ".." only once its slash is gone. An empty result means that no usable name is
// left.
TEST(IccProfileModelTest, ATypedNameBecomesAPlainFileName)
{
    const QString longStem(300, QChar(0x00e9));   // 600 bytes in UTF-8
    const struct
    {
        const char* what;
        QString name;
        QString fileName;
    } cases[] = {
        {"suffix added", QStringLiteral("Office display"), QStringLiteral("Office display.icm")},
        {"suffix kept in any case", QStringLiteral("proof.ICC"), QStringLiteral("proof.ICC")},
        {"parent folders", QStringLiteral("../../etc/x"), QStringLiteral("....etcx.icm")},
        {"absolute path", QStringLiteral("/etc/passwd"), QStringLiteral("etcpasswd.icm")},
        {"backslashes", QStringLiteral("..\\..\\x.icc"), QStringLiteral("....x.icc")},
        {"control characters", QStringLiteral("a\nb\tc\x01"), QStringLiteral("abc.icm")},
        {"blanks around", QStringLiteral("  name  "), QStringLiteral("name.icm")},
        {"only a dot", QStringLiteral("."), QString()},
        {"only two dots", QStringLiteral(".."), QString()},
        {"two dots and a slash", QStringLiteral("../"), QString()},
        {"only separators", QStringLiteral("///"), QString()},
        {"empty", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IccProfileModel::profileFileNameFor(c.name), c.fileName);
    }
    const QString shortened = IccProfileModel::profileFileNameFor(longStem);
    // The limit is counted in bytes, not characters. With four bytes for the suffix, 251 are left
    // for the stem, which hold at most 125 of these two-byte letters.
    EXPECT_LE(shortened.toUtf8().size(), 255);
    EXPECT_TRUE(shortened.endsWith(QLatin1String(".icm")));
    // What remains before the suffix must be a true beginning of the typed name. A cut through the
    // middle of a two-byte letter would leave a different character at the end and fail here.
    EXPECT_TRUE(longStem.startsWith(shortened.left(shortened.size() - 4)));
}

// A model whose "build" writes a few bytes into the temporary profile.
class CopyModel : public StubProfileModel
{
public:
    // Stands in for the engine's run. The file closes when the function returns, so its bytes are
    // complete before a test calls onProfilingThreadFinished. A failed ASSERT_TRUE leaves only
    // this function, not the calling test.
    void build()
    {
        startProfilingThread(name);
        QFile out(tempProfilePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("profile bytes");
    }
};

// A controller whose steps can each be made to fail by one flag. It remembers the path it was
// asked to save for, so a test can tell whether it was asked at all.
class FakeCalibration : public DisplayCalibrationSaver
{
public:
    bool supported = true, pathOk = true, saveOk = true, throws = false;
    QString savedFor;
    bool isSaveCalibrationSupported() const override { return supported; }
    bool stateSetCalibrationPath(const QString&) override { return pathOk; }
    bool stateSave(const QString& profilePath) override
    {
        // Throwing comes before the path is noted, so savedFor stays empty in that case, whereas a
        // save that merely returns false still records it.
        if (throws)
            throw Exception(QStringLiteral("Unable to get color directory."));
        savedFor = profilePath;
        return saveOk;
    }
};

QByteArray contents(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, which never equals the expected bytes, so a
    // missing copy fails the comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each case sets up its own folders, builds, reports the end of the build by hand, and then checks
// signals, box, files and the path the model ends up with. The copies are expected in the order
// hot, system, user, and a failure at one of them does not stop the next.
TEST(IccProfileModelTest, EveryChosenDestinationGetsItsCopyOrIsNamed)
{
    // Single bits, so that one number can hold several destinations: System | User is 6, and 6 &
    // Hot is 0, meaning nothing may lie in the hot folder.
    enum Where { None = 0, Hot = 1, System = 2, User = 4 };
    const struct
    {
        const char* what;
        bool system, user, hot;
        bool hotMissing, systemRefuses;
        bool result;
        // The engine's own status goes in here and the reported one is below. With engine status 0
        // a failed copy turns the report into 1, while 128 and 79 are passed on unchanged.
        int engineStatus;
        int status;
        int landed;          // where the profile must be afterwards
        int named;           // the failures the box must name
        // The temporary profile stays whenever no copy was made, also after a failed build. The
        // loaded signal is stricter: it needs a successful build and a reported status of 0, so
        // one refused folder suppresses it even if another copy landed.
        bool tempKept, loaded;
        // The last destination that worked wins. When the system folder refuses after a good hot
        // folder copy, the path stays in the hot folder.
        QString profileIn;   // "hot", "system", "user", "temp" or empty
    } cases[] = {
        {"system folder", true, false, false, false, false, true, 0, 0, System, None, false, true, "system"},
        {"system and user: user last", true, true, false, false, false, true, 0, 0, System | User, None, false, true, "user"},
        {"hot folder only", false, false, true, false, false, true, 0, 0, Hot, None, false, true, "hot"},
        {"only a hot folder that is gone", false, false, true, true, false, true, 0, 1, None, Hot, true, false, "temp"},
        {"a missing hot folder before good ones", true, true, true, true, false, true, 0, 1, System | User, Hot, false,
         false, "user"},
        {"system refuses, user takes it", true, true, false, false, true, true, 0, 1, User, System, false, false, "user"},
        {"the last copy fails", true, false, true, false, true, true, 0, 1, Hot, System, false, false, "hot"},
        {"system refuses alone", true, false, false, false, true, true, 0, 1, None, System, true, false, "temp"},
        {"failed build copies nothing", true, true, true, false, false, false, 0, 0, None, None, true, false, ""},
        {"engine error copies nothing", true, false, false, false, false, true, 128, 128, None, None, true, false, ""},
        {"invalid target data is still copied", true, false, false, false, false, true, 79, 79, System, None, false,
         false, "system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        // No ordinary file can be created in /proc, even by root, so the refusal does not depend
        // on the user running the tests.
        const QString systemFolder = c.systemRefuses ? QStringLiteral("/proc") : root.filePath(QStringLiteral("system"));
        const QString userFolder = root.filePath(QStringLiteral("user"));
        const QString hotFolder = root.filePath(QStringLiteral("hot"));
        // The user folder is deliberately not in place here: the model has to create it, or the
        // user cases fail. A missing hot folder, by contrast, counts as a failure and is not
        // created.
        QDir().mkpath(root.filePath(QStringLiteral("system")));
        if (!c.hotMissing)
            QDir().mkpath(hotFolder);
        ScopedOverride<QString> system(&IccProfileModel::setSystemColorFolder, systemFolder);
        // The user folder is steered through the environment, which no scope restores. Each case
        // overwrites it, and it is removed after the loop.
        qputenv("LUMEROC_COLOR_DIR", QFile::encodeName(userFolder));
        RecordedBoxes recorded;

        CopyModel model;
        IccProfileView page(&model);   // the model reports a failed save, the page tells it
        model.system = c.system;
        model.user = c.user;
        model.hotFolder = c.hot ? hotFolder : QString();
        // The spies must be in place before the build ends, because they record only what is
        // emitted after they are made.
        QSignalSpy finished(&model, &IccProfileModel::sgProfileCreationFinish);
        QSignalSpy loaded(&model, &IccProfileModel::sgProfileLoaded);
        QSignalSpy saveFailed(&model, &IccProfileModel::sgSaveFailed);
        model.build();
        // Noted before the end of the build is reported, since the file may be deleted by then and
        // its path is still needed for the checks below.
        const QString temp = model.tempProfilePath();
        // Called directly, so copies, signals and box are all done when it returns and no event
        // loop is needed.
        model.onProfilingThreadFinished(c.result, c.engineStatus);
        const QStringList boxes = recorded.texts(false);
        // One signal covers all failed destinations of a build, and there is none when no copy
        // failed.
        ASSERT_EQ(saveFailed.size(), c.named ? 1 : 0);
        if (c.named) {
            // value(0) gives an empty string when no box was shown, so a silent page fails the
            // comparison instead of ending in an invalid access.
            EXPECT_EQ(saveFailed.first().first().toString(), boxes.value(0));
        }

        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toBool(), c.result);
        EXPECT_EQ(finished.at(0).at(2).toInt(), c.status);
        EXPECT_EQ(loaded.count(), c.loaded ? 1 : 0);
        const struct
        {
            int where;
            QString file;
        } places[] = {{Hot, hotFolder + QStringLiteral("/Built.icm")},
                      {System, systemFolder + QStringLiteral("/Built.icm")},
                      {User, userFolder + QStringLiteral("/Built.icm")}};
        for (const auto& place : places) {
            EXPECT_EQ(QFileInfo::exists(place.file), (c.landed & place.where) != 0) << place.file.toStdString();
            if (c.landed & place.where) {
                EXPECT_EQ(contents(place.file), QByteArray("profile bytes"));
            }
            // A destination counts as named only if the full path of its file is in the text, so a
            // general message would not do.
            const bool named = !boxes.isEmpty() && boxes.last().contains(place.file);
            EXPECT_EQ(named, (c.named & place.where) != 0) << place.file.toStdString();
        }
        EXPECT_EQ(boxes.size(), c.named ? 1 : 0);
        // The box has to give the temporary path only when that is the sole place left to find the
        // profile.
        if (c.named && c.tempKept && c.result) {
            EXPECT_TRUE(boxes.last().contains(temp)) << "the box does not say where the profile is kept";
        }
        EXPECT_EQ(QFileInfo::exists(temp), c.tempKept);
        const QString expectedPath = c.profileIn == QLatin1String("hot")      ? hotFolder + QStringLiteral("/Built.icm")
                                     : c.profileIn == QLatin1String("system") ? systemFolder + QStringLiteral("/Built.icm")
                                     : c.profileIn == QLatin1String("user")   ? userFolder + QStringLiteral("/Built.icm")
                                     : c.profileIn == QLatin1String("temp")   ? temp
                                                                              : QString();
        // Both sides are cleaned so that a doubled or trailing slash does not matter; an empty
        // path stays empty.
        EXPECT_EQ(QDir::cleanPath(model.profilePath()), QDir::cleanPath(expectedPath));
        // The temporary profile lies in a folder of its own, which nobody else removes once the
        // model has kept it.
        if (c.tempKept)
            QDir(QFileInfo(temp).absolutePath()).removeRecursively();
    }
    // The folder it names is gone with the last case, and later tests in the same process must not
    // be sent there.
    qunsetenv("LUMEROC_COLOR_DIR");
}

// A copy replaces an existing profile only once the new one is complete, and a file that may not be
// replaced is named, not lost.
TEST(IccProfileModelTest, AnExistingProfileIsReplacedWholeOrKept)
{
    QTemporaryDir root;
    ScopedOverride<QString> system(&IccProfileModel::setSystemColorFolder, root.path());
    RecordedBoxes boxes;
    const QString target = root.filePath(QStringLiteral("Built.icm"));
    {
        // The inner block closes the old file, so its content is on disk before the model replaces
        // it.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old profile");
    }
    CopyModel model;
    model.system = true;
    // The lookup applies the same suffix rule as saving: "Built" finds Built.icm.
    EXPECT_EQ(model.existingProfileFile(QStringLiteral("Built")), target);
    // Whether "built.icm" matches depends on the file system, so the model's answer is compared
    // with the system's own instead of a fixed value.
    EXPECT_TRUE(model.profileFileExists(QStringLiteral("built.icm")) == QFileInfo::exists(root.filePath("built.icm")));
    QSignalSpy finished(&model, &IccProfileModel::sgProfileCreationFinish);
    model.build();
    model.onProfilingThreadFinished(true, 0);
    EXPECT_EQ(finished.at(0).at(2).toInt(), 0);
    EXPECT_EQ(contents(target), QByteArray("profile bytes"));
    // Hidden files are listed as well, so that a partial copy under a dotted name would be
    // noticed.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Built.icm")})
        << "a piece of the copy was left beside it";

    // A folder where the profile's name is taken by a folder: named, the folder untouched.
    QFile::remove(target);
    // The folder is not empty, so it can neither be overwritten by a file nor removed as an empty
    // folder to make room.
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inside")));
    model.build();
    model.onProfilingThreadFinished(true, 0);
    // The second build on the same model, hence the second recorded signal.
    EXPECT_EQ(finished.at(1).at(2).toInt(), 1);
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/inside")));
    ASSERT_EQ(model.lastCopyFailures().size(), 1);
    // Only the beginning is fixed: the failure starts with the path of the file that could not be
    // written, and more text may follow.
    EXPECT_TRUE(model.lastCopyFailures().at(0).startsWith(target));
}

// The page tells the save failures of the model it holds now: once it is handed another model, the
// first one's failures are no longer its to tell.
TEST(IccProfileModelTest, ThePageTellsTheSaveFailuresOfTheModelItHolds)
{
    QTemporaryDir root;
    const QString gone = root.filePath(QStringLiteral("gone"));   // a hot folder that is not there
    RecordedBoxes recorded;
    CopyModel first, second;
    first.hotFolder = second.hotFolder = gone;
    IccProfileView page(&first);
    // From here on only the second model's failures may reach the page, although the first one is
    // still alive and still emits.
    page.setProfileModel(&second);
    first.build();
    const QString firstTemp = first.tempProfilePath();
    first.onProfilingThreadFinished(true, 0);
    // The first model fails just as the second does below, so silence here can only come from the
    // page no longer listening to it.
    EXPECT_TRUE(recorded.texts(false).isEmpty()) << recorded.texts(false).join('\n').toStdString();
    second.build();
    const QString secondTemp = second.tempProfilePath();
    second.onProfilingThreadFinished(true, 0);
    ASSERT_EQ(recorded.texts(false).size(), 1);
    EXPECT_TRUE(recorded.texts(false).first().contains(gone)) << recorded.texts(false).first().toStdString();
    // The only hot folder is missing, so both models kept their temporary profiles and the test
    // has to remove them.
    for (const QString& temp : {firstTemp, secondTemp})
        QDir(QFileInfo(temp).absolutePath()).removeRecursively();
}

// Saving the calibration comes after the profile copy and never undoes it. A refused folder or a
// failed save changes the status to 53 without a box; an exception gives status 1 and is shown.
TEST(IccProfileModelTest, TheDisplayCalibrationIsKeptBesideTheProfile)
{
    const struct
    {
        const char* what;
        bool calibrated, controller, supported, pathOk, saveOk, throws;
        int status;
        bool box;
    } cases[] = {
        {"no controller", true, false, true, true, true, false, 0, false},
        {"controller without calibration", true, true, false, true, true, false, 0, false},
        {"saved", true, true, true, true, true, false, 0, false},
        {"not calibrated in hardware: nothing kept", false, true, true, true, true, false, 0, false},
        {"folder refused", true, true, true, false, true, false, 53, false},
        {"save failed", true, true, true, true, false, false, 53, false},
        {"the controller throws", true, true, true, true, true, true, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The options are one shared object, so each case has to set the flag anew, and it is put
        // back after the loop for the tests that follow.
        DisplayProfileOptionsInfo::instance()->setHardwareCalibrated(c.calibrated);
        QTemporaryDir root;
        ScopedOverride<QString> system(&IccProfileModel::setSystemColorFolder, root.path());
        RecordedBoxes recorded;
        FakeCalibration calibration;
        calibration.supported = c.supported;
        calibration.pathOk = c.pathOk;
        calibration.saveOk = c.saveOk;
        calibration.throws = c.throws;
        // An empty function stands for a display without a controller. Both branches name the type
        // because a lambda and an empty function have no common one. The provider hands out a
        // pointer to calibration, which is declared earlier and so outlives the override.
        ScopedOverride<IccProfileModel::CalibrationProvider> provider(
            &IccProfileModel::setDisplayCalibrationProvider,
            c.controller ? IccProfileModel::CalibrationProvider([&] { return &calibration; })
                         : IccProfileModel::CalibrationProvider());
        CopyModel model;
        IccProfileView page(&model);
        model.system = true;
        QSignalSpy finished(&model, &IccProfileModel::sgProfileCreationFinish);
        model.build();
        model.onProfilingThreadFinished(true, 0);
        const QStringList boxes = recorded.texts(false);
        // Must hold for the throwing controller too: an exception that skipped the finish signal
        // would leave the page waiting.
        ASSERT_EQ(finished.count(), 1) << "the page never heard that the build ended";
        EXPECT_EQ(finished.at(0).at(2).toInt(), c.status);
        EXPECT_EQ(!boxes.isEmpty(), c.box);
        if (c.box) {
            EXPECT_TRUE(boxes.last().contains(QLatin1String("Unable to get color directory.")));
        }
        // saveOk is left out on purpose, because the fake notes the path before it returns the
        // failure. The path must be that of the copied profile, not of the temporary one.
        if (c.calibrated && c.controller && c.supported && c.pathOk && !c.throws) {
            EXPECT_EQ(calibration.savedFor, root.filePath(QStringLiteral("Built.icm")));
        }
        // Without a hardware calibration the controller must not be asked to save, even though it
        // is present and able.
        if (!c.calibrated) {
            EXPECT_TRUE(calibration.savedFor.isEmpty());
        }
        // Checked in every case, including the failing ones: the profile stays where it was
        // copied.
        EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("Built.icm"))));
    }
    DisplayProfileOptionsInfo::instance()->setHardwareCalibrated(false);
}

TEST(IccProfileModelTest, VersionChoices)
{
    EXPECT_EQ(IccProfileModel::profileVersionNames().size(), 2);
    // Only exact versions have an index: 2 gives 0 and 4 gives 1. Neither 3, between them, nor 5,
    // above them, is moved to a neighbour; both give -1.
    const int versions[][2] = {{2, 0}, {4, 1}, {3, -1}, {5, -1}};
    for (const auto& v : versions)
        EXPECT_EQ(IccProfileModel::versionIndex(v[0]), v[1]) << v[0];
}

} // namespace
