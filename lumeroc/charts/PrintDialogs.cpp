/*
 * Shows the print and page-setup dialogs by way of replaceable presenters. A presenter that has
 * been set takes the whole call and its answer is returned as it is; otherwise a Qt dialog runs
 * modally on the caller's printer.
 */
#include "PrintDialogs.h"

#include "ReplaceableFunction.h"

#include <QPageSetupDialog>
#include <QPrinter>

#include <algorithm>
#include <utility>

namespace {

using ReplaceablePrintPresenter = ReplaceableFunction<PrintDialogPresenter, &setPrintDialogPresenter>;
using ReplaceablePageSetupPresenter = ReplaceableFunction<PageSetupPresenter, &setPageSetupPresenter>;

} // namespace

PrintDialogPresenter setPrintDialogPresenter(PrintDialogPresenter presenter)
{
    return ReplaceablePrintPresenter::replace(std::move(presenter));
}

PageSetupPresenter setPageSetupPresenter(PageSetupPresenter presenter)
{
    return ReplaceablePageSetupPresenter::replace(std::move(presenter));
}

int showPrintDialog(QPrinter* printer, QWidget* parent, QAbstractPrintDialog::PrintDialogOptions options)
{
    if (!printer)
        return -1;
    // Stands after the null check, so a presenter is never called without a printer.
    if (ReplaceablePrintPresenter::current())
        return ReplaceablePrintPresenter::current()(printer, parent, options);
    QPrintDialog dialog(printer, parent);
    dialog.setOptions(options);
    // A printer with no range set has toPage() 0, which would give limits of 1 to 0; max makes
    // them 1 to 1.
    if (options & QAbstractPrintDialog::PrintPageRange)
        dialog.setMinMax(1, std::max(1, printer->toPage()));
    return dialog.exec();
}

int showPageSetupDialog(QPrinter* printer, QWidget* parent)
{
    if (!printer)
        return -1;
    if (ReplaceablePageSetupPresenter::current())
        return ReplaceablePageSetupPresenter::current()(printer, parent);
    QPageSetupDialog dialog(printer, parent);
    return dialog.exec();
}
