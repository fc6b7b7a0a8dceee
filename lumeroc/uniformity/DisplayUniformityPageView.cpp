/*
 * Walks an instrument over a full-screen grid and records a set of grey levels for each cell. Next
 * moves the cursor past the waiting cell and paints its first level; each accepted reading paints
 * the following level, and after the last one the model stores the cell and the next cell's
 * patches are loaded. The cursor, the measuring flag and the current patches carry this state
 * between events, and stopping a cell brings them back to waiting. When no cell is left, the page
 * either hides and has the model apply the correction, or asks for the next page.
 */
#include "DisplayUniformityPageView.h"

#include "DisplayMeasurePatchesUtility.h"
#include "DisplayPacing.h"
#include "DisplayPageIndicator.h"
#include "DisplayReadingWait.h"
#include "DisplayUniformityInfo.h"

#include "ColorValue.h"
#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DeviceController.h"
#include "DisplayLog.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "Utilities.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEmissive = 5;
constexpr int kUniformityWorkflow = 11;
// Below this a white reading is no light at all (cd/m2): the instrument is off the screen or on
// something black.
constexpr double kNoLight = 0.1;
// A cell's white below this share of the centre's is not the white patch: no usable display loses
// four fifths of its light towards a corner.
constexpr double kFarBelowCentre = 0.2;
// A darker grey level must read less than this share of the brighter one; equal readings at
// different drive levels are of something the page does not paint.
constexpr double kDarkerLevelShare = 0.9;

// The drive of a grey level when its patch carries no RGB target: the record's levels.
int levelDrive(int key)
{
    // Key 0 and unlisted keys get full drive, so a white patch without a target is still painted
    // white.
    switch (key) {
    case 1: return 127;
    case 2: return 63;
    default: return 255;
    }
}

// Returns -1 for a reading without XYZ. No real luminance is negative, so checkReading can tell
// this case from a dark screen and leaves it to the storing step.
double luminanceOf(const KvCT::MeasuredColorValue& reading)
{
    KvCT::ColorValue* xyz = nullptr;
    return reading.colorValue(KV_CS_XYZ, xyz) && xyz ? xyz->coordinates().value(1) : -1.0;
}

// An orange ring on a transparent ground: the mark for the instrument's aperture.
QImage drawRing()
{
    // The circle's box runs from 10 to 161 and the 14-pixel pen adds 7 on either side, so the ring
    // spans 3 to 168 and stays inside the 171-pixel image. The cross meets at 85.5, the exact
    // middle.
    QImage ring(171, 171, QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 140, 0), 14));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(10, 10, 151, 151));
    painter.setPen(QPen(QColor(255, 140, 0), 2));
    painter.drawLine(QPointF(85.5, 60), QPointF(85.5, 111));
    painter.drawLine(QPointF(60, 85.5), QPointF(111, 85.5));
    return ring;
}

} // namespace

