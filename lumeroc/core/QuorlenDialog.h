#pragma once

#include <QMessageBox>

// The program's message box with its warning picture and a two-part informative text.
class QuorlenDialog : public QMessageBox
{
    Q_OBJECT

public:
    // The application name as title and the edition's warning picture as icon.
    QuorlenDialog(const QString& text, const QString& informativeText, QWidget* parent,
                  QMessageBox::StandardButtons buttons, const QString& extraInformativeText = QString(),
                  Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // A standard icon and a title of the caller's.
    QuorlenDialog(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent,
                  QMessageBox::StandardButtons buttons, const QString& informativeText,
                  const QString& extraInformativeText = QString(),
                  Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    // The informative text alone, or "%1\n%2" with the extra text.
    static QString joinInformativeText(const QString& informativeText, const QString& extraInformativeText);
};
