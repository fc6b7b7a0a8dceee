#pragma once

#include "DeviceController.h"

namespace TorvaneDevice {

// The scanning table: the chart's corners are shown to it (steps 101 to 103), it checks the geometry
// (105), then scans the chart row by row (4) with the electrostatic foil holding the paper.
class KeltDeviceController : public DeviceController
{
public:
    explicit KeltDeviceController(std::unique_ptr<ICommandTimer> timer = nullptr);

    void measure() override;
    int illuminationCondition() override;
    virtual bool isIlluminationModeZero();
    virtual void requestFirmwareVersion();

    void setChart(int rows, int columns, bool lowResolution, int measurementsPerSpot, int columnsInLastRow);
    bool checkChartGeometry(double patchPitchX, double patchPitchY, int chartType, int& errorKind);
    // After a refused geometry check the user may read the chart with the corners as recorded:
    // back to the scanning state with the first row next (nothing announced; `measure` follows).
    void acceptChartGeometry();
    void setIdle();
    void setCancelled();
    void requestStop();
    void setElectrostaticFoil(bool on);
    void parkArm();
    bool isSecondGenerationInstrument();
    // How far the table's head travels in mm, across and along the table, as the table reports it;
    // false when it reports none.
    bool tableTravel(double& width, double& height);
    bool hasUVLed();

    struct Corners
    {
        float topLeftX = 0, topLeftY = 0, bottomLeftX = 0, bottomLeftY = 0, bottomRightX = 0, bottomRightY = 0;
    };
    Corners corners() const;
    void setCorners(const Corners& corners);
    int rowToScan() const;
    // The oldest table firmware (major * 256 + minor) that measures M1 with the second-generation instrument.
    static constexpr int kFirstM1Firmware = 263;

protected:
    void didBeginCalibrate(const Command& command) override;
    void didCalibrate(const Command& command, int errorCode) override;
    void didMeasure(const Command& command, const std::vector<Measurement>& measurements, int errorCode) override;
    void didSetMode(const Command& command, int errorCode) override;
    void didCompleteCommand(const Command& command, int errorCode) override;
    void attributesDidChange(const std::map<std::string, std::string>& changes) override;
    void didConnect() override;
    void refreshForState() override;
    int nextStep() override;
    bool handleResponse(const CommandResponse& response) override;
    bool takesUnaskedWhileAwaiting(const std::string& name) const override;

private:
    int readyStep();
    // Asks the table to stop the chart scan `scan` after the row just answered (state 5); the stop
    // ends in state 106 once the table has ended the scan.
    void stopScan(const Command& scan);
    void endStop();

    bool m_firmwareCheckPending = true;
    bool m_stopRequested = false;
    Corners m_corners;
    int m_rows = 0;
    int m_columns = 0;
    int m_columnsInLastRow = 0;
    int m_rowToScan = -1;
    int m_measurementsPerSpot = 0;
};

} // namespace TorvaneDevice
