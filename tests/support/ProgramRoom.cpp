#include "ProgramRoom.h"

#include "ChildProcess.h"
#include "Folders.h"
#include "FreePort.h"
#include "VirtualLab.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <chrono>
#include <thread>
#include <vector>

namespace lumeroc::test {

ProgramRoom::ProgramRoom() = default;

ProgramRoom::~ProgramRoom()
{
    if (m_printer > 0)
        os::ChildProcess::terminate(m_printer, 5000);
    m_cups.reset();
    if (m_daemon)
        m_daemon->stop();
}

bool ProgramRoom::start(const Options& options, std::string* error)
{
    if (options.lab)
        options.lab(m_lab);
    m_labPath = m_lab.write();
    qputenv("LUMEROC_VIRTUAL_LAB", m_labPath.toUtf8());
    QString why;
    const auto lab = m_lab.load(&why);
    if (!lab) {
        *error = "the lab does not load: " + why.toStdString();
        return false;
    }
    // Every instrument of the lab is a device of its own, except one seated in a table: the table
    // is its device.
    QStringList seated;
    for (const auto& instrument : lab->instruments())
        if (!instrument.mountedSerial.isEmpty())
            seated << instrument.mountedSerial;
    std::vector<std::string> devices;
    for (const auto& instrument : lab->instruments())
        if (!seated.contains(instrument.serial))
            devices.push_back(instrument.devicePath.toStdString());

    // A test program that runs installed (in bin/ of an installed suite) uses the installed suite:
    // the daemon through its link in bin/ with the plug-ins beside it, the printer and its PPD.
    const bool installed = os::Folders::runsInstalled();
    const QString bin = os::Folders::executableFolder();
    m_daemon = std::make_unique<DaemonProcess>(installed ? bin + QStringLiteral("/kvdd") : QStringLiteral(WINDOW_TEST_KVDD));
    m_daemon->setRunsInPlace(installed);
    if (!installed)
        for (const QString& plugin : QStringLiteral(WINDOW_TEST_PLUGINS).split(QLatin1Char(':'), Qt::SkipEmptyParts))
            m_daemon->addPlugin(plugin, QFileInfo(plugin).fileName());
    if (!m_daemon->start({{"LUMEROC_VIRTUAL_LAB", m_labPath.toStdString()}}, error))
        return false;
    if (!m_daemon->waitForDevices(devices)) {
        *error = "the daemon did not serve every instrument of the lab";
        return false;
    }

    if (!options.printer)
        return true;
    m_cups = std::make_unique<PrivateCups>();
    if (!m_cups->start(&why)) {
        *error = "the print scheduler did not start: " + why.toStdString();
        return false;
    }
    const int port = freeLoopbackPort();
    if (!m_cups->addQueue(QString::fromLatin1(queueName()), QStringLiteral("socket://127.0.0.1:%1/?snmp=false").arg(port),
                          installed ? os::Folders::programFilesFolder() + QStringLiteral("/cups/lumeroc-virtual-printer.ppd")
                                    : QStringLiteral(WINDOW_TEST_PRINTER_PPD),
                          &why)) {
        *error = "the print queue was refused: " + why.toStdString();
        return false;
    }
    const std::string printer = installed ? QFile::encodeName(bin + QStringLiteral("/lumeroc-virtual-printer")).toStdString()
                                          : std::string(WINDOW_TEST_PRINTER);
    m_printer = os::ChildProcess::start(printer, {"--port", std::to_string(port), "--queue", queueName()}, 0, error);
    if (m_printer <= 0)
        return false;
    // The printer listens within a moment of its start; its port answering is the state waited for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!loopbackPortAnswers(port)) {
        int code = 0;
        if (os::ChildProcess::hasEnded(m_printer, &code)) {
            m_printer = 0;
            *error = "the virtual printer ended at its start with " + std::to_string(code);
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            *error = "the virtual printer does not answer on its port";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace lumeroc::test
