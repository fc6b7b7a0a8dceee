/*
 * Builds the OBC page in code and keeps three things in step: the controls, the model's OBC record
 * and the chart scene. A choice in a combo or a click on a letter in the scene is written to the
 * model; the model's signals come back to redraw the scene first and refresh the controls after
 * it. Measurement files and profiles arrive by drop or import, are opened here and handed to the
 * model, and the outcome is reported as green or cleared workflow steps. Saving and printing ask
 * the model for page files. The scene object is replaced when the page is shown or the chart type
 * changes, so m_scene must be read afresh at each use.
 */
#include "OBCParametersView.h"

#include "AssetExtensions.h"
#include "ChartColorSpaces.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "Cxf3OBCParametersFile.h"
#include "Exception.h"
#include "Folders.h"
#include "FormWidgets.h"
#include "Logger.h"
#include "MainLog.h"
#include "MeasurementModel.h"
#include "MessageBoxes.h"
#include "OBCParametersModel.h"
#include "OverrideCursor.h"
#include "PageBoxes.h"
#include "PageFileDialogs.h"
#include "ReflectionContainerWidget.h"
#include "ReplaceableFunction.h"
#include "ResourcePictures.h"
#include "TestCharPrint.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {


// One pair of file dialogs at file scope, shared by the views: a chooser set through the static
// setters below applies to them together.
PageFileDialogs::Pair s_dialogs;
using ReplaceablePagePrinter = ReplaceableFunction<OBCParametersView::PagePrinter, &OBCParametersView::setPagePrinter>;

// A document whose version could not be read: the reader's message (the file, why) in the page's box.
void tellUnreadable(const QString& failure)
{
    // An empty text means there is nothing to report, so callers can pass the reader's message on
    // after an open without testing it.
    if (!failure.isEmpty())
        showCriticalMessage(QApplication::activeWindow(), QString(), failure, QMessageBox::Ok);
}

QFrame* line(const QString& name)
{
    QFrame* frame = formwidgets::imageLine(name);
    frame->setFixedHeight(10);
    return frame;
}

QPushButton* sectionButton(const QString& name, const QString& text, const QString& help)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setCheckable(true);
    // The button starts checked because its section starts visible; the first click therefore
    // delivers false and hides the section.
    button->setChecked(true);
    button->setFlat(true);
    QFont font = button->font();
    font.setBold(true);
    font.setPointSize(11);
    button->setFont(font);
    button->setIcon(formwidgets::foldingIcon());
    button->setStyleSheet(QStringLiteral("expandablebutton"));
    button->setWhatsThis(help);
    button->setMouseTracking(true);
    return button;
}

QLabel* caption(const QString& name, const QString& text, const QString& help = QString())
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    if (!help.isEmpty()) {
        label->setWhatsThis(help);
        // Mouse tracking makes the label receive move events without a pressed button; it is
        // switched on just for captions that carry a help key.
        label->setMouseTracking(true);
    }
    return label;
}

// A widget of that name with a box layout of those margins.
template <class Box>
QWidget* boxed(const QString& name, Box*& box, int left, int top, int right, int bottom)
{
    // The kind of layout follows from the pointer passed in: a QVBoxLayout pointer gives a column,
    // a QHBoxLayout pointer a row. The widget has no parent yet and gets one when it is added to a
    // layout that is installed on a widget.
    auto* widget = new QWidget;
    widget->setObjectName(name);
    box = new Box(widget);
    box->setContentsMargins(left, top, right, bottom);
    return widget;
}

// A flat button of the bar under the chart.
QPushButton* barButton(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFlat(true);
    button->setMinimumWidth(100);
    button->setStyleSheet(QStringLiteral("mac_btn_single"));
    return button;
}

// A folding section's body: a widget of that name with its grid.
QWidget* sectionBody(const QString& name, QGridLayout*& grid)
{
    auto* body = new QWidget;
    body->setObjectName(name);
    grid = new QGridLayout(body);
    return body;
}

// A section down the column: its button, its body and the line under it.
void addSection(QVBoxLayout* column, QPushButton* button, QWidget* body, const QString& lineName)
{
    column->addWidget(button);
    column->addWidget(body);
    column->addWidget(line(lineName));
}

// The caption of a section's first column, as wide as the other pages' row labels.
QLabel* rowCaption(const QString& name, const QString& text, const QString& help)
{
    QLabel* label = caption(name, text, help);
    label->setMinimumWidth(180);
    return label;
}

QString applicationName() { return Customization::instance()->applicationName(); }

