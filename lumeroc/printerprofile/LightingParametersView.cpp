/*
 * Builds a page of controls beside a spectrum plot and keeps both in step with a
 * LightingParametersModel. User choices enter through the combo box, slider and button slots,
 * which hand them to the model; its sgUpdateView signal leads to onUpdateView, which refreshes
 * plot and controls from the model's state. The connections to the model and the measurement
 * dialog exist only between a show and the following hide. A measurement is a mode held in
 * m_measuring: choosing the measuring type enters it and announces a lock through
 * sgMeasurementInProgress; a result, a cancel, another type or hiding the page leaves it. Loaded
 * documents and profiles end in showLoadResult, while text measurements only add curves.
 */
#include "LightingParametersView.h"

#include "AssetExtensions.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DeviceDisplayMeasurementBase.h"
#include "DeviceStatusControlBase.h"
#include "DravikStyleSliderWidget.h"
#include "FormWidgets.h"
#include "IlluminantLists.h"
#include "LightingInfo.h"
#include "LightingParametersModel.h"
#include "Logger.h"
#include "MainLog.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "PageBoxes.h"
#include "PageFileDialogs.h"
#include "ReflectionContainerWidget.h"
#include "SpectralCurvePlot.h"
#include "SpectrelIlluminant.h"
#include "Utilities.h"
#include "WaitCursorCall.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

// Item data role that carries the illuminant type code, so the activated handler reads the type
// from the item and not from its visible text.
constexpr int kTypeRole = Qt::UserRole + 1;

// One pair for all views: a chooser installed through the static setters also applies to views
// that already exist, because the pair is consulted at the moment a dialog is needed.
PageFileDialogs::Pair s_dialogs;

using formwidgets::imageLine;

// A caption on a page of the illuminant stack, with its help topic.
QLabel* pageCaption(const QString& text, const QString& name, const QString& help)
{
    // Created without a parent; the addWidget call in fillPage later gives it to the page, which
    // then deletes it.
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWhatsThis(help);
    return label;
}

QComboBox* pageCombo(const QString& name, const QString& help)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setWhatsThis(help);
    return box;
}

// The widgets side by side in the first row of a stack page's grid.
void fillPage(QWidget* page, std::initializer_list<QWidget*> widgets)
{
    // The cast is unchecked, so the page must already have a QGridLayout. The page lambda in
    // buildForm installs one before any call to this function.
    auto* grid = static_cast<QGridLayout*>(page->layout());
    // Columns follow the order of the list: {savedLabel, m_saved, m_remove} land in columns 0, 1
    // and 2 of row 0.
    int column = 0;
    for (QWidget* widget : widgets)
        grid->addWidget(widget, 0, column++);
}

} // namespace

LightingParametersView::FileChooser LightingParametersView::setSaveFileChooser(FileChooser chooser)
{
    return s_dialogs.replaceSave(std::move(chooser));
}

LightingParametersView::FileChooser LightingParametersView::setOpenFileChooser(FileChooser chooser)
{
    return s_dialogs.replaceOpen(std::move(chooser));
}

