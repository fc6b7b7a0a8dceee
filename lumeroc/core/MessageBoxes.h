#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The program's simple message boxes. Each returns the pressed button.
int showInformationMessage(QWidget* parent, const QString& title, const QString& text,
                           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
int showWarningMessage(QWidget* parent, const QString& title, const QString& text,
                       QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
