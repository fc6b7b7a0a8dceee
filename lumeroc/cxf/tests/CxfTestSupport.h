// Helpers of the document tests: a log stream that keeps what it is told.
#pragma once

#include "ILogMessageObserver.h"
#include "LogStream.h"
#include "PatchList.h"
#include "PatchVec.h"

#include <QString>
#include <QStringList>

namespace cxftest {

class RecordingLog : public ILogMessageObserver
{
public:
    RecordingLog() : stream(QStringLiteral("cxf-test")) { stream.addObserver(this); }
    ~RecordingLog() override { stream.removeObserver(this); }
    void update(const std::string& message) override { lines << QString::fromStdString(message); }
    void statusUpdate(int) override {}
    bool contains(const QString& part) const
    {
        for (const QString& line : lines)
            if (line.contains(part))
                return true;
        return false;
    }

    LogStream stream;
    QStringList lines;
};

// n CMYK patches measured under the given conditions with 36-band spectra: band b of patch i under
// condition c is base + 0.01 i + conditionStep c, and 0.05 higher in the first 8 bands under M0 when
// brighteners is set.
inline PatchList_t measuredPatches(int n, const QList<int>& conditions, double base, double conditionStep,
                                   bool brighteners)
{
    PatchList_t list;
    for (int i = 0; i < n; ++i) {
        const double v[4] = {double(i), 50.0, 0.0, 10.0};
        KvColorRef c = KvColorCreate(v, 4, KV_CS_CMYK, nullptr, nullptr);
        KvCT::PatchVec(&list).kvAddTargets(&c, 1);
        KvColorRelease(c);
    }
    for (int condition : conditions) {
        QVector<KvColorRef> spectra;
        for (int i = 0; i < n; ++i) {
            double s[36];
            for (int b = 0; b < 36; ++b)
                s[b] = base + 0.01 * i + conditionStep * condition + (brighteners && condition == 0 && b < 8 ? 0.05 : 0.0);
            spectra << KvColorCreate(s, 36, KV_CS_SPECTRAL, nullptr, nullptr);
        }
        KvCT::PatchVec(&list).kvSetMeasurements(condition, spectra.constData(), n);
        for (KvColorRef c : spectra)
            KvColorRelease(c);
    }
    return list;
}

} // namespace cxftest