// The model is not owned here: it gets no parent and is held through a QPointer. The widgets and
// the reading wait are children of the page, so Qt deletes them with it and the destructor has
// nothing to release.
DisplayUniformityPageView::DisplayUniformityPageView(DisplayUniformityPageModel* model, std::string deviceFamily,
                                                     QWidget* parent)
    : BaseDeviceView(nullptr, std::move(deviceFamily), parent)
    , m_model(model)
    , m_ring(drawRing())
{
    setObjectName(QStringLiteral("DisplayUniformityPageView"));
    // Tells Qt not to clear the background first, which obliges paintEvent to fill the whole page
    // on every path.
    setAttribute(Qt::WA_OpaquePaintEvent, true);

    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    auto* layout = new QVBoxLayout(this);
    addCentred(layout, m_pictureLabel);

    m_indicator = new DisplayPageIndicator(this);
    m_indicator->setTaskBanner(DisplayMeasurePatchesUtility::instance()->taskBanner(tr("Uniformity Page")));
    m_indicator->setNextEnabled(true);
    m_instructionLabel = m_indicator->addTextLabel("instructionLabel");
    m_messageLabel = m_indicator->addTextLabel("messageLabel", true);
    m_deviceMissingLabel = indicatorTextLabel(tr("Device not detected!!!"), m_indicator);
    m_deviceMissingLabel->setObjectName(QStringLiteral("deviceMissingLabel"));
    m_deviceMissingLabel->setAlignment(Qt::AlignCenter);
    m_deviceMissingLabel->setStyleSheet(QStringLiteral("color: yellow;"));
    m_deviceMissingLabel->hide();
    m_indicator->addWidget(m_deviceMissingLabel);

    m_wait = new DisplayReadingWait(this);
    // A failure that arrives after the cell has ended must not call stopCell, which would
    // overwrite the message and reload the patches of a cell that is only waiting.
    connect(m_wait, &DisplayReadingWait::sgFailed, this, [this](const QString& message) {
        if (m_measuring)
            stopCell(message);
    });
    connect(m_indicator, &DisplayPageIndicator::sgNextPageClicked, this, &DisplayUniformityPageView::onNextPageClicked);
    connect(m_indicator, &DisplayPageIndicator::sgPreviousPageClicked, this,
            &DisplayUniformityPageView::onPreviousPageClicked);
    // The correction runs in the model after this page has hidden; passing its result on lets
    // listeners connect to the page alone.
    connect(m_model, &DisplayUniformityPageModel::sgUniformityComplete, this,
            &DisplayUniformityPageView::sgUniformityCorrectionComplete);
}

DisplayUniformityPageView::~DisplayUniformityPageView() = default;

QString DisplayUniformityPageView::messageText() const
{
    return m_messageLabel->text();
}

QRect DisplayUniformityPageView::currentCellRect() const
{
    // While a cell is measured the cursor already points at the following one.
    const int index = m_measuring ? m_currentCell - 1 : m_currentCell;
    // Gives a null rectangle once the cursor is past the end. After the last cell of a 3 x 3 grid
    // the cursor is 9 and nothing is being measured, so no cell counts as current.
    return index >= 0 && index < m_gridCells.size() ? m_gridCells[index].rect : QRect();
}

void DisplayUniformityPageView::updateTexts()
{
    updateTitle();
    updateInstruction();
}

QImage* DisplayUniformityPageView::positioningImage()
{
    return &m_ring;
}

void DisplayUniformityPageView::updateTitle()
{
    m_indicator->setTitle(tr("Check My Display For Uniformity"));
    m_indicator->setImage(DisplayMeasurePatchesUtility::instance()->monitorUniformityImage());
}

void DisplayUniformityPageView::updateInstruction()
{
    m_instructionLabel->setText(tr("Please place the device at the center of the orange ring and press Next."));
}

// The order matters: buildGrid divides the page's width and height and tests cells against the
// indicator's size, so both must be on screen first. placeIndicator then needs the finished grid
// to know the current cell.
void DisplayUniformityPageView::showPage(ePageAction pageAction)
{
    BaseDeviceView::showPage(pageAction);
    displayLog()->info(QStringLiteral("DisplayUniformityPageView::showPage"));
    m_wait->stop();
    m_measuring = false;
    m_indicator->setPreviousEnabled(true);
    m_indicator->setNextEnabled(true);
    // A new run judges its readings by its own centre.
    m_centreWhite = -1.0;
    m_brightestWhite = -1.0;
    coverMainScreen();
    updateTexts();
    m_messageLabel->clear();
    m_messageLabel->hide();
    showFullScreen();
    m_indicator->showOnScreen(0);
    activateWindow();
    m_deviceMissingLabel->hide();
    m_shown = true;
    buildGrid();
    update();
    placeIndicator();
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
}

void DisplayUniformityPageView::hidePage()
{
    displayLog()->info(QStringLiteral("hidePage"));
    // Stopping the wait and clearing the flag together make any reading still under way be
    // dropped. The grid and cursor stay as they are until showPage builds them again.
    m_wait->stop();
    m_measuring = false;
    m_shown = false;
    hide();
    m_pictureLabel->hide();
}

