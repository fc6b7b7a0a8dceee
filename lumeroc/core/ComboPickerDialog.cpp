/*
 * Wraps the generated form, which it owns, and passes the prompt and choices to its widgets.
 * currentIndex() is the combo box's own index, -1 when nothing is selected.
 */
#include "ComboPickerDialog.h"

#include "ui_ComboPickerDlg.h"

ComboPickerDialog::ComboPickerDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , m_ui(new Ui::ComboPickerDlg)
{
    m_ui->setupUi(this);
}

ComboPickerDialog::~ComboPickerDialog()
{
    delete m_ui;
}

void ComboPickerDialog::setPrompt(const QString& text)
{
    m_ui->_promptLbl->setText(text);
}

void ComboPickerDialog::addItems(const QStringList& items)
{
    m_ui->_choiceCbx->addItems(items);
}

int ComboPickerDialog::currentIndex() const
{
    return m_ui->_choiceCbx->currentIndex();
}
