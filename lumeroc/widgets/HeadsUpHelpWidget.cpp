/*
 * Ties a generated help panel to the fading base class and lets its owner set the headline, three
 * lines and the legend. fadeIn loads the startup choice into the check box before the fade starts,
 * and the close button takes the same fadeOut path as other callers. The choice is kept under
 * m_settingsKey.
 */
#include "HeadsUpHelpWidget.h"

#include "Customization.h"
#include "WidgetResources.h"

HeadsUpHelpWidget::HeadsUpHelpWidget(QWidget* parent)
    : FadingOverlay(kFullStrength, parent)
{
    initWidgetResources();
    m_form.setupUi(this);
    connect(m_form._showAtStartupCheckBox, &QCheckBox::stateChanged, this,
            &HeadsUpHelpWidget::on__showAtStartupCheckBox_stateChanged);
    connect(m_form._closeButton, &QPushButton::clicked, this, &HeadsUpHelpWidget::on__closeButton_clicked);
    // Puts the application name in place of the title's %1 marker, so a changed form text has to
    // keep that marker.
    m_form._titleLabel->setText(m_form._titleLabel->text().arg(Customization::instance()->applicationName()));
    // The panel is as wide as the part of the page it lies over: on a small screen its lines wrap.
    for (QLabel* line : {m_form.lblLine1, m_form.lblLine2, m_form.lblLine3})
        line->setWordWrap(true);
    // Transparent until the first fade: the form's own "color: white;" gives way to the alpha rule.
    setOpacity(0);
}

HeadsUpHelpWidget::~HeadsUpHelpWidget() = default;

void HeadsUpHelpWidget::fadeIn()
{
    // If this changes the box, stateChanged fires and the value just read is written back through
    // setShowAtStartup.
    m_form._showAtStartupCheckBox->setChecked(showAtStartup());
    startFade(true);
}

void HeadsUpHelpWidget::fadeOut()
{
    startFade(false);
}

bool HeadsUpHelpWidget::showAtStartup() const
{
    // Without a key the answer is true and the setter stores nothing, so a cleared box is ticked
    // again by the next fadeIn.
    if (m_settingsKey.isEmpty())
        return true;
    return storedChoice(m_settingsKey);
}

void HeadsUpHelpWidget::setShowAtStartup(bool show)
{
    if (m_settingsKey.isEmpty())
        return;
    storeChoice(m_settingsKey, show);
}

void HeadsUpHelpWidget::setHeadline(const QString& text)
{
    m_form.lblTitle->setText(text);
}

void HeadsUpHelpWidget::setLine1Text(const QString& text)
{
    m_form.lblLine1->setText(text);
}

void HeadsUpHelpWidget::setLine2Text(const QString& text)
{
    m_form.lblLine2->setText(text);
}

void HeadsUpHelpWidget::setLine3Text(const QString& text)
{
    m_form.lblLine3->setText(text);
}

void HeadsUpHelpWidget::setLegendVisible(bool visible)
{
    m_form.legendWidget->setVisible(visible);
}

void HeadsUpHelpWidget::on__showAtStartupCheckBox_stateChanged(int state)
{
    setShowAtStartup(state == Qt::Checked);
}

void HeadsUpHelpWidget::on__closeButton_clicked()
{
    fadeOut();
}
