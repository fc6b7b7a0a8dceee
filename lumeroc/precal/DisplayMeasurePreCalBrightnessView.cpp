/*
 * Builds the brightness page inside the shared indicator window: a panel with target and measured
 * luminance plus the level indicator, fed by the model's signals. The two luminance signals go
 * straight into the labels, while the level and the Next state pass through the slots here. The
 * panel starts hidden; onEnableNextButton shows it together with the instructions, and hidePage
 * takes it away again.
 */
#include "DisplayMeasurePreCalBrightnessView.h"

#include "DisplayMeasurePreCalBrightnessModel.h"
#include "MonitorCalibrationIndicatorWindow.h"
#include "QualityIndicatorV.h"

#include "Customization.h"
#include "DisplayProfileOptionsInfo.h"
#include "Utilities.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {

// The parent owns the returned frame, so callers only have to place it in a layout.
QFrame* line(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::HLine);
    return frame;
}

} // namespace

DisplayMeasurePreCalBrightnessView::DisplayMeasurePreCalBrightnessView(DisplayMeasurePreCalBrightnessModel* model,
                                                                       std::string deviceFamily, QWidget* parent)
    : PreCalModelPageView(model, std::move(deviceFamily), parent)
{
    setUpIndicator("DisplayMeasurePreCalBrightnessView", QStringLiteral(":/Brightness"), tr("Brightness Adjustment"));
    MonitorCalibrationIndicatorWindow* window = indicatorWindow();

    // The panel is a child of the floating indicator window, not of this page, so showing or
    // hiding the page does not by itself affect it.
    m_luminancePanel = new QWidget(window);
    m_luminancePanel->setObjectName(QStringLiteral("luminancePanel"));
    m_luminancePanel->setContentsMargins(0, 0, 0, 0);
    // The labels created below with the panel as parent inherit this palette, so one change turns
    // the text of all of them white.
    QPalette palette = m_luminancePanel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_luminancePanel->setPalette(palette);
    auto* grid = new QGridLayout(m_luminancePanel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(tr("Luminance"), m_luminancePanel);
    QFont bold = heading->font();
    bold.setWeight(75);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignBottom | Qt::AlignLeft);
    m_target = new QLabel(m_luminancePanel);
    m_target->setObjectName(QStringLiteral("targetLuminance"));
    // The dashes stay until the first sgUpdateCurrentLuminance replaces them; the target label
    // simply stays empty until its own signal arrives.
    m_measured = new QLabel(QStringLiteral("---"), m_luminancePanel);
    m_measured->setObjectName(QStringLiteral("measuredLuminance"));
    grid->addWidget(line(m_luminancePanel), 0, 0, 1, 2);
    grid->addWidget(heading, 1, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Target White Luminance:"), m_luminancePanel), 2, 0);
    grid->addWidget(m_target, 2, 1);
    grid->addWidget(new QLabel(tr("Measured White Luminance:"), m_luminancePanel), 3, 0);
    grid->addWidget(m_measured, 3, 1);
    grid->addWidget(line(m_luminancePanel), 4, 0, 1, 2);
    // QLabel::setNum exists for int and for double, so the overload has to be named; the labels
    // show whole numbers because the signals carry int.
    connect(m_model, &DisplayMeasurePreCalBrightnessModel::sgUpdateCurrentLuminance, m_measured,
            qOverload<int>(&QLabel::setNum));
    connect(m_model, &DisplayMeasurePreCalBrightnessModel::sgUpdateTargetLuminance, m_target,
            qOverload<int>(&QLabel::setNum));
    window->addWidget(m_luminancePanel);
    // A child that was never explicitly hidden would appear together with the window, before there
    // is anything to show in it.
    m_luminancePanel->hide();
    window->setLevelIndicatorVisible(true);

    connect(m_model, &DisplayMeasurePreCalBrightnessModel::sgUpdateBrightnessIndicator, this,
            &DisplayMeasurePreCalBrightnessView::onUpdateBrightnessIndicator);
    connect(m_model, &DisplayMeasurePreCalBrightnessModel::sgEnableNextButton, this,
            &DisplayMeasurePreCalBrightnessView::onEnableNextButton);
}

QString DisplayMeasurePreCalBrightnessView::targetText() const
{
    return m_target->text();
}

QString DisplayMeasurePreCalBrightnessView::measuredText() const
{
    return m_measured->text();
}

void DisplayMeasurePreCalBrightnessView::cancelProcess()
{
    m_model->stopMeasuring();
}

// The base class knows nothing of the luminance panel, so it is hidden here first; otherwise it
// could stay behind in the indicator window for whatever uses that window next.
void DisplayMeasurePreCalBrightnessView::hidePage()
{
    m_luminancePanel->hide();
    PreCalPageView::hidePage();
}

// setLevelQuality also makes the level indicator visible, so a level that arrives while it is
// hidden brings it back.
void DisplayMeasurePreCalBrightnessView::onUpdateBrightnessIndicator(double level)
{
    indicatorWindow()->setLevelQuality(level);
}

// Does more than switch the button: each emission rebuilds the status text from scratch and shows
// the panel, whatever the value of enable.
void DisplayMeasurePreCalBrightnessView::onEnableNextButton(bool enable)
{
    QString message;
    // The notice goes in front of the instructions, which are appended to it below; without the
    // notice the message consists of the instructions alone.
    if (m_model->needsLuminanceNotice()) {
        message = tr("<html><b>Your target(Native) luminance measured %1 cd/m").arg(m_model->options()->targetLuminance())
            + QString(QChar(0x00B2))
            + tr(". After achieving your target white point, the luminance of your display has changed.</html>")
            + QStringLiteral("\n\n\n");
    }
    message += tr("Adjust your display's brightness or backlight control until the measured luminance is as close "
                  "as possible to the target.  If your display cannot be adjusted low enough, %1 will automatically "
                  "match the target luminance when building the profile.  When you are finished making adjustments "
                  "(or if your display does not have a brightness control), press \"Next\" to continue.")
                   .arg(Customization::instance()->applicationName());
    statusLabel()->setText(message);
    m_luminancePanel->show();
    indicatorWindow()->update();
    // The new text and the panel are in place before events are processed, and the button changes
    // last, so Next does not become available ahead of the instructions that mention it.
    Utilities::processEvents();
    indicatorWindow()->setNextEnabled(enable);
}
