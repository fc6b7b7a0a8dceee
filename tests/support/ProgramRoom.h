// The room a window test's program runs in, as a user's machine would have it: a private copy of the
// virtual lab, "kvdd app" with every instrument plug-in on a free loopback port (the lab's
// instruments attached), and the lab's printer as a print queue ("Lumeroc-Virtual-Printer" on a
// private CUPS scheduler, lumeroc-virtual-printer behind it). The home, the XDG folders and the X
// server are the test program's own (its main and xvfb-run). Everything ends with the room.
#pragma once

#include "DaemonProcess.h"
#include "PrivateCups.h"
#include "TestLab.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <sys/types.h>

namespace lumeroc::test {

class ProgramRoom
{
public:
    struct Options
    {
        // Changes to the default lab before it is written (instruments, display, printer).
        std::function<void(TestLab&)> lab;
        // Whether the lab's printer is a print queue (a private scheduler and the virtual printer).
        bool printer = true;

        // A room whose lab's printer is no print queue, its lab changed by `change` (if any).
        static Options withoutPrinter(std::function<void(TestLab&)> change = {})
        {
            Options options;
            options.printer = false;
            options.lab = std::move(change);
            return options;
        }
    };

    ProgramRoom();
    ~ProgramRoom();
    ProgramRoom(const ProgramRoom&) = delete;
    ProgramRoom& operator=(const ProgramRoom&) = delete;

    // Writes the lab, starts the daemon (and points this process's device centre at it, as the
    // program's start-up will find it), waits until it serves every instrument of the lab, and
    // starts the printer. False with the reason when any of it fails.
    bool start(const Options& options, std::string* error);

    static const char* queueName() { return "Lumeroc-Virtual-Printer"; }

    TestLab& lab() { return m_lab; }
    const QString& labPath() const { return m_labPath; }
    DaemonProcess& daemon() { return *m_daemon; }
    // The scheduler; null when the room has no printer.
    PrivateCups* cups() { return m_cups.get(); }

private:
    TestLab m_lab;
    QString m_labPath;
    std::unique_ptr<DaemonProcess> m_daemon;
    std::unique_ptr<PrivateCups> m_cups;
    pid_t m_printer = 0;
};

} // namespace lumeroc::test
