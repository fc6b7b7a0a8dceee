/*
 * Lets the user pick a display and, with the gen-3 instrument, its technology, and reports both
 * through displaySelected. The constructor builds the form, fills DisplaySelector if that is still
 * empty and assigns the displays to rows; from then on row, combo and place in DisplaySelector's
 * list share one index. Clicks, screen matches and names all end in selectDisplayAt(), while a
 * combo choice goes through chooseTechnology(). The combos depend on the instrument:
 * updateTechnologyControls() registers the listener, certain states make handleState() ask for the
 * calibration keys, and their arrival fills and shows the combos.
 */
#include "MultipleDisplaySelectorWidget.h"

#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DeviceController.h"
#include "DeviceSettings.h"
#include "DisplayLog.h"
#include "DisplaySelector.h"
#include "Glimra3DeviceController.h"
#include "Logger.h"
#include "MessageBoxes.h"
#include "Utilities.h"
#include "WorkflowModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The same instrument under two identifiers: the number is compared with the device type in
// DeviceSettings, the string finds its shared DeviceController. Both must keep meaning the same
// device.
constexpr int kGen3Type = 11;
const char* const kGen3Family = "glimra3";


// The row buttons' monitor picture; drawn when the edition brings none.
QIcon monitorIcon()
{
    const QPixmap shipped(QStringLiteral(":/LCD_MonitorLarge.png"));
    if (!shipped.isNull())
        return QIcon(shipped);
    QPixmap drawn(64, 64);
    // A new pixmap has undefined content, so it is cleared before anything is drawn.
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 30, 30), 3));
    painter.setBrush(QColor(60, 60, 60));
    painter.drawRoundedRect(QRectF(4, 8, 56, 38), 3, 3);
    // The parts fit by their coordinates: the gradient runs from y 12 to 42 and so spans the
    // screen area (13 to 41), the case ends at 46 where the stand begins, and the foot at 53
    // overlaps the stand's end at 54.
    QLinearGradient screen(0, 12, 0, 42);
    screen.setColorAt(0, QColor(120, 170, 230));
    screen.setColorAt(1, QColor(40, 80, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(screen);
    painter.drawRect(QRectF(9, 13, 46, 28));
    painter.setBrush(QColor(50, 50, 50));
    painter.drawRect(QRectF(28, 46, 8, 8));
    painter.drawRoundedRect(QRectF(18, 53, 28, 5), 2, 2);
    // The painter has to let go of the pixmap before the icon takes it over.
    painter.end();
    return QIcon(drawn);
}

// In workflow types 2, 4 and 12 the technology combos stay hidden even when they are filled. The
// type is read on each call, so a changed workflow takes effect at the next
// updateTechnologyControls().
bool technologyChoiceEnabled()
{
    const int workflow = WorkflowModel::currentWorkflowType();
    return workflow != 2 && workflow != 4 && workflow != 12;
}

// Asked anew each time instead of being stored, because the display instrument in the settings can
// change while the widget exists.
bool gen3IsDisplayInstrument()
{
    return DeviceSettings::instance()->defaultDisplayDeviceType() == kGen3Type;
}

} // namespace

MultipleDisplaySelectorWidget::MultipleDisplaySelectorWidget(QWidget* parent) : QWidget(parent)
{
    // Has to come first: the calls below reach the combos through displaysWidget, which is null
    // until the form is built.
    setupForm();
    clearTechnologyCombos();
    DisplaySelector* selector = DisplaySelector::instance();
    if (selector->displays().isEmpty()) {
        QList<DisplayInfo> displays = CorvexSDKWrapper::instance()->getDisplayList();
        for (const DisplayInfo& display : displays)
            // Named as the window shows it (name and serial number), with the hardware identifier.
            displayLog()->info(QStringLiteral("Display Name: %1, serial number %2 (hardware identifier %3)")
                                   .arg(display.displayName, display.serialNumber, display.hardwareId));
        // Done after the log lines, which therefore carry the names as delivered, and before the
        // list is handed over, because onDisplaySelected() and findScreenOfDisplay() look displays
        // up by name.
        makeDisplayNamesUnique(displays);
        selector->setDisplays(displays);
    }
    assignDisplaysToRows();
}

