// A partner printer for tests, on one loopback port: its attribute page over HTTP (a GET) lists the
// colour modes it holds as name values, and a raw job (anything else) is run by Ghostscript in the
// printer's own folder with stubs for the printer's operators and resources: startjob, the Transform
// resource's definition (its render table's bytes go to table.bin) and the colour-mode resource
// (a mode added prints "MODE name", one taken off "REMOVE name"). The modes follow what the jobs did.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <vector>

namespace lumeroc::test {

// The table value of grid entry e, channel c (0..1), for a link of `inputs` channels.
inline double tableValue(int e, int c)
{
    return std::fmod(0.137 * (e + 1) * (c + 1) + 0.05 * c, 1.0);
}

// A device link written by lcms2: identity-like input curves (gamma 1.4) and a CLUT of `points` nodes
// a channel whose entries are tableValue(), from an RGB (3) or CMYK (4) input to CMYK.
inline QString writeLink(const QString& path, int inputs, int points)
{
    cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(h, 2.4); // a lut16 link: lcms2 writes no version 4 link of curves and a table alone
    cmsSetDeviceClass(h, cmsSigLinkClass);
    cmsSetColorSpace(h, inputs == 3 ? cmsSigRgbData : cmsSigCmykData);
    cmsSetPCS(h, cmsSigCmykData);
    cmsPipeline* lut = cmsPipelineAlloc(nullptr, cmsUInt32Number(inputs), 4);
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 1.4);
    std::vector<cmsToneCurve*> curves(std::size_t(inputs), gamma);
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, cmsUInt32Number(inputs), curves.data()));
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, cmsUInt32Number(points), cmsUInt32Number(inputs), 4, nullptr);
    struct Counter {
        int entry = 0;
    } counter;
    cmsStageSampleCLut16bit(
        clut,
        [](const cmsUInt16Number*, cmsUInt16Number out[], void* cargo) -> cmsInt32Number {
            auto* k = static_cast<Counter*>(cargo);
            for (int c = 0; c < 4; ++c)
                out[c] = cmsUInt16Number(std::lround(tableValue(k->entry, c) * 65535.0));
            ++k->entry;
            return TRUE;
        },
        &counter, 0);
    cmsPipelineInsertStage(lut, cmsAT_END, clut);
    cmsWriteTag(h, cmsSigAToB0Tag, lut);
    EXPECT_TRUE(cmsSaveProfileToFile(h, QFile::encodeName(path).constData()));
    cmsPipelineFree(lut);
    cmsFreeToneCurve(gamma);
    cmsCloseProfile(h);
    return path;
}

// Runs a PostScript job under Ghostscript in folder with the printer's stubs; its output, and the exit
// code (-1 when it did not end).
inline QString runPartnerJob(const QString& folder, const QString& job, int* exitCode)
{
    QDir(folder).mkpath(QStringLiteral("init/late"));
    const QString stubs = QDir(folder).filePath(QStringLiteral("stubs.ps"));
    QFile f(stubs);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("/startjob { pop pop true } bind def\n"
            "/realfindresource /findresource load def\n"
            "/stubprocset << /CPdefineresource {\n"
            "  pop exch pop /RenderTable get dup length 1 sub 1 exch getinterval\n"
            "  (table.bin) (w) file exch { 1 index exch writestring } forall closefile\n"
            "  (TRANSFORM) = flush true } >> def\n"
            "/findresource { dup /ProcSet eq { pop pop stubprocset }\n"
            "  { dup /Quorvel eq { pop /RemoveColorMode eq { { (REMOVE ) print /name get = flush } }\n"
            "                                              { { (MODE ) print /name get = flush } } ifelse }\n"
            "                    { realfindresource } ifelse }\n"
            "  ifelse } bind def\n");
    f.close();
    QProcess gs;
    gs.setWorkingDirectory(folder);
    gs.setProcessChannelMode(QProcess::MergedChannels);
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOSAFER"), QStringLiteral("-dNODISPLAY"),
                                    QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"), stubs, job});
    if (!gs.waitForFinished(60000)) {
        *exitCode = -1;
        return gs.errorString();
    }
    *exitCode = gs.exitStatus() == QProcess::NormalExit ? gs.exitCode() : -1;
    return QString::fromLatin1(gs.readAll());
}

class PartnerPrinterFake
{
public:
    explicit PartnerPrinterFake(QStringList modes = {}) : m_modes(std::move(modes))
    {
        EXPECT_TRUE(m_folder.isValid());
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                auto* received = new QByteArray;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, received] {
                    *received += s->readAll();
                    if (received->startsWith("GET ") && received->contains("\r\n\r\n"))
                        answerPage(s);
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s, received] {
                    *received += s->readAll();
                    if (!received->startsWith("GET ") && !received->isEmpty())
                        runJob(*received);
                    delete received;
                    s->deleteLater();
                });
            }
        });
    }

    // "127.0.0.1:port": the page and the raw jobs on the same port.
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    const QStringList& modes() const { return m_modes; }
    int jobs() const { return m_jobs; }
    // Ghostscript's output of every job, one after the other, and whether each ended well.
    const QString& log() const { return m_log; }
    bool failed() const { return m_failed; }
    QString folder() const { return m_folder.path(); }

private:
    void answerPage(QTcpSocket* s)
    {
        QByteArray body = "<html><table><tr><td>undefined-source-cmyk-text-supported</td>"
                          "<td><value syntax=\"boolean\">true</value></td></tr>";
        for (const QString& mode : m_modes)
            body += "<tr><td><value syntax=\"name\">" + mode.toUtf8() + "</value></td></tr>";
        body += "</table></html>";
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size())
                 + "\r\nConnection: close\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    void runJob(const QByteArray& bytes)
    {
        ++m_jobs;
        const QString job = QDir(m_folder.path()).filePath(QStringLiteral("job%1.ps").arg(m_jobs));
        QFile f(job);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        int code = 0;
        const QString out = runPartnerJob(m_folder.path(), job, &code);
        m_log += out;
        m_failed = m_failed || code != 0;
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1String("MODE ")) && !m_modes.contains(line.mid(5).trimmed()))
                m_modes << line.mid(5).trimmed();
            else if (line.startsWith(QLatin1String("REMOVE ")))
                m_modes.removeAll(line.mid(7).trimmed());
        }
    }

    QTemporaryDir m_folder;
    QTcpServer m_server;
    QStringList m_modes;
    QString m_log;
    int m_jobs = 0;
    bool m_failed = false;
};

} // namespace lumeroc::test
