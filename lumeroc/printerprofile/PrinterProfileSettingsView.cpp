#include "PrinterProfileSettingsView.h"

#include "BlackCurveEditor.h"
#include "CGATSWrapper.h"
#include "Cxf3MeasurementFile.h"
#include "Exception.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "OverrideCursor.h"
#include "Patch.h"
#include "PatchVec.h"
#include "WorkflowModel.h"
#include "CorvexSDKWrapper.h"
#include "MessageBoxes.h"
#include "PrinterProfileSettingsModel.h"
#include "PrintPreviewPanel.h"
#include "ProfilePageSupport.h"
#include "ProfileSettingsChoices.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {
PrinterProfileSettingsView::FileChooser s_saveChooser;
PrinterProfileSettingsView::FileChooser s_openChooser;

QString chooseSave(QWidget* parent, const QString& caption, const QString& proposal, const QString& filter)
{
    return s_saveChooser ? s_saveChooser(parent, caption, proposal, filter)
                         : QFileDialog::getSaveFileName(parent, caption, proposal, filter);
}

QString chooseOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return s_openChooser ? s_openChooser(parent, caption, folder, filter)
                         : QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

// A dropped "file:" URL (any number of slashes) as a local path; a plain path as it is.
QString localPath(const QString& dropped)
{
    if (dropped.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(dropped).toLocalFile();
    return dropped;
}

bool endsWith(const QString& path, const char* ending)
{
    return path.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

QDoubleSpinBox* realBox(double min, double max, int decimals, const char* name)
{
    auto* box = new QDoubleSpinBox;
    box->setRange(min, max);
    box->setDecimals(decimals);
    box->setObjectName(QLatin1String(name));
    box->setKeyboardTracking(false);
    return box;
}

QSpinBox* intBox(int min, int max, const char* name)
{
    auto* box = new QSpinBox;
    box->setRange(min, max);
    box->setObjectName(QLatin1String(name));
    box->setKeyboardTracking(false);
    return box;
}

QComboBox* choiceBox(const QMap<int, QString>& names, const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        box->addItem(it.value(), it.key());
    return box;
}

void selectData(QComboBox* box, int value)
{
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}

const char* const kCurveNames[] = {QT_TRANSLATE_NOOP("PrinterProfileSettingsView", "Light-"),
                                   QT_TRANSLATE_NOOP("PrinterProfileSettingsView", "Light"),
                                   QT_TRANSLATE_NOOP("PrinterProfileSettingsView", "Light+"),
                                   QT_TRANSLATE_NOOP("PrinterProfileSettingsView", "Medium"),
                                   QT_TRANSLATE_NOOP("PrinterProfileSettingsView", "Heavy-"),
                                   QT_TRANSLATE_NOOP("PrinterProfileSettingsView", "Heavy"),
                                   QT_TRANSLATE_NOOP("PrinterProfileSettingsView", "Heavy+"),
                                   QT_TRANSLATE_NOOP("PrinterProfileSettingsView", "Max"),
                                   QT_TRANSLATE_NOOP("PrinterProfileSettingsView", "Custom")};
} // namespace

PrinterProfileSettingsView::FileChooser PrinterProfileSettingsView::setSaveFileChooser(FileChooser chooser)
{
    std::swap(s_saveChooser, chooser);
    return chooser;
}

PrinterProfileSettingsView::FileChooser PrinterProfileSettingsView::setOpenFileChooser(FileChooser chooser)
{
    std::swap(s_openChooser, chooser);
    return chooser;
}

PrinterProfileSettingsView::PrinterProfileSettingsView(PrinterProfileSettingsModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_title(tr("Default Settings"))
{
    setObjectName(QStringLiteral("PrinterProfileSettingsView"));
    build();
    connect(model, &PrinterProfileSettingsModel::sgProfileSettingsUpdated, this,
            &PrinterProfileSettingsView::onProfileSettingsUpdated);
    connect(model, &PrinterProfileSettingsModel::sgUpdateCurve, this, &PrinterProfileSettingsView::onUpdateCurve);
    connect(model, &PrinterProfileSettingsModel::sgShowBlackgenerationControls, this,
            &PrinterProfileSettingsView::onShowBlackgenerationControls);
    connect(model, &PrinterProfileSettingsModel::sgRefreshPreviewImage, this,
            &PrinterProfileSettingsView::onRefreshPreviewImage);
    connect(model, &PrinterProfileSettingsModel::sgColorSpaceChanged, this,
            &PrinterProfileSettingsView::onProfileSettingsUpdated);
    connect(model, &PrinterProfileSettingsModel::sgSelectKLPoint, this, [this](int) {
        m_model->updateCurve(0);
    });
    onProfileSettingsUpdated();
    m_model->updateCurve(0);
}

void PrinterProfileSettingsView::build()
{
    auto* outer = new QVBoxLayout(this);
    m_titleLabel = new QLabel;
    m_titleLabel->setObjectName(QStringLiteral("_printerProfileSettingsLabel"));
    QFont titleFont = m_titleLabel->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_titleLabel, 1);
    auto* loadButton = new QPushButton(tr("Load Settings..."));
    loadButton->setObjectName(QStringLiteral("loadSettingsButton"));
    auto* saveButton = new QPushButton(tr("Save Settings..."));
    saveButton->setObjectName(QStringLiteral("saveSettingsButton"));
    fileRow->addWidget(loadButton);
    fileRow->addWidget(saveButton);
    outer->addLayout(fileRow);
    connect(loadButton, &QPushButton::clicked, this, [this] { onImportButtonPressed(StepProfileSettings); });
    connect(saveButton, &QPushButton::clicked, this, [this] { onSaveButtonPressed(StepProfileSettings); });

    auto* columns = new QHBoxLayout;
    outer->addLayout(columns, 1);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // Ink limit and black generation.
    m_blackGroup = new QGroupBox(tr("Separation"));
    auto* blackForm = new QFormLayout(m_blackGroup);
    m_inkLimit = realBox(120, 800, 0, "_inkLimitSpinBox");
    m_inkLimit->setSuffix(QStringLiteral(" %"));
    blackForm->addRow(tr("Total ink limit"), m_inkLimit);
    m_blackCurve = new QComboBox;
    m_blackCurve->setObjectName(QStringLiteral("_blackCurveComboBox"));
    for (int i = 0; i < 9; ++i)
        m_blackCurve->addItem(tr(kCurveNames[i]), i);
    blackForm->addRow(tr("Black generation"), m_blackCurve);
    m_blackStart = intBox(0, 100, "_blackStartSpinBox");
    blackForm->addRow(tr("Black start"), m_blackStart);
    m_maximumBlack = realBox(0, 100, 0, "_maximumBlackSpinBox");
    m_maximumBlack->setSuffix(QStringLiteral(" %"));
    blackForm->addRow(tr("Maximum black"), m_maximumBlack);
    m_blackWidth = intBox(0, 100, "_blackWidthSpinBox");
    blackForm->addRow(tr("Black width"), m_blackWidth);
    m_intelligentBlack = new QCheckBox(tr("Intelligent black"));
    m_useMaximumBlack = new QCheckBox(tr("Use maximum black"));
    blackForm->addRow(m_intelligentBlack);
    blackForm->addRow(m_useMaximumBlack);
    left->addWidget(m_blackGroup);
    m_editor = new BlackCurvePlot(this);
    auto* picker = new BlackCurvePicker(m_editor);
    m_editor->setupPlot();
    new BlackCurveEditing(m_editor, picker, m_model);
    left->addWidget(m_editor, 1);

    // Extra inks of a CMYK+N chart.
    m_inkGroup = new QGroupBox(tr("Extra inks"));
    auto* inkGrid = new QGridLayout(m_inkGroup);
    inkGrid->addWidget(new QLabel(tr("Ink")), 0, 0);
    inkGrid->addWidget(new QLabel(tr("Separation range")), 0, 1);
    inkGrid->addWidget(new QLabel(tr("Neutral amount")), 0, 2);
    inkGrid->addWidget(new QLabel(tr("Hue likeness")), 0, 3);
    inkGrid->addWidget(new QLabel(tr("Preserve gamut")), 0, 4);
    for (int i = 0; i < 4; ++i) {
        InkRow& row = m_inks[i];
        const int ink = i + 1;
        row.name = new QLabel;
        row.range = choiceBox({{0, tr("Narrow")}, {1, tr("Medium")}, {2, tr("Wide")}, {3, tr("Widest")}},
                              "_inkRangeComboBox");
        row.neutral = realBox(0, 100, 0, "_inkNeutralSpinBox");
        row.hue = realBox(0, 100, 0, "_inkHueSpinBox");
        row.preserve = new QCheckBox;
        inkGrid->addWidget(row.name, ink, 0);
        inkGrid->addWidget(row.range, ink, 1);
        inkGrid->addWidget(row.neutral, ink, 2);
        inkGrid->addWidget(row.hue, ink, 3);
        inkGrid->addWidget(row.preserve, ink, 4);
        connect(row.range, QOverload<int>::of(&QComboBox::activated), this, [this, ink, &row] {
            m_model->setInkCurve(ink, row.range->currentData().toInt());
            m_model->updateCurve(ink);
        });
        connect(row.neutral, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this, ink](double v) {
            if (!m_updating)
                m_model->setInkNeutralAmount(ink, v);
        });
        connect(row.hue, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this, ink](double v) {
            if (!m_updating)
                m_model->setInkHueLikeness(ink, v);
        });
        connect(row.preserve, &QCheckBox::toggled, this, [this, ink](bool on) {
            if (!m_updating)
                m_model->setInkPreserveGamut(ink, on);
        });
    }
    left->addWidget(m_inkGroup);

    // Tone and tables.
    auto* toneGroup = new QGroupBox(tr("Tone"));
    auto* toneForm = new QFormLayout(toneGroup);
    m_saturation = realBox(-50, 50, 0, "_saturationSpinBox");
    m_contrast = realBox(-50, 50, 0, "_contrastSpinBox");
    m_smoothness = realBox(0, 100, 0, "_smoothnessSpinBox");
    m_neutralGray = realBox(0, 100, 0, "_neutralGraySpinBox");
    toneForm->addRow(tr("Saturation"), m_saturation);
    toneForm->addRow(tr("Contrast"), m_contrast);
    toneForm->addRow(tr("Smoothness"), m_smoothness);
    toneForm->addRow(tr("Neutralize gray"), m_neutralGray);
    right->addWidget(toneGroup);

    auto* tableGroup = new QGroupBox(tr("Profile"));
    auto* tableForm = new QFormLayout(tableGroup);
    m_aToB = choiceBox(ProfileSettingsChoices::aToBTableSizeNames(), "_aToBComboBox");
    m_aToB->removeItem(m_aToB->findData(-1));
    m_bToA = choiceBox(ProfileSettingsChoices::bToATableSizeNames(), "_bToAComboBox");
    m_bToA->removeItem(m_bToA->findData(-1));
    m_tableType = choiceBox(ProfileSettingsChoices::tableTypeNames(), "_tableTypeComboBox");
    m_perceptual = choiceBox(ProfileSettingsChoices::perceptualTypeNames(), "_perceptualComboBox");
    m_bitDepth = choiceBox({{8, tr("8 bit")}, {16, tr("16 bit")}}, "_bitDepthComboBox");
    m_iccVersion = choiceBox({{2, tr("Version 2")}, {4, tr("Version 4")}}, "_iccVersionComboBox");
    m_adaptation = choiceBox(ProfileSettingsChoices::chromaticAdaptationNames(), "_adaptationComboBox");
    tableForm->addRow(tr("A2B table size"), m_aToB);
    tableForm->addRow(tr("B2A table size"), m_bToA);
    tableForm->addRow(tr("Table type"), m_tableType);
    tableForm->addRow(tr("Perceptual rendering"), m_perceptual);
    tableForm->addRow(tr("Table bit depth"), m_bitDepth);
    tableForm->addRow(tr("ICC version"), m_iccVersion);
    tableForm->addRow(tr("Chromatic adaptation"), m_adaptation);
    right->addWidget(tableGroup);

    // Media white point.
    auto* whiteGroup = new QGroupBox(tr("White point"));
    auto* whiteForm = new QFormLayout(whiteGroup);
    m_whitePointType = choiceBox({{0, tr("Paper (measured)")}, {1, tr("Custom L*a*b*")}, {2, tr("From profile")},
                                  {3, tr("From measurement file")}},
                                 "_whitePointTypeComboBox");
    whiteForm->addRow(tr("Source"), m_whitePointType);
    m_whiteL = realBox(0, 100, 2, "_whitePointLSpinBox");
    m_whiteA = realBox(-128, 128, 2, "_whitePointASpinBox");
    m_whiteB = realBox(-128, 128, 2, "_whitePointBSpinBox");
    whiteForm->addRow(QStringLiteral("L*"), m_whiteL);
    whiteForm->addRow(QStringLiteral("a*"), m_whiteA);
    whiteForm->addRow(QStringLiteral("b*"), m_whiteB);
    auto* fromProfile = new QPushButton(tr("From Profile..."));
    fromProfile->setObjectName(QStringLiteral("whitePointFromProfileButton"));
    auto* fromMeasurement = new QPushButton(tr("From Measurement..."));
    fromMeasurement->setObjectName(QStringLiteral("whitePointFromMeasurementButton"));
    auto* sources = new QHBoxLayout;
    sources->addWidget(fromProfile);
    sources->addWidget(fromMeasurement);
    whiteForm->addRow(sources);
    right->addWidget(whiteGroup);

    // Print preview (CMYK only).
    m_previewPanel = new PrintPreviewPanel(m_model);
    right->addWidget(m_previewPanel, 1);

    // Every control writes through the model; the record's value is shown back.
    const auto real = [this](QDoubleSpinBox* box, std::function<void(double)> set) {
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this, set](double v) {
            if (m_updating)
                return;
            set(v);
            onProfileSettingsUpdated();
        });
    };
    real(m_inkLimit, [this](double v) { m_model->setInkLimit(v); });
    real(m_maximumBlack, [this](double v) { m_model->setMaximumBlack(v); });
    // A perceptual value changed by hand is no longer a preset's.
    real(m_saturation, [this](double v) {
        m_model->setSaturation(v + 50.0);
        m_model->setPerceptualType(0);
    });
    real(m_contrast, [this](double v) {
        m_model->setContrast(v + 50.0);
        m_model->setPerceptualType(0);
    });
    real(m_smoothness, [this](double v) { m_model->setSmoothness(v); });
    real(m_neutralGray, [this](double v) {
        m_model->setNeutralizeGray(v);
        m_model->setPerceptualType(0);
    });
    connect(m_blackStart, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
        if (!m_updating)
            m_model->setBlackStart(v);
    });
    connect(m_blackWidth, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
        if (!m_updating)
            m_model->setBlackWidth(v);
    });
    connect(m_blackCurve, QOverload<int>::of(&QComboBox::activated), this, [this] {
        m_model->setBlackCurveType(m_blackCurve->currentData().toInt());
        onProfileSettingsUpdated();
    });
    connect(m_intelligentBlack, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_updating)
            m_model->setUseIntelligentBlack(on);
    });
    connect(m_useMaximumBlack, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_updating)
            m_model->setUseMaximumBlack(on);
    });
    const auto choice = [this](QComboBox* box, std::function<void(int)> set) {
        connect(box, QOverload<int>::of(&QComboBox::activated), this, [this, box, set] {
            set(box->currentData().toInt());
            onProfileSettingsUpdated();
        });
    };
    // Table sizes or a bit depth chosen by hand make the table type "Custom".
    choice(m_aToB, [this](int v) {
        m_model->setAToBTableSize(v);
        m_model->setTableType(0);
    });
    choice(m_bToA, [this](int v) {
        m_model->setBToATableSize(v);
        m_model->setTableType(0);
    });
    choice(m_tableType, [this](int v) { m_model->applyTableType(v); });
    choice(m_perceptual, [this](int v) { m_model->applyPerceptualPreset(v); });
    choice(m_bitDepth, [this](int v) {
        if (v == m_model->settings()->bitDepth())
            return;
        m_model->setBitDepth(v);
        m_model->setTableType(0);
    });
    choice(m_iccVersion, [this](int v) { m_model->setIccVersion(v); });
    choice(m_adaptation, [this](int v) { m_model->setChromaticAdaptation(v); });
    auto chooseMeasurement = [this] {
        const QString path = chooseOpen(this, tr("Select measurement"),
                                        WorkspaceUtilities::measurementsFolder(WorkflowModel::currentColorSpace()),
                                        tr("Measurement files (*%1);; CGATS files (*%2)")
                                            .arg(QStringLiteral(".mxf"), QStringLiteral(".txt")));
        if (!path.isEmpty())
            loadWhitePointFromMeasurement(path);
        QScopedValueRollback<bool> updating(m_updating, true);
        updateWhitePointControls();
    };
    connect(m_whitePointType, QOverload<int>::of(&QComboBox::activated), this, [this, chooseMeasurement] {
        // A saved measurement is chosen in a dialog; until one is taken the type stays as it was.
        if (m_whitePointType->currentData().toInt() == 3)
            chooseMeasurement();
        else
            applyWhitePointControls();
    });
    for (QDoubleSpinBox* box : {m_whiteL, m_whiteA, m_whiteB})
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] {
            if (!m_updating)
                applyWhitePointControls();
        });
    connect(fromMeasurement, &QPushButton::clicked, this, chooseMeasurement);
    connect(fromProfile, &QPushButton::clicked, this, [this] {
        const QString path = chooseOpen(this, tr("Select Printer Profile"), QString(), tr("ICC Profiles (*.icc *.icm)"));
        if (!path.isEmpty())
            loadWhitePointFromProfile(path);
    });
}