MultipleDisplaySelectorWidget::~MultipleDisplaySelectorWidget()
{
    // Takes the widget off the controller's listener list, which would otherwise keep a pointer to
    // a destroyed object. Calls still queued for this widget are dropped by Qt, since the widget
    // is their context object.
    setListening(false);
}

// Builds all kRows rows whatever the number of displays; assignDisplaysToRows() later decides
// which of them show. The combos' object names matter, because combo() finds them by name.
void MultipleDisplaySelectorWidget::setupForm()
{
    setObjectName(QStringLiteral("MultipleDisplaySelectorForm"));
    setWindowTitle(tr("Form"));
    auto* layout = new QVBoxLayout(this);
    selectDisplayButton = new QPushButton(tr("Select your display"));
    selectDisplayButton->setObjectName(QStringLiteral("selectDisplayButton"));
    selectDisplayButton->setFixedHeight(24);
    QFont bold = selectDisplayButton->font();
    bold.setPointSize(11);
    bold.setBold(true);
    selectDisplayButton->setFont(bold);
    selectDisplayButton->setWhatsThis(QStringLiteral("selectyourdisplay"));
    selectDisplayButton->setStyleSheet(QStringLiteral("expandablebutton"));
    selectDisplayButton->setCheckable(true);
    // Starts checked to agree with the rows being visible; on_selectDisplayButton_clicked() then
    // shows or hides them by the checked state.
    selectDisplayButton->setChecked(true);
    selectDisplayButton->setFlat(true);
    layout->addWidget(selectDisplayButton, 0, Qt::AlignLeft);
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("line_7"));
    line->setFrameShape(QFrame::HLine);
    line->setWhatsThis(QStringLiteral("line_7"));
    line->setStyleSheet(QStringLiteral("imageline"));
    layout->addWidget(line);
    displaysWidget = new QWidget;
    displaysWidget->setObjectName(QStringLiteral("displaysWidget"));
    auto* rows = new QHBoxLayout(displaysWidget);
    // One stretch before the first row and one after each row spread the visible rows evenly over
    // the width.
    rows->addStretch();
    for (int r = 0; r < kRows; ++r) {
        auto* row = new QWidget(displaysWidget);
        // The row widgets count from 2 and their contents from 1: row 0 is widget_2 with
        // displayButton_1 and calMatrix_1, row 3 is widget_5 with displayButton_4 and calMatrix_4.
        row->setObjectName(QStringLiteral("widget_%1").arg(r + 2));
        auto* column = new QVBoxLayout(row);
        displayButton[r] = new QPushButton(row);
        displayButton[r]->setObjectName(QStringLiteral("displayButton_%1").arg(r + 1));
        displayButton[r]->setIcon(monitorIcon());
        displayButton[r]->setIconSize(QSize(32, 32));
        displayButton[r]->setMaximumSize(44, 40);
        displayButton[r]->setFlat(true);
        displayButton[r]->setWhatsThis(QStringLiteral("selectyourdisplay"));
        displayButton[r]->setStyleSheet(QStringLiteral("btn_workflow"));
        displayNameLabel[r] = new QLabel(row);
        displayNameLabel[r]->setObjectName(QStringLiteral("displayNameLabel_%1").arg(r + 1));
        displaySerialNumberLabel[r] = new QLabel(row);
        displaySerialNumberLabel[r]->setObjectName(QStringLiteral("displaySerialNumberLabel_%1").arg(r + 1));
        for (QLabel* label : {displayNameLabel[r], displaySerialNumberLabel[r]}) {
            label->setAlignment(Qt::AlignCenter);
            label->setWhatsThis(QStringLiteral("selectyourdisplay"));
        }
        calMatrix[r] = new QComboBox(row);
        calMatrix[r]->setObjectName(QStringLiteral("calMatrix_%1").arg(r + 1));
        calMatrix[r]->setWhatsThis(QStringLiteral("displaytype"));
        if (r == 0)
            calMatrix[r]->setMinimumWidth(80);
        column->addWidget(displayButton[r], 0, Qt::AlignHCenter);
        column->addWidget(displayNameLabel[r]);
        column->addWidget(displaySerialNumberLabel[r]);
        column->addWidget(calMatrix[r]);
        rows->addWidget(row);
        rows->addStretch();
        // The activated signal comes only from a choice by the user, so filling a combo or setting
        // its index in fillTechnologyCombos() does not run chooseTechnology(). The row is captured
        // by value, as the loop variable is gone when the signal arrives.
        connect(calMatrix[r], QOverload<int>::of(&QComboBox::activated), this,
                [this, r](int index) { chooseTechnology(r, index); });
    }
    layout->addWidget(displaysWidget);
    connect(selectDisplayButton, &QPushButton::clicked, this, &MultipleDisplaySelectorWidget::on_selectDisplayButton_clicked);
}

