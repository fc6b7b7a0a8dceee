/*
 * Builds the page models on demand and wires them to shared records, so that pages working on the
 * same subject see the same data. Most getters hand a slot and the constructor arguments to
 * madeOnFirstUse; those that need extra wiring or a choice of record do it by hand. The uniformity
 * and QA records may come from the caller, and otherwise the first getter that needs one makes the
 * factory's own. A caller's record therefore has to be set before any model on it is requested.
 */
#include "DisplayModelFactory.h"
#include "DisplayMeasureQAPatchesModel.h"
#include "DisplayQATrendsModel.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityMeasurementModel.h"
#include "DisplayUniformityPageModel.h"
#include "DisplayUniformityResultsModel.h"
#include "DisplayUniformitySelectModel.h"

#include "DisplayDDCPageModel.h"

#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayInstructionPageModel.h"
#include "DisplayMeasurementModel.h"
#include "DisplayMeasurePreCalBrightnessModel.h"
#include "DisplayMeasurePreCalContrastModel.h"
#include "PreCalBrightnessModel.h"
#include "PreCalConstrastModel.h"
#include "PreCalWhitePointModel.h"
#include "DisplayContrastClipTestModel.h"
#include "DisplayFlarePageModel.h"
#include "DisplayMaxContrastPageModel.h"
#include "QuitDisplayHandler.h"
#include "MadeOnFirstUse.h"

#include <QCoreApplication>
#include "DisplayAmbientPageModel.h"
#include "DisplayQAMeasurementModel.h"
#include "DisplayQAReferenceInfo.h"
#include "DisplayQAReferenceModel.h"

DisplayModelFactory::DisplayModelFactory(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* store)
    : m_options(options)
    , m_store(store)
    , m_quitHandler(std::make_unique<QuitDisplayHandler>(options))
{
    // Without an application object there is nothing to connect to, and the handler is then simply
    // never called by this signal. With the handler as receiver, Qt drops the connection when the
    // handler is destroyed.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, m_quitHandler.get(), &QuitDisplayHandler::aboutToQuit);
}

DisplayModelFactory::~DisplayModelFactory()
{
    // These models are held by raw pointers, so they are deleted by hand; one never requested is
    // still null, which delete ignores. The body runs before the members are destroyed, so the
    // quit handler given to the measurement model still exists when that model goes.
    delete m_measureTestPatchesModel;
    delete m_measurementModel;
    delete m_instructionPageModel;
    delete m_flarePageModel;
    delete m_contrastClipTestModel;
    delete m_maxContrastPageModel;
}

DisplayMeasureTestPatchesModel* DisplayModelFactory::measureTestPatchesModel()
{
    return madeOnFirstUse(m_measureTestPatchesModel, m_options, m_store);
}

DisplayMeasurementModel* DisplayModelFactory::measurementModel()
{
    if (!m_measurementModel) {
        m_measurementModel = new DisplayMeasurementModel(m_options, m_store);
        // Handed over only once, when the model is made; later calls return the model already
        // wired.
        m_measurementModel->setQuitDisplayHandler(m_quitHandler.get());
    }
    return m_measurementModel;
}

DisplayInstructionPageModel* DisplayModelFactory::instructionPageModel()
{
    return madeOnFirstUse(m_instructionPageModel, m_options);
}

PreCalConstrastModel* DisplayModelFactory::preCalContrastRecord()
{
    // Takes no options, unlike the brightness and white point records.
    return madeOnFirstUse(m_preCalContrastRecord);
}

PreCalBrightnessModel* DisplayModelFactory::preCalBrightnessRecord()
{
    return madeOnFirstUse(m_preCalBrightnessRecord, m_options);
}

PreCalWhitePointModel* DisplayModelFactory::preCalWhitePointRecord()
{
    return madeOnFirstUse(m_preCalWhitePointRecord, m_options);
}

DisplayMeasurePreCalBrightnessModel* DisplayModelFactory::preCalBrightnessModel()
{
    // The record getter runs as an argument, so the record exists before the model that is built
    // on it.
    return madeOnFirstUse(m_preCalBrightnessModel, m_options, preCalBrightnessRecord());
}

DisplayMeasurePreCalContrastModel* DisplayModelFactory::preCalContrastModel()
{
    return madeOnFirstUse(m_preCalContrastModel, m_options, preCalContrastRecord());
}

