/*
 * Runs the page on which a printer's colour modes are listed, added and removed. The stored
 * address drives it: query() asks the printer through a new HTTPHandler, whose answer goes to
 * parse() or onFailed(). Adding and deleting both build a job and end in send(), which notes the
 * name in m_text and the kind of change in m_change. PrintSender's sgDone then starts requery()
 * after a wait, and parse() compares the fresh list with the note. updateButtons() derives the
 * buttons from the stored address, the sender and the selection, so it is called whenever one of
 * them may have changed.
 */
#include "Management.h"

#include "Folders.h"
#include "HTTPHandler.h"
#include "MessageBoxes.h"
#include "PrintSender.h"
#include "PrinterListUtil.h"
#include "ProfilesDirectory.h"
#include "QuorlenSettings.h"
#include "ReplaceableFunction.h"
#include "VCDUtil.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

// Starts with '/', without which requestPage would refuse it.
const char* const Management::kAttributeQuery =
    "/get-printer-attributes?requested-attributes=undefined-source-cmyk-text-supported,undefined-source-rgb-text-supported";

namespace {

const char* const kAddressKey = "PartnerPrinterAddress";
const char* const kModel = "Dastrin 7800";

using ReplaceablePrinterNames = ReplaceableFunction<Management::PrinterNames, &Management::setPrinterNames>;

using ReplaceableFileChooser = ReplaceableFunction<Management::FileChooser, &Management::setFileChooser>;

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
    return ReplaceablePrinterNames::replace(std::move(names));
}

Management::FileChooser Management::setFileChooser(FileChooser chooser)
{
    return ReplaceableFileChooser::replace(std::move(chooser));
}

// The sender is made before the body, because updateButtons(), which already runs during
// construction, asks it whether it is busy. The printer list is filled only after all widgets
// exist, since fillPrinterList() can write to the label, the address field and the status.
Management::Management(QWidget* parent) : QWidget(parent), m_sender(std::make_unique<PrintSender>())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Form"));
    resize(690, 448);
    setWindowTitle(text("Management"));
    // A page of the window as the others are: their dark ground, on which its header label's
    // white text reads.
    setStyleSheet(QStringLiteral("setuppage"));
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
        // editingFinished comes on Return and again when the field loses the focus; this
        // comparison keeps the second one from starting another query. A new address is stored
        // before query(), which reads the setting and not the field.
        if (address == QuorlenSettings::instance()->value(QString::fromLatin1(kAddressKey)).toString())
            return;
        QuorlenSettings::instance()->setValue(QString::fromLatin1(kAddressKey), address);
        query();
    });
    connect(m_address, &QLineEdit::textChanged, this, &Management::updateButtons);

    auto* tableRow = new QHBoxLayout;
    tableRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_profileList = new QTableWidget(this);
    m_profileList->setObjectName(QStringLiteral("_profileList"));
    // What the printer reports: chosen, not edited.
    m_profileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_profileList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_profileList->setSelectionMode(QAbstractItemView::SingleSelection);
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
    connect(m_btnAdd, &QPushButton::clicked, this, &Management::addLink);
    connect(m_btnDelete, &QPushButton::clicked, this, &Management::deleteProfile);
    connect(m_btnSave, &QPushButton::clicked, this, &Management::saveDownload);
    connect(m_profileList, &QTableWidget::itemSelectionChanged, this, &Management::updateButtons);
    connect(m_printerList, QOverload<int>::of(&QComboBox::activated), this, &Management::proposeAddress);
    connect(m_sender.get(), &PrintSender::sgDone, this, [this](int wait) {
        m_status->setText(text("Sent. Asking the printer again in %1 s...").arg(wait / 1000));
        // The printer takes its time to run the job before its page shows the change.
        const QString changed = m_text;
        // The name travels with the timer as a copy, so a later change of m_text does not alter
        // it. With this as its context, the call is dropped if the page is destroyed first.
        QTimer::singleShot(wait, this, [this, changed] { requery(changed); });
        updateButtons();
    });
    connect(m_sender.get(), &PrintSender::sgFailed, this, [this](const QString& reason) {
        const QString message = text("The printer did not take the job: %1").arg(reason);
        m_status->setText(message);
        // The job was not taken, so the change is forgotten; otherwise the next list would be
        // reported as its outcome. The box comes last, when the page is already up to date.
        m_change = Change::None;
        updateButtons();
        warn(message);
    });

    fillPrinterList();
    m_profileList->setRowCount(1);
    setHeaders(m_profileList);
    query();
    updateButtons();
}

