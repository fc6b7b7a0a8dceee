#include "Customization.h"
#include "HelpView.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QString page(const QString& body)
{
    return QStringLiteral("<html><body><p>%1</p></body></html>").arg(body);
}

// A help tree of its own: <tmp>/Help/{de,en,}, a file outside Help and the view pointed at it
// in the order the program uses (language, "en", Help itself).
class HelpViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        help = root.path() + QStringLiteral("/Help/");
        writeFile(help + QStringLiteral("de/Both.htm"), page(QStringLiteral("german page")).toUtf8());
        writeFile(help + QStringLiteral("en/Both.htm"), page(QStringLiteral("english page")).toUtf8());
        writeFile(help + QStringLiteral("en/EnglishOnly.htm"), page(QStringLiteral("english only")).toUtf8());
        writeFile(help + QStringLiteral("Neutral.htm"), page(QStringLiteral("neutral page")).toUtf8());
        writeFile(help + QStringLiteral("en/QA Report.htm"), page(QStringLiteral("report page")).toUtf8());
        writeFile(help + QStringLiteral("en/Names.htm"),
                  page(QStringLiteral("Quorlen, QUORLEN and quorLen; monitor: [&lt;Monitor&gt;] [<monitor>]")).toUtf8());
        writeFile(help + QStringLiteral("en/selectyourdisplay.htm"), page(QStringLiteral("display choice")).toUtf8());
        // Outside the help folders: never to be shown, whatever the key.
        writeFile(root.path() + QStringLiteral("/x.htm"), page(QStringLiteral("SECRET outside")).toUtf8());
        writeFile(help + QStringLiteral("x.htm"), page(QStringLiteral("SECRET help root")).toUtf8());
        view._textEdit->setSearchPaths({help + QStringLiteral("de/"), help + QStringLiteral("en/"), help});
    }

    QString shown() const { return view._textEdit->toPlainText(); }

    QTemporaryDir root;
    QString help;
    HelpView view;
};

TEST_F(HelpViewTest, FindsTheFileInTheLanguageThenEnglishThenTheHelpFolder)
{
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"Both", "german page"},
        {"EnglishOnly", "english only"},
        {"Neutral", "neutral page"},
        {"QA Report", "report page"},   // a step name with a blank names a file with a blank
    };
    for (const auto& c : cases) {
        view.showTopic(QString::fromLatin1(c.key));
        EXPECT_TRUE(shown().contains(QString::fromLatin1(c.text))) << c.key << ": " << shown().toStdString();
    }
}

// A key without a page of its own opens the page the alias table of the help folder names; a page
// of its own comes first, and a table line that names no plain page reads nothing.
TEST_F(HelpViewTest, AKeyWithoutAPageOpensThePageItsAliasNames)
{
    writeFile(help + QLatin1String(HelpView::kAliasFile),
              "# key = page\nShared = EnglishOnly\n  Report copy=QA Report  \nBoth = Neutral\nOutside = ../x\n"
              "broken line\n");
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"Shared", "english only"},
        {"Report copy", "report page"},   // blanks around the sides do not count
        {"Both", "german page"},          // its own page, not the alias's
        {"EnglishOnly", "english only"},
    };
    for (const auto& c : cases) {
        view.showTopic(QString::fromLatin1(c.key));
        EXPECT_TRUE(shown().contains(QString::fromLatin1(c.text))) << c.key << ": " << shown().toStdString();
    }
    EXPECT_EQ(view.topicFile(QStringLiteral("Shared")), QFileInfo(help + QStringLiteral("en/EnglishOnly.htm")).absoluteFilePath());
    view.showTopic(QStringLiteral("Outside"));
    EXPECT_EQ(shown(), QStringLiteral("Topic 'Outside' not found."));
    const QMap<QString, QString> table = HelpView::readTopicAliases(help + QLatin1String(HelpView::kAliasFile));
    EXPECT_EQ(table.keys(), QStringList({QStringLiteral("Both"), QStringLiteral("Report copy"), QStringLiteral("Shared")}));
}

TEST_F(HelpViewTest, FillsInTheProductNameInAnyCaseAndDropsTheMonitorPlaceholder)
{
    view.showTopic(QStringLiteral("Names"));
    const QString name = Customization::instance()->applicationName();
    EXPECT_EQ(shown().count(name), 3) << shown().toStdString();
    EXPECT_FALSE(shown().contains(QStringLiteral("quorlen"), Qt::CaseInsensitive));
    EXPECT_FALSE(shown().contains(QStringLiteral("monitor>"), Qt::CaseInsensitive)) << shown().toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("monitor: [] []"))) << shown().toStdString();
}

TEST_F(HelpViewTest, AKeyWithoutAPageSaysSoEveryTime)
{
    view.showTopic(QStringLiteral("Both"));
    for (int i = 0; i < 2; ++i) {
        view.showTopic(QStringLiteral("NoSuchTopic"));
        EXPECT_EQ(shown(), QStringLiteral("Topic 'NoSuchTopic' not found."));
    }
    // The page asked for before the message comes back, not the message.
    view.showTopic(QStringLiteral("Both"));
    EXPECT_TRUE(shown().contains(QStringLiteral("german page"))) << shown().toStdString();
}

