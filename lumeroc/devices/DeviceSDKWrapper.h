#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

class KvMeasurementSetWrapper;

// Registers the program with the device centre under its source name and turns the centre's events
// for the spectrophotometer into signals. Instruments are named by the program's numbers: 0 the
// spectrophotometer ("Spectrel"), 9 the display colorimeter ("Glimra"), 10 "Pembrel". Only answers
// to the last command sent here become signals. The signals are emitted on the device-services
// thread: receivers get them queued. A receiver of sgMeasurementSetReceived owns the wrapper.
class DeviceSDKWrapper : public QObject
{
    Q_OBJECT

public:
    using MeasurementDevice = int;

    DeviceSDKWrapper();
    ~DeviceSDKWrapper() override;

    static void deviceCallback(void* context, void* device, int changeKind);
    static void responseCallback(void* context, void* response);

    void unregisterObservers(const QString& deviceName);
    void setResponseFlag(bool flag);
    bool responseFlag() const;
    static MeasurementDevice deviceTypeForName(const void* name);

signals:
    void sgDeviceState(int device);
    void sgMeasurementSetReceived(KvMeasurementSetWrapper* set, int device);
    void sgDeviceError(int errorCode, int device);
    void sgLockCommand(bool success);
    void sgSetModeCommand(bool success);

public slots:
    virtual void registerWithDeviceCenter();
    virtual bool isAvailable(int device);
    virtual bool isEnabled(int device);
    virtual bool isConnected(int device);
    virtual bool enable(int device);
    virtual bool disable(int device);
    virtual bool isBlackCalibrated(int device);
    virtual bool measure(int device);
    virtual bool lock(int device);
    virtual bool unlock(int device);
    virtual int calibrationStatus(int device);
    virtual bool setMode(const QString& mode, int device);
    virtual QString mode(int device);
    virtual QStringList modes(int device);

private:
    void* getDevice(int device);
    void sendKeepingReceipt(const std::function<void*()>& send);
    // Sends to the device (send is given its reference) keeping the receipt; false when there is no
    // such device, logged with the call's name when one is given.
    bool sendToDevice(int device, const char* call, const std::function<void*(void*)>& send);
    void onControlResponseCallbackImpl(void* response, const void* sourceName);

    void* m_centre = nullptr;
    mutable std::recursive_mutex m_receiptLock;   // held while sending; read on the library's thread
    void* m_lastReceipt = nullptr;
    bool m_responseFlag = false;
};
