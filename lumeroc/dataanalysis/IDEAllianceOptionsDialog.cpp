#include "IDEAllianceOptionsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

IDEAllianceOptionsDialog::IDEAllianceOptionsDialog(const IDEAllianceOptionsInfo& o, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Quality Report Options"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const QString values[8] = {o.company, o.location, o.client, o.brand, o.jobId, o.substrate, o.printedOn, o.description};
    const QString captions[8] = {tr("Company:"), tr("Location:"), tr("Client:"), tr("Brand:"),
                                 tr("Job ID:"), tr("Substrate:"), tr("Printed on:"), tr("Description:")};
    for (int i = 0; i < 8; ++i) {
        m_fields[i] = new QLineEdit(values[i], this);
        m_fields[i]->setMaxLength(256);
        form->addRow(captions[i], m_fields[i]);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

IDEAllianceOptionsInfo IDEAllianceOptionsDialog::options() const
{
    IDEAllianceOptionsInfo o;
    QString* out[8] = {&o.company, &o.location, &o.client, &o.brand, &o.jobId, &o.substrate, &o.printedOn, &o.description};
    for (int i = 0; i < 8; ++i)
        *out[i] = m_fields[i]->text();
    return o;
}
