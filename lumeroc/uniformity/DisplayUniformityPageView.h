#pragma once

#include "BaseDeviceView.h"
#include "DisplayUniformityPageModel.h"
#include "WorkflowTypes.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QPointer>

class DisplayPageIndicator;
class DisplayReadingWait;
class QLabel;

// The full-screen uniformity grid page: the display is covered with an n x n grid, a positioning
// ring marks the cell where the instrument goes, and Next measures each grey level of that cell
// while the cell shows the level's grey. The cells are visited in serpentine order, those under
// the indicator's home corner last (the indicator moves to the top-right corner for them).
// Measured cells show their luminance and white point.
//
// Every reading is awaited with the pacing's time limit; a reading that does not come, cannot be
// used or cannot be stored stops the cell with a message, and the cell can be measured again with
// Next. So does a reading that cannot be the patch shown: no light, a white far below the centre's
// (or, before the centre, the brightest white of the run), or a darker grey level that reads as
// much as the brighter one. Previous (or Escape) while a cell is measured cancels that cell only;
// otherwise Previous goes back one cell, and from the first cell back out of the page; Escape
// leaves the page from any cell.
class DisplayUniformityPageView : public BaseDeviceView
{
    Q_OBJECT

public:
    DisplayUniformityPageView(DisplayUniformityPageModel* model, std::string deviceFamily, QWidget* parent = nullptr);
    ~DisplayUniformityPageView() override;

    // What a measured cell shows: per grey level with a reading, its luminance as the whole number
    // the results grid shows (cd/m2, truncated) and its white point (K, rounded), until the first
    // level without one; empty for none. `width` gets the widest line in `metrics`.
    static QString readingsText(const QMap<int, KvCT::Patch>& cell, const QFontMetrics& metrics, int& width);

    void showPage(ePageAction pageAction) override;
    void hidePage() override;
    Q_INVOKABLE void showUniformityMessage(bool show);

    virtual void updateTexts();
    // The ring that marks where the instrument goes; variants give their instrument's outline.
    virtual QImage* positioningImage();
    virtual void updateTitle();
    virtual void updateInstruction();
    virtual void onDeviceLost();

    const QList<UniformityCell>& gridCells() const { return m_gridCells; }
    int currentCell() const { return m_currentCell; }
    bool isMeasuring() const { return m_measuring; }
    // The cell being measured (or waiting to be): where the instrument is to be.
    QRect currentCellRect() const;
    QString messageText() const;
    DisplayPageIndicator* indicator() const { return m_indicator; }

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;

signals:
    void sgChangePage(int pageAction, eWorkflowType type);
    void sgUniformityCorrectionStart();
    void sgUniformityCorrectionComplete(bool success);
    void sgShowMessage(const QString& message);
    void sgHideMessage();

public slots:
    void onPreviousPageClicked() override;
    void onNextPageClicked() override;
    void showNextPatch();
    void onMeasurementReceived();
    void onDelayedMeasureNextPatch();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void setDeviceBlocked(bool blocked);
    QLabel* pictureLabel() const { return m_pictureLabel; }
    QLabel* deviceMissingLabel() const { return m_deviceMissingLabel; }

private:
    void buildGrid();
    void orderCells();
    void placeIndicator();
    QRect indicatorHomeRect() const;
    // The grey of the level being measured, shown in the current cell.
    QColor levelColor() const;
    void paintLevel();
    // Ends a cell's measurement without storing it; the cell waits to be measured again.
    void stopCell(const QString& message);
    // Why a reading of the level (its luminance in cd/m2) cannot be the patch shown; empty when it
    // can.
    QString checkReading(int level, double luminance) const;
    // The drive (0-255) of a level of the current cell.
    int patchDrive(int level) const;
    void drawReadings(QPainter& painter);

    QPointer<DisplayUniformityPageModel> m_model;   // cleared when the model goes away first
    DisplayPageIndicator* m_indicator;
    QLabel* m_pictureLabel;
    QLabel* m_instructionLabel;
    QLabel* m_messageLabel;
    QLabel* m_deviceMissingLabel;
    DisplayReadingWait* m_wait;
    QImage m_ring;
    bool m_deviceBlocked = false;
    QList<UniformityCell> m_gridCells;
    QMap<int, KvCT::Patch> m_currentPatches;
    int m_currentCell = 0;
    int m_currentLevel = 0;
    bool m_measuring = false;
    bool m_shown = false;
    QList<double> m_levelLuminance;   // the current cell's readings so far, by level
    double m_centreWhite = -1.0;      // this run's white of the centre cell, once measured
    double m_brightestWhite = -1.0;   // this run's brightest cell white

};
