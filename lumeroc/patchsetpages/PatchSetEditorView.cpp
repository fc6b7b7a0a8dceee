/*
 * Shows the model's patch record as an editable table and turns cell edits, buttons, dropped files
 * and dialogs into changes of that record. Table row i stands for patch i, with a colour swatch in
 * column 0 and one coordinate in each further column, so patches and rows have to change together.
 * Handlers change the record first, bring its groups into step through storeCore, then repaint the
 * rows concerned. The cell signals are cut off while rows are filled in bulk, since a fill would
 * otherwise count as typing. The colour space comes from WorkflowModel, which must be switched
 * before the table is rebuilt.
 */
#include "PatchSetEditorView.h"

#include "CmykColorValue.h"
#include "ColorValue.h"
#include "CorvexSDKWrapper.h"
#include "CxfWrapper.h"
#include "Customization.h"
#include "DravikStyleSliderWidget.h"
#include "EightColorValue.h"
#include "FiveColorValue.h"
#include "KvGlossyButton.h"
#include "KvShrinkWidget.h"
#include "LockLabel.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "PageBoxes.h"
#include "PatchSetEditorModel.h"
#include "PatchSetFileDialogs.h"
#include "ReplaceableFunction.h"
#include "RgbColorValue.h"
#include "SevenColorValue.h"
#include "SixColorValue.h"
#include "TabDelimitedFileDialog.h"
#include "TabDelimitedInfo.h"
#include "WaitCursorCall.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <algorithm>
#include <utility>

using namespace KvCT;

namespace {

QString appName() { return Customization::instance()->applicationName(); }

PatchSetEditorView::FileDialog realOpenDialog() { return &patchsetfiledialogs::open; }

using ReplaceableOpenDialog =
    ReplaceableFunction<PatchSetEditorView::FileDialog, &PatchSetEditorView::setOpenFileDialog, &realOpenDialog>;

PatchSetEditorView::FileDialog realSaveDialog() { return &patchsetfiledialogs::save; }

using ReplaceableSaveDialog =
    ReplaceableFunction<PatchSetEditorView::FileDialog, &PatchSetEditorView::setSaveFileDialog, &realSaveDialog>;

// Indexed by the colour space number, 0 for RGB up to 5 for CMYK with four extra inks; callers
// check for 0 to 5 before they index.
const char* const kPixmaps[] = {
    ":/oxelg2style/LandingPage/Colorspace-RGB-93x10.png",     ":/oxelg2style/LandingPage/Colorspace-CMYK-93x10.png",
    ":/oxelg2style/LandingPage/Colorspace-CMYK1-93x10.png",   ":/oxelg2style/LandingPage/Colorspace-CMYK12-93x10.png",
    ":/oxelg2style/LandingPage/Colorspace-CMYK123-93x10.png", ":/oxelg2style/LandingPage/Colorspace-CMYK1234-93x10.png"};

// The start value of a new patch, chosen by channel count: full 255 in each channel for RGB, no
// ink at all for four to eight inks. Other counts give null, which callers have to test.
ColorValue* newValue(int channels)
{
    switch (channels) {
    case 3: return new RgbColorValue(255, 255, 255);
    case 4: return new CmykColorValue(QVector<double>(4, 0.0));
    case 5: return new FiveColorValue(QVector<double>(5, 0.0));
    case 6: return new SixColorValue(QVector<double>(6, 0.0));
    case 7: return new SevenColorValue(QVector<double>(7, 0.0));
    case 8: return new EightColorValue(QVector<double>(8, 0.0));
    default: return nullptr;
    }
}

// The value's colour on every screen in turn (which fills its cache for each), the last one kept.
QColor displayColor(ColorValue* value)
{
    QColor color;
    // At least one round is made, so that a valid colour comes back even when the platform reports
    // no screen.
    const int screens = qMax(1, QGuiApplication::screens().size());
    for (int i = 0; i < screens; ++i)
        color = value->displayRGB(i);
    return color;
}

} // namespace

// The dialog set here is the one onImportButtonPressed runs; without a replacement it runs
// patchsetfiledialogs::open.
PatchSetEditorView::FileDialog PatchSetEditorView::setOpenFileDialog(FileDialog dialog)
{
    return ReplaceableOpenDialog::replace(std::move(dialog));
}

