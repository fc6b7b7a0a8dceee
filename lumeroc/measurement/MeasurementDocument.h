#pragma once

#include "TestChartInfo.h"

#include <QMap>
#include <QString>

#include <memory>

// A measurement document of the two measure-chart workflows (`Document` the file kind) read into
// `into`, its measurements optional, with the document's custom attributes: false when it cannot
// be opened or read, with the reader's account of why (the file and the reason) in failure when it
// has one. The reader's exceptions reach the caller.
template <class Document>
bool readMeasurementDocumentOf(const QString& path, int workflowType, TestChartInfo& into,
                               QMap<QString, QString>& attributes, QString& failure)
{
    int version = 0;
    failure.clear();
    std::unique_ptr<Document> document(Document::openForRead(path, version, failure));
    if (!document)
        return false;
    document->setMeasurementsOptional(true);
    if (document->load(into, workflowType) && document->readCustomAttributes(attributes))
        return true;
    failure = document->readError();
    return false;
}