// Returns null for a row outside 0 to kRows - 1. Callers that take a position from the display
// list, which may be longer, must limit it or check the result.
QComboBox* MultipleDisplaySelectorWidget::combo(int row) const
{
    return row >= 0 && row < kRows ? displaysWidget->findChild<QComboBox*>(QStringLiteral("calMatrix_%1").arg(row + 1))
                                   : nullptr;
}

// Leaves the first display of a name alone and adds a number to the later ones. The counter runs
// on across different names: A, A, B, B becomes A, A(2), B, B(3). As the list is changed in place,
// a new name is itself compared with those after it: A, A, A(2) becomes A, A(2), A(2)(3).
void MultipleDisplaySelectorWidget::makeDisplayNamesUnique(QList<DisplayInfo>& displays)
{
    int counter = 2;
    for (int i = 0; i < displays.size(); ++i) {
        for (int j = i + 1; j < displays.size(); ++j) {
            if (displays[i].displayName == displays[j].displayName)
                displays[j].displayName += QStringLiteral("(%1)").arg(counter++);
        }
    }
}

// Can be run again at any time: it first returns every row to hidden and drops the old button
// group, then builds from DisplaySelector's current list. The combos end up disabled and hidden
// and stay so until fillTechnologyCombos() enables them.
void MultipleDisplaySelectorWidget::assignDisplaysToRows()
{
    const QList<DisplayInfo> displays = DisplaySelector::instance()->displays();
    m_displayCount = displays.size();
    // A row shows only when a display is assigned to it: with no display (or more than the rows
    // hold) no empty row is left on the page.
    for (int r = 0; r < kRows; ++r) {
        calMatrix[r]->hide();
        calMatrix[r]->setEnabled(false);
        displayButton[r]->hide();
        displayNameLabel[r]->hide();
        displaySerialNumberLabel[r]->hide();
    }
    // Deleting the group also ends its connection to onDeviceClicked(), so a repeated run does not
    // deliver a click twice. The buttons belong to their rows and survive.
    delete m_buttons;
    m_buttons = nullptr;
    m_assigned.clear();
    // Recorded even when there are too many displays for the rows, so that showEvent() sees the
    // list as unchanged and does not repeat the warning at each show.
    for (const DisplayInfo& display : displays)
        m_assigned << qMakePair(display.displayId, display.displayName);
    if (displays.isEmpty())
        return;
    m_buttons = new QButtonGroup(this);
    if (displays.size() > kRows) {
        showWarningMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                           QStringLiteral("%1 displays not supported").arg(displays.size()), QMessageBox::Ok,
                           QMessageBox::NoButton);
        return;
    }
    for (int p = 0; p < kRows; ++p) {
        if (p < displays.size()) {
            displayButton[p]->setObjectName(displays[p].displayName);
            displayNameLabel[p]->setText(displays[p].displayName);
            // A serial number of "0" is shown as an empty label.
            displaySerialNumberLabel[p]->setText(displays[p].serialNumber == QStringLiteral("0") ? QString()
                                                                                                  : displays[p].serialNumber);
            m_buttons->addButton(displayButton[p]);
            displayButton[p]->show();
            displayNameLabel[p]->show();
            displaySerialNumberLabel[p]->show();
        }
    }
    connect(m_buttons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &MultipleDisplaySelectorWidget::onDeviceClicked);
}

