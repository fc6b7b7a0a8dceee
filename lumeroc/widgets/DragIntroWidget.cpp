/*
 * Joins the generated form to the fading base class. fadeIn announces the strip, loads the stored
 * choice and starts the fade; the close button starts the way back, and fadeFinished reports how
 * either fade ended.
 */
#include "DragIntroWidget.h"

#include "Customization.h"
#include "WidgetResources.h"

const char* const DragIntroWidget::kSettingsKey = "Show Drag Intro";

DragIntroWidget::DragIntroWidget(QWidget* parent)
    : FadingOverlay(kFullStrength, parent)
{
    initWidgetResources();
    setupUi(this);
    connect(_showAtStartupCheckBox, &QCheckBox::stateChanged, this,
            &DragIntroWidget::on__showAtStartupCheckBox_stateChanged);
    connect(_closeButton, &QPushButton::clicked, this, &DragIntroWidget::on__closeButton_clicked);
    // The name goes directly in front of the form's own title, so any space between them has to
    // come from that text.
    _titleLabel->setText(Customization::instance()->applicationName() + _titleLabel->text());
    // Transparent until the first fade, also when the owner shows the strip without one.
    setOpacity(0);
}

DragIntroWidget::~DragIntroWidget() = default;

void DragIntroWidget::fadeIn()
{
    // Sent before the fade begins; fadeFinished sends true again at its end, so listeners must
    // expect the repeat.
    emit sgDragIntroWidgetUpdate(true);
    _showAtStartupCheckBox->setChecked(storedChoice(QString::fromLatin1(kSettingsKey)));
    startFade(true);
}

void DragIntroWidget::fadeOut()
{
    startFade(false);
}

void DragIntroWidget::fadeFinished(bool shown)
{
    emit sgDragIntroWidgetUpdate(shown);
}

void DragIntroWidget::on__showAtStartupCheckBox_stateChanged(int state)
{
    storeChoice(QString::fromLatin1(kSettingsKey), state == Qt::Checked);
}

void DragIntroWidget::on__closeButton_clicked()
{
    fadeOut();
}