void DisplayUniformityPageView::showUniformityMessage(bool show)
{
    displayLog()->info(QStringLiteral("showUniformityMessage(%1)").arg(show ? 1 : 0));
    if (show)
        emit sgShowMessage(tr("Applying uniformity correction..."));
    else
        emit sgHideMessage();
}

// Starts the run over: cursor and level return to zero and the cells are laid out anew. At least a
// 2 x 2 grid is built, even if the model reports a smaller dimension.
void DisplayUniformityPageView::buildGrid()
{
    m_currentCell = 0;
    m_currentLevel = 0;
    m_gridCells.clear();
    const int n = std::max(2, m_model->gridDimension());
    const int W = width(), H = height();
    const bool inset = WorkflowModel::currentWorkflowType() == kUniformityWorkflow;
    // The inset layout leaves half a cell free on each side. With a width of 1920 and n = 3, cells
    // are 480 wide and run from 240 to 1680; without the inset they are 640 wide and start at 0.
    // Integer division can leave a few pixels unused at the right and bottom edges.
    const int cw = inset ? W / (n + 1) : W / n;
    const int ch = inset ? H / (n + 1) : H / n;
    for (int k = 0; k < n * n; ++k) {
        UniformityCell cell;
        cell.row = k / n;
        cell.column = k % n;
        cell.rect = inset ? QRect(cell.column * cw + cw / 2, cell.row * ch + ch / 2, cw, ch)
                          : QRect(cell.column * cw, cell.row * ch, cw, ch);
        m_gridCells.append(cell);
    }
    // Must come before the patches are loaded, as it can change which cell is first. If the
    // indicator covers only the top-left cell, the run starts at row 0, column 1 and ends at the
    // top left.
    orderCells();
    m_currentPatches.clear();
    if (!m_gridCells.isEmpty())
        m_model->loadCellPatches(m_gridCells[0], m_currentPatches);
}

QRect DisplayUniformityPageView::indicatorHomeRect() const
{
    return QRect(QPoint(0, 0), m_indicator->frameGeometry().size());
}

// Expects the cells in row-major order, since it finds each one at row * n + column, and computes
// n exactly as buildGrid does so that the index stays in range.
void DisplayUniformityPageView::orderCells()
{
    const int n = std::max(2, m_model->gridDimension());
    QList<UniformityCell> ordered;
    for (int row = 0; row < n; ++row) {
        for (int step = 0; step < n; ++step) {
            // Odd rows run backwards, so the instrument moves to a neighbouring cell at each row's
            // end. For n = 3 the columns are 0 1 2, then 2 1 0, then 0 1 2.
            const int column = row % 2 == 0 ? step : n - 1 - step;
            ordered.append(m_gridCells[row * n + column]);
        }
    }
    // Cells under the indicator's home corner go last, in the same order among themselves.
    const QRect home = indicatorHomeRect();
    QList<UniformityCell> covered;
    m_gridCells.clear();
    for (const UniformityCell& cell : ordered)
        (cell.rect.intersects(home) ? covered : m_gridCells).append(cell);
    m_gridCells.append(covered);
}

void DisplayUniformityPageView::placeIndicator()
{
    const QRect screen = DisplayMeasurePatchesUtility::mainScreenGeometry();
    int x = 0;
    // A null rectangle intersects nothing, so without a current cell the indicator goes to its
    // home corner.
    const QRect cell = currentCellRect();
    if (indicatorHomeRect().intersects(cell))
        x = width() - m_indicator->width();
    // The indicator is a child of the page: page coordinates.
    Q_UNUSED(screen);
    m_indicator->move(x, 0);
    m_indicator->raise();
}

// Falls back to plain grey if the current patches have no such level. Target channels are rounded
// and clamped to 0-255, so a value such as 255.4 still makes a valid colour.
QColor DisplayUniformityPageView::levelColor() const
{
    const auto level = m_currentPatches.constFind(m_currentLevel);
    if (level == m_currentPatches.constEnd())
        return Qt::gray;
    KvCT::ColorValue* target = nullptr;
    if (!level->targetColorValue(KV_CS_RGB, target) || !target) {
        // Never the page's own grey: that is what the instrument would then read.
        const int drive = levelDrive(m_currentLevel);
        return QColor(drive, drive, drive);
    }
    auto channel = [target](int i) { return std::clamp(int(std::lround(target->coordinates().value(i))), 0, 255); };
    return QColor(channel(0), channel(1), channel(2));
}