DisplayFlarePageModel* DisplayModelFactory::flarePageModel()
{
    return madeOnFirstUse(m_flarePageModel, m_options, m_store);
}

DisplayContrastClipTestModel* DisplayModelFactory::contrastClipTestModel()
{
    return madeOnFirstUse(m_contrastClipTestModel, m_options);
}

DisplayMaxContrastPageModel* DisplayModelFactory::maxContrastPageModel()
{
    return madeOnFirstUse(m_maxContrastPageModel, m_options);
}

DisplayMeasureQAPatchesModel* DisplayModelFactory::measureQAPatchesModel()
{
    return madeOnFirstUse(m_measureQAPatchesModel, qaRecord());
}

std::unique_ptr<DisplayQATrendsModel> DisplayModelFactory::makeQATrendsModel()
{
    // Nothing is cached here, but each new model shares the one QA record. When that record is the
    // factory's own, the model must not be used after the factory is gone.
    return std::make_unique<DisplayQATrendsModel>(qaRecord());
}

void DisplayModelFactory::setUniformityRecord(DisplayUniformityInfo* record)
{
    // The first record wins: once one is set, or uniformityRecord() has made its own, a later call
    // changes nothing, so models already built never end up on a different record from newer ones.
    // Passing null leaves the choice open.
    if (!m_uniformityRecord)
        m_uniformityRecord = record;
}

DisplayUniformityInfo* DisplayModelFactory::uniformityRecord()
{
    if (!m_uniformityRecord) {
        // The owning pointer only manages lifetime; all readers go through m_uniformityRecord,
        // which is the same whether the record is the caller's or this one.
        m_ownUniformityRecord = std::make_unique<DisplayUniformityInfo>();
        m_uniformityRecord = m_ownUniformityRecord.get();
    }
    return m_uniformityRecord;
}

DisplayUniformityMeasurementModel* DisplayModelFactory::uniformityMeasurementModel()
{
    return madeOnFirstUse(m_uniformityMeasurementModel, uniformityRecord());
}

DisplayUniformityPageModel* DisplayModelFactory::uniformityPageModel()
{
    if (!m_uniformityPageModel) {
        m_uniformityPageModel = std::make_unique<DisplayUniformityPageModel>(uniformityRecord());
        // Requesting this page model also creates the measurement and test patch models if they do
        // not exist yet, so the page works with the same instances other callers get.
        m_uniformityPageModel->setMeasurementModel(measurementModel());
        m_uniformityPageModel->setTestPatchesModel(measureTestPatchesModel());
    }
    return m_uniformityPageModel.get();
}

DisplayUniformityResultsModel* DisplayModelFactory::uniformityResultsModel()
{
    return madeOnFirstUse(m_uniformityResultsModel, uniformityRecord());
}

DisplayAmbientPageModel* DisplayModelFactory::ambientPageModel()
{
    return madeOnFirstUse(m_ambientPageModel, m_options);
}

DisplayDDCPageModel* DisplayModelFactory::ddcPageModel()
{
    return madeOnFirstUse(m_ddcPageModel, m_options);
}

DisplayUniformitySelectModel* DisplayModelFactory::uniformitySelectModel()
{
    return madeOnFirstUse(m_uniformitySelectModel, uniformityRecord());
}

DisplayQAReferenceInfo* DisplayModelFactory::qaRecord()
{
    // Decided at the first need: a null reference is replaced by an own record, which
    // qaReference() also returns from then on. Unlike the uniformity setter, setQAReference
    // overwrites at any time, but cached models stay on the record they were built with.
    if (!m_qaReference) {
        m_ownQAReference = std::make_unique<DisplayQAReferenceInfo>();
        m_qaReference = m_ownQAReference.get();
    }
    return m_qaReference;
}

DisplayQAReferenceModel* DisplayModelFactory::qaReferenceModel()
{
    // Shares its record with the QA measurement, patch and trends models, so the order in which
    // they are requested does not matter.
    return madeOnFirstUse(m_qaReferenceModel, qaRecord(), m_options);
}

DisplayQAMeasurementModel* DisplayModelFactory::qaMeasurementModel()
{
    return madeOnFirstUse(m_qaMeasurementModel, qaRecord(), m_options);
}