void information(const QString& title, const QString& text)
{
    showInformationMessage(QApplication::activeWindow(), title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace

OBCParametersView::FileChooser OBCParametersView::setSaveFileChooser(FileChooser chooser)
{
    return s_dialogs.replaceSave(std::move(chooser));
}

OBCParametersView::FileChooser OBCParametersView::setOpenFileChooser(FileChooser chooser)
{
    return s_dialogs.replaceOpen(std::move(chooser));
}

OBCParametersView::PagePrinter OBCParametersView::setPagePrinter(PagePrinter printer)
{
    // While no printer is set here, on__btnPrint_clicked uses the page's own TestCharPrint.
    return ReplaceablePagePrinter::replace(std::move(printer));
}

// The parent argument is unnamed and unused: the view starts without a parent, so its creator has
// to place it in a layout or delete it.
OBCParametersView::OBCParametersView(MeasurementModel* measurementModel, OBCParametersModel* model, QWidget*)
    : QWidget(nullptr)
    , m_model(model)
    , m_measurementModel(measurementModel)
{
    // The form comes first because the connections below need the member widgets it creates.
    buildForm();
    connect(m_highGloss, &QRadioButton::clicked, this, &OBCParametersView::on__highGlossRadioButton_clicked);
    connect(m_matte, &QRadioButton::clicked, this, &OBCParametersView::on__matteRadioButton_clicked);
    // activated is sent for a choice by the user, not for setCurrentIndex, so code that updates a
    // combo does not re-enter these slots. The overload has to be picked by type where the signal
    // exists for both index and text.
    connect(m_grayChartType, qOverload<int>(&QComboBox::activated), this,
            &OBCParametersView::on__grayChartTypeComboBox_activated);
    connect(m_generate, &QPushButton::clicked, this, &OBCParametersView::on__generateGreyChartButton_clicked);
    connect(m_print, &QPushButton::clicked, this, &OBCParametersView::on__btnPrint_clicked);
    connect(m_saveAs, &QPushButton::clicked, this, &OBCParametersView::on__btnSaveAs_clicked);
    using StandardSlot = void (OBCParametersView::*)(int);
    // The order is that of m_standards: column 0 is N8, 1 is N65, 2 is N5 and 3 is N35. The same
    // numbers are used by setMatchingIndex and by the scene.
    const StandardSlot standardSlots[4] = {&OBCParametersView::on__N8ComboBox_activated,
                                           &OBCParametersView::on__N65ComboBox_activated,
                                           &OBCParametersView::on__N5ComboBox_activated,
                                           &OBCParametersView::on__N35ComboBox_activated};
    for (int i = 0; i < 4; ++i)
        connect(m_standards[i], qOverload<int>(&QComboBox::activated), this, standardSlots[i]);
    m_chartView = new QGraphicsView(this);
    m_chartView->setBackgroundBrush(QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
    m_chartView->setLineWidth(0);
    m_chartView->setFrameShape(QFrame::NoFrame);
    m_chartView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chartView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setObjectName(QStringLiteral("_obcParametersView"));
    m_chartPrinter = std::make_unique<TestCharPrint>();
    // This first scene gives resize events and model signals something to draw on before the page
    // is shown; showEvent replaces it with one that fits the chart type in the record.
    m_scene = new OBCTestChartScene(m_chartView);
    m_chartView->setScene(m_scene);
    m_reflection->setWidget(m_chartView);
    for (QComboBox* combo : m_standards)
        combo->setCurrentIndex(0);
    // Stays disabled until updateControls or showEvent has asked the model whether the chart has
    // what a generation needs.
    m_generate->setEnabled(false);

    connect(m_model, &OBCParametersModel::sgOBCGreyChartThreadFinished, this,
            &OBCParametersView::onOBCGreyChartThreadFinished);
    connect(m_scene, &OBCTestChartScene::sgGrayPatchLetterClicked, this, &OBCParametersView::onGrayPatchLetterClicked);
    connect(m_model, &OBCParametersModel::sgUpdateView, this, &OBCParametersView::onUpdateView);
    // The view listens to its own four signals so that a change of chart type can replay the
    // matched rows through the slots that serve a choice by the user.
    connect(this, &OBCParametersView::sgSetN8Index, this, &OBCParametersView::on__N8ComboBox_activated);
    connect(this, &OBCParametersView::sgSetN65Index, this, &OBCParametersView::on__N65ComboBox_activated);
    connect(this, &OBCParametersView::sgSetN5Index, this, &OBCParametersView::on__N5ComboBox_activated);
    connect(this, &OBCParametersView::sgSetN35Index, this, &OBCParametersView::on__N35ComboBox_activated);
    setAcceptDrops(true);
}

OBCParametersView::~OBCParametersView() = default;

// Creates the widget tree: a control column of fixed width on the left and the chart area on the
// right. Members are kept for the widgets that other methods touch, the rest is reachable by
// object name. Signals are connected in the constructor, except for the folding of the sections at
// the end.
void OBCParametersView::buildForm()
{
    setMinimumSize(640, 0);
    setMaximumSize(4800, 2800);
    resize(840, 587);
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("setuppage"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    QWidget* control = boxed(QStringLiteral("_controlWidget"), column, 10, 10, 5, 0);
    control->setFixedWidth(450);

    auto* header = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("label_4"));
    icon->setMaximumSize(25, 25);
    icon->setPixmap(QPixmap(QStringLiteral(":/UV-settings-icon-16x16.png")));
    m_title = new QLabel(tr("UV test chart"));
    m_title->setObjectName(QStringLiteral("_obcParametersLabel"));
    m_title->setFixedHeight(26);
    m_title->setStyleSheet(QStringLiteral("headline"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(13);
    m_title->setFont(titleFont);
    auto* loaded = new QLabel;
    loaded->setObjectName(QStringLiteral("fileLoadedLabel"));
    header->addWidget(icon);
    header->addWidget(m_title, 1);
    header->addWidget(loaded);
    column->addLayout(header);
    column->addWidget(line(QStringLiteral("_ultraVioletLineFrame")));

    // Basic information.
    QPushButton* basicButton =
        sectionButton(QStringLiteral("basicConditionsButton"), tr("Basic information"), QStringLiteral("basicconditions"));
    QGridLayout* basicGrid = nullptr;
    QWidget* basic = sectionBody(QStringLiteral("basicConditionsWidget"), basicGrid);
    QLabel* printerCaption = rowCaption(QStringLiteral("label_15"), tr("Printer:"), QStringLiteral("basicconditions"));
    m_printerName = caption(QStringLiteral("_lblPrinterName"), tr("None"), QStringLiteral("basicconditions"));
    m_printerName->setStyleSheet(QStringLiteral("datalabel"));
    QLabel* paperCaption = rowCaption(QStringLiteral("label_16"), tr("Paper:"), QStringLiteral("basicconditions"));
    m_paperName = caption(QStringLiteral("_lblPaperName"), tr("None"), QStringLiteral("basicconditions"));
    m_paperName->setStyleSheet(QStringLiteral("datalabel"));
    basicGrid->addWidget(printerCaption, 0, 0);
    basicGrid->addWidget(m_printerName, 0, 1);
    basicGrid->addWidget(paperCaption, 1, 0);
    basicGrid->addWidget(m_paperName, 1, 1);
    addSection(column, basicButton, basic, QStringLiteral("basicConditionLine"));

    // Paper gloss.
    QPushButton* glossButton = sectionButton(QStringLiteral("glossLevelButton"), tr("Paper gloss"),
                                             QStringLiteral("glosslevelofprintingsubstrate"));
    QGridLayout* glossGrid = nullptr;
    QWidget* gloss = sectionBody(QStringLiteral("glossLevelWidget"), glossGrid);
    // Both radio buttons are children of the same widget, which makes Qt treat them as an
    // exclusive pair: checking one clears the other.
    m_matte = new QRadioButton(gloss);
    m_matte->setObjectName(QStringLiteral("_matteRadioButton"));
    m_matte->setWhatsThis(QStringLiteral("glosslevelofprintingsubstrate"));
    m_highGloss = new QRadioButton(gloss);
    m_highGloss->setObjectName(QStringLiteral("_highGlossRadioButton"));
    m_highGloss->setWhatsThis(QStringLiteral("glosslevelofprintingsubstrate"));
    // High gloss is the initial choice and stands for gloss level 0, the level for which
    // updateControls checks this button.
    m_highGloss->setChecked(true);
    m_generate = new QPushButton(tr("Generate gray chart"));
    m_generate->setObjectName(QStringLiteral("_generateGreyChartButton"));
    m_generate->setFlat(true);
    m_generate->setFixedHeight(22);
    m_generate->setMinimumWidth(160);
    m_generate->setStyleSheet(QStringLiteral("btn_workflow"));
    m_generate->setWhatsThis(QStringLiteral("glosslevelofprintingsubstrate"));
    glossGrid->addWidget(caption(QStringLiteral("lblMattePapper"), tr("Matte paper:"),
                                 QStringLiteral("glosslevelofprintingsubstrate")),
                         0, 0);
    glossGrid->addWidget(m_matte, 0, 1);
    glossGrid->addWidget(caption(QStringLiteral("label_20"), tr("Glossy paper:"),
                                 QStringLiteral("glosslevelofprintingsubstrate")),
                         1, 0);
    glossGrid->addWidget(m_highGloss, 1, 1);
    glossGrid->addWidget(m_generate, 2, 0, 1, 2);
    addSection(column, glossButton, gloss, QStringLiteral("glossLevelLine"));

    // UV correction values.
    QPushButton* uvButton =
        sectionButton(QStringLiteral("uvConditionButton"), tr("UV correction values"), QStringLiteral("uvconditions"));
    QGridLayout* uvGrid = nullptr;
    QWidget* uv = sectionBody(QStringLiteral("uvConditionWidget"), uvGrid);
    QLabel* referenceCaption =
        rowCaption(QStringLiteral("label_17"), tr("Reference Standard :"), QStringLiteral("basicconditions"));
    m_grayChartType = new QComboBox;
    m_grayChartType->setObjectName(QStringLiteral("_grayChartTypeComboBox"));
    m_grayChartType->setMinimumWidth(75);
    // The position of an entry is the chart type itself: the index goes unchanged to
    // setGrayChartType, and 1 selects the other scene class in createGrayChartScene. A new entry
    // put in front would shift the meaning of stored types.
    m_grayChartType->addItems({tr("OBC Standards"), tr("Tintgrid PROOF")});
    uvGrid->addWidget(referenceCaption, 0, 0, 1, 2);
    uvGrid->addWidget(m_grayChartType, 0, 2, 1, 2);
    auto* instruction = new QLabel(tr("Using the four Torvane OBC gray standards, find the closest match in each "
                                      "column of your printed chart and select the letter here. \n"));
    instruction->setObjectName(QStringLiteral("label_8"));
    instruction->setWordWrap(true);
    uvGrid->addWidget(instruction, 1, 0, 1, 4);
    // Each row describes one standard, and its position is the column number used throughout this
    // class. Reordering the rows would connect a combo to another standard's slot and model index.
    const struct {
        const char* nameLabel;
        const char* name;
        const char* swatchLabel;
        const char* swatch;
        const char* colonLabel;
        const char* combo;
    } standards[4] = {
        {"label_10", "N 8", "label", ":/oxelg2style/N8.png", "label_21", "_N8ComboBox"},
        {"label_22", "N 6.5", "label_2", ":/oxelg2style/N6_5.png", "label_23", "_N65ComboBox"},
        {"label_24", "N 5", "label_3", ":/oxelg2style/N5.png", "label_25", "_N5ComboBox"},
        {"label_26", "N 3.5", "label_5", ":/oxelg2style/N3_5.png", "label_27", "_N35ComboBox"},
    };
    // Entry 0 is the dash for no match, followed by 19 letters: r = 0 adds A and r = 18 adds S.
    // Because of the dash a combo index is one above the row index in the record, so C is entry 3
    // here and row 2 there.
    QStringList letters{QStringLiteral("-")};
    for (int r = 0; r < 19; ++r)
        letters << QString(QChar('A' + r));
    for (int i = 0; i < 4; ++i) {
        auto* name = caption(QLatin1String(standards[i].nameLabel), QLatin1String(standards[i].name),
                             QStringLiteral("uvconditions"));
        name->setFixedHeight(24);
        name->setAlignment(Qt::AlignCenter);
        auto* swatch = caption(QLatin1String(standards[i].swatchLabel), QString(), QStringLiteral("uvconditions"));
        swatch->setPixmap(QPixmap(QLatin1String(standards[i].swatch)));
        auto* colon = caption(QLatin1String(standards[i].colonLabel), QStringLiteral(":"));
        colon->setAlignment(Qt::AlignCenter);
        auto* combo = new QComboBox;
        combo->setObjectName(QLatin1String(standards[i].combo));
        combo->setFixedHeight(22);
        combo->setMinimumWidth(75);
        combo->setWhatsThis(QStringLiteral("uvconditions"));
        combo->addItems(letters);
        m_standards[i] = combo;
        // Grid rows 0 and 1 hold the reference combo and the instruction, so the standards start
        // at row 2 and the last one, i = 3, lands in row 5.
        uvGrid->addWidget(name, 2 + i, 0);
        uvGrid->addWidget(swatch, 2 + i, 1);
        uvGrid->addWidget(colon, 2 + i, 2);
        uvGrid->addWidget(combo, 2 + i, 3);
    }
    addSection(column, uvButton, uv, QStringLiteral("glossLevelLine_2"));
    column->addStretch(1);

    // The chart area.
    QVBoxLayout* chartColumn = nullptr;
    QWidget* chartArea = boxed(QStringLiteral("_colorChartWidget"), chartColumn, 30, 30, 30, 60);
    chartArea->setMinimumWidth(250);
    QVBoxLayout* frameColumn = nullptr;
    QWidget* frame = boxed(QStringLiteral("widget_5"), frameColumn, 20, 20, 20, 20);
    frame->setStyleSheet(QStringLiteral("miniframe"));
    frameColumn->setSpacing(20);
    m_reflection = new ReflectionContainerWidget;
    m_reflection->setObjectName(QStringLiteral("_reflectionContainerWidget"));
    frameColumn->addWidget(m_reflection, 1);
    QHBoxLayout* barRow = nullptr;
    QWidget* bar = boxed(QStringLiteral("widget_6"), barRow, 0, 0, 0, 0);
    bar->setMaximumHeight(25);
    m_print = barButton(tr("Print..."), QStringLiteral("_btnPrint"));
    m_saveAs = barButton(tr("Save as..."), QStringLiteral("_btnSaveAs"));
    barRow->addStretch(1);
    barRow->addWidget(m_print);
    barRow->addWidget(m_saveAs);
    barRow->addStretch(1);
    frameColumn->addWidget(bar);
    chartColumn->addWidget(frame, 1);

    row->addWidget(control);
    // The stretch factor gives spare width to the chart, as the control column has a fixed width.
    row->addWidget(chartArea, 1);

    // The section buttons show and hide their sections.
    const auto toggles = [](QPushButton* button, QWidget* section) {
        // The section is the context object of the connection, so the lambda is disconnected when
        // the section is destroyed and cannot touch a dead widget.
        connect(button, &QPushButton::clicked, section, [section](bool checked) { section->setVisible(checked); });
    };
    toggles(basicButton, basic);
    toggles(glossButton, gloss);
    toggles(uvButton, uv);
}

QComboBox* OBCParametersView::standardCombo(int column) const
{
    // A column outside 0 to 3 gives a null pointer, which the caller has to check.
    return column >= 0 && column < 4 ? m_standards[column] : nullptr;
}

// Runs a file action so that no exception reaches Qt's event loop, which does not support
// exceptions thrown through it. A failed action is logged and abandoned; whatever it changed
// before the exception stays changed. A return inside the work leaves just the lambda, and the
// cursor handling below still follows.
void OBCParametersView::guarded(const std::function<void()>& work)
{
    // Remembers whether an override cursor was already set before the work. The cursors form a
    // stack, so the loop at the end empties it when it was empty at the start and leaves it alone
    // otherwise, keeping a cursor that belongs to an outer caller.
    const int cursors = QApplication::overrideCursor() ? 1 : 0;
    try {
        work();
    } catch (const Exception&) {
        mainLog()->error(LOG_HERE, QStringLiteral("CMD caught exception; command canceled."));
    } catch (...) {
        mainLog()->error(LOG_HERE, QStringLiteral("CMD caught unexpected exception; command canceled."));
    }
    // The work's wait cursor goes whatever ended it.
    while (QApplication::overrideCursor() && !cursors)
        QApplication::restoreOverrideCursor();
}

// ---- drawing and refreshing

void OBCParametersView::updateGrayChart()
{
    // The preview size is computed from the current size of the view, which is why a resize has to
    // come through here as well.
    const QSize size = m_model->grayChartPreviewSize(m_chartView->width(), m_chartView->height());
    // Removes the items of the previous drawing; without it each redraw would put another chart on
    // top of the last one.
    m_scene->clear();
    m_scene->setSceneRect(0, 0, size.width(), size.height());
    // The state goes along with the patches, so the scene is told whether the chart is missing,
    // being generated or ready.
    m_scene->drawChart(m_model->obcPatches(), m_model->grayChartState());
    m_reflection->updateReflection();
}

void OBCParametersView::updateControls()
{
    m_title->setText(m_model->chartTitle().isEmpty() ? tr("UV test chart") : m_model->chartTitle());
    // Level 0 means high gloss, and whatever else the record holds is shown as matte. setChecked
    // does not send clicked, so this does not write the level back to the model.
    if (m_model->glossLevel() == 0)
        m_highGloss->setChecked(true);
    else
        m_matte->setChecked(true);
    // Asked anew at each refresh: the answer is no during a generation, for a chart without
    // patches and for one without M0 measurements.
    m_generate->setEnabled(m_model->canGenerateGrayChart());
    // The index makes a round trip: it is read from the model, clamped, shown and written back by
    // setMatchingIndex. Row 2 becomes entry 3 and is stored as 2 again. A row below -1 would give
    // a negative entry; the clamp turns it into 0, the dash, and the record then holds -1.
    setN8MatchingIndex(std::max(0, m_model->n8ComboIndex()));
    setN65MatchingIndex(std::max(0, m_model->n65ComboIndex()));
    setN5MatchingIndex(std::max(0, m_model->n5ComboIndex()));
    setN35MatchingIndex(std::max(0, m_model->n35ComboIndex()));
    for (QComboBox* combo : m_standards)
        combo->setEnabled(m_model->hasGrayChart());
    // The N8 row alone decides whether the step counts as done; the other three rows have no
    // influence on it.
    emitGreen(StepOBC, m_model->hasGrayChart() && m_model->hasN8Match());
    QString paper, printer;
    m_model->paperAndPrinterName(paper, printer);
    m_paperName->setText(paper.isEmpty() ? tr("None") : paper);
    m_printerName->setText(printer.isEmpty() ? tr("None") : printer);
    const int space = int(WorkflowModel::currentColorSpace());
    // The button is hidden, not merely disabled, in colour spaces other than those numbered 0 and
    // 1.
    m_print->setVisible(space == 0 || space == 1);
}

// Replaces the scene by one of the class that matches the record's chart type. The new scene is
// empty, so callers follow up with updateGrayChart. It must not be called from a slot that handles
// a signal of the old scene, because that would delete the sender in the middle of its own call.
void OBCParametersView::createGrayChartScene()
{
    // Deleting the scene also takes it out of the view, which is without a scene until setScene
    // below.
    delete m_scene;
    if (m_model->grayChartType() == 1)
        m_scene = new OBCSpectrelGen2TestChartScene(m_chartView);
    else
        m_scene = new OBCTestChartScene(m_chartView);
    m_chartView->setScene(m_scene);
    // The connection made for the previous scene went away with that object, so clicks on letters
    // need a new one here.
    connect(m_scene, &OBCTestChartScene::sgGrayPatchLetterClicked, this, &OBCParametersView::onGrayPatchLetterClicked);
}

void OBCParametersView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_model)
        return;
    m_generate->setEnabled(m_model->canGenerateGrayChart());
    // The order counts: the scene must exist before it is drawn, and updateControls then marks the
    // matched letters in the drawing.
    createGrayChartScene();
    updateGrayChart();
    updateControls();
    m_matte->setFocus();
    // Printing and saving are offered in state 1 only, when there is a finished chart.
    m_print->setEnabled(m_model->grayChartState() == 1);
    m_saveAs->setEnabled(m_model->grayChartState() == 1);
    if (m_model->grayChartState() == -1)
        m_grayChartType->setCurrentIndex(m_model->grayChartType() == 1 ? 1 : 0);
}

// A new size changes the scale of the preview, not the data, so the chart is redrawn and the
// controls are left alone.
void OBCParametersView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_model)
        updateGrayChart();
}

void OBCParametersView::onUpdateView()
{
    // The drawing comes first because updateControls marks the matched letters in the scene.
    updateGrayChart();
    updateControls();
}

// ---- the controls

void OBCParametersView::on__highGlossRadioButton_clicked(bool checked)
{
    // setChecked does not send clicked, so the two radio button slots do not call each other. In
    // the exclusive pair the clicked button ends up checked, which stores 0 here and 1 in the
    // matte slot.
    m_matte->setChecked(!checked);
    m_model->setGlossLevel(checked ? 0 : 1);
}

void OBCParametersView::on__matteRadioButton_clicked(bool checked)
{
    m_highGloss->setChecked(!checked);
    m_model->setGlossLevel(checked ? 1 : 0);
}

// The model gets the type first, since createGrayChartScene reads it back from there to choose the
// class.
void OBCParametersView::on__grayChartTypeComboBox_activated(int index)
{
    m_model->setGrayChartType(index);
    createGrayChartScene();
    updateGrayChart();
    // The new scene knows nothing of the matches found so far. Sending the model's four indices
    // through the standard slots sets the combos and marks the letters again; the slots run
    // directly, so this is finished when the method returns.
    emit sgSetN8Index(m_model->n8ComboIndex());
    emit sgSetN65Index(m_model->n65ComboIndex());
    emit sgSetN5Index(m_model->n5ComboIndex());
    emit sgSetN35Index(m_model->n35ComboIndex());
}

// The one place where a match is set in the combo, the model and the scene together. The column
// must be 0 to 3, as it is used as an array index without a check; the default branch of the
// switch is column 3.
void OBCParametersView::setMatchingIndex(int column, int index)
{
    QComboBox* combo = m_standards[column];
    // Set before the letter is marked below, because that text is read from the combo.
    combo->setCurrentIndex(index);
    switch (column) {
    case 0: m_model->setN8ComboIndex(index); break;
    case 1: m_model->setN65ComboIndex(index); break;
    case 2: m_model->setN5ComboIndex(index); break;
    default: m_model->setN35ComboIndex(index); break;
    }
    // Letters are marked in a finished chart only. For entry 0 the text handed to the scene is the
    // dash.
    if (m_model->grayChartState() == 1)
        m_scene->selectLetter(combo->currentText(), column);
}

// What a choice by the user needs beyond setMatchingIndex: the reflection is refreshed and the
// step is judged anew. updateControls calls the plain setters instead, since it judges the step
// itself after setting the four of them.
void OBCParametersView::standardActivated(int column, int index)
{
    setMatchingIndex(column, index);
    m_reflection->updateReflection();
    emitGreen(StepOBC, m_model->hasN8Match());
}

// These names fix the column number for the callers: the setters are used when the page is
// refreshed, the slots below when a combo entry is chosen.
void OBCParametersView::setN8MatchingIndex(int index) { setMatchingIndex(0, index); }
void OBCParametersView::setN65MatchingIndex(int index) { setMatchingIndex(1, index); }
void OBCParametersView::setN5MatchingIndex(int index) { setMatchingIndex(2, index); }
void OBCParametersView::setN35MatchingIndex(int index) { setMatchingIndex(3, index); }
void OBCParametersView::on__N8ComboBox_activated(int index) { standardActivated(0, index); }
void OBCParametersView::on__N65ComboBox_activated(int index) { standardActivated(1, index); }
void OBCParametersView::on__N5ComboBox_activated(int index) { standardActivated(2, index); }
void OBCParametersView::on__N35ComboBox_activated(int index) { standardActivated(3, index); }

// The way back from the scene: a clicked letter is looked up in the combo of its column and stored
// in the model. The scene is not told to select the letter, since the click came from there.
void OBCParametersView::onGrayPatchLetterClicked(const QString& letter, OBCColumnIndex column)
{
    // The column is used as an array index next, so values outside 0 to 3 are turned away.
    if (column < 0 || column > 3)
        return;
    QComboBox* combo = m_standards[column];
    // The lookup respects case: C gives entry 3, while a text that is not in the list gives -1 and
    // leaves combo and model unchanged.
    const int index = combo->findText(letter, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        combo->setCurrentIndex(index);
        switch (column) {
        case OBCColumnN8: m_model->setN8ComboIndex(index); break;
        case OBCColumnN65: m_model->setN65ComboIndex(index); break;
        case OBCColumnN5: m_model->setN5ComboIndex(index); break;
        case OBCColumnN35: m_model->setN35ComboIndex(index); break;
        }
    }
    emitGreen(StepOBC, m_model->hasN8Match());
}

void OBCParametersView::on__generateGreyChartButton_clicked()
{
    // Disabled before the start, so a second click cannot come in between; the finished slot asks
    // the model whether it may be enabled again.
    m_generate->setEnabled(false);
    m_model->generateGrayChart();
}

// Serves both a finished generation and a loaded document, because the model sends the same signal
// for the two.
void OBCParametersView::onOBCGreyChartThreadFinished(bool ok)
{
    if (ok && !m_model->obcPatches().isEmpty()) {
        m_print->setEnabled(true);
        m_saveAs->setEnabled(true);
        emitGreen(StepOBC, m_model->hasN8Match());
        const int indices[4] = {m_model->n8ComboIndex(), m_model->n65ComboIndex(), m_model->n5ComboIndex(),
                                m_model->n35ComboIndex()};
        // Entry 0 means that no letter was chosen in that column, so there is nothing to mark.
        for (int c = 0; c < 4; ++c)
            if (indices[c] > 0)
                m_scene->selectLetter(m_standards[c]->currentText(), c);
        // The returned picture is not kept here. On the way the call copies the chart's title into
        // the OBC record and logs the number of patches.
        m_model->grayChartImage(1800, 2400);
        m_reflection->updateReflection();
    } else if (!m_model->lastGenerationDropped()) {
        // Reached for a generation that failed, not for one whose result was dropped because the
        // chart changed; the user caused that change and gets no error box for it.
        QString text = tr("An error occurred while generating the gray values.\nThere may be a problem with the "
                          "measurement data.\nPlease check the logfile for details.");
        // A specific reason goes in front of the general text, separated by an empty line.
        if (!m_model->lastGenerationReason().isEmpty())
            text = m_model->lastGenerationReason() + QStringLiteral("\n\n") + text;
        showCriticalMessage(QApplication::activeWindow(), applicationName(), text, QMessageBox::Ok);
    }
    m_generate->setEnabled(m_model->canGenerateGrayChart());
    updateGrayChart();
}

// ---- loading and saving

void OBCParametersView::onMeasurementDropped(const QString& fullfilePath)
{
    guarded([&] {
        // The file is taken in the OBC workflow only; in another one the drop ends here before
        // anything is copied or loaded.
        if (WorkflowModel::currentWorkflowType() != WorkflowPrinterProfileOBC)
            return;
        const TestChartColorSpace space = WorkflowModel::currentColorSpace();
        QString folder = WorkspaceUtilities::oBCParametersFolder(space);
        // The asset list is rebuilt only when the file was copied. Reading continues from the
        // dropped path, not from the copy.
        if (WorkspaceUtilities::copyIntoAssets(folder, fullfilePath))
            emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
        bool loaded = false;
        {
            // The inner block limits the life of the wait cursor and of the document, so both are
            // gone before the messages further down are shown.
            OverrideCursor wait(Qt::WaitCursor);
            int code = -1;
            QString unreadable;
            std::unique_ptr<Cxf3OBCParametersFile> document(
                Cxf3OBCParametersFile::openForRead(fullfilePath, code, unreadable));
            tellUnreadable(unreadable);
            // A null document may be passed on: the model logs it and returns false, which leads
            // to the failure branch below.
            loaded = m_model->loadMeasurementFileWithOBC(document.get());
            if (loaded) {
                emitGreen(StepPatchSet, true);
                emitGreen(StepTestChart, true);
                emitGreen(StepMeasurement, true);
                emit sgOBCMeasurementDropped(fullfilePath);
            }
            m_generate->setEnabled(loaded);
            updateGrayChart();
        }
        if (loaded) {
            // The measurement page's chart is preferred; without that model the chart of the OBC
            // model is examined.
            TestChartInfo* chart = m_measurementModel ? m_measurementModel->chart() : m_model->testChartInfo();
            // At most one of the two hints appears. Missing M0 measurements come first, and the
            // question about brighteners is asked only when that hint does not apply.
            if (chart && !chart->hasM0Measurements())
                information(tr("No M0 (UV-included) measurements detected"),
                            tr("Please load a measurement file containing M0 and M2 measurements"));
            else if (m_measurementModel && !m_measurementModel->isOpticalBrightenerPresent())
                information(tr("No optical brighteners detected"), tr("OBC is not necessary for this paper."));
        } else {
            // The records are as they were: nothing was loaded, so no step is marked complete by it.
            m_generate->setEnabled(false);
            emitGreen(StepMeasurement, false);
            emitGreen(StepOBC, false);
            information(applicationName(), tr("Please load a valid measurement file"));
        }
    });
}

void OBCParametersView::onProfileDropped(const QString& profilePath)
{
    guarded([&] {
        // This check comes before opening the file; a refused profile leaves the chart, the record
        // and the steps untouched.
        if (!PageBoxes::acceptDroppedProfile(profilePath, int(WorkflowModel::currentColorSpace()),
                                             int(WorkflowModel::currentWorkflowType())))
            return;
        bool loaded = false;
        {
            // The wait cursor ends with this block, so the warning below appears with the normal
            // one.
            OverrideCursor wait(Qt::WaitCursor);
            int code = -1;
            std::unique_ptr<Cxf3OBCParametersFile> document(
                Cxf3OBCParametersFile::openForReadFromProfile(profilePath, code));
            // Without a document the model is not called at all, and the result is the same as for
            // a failed load.
            loaded = document && m_model->loadProfileFileWithOBC(document.get());
        }
        if (loaded) {
            updateGrayChart();
            emitGreen(StepPatchSet, true);
            emitGreen(StepTestChart, true);
            emitGreen(StepMeasurement, true);
            // A loaded profile completes the OBC step too, unlike a measurement file, which marks
            // just the three steps before it.
            emitGreen(StepOBC, true);
        } else {
            showWarningMessage(QApplication::activeWindow(), applicationName(),
                               tr("Cannot load OBC measurement data from profile."), QMessageBox::Ok,
                               QMessageBox::NoButton);
        }
    });
}

void OBCParametersView::onPageSetupButton_clicked()
{
    m_chartPrinter->pageSetup(int(WorkflowModel::currentColorSpace()), 0, m_model->printerName(), this);
}

void OBCParametersView::onImportButtonPressed(eWorkflowStep step)
{
    // The import signal carries its step, and this page answers for the OBC step alone.
    if (step != StepOBC)
        return;
    guarded([&] {
        const QString file = s_dialogs.open(this, tr("Open OBC Parameters"),
                                            WorkspaceUtilities::oBCParametersFolder(WorkflowModel::currentColorSpace()),
                                            tr("OBC Parameters Files (*.oxf)"));
        // An empty name means that the dialog was cancelled, so nothing changes.
        if (file.isEmpty())
            return;
        OverrideCursor wait(Qt::WaitCursor);
        int code = -1;
        QString unreadable;
        std::unique_ptr<Cxf3OBCParametersFile> document(Cxf3OBCParametersFile::openForRead(file, code, unreadable));
        tellUnreadable(unreadable);
        if (m_model->loadMeasurementFileWithOBC(document.get())) {
            updateControls();
            emitGreen(StepTestChart, true);
            emitGreen(StepMeasurement, true);
            // As after a drop: a new grey chart may be generated from the loaded measurements.
            m_generate->setEnabled(m_model->canGenerateGrayChart());
            // The same signal as after a drop, so listeners treat an imported file and a dropped
            // one alike.
            emit sgOBCMeasurementDropped(file);
        } else {
            emitGreen(StepOBC, false);
            // The earlier measurements may still allow a generation after a failed import, so the
            // model is asked instead of simply disabling the button.
            m_generate->setEnabled(m_model->canGenerateGrayChart());
        }
        updateGrayChart();
    });
}

void OBCParametersView::onSaveButtonPressed(eWorkflowStep step)
{
    if (step != StepOBC)
        return;
    // The proposed name is the title shown on the page with the OBC extension added; the fallback
    // is for an empty title.
    const QString name = (m_title->text().isEmpty() ? tr("My OBC parameters") : m_title->text()) + obcParametersExtension();
    const QString folder = WorkspaceUtilities::oBCParametersFolder(WorkflowModel::currentColorSpace());
    const QString file = s_dialogs.save(this, tr("Save OBC parameters"), QDir(folder).filePath(name),
                                        tr("OBC parameters files (*.oxf)"));
    if (file.isEmpty())
        return;
    // Stays false when no document could be created, and the reason then stays empty, so both
    // failures end in the same message.
    bool saved = false;
    QString reason;
    {
        // The block destroys the document and restores the cursor before the asset list is rebuilt
        // or a message opens.
        OverrideCursor wait(Qt::WaitCursor);
        std::unique_ptr<Cxf3OBCParametersFile> document(Cxf3OBCParametersFile::create(file, 3));
        if (document) {
            saved = document->saveOBCFile(*m_model->testChartInfo(), *m_model->obcInfo());
            // Fetched inside the block, while the document that holds the text still exists.
            reason = document->saveError();
        }
    }
    if (saved)
        emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
    else
        information(applicationName(), withReason(tr("Error saving file: %1").arg(file), reason));
}

void OBCParametersView::on__btnPrint_clicked()
{
    // Exactly one page is expected. The count is 0 when there is no grey chart or its generator
    // could not be created.
    if (m_model->grayChartPageCount() != 1) {
        information(applicationName(), tr("Please regenerate the gray chart before printing"));
        return;
    }
    // The page files go into a folder of their own in this user's private temporary folder.
    const QString root = os::Folders::privateTempFolder();
    if (root.isEmpty()) {
        information(tr("Error"), tr("Unable to save images to %1.").arg(QDir::tempPath()));
        return;
    }
    // QTemporaryDir replaces the six X with random characters and deletes the folder when it is
    // destroyed. As a member it outlives this method, so the page files are still there for a
    // print job in progress; the next print replaces it and thereby removes the previous folder.
    m_printFolder = std::make_unique<QTemporaryDir>(QDir(root).filePath(QStringLiteral("oxelchart_XXXXXX")));
    // An empty base marks a folder that could not be created. It skips the saving below, and the
    // count of 0 then leads to the error message.
    const QString base =
        m_printFolder->isValid() ? QDir(m_printFolder->path()).filePath(QStringLiteral("oxelchart")) : QString();
    const QString file = QDir::toNativeSeparators(base + QStringLiteral(".tif"));
    QString reason;
    // Format 0 is TIFF and has to agree with the .tif ending of the file name.
    const int count = base.isEmpty() ? 0 : m_model->saveGrayChart(file, 0, &reason);
    if (count <= 0) {
        information(tr("Error"), withReason(tr("Unable to save images to %1.").arg(file), reason));
        return;
    }
    QStringList pages;
    if (count == 1) {
        pages << file;
    } else {
        // Several pages are expected under numbered names: three pages give oxelchart_1_3.tif,
        // oxelchart_2_3.tif and oxelchart_3_3.tif, which must match what the save wrote. arg()
        // works on the literal before it is joined to the base, so a percent sign in the folder
        // path is not taken for a placeholder.
        for (int i = 1; i <= count; ++i)
            pages << QDir::toNativeSeparators(base + QStringLiteral("_%1_%2").arg(i).arg(count) + QStringLiteral(".tif"));
    }
    const int space = int(WorkflowModel::currentColorSpace());
    // A printer that was set from outside receives the pages in place of the real one, and then no
    // notes are shown.
    if (ReplaceablePagePrinter::current())
        ReplaceablePagePrinter::current()(pages, space, m_model->printerName());
    else
        PageBoxes::showNotes(m_chartPrinter->print(pages, space, 0, m_model->printerName()));
}

void OBCParametersView::on__btnSaveAs_clicked()
{
    // The same condition as for printing: one page, produced by a generator that this call creates
    // from the current record.
    if (m_model->grayChartPageCount() != 1) {
        information(applicationName(), tr("Please regenerate the gray chart before saving the image"));
        return;
    }
    const TestChartColorSpace space = WorkflowModel::currentColorSpace();
    QStringList filters;
    // The filter texts are translated in the context TestChart, not in the context of this class,
    // so tr() would look them up in the wrong place.
    for (const QString& filter : saveAsFilters(space))
        filters << QCoreApplication::translate("TestChart", filter.toUtf8().constData());
    const QString name = (m_title->text().isEmpty() ? tr("Default gray chart") : m_title->text()) + QStringLiteral(".tif");
    const QString file = s_dialogs.save(nullptr, tr("Save gray chart image as"),
                                        QDir(WorkspaceUtilities::testChartsFolder(space)).filePath(name),
                                        filters.join(QLatin1Char('\n')));
    if (file.isEmpty())
        return;
    // The format of the extension in any letter case ("x.PDF" is a PDF); anything else is TIFF.
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    // A name without a dot gives an empty extension and keeps format 0. For chart.v2.PDF the part
    // after the last dot is PDF.
    const QString extension = dot >= 0 ? file.mid(dot + 1) : QString();
    int format = 0;
    const QMap<int, QString>& extensions = saveAsExtensions();
    // The key of an entry is the format number handed to saveGrayChart, its value the extension
    // that selects it.
    for (auto it = extensions.cbegin(); it != extensions.cend(); ++it)
        if (it.value().compare(extension, Qt::CaseInsensitive) == 0)
            format = it.key();
    QString reason;
    // 0 files written means failure; the reason is added when the model supplied one.
    if (m_model->saveGrayChart(file, format, &reason) == 0)
        information(tr("Error"), withReason(tr("Unable to save images to %1.").arg(file), reason));
}

// ---- drops

void OBCParametersView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void OBCParametersView::dropEvent(QDropEvent* event)
{
    // Entering drags are accepted whatever they carry, so the choice is made here: a path ending
    // in .oxf, in upper or lower case, is loaded, and other files are ignored without a message.
    // Profiles do not come this way but through onProfileDropped.
    const QString path = PageFileDialogs::droppedPath(event);
    if (path.isEmpty())
        return;
    if (path.endsWith(QLatin1String(".oxf"), Qt::CaseInsensitive))
        onMeasurementDropped(path);
}
