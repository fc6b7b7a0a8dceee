/*
 * Lists the saved measurements of one display, loads one of them into the model's record and shows
 * its cells as numbers or in 3-D. onUpdateView fills the file list and loads its last entry
 * through onLoadFileDataChanged and loadFile; rebuildGrid then makes a new grid from the model's
 * cells. Both displays depend on the tolerances, grey level and results type held here: the grid
 * is handed them at each rebuild, while the 3-D view reads the tolerances through pointers and
 * gets the other two by setters. The tolerances come from the settings in the constructor and go
 * back there in the destructor.
 */
#include "DisplayUniformityResultsView.h"

#include "DisplayUniformityResult3DView.h"

#include "Cxf3PatchSetFile.h"
#include "Cxf3UniformityFile1_1.h"
#include "Customization.h"
#include "DisplayUniformityInfo.h"
#include "DisplayUniformityResultsModel.h"
#include "DravikStyleSliderWidget.h"
#include "GridWidget.h"
#include "KvShrinkWidget.h"
#include "MessageBoxes.h"
#include "ReflectionContainerWidget.h"
#include "ResourcePictures.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>

#include <algorithm>

#include <memory>

namespace {

// The two section buttons' folding picture, the reverse of the other pages' (foldingSectionIcon):
// the closing picture while checked, the section open. It comes through the program's pixmap
// cache (addPicture), so the form does not say it.
void giveSectionIcons(const Ui::DisplayUniformityResultsForm& form)
{
    QIcon icon;
    addPicture(icon, QStringLiteral(":/Expert close.png"), QIcon::Normal, QIcon::On);
    addPicture(icon, QStringLiteral(":/Expert open.png"), QIcon::Normal, QIcon::Off);
    form._selectMeasurementButton->setIcon(icon);
    form._advancedSettingsButton->setIcon(icon);
}

// One tolerance: where it is kept in the settings, the value used when nothing is stored yet, and
// the range and decimals of its slider. A decimals value of 0 means that the slider's own number
// format is left alone.
struct Threshold
{
    const char* key;
    double fallback;
    float lower, upper;
    int decimals;
};

constexpr Threshold kLuminance{"UniformityThresholdDeltaL", 75, 1, 500, 0};
constexpr Threshold kTemperature{"UniformityThresholdDeltaT", 250, 1, 1000, 0};
// The lower limit 0.0001 is the smallest step that four decimals can show.
constexpr Threshold kUV{"UniformityThresholdDeltaUV", 0.01, 0.0001f, 1, 4};

// Each call opens the store anew under the same organization and application names, so what the
// destructor writes is what the next constructor reads.
std::unique_ptr<QSettings> settings()
{
    return std::make_unique<QSettings>(Customization::instance()->organizationName(),
                                       Customization::instance()->applicationName());
}

// Prepares one slider and returns its starting value. The limits are set before the value so that
// the value meets the right range. The returned number is the double from the settings, while the
// slider gets it as a float.
double readThreshold(DravikStyleSliderWidget* editor, const Threshold& t)
{
    if (t.decimals)
        editor->setNumDecimal(t.decimals);
    editor->setLowerLimit(t.lower);
    editor->setUpperLimit(t.upper);
    const double value = settings()->value(QLatin1String(t.key), t.fallback).toDouble();
    editor->setData(float(value));
    return value;
}

// Pairs a quantity with its difference type, as the grid shows both in a cell. A type other than
// the two named cases gives the luminance pair.
QList<int> valueTypesFor(int resultsType)
{
    switch (resultsType) {
    case ColorTemperature: return {ColorTemperature, ColorTemperatureDelta};
    case UVPrime: return {UVPrime, UVPrimeDelta};
    default: return {Luminance, LuminanceDelta};
    }
}

} // namespace