LightingParametersView::LightingParametersView(LightingParametersModel* model, int plotKind, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_title(tr("Default Lighting"))
{
    // Has no parent and must exist before setupChoiceLists fills it. The combo box does not take
    // ownership of a model set on it, so the destructor deletes this one.
    m_typeModel = new QStandardItemModel;
    // Creates the widgets that the rest of the constructor dereferences: m_reflection,
    // m_temperature and the combo boxes have to exist before setupChoiceLists runs.
    buildForm();
    m_plot = new SpectralCurvePlot(this);
    setObjectName(QStringLiteral("_lightingParametersView"));
    setupChoiceLists(plotKind);
    m_reflection->setWidget(m_plot);
    m_measureDialog = new SpectrelIlluminant(false, false);
    // The status panel is optional. When there is one, it moves out of the dialog into the
    // left-hand controls, while the dialog itself goes to the device page on the right.
    if (m_measureDialog->statusPanel())
        m_deviceStatus->layout()->addWidget(m_measureDialog->statusPanel());
    m_devicePage->layout()->addWidget(m_measureDialog);
    m_illuminantStack->setCurrentWidget(m_curvePage);
    // The slots are named in the pattern of QMetaObject::connectSlotsByName, but are connected by
    // hand here. Calling that function as well would run them twice per user action. QComboBox
    // sends activated only for a choice by the user, so onUpdateView can set the current rows
    // without triggering these slots.
    connect(m_cie, qOverload<int>(&QComboBox::activated), this, &LightingParametersView::on_cbCieIlluminants_activated);
    connect(m_temperature, &DravikStyleSliderWidget::dataChanged, this,
            &LightingParametersView::on_colorTempTss_dataChanged);
    connect(m_remove, &QPushButton::clicked, this, &LightingParametersView::on_removeMeasurementButton_clicked);
    connect(m_type, qOverload<int>(&QComboBox::activated), this,
            &LightingParametersView::on_cbIlluminantType_activated);
    connect(m_saved, qOverload<const QString&>(&QComboBox::activated), this,
            &LightingParametersView::on_cbAmbientMeasurements_activated);
    setAcceptDrops(true);
}

LightingParametersView::~LightingParametersView()
{
    // The dialog owns its status panel, which sits in this page's layout: both go before the page's
    // children.
    delete m_measureDialog;
    delete m_typeModel;
}

void LightingParametersView::buildForm()
{
    resize(887, 518);
    // The layout is installed on this widget at once, but its two halves are added at the very
    // end, after both are filled.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* control = new QWidget;
    control->setObjectName(QStringLiteral("_controlWidget"));
    // The controls keep this width; the curve area has the stretch factor, so extra window width
    // goes to the plot.
    control->setFixedWidth(450);
    control->setStyleSheet(QStringLiteral("setuppage"));
    control->setWhatsThis(QStringLiteral("lightingparameters"));
    auto* column = new QVBoxLayout(control);
    column->setContentsMargins(10, 10, 5, 0);

    auto* header = new QHBoxLayout;
    m_icon = new QLabel;
    m_icon->setObjectName(QStringLiteral("label_4"));
    m_icon->setFixedSize(25, 25);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/Lighting-Param-icon-16x16.png")));
    m_header = new QLabel(tr("Lighting"));
    m_header->setObjectName(QStringLiteral("_lightingParametersLabel"));
    m_header->setStyleSheet(QStringLiteral("headline"));
    m_header->setWhatsThis(QStringLiteral("lightingparameters"));
    QFont headerFont = m_header->font();
    headerFont.setBold(true);
    headerFont.setPointSize(13);
    m_header->setFont(headerFont);
    header->addWidget(m_icon);
    header->addWidget(m_header, 1);
    column->addLayout(header);
    column->addWidget(imageLine(QStringLiteral("line_3")));

    auto* ambient = new QPushButton(tr("Ambient light"));
    ambient->setObjectName(QStringLiteral("ambientLightButton"));
    ambient->setCheckable(true);
    ambient->setChecked(true);
    ambient->setFlat(true);
    QFont ambientFont = ambient->font();
    ambientFont.setBold(true);
    ambientFont.setPointSize(11);
    ambient->setFont(ambientFont);
    ambient->setStyleSheet(QStringLiteral("expandablebutton"));
    column->addWidget(ambient);

    m_type = new QComboBox;
    m_type->setObjectName(QStringLiteral("cbIlluminantType"));
    m_type->setMaxVisibleItems(20);
    column->addWidget(m_type);

    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    // Makes a page with an empty grid and adds it to m_stack, so m_stack must be created before
    // the first call. Pages are later selected by pointer, which leaves their order in the stack
    // without meaning.
    const auto page = [this](const QString& name) {
        auto* w = new QWidget;
        w->setObjectName(name);
        auto* grid = new QGridLayout(w);
        grid->setContentsMargins(0, 6, 0, 6);
        m_stack->addWidget(w);
        return w;
    };
    m_ciePage = page(QStringLiteral("ciePage"));
    QLabel* cieLabel = pageCaption(tr("CIE illuminant:"), QStringLiteral("label"), QStringLiteral("cieilluminant"));
    m_cie = pageCombo(QStringLiteral("cbCieIlluminants"), QStringLiteral("cieilluminant"));
    fillPage(m_ciePage, {cieLabel, m_cie});

    m_savedPage = page(QStringLiteral("saveMeasurementsPage"));
    QLabel* savedLabel =
        pageCaption(tr("Saved Measurements:"), QStringLiteral("label_2"), QStringLiteral("illuminantmeasurement"));
    m_saved = pageCombo(QStringLiteral("cbAmbientMeasurements"), QStringLiteral("illuminantmeasurement"));
    // Stands in only until the first onUpdateView, which clears the box and fills it with the
    // saved names.
    m_saved->addItem(tr("None"));
    m_remove = new QPushButton;
    m_remove->setObjectName(QStringLiteral("removeMeasurementButton"));
    m_remove->setFlat(true);
    m_remove->setFixedSize(22, 22);
    m_remove->setText(QStringLiteral("-"));
    m_remove->setStyleSheet(QStringLiteral("btn_minus"));
    fillPage(m_savedPage, {savedLabel, m_saved, m_remove});

    m_temperaturePage = page(QStringLiteral("colorTempPage"));
    QLabel* temperatureLabel =
        pageCaption(tr("Color temperature:"), QStringLiteral("label_3"), QStringLiteral("colortemperature"));
    m_temperature = new DravikStyleSliderWidget;
    m_temperature->setObjectName(QStringLiteral("colorTempTss"));
    m_temperature->setFocusPolicy(Qt::StrongFocus);
    m_temperature->setWhatsThis(QStringLiteral("colortemperature"));
    fillPage(m_temperaturePage, {temperatureLabel, m_temperature});

    m_deviceStatusPage = page(QStringLiteral("deviceStatusPage"));
    m_deviceStatus = new QWidget;
    m_deviceStatus->setObjectName(QStringLiteral("deviceStatusWidget"));
    m_deviceStatus->setMinimumSize(350, 100);
    // Installed on m_deviceStatus through the constructor argument and left empty; the view's
    // constructor fetches it with layout() to insert the dialog's status panel.
    new QVBoxLayout(m_deviceStatus);
    fillPage(m_deviceStatusPage, {m_deviceStatus});

    m_fromMeasurementPage = page(QStringLiteral("fromMeasurementPage"));
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("widget_2"));
    fillPage(m_fromMeasurementPage, {empty});
    m_stack->setCurrentWidget(m_deviceStatusPage);
    column->addWidget(m_stack);
    column->addWidget(imageLine(QStringLiteral("line_4")));
    column->addStretch(1);

    m_curveArea = new QWidget;
    m_curveArea->setObjectName(QStringLiteral("_blackCurveWidget"));
    m_curveArea->setMinimumWidth(300);
    auto* area = new QVBoxLayout(m_curveArea);
    area->setContentsMargins(30, 30, 30, 60);
    m_illuminantStack = new QStackedWidget;
    m_illuminantStack->setObjectName(QStringLiteral("illuminantStackedWidget"));
    m_illuminantStack->setStyleSheet(QStringLiteral("miniframe"));
    m_curvePage = new QWidget;
    m_curvePage->setObjectName(QStringLiteral("illuminantCurvePage"));
    auto* curveColumn = new QVBoxLayout(m_curvePage);
    auto* frame = new QFrame;
    m_plotFrame = frame;
    frame->setStyleSheet(QStringLiteral("miniframe"));
    auto* frameColumn = new QVBoxLayout(frame);
    // The left and right margins of 20 make up the 40 that resizeReflection subtracts from the
    // frame's width. Change both places together.
    frameColumn->setContentsMargins(20, 20, 20, 20);
    m_reflection = new ReflectionContainerWidget;
    m_reflection->setObjectName(QStringLiteral("_reflectionContainerWidget"));
    m_reflection->setFont(QFont(QStringLiteral("Arial"), 12));
    m_reflection->setMinimumSize(100, 100);
    frameColumn->addWidget(m_reflection, 1);
    curveColumn->addWidget(frame, 1);
    m_devicePage = new QWidget;
    m_devicePage->setObjectName(QStringLiteral("devicePage"));
    // Empty for now; the measurement dialog is added to it once it has been created.
    new QGridLayout(m_devicePage);
    m_illuminantStack->addWidget(m_curvePage);
    m_illuminantStack->addWidget(m_devicePage);
    area->addWidget(m_illuminantStack, 1);

    row->addWidget(control);
    row->addWidget(m_curveArea, 1);
}