Management::~Management()
{
    // The handler ends first, while the page's widgets still exist. Its destructor aborts a query
    // under way without a signal, so neither parse() nor onFailed() runs during destruction.
    m_handler.reset();
}

void Management::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A partner queue installed while the program runs is listed on the next visit.
    fillPrinterList();
}

// Rebuilds the list and puts the choice back by name, since indexes shift when a queue comes or
// goes. If the name is gone, the combo box stays on its first entry. The closing proposeAddress()
// is needed because activated is emitted for a user's choice, not for setCurrentIndex().
void Management::fillPrinterList()
{
    const QString current = m_printerList->currentText();
    m_printerList->clear();
    m_label->setText(text("Select Printer:"));
    if (ReplaceablePrinterNames::current()) {
        for (const QString& name : ReplaceablePrinterNames::current()())
            if (name.contains(QLatin1String(kModel), Qt::CaseInsensitive))
                m_printerList->addItem(name, QVariant());
    } else {
        // A queue name holds no blank: a queue of the partner model is known by its driver too.
        for (const ThreeStringRecord& queue : PrinterListUtil::instance()->reload())
            if (queue.name.contains(QLatin1String(kModel), Qt::CaseInsensitive) || PrinterListUtil::isPartnerPrinter(queue.driverName))
                m_printerList->addItem(queue.name, QVariant());
    }
    if (m_printerList->count() == 0)
        m_label->setText(text("Select Printer:\tNo Hemblor Dastrin 7800 print drivers found!"));
    else if (m_printerList->findText(current) >= 0)
        m_printerList->setCurrentIndex(m_printerList->findText(current));
    proposeAddress();
}

// A stored address is not overwritten. Names set through setPrinterNames() are not looked up, as
// they need not be queues of this system.
void Management::proposeAddress()
{
    // Without an address of its own the page takes the host of the chosen queue's device.
    if (!address().isEmpty() || m_printerList->currentText().isEmpty() || ReplaceablePrinterNames::current())
        return;
    QString failure;
    const QString host = PrinterListUtil::instance()->hostOf(m_printerList->currentText(), &failure);
    if (host.isEmpty()) {
        // The page says why it proposes no address (a queue of a USB device has no host).
        if (!failure.isEmpty())
            m_status->setText(text("No address of %1 is known: %2").arg(m_printerList->currentText(), failure));
        return;
    }
    // The same test as in requestPage, so that a host it would refuse is not stored as the
    // address.
    if (!HTTPHandler::isPlainHost(host))
        return;
    // setText() does not emit editingFinished, so the host is stored and queried from here.
    m_address->setText(host);
    QuorlenSettings::instance()->setValue(QString::fromLatin1(kAddressKey), host);
    // The table gets its columns in the constructor after the first fillPrinterList(). While it
    // has none, the constructor's own query() is still to come and a second one is saved.
    if (m_profileList->columnCount() > 0)
        query();
}

// Reads the setting each time, so text still being typed does not count until editingFinished has
// stored it.
QString Management::address() const
{
    return QuorlenSettings::instance()->value(QString::fromLatin1(kAddressKey)).toString().trimmed();
}

void Management::query()
{
    // clear() drops the cells but leaves the row count as it was; parse() and onFailed() set it.
    m_profileList->clear();
    // The header labels go with clear(); the table keeps its columns' names.
    setHeaders(m_profileList);
    if (m_handler) {
        // A query still under way is dropped with its handler (after its own signal has returned).
        HTTPHandler* old = m_handler.release();
        // Cut off at once, so that a late answer from the old address cannot fill the table.
        old->disconnect(this);
        old->deleteLater();
    }
    const QString address = this->address();
    updateButtons();
    if (address.isEmpty()) {
        m_status->setText(text("Enter the printer's address to list its profiles."));
        return;
    }
    m_handler = std::make_unique<HTTPHandler>();
    connect(m_handler.get(), &HTTPHandler::sgDoneParsing, this, &Management::parse);
    connect(m_handler.get(), &HTTPHandler::sgFailed, this, &Management::onFailed);
    // A new handler is not busy and kAttributeQuery starts with '/', so a refusal here comes from
    // the address: its form, or a port such as 70000.
    if (!m_handler->requestPage(QString::fromLatin1(kAttributeQuery), address)) {
        m_status->setText(text("'%1' is not a host name or address.").arg(address.left(64)));
        return;
    }
    m_status->setText(text("Asking %1...").arg(address));
}

