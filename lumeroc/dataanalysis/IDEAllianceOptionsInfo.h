#pragma once

#include <QObject>
#include <QString>

// The job information of a G7 quality report: filled in by the options dialog, copied out of it by
// the export after OK and taken by the quality-report XML writer. An empty text is a value not given.
// The record itself is never stored (the dialog's name lists are).
class IDEAllianceOptionsInfo : public QObject
{
public:
    IDEAllianceOptionsInfo() = default;
    ~IDEAllianceOptionsInfo() override = default;
    // Copies the eight texts (not the object's name, parent or children).
    IDEAllianceOptionsInfo& operator=(const IDEAllianceOptionsInfo& other)
    {
        if (this != &other) {
            company = other.company;
            location = other.location;
            client = other.client;
            brand = other.brand;
            jobID = other.jobID;
            substrate = other.substrate;
            printedOn = other.printedOn;
            description = other.description;
        }
        return *this;
    }
    IDEAllianceOptionsInfo(const IDEAllianceOptionsInfo&) = delete;

    QString company;     // the printing company ("CompanyNames")
    QString location;    // its location ("LocationNames")
    QString client;      // the company the job is made for ("ClientNames")
    QString brand;       // the program ("BrandNames")
    QString jobID;       // the print process ("JobIDNames")
    QString substrate;   // ("SubstrateNames")
    QString printedOn;   // the date of printing in Qt's text date form
    QString description; // free text
};