void LightingParametersView::setupChoiceLists(int plotKind)
{
    m_plot->setSpectrumBackground(true);
    m_plot->setPlotType(plotKind, false);
    m_reflection->updateReflection();
    // The limits are set before the value, so 5000 is given to a slider whose range of 2500 to
    // 9500 already contains it.
    m_temperature->setLowerLimit(2500.0f);
    m_temperature->setUpperLimit(9500.0f);
    m_temperature->setData(5000.0f);
    m_cie->clear();
    const QMap<int, ViewingIlluminant>& standards = m_model->standardIlluminants();
    // The map key travels as item data, and on_cbCieIlluminants_activated and onUpdateView use it
    // to translate between row and illuminant code.
    for (auto it = standards.cbegin(); it != standards.cend(); ++it)
        m_cie->addItem(it.value().name(), it.key());
    const QMap<int, QString> types = illuminantTypeNames();
    for (auto it = types.cbegin(); it != types.cend(); ++it) {
        // This type is offered only once the model holds a measured spectrum;
        // updateIlluminantTypeRows adds it then.
        if (it.key() == IlluminantTypeFromMeasurement)
            continue;
        auto* item = new QStandardItem(it.value());
        item->setData(it.key(), kTypeRole);
        // The row number equals the type code, which onUpdateView relies on when it selects a row
        // by code. setItem extends the model as needed, so a gap in the codes leaves a row without
        // an item; code that walks the rows therefore checks for null.
        m_typeModel->setItem(it.key(), item);
    }
    m_type->setModel(m_typeModel);
    // Setting a filled model makes QComboBox select an entry by itself. Resetting to -1 afterwards
    // leaves the type open until onUpdateView reads it from the model.
    m_type->setCurrentIndex(-1);
}

