#pragma once

#include "CalibrationMatrix.h"
#include "DisplayInfo.h"
#include "Glimra3DeviceControllerListener.h"

#include <QList>
#include <QPair>
#include <QRect>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScreen;

// The strip in which the user picks the display to work on (up to four rows: button, name, serial
// number) and, with the gen-3 colorimeter as display instrument, that display's technology. The
// first one built fills DisplaySelector. A row stands for the display at its place in that list
// (the engine's identity of it), never for a name. Choosing a display moves the main window to
// its screen; a screen belongs to a display when the screen's name is the display's device name
// (case ignored), and the only screen belongs to the only display whatever their names.
// Instrument notifications are handed to the GUI thread before they touch a widget.
class MultipleDisplaySelectorWidget : public QWidget, public TorvaneDevice::Glimra3DeviceControllerListener
{
    Q_OBJECT

public:
    static constexpr int kRows = 4;

    explicit MultipleDisplaySelectorWidget(QWidget* parent = nullptr);
    ~MultipleDisplaySelectorWidget() override;

    int displayCount() const { return m_displayCount; }
    void assignDisplaysToRows();
    static void makeDisplayNamesUnique(QList<DisplayInfo>& displays);
    void clearTechnologyCombos();
    void fillTechnologyCombos(const QList<CalibrationMatrix>& records);
    void updateTechnologyControls();
    void setListening(bool on);
    void selectDisplayOnScreen(const QString& screenName);
    void chooseTechnology(int row, int index);
    // The screen of the named display: true when the main window (its screen named current) must move
    // to rect. No screen of the display: rect is the primary screen's, with a warning.
    bool findScreenOfDisplay(const QList<DisplayInfo>& displays, const QString& name, QRect& rect);
    static void moveMainWindow(QWidget* window, const QRect& rect);
    // The screen that shows the display (see above); null when none does.
    static QScreen* screenOfDisplay(const DisplayInfo& display);
    // Selects the display at that place of the list and reports it (with its row's technology).
    void selectDisplayAt(int position);
    // The position of the screen name that is the device name (case ignored); -1 when none is. A name
    // that merely contains the other ("DP-10" for "DP-1") is no match.
    static int matchScreen(const QStringList& screenNames, const QString& deviceName);

    QComboBox* combo(int row) const;   // row 0 to 3

    // The form's widgets, by their object names (rows 0 to 3 hold rows 1 to 4 of the form).
    QPushButton* selectDisplayButton = nullptr;
    QWidget* displaysWidget = nullptr;
    QPushButton* displayButton[kRows] = {};
    QLabel* displayNameLabel[kRows] = {};
    QLabel* displaySerialNumberLabel[kRows] = {};
    QComboBox* calMatrix[kRows] = {};

    // The gen-3 colorimeter's notifications.
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveCalibrationKeys(TorvaneDevice::DeviceController* controller,
                                                   const std::vector<std::string>& keys) override;
    void deviceControllerDidDisconnect() override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController*,
                                               const std::vector<TorvaneDevice::Measurement>&) override {}
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController*, std::string) override {}
    void deviceControllerDidFail(TorvaneDevice::DeviceController*, int) override {}

signals:
    void displaySelected(DisplayInfo di);
    void noDisplaysFound();

public slots:
    void onDeviceClicked(QAbstractButton* display);
    void onDisplaySelected(const QString& displayName);
    void on_selectDisplayButton_clicked(bool checked);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupForm();
    void handleState(TorvaneDevice::DeviceController* controller, int state);
    void handleCalibrationKeys(const std::vector<std::string>& keys);

    QButtonGroup* m_buttons = nullptr;
    QList<QPair<int, QString>> m_assigned;   // identifier and name of each display the rows show
    int m_displayCount = 0;
    bool m_listening = false;
    TorvaneDevice::DeviceController* m_controller = nullptr;
};

Q_DECLARE_METATYPE(DisplayInfo)