TEST_F(HelpViewTest, KeysThatAreNotPlainFileNamesReadNothing)
{
    const char* const keys[] = {"../x", "..", "../../x", "en/../x", "/etc/passwd", "a/b", "a\\b",
                                ".hidden", "x?y", "x#y", "%2e%2e/x", "file:x", "x\ny"};
    for (const char* key : keys) {
        view.showTopic(QString::fromLatin1(key));
        EXPECT_FALSE(shown().contains(QStringLiteral("SECRET"))) << key;
        EXPECT_EQ(shown(), QStringLiteral("Topic '%1' not found.").arg(QString::fromLatin1(key))) << key;
        EXPECT_FALSE(HelpView::isValidTopicKey(QString::fromLatin1(key))) << key;
    }
    EXPECT_FALSE(HelpView::isValidTopicKey(QString(129, QLatin1Char('a'))));
    for (const char* key : {"QA Report", "PatchSet", "proj-Display_1", "a.b", "(x)+y"})
        EXPECT_TRUE(HelpView::isValidTopicKey(QString::fromLatin1(key))) << key;
}

TEST_F(HelpViewTest, APageInTheWorkingFolderIsNotAHelpPage)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));   // holds x.htm, which is no help page
    view._textEdit->setSearchPaths({help + QStringLiteral("en/")});
    view.showTopic(QStringLiteral("x"));
    QDir::setCurrent(before);
    EXPECT_EQ(shown(), QStringLiteral("Topic 'x' not found."));
}

TEST_F(HelpViewTest, EmptyAndRefusedKeysKeepThePageOnShow)
{
    view.showTopic(QStringLiteral("Both"));
    const QString before = shown();
    view.showTopic(QString());
    EXPECT_EQ(shown(), before);
    // The shipped edition offers no page for the display choice.
    ASSERT_FALSE(Customization::instance()->isHelpTopicAvailable(QStringLiteral("selectyourdisplay")));
    view.showTopic(QStringLiteral("selectyourdisplay"));
    EXPECT_EQ(shown(), before);
}

TEST(HelpFolders, TheUserLanguageComesFirstThenEnglishThenHelpItself)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    HelpView view;
    QLocale::setDefault(before);
    const QString help = QCoreApplication::applicationDirPath() + QStringLiteral("/Help/");
    EXPECT_EQ(view._textEdit->searchPaths(),
              QStringList({help + QStringLiteral("de/"), help + QStringLiteral("en/"), help}));
}

// Every key the main window sends has a page of our own, and the build puts the pages beside the
// program, where a view with the program's own search folders finds them.
TEST(HelpPages, EveryStepAndWidgetKeyHasAnEnglishPageBesideTheProgram)
{
    const char* const keys[] = {
        // step names
        "Unknown", "LandingsPage", "QuorlenSettings", "Tintgrid", "EasyModePrinterSelect", "PatchSet",
        "TestChart", "Measurement", "PrinterQAReference", "Linearization", "OBC", "LightingParameters",
        "ProfileSettings", "IccProfile", "QA Report", "DisplayProfileOptions", "DisplayProfileSettings",
        "monitorpatchset", "DisplayMeasurement", "IccDisplayProfile", "DisplayQAReference",
        "DisplayQAMeasurement", "trending", "DisplayUniformity", "DisplayUniformityMeasurement",
        "DisplayUniformityResults", "DataSetA", "DataSetB", "Comparison", "DeviceLinkProfile",
        "DeviceLinkProfileSettings", "SelectDestinationProfile", "SelectSourceProfile", "DisplayProfileLink",
        "RgbPrinterProfileLink", "CmykPrinterProfileLink", "scannerloadtargetform", "scannerreferenceform",
        "ScannerTarget", "IccScannerProfile", "DefineChart",
        // workflow names of the chart-definition step
        "DefineReference", "Workflow",
        // projector workflows
        "projDisplayProfileOptions", "projDisplayProfileSettings", "projDisplayMeasurement",
        "projIccDisplayProfile",
        // fixed keys
        "PrinterQA", "linearization", "controlwedgeWorkflowPage", "qaresultforprinter", "loadcalibrationpage",
        "advancededitorpage", "patchseteditor",
        // widget keys
        "loadpage", "savepage", "intelligentpatchgeneration", "selectyourdisplay",
    };
    HelpView view;
    const QString name = Customization::instance()->applicationName();
    for (const char* key : keys) {
        const QString topic = QString::fromLatin1(key);
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(LANDING_HELP_SOURCE "/en/") + topic + QStringLiteral(".htm")))
            << key;
        EXPECT_TRUE(QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Help/en/") + topic
                                      + QStringLiteral(".htm")))
            << key;
        if (!Customization::instance()->isHelpTopicAvailable(topic))
            continue;
        view.showTopic(topic);
        const QString text = view._textEdit->toPlainText();
        EXPECT_FALSE(text.contains(QStringLiteral("not found"))) << key;
        EXPECT_TRUE(text.contains(name)) << key << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Quorlen"), Qt::CaseInsensitive)) << key;
    }
}

