#pragma once

#include <QFileDialog>
#include <QString>

#include <functional>

class QWidget;

// The printer profile pages' file dialogs: Qt's own, or the answer a test put in their place
// (each page keeps its own replacement, set through its setSave/OpenFileChooser).
namespace PageFileDialogs {

using Chooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

inline QString chooseSave(const Chooser& instead, QWidget* parent, const QString& caption, const QString& proposal,
                          const QString& filter)
{
    return instead ? instead(parent, caption, proposal, filter)
                   : QFileDialog::getSaveFileName(parent, caption, proposal, filter);
}

inline QString chooseOpen(const Chooser& instead, QWidget* parent, const QString& caption, const QString& folder,
                          const QString& filter)
{
    return instead ? instead(parent, caption, folder, filter)
                   : QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

} // namespace PageFileDialogs
