#pragma once

#include "KvHolder.h"
#include "SpectrelSdk.h"
#include "TorvaneDevice.h"

#include <string>

class Spectrel;

// The scanning table's scan engine: answers a Measure command on a thread of its own, either with
// one run of the table's chart scan (one response per row) or with one row. The device centre's
// run loop stays free for CancelMeasure and status meanwhile.
class ScanController
{
public:
    static constexpr int kScanCancelled = 2110;
    static constexpr int kRowFailed = 2111;
    static constexpr int kErrorCancelled = -1023;

    struct Point
    {
        float x = 0;
        float y = 0;
    };

    // One row's path over the table and what it should yield.
    struct RowSegment
    {
        double fromX = 0, fromY = 0, toX = 0, toY = 0;
        int expected = 0;      // patches in the row
        int firstColumn = 0;   // column of the first patch
    };

    explicit ScanController(Spectrel* owner);
    ~ScanController();

    // Starts answering the command on a new thread; keeps a copy of the command.
    void start(KvDeviceCommandRef command);
    void run();

    // Row segment of row r of a chart given by its corners (topRight derived), for the last row
    // with lastRowColumns patches when that is above 0.
    static RowSegment rowSegment(Point topLeft, Point bottomLeft, Point bottomRight, int rows, int columns,
                                 int row, int lastRowColumns);

    static int32_t rowStartCallback(OXEL_DeviceHandle device, int32_t row, void* context);
    static int32_t rowEndCallback(OXEL_DeviceHandle device, int32_t row, void* context);
    int ScanRowEndCallback(int row);

private:
    void readArguments();
    void scanRow(KvDeviceCommandResponseRef response);
    bool spotFallback(KvDeviceCommandResponseRef response, const RowSegment& segment, bool dual,
                      const std::string& savedMode, double pitchX, double pitchY);
    void setOption(const char* name, const std::string& value);
    void setIntegerOption(const char* name, int value);
    bool hasLowResolution();
    bool checkCancelled(KvDeviceCommandResponseRef response);
    void sendHome();
    void respond(int code, const char* message, KvMeasurementSetRef set);

    KvHolder<KvDeviceCommandRef> m_command;
    Spectrel* m_owner;
    Point m_topLeft, m_bottomLeft, m_bottomRight, m_topRight;
    int m_rows = 0;
    int m_columns = 0;
    int m_lastRowColumns = 0;
    int m_rowToScan = -1;
    int m_spotMeasureCount = 0;
    int m_rowReadError = 0;   // the SDK's answer to the last row read of a chart scan
    bool m_pollingWasActive = false;
    bool m_reversed = false;
};
