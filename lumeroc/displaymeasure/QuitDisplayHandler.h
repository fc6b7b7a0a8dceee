#pragma once

#include <QObject>
#include <QVector>

#include <functional>

class DisplayProfileOptionsInfo;

// Puts the display back when the program quits in the middle of a display or projector profiling
// workflow: the newly built profile, else the profile active before measuring, else the video
// LUTs the display had when the measurement started. The outcome goes to the display log.
class QuitDisplayHandler : public QObject
{
    Q_OBJECT

public:
    explicit QuitDisplayHandler(DisplayProfileOptionsInfo* options);

    // Keeps the display's current LUTs; the measurement start calls it before loading linear ones.
    void rememberStartLuts();
    void rememberStartLuts(int displayIndex, const QVector<unsigned short>& luts);
    bool hasStartLuts() const { return !m_startLuts.isEmpty(); }

    // The engine calls (tests replace them): install a profile, load LUTs.
    using ProfileInstaller = std::function<bool(const QString& path, int displayIndex)>;
    using LutLoader = std::function<bool(int displayIndex, const QVector<unsigned short>& luts)>;
    void setEngineCalls(ProfileInstaller installer, LutLoader loader);

public slots:
    void aboutToQuit();

private:
    DisplayProfileOptionsInfo* m_options;
    QVector<unsigned short> m_startLuts;
    int m_startDisplay = -1;
    ProfileInstaller m_install;
    LutLoader m_loadLuts;
};