// Empties and disables the combos but does not hide them; the disabled state is what makes the
// next updateTechnologyControls() hide them.
void MultipleDisplaySelectorWidget::clearTechnologyCombos()
{
    const int displays = DisplaySelector::instance()->displays().size();
    for (int p = 0; p < displays && p < kRows; ++p) {
        combo(p)->clear();
        combo(p)->setEnabled(false);
    }
}

// Gives every row the same records, since they come from the instrument and not from the display,
// and then preselects the one stored for that row's display. Enabling the combos marks them as
// filled, which the closing updateTechnologyControls() relies on to show them.
void MultipleDisplaySelectorWidget::fillTechnologyCombos(const QList<CalibrationMatrix>& records)
{
    const QList<DisplayInfo> displays = DisplaySelector::instance()->displays();
    for (int p = 0; p < displays.size() && p < kRows; ++p) {
        QComboBox* box = combo(p);
        box->clear();
        const int width = box->width();
        int widest = width;
        for (const CalibrationMatrix& record : records) {
            box->addItem(record.technologyName(), QVariant::fromValue(record));
            widest = qMax(widest, box->fontMetrics().horizontalAdvance(record.technologyName()));
        }
        const int found = indexOfCalibrationMatrix(records, displays[p].calibrationMatrix);
        // The popup may be wider than the combo so that long names stay readable. With a combo 80
        // wide and a longest name of 150 it gets 160, or 180 when there are more entries than it
        // shows at once.
        int popup = widest + 10;
        if (box->count() > box->maxVisibleItems())
            popup += 20;
        box->view()->setMinimumWidth(popup);
        box->setMaximumWidth(qMax(width, box->minimumSizeHint().width()));
        // A stored key that is empty or not among the records falls back to the first entry. This
        // only sets what the combo shows; DisplaySelector's stored key is not changed here.
        box->setCurrentIndex(found >= 0 ? found : 0);
        box->setEnabled(true);
    }
    updateTechnologyControls();
}

// Brings combo visibility and heading in line with workflow, instrument and filled combos. It may
// be called repeatedly, and each call also tries to start listening, so an instrument that had no
// controller earlier is picked up at a later one.
void MultipleDisplaySelectorWidget::updateTechnologyControls()
{
    const bool gen3 = gen3IsDisplayInstrument();
    bool anyOffered = false;
    const QList<DisplayInfo> displays = DisplaySelector::instance()->displays();
    for (int p = 0; p < displays.size() && p < kRows; ++p) {
        const bool offered = technologyChoiceEnabled() && combo(p)->isEnabled();
        combo(p)->setVisible(offered);
        anyOffered = anyOffered || offered;
    }
    setListening(true);
    selectDisplayButton->setText(gen3 && anyOffered ? tr("Select your display and technology type")
                                                    : tr("Select your display"));
}

// Switching on does nothing when already listening, when another instrument is set or when there
// is no controller, so it can simply be tried again. Switching off does not look at the settings:
// it uses the remembered controller, so the widget is removed from the one it was added to even if
// the instrument has changed since.
void MultipleDisplaySelectorWidget::setListening(bool on)
{
    if (on) {
        if (m_listening || !gen3IsDisplayInstrument())
            return;
        TorvaneDevice::DeviceController* controller =
            TorvaneDevice::DeviceController::sharedControllerForDevice(kGen3Family);
        if (!controller)
            return;
        m_controller = controller;
        m_listening = true;
        controller->addListener(this);
    } else if (m_listening) {
        m_controller->removeListener(this);
        m_listening = false;
        m_controller = nullptr;
    }
}

void MultipleDisplaySelectorWidget::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state)
{
    QMetaObject::invokeMethod(this, [this, controller, state] { handleState(controller, state); }, Qt::QueuedConnection);
}

void MultipleDisplaySelectorWidget::deviceControllerDidReceiveCalibrationKeys(TorvaneDevice::DeviceController*,
                                                                             const std::vector<std::string>& keys)
{
    // The keys are copied into the queued call, because the reference may no longer be valid when
    // it runs.
    QMetaObject::invokeMethod(this, [this, keys] { handleCalibrationKeys(keys); }, Qt::QueuedConnection);
}