// As above for onSaveButtonPressed, whose default is patchsetfiledialogs::save.
PatchSetEditorView::FileDialog PatchSetEditorView::setSaveFileDialog(FileDialog dialog)
{
    return ReplaceableSaveDialog::replace(std::move(dialog));
}

PatchSetEditorView::PatchSetEditorView(PatchSetEditorModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    m_ui.setupUi(this);
    connect(m_ui._applyButton, &QPushButton::clicked, this, &PatchSetEditorView::on__applyButton_clicked);
    connect(m_ui._cancelButton, &QPushButton::clicked, this, &PatchSetEditorView::on__cancelButton_clicked);
    connect(m_ui._LSlider, &DravikStyleSliderWidget::dataChanged, this, &PatchSetEditorView::on__LSlider_dataChanged);
    connect(m_ui._ASlider, &DravikStyleSliderWidget::dataChanged, this, &PatchSetEditorView::on__ASlider_dataChanged);
    connect(m_ui._BSlider, &DravikStyleSliderWidget::dataChanged, this, &PatchSetEditorView::on__BSlider_dataChanged);
    connect(m_ui._btnMoveUp, &QPushButton::clicked, this, &PatchSetEditorView::on__btnMoveUp_clicked);
    connect(m_ui._btnMoveDown, &QPushButton::clicked, this, &PatchSetEditorView::on__btnMoveDown_clicked);
    connect(m_ui._btnDeletePatch, &QPushButton::clicked, this, &PatchSetEditorView::on__btnDeletePatch_clicked);
    connect(m_ui._btnAddPatch, &QPushButton::clicked, this, &PatchSetEditorView::on__btnAddPatch_clicked);
    connect(m_ui._btnClearPatches, &QPushButton::clicked, this, &PatchSetEditorView::on__btnClearPatches_clicked);
    connect(m_ui.cbColorSpace, qOverload<int>(&QComboBox::activated), this,
            &PatchSetEditorView::on_cbColorSpace_activated);
    connect(m_ui.dropAreaWidget, &DropAreaWidget::colorsDropped, this,
            &PatchSetEditorView::on_dropAreaWidget_colorsDropped);
    connectInkButtons();
    m_ui.tableWidget->setTabKeyNavigation(true);
    struct Range {
        DravikStyleSliderWidget* slider;
        float lower, upper, value;
    };
    for (const Range& r : {Range{m_ui._LSlider, 1, 100, 100}, Range{m_ui._ASlider, -120, 120, 0},
                           Range{m_ui._BSlider, -120, 120, 0}}) {
        // Blocked until the end of this round, so that setting the limits and the start value does
        // not run the dataChanged slots connected above as if the user had moved the slider.
        const QSignalBlocker quiet(r.slider);
        r.slider->setNumDecimal(1);
        r.slider->setLowerLimit(r.lower);
        r.slider->setUpperLimit(r.upper);
        r.slider->setData(r.value);
    }
    const char* letters[] = {"C", "M", "Y", "K"};
    LockLabel* locks[] = {m_ui.lblC, m_ui.lblM, m_ui.lblY, m_ui.lblK};
    for (int i = 0; i < 4; ++i)
        locks[i]->setLockText(QString::fromLatin1(letters[i]));

    // Direct: the page switches its colour space before the model takes the new record over.
    connect(m_model, &PatchSetEditorModel::sgColorSpaceChanged, this, &PatchSetEditorView::on_cbColorSpace_activated,
            Qt::DirectConnection);
    connect(m_model, &PatchSetEditorModel::sgUpdateView, this, &PatchSetEditorView::onUpdateView);
    connect(m_model, &PatchSetEditorModel::sgDisplayProfileFailed, this, [](const QString& error) {
        showCriticalMessage(QApplication::activeWindow(), QStringLiteral("Quorlen"), error, QMessageBox::Ok);
    });
    // Direct, as the next: the model waits for the user's answer before it goes on.
    connect(m_model, &PatchSetEditorModel::sgObjectTypeToChoose, this,
            [](const QStringList& types, QString* chosen) {
                *chosen = CxfWrapper::selectObjectType(types, tr(" Select measurement data"));
            },
            Qt::DirectConnection);
    // Direct: the model waits for the answer (the file written or not) before it goes on.
    connect(m_model, &PatchSetEditorModel::sgSaveTabDelimited, this,
            [this](const QString& path, bool* saved, QString* reason) {
                // The colour space comes from the record to be written, and the dialog works on
                // that same record. The reason is filled in only after a failure, so the model
                // must read saved first.
                TabDelimitedInfo info;
                info.inkColorSpace = m_model->testChartInfo().colorSpace();
                TabDelimitedFileDialog dialog(&m_model->testChartInfo(), &info, QApplication::activeWindow());
                *saved = dialog.save(path);
                if (!*saved)
                    *reason = dialog.saveError();
            },
            Qt::DirectConnection);
    // Comes before the rebuild: rebuildTable puts the connection back as it found it, so the table
    // has to be connected by then for edits to arrive.
    connectTable(true);

    rebuildTable(true);
    // The box is filled in ascending key order. The true stored with each entry is its item data,
    // which on_cbColorSpace_activated requires before it acts on an entry.
    const QMap<int, QString> names = printerColorSpaceNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        m_ui.cbColorSpace->addItem(it.value(), true);
    m_ui._plusNColorWidget->hide();
}

