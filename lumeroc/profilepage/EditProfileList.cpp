/*
 * Runs the dialog that lists the loaded gamut profiles, one table row per taken slot. A slot is an
 * index shared by parallel lists of widgets and by the host's colour buttons, and it stays fixed
 * while its profile is listed; row numbers close up after a deletion, so rowOfSlot and slotOfRow
 * translate between the two. Adding hands the chosen path to the host, and the row itself is made
 * by addProfileRow. Deleting frees the slot, removes the row and the host's description, then
 * refreshes the gamut window if there is one.
 */
#include "EditProfileList.h"

#include "Exception.h"
#include "GamutDescription.h"
#include "GamutListHost.h"
#include "GamutWindow.h"
#include "Logger.h"
#include "MessageBoxes.h"
#include "ReplaceableFunction.h"
#include "ui_EditProfileListForm.h"

#include <Folders.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>

#include <exception>
#include <utility>

namespace {

using ReplaceableFileChooser = ReplaceableFunction<EditProfileList::FileChooser, &EditProfileList::setFileChooser>;

void warn(const QString& title, const QString& text)
{
    showWarningMessage(QApplication::activeWindow(), title, text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace

EditProfileList::EditProfileList(GamutListHost* profileView, QWidget* parent)
    : QDialog(parent), ui(new Ui::EditProfileListForm), _profileView(profileView)
{
    ui->setupUi(this);
    connect(ui->_btnDeleteGamut, &QPushButton::clicked, this, &EditProfileList::on__btnDeleteGamut_clicked);
    connect(ui->_btnAddGamut, &QPushButton::clicked, this, &EditProfileList::on__btnAddGamut_clicked);
    setFixedSize(size());
    initSlots();
    setupTable();
}

EditProfileList::~EditProfileList()
{
    // Rows first: the table lets go of its cell widgets before the slots delete them.
    removeAllRows();
    clearSlots();
    delete ui;
}

EditProfileList::FileChooser EditProfileList::setFileChooser(FileChooser chooser)
{
    return ReplaceableFileChooser::replace(std::move(chooser));
}

// Throws instead of returning an empty folder; on__btnAddGamut_clicked catches it, so the file
// dialog does not open and the user sees the message.
QString EditProfileList::colorDirectory()
{
    const QString folder = os::Folders::colorFolder();
    if (folder.isEmpty())
        throw Exception(tr("Unable to get color directory."));
    return folder;
}

void EditProfileList::setupTable()
{
    QTableWidget* table = ui->tableWidget;
    table->setRowCount(0);
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({tr("Show"), tr("Name")});
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setShowGrid(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Appends to the lists without clearing them, so they must be empty on entry; resetSlots calls
// clearSlots first for that reason.
void EditProfileList::initSlots()
{
    for (int i = 0; i < kSlotCount; ++i) {
        _freeSlots.append(true);
        _showCheckBoxes.append(nullptr);
        _nameLabels.append(nullptr);
        _checkBoxContainers.append(nullptr);
        _checkBoxLayouts.append(nullptr);
        _checkBoxPalettes.append(nullptr);
    }
}

// Safe to repeat on an empty slot, since deleting null does nothing and each pointer is reset.
void EditProfileList::deleteSlotWidgets(int slot)
{
    if (slot < 0 || slot >= _showCheckBoxes.size())
        return;
    // The check box and the layout are children of the container, so they go before it. Deleting
    // the container first would destroy them too and leave these pointers dangling.
    delete _showCheckBoxes[slot];
    _showCheckBoxes[slot] = nullptr;
    delete _nameLabels[slot];
    _nameLabels[slot] = nullptr;
    delete _checkBoxLayouts[slot];
    _checkBoxLayouts[slot] = nullptr;
    delete _checkBoxContainers[slot];
    _checkBoxContainers[slot] = nullptr;
    delete _checkBoxPalettes[slot];
    _checkBoxPalettes[slot] = nullptr;
}

void EditProfileList::clearSlots()
{
    for (int i = 0; i < _showCheckBoxes.size(); ++i)
        deleteSlotWidgets(i);
    _freeSlots.clear();
    _showCheckBoxes.clear();
    _nameLabels.clear();
    _checkBoxContainers.clear();
    _checkBoxLayouts.clear();
    _checkBoxPalettes.clear();
}

void EditProfileList::resetSlots()
{
    clearSlots();
    initSlots();
}

int EditProfileList::firstFreeSlot() const
{
    for (int i = 0; i < _freeSlots.size(); ++i)
        if (_freeSlots.at(i))
            return i;
    return -1;
}

bool EditProfileList::slotTaken(int slot) const
{
    return slot >= 0 && slot < _freeSlots.size() && !_freeSlots.at(slot);
}

QCheckBox* EditProfileList::showCheckBox(int slot) const
{
    return slot >= 0 && slot < _showCheckBoxes.size() ? _showCheckBoxes.at(slot) : nullptr;
}

// Counts the taken slots below the given one. With slots 0, 2 and 3 taken, slot 2 is in row 1.
int EditProfileList::rowOfSlot(int slot) const
{
    int row = 0;
    for (int i = 0; i < slot && i < _freeSlots.size(); ++i)
        row += _freeSlots.at(i) ? 0 : 1;
    return row;
}

// Inverse of rowOfSlot: with slots 0, 2 and 3 taken, row 1 is the second taken slot, which is 2. A
// row without a slot gives kSlotCount, one past the last index, not -1 as in firstFreeSlot.
int EditProfileList::slotOfRow(int row) const
{
    int taken = 0;
    for (int i = 0; i < _freeSlots.size(); ++i)
        if (!_freeSlots.at(i) && ++taken == row + 1)
            return i;
    return kSlotCount;
}

void EditProfileList::addProfileRow(int slot, const QString& fileName, bool shown)
{
    if (slot < 0 || slot >= _freeSlots.size() || !_freeSlots.at(slot))
        return;
    QTableWidget* table = ui->tableWidget;
    // The slot number serves as the row number here, which fits when all lower slots are taken, as
    // they are for the slot firstFreeSlot returns.
    table->insertRow(slot);
    auto* name = new QLabel(fileName);
    table->setCellWidget(slot, 1, name);
    _nameLabels[slot] = name;
    auto* box = new QCheckBox;
    box->setChecked(shown);
    box->setMinimumHeight(12);
    // The clicked signal comes from the user's action and not from setChecked, so setting the box
    // in code does not run the handler.
    connect(box, &QCheckBox::clicked, this, &EditProfileList::on_displayCheckBox_clicked);
    _showCheckBoxes[slot] = box;
    auto* container = new QWidget;
    auto* layout = new QHBoxLayout(container);
    layout->addWidget(box);
    layout->setAlignment(Qt::AlignCenter);
    _checkBoxContainers[slot] = container;
    _checkBoxLayouts[slot] = layout;
    table->setCellWidget(slot, 0, container);
    auto* palette = new QPalette;
    palette->setColor(QPalette::Base, Qt::red);
    box->setPalette(*palette);
    _checkBoxPalettes[slot] = palette;
    // Marked as taken before the host is called, so that slotTaken already gives the new state if
    // the host asks during the update.
    _freeSlots[slot] = false;
    _profileView->updateColorButtonsEnabled();
}

void EditProfileList::removeAllRows()
{
    while (ui->tableWidget->rowCount() > 0)
        ui->tableWidget->removeRow(0);
}

void EditProfileList::on_displayCheckBox_clicked(bool checked)
{
    // The boxes share this handler, so the sender is looked up to find its slot, which is also the
    // index of the colour button to switch.
    for (int slot = 0; slot < _showCheckBoxes.size(); ++slot)
        if (_showCheckBoxes.at(slot) && _showCheckBoxes.at(slot) == sender()) {
            if (QAbstractButton* button = _profileView->colorButton(slot))
                button->setChecked(checked);
            return;
        }
}

void EditProfileList::on__btnDeleteGamut_clicked()
{
    const int row = ui->tableWidget->currentRow();
    if (row < 0) {
        warn(tr("Delete profile error"), tr("Select a profile to delete."));
        return;
    }
    const int slot = slotOfRow(row);
    if (slot >= _freeSlots.size())
        return;
    // The slot is worked out from the row before this line, because slotOfRow counts taken slots
    // and would give another answer once this one is free.
    _freeSlots[slot] = true;
    _profileView->updateColorButtonsEnabled();
    ui->tableWidget->removeCellWidget(row, 0);
    ui->tableWidget->removeCellWidget(row, 1);
    ui->tableWidget->removeRow(row);
    // This is a reference to the host's own list, so takeAt shortens that list. It is indexed by
    // row, not by slot.
    QList<GamutDescription*>& shells = _profileView->gamutDescriptions();
    if (row < shells.size())
        delete shells.takeAt(row);
    // The cell widgets went with the row: forget them before the slot's own clean-up.
    _showCheckBoxes[slot] = nullptr;
    _nameLabels[slot] = nullptr;
    _checkBoxLayouts[slot] = nullptr;
    _checkBoxContainers[slot] = nullptr;
    // With the widget pointers cleared, only the palette is left to free here; it is no widget, so
    // the table never owned it.
    deleteSlotWidgets(slot);
    if (GamutWindow* window = _profileView->gamutWindow()) {
        // The window gets the shortened list before it redraws, as the removed description has
        // just been deleted.
        window->setGamutDescriptions(shells);
        window->updateGL();
    }
}

void EditProfileList::on__btnAddGamut_clicked()
{
    // Nothing may leave a slot for Qt's event loop: a failure here is logged and shown.
    try {
        addGamut();
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        if (Logger* log = Logger::instance(QStringLiteral("Gamut.log")))
            log->error(LOG_HERE, text);
        warn(tr("Add profile error"), text);
    }
}

void EditProfileList::addGamut()
{
    const QString caption = tr("Select Profile"), filter = tr("Profiles (*.icc *.icm)");
    const QString folder = colorDirectory();
    // A chooser that has been set replaces the system dialog; either way an empty path means
    // cancelled and ends the call without a message.
    const FileChooser& chooser = ReplaceableFileChooser::current();
    const QString path = chooser ? chooser(this, caption, folder, filter)
                                 : QFileDialog::getOpenFileName(this, caption, folder, filter);
    if (path.isEmpty())
        return;
    // Checked before loading, so a full list leaves the host untouched.
    if (firstFreeSlot() < 0) {
        warn(tr("Add profile error"), tr("4 profiles are allowed to load. Delete profiles before loading."));
        return;
    }
    // The refusal text is read right after the failed load and is added below the general message
    // only when the host gives one.
    if (!_profileView->loadGamutProfile(path, false)) {
        const QString reason = _profileView->gamutRefusal();
        warn(tr("Add profile error"),
             reason.isEmpty() ? tr("Cannot load this profile.") : tr("Cannot load this profile.") + QStringLiteral("\n\n") + reason);
    }
}