// Call only with the measuring flag and the level already set, because paintEvent shows the
// level's colour only while measuring. repaint draws at once, where update would merely queue the
// change and the instrument could read the previous level.
void DisplayUniformityPageView::paintLevel()
{
    const QColor colour = levelColor();
    setPatchColorValue(colour);
    repaint();
    Utilities::processEvents();
    // The X server has every drawing request before the instrument reads the screen.
    QGuiApplication::sync();
    DisplayPacing::settleAfterPaint(colour);
}

// Loads no patches: they were loaded when the cell became the waiting one. The guard also stops a
// second click from advancing the cursor while a cell is being measured.
void DisplayUniformityPageView::onNextPageClicked()
{
    if (!m_shown || m_measuring || m_gridCells.isEmpty())
        return;
    m_currentLevel = 0;
    // Belongs with showNextPatch below, which sets the measuring flag. currentCellRect subtracts
    // one only under that flag, so cursor and flag have to change together: waiting at index 4
    // becomes cursor 5 while measuring, still meaning cell 4.
    m_currentCell += 1;
    m_levelLuminance.clear();
    m_messageLabel->clear();
    m_messageLabel->hide();
    showNextPatch();
    m_wait->measureAfterDelay();
    raise();
    activateWindow();
}

void DisplayUniformityPageView::showNextPatch()
{
    m_indicator->setPreviousEnabled(false);
    m_indicator->setNextEnabled(false);
    m_measuring = true;
    m_pictureLabel->hide();
    m_deviceMissingLabel->hide();
    paintLevel();
}

// Starts the delay again for the level already painted; cursor and level do not move.
void DisplayUniformityPageView::onDelayedMeasureNextPatch()
{
    if (m_measuring)
        m_wait->measureAfterDelay();
}

// Handles one level per call and uses only the first measurement delivered. The measuring flag
// stays set until the cell is stored, because stopCell relies on it to step the cursor back on
// each failure path.
void DisplayUniformityPageView::deviceControllerDidReceiveMeasurement(
    TorvaneDevice::DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    if (!controller || measurements.empty())
        return;
    // Only a reading this page is waiting for; a late one after a cancel or a time-out is dropped.
    if (!m_measuring || !m_wait->takeReading())
        return;
    // Owned here until insertMeasuredColor takes it, hence the delete on the two paths that return
    // earlier and none after that.
    auto* reading = new KvCT::MeasuredColorValue(kEmissive, nullptr);
    if (!processMeasurements(measurements.front(), *reading)) {
        delete reading;
        stopCell(tr("The instrument's reading could not be used. Please try again."));
        return;
    }
    auto level = m_currentPatches.find(m_currentLevel);
    if (level == m_currentPatches.end()) {
        delete reading;
        stopCell(tr("This cell has nothing to measure."));
        return;
    }
    // The check runs before the reading is filed, but a refused reading is filed too. It goes no
    // further, as stopCell reloads the cell's patches before anything is stored.
    const QString implausible = checkReading(m_currentLevel, luminanceOf(*reading));
    level->insertMeasuredColor(reading);
    m_levelLuminance.append(luminanceOf(*reading));
    if (!implausible.isEmpty()) {
        displayLog()->info(QStringLiteral("DisplayUniformityPageView: reading refused: %1").arg(implausible));
        stopCell(implausible);
        return;
    }
    m_currentLevel += 1;
    // Relies on the patch keys running from 0 without gaps. With keys 0, 1 and 2, the level
    // reaches 3 after the third reading and the cell is complete.
    if (m_currentLevel < m_currentPatches.size()) {
        paintLevel();
        m_wait->measureAfterDelay();
        return;
    }
    m_currentLevel = 0;
    if (!m_model->storeCellMeasurements(m_currentPatches)) {
        stopCell(tr("The readings of this cell could not be used. Please measure it again."));
        return;
    }
    // The reference whites are updated only after the cell is stored, so a refused or unusable
    // cell never becomes the yardstick for later ones.
    if (!m_levelLuminance.isEmpty()) {
        const double white = m_levelLuminance.first();
        m_brightestWhite = std::max(m_brightestWhite, white);
        const int n = m_model->gridDimension();
        const KvCT::PatchLocation& at = m_currentPatches.first().location();
        // For n = 3 this is row 1, column 1. An even grid has no middle cell, so n = 4 takes row
        // 2, column 2, the lower right of the four inner cells.
        if (at.row() == n / 2 && at.column() == n / 2)
            m_centreWhite = white;
    }
    onMeasurementReceived();
}

