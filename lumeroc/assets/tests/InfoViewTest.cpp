// The information pane: a profile's version, colour space, class and dates as ArgyllCMS's
// iccdump reads them from the same file; a profile the assets model does not list, or a name
// that leads out of its folder, is never opened; the kinds' icons and folders. Also draws the
// asset panel, the selector and the pane for a look (LUMEROC_SCREENSHOT_DIR).
#include "AssetTestSupport.h"
#include "AssetView.h"
#include "AssetsModel.h"
#include "CorvexSDKWrapper.h"
#include "InfoView.h"
#include "ScopedWorkflowType.h"
#include "StringsFactory.h"
#include "WorkflowAssetView.h"
#include "WorkspaceUtilities.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>

using lumeroc::test::ScopedWorkflowType;
using namespace assets_test;

namespace {

// What iccdump -v1 says of a profile's header.
struct Header {
    // Dotted as the tool prints it; expectedVersion() packs it into the number the pane shows.
    QString version;    // "2.1.0"
    QString deviceClass; // "Display", "Output", ...
    QString colorSpace; // "RGB", "CMYK", "Lab"
    // Stays invalid when the printed text does not fit the format iccdump() parses with.
    QDateTime date;
};

// Runs the external tool and picks four fields from its text. False when the tool does not start,
// takes over 30 seconds, ends with a non-zero code or prints no version; the other fields may
// still be empty after true.
bool iccdump(const QString& path, Header& header)
{
    QProcess process;
    process.start(QStringLiteral("iccdump"), {QStringLiteral("-v1"), path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return false;
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    // Multiline mode anchors ^ and $ at each line, so the capture is the rest of that one line.
    // The name goes into the pattern unescaped and must hold no regular expression signs. A field
    // that is not printed gives an empty string.
    auto field = [&](const char* name) {
        const QRegularExpression re(QStringLiteral("^\\s*%1\\s*=\\s*(.*)$").arg(QLatin1String(name)),
                                    QRegularExpression::MultilineOption);
        return re.match(out).captured(1).trimmed();
    };
    header.version = field("Version");
    header.deviceClass = field("Device Class");
    header.colorSpace = field("Color Space");
    // The C locale reads English month names whatever the machine's language is.
    header.date = QLocale::c().toDateTime(field("Date, Time"), QStringLiteral("d MMM yyyy, h:mm:ss"));
    return !header.version.isEmpty();
}

// "ICC Version 0x2100000" for iccdump's "2.1.0".
QString expectedVersion(const QString& dumped)
{
    // Major version in the top byte, then four bits each for the minor and the third number:
    // "2.1.0" is 0x2000000 + 0x100000 + 0. A part that is absent counts as 0.
    const QStringList parts = dumped.split('.');
    const uint value = (parts.value(0).toUInt() << 24) | (parts.value(1).toUInt() << 20) | (parts.value(2).toUInt() << 16);
    return QStringLiteral("ICC Version 0x") + QString::number(value, 16);
}

// Each test gets its own model and pane, already connected, so no listing or label text carries
// over from another test.
class InfoPane : public ::testing::Test
{
protected:
    void SetUp() override { pane.setAssetsModel(&model); }

    // Lists one profile under its lower-case name without the suffix: "Broken.icc" goes in as
    // "broken", with the full path in the value.
    void list(const QString& path)
    {
        QMap<QString, QFileInfo> profiles;
        profiles.insert(QFileInfo(path).completeBaseName().toLower(), QFileInfo(path));
        model.setProfileFiles(profiles);
    }

    // Calls the slot directly with an index whose text is the file name. The item model ends with
    // this function, so the index is valid just while the slot runs.
    void click(const QString& name)
    {
        QStandardItemModel items;
        items.appendRow(new QStandardItem(name));
        pane.onFileSelected(items.index(0, 0));
    }

    // Declared before the pane, which is given its address: members are destroyed in reverse
    // order, so the model outlives the pane.
    AssetsModel model;
    InfoView pane{nullptr};
};

} // namespace

TEST_F(InfoPane, ProfileFactsAgreeWithIccdump)
{
    const QString profiles[] = {ASSETS_DISPLAY_PROFILE, ASSETS_CMYK_PROFILE, ASSETS_LAB_PROFILE};
    // Lab has no name of its own in the pane, so the unknown text is the right answer for it.
    const QMap<QString, QString> spaces = {{"RGB", "RGB"}, {"CMYK", "CMYK"}, {"Lab", "-Unknown-"}};
    // An abstract profile belongs to no device kind and has no flag set.
    const QMap<QString, int> classes = {{"Display", CorvexSDKWrapper::DisplayKind},
                                        {"Output", CorvexSDKWrapper::PrinterCmykKind},
                                        {"Abstract", 0}};
    for (const QString& path : profiles) {
        Header header;
        ASSERT_TRUE(iccdump(path, header)) << "iccdump could not read " << path.toStdString();
        list(path);
        click(QFileInfo(path).fileName());
        EXPECT_EQ(pane._versionLabel->text(), expectedVersion(header.version)) << path.toStdString();
        EXPECT_EQ(pane._colorSpaceLabel->text(), spaces.value(header.colorSpace)) << path.toStdString();
        // The class decides the tree group the profile is listed in.
        EXPECT_EQ(CorvexSDKWrapper::instance()->profileKindFlags(path), classes.value(header.deviceClass, -1))
            << path.toStdString() << " " << header.deviceClass.toStdString();
        // Checked before the comparison, because an unread date and an empty label could both be
        // invalid and so compare equal.
        ASSERT_TRUE(header.date.isValid()) << path.toStdString();
        EXPECT_EQ(QDateTime::fromString(pane._creationTimeLabel->text(), Qt::TextDate), header.date)
            << pane._creationTimeLabel->text().toStdString();
        // The label's text stops at whole seconds, so the file's milliseconds are taken off first:
        // 12:00:05.250 becomes 12:00:05.
        EXPECT_EQ(QDateTime::fromString(pane._modificationTimeLabel->text(), Qt::TextDate),
                  QFileInfo(path).lastModified().addMSecs(-QFileInfo(path).lastModified().time().msec()));
        EXPECT_FALSE(pane._colorSpaceTitle->isHidden());
        EXPECT_EQ(pane._filenameLabel->text(), QFileInfo(path).fileName());
    }
}

TEST_F(InfoPane, AnUnlistedProfileIsNeverOpened)
{
    // A same-named, readable profile in the working folder must not be the one described.
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    ASSERT_TRUE(QFile::copy(ASSETS_DISPLAY_PROFILE, work.filePath("Here.icc")));
    // With an empty list the name can be found just by resolving it against the working folder,
    // which is what must not happen.
    model.setProfileFiles({});
    click("Here.icc");
    // The working folder belongs to the whole process, so it is put back before the temporary
    // folder is removed and later tests run.
    QDir::setCurrent(previous);
    EXPECT_EQ(pane._colorSpaceLabel->text(), QString("-Unknown-"));
    EXPECT_TRUE(pane._versionLabel->text().isEmpty());
    EXPECT_TRUE(pane._creationTimeLabel->text().isEmpty());
    EXPECT_TRUE(pane._modificationTimeLabel->text().isEmpty());

    // Nor without a model, nor a name that climbs out of a listed folder.
    InfoView bare(nullptr);
    // This pane never gets setAssetsModel(), unlike the fixture's.
    QStandardItemModel items;
    items.appendRow(new QStandardItem("Here.icc"));
    bare.onFileSelected(items.index(0, 0));
    EXPECT_EQ(bare._colorSpaceLabel->text(), QString("-Unknown-"));
    EXPECT_TRUE(bare._creationTimeLabel->text().isEmpty());

    QMap<QString, QFileInfo> listed;
    listed.insert("x", QFileInfo(QString(ASSETS_DISPLAY_PROFILE)));
    model.setProfileFiles(listed);
    // The last part equals the listed file's name, so a check of that part alone would accept it;
    // the leading "../" is what has to be refused.
    click("../" + QFileInfo(ASSETS_DISPLAY_PROFILE).fileName());
    EXPECT_TRUE(pane._creationTimeLabel->text().isEmpty());
    EXPECT_EQ(pane._colorSpaceLabel->text(), QString("-Unknown-"));
}

TEST_F(InfoPane, AnUnreadableProfileHasNoCreationDate)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Broken.icc");
    // Long enough for a whole 128-byte ICC header, but the bytes do not form one.
    writeFile(path, QByteArray(200, 'z'));
    list(path);
    click("Broken.icc");
    EXPECT_TRUE(pane._creationTimeLabel->text().isEmpty());
    // This date comes from the file system, so it is shown even when the content cannot be read.
    EXPECT_FALSE(pane._modificationTimeLabel->text().isEmpty());
    EXPECT_EQ(pane._versionLabel->text(), QString("ICC Version 0x0"));
    EXPECT_EQ(pane._colorSpaceLabel->text(), QString("-Unknown-"));
}

TEST_F(InfoPane, DocumentsShowTheirKindAndDates)
{
    const struct {
        eWorkflowType type;
        const char* name;
        QString folder;
        // Whether the pane is expected to show a modification date. The last two files exist as
        // well, but get just their name. "opts.DPXF" checks that an upper-case suffix is
        // recognised.
        bool known;
    } cases[] = {
        {WorkflowPrinterProfileDod, "set.pxf", WorkspaceUtilities::patchSetsFolder(1), true},
        {WorkflowPrinterProfileLinearization, "lin.pxf", WorkspaceUtilities::linearizationPatchSetsFolder(1), true},
        {WorkflowPrinterQA, "wedge.pxf", WorkspaceUtilities::controlPatchesFolder(1), true},
        {WorkflowDisplayProfile, "opts.DPXF", WorkspaceUtilities::displayProfileOptionsFolder(), true},
        {WorkflowDisplayProfile, "m.dmxf", WorkspaceUtilities::displayMeasurementsFolder(), true},
        {WorkflowDisplayProfile, "w.dwxf", WorkspaceUtilities::displayWorkflowsFolder(), false},
        {WorkflowPrinterProfileDod, "r.rxf", WorkspaceUtilities::linearizationResultsFolder(1), false},
    };
    for (const auto& c : cases) {
        // Made anew in each pass, so the type is in force while the file is clicked.
        ScopedWorkflowType workflow(c.type, ChartColorSpaceCMYK);
        // Folder and name are joined without a separator, so the folder text has to end in one.
        writeFile(c.folder + c.name);
        click(c.name);
        EXPECT_EQ(!pane._modificationTimeLabel->text().isEmpty(), c.known) << c.name;
        EXPECT_TRUE(pane._colorSpaceTitle->isHidden()) << c.name;
        EXPECT_TRUE(pane._versionLabel->isHidden()) << c.name;
        EXPECT_EQ(pane._filenameLabel->text(), QString(c.name));
    }
}

TEST_F(InfoPane, ContentFollowsTheWidth)
{
    pane.resize(400, 300);
    // A hidden widget gets its resize event when it is shown, so the content has its width only
    // after this call.
    pane.show();
    EXPECT_EQ(pane.widget->width(), 400);
    pane.resize(400, 500);
    EXPECT_EQ(pane.widget->width(), 400);
    // The content keeps its own height while the pane grows from 300 to 500.
    EXPECT_EQ(pane.widget->height(), 171);
}

TEST(AssetScreens, PanelSelectorAndPaneDraw)
{
    StringsFactory::instance()->initialize();
    ScopedWorkflowType workflow(WorkflowDisplayProfile, ChartColorSpaceNone);
    // Written first, so that the files are in place when the views below are filled.
    saveFile(WorkspaceUtilities::displayWorkflowsFolder() + "Evening.dwxf");
    saveFile(WorkspaceUtilities::displayProfileOptionsFolder() + "Office D65.dpxf");
    saveFile(WorkspaceUtilities::displayMeasurementsFolder() + "Desk 2026-12-17.dmxf");
    AssetsModel model;
    // Declared before the views that are given it as parent: they are destroyed first and leave
    // it, so the window does not try to delete objects on the stack.
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    AssetView panel(&window);
    WorkflowAssetView selector(&window);
    InfoView pane(&window);
    panel.setAssetsModel(&model);
    selector.setAssetsModel(&model);
    pane.setAssetsModel(&model);
    layout->addWidget(panel.treeView());
    layout->addWidget(selector.treeView());
    layout->addWidget(&pane);
    panel.onRebuildAssetView(WorkflowDisplayProfile);
    // Opens the groups that exist now, so it has to follow the rebuild.
    panel.treeView()->expandAll();
    QMap<QString, QFileInfo> profiles;
    profiles.insert("srgb", QFileInfo(QString(ASSETS_DISPLAY_PROFILE)));
    model.setProfileFiles(profiles);
    QStandardItemModel items;
    items.appendRow(new QStandardItem(QFileInfo(ASSETS_DISPLAY_PROFILE).fileName()));
    pane.onFileSelected(items.index(0, 0));
    window.resize(900, 420);
    window.show();
    const QPixmap shot = window.grab();
    EXPECT_FALSE(shot.isNull());
    // Without the variable the test still draws everything, but writes no picture.
    const QString folder = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(folder + "/asset-browser.png"));
    }
    // The trees belong to the panel and the selector, so the layout lets go of them before those
    // two are destroyed.
    layout->removeWidget(panel.treeView());
    layout->removeWidget(selector.treeView());
}
