/*
 * Keeps the calibration question from blocking tests and checks the documents they leave behind.
 * Before the tests run, a global environment installs an answer that fails the test, and keeps the
 * one it replaced for tests that drive the real dialog. A document test gathers its files in a
 * temporary home and marks damaged ones by path. At teardown the remaining files with the engine's
 * creator stamp go to xmllint in one run, whose report becomes the failure text.
 */
#include "CxfTestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace cxftest {

namespace {

CxfWrapper::CalibrationAnswer& pagesAnswer()
{
    static CxfWrapper::CalibrationAnswer answer;
    return answer;
}

// From the start of the test program no test may meet the calibration question unless it takes it;
// the pages' dialog, installed with the application, is kept for the tests that answer it.
class NoMessageBoxes : public ::testing::Environment
{
public:
    void SetUp() override
    {
        CxfWrapper::CalibrationAnswer replaced = CxfWrapper::setCalibrationAnswer(CalibrationAnswer::unexpected);
        // Only the first replaced answer is kept: if SetUp runs again for a repeated run, it
        // replaces `unexpected`, which must not take the dialog's place.
        if (!pagesAnswer())
            pagesAnswer() = std::move(replaced);
    }
};

// Google Test owns the environment; the variable only makes the registration run before main.
const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new NoMessageBoxes);

} // namespace

CxfWrapper::CalibrationAnswer CalibrationAnswer::pages()
{
    return pagesAnswer();
}

namespace {

bool writtenByTheEngine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return bytes.trimmed().startsWith('<') && bytes.contains(KV_CXF3_CREATOR);
}

} // namespace

QString schemaErrors(const QStringList& paths)
{
    if (paths.isEmpty())
        return QString();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"),
                  QStringList{QStringLiteral("--noout"), QStringLiteral("--schema"), QStringLiteral(LUMEROC_CXF_SCHEMA)} +
                      paths);
    if (!xmllint.waitForFinished(60000))
        return QStringLiteral("xmllint did not run: ") + xmllint.errorString();
    const QString report = QString::fromUtf8(xmllint.readAllStandardError());
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return QString();
    return report.isEmpty() ? QStringLiteral("xmllint failed with code %1").arg(xmllint.exitCode()) : report;
}

void DocumentTest::checkDocument(const QString& text)
{
    QFile file(home.filePath(QStringLiteral("checked-%1.cxf").arg(++m_texts)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

bool DocumentTest::writeDamaged(const QString& path, const QByteArray& bytes)
{
    // Marked before opening, so the path stays out of the schema check even when writing fails.
    damaged(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(bytes);
    return true;
}

void DocumentTest::TearDown()
{
    QStringList documents;
    QDirIterator files(home.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!m_damaged.contains(path) && writtenByTheEngine(path))
            documents << path;
    }
    EXPECT_EQ(QString(), schemaErrors(documents)) << "documents not valid against the CxF3 core schema";
}

} // namespace cxftest