// ---- showing and hiding

void LightingParametersView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (WorkflowModel::currentWorkflowType() == WorkflowPrinterProfileEasy) {
        m_icon->hide();
    } else {
        m_icon->show();
        m_header->setText(m_title);
    }
    // Changes the model signalled while the page was hidden were not received, so the view catches
    // up with its state before it listens again.
    onUpdateView();
    resizeReflection();
    connectSignals();
}

void LightingParametersView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    disconnectSignals();
}

void LightingParametersView::connectSignals()
{
    // A second show without a hide in between must not connect again, or each signal would run its
    // slot twice.
    if (m_connected)
        return;
    connect(m_model, &LightingParametersModel::sgUpdateView, this, &LightingParametersView::onUpdateView);
    connect(m_measureDialog, &DeviceDisplayMeasurementBase::sgSavedMeasurements, this,
            &LightingParametersView::onSavedMeasurements);
    // The lambdas pick the right onDone overload: a value means a kept measurement, a lone flag
    // means a cancelled one. Passing this as context lets disconnectSignals remove them together
    // with the ordinary connections.
    connect(m_measureDialog, &DeviceDisplayMeasurementBase::sgMeasurementKept, this,
            [this](KvCT::MeasuredColorValue& value, bool white) { onDone(value, white); });
    connect(m_measureDialog, &DeviceDisplayMeasurementBase::sgCancelled, this,
            [this](bool white) { onDone(white); });
    m_connected = true;
}

void LightingParametersView::disconnectSignals()
{
    // A hide before the first show has nothing to undo, and the device is left alone.
    if (!m_connected)
        return;
    // The pointer is cleared when the model is destroyed, and its connections went with it.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    disconnect(m_measureDialog, nullptr, this, nullptr);
    m_measureDialog->disconnectDevice();
    m_connected = false;
    // A measurement left by hiding the page must not leave the window locked.
    if (m_measuring) {
        m_measuring = false;
        m_illuminantStack->setCurrentWidget(m_curvePage);
        emit sgMeasurementInProgress(false);
    }
}

void LightingParametersView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resizeReflection();
}