// Row i shows value i, so an index found in values is also the table row. For example, after "b"
// was added, an answer of "a" and "b" gives row 1; the status says that the printer has b,
// followed by the count of 2, and row 1 is selected.
void Management::parse(const QStringList& values)
{
    m_profileList->setRowCount(values.size());
    for (int i = 0; i < values.size(); ++i)
        m_profileList->setItem(i, 0, new QTableWidgetItem(values.at(i)));
    QString status = values.isEmpty() ? text("The printer reports no profiles.")
                                      : QCoreApplication::translate("Management", "%n profile(s) on the printer.", nullptr, values.size());
    // After a send: whether the printer shows the change.
    const int row = m_text.isEmpty() ? -1 : values.indexOf(m_text);
    // An added colour mode must be in the list and a deleted one must be missing from it, so the
    // two tests are opposite. Without a pending change the count stands alone.
    if (m_change == Change::Added)
        status = (row >= 0 ? text("The printer has the color mode %1.") : text("The printer does not list %1: see its own log."))
                     .arg(m_text)
                 + QLatin1Char(' ') + status;
    else if (m_change == Change::Deleted)
        status = (row < 0 ? text("The color mode %1 is deleted.") : text("The printer still lists %1."))
                     .arg(m_text)
                 + QLatin1Char(' ') + status;
    if (m_change == Change::Added && row >= 0)
        m_profileList->selectRow(row);
    // The first answer after a send uses the change up; later queries report just the count.
    m_change = Change::None;
    m_status->setText(status);
    updateButtons();
}

// A pending change is forgotten too, since its outcome cannot be told without a list.
void Management::onFailed(const QString& reason)
{
    m_profileList->setRowCount(0);
    m_change = Change::None;
    m_status->setText(text("The printer's profiles could not be read: %1").arg(reason));
    updateButtons();
}

void Management::updateButtons()
{
    const bool printer = !address().isEmpty() && !m_sender->busy();
    const QList<QTableWidgetItem*> chosen = m_profileList->selectedItems();
    // Cells without an item are not among selectedItems(), so choosing an empty row gives an empty
    // list and Delete stays off.
    const bool profile = !chosen.isEmpty() && chosen.first()->column() == 0 && !chosen.first()->text().isEmpty();
    m_btnAdd->setEnabled(printer);
    m_btnAdd->setToolTip(printer ? text("Send a device link to the printer as a color mode")
                                 : text("Enter the printer's address first."));
    m_btnDelete->setEnabled(printer && profile);
    m_btnDelete->setToolTip(!printer   ? text("Enter the printer's address first.")
                            : !profile ? text("Choose the color mode to delete in the list.")
                                       : text("Delete the chosen color mode from the printer"));
    // Saving needs no printer, so this button is not switched with the other two.
    m_btnSave->setToolTip(text("Save a device link's download for the printer as a PostScript file"));
}

void Management::warn(const QString& message)
{
    showWarningMessage(this, text("Warning"), message, QMessageBox::Ok, QMessageBox::Ok);
}

QString Management::chooseLink(const QString& title)
{
    const QString filter = text("Device link profiles (*.icc *.icm)");
    const QString start = ProfilesDirectory::userColorFolder();
    const FileChooser& chooser = ReplaceableFileChooser::current();
    return chooser ? chooser(this, false, title, start, filter) : QFileDialog::getOpenFileName(this, title, start, filter);
}

// Returns the colour mode's name, or an empty string once the user has been warned, so callers
// simply stop. The name comes from the output file and not from the link: "coated.v2.ps" gives
// "coated.v2", as completeBaseName() drops the last suffix only. It is tested before the download
// is written, so a refused name produces no file.
QString Management::downloadFor(const QString& link, const QString& outputPath)
{
    const QString name = QFileInfo(outputPath).completeBaseName();
    if (!VCDUtil::isPlainName(name)) {
        warn(text("The printer names the color mode after the file: \"%1\" can only hold letters, digits, '.', '_' "
                  "and '-' (at most 63). Rename the file first.")
                 .arg(name.left(80)));
        return QString();
    }
    QString reason;
    if (!VCDUtil::instance()->writeVCDFile(link, outputPath, &reason)) {
        // A download that could not be saved says why; a link that cannot be used is told as such.
        warn(!reason.isEmpty() ? text("The download for %1 could not be saved: %2").arg(QFileInfo(link).fileName(), reason)
                               : text("%1 cannot be made into a color mode of the printer: only device links from RGB "
                                      "or CMYK to CMYK can. The reason is in the log DastrinLog.txt.")
                                     .arg(QFileInfo(link).fileName()));
        return QString();
    }
    return name;
}