// The pages beside the program are the ones a user has always been shown, byte for byte: a few of
// them against the SHA-256 of the page as it was written (a short one, one with a blank in its
// name, one with an entity and semicolons, the longest and the largest), and every page of the
// tree has its page there.
TEST(HelpPages, ThePagesBesideTheProgramAreTheShippedOnesByteForByte)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Help/en/");
    // Key, SHA-256.
    const char* const pages[][2] = {
        {"Comparison", "6a3cd423853582a48ea4187b981a7938aae0961639367ad9353f4772a7f28f47"},
        {"QA Report", "1e4b8d577c8b61620192f8560dc5752af2b7de6e44ebc263a65d0e2d1bd0441c"},
        {"DisplayProfileSettings", "01fb9af5cb9dd518c792a5688d50911c72f221ff6163936a22ce15e9835b60a2"},
        {"LandingsPage", "92d6ee7b44e2ef1ba27face55350b9749895fa649e1356a73910007c496aa7be"},
        {"precal", "74f29c38553f5470842cf50592ffc31ca11d7e682aeac063aeb65204b39b4969"},
    };
    for (const auto& p : pages) {
        QFile file(program + QLatin1String(p[0]) + QStringLiteral(".htm"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << p[0];
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString(), std::string(p[1]))
            << p[0] << ":\n" << bytes.toStdString();
    }
    const QStringList tree =
        QDir(QStringLiteral(LANDING_HELP_SOURCE "/en")).entryList({QStringLiteral("*.htm")}, QDir::Files);
    ASSERT_GE(tree.size(), 200);
    for (const QString& name : tree)
        EXPECT_TRUE(QFileInfo(program + name).isFile()) << name.toStdString();
}

// Keys whose pages were the same word for word share one page through the alias table: every
// alias names a page that exists (in the tree and beside the program) and has no page of its own,
// the program's copy of the table is the tree's, and each key opens the page it opened before.
TEST(HelpPages, EveryAliasOpensAnExistingPageWithTheTextTheKeyShowedBefore)
{
    const QString source = QStringLiteral(LANDING_HELP_SOURCE "/");
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Help/");
    const QMap<QString, QString> aliases = HelpView::readTopicAliases(source + QLatin1String(HelpView::kAliasFile));
    ASSERT_FALSE(aliases.isEmpty());
    EXPECT_EQ(HelpView::readTopicAliases(program + QLatin1String(HelpView::kAliasFile)), aliases);
    HelpView inTree;
    inTree._textEdit->setSearchPaths({source + QStringLiteral("en/"), source});
    HelpView beside;
    for (auto it = aliases.cbegin(); it != aliases.cend(); ++it) {
        const std::string key = it.key().toStdString();
        EXPECT_FALSE(QFileInfo::exists(source + QStringLiteral("en/") + it.key() + QStringLiteral(".htm"))) << key;
        EXPECT_TRUE(QFileInfo::exists(source + QStringLiteral("en/") + it.value() + QStringLiteral(".htm"))) << key;
        EXPECT_FALSE(aliases.contains(it.value())) << key << ": an alias names a page, not another alias";
        EXPECT_EQ(inTree.topicFile(it.key()), inTree.topicFile(it.value())) << key;
        EXPECT_FALSE(beside.topicFile(it.key()).isEmpty()) << key;
        beside.showTopic(it.value());
        const QString page = beside._textEdit->toPlainText();
        beside.showTopic(it.key());
        EXPECT_EQ(beside._textEdit->toPlainText(), page) << key;
        EXPECT_FALSE(page.contains(QStringLiteral("not found"))) << key;
    }

    // The page each key opens, by its file in the tree and a line of its text.
    const struct {
        const char* key;
        const char* page;
        const char* text;
    } cases[] = {
        {"displaypatchset", "monitorpatchset", "measured to build the display profile"},
        {"monitorpatchset", "monitorpatchset", "measured to build the display profile"},
        {"selectprinter", "selectPrinter", "The printer the chart is made for."},
        {"selectPrinter", "selectPrinter", "The printer the chart is made for."},
        {"zoombutton", "zoomHelp", "to enlarge the scan, to the left to see more of it"},
        {"zoomHelp", "zoomHelp", "to enlarge the scan, to the left to see more of it"},
        {"paperwidth", "paperwidth", "The width of a custom page"},
    };
    for (const auto& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(inTree.topicFile(key),
                  QFileInfo(source + QStringLiteral("en/") + QLatin1String(c.page) + QStringLiteral(".htm")).absoluteFilePath())
            << c.key;
        inTree.showTopic(key);
        EXPECT_TRUE(inTree._textEdit->toPlainText().contains(QString::fromLatin1(c.text))) << c.key;
        beside.showTopic(key);
        EXPECT_TRUE(beside._textEdit->toPlainText().contains(QString::fromLatin1(c.text))) << c.key;
    }
}

} // namespace
