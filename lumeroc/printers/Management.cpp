#include "Management.h"

#include "HTTPHandler.h"
#include "QuorlenSettings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

const char* const Management::kAttributeQuery =
    "/get-printer-attributes?requested-attributes=undefined-source-cmyk-text-supported,undefined-source-rgb-text-supported";

namespace {

const char* const kAddressKey = "PartnerPrinterAddress";
const char* const kModel = "Dastrin 7800";

Management::PrinterNames& printerNames()
{
    static Management::PrinterNames names;
    return names;
}

QString text(const char* source)
{
    return QCoreApplication::translate("Management", source);
}

QPushButton* sideButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("mac_btn_single"));
    // The partner printer takes no profile changes from this program.
    button->setEnabled(false);
    button->setToolTip(text("The printer's profiles are changed on the printer itself."));
    return button;
}

void setHeaders(QTableWidget* table)
{
    table->setColumnCount(3);
    table->setHorizontalHeaderLabels({text("Printer"), text("Color Space"), text("IP Address")});
}

} // namespace

Management::PrinterNames Management::setPrinterNames(PrinterNames names)
{
    PrinterNames previous = printerNames();
    printerNames() = std::move(names);
    return previous;
}

Management::Management(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Form"));
    resize(690, 448);
    setWindowTitle(text("Management"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));

    auto* printerRow = new QHBoxLayout;
    printerRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_label = new QLabel(text("Select Printer:"), this);
    m_label->setObjectName(QStringLiteral("label_9"));
    m_label->setMaximumHeight(24);
    m_label->setMouseTracking(true);
    m_label->setStyleSheet(QStringLiteral("noneexpandablebutton"));
    printerRow->addWidget(m_label);
    m_printerList = new QComboBox(this);
    m_printerList->setObjectName(QStringLiteral("_printerList"));
    m_printerList->setFixedSize(232, 22);
    m_printerList->setMouseTracking(true);
    printerRow->addWidget(m_printerList);
    printerRow->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(printerRow);

    auto* addressRow = new QHBoxLayout;
    addressRow->setObjectName(QStringLiteral("addressLayout"));
    auto* addressLabel = new QLabel(text("Printer address:"), this);
    addressLabel->setObjectName(QStringLiteral("addressLabel"));
    addressRow->addWidget(addressLabel);
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("_printerAddress"));
    m_address->setMaxLength(255);
    m_address->setMinimumWidth(232);
    m_address->setPlaceholderText(text("host name or IP address"));
    m_address->setText(QuorlenSettings::instance()->value(QString::fromLatin1(kAddressKey)).toString());
    addressRow->addWidget(m_address);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("_queryStatus"));
    addressRow->addWidget(m_status, 1);
    outer->addLayout(addressRow);
    connect(m_address, &QLineEdit::editingFinished, this, [this] {
        const QString address = m_address->text().trimmed();
        if (address == QuorlenSettings::instance()->value(QString::fromLatin1(kAddressKey)).toString())
            return;
        QuorlenSettings::instance()->setValue(QString::fromLatin1(kAddressKey), address);
        query();
    });

    auto* tableRow = new QHBoxLayout;
    tableRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_profileList = new QTableWidget(this);
    m_profileList->setObjectName(QStringLiteral("_profileList"));
    tableRow->addWidget(m_profileList);
    auto* buttons = new QVBoxLayout;
    buttons->setObjectName(QStringLiteral("verticalLayout"));
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_btnDelete = sideButton(QStringLiteral("btnDelete"), text("Delete"), this);
    m_btnAdd = sideButton(QStringLiteral("btnAdd"), text("Add..."), this);
    m_btnSave = sideButton(QStringLiteral("btnSave"), text("Save..."), this);
    buttons->addWidget(m_btnDelete);
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnSave);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    tableRow->addLayout(buttons);
    outer->addLayout(tableRow);
    QMetaObject::connectSlotsByName(this);

    fillPrinterList();
    m_profileList->setRowCount(1);
    setHeaders(m_profileList);
    query();
}

Management::~Management()
{
    m_handler.reset();
}

void Management::fillPrinterList()
{
    const QStringList names = printerNames() ? printerNames()() : QPrinterInfo::availablePrinterNames();
    for (const QString& name : names) {
        if (name.contains(QLatin1String(kModel), Qt::CaseInsensitive))
            m_printerList->addItem(name, QVariant());
    }
    if (m_printerList->count() == 0)
        m_label->setText(text("Select Printer:\tNo Hemblor Dastrin 7800 print drivers found!"));
}

void Management::query()
{
    m_profileList->clear();
    // The header labels go with clear(); the table keeps its columns' names.
    setHeaders(m_profileList);
    if (m_handler) {
        // A query still under way is dropped with its handler (after its own signal has returned).
        HTTPHandler* old = m_handler.release();
        old->disconnect(this);
        old->deleteLater();
    }
    const QString address = QuorlenSettings::instance()->value(QString::fromLatin1(kAddressKey)).toString().trimmed();
    if (address.isEmpty()) {
        m_status->setText(text("Enter the printer's address to list its profiles."));
        return;
    }
    m_handler = std::make_unique<HTTPHandler>();
    connect(m_handler.get(), &HTTPHandler::sgDoneParsing, this, &Management::parse);
    connect(m_handler.get(), &HTTPHandler::sgFailed, this, &Management::onFailed);
    if (!m_handler->requestPage(QString::fromLatin1(kAttributeQuery), address)) {
        m_status->setText(text("'%1' is not a host name or address.").arg(address.left(64)));
        return;
    }
    m_status->setText(text("Asking %1...").arg(address));
}

void Management::parse(const QStringList& values)
{
    m_profileList->setRowCount(values.size());
    for (int i = 0; i < values.size(); ++i)
        m_profileList->setItem(i, 0, new QTableWidgetItem(values.at(i)));
    m_status->setText(values.isEmpty() ? text("The printer reports no profiles.")
                                       : QCoreApplication::translate("Management", "%n profile(s) on the printer.", nullptr, values.size()));
}

void Management::onFailed(const QString& reason)
{
    m_profileList->setRowCount(0);
    m_status->setText(text("The printer's profiles could not be read: %1").arg(reason));
}

void Management::queryLater(int msec)
{
    QTimer::singleShot(msec, this, &Management::query);
}

void Management::requery(const QString& value)
{
    m_text = value;
    query();
}

QString Management::statusText() const
{
    return m_status->text();
}