void Management::addLink()
{
    const QString link = chooseLink(text("Select Device Link Profile"));
    if (link.isEmpty())
        return;
    // Named after the link, because downloadFor() takes the name from the file: "coated.icc" leads
    // to "coated.ps" and the colour mode "coated".
    const QString download =
        QDir(os::Folders::privateTempFolder()).filePath(QFileInfo(link).completeBaseName() + QStringLiteral(".ps"));
    const QString name = downloadFor(link, download);
    if (name.isEmpty())
        return;
    QFile file(download);
    const bool read = file.open(QIODevice::ReadOnly);
    // Latin-1 turns each byte into one character, so bytes above 127 keep their values, which
    // decoding as UTF-8 would not ensure.
    const QString job = read ? QString::fromLatin1(file.readAll()) : QString();
    file.close();
    // The content is in memory by now, so the temporary file goes before the method can return
    // below.
    QFile::remove(download);
    if (!read) {
        warn(text("The download for %1 could not be read back.").arg(name));
        return;
    }
    send(job, name, Change::Added);
}

void Management::deleteProfile()
{
    const QList<QTableWidgetItem*> chosen = m_profileList->selectedItems();
    if (chosen.isEmpty())
        return;
    const QString name = chosen.first()->text();
    // Built before the question, so that the user is not asked about a name that cannot be
    // removed. name and job are copies: a list that arrives while the question is open does not
    // change what is sent. When the job is empty, isPlainName() only picks the message.
    const QString job = VCDUtil::removalText(name);
    if (job.isEmpty()) {
        warn(VCDUtil::isPlainName(name)
                 ? text("The start-job password setting is not a number: nothing is sent.")
                 : text("The color mode \"%1\" was not added by this program and cannot be deleted from here.").arg(name.left(80)));
        return;
    }
    // No is the default button, so a hasty Return deletes nothing.
    if (showQuestionMessage(this, text("Delete Color Mode"), text("Delete the color mode %1 from the printer?").arg(name),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    send(job, name, Change::Deleted);
}

void Management::saveDownload()
{
    const QString link = chooseLink(text("Select Device Link Profile"));
    if (link.isEmpty())
        return;
    const QString title = text("Save Printer Download");
    const QString filter = text("PostScript files (*.ps)");
    // The dialog starts beside the link with the link's base name. Another file name chosen there
    // also changes the colour mode's name, through downloadFor().
    const QString start = QDir(QFileInfo(link).absolutePath()).filePath(QFileInfo(link).completeBaseName() + QStringLiteral(".ps"));
    const FileChooser& chooser = ReplaceableFileChooser::current();
    const QString path = chooser ? chooser(this, true, title, start, filter)
                                 : QFileDialog::getSaveFileName(this, title, start, filter);
    if (path.isEmpty())
        return;
    const QString name = downloadFor(link, path);
    if (!name.isEmpty())
        m_status->setText(text("Saved %1: printed to the partner printer it adds the color mode %2.")
                              .arg(QFileInfo(path).fileName(), name));
}

// The name and the change are noted only once the sender has taken the job, so a refused job
// leaves an earlier note as it was. After a refusal, busy() tells which of the two messages
// applies.
void Management::send(const QString& job, const QString& name, Change change)
{
    if (!m_sender->send(address(), job)) {
        warn(m_sender->busy() ? text("The printer is still taking the last job.")
                              : text("'%1' is not a host name or address.").arg(address().left(64)));
        return;
    }
    m_text = name;
    m_change = change;
    m_status->setText((change == Change::Added ? text("Sending %1 to the printer...") : text("Deleting %1 from the printer..."))
                          .arg(name));
    updateButtons();
}

// The timer is bound to the page, so no query comes after its end. Unlike requery(), this leaves
// m_text as it is.
void Management::queryLater(int msec)
{
    QTimer::singleShot(msec, this, &Management::query);
}

// Sets the name only; the kind of change still stands in m_change from send(), and parse() needs
// both for its report.
void Management::requery(const QString& value)
{
    m_text = value;
    query();
}

QString Management::statusText() const
{
    return m_status->text();
}
