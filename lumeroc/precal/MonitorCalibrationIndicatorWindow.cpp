/*
 * Lays out a frameless floating window of fixed width as one centred column of title, pictures,
 * quality indicators, page widgets and navigation bar. Title, image and task travel through
 * signals to labels connected in the constructor, and button clicks leave as signals for the page
 * to handle. Adding a widget or switching an indicator ends in adjustKeepingPosition, which fits
 * the size and restores the position. showEvent puts the navigation bar back at the end of the
 * column.
 */
#include "MonitorCalibrationIndicatorWindow.h"

#include "PrecalResources.h"
#include "QualityIndicatorRGB.h"
#include "QualityIndicatorV.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFrame* horizontalLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QPushButton* navigationButton(const QString& text, const QString& enabledIcon, const QString& disabledIcon,
                              QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    QIcon icon;
    const QPixmap disabled(disabledIcon);
    icon.addPixmap(QPixmap(enabledIcon), QIcon::Normal);
    icon.addPixmap(disabled, QIcon::Disabled);
    button->setIcon(icon);
    // The size comes from the disabled picture and applies to both states, so the two pictures
    // should be equally large.
    button->setIconSize(disabled.size());
    button->setFixedHeight(20);
    button->setStyleSheet(QStringLiteral("btn_workflow"));
    return button;
}

} // namespace