PatchSetEditorView::~PatchSetEditorView() = default;

// Counts the channels of the workflow's colour space, not the record's; rebuildTable copies the
// one into the other to keep them equal.
int PatchSetEditorView::channelCount() const { return colorSpaceChannelCount(WorkflowModel::currentColorSpace()); }

void PatchSetEditorView::connectTable(bool on)
{
    // Qt calls a slot once per connection, so connecting twice would handle each edit twice. The
    // flag makes repeated calls harmless.
    if (on == m_tableConnected)
        return;
    m_tableConnected = on;
    if (on) {
        connect(m_ui.tableWidget, &QTableWidget::cellChanged, this, &PatchSetEditorView::onCellChanged);
        connect(m_ui.tableWidget, &QTableWidget::currentCellChanged, this, &PatchSetEditorView::onCurrentCellChanged);
    } else {
        disconnect(m_ui.tableWidget, &QTableWidget::cellChanged, this, &PatchSetEditorView::onCellChanged);
        disconnect(m_ui.tableWidget, &QTableWidget::currentCellChanged, this,
                   &PatchSetEditorView::onCurrentCellChanged);
    }
}

void PatchSetEditorView::storeCore()
{
    // Edits are made directly in the list that patches() returns; handing the list back under the
    // group Core brings the record's groups up to date. Each handler that changes patches in place
    // has to call this afterwards.
    TestChartInfo& chart = m_model->testChartInfo();
    chart.setPatches(chart.patchList(), QStringLiteral("Core"));
}

void PatchSetEditorView::setRowHeaderWidth()
{
    const int n = m_model->testChartInfo().patchCount();
    // Makes room for the digits of the row numbers: 99 patches keep a width of 30, the 100th
    // widens it to 34 and the 1000th to 38.
    m_ui.tableWidget->verticalHeader()->setFixedWidth(n < 100 ? 30 : n < 1000 ? 34 : 38);
}

// ---- the table -----------------------------------------------------------------------------------

