#pragma once

#include "PatchList.h"

#include <QObject>
#include <QString>

class DisplayProfileOptionsInfo;
class DisplayQAReferenceInfo;

// The model of the QA measurement step: the shared QA reference record seen by the page, and the end
// of a run handed on. A run counts as measured only when it ended with success and the record holds
// a measured patch for every reference patch; otherwise the results are cleared (a run whose
// profile read or conversion failed never reaches the data-compare page as done). GUI thread only.
class DisplayQAMeasurementModel : public QObject
{
    Q_OBJECT

public:
    DisplayQAMeasurementModel(DisplayQAReferenceInfo* reference, DisplayProfileOptionsInfo* options);
    ~DisplayQAMeasurementModel() override;

    int displayId() const;
    PatchList_t& referencePatches();
    PatchList_t& measuredPatches();
    bool profileQualifies() const;
    QString& activeProfilePath();
    bool acceleratedMode() const;
    void setAcceleratedMode(bool on);
    QString measurementName() const;
    // The record holds a complete measurement of the current reference.
    bool hasCompleteMeasurement() const;
    // Desktop composition off for the run.
    void prepareMeasurement();
    DisplayQAReferenceInfo* record() const { return m_reference; }

signals:
    void sgClearDisplayQAMeasurements();
    void sgDisplayQAMeasurements(const DisplayQAReferenceInfo& reference);

public slots:
    void onMeasurementsDone(bool success);
    void onReferenceFileSelected(const QString& referenceFile);

private:
    DisplayQAReferenceInfo* m_reference;
    DisplayProfileOptionsInfo* m_options;
};