bool PrinterProfileSettingsView::hasCustomWhitePoint() const
{
    return m_model && m_model->settings()->profileWhitePointType() != 0;
}

void PrinterProfileSettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model->onUpdateProfileSettings();
    m_model->updateCurve(0);
}

void PrinterProfileSettingsView::onProfileSettingsUpdated()
{
    QScopedValueRollback<bool> updating(m_updating, true);
    const ProfileSettingsInfo* s = m_model->settings();
    m_titleLabel->setText(m_title);
    // The largest ink limit the colour space allows is the box's upper end: a value above it cannot show
    // while the record keeps another.
    const int space = s->colorSpace();
    m_inkLimit->setMaximum(space >= 0 ? space * 100.0 + 300.0 : 800.0);
    m_inkLimit->setValue(s->inkLimit());
    selectData(m_blackCurve, s->blackCurveType());
    m_blackStart->setValue(s->blackStart());
    m_maximumBlack->setValue(s->maximumBlack());
    m_blackWidth->setValue(s->blackWidth());
    m_intelligentBlack->setChecked(s->useIntelligentBlack());
    m_useMaximumBlack->setChecked(s->useMaximumBlack());
    m_saturation->setValue(s->saturation() - 50.0);
    m_contrast->setValue(s->contrast() - 50.0);
    m_smoothness->setValue(s->smoothness());
    m_neutralGray->setValue(s->neutralizeGray());
    selectData(m_aToB, s->aToBTableSize());
    selectData(m_bToA, s->bToATableSize());
    selectData(m_tableType, s->tableType());
    selectData(m_perceptual, s->perceptualType());
    selectData(m_bitDepth, s->bitDepth());
    selectData(m_iccVersion, s->iccVersion());
    selectData(m_adaptation, s->chromaticAdaptation());
    updateWhitePointControls();
    updateExtraInks();
}