void MultipleDisplaySelectorWidget::deviceControllerDidDisconnect()
{
    // The combos keep their entries on a disconnect; only visibility, heading and listening are
    // worked out again.
    QMetaObject::invokeMethod(this, [this] { updateTechnologyControls(); }, Qt::QueuedConnection);
}

// State 0 empties the combos; 1, 3 and 6 request the calibration keys, which come in through
// deviceControllerDidReceiveCalibrationKeys(); other states change nothing. As the call was
// queued, the widget may have stopped listening in the meantime.
void MultipleDisplaySelectorWidget::handleState(TorvaneDevice::DeviceController* controller, int state)
{
    if (state == 0) {
        clearTechnologyCombos();
    } else if (state == 1 || state == 3 || state == 6) {
        // Only a controller this widget still listens to is asked.
        if (auto* gen3 = dynamic_cast<TorvaneDevice::Glimra3DeviceController*>(controller);
            gen3 && m_listening && controller == m_controller)
            gen3->getCalibrations();
    }
}

void MultipleDisplaySelectorWidget::handleCalibrationKeys(const std::vector<std::string>& keys)
{
    QList<CalibrationMatrix> records;
    for (const std::string& key : keys) {
        CalibrationMatrix record;
        record.setKey(QString::fromStdString(key));
        records << record;
    }
    // An empty answer leaves the combos as they are instead of emptying them.
    if (!records.isEmpty())
        fillTechnologyCombos(records);
}

void MultipleDisplaySelectorWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window may have handed over another list since the rows were filled.
    QList<QPair<int, QString>> listed;
    for (const DisplayInfo& display : DisplaySelector::instance()->displays())
        listed << qMakePair(display.displayId, display.displayName);
    // Compares identifiers and names in order, so a swapped order also rebuilds the rows, while a
    // change in serial number or technology alone does not.
    if (listed != m_assigned)
        assignDisplaysToRows();
    if (QScreen* screen = this->screen())
        selectDisplayOnScreen(screen->name());
    if (m_displayCount > 0) {
        updateTechnologyControls();
        // A single display is chosen without a click, even when its device name does not match the
        // screen, and the main window is moved if needed.
        if (m_displayCount == 1)
            onDeviceClicked(displayButton[0]);
    } else {
        emit noDisplaysFound();
    }
}