MonitorCalibrationIndicatorWindow::MonitorCalibrationIndicatorWindow(QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Comes ahead of the navigation buttons, whose pictures are read from ":/" paths; a pixmap
    // whose resource is not registered loads as null.
    initPrecalResources();
    setObjectName(QStringLiteral("MonitorCalibrationIndicatorWindow"));
    setFrameStyle(QFrame::Box);
    setFixedWidth(300);
    // The width is fixed at 300, so only the height follows the content.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setAutoFillBackground(false);

    auto* row = new QHBoxLayout(this);
    // Equal stretches on both sides keep the column centred.
    row->addStretch(100);
    m_column = new QVBoxLayout;
    m_column->setSpacing(0);
    row->addLayout(m_column);
    row->addStretch(100);

    auto* title = new QLabel(tr("Title"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setStyleSheet(QStringLiteral("headline"));
    title->setWordWrap(true);
    auto* image = new QLabel(tr("Image"), this);
    image->setObjectName(QStringLiteral("imageLabel"));
    image->setAlignment(Qt::AlignCenter);
    auto* task = new QLabel(tr("Task"), this);
    task->setObjectName(QStringLiteral("taskLabel"));
    task->setStyleSheet(QStringLiteral("headline"));
    // The labels are local to the constructor, so the setters reach them only through these
    // connections. A label holds either text or a picture, so the first pixmap replaces the
    // placeholder text.
    connect(this, &MonitorCalibrationIndicatorWindow::setTitleSignal, title, &QLabel::setText);
    connect(this, &MonitorCalibrationIndicatorWindow::setImageSignal, image, &QLabel::setPixmap);
    connect(this, &MonitorCalibrationIndicatorWindow::setTaskSignal, task, &QLabel::setPixmap);

    m_levelIndicator = new QualityIndicatorV(this);
    m_rgbIndicator = new QualityIndicatorRGB(this);
    // Hidden widgets take no room in the layout, so a step that uses neither indicator gets no gap
    // for them.
    m_levelIndicator->hide();
    m_rgbIndicator->hide();

    m_column->addWidget(title);
    m_column->addSpacing(8);
    m_column->addWidget(image);
    m_column->addSpacing(8);
    m_column->addWidget(horizontalLine(this));
    m_column->addWidget(task);
    m_column->addWidget(horizontalLine(this));
    m_column->addSpacing(8);
    m_column->addWidget(m_levelIndicator);
    m_column->addWidget(m_rgbIndicator);
    m_column->addSpacing(8);
    // Widgets added later come after this stretch, so spare height collects above them and the
    // navigation bar.
    m_column->addStretch();

    // The bar is only created here; showEvent places it in the column.
    m_navigation = new QWidget(this);
    auto* bar = new QHBoxLayout(m_navigation);
    m_previous = navigationButton(tr("Previous"), QStringLiteral(":/IconBackEnabled.png"),
                                  QStringLiteral(":/IconBackDisabled.png"), m_navigation);
    m_previous->setObjectName(QStringLiteral("previousButton"));
    m_next = navigationButton(tr("Next  "), QStringLiteral(":/IconNextEnabled.png"),
                              QStringLiteral(":/IconNextDisabled.png"), m_navigation);
    m_next->setObjectName(QStringLiteral("nextButton"));
    // Right-to-left direction puts the icon after the text, so the Next arrow sits on the outer
    // side.
    m_next->setLayoutDirection(Qt::RightToLeft);
    m_next->setDefault(true);
    bar->addWidget(m_previous);
    bar->addWidget(m_next);
    connect(m_previous, &QPushButton::clicked, this, &MonitorCalibrationIndicatorWindow::sgPreviousPageClicked);
    connect(m_next, &QPushButton::clicked, this, &MonitorCalibrationIndicatorWindow::sgNextPageClicked);
    setStyleSheet(QStringLiteral("setuppage"));
}

void MonitorCalibrationIndicatorWindow::setTitle(const QString& title)
{
    emit setTitleSignal(title);
}

void MonitorCalibrationIndicatorWindow::setImage(const QPixmap& image)
{
    emit setImageSignal(image);
}

void MonitorCalibrationIndicatorWindow::setTask(const QPixmap& image)
{
    emit setTaskSignal(image);
}

void MonitorCalibrationIndicatorWindow::setPreviousEnabled(bool enabled)
{
    m_previous->setEnabled(enabled);
}

void MonitorCalibrationIndicatorWindow::setNextEnabled(bool enabled)
{
    m_next->setEnabled(enabled);
}

// The position is read before the size changes and restored afterwards. This goes through the
// virtual moveTo, so an override in a subclass also runs on each content change.
void MonitorCalibrationIndicatorWindow::adjustKeepingPosition()
{
    const QPoint position = pos();
    adjustSize();
    moveTo(position);
}

void MonitorCalibrationIndicatorWindow::addWidget(QWidget* widget)
{
    // The layout makes the widget a child of this window. If the window has been shown already,
    // the widget lands below the navigation bar until the next showEvent.
    m_column->addWidget(widget);
    adjustKeepingPosition();
    repaint();
    // Delivers posted events, such as layout requests, at once instead of waiting for the event
    // loop.
    QCoreApplication::sendPostedEvents();
}

void MonitorCalibrationIndicatorWindow::setLevelIndicatorVisible(bool visible)
{
    if (visible) {
        adjustSize();
        m_levelIndicator->show();
        m_levelIndicator->repaint();
        // The width is fixed to 200 on the first show only; the flag keeps later calls from
        // setting it again.
        if (!m_levelWidthFixed) {
            m_levelWidthFixed = true;
            m_levelIndicator->setFixedWidth(200);
        }
        adjustKeepingPosition();
    } else {
        m_levelIndicator->hide();
        adjustKeepingPosition();
    }
}

// The level is set before the indicator is shown, so it does not appear with an old value. This
// also undoes an earlier hide.
void MonitorCalibrationIndicatorWindow::setLevelQuality(double level)
{
    m_levelIndicator->setQualityLevel(level);
    setLevelIndicatorVisible(true);
}

void MonitorCalibrationIndicatorWindow::setRgbIndicatorVisible(bool visible)
{
    if (visible)
        m_rgbIndicator->show();
    else
        m_rgbIndicator->hide();
    adjustKeepingPosition();
}

// All three channels are set before the indicator is shown, so a half-updated set does not come
// into view with it.
void MonitorCalibrationIndicatorWindow::setRgbQuality(double red, double green, double blue)
{
    m_rgbIndicator->setRedLevel(red);
    m_rgbIndicator->setGreenLevel(green);
    m_rgbIndicator->setBlueLevel(blue);
    setRgbIndicatorVisible(true);
}

// Forwards to the QPoint overload, so overriding that one is enough to catch both forms.
void MonitorCalibrationIndicatorWindow::moveTo(int x, int y)
{
    moveTo(QPoint(x, y));
}

void MonitorCalibrationIndicatorWindow::moveTo(const QPoint& point)
{
    move(point);
}

// On the first show the bar is not in the column yet and the removal does nothing. The size is
// adjusted before the base class handles the event.
void MonitorCalibrationIndicatorWindow::showEvent(QShowEvent* event)
{
    // The navigation bar always ends the column, below widgets added since the last show.
    m_column->removeWidget(m_navigation);
    m_column->addWidget(m_navigation);
    adjustKeepingPosition();
    QFrame::showEvent(event);
}

// An empty override leaves the event accepted, so a press on the window's own surface, or on a
// label that passes it up, has no effect.
void MonitorCalibrationIndicatorWindow::mousePressEvent(QMouseEvent*)
{
}

// Empty as well, so dragging does not move the window.
void MonitorCalibrationIndicatorWindow::mouseMoveEvent(QMouseEvent*)
{
}

// Gives the window its own arrow cursor, which child widgets without a cursor of their own show
// too.
void MonitorCalibrationIndicatorWindow::enterEvent(QEvent*)
{
    setCursor(Qt::ArrowCursor);
}
