/*
 * Builds the widget tree of the page in code and leaves the widgets in the form's members for the
 * page to use. setupUi sets a fixed-width column of folding sections beside a chart area that
 * takes the remaining width; the local helpers make the parts that recur. Each section follows one
 * order: sectionPanel makes the panel, setupUi fills it and closeSection puts it into the column.
 * retranslateUi sets the texts at the end and can be called again after a change of language. The
 * widgets belong to their Qt parents, so the members are valid only as long as the page exists.
 */
#include "ReferenceQASettingsForm.h"

#include "FormSections.h"
#include "IlluminationConditionWidget.h"
#include "MeasurementConditionWidget.h"
#include "ReflectionContainerWidget.h"
#include "ResourcePictures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The form is a plain struct without QObject's tr, so the context is given by hand. It has to
// equal the context in the translation files; otherwise the lookup misses and the source text is
// shown.
QString tr(const char* text)
{
    return QCoreApplication::translate("ReferenceQASettingsForm", text);
}

// help may be null, as it is for the Measurement Conditions button.
QPushButton* sectionButton(QWidget* parent, const char* name, const char* help)
{
    auto* b = formwidgets::foldingSectionButton(parent, name, help);
    b->setFixedHeight(24);
    return b;
}

QFrame* imageLine(QWidget* parent)
{
    QFrame* line = formwidgets::imageLine(QString(), parent);
    line->setFixedHeight(10);
    return line;
}

// The fixed width and right alignment make the captions of all rows end at the same place, so the
// values beside them start in one column.
QLabel* caption(QWidget* parent, const char* name, const char* help)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFixedWidth(180);
    l->setMouseTracking(true);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (help)
        l->setWhatsThis(QLatin1String(help));
    QPalette p = l->palette();
    // With alpha 0 in all three groups, whatever a style paints in the Light role, such as the
    // etched shadow of disabled text, stays invisible.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Light, QColor(255, 255, 255, 0));
    l->setPalette(p);
    return l;
}

QLabel* value(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    // QLabel guesses the format by default; plain text keeps a printer or paper name with angle
    // brackets from being rendered as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The end of a section of the left column: its panel, then the line under it.
void closeSection(QVBoxLayout* column, QWidget* panel)
{
    column->addWidget(panel);
    // The line is a child of the column's widget and not of the panel, so it stays visible when
    // the panel is folded away.
    column->addWidget(imageLine(panel->parentWidget()));
}

// A section of the left column: its button on a line of its own, then the panel it opens and closes
// (made here, beside the button, for the caller to fill).
QWidget* sectionPanel(QVBoxLayout* column, QPushButton* button, const char* panelName)
{
    // The stretch after the button keeps it at the left edge at its own width.
    auto* head = new QHBoxLayout;
    head->addWidget(button);
    head->addStretch(1);
    column->addLayout(head);
    // The panel is a sibling of the button, so hiding it leaves the button usable. It is not in
    // the column yet: without a later closeSection call no layout would place it.
    auto* panel = new QWidget(button->parentWidget());
    panel->setObjectName(QLatin1String(panelName));
    panel->setMouseTracking(true);
    return panel;
}

} // namespace

