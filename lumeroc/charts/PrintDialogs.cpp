#include "PrintDialogs.h"

#include <QPageSetupDialog>
#include <QPrinter>

#include <algorithm>

namespace {

PrintDialogPresenter& printPresenter()
{
    static PrintDialogPresenter presenter;
    return presenter;
}

PageSetupPresenter& pageSetupPresenter()
{
    static PageSetupPresenter presenter;
    return presenter;
}

} // namespace

PrintDialogPresenter setPrintDialogPresenter(PrintDialogPresenter presenter)
{
    std::swap(printPresenter(), presenter);
    return presenter;
}

PageSetupPresenter setPageSetupPresenter(PageSetupPresenter presenter)
{
    std::swap(pageSetupPresenter(), presenter);
    return presenter;
}

int showPrintDialog(QPrinter* printer, QWidget* parent, QAbstractPrintDialog::PrintDialogOptions options)
{
    if (!printer)
        return -1;
    if (printPresenter())
        return printPresenter()(printer, parent, options);
    QPrintDialog dialog(printer, parent);
    dialog.setOptions(options);
    if (options & QAbstractPrintDialog::PrintPageRange)
        dialog.setMinMax(1, std::max(1, printer->toPage()));
    return dialog.exec();
}

int showPageSetupDialog(QPrinter* printer, QWidget* parent)
{
    if (!printer)
        return -1;
    if (pageSetupPresenter())
        return pageSetupPresenter()(printer, parent);
    QPageSetupDialog dialog(printer, parent);
    return dialog.exec();
}