void PatchSetEditorView::rebuildTable(bool reset)
{
    // Without reset, the record's colour space and the ink controls are refreshed and the table is
    // left alone. With reset, the table ends up with no rows; the record's patches are untouched,
    // so a caller that wants them shown has to run fillAllRows next.
    TestChartInfo& chart = m_model->testChartInfo();
    const TestChartColorSpace cs = WorkflowModel::currentColorSpace();
    chart.setColorSpace(cs);
    m_ui._colorSpaceIndicatorWidget->setVisible(cs >= 2 && cs <= 5);
    const int n = colorSpaceChannelCount(cs);
    QStringList headers{QStringLiteral(" ")};
    if (n == 3)
        headers << tr("Red") << tr("Green") << tr("Blue");
    else if (n >= 4)
        headers << tr("Cyan") << tr("Magenta") << tr("Yellow") << tr("Black");
    QList<PlusNColor> inks;
    // Inks beyond CMYK are numbered from 1: six channels ask the model for inks 1 and 2, while
    // three or four channels skip the loop.
    for (int i = 1; i <= n - 4; ++i) {
        inks << m_model->plusNColor(i);
        headers << inks.last().name;
    }
    if (n == 0)
        return;
    if (cs >= 2 && cs <= 5) {
        setInkButtons(inks);
        if (!m_ui._plusNColorWidget->isHidden()) {
            selectInk(1, false);
            m_ui._5Button->setEnabled(true);
        }
    }
    if (!reset)
        return;
    QTableWidget* table = m_ui.tableWidget;
    // The caller may have the signals on or off, so the state is remembered and restored rather
    // than simply switched on.
    const bool wasConnected = m_tableConnected;
    connectTable(false);
    table->clear();
    // clear() drops items and headers but keeps the table's dimensions, so the rows have to be
    // removed separately.
    table->setRowCount(0);
    table->horizontalHeader()->setDefaultSectionSize(72);
    // One more than the channels because of the swatch: CMYK gets five columns, with coordinate 0
    // in column 1 and coordinate 3 in column 4. The count is set before the labels, which Qt
    // applies just to existing columns.
    table->setColumnCount(n + 1);
    table->setColumnWidth(0, 30);
    // Sorting would move rows without moving patches and break the match between row and patch
    // index.
    table->setSortingEnabled(false);
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setShowGrid(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    connectTable(wasConnected);
    updateMoveButtons(0);
}

void PatchSetEditorView::fillAllRows()
{
    QTableWidget* table = m_ui.tableWidget;
    // With the signals on, onCellChanged would read the rounded text back into the record:
    // 33.333333 is shown as 33.3333 and would be stored as that.
    connectTable(false);
    const PatchList_t& patches = m_model->testChartInfo().patches();
    // The rows in one go: after each insertion the table lays out its rows and sizes its headers
    // again.
    int row = table->rowCount();
    table->setRowCount(row + int(patches.size()));
    for (const Patch& patch : patches)
        fillRow(row++, patch);
    connectTable(true);
    setRowHeaderWidth();
}

void PatchSetEditorView::onUpdateView()
{
    OverrideCursor wait(Qt::WaitCursor);
    // Emptying comes first because fillAllRows adds its rows after those already there; leftovers
    // would shift each patch away from the row that has its index.
    rebuildTable(true);
    fillAllRows();
    updateMoveButtons(m_ui.tableWidget->currentRow());
}

void PatchSetEditorView::setSwatch(int row, const QColor& color)
{
    // The table takes ownership of the label and deletes the one it replaces, so a swatch can be
    // set again and again without clean-up here.
    auto* swatch = new QLabel;
    swatch->setStyleSheet(
        QStringLiteral("background-color:rgb(%1, %2, %3);").arg(color.red()).arg(color.green()).arg(color.blue()));
    m_ui.tableWidget->setCellWidget(row, 0, swatch);
}

void PatchSetEditorView::fillRow(int row, const Patch& patch)
{
    ColorValue* value = nullptr;
    // A patch without a target colour is skipped, and its row keeps what it showed, which in a new
    // row is nothing.
    if (!patch.targetColor(value) || !value)
        return;
    setSwatch(row, displayColor(value));
    const QVector<double>& coordinates = value->coordinates();
    // Shows six significant digits, so 12.345678 reads 12.3457 while the record keeps the full
    // value. The second limit stops at the table's last column when a value has more coordinates
    // than the table has room for.
    for (int j = 0; j < coordinates.size() && j + 1 < m_ui.tableWidget->columnCount(); ++j)
        m_ui.tableWidget->setItem(row, j + 1, new QTableWidgetItem(QStringLiteral("%1").arg(coordinates[j], 0, 'g', 6)));
}

void PatchSetEditorView::onCellChanged(int row, int column)
{
    PatchList_t& patches = m_model->testChartInfo().patches();
    // Column 0 is the swatch and has no coordinate; a cell in column c belongs to coordinate c -
    // 1.
    if (row < 0 || row >= patches.size() || column < 1)
        return;
    QTableWidgetItem* item = m_ui.tableWidget->item(row, column);
    ColorValue* value = nullptr;
    if (!item || !patches[row].targetColor(value) || !value || value->coordinates().size() < column) {
        updateMoveButtons(row);
        return;
    }
    QVector<double> coordinates = value->coordinates();
    bool ok = false;
    // Read with a decimal point whatever the system's language, matching the way fillRow writes
    // the numbers.
    const double typed = QLocale::c().toDouble(item->text().trimmed(), &ok);
    // RGB, colour space 0, runs to 255 and inks to 100 percent: 150 is accepted under Red but goes
    // back under Cyan.
    const double limit = WorkflowModel::currentColorSpace() == 0 ? 255.0 : 100.0;
    // The range test is written as a negation so that nan, which parses as a number but fails both
    // comparisons, is refused as well.
    if (!ok || !(typed >= 0.0 && typed <= limit)) {
        // The old value goes back; it comes through here again and is stored unchanged.
        item->setText(QStringLiteral("%1").arg(coordinates[column - 1], 0, 'g', 6));
        updateMoveButtons(row);
        return;
    }
    if (typed != coordinates[column - 1]) {
        coordinates[column - 1] = typed;
        // The new coordinates go into a clone, which then takes the old value's place in the
        // patch. Its cached display colours must be cleared before displayColor runs, or the
        // swatch could show the colour from before the edit.
        ColorValue* changed = value->clone();
        changed->setCoordinates(coordinates);
        changed->clearDisplayColors();
        const QColor color = displayColor(changed);
        patches[row].replaceTargetColor(changed);
        storeCore();
        setSwatch(row, color);
        m_unsaved = true;
    }
    updateMoveButtons(row);
}

void PatchSetEditorView::onCurrentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn)
{
    const int n = channelCount();
    const int rows = m_ui.tableWidget->rowCount();
    // Tab in the last cell wraps round to row 0, column 0, and that jump is what is looked for.
    // With three channels and ten rows, going from row 9, column 3 to row 0, column 0 appends an
    // eleventh patch.
    if (previousColumn == n && previousRow == rows - 1 && currentRow == 0 && currentColumn == 0 && rows > 0) {
        // Tab out of the last cell of the table: a new patch.
        on__btnAddPatch_clicked();
        return;
    }
    // Tab from the end of a row lands on the next row's swatch, which has nothing to type into, so
    // the cursor moves on to its first coordinate. That move calls this slot again with previous
    // column 0; it then falls through to updateMoveButtons, which is why this call can return at
    // once.
    if (previousColumn == n && previousRow >= 0 && currentRow == previousRow + 1 && currentColumn == 0) {
        m_ui.tableWidget->setCurrentCell(previousRow + 1, 1, QItemSelectionModel::SelectCurrent);
        return;
    }
    updateMoveButtons(currentRow);
}