void LightingParametersView::resizeReflection()
{
    // As wide as it is high, but never wider than its frame leaves room for.
    const int room = m_plotFrame->contentsRect().width() - 40;
    m_reflection->setFixedWidth(std::max(100, std::min(m_reflection->mainWidgetSize().height(), room)));
    m_reflection->updateReflection();
}

// ---- the model's state

void LightingParametersView::updateIlluminantTypeRows()
{
    // The row is added at the first update that finds a measured spectrum and is not taken out
    // again here.
    if (!m_model->hasMeasuredSpectrum())
        return;
    const QString name = illuminantTypeNames().value(IlluminantTypeFromMeasurement);
    // Runs on each update, so an existing row is looked for first; setting a new item would
    // replace the old one each time.
    for (int r = 0; r < m_typeModel->rowCount(); ++r)
        if (m_typeModel->item(r) && m_typeModel->item(r)->text() == name)
            return;
    auto* item = new QStandardItem(name);
    item->setData(int(IlluminantTypeFromMeasurement), kTypeRole);
    m_typeModel->setItem(IlluminantTypeFromMeasurement, item);
}

void LightingParametersView::showControlsPage(QWidget* page)
{
    // A stacked widget normally asks for the size of its largest page. Ignored makes the page
    // being left count as nothing, and Expanding lets the new one count again. This order also
    // works when both are the same page, which ends up Expanding.
    m_stack->currentWidget()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_stack->setCurrentWidget(page);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LightingParametersView::onUpdateView()
{
    m_header->setText(m_title);
    updateIlluminantTypeRows();
    m_remove->setEnabled(m_model->hasSeveralSavedMeasurements());
    // This also takes spectra from dropped text files off the plot. They stay in m_droppedSpectra
    // and are drawn again with the next text file.
    m_plot->clearCurves();
    m_reflection->updateReflection();
    plotSpectrum(m_model->lightingInfo()->spectrum().coordinates(), m_cie->currentText());

    const QStringList names = m_model->savedMeasurementNames();
    m_saved->clear();
    m_saved->addItems(names);
    // indexOf gives -1 when the current measurement is not in the list, which leaves the box
    // without a selection instead of on the first entry that addItems selected.
    m_saved->setCurrentIndex(names.indexOf(m_model->currentSavedMeasurement()));
    const QString savedName = illuminantTypeNames().value(IlluminantTypeSaved);
    for (int r = 0; r < m_typeModel->rowCount(); ++r)
        if (m_typeModel->item(r) && m_typeModel->item(r)->text() == savedName)
            m_typeModel->item(r)->setEnabled(!names.isEmpty());

    const int kind = m_model->illuminantKind();
    // The kind serves directly as a row number because setupChoiceLists put each type at the row
    // of its code. A negative kind selects nothing and, in the switch below, leaves the current
    // page in place.
    m_type->setCurrentIndex(kind >= 0 ? kind : -1);
    switch (kind) {
    case 0: {
        // findData returns -1 for a code that is not listed, which empties the selection.
        const int row = m_cie->findData(m_model->standardIlluminant());
        m_cie->setCurrentIndex(row);
        showControlsPage(m_ciePage);
        break;
    }
    case 1:
        m_temperature->setData(float(m_model->temperature()));
        showControlsPage(m_temperaturePage);
        break;
    case 2:
        // Kind 2 covers both saved and fresh measurements. It counts as saved only if the model
        // names a current saved measurement and the lighting's own name is in the list.
        if (m_model->currentSavedMeasurement().isEmpty() || !names.contains(m_model->lightingInfo()->name())) {
            // A measured spectrum that is no saved measurement.
            m_type->setCurrentIndex(m_typeModel->rowCount() > IlluminantTypeFromMeasurement ? IlluminantTypeFromMeasurement
                                                                                           : -1);
            showControlsPage(m_fromMeasurementPage);
        } else {
            showControlsPage(m_savedPage);
        }
        break;
    default:
        break;
    }
    // Comes after the page change, so the stack takes the size of the page now shown.
    m_stack->adjustSize();
}

void LightingParametersView::plotSpectrum(const QVector<double>& values, const QString& name)
{
    // Only spectra of exactly 36 values are drawn; an empty or differently sampled one leaves the
    // plot and its axis as they are.
    if (values.size() != 36)
        return;
    QVector<double> copy = values;
    for (double& v : copy) {
        // The maximum only grows, so curves already in the plot stay inside the axis: after a peak
        // of 80, a spectrum peaking at 50 leaves it at 80. Negative values are drawn as 0, on the
        // copy, and the caller's values stay untouched.
        m_yMaximum = std::max(m_yMaximum, v);
        v = std::max(0.0, v);
    }
    m_plot->setYAxisMaximum(m_yMaximum);
    m_plot->addCurve(copy, name);
    m_reflection->updateReflection();
}

// ---- the controls

void LightingParametersView::on_cbIlluminantType_activated(int index)
{
    // Whatever is chosen, the plot comes back first; only the measuring type replaces it with the
    // device page further down.
    m_illuminantStack->setCurrentWidget(m_curvePage);
    QStandardItem* item = m_typeModel->item(index);
    if (!item)
        return;
    const int type = item->data(kTypeRole).toInt();
    // Choosing another type abandons a running measurement. The device is released before the new
    // illuminant is set.
    if (type != IlluminantTypeMeasure && m_measuring) {
        m_measuring = false;
        m_measureDialog->disconnectDevice();
    }
    // Sent for each other type, whether or not a measurement was running, so receivers must accept
    // an unlock without a lock before it.
    if (type != IlluminantTypeMeasure)
        emit sgMeasurementInProgress(false);
    switch (type) {
    case IlluminantTypeStandard:
        // This choice and the next two reuse the slot of the matching control, so picking a type
        // applies that control's present value at once. With no standard illuminant selected, row
        // 0 is used. The controls page is not switched here; onUpdateView does that.
        on_cbCieIlluminants_activated(m_cie->currentIndex() >= 0 ? m_cie->currentIndex() : 0);
        break;
    case IlluminantTypeDaylight:
        on_colorTempTss_dataChanged(m_temperature->data());
        break;
    case IlluminantTypeSaved:
        // A type chosen without a selected measurement takes the first one in the list.
        if (m_saved->currentIndex() < 0 && !m_model->savedMeasurementNames().isEmpty())
            m_saved->setCurrentIndex(0);
        on_cbAmbientMeasurements_activated(m_saved->currentText());
        break;
    case IlluminantTypeMeasure:
        showControlsPage(m_deviceStatusPage);
        m_illuminantStack->setCurrentWidget(m_devicePage);
        m_stack->adjustSize();
        // The model is not touched: the old illuminant stays in force until onDone or
        // onSavedMeasurements delivers a new one. The flag is set before the device is connected,
        // so hiding the page from then on ends the measurement.
        m_measuring = true;
        m_measureDialog->connectDevice();
        emit sgMeasurementInProgress(true);
        break;
    case IlluminantTypeFromMeasurement:
        showControlsPage(m_fromMeasurementPage);
        m_model->useMeasuredSpectrum();
        break;
    default:
        break;
    }
    Utilities::processEvents();
    emit sgUpdateWhitePointValues();
}

void LightingParametersView::on_cbCieIlluminants_activated(int index)
{
    // A row outside the list, as with an empty box, yields an invalid QVariant. The check keeps
    // that from reaching the model as code 0.
    const QVariant code = m_cie->itemData(index);
    if (code.isValid())
        m_model->setStandardIlluminant(code.toInt());
    emit sgUpdateWhitePointValues();
}

void LightingParametersView::on_colorTempTss_dataChanged(float kelvin)
{
    m_model->setTemperature(double(kelvin));
    // The white point follows the temperature as it follows every other choice.
    emit sgUpdateWhitePointValues();
}

void LightingParametersView::on_cbAmbientMeasurements_activated(const QString& text)
{
    // The model is addressed by name and not by row, since onUpdateView refills the box from the
    // model's list.
    m_model->selectSavedMeasurement(text);
    emit sgUpdateWhitePointValues();
}

// Only the model is told; the box changes when onUpdateView refills it.
void LightingParametersView::on_removeMeasurementButton_clicked() { m_model->removeSavedMeasurement(m_saved->currentText()); }

void LightingParametersView::onIlluminantSaveAsFilename(QString illuminantFileName)
{
    m_model->selectSavedMeasurementFile(illuminantFileName);
}

// Only stored; the label shows it with the next onUpdateView or show.
void LightingParametersView::onSetLightingParametersTitleString(const QString& titleString) { m_title = titleString; }

// ---- measurements

void LightingParametersView::endMeasurement()
{
    m_illuminantStack->setCurrentWidget(m_curvePage);
    m_measuring = false;
    m_measureDialog->disconnectDevice();
    emit sgMeasurementInProgress(false);
    emit sgUpdateWhitePointValues();
}

void LightingParametersView::onSavedMeasurements(const QString& fileName, bool)
{
    // The model has to know the new illuminant before endMeasurement runs, because that announces
    // the changed white point. The overload of onDone that takes a value keeps the same order.
    onIlluminantSaveAsFilename(fileName);
    endMeasurement();
}

void LightingParametersView::onDone(const KvCT::MeasuredColorValue& mc, bool)
{
    m_model->setMeasuredIlluminant(mc);
    endMeasurement();
}

void LightingParametersView::onDone(bool)
{
    m_illuminantStack->setCurrentWidget(m_curvePage);
    // A cancel leaves the illuminant as it was, so no white point change is announced. The type
    // box still stands on measuring at this point, and this call puts it and the controls page
    // back to what the model holds.
    onUpdateView();
    m_measuring = false;
    m_measureDialog->disconnectDevice();
    emit sgMeasurementInProgress(false);
}

// ---- files

void LightingParametersView::onSaveButtonPressed(eWorkflowStep step)
{
    // Steps other than the lighting step are ignored, so the slot can be called with whichever
    // step is current.
    if (step != StepLightingParameters)
        return;
    // The proposal is built from the visible heading: "Booth A" becomes "Booth A" plus the
    // extension, inside the lighting parameters folder. An empty heading gives the translated
    // default name.
    const QString name =
        (m_header->text().isEmpty() ? tr("My lighting parameters") : m_header->text()) + lightingParametersExtension();
    const QString proposal = QDir(WorkspaceUtilities::lightingParametersFolder()).filePath(name);
    const QString filter = tr("Lighting Settings files (*%1)").arg(lightingParametersExtension());
    const QString path = s_dialogs.save(this, tr("Save Lighting Settings"), proposal, filter);
    // An empty path means that no file was chosen; nothing is written and no message appears.
    if (path.isEmpty())
        return;
    QString reason;
    // Only the writing is wrapped; the result is returned first and any message box is opened
    // afterwards. The reason is passed by pointer for the model to fill in and is joined to the
    // error text below.
    const bool saved = underWaitCursor([&] { return m_model->saveLightingParameters(path, &reason); });
    if (saved) {
        m_header->setText(QFileInfo(path).completeBaseName());
        emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
    } else {
        const QString text = tr("Unable to save Lighting Settings.");
        showInformationMessage(QApplication::activeWindow(), tr("Error"),
                               withReason(text, reason), QMessageBox::Ok,
                               QMessageBox::NoButton);
    }
}

void LightingParametersView::onImportButtonPressed(eWorkflowStep workflowStep)
{
    if (workflowStep != StepLightingParameters)
        return;
    const QString folder = WorkspaceUtilities::lightingParametersFolder();
    const QString filter = tr("Lighting Settings (*.lxf )");
    const QString path = s_dialogs.open(this, tr("Select Lighting Settings"), folder, filter);
    // Import takes the same path as a dropped document, so the chosen file is also copied into the
    // assets.
    if (!path.isEmpty())
        onLightingParametersDropped(path);
}

void LightingParametersView::onLoadInLightingParametersPage(const QString& filePath)
{
    // The extension decides the route, regardless of case. Files of any other kind are ignored
    // here, so a text measurement gets in only by a direct call to onLightingParametersDropped.
    if (filePath.endsWith(QLatin1String(".lxf"), Qt::CaseInsensitive))
        onLightingParametersDropped(filePath);
    else if (filePath.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
             filePath.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
        onIccProfileDropped(filePath);
}

void LightingParametersView::onLightingParametersDropped(const QString& fileName)
{
    if (fileName.endsWith(QLatin1String(".lxf"), Qt::CaseInsensitive)) {
        QString folder = WorkspaceUtilities::lightingParametersFolder();
        // The asset view is rebuilt only if the copy was made. Loading goes on either way and
        // reads the file from where it was dropped, not the copy.
        if (WorkspaceUtilities::copyIntoAssets(folder, fileName))
            emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
        OverrideCursor wait(Qt::WaitCursor);
        showLoadResult(m_model->loadLightingParameters(fileName), fileName);
        return;
    }
    // A text measurement: shown beside the spectra dropped before, the illuminant stays.
    m_plot->setSpectrumBackground(true);
    m_plot->setPlotType(2, false);
    KvCT::MeasuredColorValue measured(4, nullptr);
    if (!m_model->readMeasurementFromAscii(fileName, measured)) {
        mainLog()->error(LOG_HERE, QStringLiteral("LightingParametersView::onLightingParametersDropped(%1): File open "
                                                   "error.")
                                        .arg(fileName));
        return;
    }
    KvCT::ColorValue* color = nullptr;
    // The cast gives null when the value delivered is not a spectral one, so a failed request and
    // a colour without a spectrum share one exit. Both are only logged, while a spectrum that is
    // too short is reported to the user.
    const auto* spectrum = measured.colorValue(12, color) ? dynamic_cast<KvCT::SpectralColorValue*>(color) : nullptr;
    if (!spectrum) {
        mainLog()->error(LOG_HERE, QStringLiteral("LightingParametersView::onLightingParametersDropped(%1): No spectral "
                                                   "data.")
                                        .arg(fileName));
        return;
    }
    if (spectrum->coordinates().size() < 31) {
        showInformationMessage(QApplication::activeWindow(), tr("Error"),
                               tr("Unable to read illuminant data from %1").arg(QFileInfo(fileName).fileName()),
                               QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    m_plot->showUvOverlay(false);
    // With "/" as separator, "/data/booth.txt" has its last one at 5, and mid(6) leaves
    // "booth.txt". A name without a separator is used whole.
    const int cut = fileName.lastIndexOf(QDir::separator());
    m_plot->setTitle(cut >= 0 ? fileName.mid(cut + 1) : fileName);
    // Stored as a copy, because measured is local and ends with this call.
    m_droppedSpectra.push_back(*spectrum);
    // All dropped spectra are drawn, not just the newest, so those that onUpdateView cleared from
    // the plot return.
    for (const KvCT::SpectralColorValue& dropped : m_droppedSpectra)
        plotSpectrum(dropped.coordinates(), QString());
    m_reflection->updateReflection();
}

void LightingParametersView::onIccProfileDropped(const QString& fullfilePath)
{
    // A refused profile ends here, before the model is touched, so the current lighting and title
    // stay.
    if (!PageBoxes::acceptDroppedProfile(fullfilePath, int(WorkflowModel::currentColorSpace()),
                                         int(WorkflowModel::currentWorkflowType())))
        return;
    OverrideCursor wait(Qt::WaitCursor);
    showLoadResult(m_model->loadFromProfile(fullfilePath), fullfilePath);
}

void LightingParametersView::showLoadResult(bool ok, const QString& path)
{
    if (ok) {
        // completeBaseName cuts only the last extension: "Booth.v2.lxf" becomes "Booth.v2". The
        // title is stored because onUpdateView writes it to the label, and the label is set here
        // too, since an update during loading would still have used the old title.
        m_title = QFileInfo(path).completeBaseName();
        m_header->setText(m_title);
        emit sgUpdateWhitePointValues();
        emit sgRefreshAssetView(WorkflowModel::currentWorkflowType(), StepLightingParameters);
    } else {
        // After a failure the title keeps its former value and no signal is sent.
        showWarningMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                           tr("Failed to load %1 Lighting Settings file.").arg(QFileInfo(path).fileName()),
                           QMessageBox::Ok, QMessageBox::NoButton);
    }
}

// Each drag is accepted whatever it carries; the path is examined only in dropEvent, where other
// kinds of file have no effect.
void LightingParametersView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void LightingParametersView::dropEvent(QDropEvent* event)
{
    const QString path = PageFileDialogs::droppedPath(event);
    if (path.endsWith(QLatin1String(".lxf")))
        onLightingParametersDropped(path);
}
