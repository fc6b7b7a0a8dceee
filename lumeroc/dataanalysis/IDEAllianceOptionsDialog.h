#pragma once

#include "IDEAllianceOptionsInfo.h"

#include <QDialog>

class QLineEdit;

// Asks for the job details the quality-report XML carries.
class IDEAllianceOptionsDialog : public QDialog
{
public:
    IDEAllianceOptionsDialog(const IDEAllianceOptionsInfo& options, QWidget* parent = nullptr);
    IDEAllianceOptionsInfo options() const;

private:
    QLineEdit* m_fields[8];
};