DisplayUniformityResultsView::DisplayUniformityResultsView(DisplayUniformityResultsModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    m_form.setupUi(this);
    giveSectionIcons(m_form);
    connect(m_form._dataGridButton, &QPushButton::toggled, this,
            &DisplayUniformityResultsView::on__dataGridButton_toggled);
    connect(m_form._dataGrid3DButton, &QPushButton::toggled, this,
            &DisplayUniformityResultsView::on__dataGrid3DButton_toggled);
    connect(m_form._cbGreyLevels, qOverload<int>(&QComboBox::activated), this,
            &DisplayUniformityResultsView::on__cbGreyLevels_activated);
    connect(m_form._cbResultsType, qOverload<int>(&QComboBox::activated), this,
            &DisplayUniformityResultsView::on__cbResultsType_activated);
    m_form.lblDataAnalysisIcon->setPixmap(
        QPixmap(Customization::instance()->imageFolder() + QStringLiteral("workflowbuttons/IconQAReport.png")));
    // The casts give the list one element type; without them the mixed widget classes could not
    // form an initializer list.
    for (QWidget* w : {static_cast<QWidget*>(m_form._selectMeasurementLine), static_cast<QWidget*>(m_form._selectMeasurementWidget),
                       static_cast<QWidget*>(m_form._selectMeasurementButton), static_cast<QWidget*>(m_form._dateTimeLabel),
                       static_cast<QWidget*>(m_form._trendViewButton), static_cast<QWidget*>(m_form._dataGrid3DButton)})
        w->hide();
    // The sliders are filled before their dataChanged signals are connected further down, so
    // restoring the values does not run the threshold slots.
    m_luminanceThreshold = readThreshold(m_form._deltaLThresholdSlider, kLuminance);
    m_temperatureThreshold = readThreshold(m_form._deltaTThresholdSlider, kTemperature);
    m_uvThreshold = readThreshold(m_form._deltaUVThresholdSlider, kUV);
    // Only the slider and its caption depend on the edition. The u'v' tolerance is still read,
    // handed to the grid and stored when they are hidden.
    m_form._deltaUVThresholdSlider->setVisible(Customization::editionSwitchA());
    m_form.label_3->setVisible(Customization::editionSwitchA());
    setObjectName(QStringLiteral("_displayUniformityResultsView"));
    connect(m_model, &DisplayUniformityResultsModel::sgUpdateView, this, &DisplayUniformityResultsView::onUpdateView);
    connect(m_form._deltaLThresholdSlider, &DravikStyleSliderWidget::dataChanged, this,
            &DisplayUniformityResultsView::onDeltaLThresholdChanged);
    connect(m_form._deltaTThresholdSlider, &DravikStyleSliderWidget::dataChanged, this,
            &DisplayUniformityResultsView::onDeltaTThresholdChanged);
    connect(m_form._deltaUVThresholdSlider, &DravikStyleSliderWidget::dataChanged, this,
            &DisplayUniformityResultsView::onDeltaUVThresholdChanged);
    // The slider counts documents from 1 and m_files from 0: position 3 loads m_files[2]. Position
    // 0, used for an empty list, becomes -1, which onLoadFileDataChanged refuses.
    connect(m_form._loadFileTss, &DravikStyleSliderWidget::dataChanged, this,
            [this](float position) { onLoadFileDataChanged(int(position) - 1); });
    m_form._stackedWidget->setCurrentWidget(m_form._dataGridPage);
    DisplayUniformityResult3DView* view = m_form._dataGrid3DView;
    view->setResultsModel(m_model);
    // The view gets the addresses of these members, not their values. A threshold slot therefore
    // has to write the member before it asks the view to repaint.
    view->luminanceTolerance = &m_luminanceThreshold;
    view->temperatureTolerance = &m_temperatureThreshold;
    view->uvTolerance = &m_uvThreshold;
    m_form._cbGreyLevels->clear();
    const QMap<int, QString> levels = DisplayUniformityInfo::greyLevelNames();
    // The map's key travels as item data, so the slots can turn a combo row back into the key.
    // Rows follow the key order of QMap.
    for (auto it = levels.cbegin(); it != levels.cend(); ++it)
        m_form._cbGreyLevels->addItem(it.value(), it.key());
    m_form._cbResultsType->clear();
    const QMap<int, QString> types = DisplayUniformityInfo::resultTypeNames();
    for (auto it = types.cbegin(); it != types.cend(); ++it)
        m_form._cbResultsType->addItem(it.value(), it.key());
    m_form._cbGreyLevels->setCurrentIndex(0);
    m_form._cbResultsType->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the value types for the first showing have to be
    // set by hand.
    m_valueTypes = valueTypesFor(0);
}

// The tolerances are stored here and nowhere else in this class; a change made on a slider reaches
// the settings when the page is destroyed.
DisplayUniformityResultsView::~DisplayUniformityResultsView()
{
    const std::unique_ptr<QSettings> s = settings();
    s->setValue(QLatin1String(kLuminance.key), m_luminanceThreshold);
    s->setValue(QLatin1String(kTemperature.key), m_temperatureThreshold);
    s->setValue(QLatin1String(kUV.key), m_uvThreshold);
}

// Each show event reads the folder again and goes to the last document, even if the user had
// picked an earlier one before. The model pointer is tested because it turns null when the model
// is destroyed.
void DisplayUniformityResultsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_model)
        onUpdateView();
}

void DisplayUniformityResultsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Keeps the curve container no wider than it is high and 30 pixels narrower than the stack. With a
// height of 600 and a stack width of 500 the width becomes 470; with a height of 400 and a width
// of 900 it is 400. A stack narrower than 30 pixels gives 0 instead of a negative width.
void DisplayUniformityResultsView::relayout()
{
    const int side = std::min(m_form._reflectionContainerWidgetCurve->height(), m_form._stackedWidget->width() - 30);
    m_form._reflectionContainerWidgetCurve->setFixedWidth(std::max(0, side));
}

// Needs a live model, which showEvent checks and the model's own signal implies.
void DisplayUniformityResultsView::onUpdateView()
{
    m_form._displayNameLabel->setText(m_model->displayTitle());
    const int n = m_model->gridSize();
    // The display's documents of this grid size; their names carry the display's name as the
    // document wrote it, then the date and time, so name order is time order.
    const QString part = Cxf3UniformityFile1_1::fileNamePart(m_model->displayName());
    m_files.clear();
    const QStringList all = QDir(WorkspaceUtilities::displayUniformityMeasurementsFile(n))
                                .entryList({QStringLiteral("*.duxf")}, QDir::Files, QDir::Name);
    for (const QString& name : all)
        if (name.contains(part, Qt::CaseSensitive))
            m_files << name;
    if (!m_files.isEmpty()) {
        m_form._loadFileTss->setLowerLimit(1);
        m_form._loadFileTss->setUpperLimit(float(m_files.size()));
        // The slider is set silently and the document is loaded by the direct call below, so it is
        // read once and also when the slider already stood at this position. With five documents
        // the limits are 1 and 5, the slider shows 5 and index 4 is loaded.
        const QSignalBlocker quiet(m_form._loadFileTss);
        m_form._loadFileTss->setData(float(m_files.size()));
        onLoadFileDataChanged(m_files.size() - 1);
    } else {
        m_form._loadFileTss->setLowerLimit(0);
        m_form._loadFileTss->setUpperLimit(0);
    }
    m_form._dataGrid3DView->setGridSize(n);
    // Needed although a successful load has already built the grid: with no document, or after a
    // failed load, the cells already in the record still have to be shown.
    rebuildGrid();
    relayout();
    m_form._dataGrid3DView->rebuild();
}

// Takes a zero-based index into m_files. An index outside the list or a failed load leaves the
// grid and both labels unchanged.
void DisplayUniformityResultsView::onLoadFileDataChanged(int lastIndex)
{
    if (lastIndex < 0 || lastIndex >= m_files.size())
        return;
    // Folder and name are joined without a separator, so the folder path has to end with one.
    const QString path = WorkspaceUtilities::displayUniformityMeasurementsFile(m_model->gridSize()) + m_files[lastIndex];
    if (!loadFile(path))
        return;
    rebuildGrid();
    // This is the creation time the file system reports, not the time in the file name. Where none
    // is recorded the date is invalid and the label becomes empty.
    m_form._dateTimeLabel->setText(QFileInfo(path).birthTime().toString(Qt::TextDate));
    m_form._displayNameLabel->setText(m_model->displayTitle());
}

// Returns true once the record holds the new cells. A missing file gives false without a message
// or a signal; a file that exists but cannot be read gives a message and sends the workflow step
// as not green.
bool DisplayUniformityResultsView::loadFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    DisplayUniformityInfo* record = m_model->record();
    const int n = record->gridDimension();
    // Read into a scratch run; the shared record changes only when all of it was read.
    DisplayUniformityInfo scratch;
    // The scratch run takes over grid size and display name before loading, so that the document
    // is read against the same setup as the shared record.
    scratch.setGridSize(n);
    scratch.displayName = record->displayName;
    int code = 0;
    std::unique_ptr<Cxf3UniformityFile1_1> document(Cxf3UniformityFile1_1::openForRead(path, code));
    const bool loaded = document && document->loadAssetFile(path, scratch);
    document.reset();
    if (loaded) {
        QList<QMap<int, KvCT::Patch>> cells = scratch.positions();
        for (int i = 0; i < cells.size(); ++i)
            for (auto it = cells[i].begin(); it != cells[i].end(); ++it) {
                // The location is derived anew from the cell's place in the list, row by row. With
                // n = 5, cell 7 gets row 1 and column 2, both counted from 0, while the page is 1.
                KvCT::PatchLocation at = it->location();
                at.setPage(1);
                at.setRow(i / n);
                at.setColumn(i % n);
                it->setLocation(at);
            }
        record->cells() = cells;
    } else {
        showInformationMessage(QApplication::activeWindow(), tr("Error"), tr("Unable to load the measurements."),
                               QMessageBox::Ok, QMessageBox::Ok);
    }
    emit sgWorkflowStepSetGreen(StepDisplayUniformityMeasurement, loaded);
    return loaded;
}

