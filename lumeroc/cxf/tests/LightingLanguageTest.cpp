// A lighting saved while the program speaks one language reads back while it speaks another: the
// lighting document (CxF) and the lighting's text form. The illuminant names are translated once per
// run, so each language runs in a program of its own: this program again, running the child test
// below with the language and the step in its environment.
#include "CxfTestSupport.h"
#include "CxfWrapper.h"
#include "LightingInfo.h"
#include "SpectralColorValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

const char* const kLanguageVariable = "LUMEROC_TEST_LIGHTING_LANGUAGE";
const char* const kStepVariable = "LUMEROC_TEST_LIGHTING_STEP";
const char* const kFolderVariable = "LUMEROC_TEST_LIGHTING_FOLDER";

// A language of its own: every text of the program comes out with the language's tag before it.
class TaggedLanguage : public QTranslator
{
public:
    explicit TaggedLanguage(const QString& tag) : m_tag(tag) {}
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override
    {
        return QStringLiteral("%1: %2").arg(m_tag, QString::fromUtf8(source));
    }

private:
    QString m_tag;
};

// The lightings saved, made in the language of the program that makes them. The document keeps no
// name for a standard or daylight illuminant (the reader names a standard one in its own language);
// the text form keeps a name given by the user.
QList<LightingInfo> lightings(bool forTextForm)
{
    QVector<double> lamp;
    for (int i = 0; i < 36; ++i)
        lamp << 20.0 + 1.5 * i;
    ViewingIlluminant measured{KvCT::SpectralColorValue(lamp, 1)};
    measured.setName(QStringLiteral("Lamp"));
    ViewingIlluminant shop(17);
    ViewingIlluminant booth(5000.0);
    if (forTextForm) {
        shop.setName(QStringLiteral("Shop"));
        booth.setName(QStringLiteral("Booth"));
    }
    return {LightingInfo(ViewingIlluminant(1)), LightingInfo(shop), LightingInfo(booth), LightingInfo(measured)};
}

void expectSame(const ViewingIlluminant& expected, const ViewingIlluminant& read, double tolerance)
{
    EXPECT_EQ(expected.kind(), read.kind());
    EXPECT_EQ(expected.standardIlluminant(), read.standardIlluminant());
    EXPECT_NEAR(expected.temperature(), read.temperature(), tolerance);
    EXPECT_EQ(expected.name(), read.name());
    const QVector<double> a = expected.spectrum().coordinates();
    const QVector<double> b = read.spectrum().coordinates();
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], tolerance * std::max(1.0, std::abs(a[i]))) << i;
}

void writeLightingFile(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text)) << path.toStdString();
    file.write(text.toUtf8());
}

// Runs the child test under a language (empty: the program's own English) for one step.
void runChild(const QString& language, const QString& step, const QString& folder)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kLanguageVariable), language);
    environment.insert(QLatin1String(kStepVariable), step);
    environment.insert(QLatin1String(kFolderVariable), folder);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=DISABLED_LightingLanguageChild.SavesOrReads")});
    ASSERT_TRUE(child.waitForFinished(-1));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(QProcess::NormalExit, child.exitStatus());
    EXPECT_EQ(0, child.exitCode()) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[       OK ] DISABLED_LightingLanguageChild.SavesOrReads")))
        << output.toStdString();
}

} // namespace

TEST(LightingLanguage, SavedUnderOneLanguageReadsBackUnderAnother)
{
    const struct {
        const char* saver;
        const char* reader;
    } cases[] = {{"de", "fr"}, {"fr", ""}, {"", "de"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved in '" << c.saver << "', read in '" << c.reader << "'");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        runChild(QLatin1String(c.saver), QStringLiteral("save"), folder.path());
        runChild(QLatin1String(c.reader), QStringLiteral("read"), folder.path());
    }
}

// One half of the test above, in a program of its own (the parent runs it; it does nothing alone).
TEST(DISABLED_LightingLanguageChild, SavesOrReads)
{
    const QString language = qEnvironmentVariable(kLanguageVariable);
    const QString step = qEnvironmentVariable(kStepVariable);
    const QDir folder(qEnvironmentVariable(kFolderVariable));
    ASSERT_TRUE(step == QLatin1String("save") || step == QLatin1String("read"));
    ASSERT_TRUE(folder.exists());
    // Installed before any illuminant name is asked for, as start-up does (and removed with it).
    TaggedLanguage translator(language);
    if (!language.isEmpty())
        QCoreApplication::installTranslator(&translator);

    const QList<LightingInfo> documents = lightings(false);
    const QList<LightingInfo> texts = lightings(true);
    for (int i = 0; i < documents.size(); ++i) {
        SCOPED_TRACE(i);
        const QString document = folder.filePath(QStringLiteral("lighting%1.lxf").arg(i));
        const QString text = folder.filePath(QStringLiteral("lighting%1.txt").arg(i));
        if (step == QLatin1String("save")) {
            const QString saved = CxfWrapper::instance()->serializeLightingInfoToCxf(documents[i]);
            ASSERT_FALSE(saved.isEmpty());
            writeLightingFile(document, saved);
            writeLightingFile(text, texts[i].toString());
            if (!language.isEmpty()) {
                EXPECT_FALSE(saved.contains(language + QLatin1Char(':')));
                EXPECT_FALSE(texts[i].toString().contains(language + QLatin1Char(':'))) << texts[i].toString().toStdString();
            }
            continue;
        }
        LightingInfo fromDocument;
        fromDocument.reset();
        ASSERT_TRUE(CxfWrapper::instance()->deSerializeLightingInfoFromCxf(cxftest::fileText(document), fromDocument));
        expectSame(documents[i], fromDocument, 1e-6);
        ViewingIlluminant fromText;
        ASSERT_TRUE(LightingInfo::fromString(cxftest::fileText(text), &fromText)) << cxftest::fileText(text).toStdString();
        expectSame(texts[i], fromText, 1e-4);
    }
}