void PatchSetEditorView::updateMoveButtons(int row)
{
    // Of five rows, row 0 can go down, rows 1 to 3 both ways and row 4 up. A row outside the
    // table, such as the -1 of no current cell, turns both buttons off.
    const int rows = m_ui.tableWidget->rowCount();
    bool up = false, down = false;
    if (row == 0) {
        down = true;
    } else if (row > 0 && row < rows - 1) {
        up = down = true;
    } else if (row > 0 && row == rows - 1) {
        up = true;
    }
    // Overrules the choice above: a single patch sits in row 0, which would otherwise offer a move
    // down with nothing to change places with.
    if (m_model->testChartInfo().patchCount() <= 1)
        up = down = false;
    m_ui._btnMoveUp->setEnabled(up);
    m_ui._btnMoveDown->setEnabled(down);
}

void PatchSetEditorView::on__btnAddPatch_clicked()
{
    ColorValue* value = newValue(channelCount());
    if (!value)
        return;
    Patch patch;
    // Called for the per-screen cache it fills in the value; the returned colour is not needed
    // here.
    displayColor(value);
    patch.addTargetColor(value);
    TestChartInfo& chart = m_model->testChartInfo();
    // The patch enters the record before its row enters the table, because the cell signals stay
    // on here and onCellChanged looks the patch up by row. The start values 0 and 255 read back
    // exactly from their text, so nothing is stored a second time.
    chart.patches().append(patch);
    setRowHeaderWidth();
    storeCore();
    QTableWidget* table = m_ui.tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    fillRow(row, chart.patches().last());
    m_unsaved = true;
    emit sgEnableSaveButton(true);
    // Puts the cursor on the first coordinate, ready for typing, which also lets Tab from the last
    // cell carry on into the new patch.
    table->setCurrentCell(row, 1, QItemSelectionModel::SelectCurrent);
    updateMoveButtons(row);
    emit sgUpdateMetaInfo(QStringLiteral("%1").arg(chart.patchCount()));
}