QString DisplayUniformityPageView::checkReading(int level, double luminance) const
{
    // A reason is shown below the instruction, which says where the instrument goes.
    if (luminance < 0.0)
        return QString();   // no XYZ: storing the cell says so
    if (level == 0) {
        if (luminance < kNoLight)
            return tr("The instrument read no light (%1 cd/m2) where the white patch was shown.")
                       .arg(luminance, 0, 'f', 1);
        const bool centre = m_centreWhite > 0.0;
        // The centre's white takes over as soon as it is known. With a reference of 200 cd/m2, a
        // white below 40 is refused. The first white of a run has no reference, both values being
        // -1, and only needs to pass the no-light test.
        const double reference = centre ? m_centreWhite : m_brightestWhite;
        if (reference > 0.0 && luminance < reference * kFarBelowCentre)
            return (centre ? tr("The white patch read %1 cd/m2, far below the %2 cd/m2 of the centre.")
                           : tr("The white patch read %1 cd/m2, far below the %2 cd/m2 of the cells before."))
                       .arg(luminance, 0, 'f', 1)
                       .arg(reference, 0, 'f', 1);
        return QString();
    }
    if (level < 1 || level > m_levelLuminance.size())
        return QString();
    // Compares with the level just before, not with white. If that read 50 cd/m2, a reading of 46
    // is refused and one of 44 passes. A previous level of 0 switches the test off, since nothing
    // can read darker.
    const double brighter = m_levelLuminance.at(level - 1);
    if (brighter > 0.0 && luminance >= brighter * kDarkerLevelShare)
        return tr("The grey levels %1 and %2 read the same (%3 and %4 cd/m2): the instrument does not see this "
                  "cell's patch.")
                   .arg(patchDrive(level - 1))
                   .arg(patchDrive(level))
                   .arg(brighter, 0, 'f', 1)
                   .arg(luminance, 0, 'f', 1);
    return QString();
}

// Serves the message text only, and takes the first channel to stand for the whole grey.
int DisplayUniformityPageView::patchDrive(int level) const
{
    const auto patch = m_currentPatches.constFind(level);
    KvCT::ColorValue* target = nullptr;
    if (patch != m_currentPatches.constEnd() && patch->targetColorValue(KV_CS_RGB, target) && target)
        return int(std::lround(target->coordinates().value(0)));
    return levelDrive(level);
}

// The cursor was moved on when the cell started, so clearing the flag makes it mean the next
// waiting cell. The run ends when the cursor equals the cell count or the model has no patches for
// that cell.
void DisplayUniformityPageView::onMeasurementReceived()
{
    m_measuring = false;
    if (m_currentCell < m_gridCells.size() && m_model->loadCellPatches(m_gridCells[m_currentCell], m_currentPatches)) {
        placeIndicator();
        m_indicator->setPreviousEnabled(true);
        m_indicator->setNextEnabled(true);
        update();
        return;
    }
    const eWorkflowType type = CurrentWorkflow::type();
    if (m_model->isCorrectionDue()) {
        hidePage();
        emit sgUniformityCorrectionStart();
        showUniformityMessage(true);
        // The delay returns control to the event loop so that the message can appear before the
        // correction starts. With the model as context object, Qt drops the call if the model is
        // destroyed in the meantime.
        QTimer::singleShot(1000, m_model, &DisplayUniformityPageModel::applyUniformityCorrection);
        return;
    }
    emit sgChangePage(PageActionNext, type);
    hidePage();
}