void PrinterProfileSettingsView::updateExtraInks()
{
    const int space = m_model->settings()->colorSpace();
    const int extra = space >= 2 && space <= 5 ? space - 1 : 0;
    m_inkGroup->setVisible(extra > 0);
    for (int i = 0; i < 4; ++i) {
        InkRow& row = m_inks[i];
        const bool shown = i < extra;
        for (QWidget* w : {static_cast<QWidget*>(row.name), static_cast<QWidget*>(row.range),
                           static_cast<QWidget*>(row.neutral), static_cast<QWidget*>(row.hue),
                           static_cast<QWidget*>(row.preserve)})
            w->setVisible(shown);
        const PlusNColor ink = m_model->plusNColor(i + 1);
        row.name->setText(ink.name.isEmpty() ? tr("Ink %1").arg(i + 1) : ink.name);
        selectData(row.range, ink.curveKind);
        row.neutral->setValue(ink.neutralAmount);
        row.hue->setValue(ink.hueLikeness);
        row.preserve->setChecked(ink.preserveGamut);
    }
}

void PrinterProfileSettingsView::onUpdateWhitePointValues()
{
    QScopedValueRollback<bool> updating(m_updating, true);
    updateWhitePointControls();
}

void PrinterProfileSettingsView::updateWhitePointControls()
{
    const ProfileSettingsInfo* s = m_model->settings();
    const int type = s->profileWhitePointType();
    selectData(m_whitePointType, type);
    const bool custom = type != 0;
    double lab[3] = {0.0, 0.0, 0.0};
    // A white point from a saved measurement is the paper as seen under the light: it follows the light.
    if (type == 3 && m_hasWhitePatch && m_model->whitePointOf(m_whitePatch, m_whiteCondition, lab))
        m_model->setWhitePoint(lab[0], lab[1], lab[2]);
    // The default source shows the chart's paper under the light (the profile takes it from the chart).
    KvCT::Patch paper;
    int condition = -1;
    const bool paperShown = type == 0 && m_model->chartPaperWhite(paper, condition) &&
                            m_model->whitePointOf(paper, condition, lab);
    const bool set = s->profileWhitePointL() > -999.0;
    if (paperShown) {
        m_whiteL->setValue(lab[0]);
        m_whiteA->setValue(lab[1]);
        m_whiteB->setValue(lab[2]);
    } else {
        m_whiteL->setValue(set ? s->profileWhitePointL() : 95.0);
        m_whiteA->setValue(set ? s->profileWhitePointA() : 0.0);
        m_whiteB->setValue(set ? s->profileWhitePointB() : 0.0);
    }
    for (QDoubleSpinBox* box : {m_whiteL, m_whiteA, m_whiteB})
        box->setEnabled(custom && s->profileWhitePointType() == 1);
}