void PatchSetEditorView::on__btnDeletePatch_clicked()
{
    QTableWidget* table = m_ui.tableWidget;
    const int row = table->currentRow();
    TestChartInfo& chart = m_model->testChartInfo();
    if (row < 0 || row >= chart.patchCount()) {
        updateMoveButtons(0);
        return;
    }
    // The record shrinks before the table does: removing the row can move the current cell, and
    // the slot that follows sets the move buttons from the patch count.
    chart.patches().removeAt(row);
    // The record's groups follow at once: a later group change must not bring the patch back.
    storeCore();
    table->removeRow(row);
    m_unsaved = true;
    if (chart.patchCount() == 0)
        emit sgEnableSaveButton(false);
    setRowHeaderWidth();
    // When the last row is gone there is no current row and the deleted index is passed instead;
    // with at most one patch left both buttons go off in any case.
    updateMoveButtons(table->currentRow() >= 0 ? table->currentRow() : row);
    emit sgUpdateMetaInfo(QStringLiteral("%1").arg(chart.patchCount()));
}

// Swaps the patches of rows upper and upper + 1 and shows both again; the values move as they
// are, not as the table shows them.
void PatchSetEditorView::swapRows(int upper)
{
    // Both upper and upper + 1 must be valid patch indexes; moveCurrentRow checks this before
    // calling.
    TestChartInfo& chart = m_model->testChartInfo();
    chart.patches().swapItemsAt(upper, upper + 1);
    storeCore();
    // Off for the same reason as in fillAllRows: refilling would write the rounded text over the
    // exact values just swapped.
    connectTable(false);
    fillRow(upper, chart.patches().at(upper));
    fillRow(upper + 1, chart.patches().at(upper + 1));
    connectTable(true);
    m_unsaved = true;
}

void PatchSetEditorView::on__btnMoveUp_clicked() { moveCurrentRow(-1); }

void PatchSetEditorView::on__btnMoveDown_clicked() { moveCurrentRow(1); }

void PatchSetEditorView::moveCurrentRow(int step)
{
    const int row = m_ui.tableWidget->currentRow();
    const int n = m_model->testChartInfo().patchCount();
    if (row < 0 || row >= n) {
        updateMoveButtons(0);
        return;
    }
    // The row can go back the way it came.
    (step < 0 ? m_ui._btnMoveDown : m_ui._btnMoveUp)->setEnabled(true);
    const int to = row + step;
    if (to >= 0 && to < n) {
        // swapRows wants the upper of the two rows: from row 3, a step up swaps 2 and 3, a step
        // down swaps 3 and 4.
        swapRows(std::min(row, to));
        // The cursor follows the patch, so repeated clicks carry it further. Column 1 at the least
        // keeps it off the swatch, and keeps a step down from looking like a Tab into the next row
        // to onCurrentCellChanged.
        const int column = qMax(1, m_ui.tableWidget->currentColumn());
        m_ui.tableWidget->setCurrentCell(to, column, QItemSelectionModel::SelectCurrent);
    }
    updateMoveButtons(m_ui.tableWidget->currentRow());
}