void ReferenceQASettingsForm::setupUi(QWidget* page)
{
    formwidgets::namePage(page, "ReferenceQASettingsForm", 844, 629);
    page->setWindowTitle(QStringLiteral("Form"));
    page->setMouseTracking(true);
    page->setStyleSheet(QStringLiteral("setuppage"));
    auto* root = formwidgets::spacedBox<QHBoxLayout>(page, 0, {0, 0, 0, 0});

    _controlWidget = new QWidget(page);
    _controlWidget->setObjectName(QStringLiteral("_controlWidget"));
    // The width is fixed here and the chart area is added with stretch 1, so widening the page
    // widens only the chart.
    _controlWidget->setFixedWidth(450);
    _controlWidget->setMouseTracking(true);
    auto* left = formwidgets::spacedBox<QVBoxLayout>(_controlWidget, 0, {10, 10, 5, 0});
    auto* head = new QHBoxLayout;
    label_4 = new QLabel(_controlWidget);
    label_4->setObjectName(QStringLiteral("label_4"));
    label_4->setMaximumSize(25, 25);
    label_4->setPixmap(QPixmap(QStringLiteral(":/Measurements-icon-16x16.png")));
    _referenceQATitleLabel = new QLabel(_controlWidget);
    _referenceQATitleLabel->setObjectName(QStringLiteral("_referenceQATitleLabel"));
    _referenceQATitleLabel->setMinimumSize(100, 26);
    _referenceQATitleLabel->setStyleSheet(QStringLiteral("headline"));
    _referenceQATitleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    head->addWidget(label_4);
    head->addWidget(_referenceQATitleLabel, 1);
    left->addLayout(head);
    left->addWidget(imageLine(_controlWidget));

    _referenceDataButton = sectionButton(_controlWidget, "_referenceDataButton", "referencemeasurement");
    // Replaces the height-only limit from sectionButton with a full fixed size, as for the Test
    // Criteria button.
    _referenceDataButton->setFixedSize(180, 24);
    _qaReferenceWidget = sectionPanel(left, _referenceDataButton, "_qaReferenceWidget");
    auto* ref = formwidgets::spacedBox<QVBoxLayout>(_qaReferenceWidget, 8, {0, 0, 0, 15});
    _referenceMeasurementComboBox = new QComboBox(_qaReferenceWidget);
    _referenceMeasurementComboBox->setObjectName(QStringLiteral("_referenceMeasurementComboBox"));
    _referenceMeasurementComboBox->setFixedHeight(22);
    _referenceMeasurementComboBox->setMouseTracking(true);
    _referenceMeasurementComboBox->setWhatsThis(QStringLiteral("referencemeasurement"));
    _referenceMeasurementComboBox->setMaxVisibleItems(25);
    ref->addWidget(_referenceMeasurementComboBox);
    // The numbered captions pair with the value labels in the order of the rows below. The
    // captions ending in _6 and _8 get the same text, "Type:", so only the row above each tells
    // printer from paper.
    _paperDeltaELabel_5 = caption(_qaReferenceWidget, "_paperDeltaELabel_5", "referencemeasurement");
    lblPrinterInformation = value(_qaReferenceWidget, "lblPrinterInformation");
    _paperDeltaELabel_6 = caption(_qaReferenceWidget, "_paperDeltaELabel_6", "referencemeasurement");
    lblPrinterType = value(_qaReferenceWidget, "lblPrinterType");
    _paperDeltaELabel_7 = caption(_qaReferenceWidget, "_paperDeltaELabel_7", "referencemeasurement");
    lblPaperInformation = value(_qaReferenceWidget, "lblPaperInformation");
    _paperDeltaELabel_8 = caption(_qaReferenceWidget, "_paperDeltaELabel_8", "referencemeasurement");
    lblPaperType = value(_qaReferenceWidget, "lblPaperType");
    ref->addLayout(formwidgets::captionRow(_paperDeltaELabel_5, lblPrinterInformation));
    ref->addLayout(formwidgets::captionRow(_paperDeltaELabel_6, lblPrinterType));
    ref->addLayout(formwidgets::captionRow(_paperDeltaELabel_7, lblPaperInformation));
    ref->addLayout(formwidgets::captionRow(_paperDeltaELabel_8, lblPaperType));
    closeSection(left, _qaReferenceWidget);

    // Only the height is fixed for this button; its width follows its text, which is longer than
    // that of the other two.
    btnMeasurementConditions = sectionButton(_controlWidget, "btnMeasurementConditions", nullptr);
    mConWidget = sectionPanel(left, btnMeasurementConditions, "mConWidget");
    // Caps the two condition widgets together at 200 pixels, whatever heights they ask for.
    mConWidget->setMaximumHeight(200);
    auto* con = formwidgets::spacedBox<QVBoxLayout>(mConWidget, 0, {0, 0, 0, 0});
    calWidget = new MeasurementConditionWidget(mConWidget);
    calWidget->setObjectName(QStringLiteral("calWidget"));
    illumWidget = new IlluminationConditionWidget(mConWidget);
    illumWidget->setObjectName(QStringLiteral("illumWidget"));
    con->addWidget(calWidget);
    con->addWidget(illumWidget);
    closeSection(left, mConWidget);

    _analysisCriteriaBtn = sectionButton(_controlWidget, "_analysisCriteriaBtn", "testcriteriamethod");
    _analysisCriteriaBtn->setFixedSize(180, 24);
    _analysisCriteriaWidget = sectionPanel(left, _analysisCriteriaBtn, "_analysisCriteriaWidget");
    auto* crit = new QVBoxLayout(_analysisCriteriaWidget);
    crit->setContentsMargins(0, 0, 0, 15);
    _paperDeltaELabel_2 = caption(_analysisCriteriaWidget, "_paperDeltaELabel_2", "testcriteriamethod");
    lblAnalysisCriteria = value(_analysisCriteriaWidget, "lblAnalysisCriteria");
    lblAnalysisCriteria->setMouseTracking(true);
    lblAnalysisCriteria->setWhatsThis(QStringLiteral("testcriteriamethod"));
    crit->addLayout(formwidgets::captionRow(_paperDeltaELabel_2, lblAnalysisCriteria));
    closeSection(left, _analysisCriteriaWidget);
    // Hidden until there is something to say, and a hidden widget takes no room in the layout.
    // Code that sets a text must also show the label. Wrapping is needed because the column cannot
    // grow wider.
    _noticeLabel = new QLabel(_controlWidget);
    _noticeLabel->setObjectName(QStringLiteral("_noticeLabel"));
    _noticeLabel->setTextFormat(Qt::PlainText);
    _noticeLabel->setWordWrap(true);
    _noticeLabel->hide();
    left->addWidget(_noticeLabel);
    // Takes up the spare height, so the sections stay at the top when panels are folded.
    left->addStretch(1);
    root->addWidget(_controlWidget);

    _colorChartWidget = new QWidget(page);
    _colorChartWidget->setObjectName(QStringLiteral("_colorChartWidget"));
    _colorChartWidget->setMinimumWidth(300);
    _colorChartWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* chart = formwidgets::spacedBox<QVBoxLayout>(_colorChartWidget, 0, {30, 30, 30, 60});
    // The frame has no member in the form; it can be reached as the parent of the reflection
    // container or by its object name.
    auto* frame = new QWidget(_colorChartWidget);
    frame->setObjectName(QStringLiteral("widget"));
    frame->setStyleSheet(QStringLiteral("miniframe"));
    auto* frameLayout = formwidgets::spacedBox<QHBoxLayout>(frame, 0, {20, 20, 20, 20});
    _reflectionContainerWidget = new ReflectionContainerWidget(frame);
    _reflectionContainerWidget->setObjectName(QStringLiteral("_reflectionContainerWidget"));
    frameLayout->addWidget(_reflectionContainerWidget);
    chart->addWidget(frame);
    root->addWidget(_colorChartWidget, 1);

    // Has to come after the last widget is made, because it dereferences the label and button
    // members without checking them.
    retranslateUi(page);
    // The list is still empty, and -1 stands for no selection. By default Qt moves the index to 0
    // when the first entry is added, so code that fills the list has to set the selection
    // afterwards.
    _referenceMeasurementComboBox->setCurrentIndex(-1);
}

// Also puts the four printer and paper values back to "N/A". After a call on a page already in
// use, the values of the current reference have to be filled in again.
void ReferenceQASettingsForm::retranslateUi(QWidget* page)
{
    Q_UNUSED(page)
    label_4->setText(QString());
    _referenceQATitleLabel->setText(tr("Reference measurement"));
    _referenceDataButton->setText(tr("Reference"));
    _paperDeltaELabel_5->setText(tr("Printer Information:"));
    lblPrinterInformation->setText(tr("N/A"));
    _paperDeltaELabel_6->setText(tr("Type:"));
    lblPrinterType->setText(tr("N/A"));
    _paperDeltaELabel_7->setText(tr("Paper Information:"));
    lblPaperInformation->setText(tr("N/A"));
    _paperDeltaELabel_8->setText(tr("Type:"));
    lblPaperType->setText(tr("N/A"));
    btnMeasurementConditions->setText(tr("Measurement Conditions"));
    _analysisCriteriaBtn->setText(tr("Test Criteria"));
    _paperDeltaELabel_2->setText(tr("Method:"));
    lblAnalysisCriteria->setText(tr("ISO 12647-7"));
}