// Replaces the whole grid widget instead of updating it. With no cells it returns first, so a grid
// already there stays.
void DisplayUniformityResultsView::rebuildGrid()
{
    if (m_model->cells().isEmpty())
        return;
    // Deleting the widget also takes it out of its parent's layout, so the addWidget below does
    // not pile up old grids.
    delete m_grid;
    // The grid gets a pointer to the model's cells, so they have to outlive it.
    m_grid = new GridWidget(m_form._measurementGridWidget, &m_model->cells());
    m_grid->setValueTypes(m_valueTypes);
    m_grid->setGreyLevel(m_greyLevel);
    // The tolerances are taken from the sliders, not from the members. The casts to int drop a
    // fraction: 75.9 becomes 75. All setters run before buildGrid.
    m_grid->setLuminanceTolerance(int(m_form._deltaLThresholdSlider->data()));
    m_grid->setColorTemperatureTolerance(int(m_form._deltaTThresholdSlider->data()));
    m_grid->setUVTolerance(double(m_form._deltaUVThresholdSlider->data()));
    m_grid->buildGrid();
    m_form._measurementGridWidget->layout()->addWidget(m_grid);
}

// The new value goes to the member first, because the 3-D view reads it there; a repaint is enough
// for it, while the grid is built again.
void DisplayUniformityResultsView::onDeltaLThresholdChanged(float value)
{
    m_luminanceThreshold = double(value);
    rebuildGrid();
    m_form._dataGrid3DView->update();
}

void DisplayUniformityResultsView::onDeltaTThresholdChanged(float value)
{
    m_temperatureThreshold = double(value);
    rebuildGrid();
    m_form._dataGrid3DView->update();
}

void DisplayUniformityResultsView::onDeltaUVThresholdChanged(float value)
{
    m_uvThreshold = double(value);
    rebuildGrid();
    m_form._dataGrid3DView->update();
}

// The two button slots call each other through setChecked. This ends by itself, as toggled is
// emitted only on a real change: checking the 3-D button unchecks this one, whose slot then finds
// the 3-D button already checked.
void DisplayUniformityResultsView::on__dataGridButton_toggled(bool checked)
{
    m_displayMode = checked ? 0 : 1;
    m_form._stackedWidget->setCurrentWidget(checked ? m_form._dataGridPage : m_form._dataGrid3DPage);
    m_form._dataGridButton2->setChecked(checked);
    m_form._dataGrid3DButton->setChecked(!checked);
}

void DisplayUniformityResultsView::on__dataGrid3DButton_toggled(bool checked)
{
    m_displayMode = checked ? 1 : 0;
    m_form._stackedWidget->setCurrentWidget(checked ? m_form._dataGrid3DPage : m_form._dataGridPage);
    m_form._dataGridButton->setChecked(!checked);
    m_form._dataGridButton2->setChecked(!checked);
    // While the grid is in front the combo slots do not touch the 3-D view, so it has to catch up
    // with the grey level and quantity here.
    if (checked)
        rebuild3D();
}

// Hands over the current choices before rebuild(), then asks for a repaint.
void DisplayUniformityResultsView::rebuild3D()
{
    DisplayUniformityResult3DView* view = m_form._dataGrid3DView;
    view->setQuantity(m_resultsType);
    view->setGreyLevel(m_greyLevel);
    view->rebuild();
    view->update();
}

void DisplayUniformityResultsView::on__cbGreyLevels_activated(int index)
{
    // The item data holds the grey level key; the row number may differ from it.
    m_greyLevel = m_form._cbGreyLevels->itemData(index).toInt();
    rebuildGrid();
    if (m_displayMode == 1)
        rebuild3D();
}

void DisplayUniformityResultsView::on__cbResultsType_activated(int index)
{
    m_resultsType = m_form._cbResultsType->itemData(index).toInt();
    m_valueTypes = valueTypesFor(m_resultsType);
    rebuildGrid();
    if (m_displayMode == 1) {
        // Unlike a new grey level, a new quantity needs no rebuild() of the view, just the setter
        // and a repaint.
        m_form._dataGrid3DView->setQuantity(m_resultsType);
        m_form._dataGrid3DView->update();
    }
}
