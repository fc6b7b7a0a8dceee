/*
 * Saves the shared display options and readings, together with the caller's attributes, as one
 * CxF3 document and loads them back. A load fills scratch copies, moves them over once the file
 * reader reports success, names the settings after the file and has rebuildProfileObject make a
 * new engine object from the result. Two signals then announce the title and the replaced records;
 * a failed load emits neither.
 */
#include "DisplayWorkflowDocumentModel.h"

#include "ColorToolsLogger.h"
#include "Cxf3DisplayMeasurementFile.h"
#include "CurrentWorkflow.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileWrapper.h"
#include "Logger.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr int kLoadEverything = 39;   // every measurement set, the flare readings, all option groups
constexpr int kDocumentLog = 1;

void logError(const QMessageLogContext& where, const QString& text)
{
    Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))->error(where, text);
}

} // namespace

DisplayWorkflowDocumentModel::DisplayWorkflowDocumentModel(DisplayProfileOptionsInfo* options,
                                                           DisplayMeasurementInfo* store, QObject* parent)
    : DisplayWorkflowModel(parent)
    , m_options(options)
    , m_store(store)
{
}

DisplayWorkflowDocumentModel::~DisplayWorkflowDocumentModel() = default;

bool DisplayWorkflowDocumentModel::saveWorkflow(const QString& path, QMap<QString, QString>& attributes)
{
    if (!m_options || !m_store)
        return false;
    Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::stream(kDocumentLog));
    return file.saveToFile(*m_options, *m_store, attributes, path, true);
}

bool DisplayWorkflowDocumentModel::openWorkflow(const QString& path, QMap<QString, QString>& attributes)
{
    if (!m_options || !m_store)
        return false;
    // The options change only when every parameter was read, as the last step of the load; the
    // readings and the attributes go to scratch copies until then.
    DisplayMeasurementInfo loaded;
    QMap<QString, QString> read;
    Cxf3DisplayMeasurementFile file(KvCT::ColorToolsLogger::stream(kDocumentLog));
    if (!file.loadFromFile(path, *m_options, loaded, read, kLoadEverything)) {
        logError(LOG_HERE,
                 QStringLiteral("Could not open the display workflow %1").arg(path));
        return false;
    }
    // The store is replaced before rebuildProfileObject runs, because that method takes its
    // patches and flare readings from m_store.
    m_store->takeFrom(loaded);
    attributes = read;

    // Only the last extension is dropped: /jobs/office.v2.dwxf gives the title office.v2.
    const QString title = QFileInfo(path).completeBaseName();
    m_options->settingsName = title;
    // A failed rebuild is logged but does not undo the load: the records already hold the
    // document, so both signals still go out and the caller gets true.
    if (!rebuildProfileObject())
        logError(LOG_HERE,
                 QStringLiteral("The opened measurements could not be handed to the engine: %1").arg(path));
    emit sgUpdateIndependentTitleString(title);
    emit sgWorkflowDropped();
    return true;
}

// Runs after openWorkflow has checked m_options and m_store, and so uses both directly.
bool DisplayWorkflowDocumentModel::rebuildProfileObject()
{
    m_options->releaseDisplayProfileObject();
    KvProfileParamsRef params = m_options->createDisplayParams(CurrentWorkflow::type());
    if (!params)
        return false;
    KvDisplayProfileObjectRef object = DisplayProfileWrapper::adoptNewObject(*m_options, params);
    if (!object)
        return false;
    bool ok = true;
    for (int kind : m_store->kinds()) {
        PatchList_t& patches = m_store->measurements(kind);
        // The call stands before "&& ok" so that it runs even after an earlier set failed: one
        // rejected set makes the result false without keeping the remaining sets from the engine.
        if (!patches.isEmpty())
            ok = DisplayProfileWrapper::setPatches(object, patches) && ok;
    }
    if (m_store->hasFlareMeasurements())
        ok = DisplayProfileWrapper::addFlareMeasurements(object, m_store->measurementList(),
                                                          m_options->ambientIlluminance)
          && ok;
    return ok;
}
