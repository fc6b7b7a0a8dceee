#pragma once

#include "TestChartInfo.h"

#include <QMap>
#include <QString>

#include <memory>

// A measurement document of the two measure-chart workflows (`Document` the file kind) read into
// `into`, its measurements optional, with the document's custom attributes: false when it cannot
// be opened or read. The reader's exceptions reach the caller.
template <class Document>
bool readMeasurementDocumentOf(const QString& path, int workflowType, TestChartInfo& into,
                               QMap<QString, QString>& attributes)
{
    int version = 0;
    std::unique_ptr<Document> document(Document::openForRead(path, version));
    if (!document)
        return false;
    document->setMeasurementsOptional(true);
    return document->load(into, workflowType) && document->readCustomAttributes(attributes);
}
