// The file dialogs of the printer profile settings page (a test's chooser in their place, see
// PrinterProfileSettingsView::setSaveFileChooser) and the paths they and drops give, shared by the
// page's files; defined with the choosers in PrinterProfileSettingsFiles.cpp.
#pragma once

#include <QString>

class QWidget;

namespace PrinterProfileSettingsPaths {

QString chooseSave(QWidget* parent, const QString& caption, const QString& proposal, const QString& filter);
QString chooseOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
// A dropped "file:" URL (any number of slashes) as a local path; a plain path as it is.
QString localPath(const QString& dropped);
bool endsWith(const QString& path, const char* ending);

} // namespace PrinterProfileSettingsPaths
