#pragma once

#include <QString>

// What the user tells about a QA report for its XML export.
struct IDEAllianceOptionsInfo {
    QString company;
    QString location;
    QString client;
    QString brand;
    QString jobId;
    QString substrate;
    QString printedOn;
    QString description;
};