void PatchSetEditorView::on__btnClearPatches_clicked()
{
    int answer = QMessageBox::Cancel;
    {
        // The block ends the arrow cursor as soon as the question is answered, before any of the
        // work below.
        OverrideCursor arrow(Qt::ArrowCursor);
        answer = showInformationMessage(
            QApplication::activeWindow(), appName(),
            tr("This action will remove all patches from the editor.\nAre you sure you want to proceed?"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    }
    if (answer == QMessageBox::Cancel)
        return;
    m_ui.tableWidget->clearContents();
    m_model->testChartInfo().setPatches(PatchList_t(), QStringLiteral("Core"));
    // An emptied editor holds nothing to lose, so startEditing will not ask about it.
    m_unsaved = false;
    emit sgEnableSaveButton(false);
    rebuildTable(true);
    emit sgUpdateMetaInfo(QStringLiteral("%1").arg(m_model->testChartInfo().patchCount()));
}

// ---- colour space and the workflow ---------------------------------------------------------------

void PatchSetEditorView::on_cbColorSpace_activated(int index)
{
    // The model's sgColorSpaceChanged arrives here too, with a colour space number used as a
    // position in the box. That holds as long as the colour spaces are numbered from 0 without
    // gaps, in the order the box was filled.
    if (index < 0 || index >= m_ui.cbColorSpace->count())
        return;
    // Needed when the call comes from the model and the box still shows the old space. Setting the
    // index in code does not emit activated, so this does not call itself.
    m_ui.cbColorSpace->setCurrentIndex(index);
    if (!m_ui.cbColorSpace->itemData(index).toBool())
        return;
    const QString text = m_ui.cbColorSpace->itemText(index);
    const QMap<int, QString> names = printerColorSpaceNames();
    TestChartColorSpace cs = 0;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (it.value() == text)
            cs = it.key();
    onColorSpaceChanged(cs);
}

void PatchSetEditorView::onColorSpaceChanged(TestChartColorSpace colorSpace)
{
    // Has to come first: rebuildTable and channelCount ask WorkflowModel for the space, and would
    // otherwise build the columns of the previous one.
    WorkflowModel::setCurrentWorkflowType(WorkflowPatchSetEditor, colorSpace);
    if (colorSpace >= 0 && colorSpace < 6)
        m_ui.lblColorSpacePixmap->setPixmap(QPixmap(QString::fromLatin1(kPixmaps[colorSpace])));
    setUpInkControls(colorSpace);
    if (colorSpace < 0)
        return;
    for (QLabel* l : {m_ui.lblR, m_ui.lblG, m_ui.lblB})
        l->setVisible(colorSpace == 0);
    for (QLabel* l : std::initializer_list<QLabel*>{m_ui.lblC, m_ui.lblM, m_ui.lblY, m_ui.lblK})
        l->setVisible(colorSpace != 0);
    // Coordinates of one space mean nothing in another, so the patches go without a question;
    // startEditing asks before it gets here. During a load this empties the old record while the
    // new one still waits in the model's scratch record.
    m_model->testChartInfo().setPatches(PatchList_t(), QStringLiteral("Core"));
    m_unsaved = false;
    rebuildTable(true);
    emit sgEnableSaveButton(false);
    emit sgUpdateMetaInfo(QStringLiteral("0"));
    emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
}

void PatchSetEditorView::startEditing()
{
    // The question is asked when there is something to lose: changes not saved and at least one
    // patch. An unsaved set whose patches were all deleted is dropped silently.
    if (m_unsaved && m_model->testChartInfo().patchCount() > 0) {
        const int answer = showQuestionMessage(
            QApplication::activeWindow(), appName(),
            tr("The patch set in the editor has not been saved.\nDo you want to discard it?"),
            QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel);
        // Any answer other than Discard keeps the patches.
        if (answer != QMessageBox::Discard) {
            // Kept as it was, in its own colour space.
            const TestChartColorSpace kept = m_model->testChartInfo().colorSpace();
            // The workflow may have moved to another space by now, so it is set back to the
            // record's own; otherwise the column count and value limits would not fit the patches
            // kept. The box follows by setCurrentText, which emits no activated and so does not
            // clear them.
            WorkflowModel::setCurrentWorkflowType(WorkflowPatchSetEditor, kept);
            m_ui.cbColorSpace->setCurrentText(printerColorSpaceNames().value(kept));
            if (kept >= 0 && kept < 6)
                m_ui.lblColorSpacePixmap->setPixmap(QPixmap(QString::fromLatin1(kPixmaps[kept])));
            emit sgEnableSaveButton(true);
            emit sgUpdateMetaInfo(QStringLiteral("%1").arg(m_model->testChartInfo().patchCount()));
            return;
        }
    }
    const TestChartColorSpace cs = WorkflowModel::currentColorSpace();
    onColorSpaceChanged(cs);
    m_ui.cbColorSpace->setCurrentText(printerColorSpaceNames().value(cs));
    m_ui._titleLabel->setText(tr("Patch Set Editor"));
}

void PatchSetEditorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown again (another step, a restored window): the patches stay.
    const TestChartColorSpace cs = WorkflowModel::currentColorSpace();
    const QString name = printerColorSpaceNames().value(cs);
    // Brings the box into line with the workflow by setting the index in code, which does not run
    // onColorSpaceChanged; that would empty the record each time the page is shown.
    for (int i = 0; i < m_ui.cbColorSpace->count(); ++i)
        if (m_ui.cbColorSpace->itemText(i) == name)
            m_ui.cbColorSpace->setCurrentIndex(i);
    emit sgEnableSaveButton(m_model->testChartInfo().patchCount() > 0);
}

// ---- files -----------------------------------------------------------------------------------------

void PatchSetEditorView::onPatchSetDropped(QString patchSetPath, QString strSelected)
{
    if (WorkflowModel::currentWorkflowType() != WorkflowPatchSetEditor)
        return;
    if (m_model->loadPatchFile(patchSetPath, strSelected)) {
        m_ui._titleLabel->setText(m_model->title());
        m_unsaved = false;
        // Must follow the load: a file of another colour space passes through onColorSpaceChanged
        // on the way, which turns the save button off.
        emit sgEnableSaveButton(true);
    } else {
        showWarningMessage(QApplication::activeWindow(), appName(), tr("Cannot load patch set file"), QMessageBox::Ok,
                           QMessageBox::Ok);
    }
    emit sgUpdateMetaInfo(QStringLiteral("%1").arg(m_model->testChartInfo().patchCount()));
}

void PatchSetEditorView::onProfileDropped(QString profilePath)
{
    if (!PageBoxes::acceptDroppedProfile(profilePath, WorkflowModel::currentColorSpace(),
                                         WorkflowModel::currentWorkflowType()))
        return;
    const bool loaded = underWaitCursor([&] { return m_model->loadFromProfile(profilePath); });
    if (loaded)
        m_unsaved = false;
    else
        showWarningMessage(QApplication::activeWindow(), appName(), tr("Cannot load patch set from profile."),
                           QMessageBox::Ok, QMessageBox::Ok);
    emit sgUpdateMetaInfo(QStringLiteral("%1").arg(m_model->testChartInfo().patchCount()));
    emit sgEnableSaveButton(loaded);
}

void PatchSetEditorView::onLoadInPatchSetEditorPage(QString fullFileName)
{
    // Compared in lower case, so that .ICC counts as a profile as well. Names with other endings
    // are loaded as patch files, with an empty filter since no dialog was involved.
    const QString lower = fullFileName.toLower();
    if (lower.endsWith(QLatin1String(".icc")) || lower.endsWith(QLatin1String(".icm")))
        onProfileDropped(fullFileName);
    else
        onPatchSetDropped(fullFileName, QString());
}

void PatchSetEditorView::onImportButtonPressed(eWorkflowStep step)
{
    if (step != StepPatchSetEditor)
        return;
    // The chosen filter travels with the path because the ending alone is ambiguous: CGATS and
    // tab-delimited text both use .txt.
    QString selected;
    const QString path = ReplaceableOpenDialog::current()(
        this, tr("Select patch set"), WorkspaceUtilities::patchSetsFolder(WorkflowModel::currentColorSpace()),
        tr("Patch sets (*.pxf );;CGATS files (*.txt);;Cxf files (*.cxf);;Tessary XML files (*.xml);;"
           "Tab Delimited Text files (TDT) (*.txt)"),
        &selected);
    if (!path.isEmpty())
        onPatchSetDropped(path, selected);
}

// Saves like the Patch Set page (PatchSetViewFiles.cpp) but not with it: the editor's set goes into
// the colour space's own folder, may also be written as tab-delimited text, and counts as saved
// afterwards; the page's goes into its workflow's folder through its own dialog hook.
void PatchSetEditorView::onSaveButtonPressed(eWorkflowStep step)
{
    if (step != StepPatchSetEditor)
        return;
    QString name = m_ui._titleLabel->text();
    if (name.isEmpty())
        name = tr("My patch set");
    QString folder = WorkspaceUtilities::patchSetsFolder(WorkflowModel::currentColorSpace());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Here four of the six filters write .txt, so the model needs the chosen one to know which
    // format is meant.
    QString selected;
    const QString path = ReplaceableSaveDialog::current()(
        this, tr("Save patch set"), folder + name + QStringLiteral(".pxf"),
        tr("Patch set files (*.pxf);;Cxf files (*.cxf);;Quorlen CGATS(*.txt);;"
           "Custom CGATS(*.txt);;Moldrin5 CGATS(*.txt);;"
           "Tab Delimited Text files (TDT) (*.txt)"),
        &selected);
    if (path.isEmpty())
        return;
    if (underWaitCursor([&] { return m_model->savePatchSet(path, selected); })) {
        // Drops just the last ending, so a set saved as press.v2.pxf is titled press.v2. The title
        // also becomes the name suggested at the next save.
        m_ui._titleLabel->setText(QFileInfo(path).completeBaseName());
        m_unsaved = false;
        emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
    } else {
        const QString text = tr("Unable to save patch set file."), reason = m_model->lastSaveError();
        showInformationMessage(QApplication::activeWindow(), tr("Error"),
                               withReason(text, reason), QMessageBox::Ok,
                               QMessageBox::Ok);
    }
}
