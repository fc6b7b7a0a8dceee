/*
 * Answers C calls about the virtual lab's monitor by turning each into a lookup in the lab file or
 * a transfer on an open link. Serial, route and open start from a fresh lookup that fails when
 * there is no lab or no monitor. Write and read use only the responder built at open, so the
 * caller must keep the link until its last transfer and then close it once.
 */
#include "LabMonitor.h"

#include "DdcResponder.h"
#include "LabPaths.h"
#include "VirtualLab.h"

#include <QByteArray>

#include <cstring>
#include <memory>

struct LabMonitorLink
{
    explicit LabMonitorLink(const virtuallab::VirtualLab& lab)
        : responder(lab.monitor(), lab.monitorStateFile())
    {
    }
    virtuallab::DdcResponder responder;
};

namespace {

// The lab file in use when it has a monitor; null otherwise.
std::unique_ptr<virtuallab::VirtualLab> labWithMonitor()
{
    QString error;
    auto lab = virtuallab::VirtualLab::load(virtuallab::LabPaths::labFile(), &error);
    return lab && lab->monitor().present ? std::move(lab) : nullptr;
}

int copyText(const QString& value, char* text, unsigned int size)
{
    const QByteArray bytes = value.toUtf8();
    // The size must exceed the byte count to leave room for the terminating null: "library" is 7
    // bytes, so 7 is refused and 8 fits. Nothing is written on refusal.
    if (!text || unsigned(bytes.size()) >= size)
        return 0;
    std::memcpy(text, bytes.constData(), std::size_t(bytes.size()) + 1);
    return 1;
}

} // namespace

extern "C" {

int LabMonitorSerial(char* text, unsigned int size)
{
    const auto lab = labWithMonitor();
    return lab ? copyText(lab->monitor().serial, text, size) : 0;
}

int LabMonitorRoute(char* text, unsigned int size)
{
    const auto lab = labWithMonitor();
    if (!lab)
        return 0;
    virtuallab::MonitorState state;
    QString error;
    // A state that fails to load is no failure here: the lab file's route answers instead.
    if (!virtuallab::MonitorState::load(lab->monitorStateFile(), state, &error))
        return copyText(lab->monitor().route, text, size);
    return copyText(state.routeOr(lab->monitor().route), text, size);
}

LabMonitorLink* LabMonitorOpen(const char* serial)
{
    const auto lab = labWithMonitor();
    if (!lab || !serial || lab->monitor().serial != QString::fromUtf8(serial))
        return nullptr;
    return new LabMonitorLink(*lab);
}

void LabMonitorClose(LabMonitorLink* link)
{
    delete link;
}

int LabMonitorWrite(LabMonitorLink* link, unsigned char address, const unsigned char* data, unsigned int count)
{
    // Null data passes only with a zero count, which still reaches the responder.
    return link && (data || count == 0) && link->responder.write(address, data, count) ? 1 : 0;
}

int LabMonitorRead(LabMonitorLink* link, unsigned char address, unsigned char* data, unsigned int count)
{
    return link && (data || count == 0) && link->responder.read(address, data, count) ? 1 : 0;
}

} // extern "C"