int MultipleDisplaySelectorWidget::matchScreen(const QStringList& screenNames, const QString& deviceName)
{
    // Without this an empty device name would match a screen that has no name.
    if (deviceName.isEmpty())
        return -1;
    for (int i = 0; i < screenNames.size(); ++i) {
        if (screenNames[i].compare(deviceName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void MultipleDisplaySelectorWidget::selectDisplayOnScreen(const QString& screenName)
{
    const QList<DisplayInfo> displays = DisplaySelector::instance()->displays();
    for (int p = 0; p < displays.size(); ++p) {
        // The list holds just the one screen name, so 0 means a match. The first matching display
        // wins, and without one the selection stays as it was.
        if (matchScreen({screenName}, displays[p].deviceName) == 0) {
            selectDisplayAt(p);
            return;
        }
    }
}

// Names are compared exactly, case included; an unknown name leaves the selection unchanged.
void MultipleDisplaySelectorWidget::onDisplaySelected(const QString& displayName)
{
    const QList<DisplayInfo> displays = DisplaySelector::instance()->displays();
    for (int p = 0; p < displays.size(); ++p) {
        if (displays[p].displayName == displayName) {
            selectDisplayAt(p);
            return;
        }
    }
}

void MultipleDisplaySelectorWidget::selectDisplayAt(int position)
{
    const QList<DisplayInfo> displays = DisplaySelector::instance()->displays();
    if (position < 0 || position >= displays.size())
        return;
    // Set before the signal, so that a receiver reading DisplaySelector already finds the new
    // selection.
    DisplaySelector::instance()->setSelectedIndex(position);
    DisplayInfo di = displays[position];
    // The row's combo decides the reported key: an empty combo gives an empty key, whatever the
    // list holds. Only a position beyond the rows has no combo and keeps the key from the list.
    if (QComboBox* box = combo(position))
        di.calibrationMatrix = box->count() > 0 ? box->currentData().value<CalibrationMatrix>().key() : QString();
    emit displaySelected(di);
}

void MultipleDisplaySelectorWidget::onDeviceClicked(QAbstractButton* display)
{
    // The row a button stands in is the display's place in the engine's list: a choice never hangs
    // on names, which may repeat or be made up.
    int row = -1;
    for (int r = 0; r < kRows; ++r)
        if (displayButton[r] == display)
            row = r;
    const QList<DisplayInfo> displays = DisplaySelector::instance()->displays();
    if (row < 0 || row >= displays.size())
        return;
    // The selection is made first and stands even when there is no main window to move.
    selectDisplayAt(row);
    QWidget* window = Utilities::findMainWindow();
    if (!window)
        return;
    QRect rect;
    if (findScreenOfDisplay(displays, displays[row].displayName, rect))
        moveMainWindow(window, rect);
}

// An exact name match comes first; the single-screen rule below applies only when that fails, and
// then also to a display without a device name.
QScreen* MultipleDisplaySelectorWidget::screenOfDisplay(const DisplayInfo& display)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QStringList names;
    for (const QScreen* screen : screens)
        names << screen->name();
    const int found = matchScreen(names, display.deviceName);
    if (found >= 0)
        return screens[found];
    // One display and one screen are the same, whatever each calls it (an X server without
    // RandR outputs, a nested or virtual server).
    if (screens.size() == 1 && DisplaySelector::instance()->displays().size() == 1)
        return screens.first();
    return nullptr;
}

bool MultipleDisplaySelectorWidget::findScreenOfDisplay(const QList<DisplayInfo>& displays, const QString& name,
                                                        QRect& rect)
{
    QWidget* window = Utilities::findMainWindow();
    const QScreen* current = nullptr;
    // A widget has no window handle before its native window is created; its own screen() answers
    // until then.
    if (window)
        current = window->windowHandle() ? window->windowHandle()->screen() : window->screen();
    for (const DisplayInfo& display : displays) {
        if (display.displayName != name)
            continue;
        if (QScreen* screen = screenOfDisplay(display)) {
            rect = screen->availableGeometry();
            // The rectangle is filled in either way; false tells the caller that the window is
            // already on that screen and should keep its place and size.
            return screen != current;
        }
    }
    displayLog()->info(QStringLiteral("Could not find correct display."));
    showWarningMessage(this, Customization::instance()->applicationName(),
                       tr("Could not find the selected display.                          This will load the "
                          "application in the primary screen."),
                       QMessageBox::Ok, QMessageBox::NoButton);
    rect = QGuiApplication::primaryScreen()->availableGeometry();
    return true;
}

void MultipleDisplaySelectorWidget::moveMainWindow(QWidget* window, const QRect& rect)
{
    // A maximized or full-screen window is tied to its screen by that state, so it is made normal
    // before it gets its new place and size.
    if (window->isFullScreen() || window->isMaximized())
        window->showNormal();
    window->move(rect.topLeft());
    window->resize(rect.size());
}

// Stores the key in DisplaySelector and reports the display with it. A row outside the form has no
// combo and ends the call before the list is indexed.
void MultipleDisplaySelectorWidget::chooseTechnology(int row, int index)
{
    QComboBox* box = combo(row);
    const QList<DisplayInfo> displays = DisplaySelector::instance()->displays();
    if (!box || row >= displays.size())
        return;
    const CalibrationMatrix record = box->itemData(index).value<CalibrationMatrix>();
    DisplaySelector::instance()->setCalibrationMatrix(row, record.key());
    DisplayInfo di = displays[row];
    // The list was copied before the key was stored and still holds the old one, so the new key is
    // set in the reported copy too.
    di.calibrationMatrix = record.key();
    emit displaySelected(di);
}

// Connected by hand in setupForm(). Its name also fits Qt's automatic scheme, so a call to
// connectSlotsByName() would connect it a second time.
void MultipleDisplaySelectorWidget::on_selectDisplayButton_clicked(bool checked)
{
    displaysWidget->setVisible(checked);
}