void DisplayUniformityPageView::stopCell(const QString& message)
{
    m_wait->stop();
    // Undoes the advance made by Next, and only then: with cursor 5 while cell 4 is measured, it
    // returns to 4. Without the test, a stop while waiting would lose a cell.
    if (m_measuring) {
        m_measuring = false;
        m_currentCell = std::max(0, m_currentCell - 1);
    }
    m_currentLevel = 0;
    // The record keeps what it had: the cell's patches are loaded afresh.
    if (m_currentCell < m_gridCells.size())
        m_model->loadCellPatches(m_gridCells[m_currentCell], m_currentPatches);
    m_messageLabel->setText(message);
    m_messageLabel->setVisible(!message.isEmpty());
    m_indicator->setPreviousEnabled(true);
    m_indicator->setNextEnabled(true);
    // Has to follow the cursor and flag changes, because the indicator's place depends on
    // currentCellRect.
    placeIndicator();
    update();
}

void DisplayUniformityPageView::onPreviousPageClicked()
{
    if (m_measuring) {
        // Cancel: the cell being measured keeps its earlier readings and waits again.
        stopCell(tr("Measurement cancelled."));
        return;
    }
    m_currentLevel = 0;
    // Going back a cell needs its patches; if they cannot be loaded, control falls through and the
    // page is left as from the first cell.
    if (m_currentCell > 0) {
        m_currentCell -= 1;
        if (m_model->loadCellPatches(m_gridCells[m_currentCell], m_currentPatches)) {
            m_messageLabel->hide();
            placeIndicator();
            update();
            raise();
            activateWindow();
            return;
        }
    }
    // A page that is already hidden must not ask for a page change, for instance when the device
    // is lost after the run has ended.
    const bool shown = m_shown;
    if (!shown)
        return;
    emit sgChangePage(PageActionPrevious, CurrentWorkflow::type());
    hidePage();
}

// Resets the state first so that onPreviousPageClicked takes its last branch. With the flag still
// set it would only cancel the cell, and with a later cursor it would only go back one cell.
void DisplayUniformityPageView::onDeviceLost()
{
    m_currentCell = 0;
    m_currentLevel = 0;
    m_wait->stop();
    m_measuring = false;
    onPreviousPageClicked();
}

void DisplayUniformityPageView::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state)
{
    if (!controller)
        return;
    if (state == 0)
        onDeviceLost();
    else if (state == 1)
        controller->updateState();
    else if (state == 6) {
        m_wait->stop();
        m_measuring = false;
        onPreviousPageClicked();
    }
}

void DisplayUniformityPageView::deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode)
{
    // Errors outside a measurement are ignored, as there is no cell to stop.
    if (!controller || !m_measuring)
        return;
    stopCell(tr("The instrument reported an error (%1). Please check it and measure this cell again.").arg(errorCode));
}

// Affects painting only: the cursor, the current patches and a running wait are left alone.
void DisplayUniformityPageView::setDeviceBlocked(bool blocked)
{
    m_deviceBlocked = blocked;
    update();
}

void DisplayUniformityPageView::keyPressEvent(QKeyEvent* event)
{
    // While measuring, every key except Escape is swallowed and does not reach the base class
    // either, so no key can move the cursor in the middle of a cell.
    if (m_measuring) {
        if (event->key() == Qt::Key_Escape)
            onPreviousPageClicked();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Space:
        onNextPageClicked();
        break;
    case Qt::Key_Left:
        onPreviousPageClicked();
        break;
    case Qt::Key_Escape:
        // Out of the run from any cell, as Previous from the first: the readings of a finished
        // run are in its saved document already.
        if (m_shown) {
            emit sgChangePage(PageActionPrevious, CurrentWorkflow::type());
            hidePage();
        }
        break;
    default:
        BaseDeviceView::keyPressEvent(event);
    }
}

void DisplayUniformityPageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_deviceBlocked) {
        painter.fillRect(rect(), QColor(80, 80, 80));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::gray);
    painter.setPen(Qt::lightGray);
    if (m_gridCells.isEmpty())
        return;
    const QRect current = currentCellRect();
    QImage image;
    if (QImage* ring = positioningImage(); ring && !ring->isNull()) {
        // The ring is only ever shrunk: in a 120-pixel-high cell the 171-pixel ring is scaled to
        // 120, while a taller cell shows it at its own size.
        const int h = std::min(ring->height(), m_gridCells[0].rect.height());
        image = ring->height() > h ? ring->scaledToHeight(h, Qt::SmoothTransformation) : *ring;
    }
    for (const UniformityCell& cell : m_gridCells) {
        const bool isCurrent = cell.rect == current;
        // Only the measured cell gets the level's colour, and the ring is left out during that
        // time so that it does not cover the patch under the instrument.
        painter.setBrush(isCurrent && m_measuring ? levelColor() : QColor(Qt::gray));
        painter.drawRect(cell.rect);
        if (isCurrent && !m_measuring && !image.isNull())
            painter.drawImage(cell.rect.center() - QPoint(image.width() / 2, image.height() / 2), image);
    }
    drawReadings(painter);
}

QString DisplayUniformityPageView::readingsText(const QMap<int, KvCT::Patch>& cell, const QFontMetrics& metrics, int& width)
{
    QString text;
    width = 0;
    const QList<int> keys = cell.keys();
    for (int j = 0; j < keys.size(); ++j) {
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* value = nullptr;
        double kelvin = 0;
        const KvCT::Patch& patch = cell.constFind(keys[j]).value();
        if (!patch.measuredColor(kEmissive, measured) || !measured || !measured->colorValue(KV_CS_XYZ, value) || !value
            || !measured->colorTemperature(kelvin))
            break;
        // Truncated as on the results grid, so that one reading shows one number on both.
        const QString luminance = tr("Luminance:   %1 cd/m2\n").arg(std::floor(value->coordinates().value(1)));
        // QString::arg replaces the lowest-numbered marker present, so %2 on its own receives the
        // temperature. Adding 0.5 before floor rounds it: 6503.6 becomes 6504.
        const QString whitePoint = tr("White Point:  %2 K     ").arg(std::floor(kelvin + 0.5));
        // The widest line of all levels, so that no level's text is cut.
        width = std::max({width, metrics.horizontalAdvance(luminance.trimmed()), metrics.horizontalAdvance(whitePoint)});
        text += luminance + whitePoint;
        if (j + 1 < keys.size())
            text += QStringLiteral("\n\n");
    }
    return text;
}

// Needs a non-empty grid, as the clamp below has no valid range otherwise; paintEvent returns
// before this call when there are no cells.
void DisplayUniformityPageView::drawReadings(QPainter& painter)
{
    const QRect current = currentCellRect();
    // All cells have the same size, so whichever index the clamp yields gives the same font. A
    // cell 360 pixels high gets 20 points.
    const int heightForFont = m_gridCells[std::clamp(m_currentCell - 1, 0, int(m_gridCells.size()) - 1)].rect.height();
    QFont font = painter.font();
    font.setPointSize(std::max(1, heightForFont / 18));
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(font);
    for (const QMap<int, KvCT::Patch>& cell : m_model->recordCells()) {
        const auto white = cell.constFind(0);
        if (white == cell.constEnd())
            continue;
        const int row = white->location().row(), column = white->location().column();
        int textWidth = 0;
        const QString text = readingsText(cell, metrics, textWidth);
        if (text.isEmpty())
            continue;
        // Matches by row and column because the page's list is in visiting order, not the
        // record's. The current cell is skipped, which keeps text off the ring and off the patch
        // being read.
        for (const UniformityCell& place : m_gridCells) {
            if (place.row != row || place.column != column || place.rect == current)
                continue;
            painter.drawText(QRect(place.rect.x() + (place.rect.width() - textWidth) / 2, place.rect.y(), textWidth + 1,
                                   place.rect.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }
}
