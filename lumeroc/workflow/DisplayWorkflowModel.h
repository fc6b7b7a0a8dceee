#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// What the workflow model asks of the display pages' model for display and projector workflow
// documents (".dwxf", ".pjxf"). The display pages implement it. openWorkflow must leave the display
// records as they were when it fails.
class DisplayWorkflowModel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool saveWorkflow(const QString& path, QMap<QString, QString>& attributes) = 0;
    virtual bool openWorkflow(const QString& path, QMap<QString, QString>& attributes) = 0;
};
