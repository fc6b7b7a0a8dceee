#pragma once

#include <QPrintDialog>

#include <functional>

class QPrinter;
class QWidget;

// The print and page-setup dialogs of chart printing, shown on a QPrinter that carries the printer
// choice and its settings in and out. A presenter answers QDialog::Accepted or QDialog::Rejected, or
// -1 when the dialog could not be shown. Tests install their own through ScopedOverride; an empty
// presenter shows Qt's dialogs. Each setter answers the presenter it replaced.
using PrintDialogPresenter =
    std::function<int(QPrinter* printer, QWidget* parent, QAbstractPrintDialog::PrintDialogOptions options)>;
using PageSetupPresenter = std::function<int(QPrinter* printer, QWidget* parent)>;

PrintDialogPresenter setPrintDialogPresenter(PrintDialogPresenter presenter);
PageSetupPresenter setPageSetupPresenter(PageSetupPresenter presenter);

int showPrintDialog(QPrinter* printer, QWidget* parent, QAbstractPrintDialog::PrintDialogOptions options);
int showPageSetupDialog(QPrinter* printer, QWidget* parent);