void PrinterProfileSettingsView::applyWhitePointControls()
{
    const int type = m_whitePointType->currentData().toInt();
    m_model->setWhitePointType(type);
    if (type == 0)
        m_model->setWhitePoint(-999.0, -999.0, -999.0);
    else
        m_model->setWhitePoint(m_whiteL->value(), m_whiteA->value(), m_whiteB->value());
    QScopedValueRollback<bool> updating(m_updating, true);
    updateWhitePointControls();
}

bool PrinterProfileSettingsView::loadWhitePointFromProfile(const QString& dropped)
{
    const QString path = localPath(dropped);
    const int kinds = CorvexSDKWrapper::instance()->profileKindFlags(path);
    QVector<double> white;
    if (!(kinds & CorvexSDKWrapper::PrinterKinds) ||
        !CorvexSDKWrapper::instance()->getProfileWhitePoint(path, white) || white.size() < 3) {
        showWarningMessage(this, QCoreApplication::applicationName(),
                           tr("%1 is not a printer profile: its white point cannot be used.").arg(path),
                           QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    m_hasWhitePatch = false;
    m_model->setWhitePointType(2);
    m_model->setWhitePoint(white[0], white[1], white[2]);
    onProfileSettingsUpdated();
    return true;
}

bool PrinterProfileSettingsView::loadWhitePointFromMeasurement(const QString& dropped)
{
    const QString path = localPath(dropped);
    TestChartInfo chart;
    bool read = false;
    {
        OverrideCursor wait(Qt::WaitCursor);
        try {
            if (endsWith(path, ".txt")) {
                CGATSWrapper cgats;
                read = QFileInfo(path).isFile() && cgats.load(path, &chart) == 0;
            } else if (endsWith(path, ".mxf")) {
                int version = 0;
                std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::openForRead(path, version));
                read = document && document->load(chart, int(WorkflowModel::currentWorkflowType()));
            }
        } catch (const Exception&) {
            read = false;
        }
    }
    auto refuse = [this](const QString& text) {
        showInformationMessage(QApplication::activeWindow(), QCoreApplication::applicationName(), text, QMessageBox::Ok,
                               QMessageBox::NoButton);
        return false;
    };
    if (!read)
        return refuse(tr("Unable to extract the white point"));
    QList<int> conditions;
    chart.measurementConditionsOfFirstPatch(conditions);
    if (conditions.isEmpty() || chart.patches().isEmpty()) {
        refuse(QStringLiteral("No measurements found. \n\n%1").arg(path));
        return refuse(tr("Unable to extract the white point"));
    }
    const int condition = conditions.first();
    // The paper: the patches without ink, their readings averaged.
    KvCT::ColorValue* target = nullptr;
    KvCT::Patch white;
    KvCT::MeasuredColorValue* measured = nullptr;
    double lab[3] = {0.0, 0.0, 0.0};
    if (!chart.patches().first().targetColor(target) || !target ||
        !KvCT::PatchVec(&chart.patches()).averageWhitePatches(white, target->colorSpace()) ||
        !white.measuredColor(condition, measured) || !measured || !m_model->whitePointOf(white, condition, lab))
        return refuse(tr("Unable to extract the white point"));
    m_whitePatch = white;
    m_whiteCondition = condition;
    m_hasWhitePatch = true;
    m_model->setWhitePointType(3);
    m_model->setWhitePoint(lab[0], lab[1], lab[2]);
    onProfileSettingsUpdated();
    return true;
}

void PrinterProfileSettingsView::onUpdateCurve(const QList<BlackCoordinate>& samples)
{
    m_editor->setCurve(samples);
}

void PrinterProfileSettingsView::onShowBlackgenerationControls(bool show)
{
    m_blackGroup->setVisible(show);
    m_editor->setVisible(show);
}

void PrinterProfileSettingsView::onRefreshPreviewImage()
{
    m_previewPanel->onRefreshPreviewImage();
}

void PrinterProfileSettingsView::onSetProfileSettingsTitleString(const QString& title)
{
    m_title = title;
}

void PrinterProfileSettingsView::onSaveButtonPressed(eWorkflowStep step)
{
    if (step != StepProfileSettings)
        return;
    QString name = m_titleLabel->text();
    if (name.isEmpty())
        name = tr("My profile settings");
    const QString folder =
        WorkspaceUtilities::profileSettingsFolder(TestChartColorSpace(m_model->settings()->colorSpace()));
    QString path = chooseSave(this, tr("Save profile settings"), folder + QLatin1Char('/') + name + QStringLiteral(".sxf"),
                              tr("Profile setting files (*.sxf)"));
    if (path.isEmpty())
        return;
    if (!endsWith(path, ".sxf"))
        path += QStringLiteral(".sxf");
    if (!m_model->saveProfileSettings(path)) {
        showWarningMessage(this, QCoreApplication::applicationName(), tr("Failed to save %1.").arg(path), QMessageBox::Ok,
                           QMessageBox::Ok);
        return;
    }
    m_title = QFileInfo(path).completeBaseName();
    m_titleLabel->setText(m_title);
    emit sgRebuildAssetView(ProfilePageSupport::currentWorkflowType());
}

void PrinterProfileSettingsView::onImportButtonPressed(eWorkflowStep step)
{
    if (step != StepProfileSettings)
        return;
    const QString folder =
        WorkspaceUtilities::profileSettingsFolder(TestChartColorSpace(m_model->settings()->colorSpace()));
    const QString path = chooseOpen(this, tr("Select Profile Settings"), folder, tr("Profile Settings (*.sxf )"));
    if (!path.isEmpty())
        onProfileSettingsDropped(path);
}

void PrinterProfileSettingsView::onLoadInProfileSettingsPage(const QString& dropped)
{
    const QString path = localPath(dropped);
    if (endsWith(path, ".sxf"))
        onProfileSettingsDropped(path);
    else if (endsWith(path, ".icc") || endsWith(path, ".icm"))
        onIccProfileDropped(path);
}

void PrinterProfileSettingsView::onProfileSettingsDropped(const QString& dropped)
{
    const QString path = localPath(dropped);
    const bool useWhitePoint =
        showQuestionMessage(QApplication::activeWindow(), tr("White Point"),
                            tr("Would you like to use the white point settings from the file that you selected to load?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = m_model->loadProfileSettingsFile(path, useWhitePoint);
    QApplication::restoreOverrideCursor();
    finishProfileSettingsLoad(loaded, path);
}

void PrinterProfileSettingsView::onIccProfileDropped(const QString& dropped)
{
    const QString path = localPath(dropped);
    if (!CorvexSDKWrapper::instance()->validateProfile(path, m_model->settings()->colorSpace(),
                                                       ProfilePageSupport::currentWorkflowType()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = m_model->loadProfileSettingsFromProfile(path);
    QApplication::restoreOverrideCursor();
    finishProfileSettingsLoad(loaded, path);
}

void PrinterProfileSettingsView::finishProfileSettingsLoad(bool loaded, const QString& path)
{
    if (!loaded) {
        showWarningMessage(this, QCoreApplication::applicationName(),
                           tr("Failed to load %1 Profile Settings file.").arg(path), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // The loaded settings carry their own white point.
    m_hasWhitePatch = false;
    m_title = QFileInfo(path).completeBaseName();
    onProfileSettingsUpdated();
}
