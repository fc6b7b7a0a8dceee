// The partner printers' utilities against outside judges: the PostScript colour-mode download run by
// Ghostscript with stub resources (the colour mode defined once, the table bytes those of the link
// lcms2 wrote), a hostile file name that writes nothing; the raw print channel against loopback
// listeners made here (one that reads, one that never reads, a closed port); the attribute page
// query and the management widget against a local HTTP server, one that answers and one that never does.
#include "HTTPHandler.h"
#include "LinkProfileReader.h"
#include "Management.h"
#include "PrintSender.h"
#include "PrinterResources.h"
#include "QuorlenSettings.h"
#include "ScopedOverride.h"
#include "VCDUtil.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <functional>

using lumeroc::test::ScopedOverride;

namespace {

// The table value of grid entry e, channel c (0..1), for a link of `inputs` channels.
double tableValue(int e, int c)
{
    return std::fmod(0.137 * (e + 1) * (c + 1) + 0.05 * c, 1.0);
}

// A device link written by lcms2: identity-like input curves (gamma 1.4) and a CLUT of `points` nodes
// a channel whose entries are tableValue(), from an RGB (3) or CMYK (4) input to CMYK.
QString writeLink(const QString& path, int inputs, int points)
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

// Runs the download under Ghostscript in folder, with stubs for the printer's own operators and
// resources: startjob, the Transform resource's definition (its render table's bytes go to
// table.bin) and the colour-mode resource (each mode's name is printed as "MODE name").
QString runDownload(const QString& folder, const QString& download, int* exitCode)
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
            "  { dup /Quorvel eq { pop pop { (MODE ) print /name get = flush } } { realfindresource } ifelse }\n"
            "  ifelse } bind def\n");
    f.close();
    QProcess gs;
    gs.setWorkingDirectory(folder);
    gs.setProcessChannelMode(QProcess::MergedChannels);
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOSAFER"), QStringLiteral("-dNODISPLAY"),
                                    QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"), stubs, download});
    if (!gs.waitForFinished(60000)) {
        *exitCode = -1;
        return gs.errorString();
    }
    *exitCode = gs.exitCode();
    return QString::fromLatin1(gs.readAll());
}

// A loopback listener that keeps every byte it reads (or reads nothing when asked).
struct Listener {
    QTcpServer server;
    QByteArray received;
    bool closed = false;
    explicit Listener(bool reads)
    {
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, reads] {
            QTcpSocket* s = server.nextPendingConnection();
            if (!reads) {
                s->setReadBufferSize(1);
                return;
            }
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { received += s->readAll(); });
            QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                received += s->readAll();
                closed = true;
            });
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }
};

// A one-shot HTTP server: answers every request with body (or never answers), and keeps the request.
struct HttpServer {
    QTcpServer server;
    QByteArray request;
    explicit HttpServer(const QByteArray& body, bool answers = true, int status = 200)
    {
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, body, answers, status] {
            QTcpSocket* s = server.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, body, answers, status] {
                request += s->readAll();
                if (!answers || !request.contains("\r\n\r\n"))
                    return;
                s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/html\r\nContent-Length: "
                         + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                s->disconnectFromHost();
            });
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }
};

const QByteArray kPage = "<html><table>"
                         "<tr><td>undefined-source-cmyk-text-supported</td><td><value syntax=\"boolean\">false</value></td></tr>"
                         "<tr><td><value syntax=\"name\">Glossy Press</value></td></tr>"
                         "<tr><td><value syntax=\"integer\">7</value></td></tr>"
                         "<tr><td><value syntax=\"name\">Matte &amp; Fine</value></td></tr>"
                         "<tr><td><VALUE syntax=\"name\">Upper</VALUE></td></tr>"
                         "</table></html>";

// Waits (events running) until done holds, ms at most.
bool eventually(const std::function<bool()>& done, int ms)
{
    return QTest::qWaitFor(done, ms);
}

} // namespace

TEST(VCDTables, RenderAndEncodeTextsFollowTheirLayout)
{
    // (1, 0.5, 0, 1) is ff8000ff; every 24 words a new hex string, the last one left open.
    EXPECT_EQ(QStringLiteral(" ff8000ff"), VCDUtil::renderTableText({1.0, 0.5, 0.0, 1.0}, 4));
    QList<double> values;
    for (int i = 0; i < 25 * 4; ++i)
        values << 0.0;
    const QString t25 = VCDUtil::renderTableText(values, 4);
    EXPECT_EQ(25, t25.count(QStringLiteral("00000000")));
    EXPECT_EQ(1, t25.count(QStringLiteral(">\r\n<")));
    EXPECT_TRUE(t25.endsWith(QStringLiteral("<  00000000").mid(1)) || t25.endsWith(QStringLiteral("< 00000000")));
    const QString t48 = VCDUtil::renderTableText(values.mid(0, 48 * 4 - 4 * 1) + QList<double>{0, 0, 0, 0}, 4);
    EXPECT_EQ(1, t48.count(QStringLiteral(">\r\n<"))) << "48 entries make two strings";
    EXPECT_TRUE(t48.endsWith(QStringLiteral(" 00000000"))) << "no empty string left behind";
    EXPECT_TRUE(VCDUtil::renderTableText(values, -1).isEmpty());
    // Values beyond the last whole entry are ignored.
    EXPECT_EQ(QStringLiteral(" ffffffff"), VCDUtil::renderTableText({1, 1, 1, 1, 0.3}, 4));

    EXPECT_EQ(QStringLiteral("[0.123457 1e-05 ]\r\n[1 0.5 ]\r\n"),
              VCDUtil::encodeTableText({0.123456789, 1.0, 0.00001, 0.5}, 2));
    QList<double> many;
    for (int i = 0; i < 30; ++i)
        many << 0.25;
    EXPECT_EQ(1, VCDUtil::encodeTableText(many, 1).count(QStringLiteral("0.25 \r\n")));
    EXPECT_TRUE(VCDUtil::encodeTableText(many, -1).isEmpty());
}

TEST(VCDDownload, GhostscriptDefinesTheColourModeOnceWithTheLinksTable)
{
    initPrinterResources();
    QTemporaryDir dir;
    struct Case {
        const char* what;
        int inputs;
        int points;
        const char* space;
    } cases[] = {{"CMYK link", 4, 5, "/dccCMYK "}, {"RGB link", 3, 4, "/dccCMY "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString link = writeLink(dir.filePath(QStringLiteral("link%1.icc").arg(c.inputs)), c.inputs, c.points);
        const QString folder = dir.filePath(QStringLiteral("printer%1").arg(c.inputs));
        QDir().mkpath(folder);
        const QString download = QDir(folder).filePath(QStringLiteral("my.link.ps"));
        ASSERT_TRUE(VCDUtil::instance()->writeVCDFile(link, download));
        QFile written(download);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(written.readAll());
        EXPECT_EQ(4, text.count(QStringLiteral("my.link"))) << "the name in all four places";
        EXPECT_TRUE(text.contains(QStringLiteral("/TransformInputSpace  ") + QLatin1String(c.space)));
        EXPECT_TRUE(text.contains(QStringLiteral("[ %1 %1 %1 %1 ]").arg(c.points)));
        EXPECT_TRUE(text.contains(QStringLiteral("true  0 startjob")));
        EXPECT_EQ(c.inputs, text.count(QStringLiteral("]\r\n")) - 3) << "one encode array per input channel";

        int code = 0;
        const QString out = runDownload(folder, download, &code);
        ASSERT_EQ(0, code) << out.toStdString();
        EXPECT_EQ(1, out.count(QStringLiteral("MODE my.link"))) << out.toStdString();
        EXPECT_EQ(1, out.count(QStringLiteral("TRANSFORM"))) << out.toStdString();
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("init/late/my.link.ps"))));
        QFile table(QDir(folder).filePath(QStringLiteral("table.bin")));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly));
        const QByteArray bytes = table.readAll();
        int entries = 1;
        for (int i = 0; i < c.inputs; ++i)
            entries *= c.points;
        ASSERT_EQ(entries * 4, bytes.size());
        LinkProfileReader reader;
        ASSERT_TRUE(reader.open(link));
        QList<double> grid;
        int points = 0;
        ASSERT_TRUE(reader.renderedTable(grid, points));
        ASSERT_EQ(grid.size(), bytes.size());
        for (int i = 0; i < bytes.size(); ++i)
            ASSERT_NEAR(grid[i], quint8(bytes[i]) / 255.0, 1.0 / 255.0 + 1e-9) << "byte " << i;
    }
}

TEST(VCDDownload, RefusedNamesPasswordsAndLinksWriteNothing)
{
    initPrinterResources();
    QTemporaryDir dir;
    const QString cmyk = writeLink(dir.filePath(QStringLiteral("cmyk.icc")), 4, 3);
    // A Lab input cannot be encoded: a link from Lab to CMYK.
    const QString lab = dir.filePath(QStringLiteral("lab.icc"));
    {
        cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
        cmsHPROFILE press = cmsOpenProfileFromFile(QFile::encodeName(QStringLiteral(PROGRAM_PROFILES "/CMYK-Profile.icc")).constData(), "r");
        ASSERT_TRUE(press);
        cmsHTRANSFORM t = cmsCreateTransform(labProfile, TYPE_Lab_16, press, TYPE_CMYK_16, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsHPROFILE link = cmsTransform2DeviceLink(t, 4.3, 0);
        ASSERT_TRUE(cmsSaveProfileToFile(link, QFile::encodeName(lab).constData()));
        cmsCloseProfile(link);
        cmsDeleteTransform(t);
        cmsCloseProfile(press);
        cmsCloseProfile(labProfile);
    }
    const struct {
        const char* what;
        QString link;
        QString output;
        QString password;
    } cases[] = {
        {"a name that closes the PostScript string", cmyk, dir.filePath(QStringLiteral("a) exec (x.ps")), QStringLiteral("0")},
        {"a name with a blank", cmyk, dir.filePath(QStringLiteral("two words.ps")), QStringLiteral("0")},
        {"a name too long", cmyk, dir.filePath(QString(64, QLatin1Char('n')) + QStringLiteral(".ps")), QStringLiteral("0")},
        {"a password that is no number", cmyk, dir.filePath(QStringLiteral("ok.ps")), QStringLiteral("0 pop (x)")},
        {"a link from Lab", lab, dir.filePath(QStringLiteral("ok.ps")), QStringLiteral("0")},
        {"no link at all", dir.filePath(QStringLiteral("missing.icc")), dir.filePath(QStringLiteral("ok.ps")), QStringLiteral("0")},
    };
    for (const auto& c : cases) {
        QuorlenSettings::instance()->setValue(QStringLiteral("PartnerPrinterStartJobPassword"), c.password);
        EXPECT_FALSE(VCDUtil::instance()->writeVCDFile(c.link, c.output)) << c.what;
        EXPECT_FALSE(QFile::exists(c.output)) << c.what;
    }
    // A password of several digits goes into both start-job lines.
    QuorlenSettings::instance()->setValue(QStringLiteral("PartnerPrinterStartJobPassword"), QStringLiteral("4711"));
    const QString ok = dir.filePath(QStringLiteral("ok.ps"));
    ASSERT_TRUE(VCDUtil::instance()->writeVCDFile(cmyk, ok));
    QFile f(ok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("true  4711 startjob pop true  setglobal"));
    EXPECT_TRUE(text.endsWith("false 4711 startjob pop false setglobal"));
    QuorlenSettings::instance()->remove(QStringLiteral("PartnerPrinterStartJobPassword"));
}

TEST(PrintSender, ALoopbackListenerGetsTheLatin1Bytes)
{
    Listener listener(true);
    PrintSender sender;
    QSignalSpy done(&sender, &PrintSender::sgDone);
    QSignalSpy failed(&sender, &PrintSender::sgFailed);
    QString text = QStringLiteral("%!\r\n(caf\u00e9 \u20ac) show\r\n");
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("%1 %1 moveto\r\n").arg(i);
    ASSERT_TRUE(sender.send(listener.host(), text));
    EXPECT_FALSE(sender.send(listener.host(), QStringLiteral("other"))) << "busy";
    ASSERT_TRUE(done.wait(10000)) << (failed.isEmpty() ? "" : failed.first().at(0).toString().toStdString());
    EXPECT_EQ(4000, done.first().at(0).toInt());
    EXPECT_TRUE(eventually([&] { return listener.closed; }, 10000));
    EXPECT_EQ(text.toLatin1(), listener.received);
    EXPECT_TRUE(listener.received.contains("caf\xe9 ?"));
    // Done: the sender sends again.
    listener.received.clear();
    listener.closed = false;
    ASSERT_TRUE(sender.send(listener.host(), QStringLiteral("again")));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(eventually([&] { return listener.closed; }, 10000));
    EXPECT_EQ(QByteArray("again"), listener.received);
}

TEST(PrintSender, APrinterThatNeverReadsFailsAtTheTimeOutAClosedPortAtOnce)
{
    PrintSender sender;
    sender.setTimeouts(2000, 1500);
    QSignalSpy done(&sender, &PrintSender::sgDone);
    QSignalSpy failed(&sender, &PrintSender::sgFailed);

    // Nothing listens on a port just freed.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(sender.send(QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("x")));
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(done.isEmpty());

    // A listener that takes the connection but never reads: far more than the socket buffers hold.
    Listener stuck(false);
    failed.clear();
    clock.restart();
    ASSERT_TRUE(sender.send(stuck.host(), QString(64 * 1024 * 1024, QLatin1Char('x'))));
    ASSERT_TRUE(failed.wait(30000));
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_TRUE(done.isEmpty());
    EXPECT_FALSE(sender.busy());

    // Hosts that are not host names are refused before anything is sent.
    for (const char* host : {"", "printer/../x", "user@printer", "printer:99999", "a b"})
        EXPECT_FALSE(sender.send(QString::fromLatin1(host), QStringLiteral("x"))) << host;
}

TEST(HTTPHandler, TheParseKeepsEveryNameValueAndTheFlag)
{
    const struct {
        const char* what;
        QByteArray page;
        QStringList values;
        bool flag;
    } cases[] = {
        {"empty", "", {}, false},
        {"the page", kPage, {QStringLiteral("Glossy Press"), QStringLiteral("Matte &amp; Fine")}, true},
        {"the first value of the page", "<value syntax=\"name\">First</value><value syntax=\"name\">Second</value>",
         {QStringLiteral("First"), QStringLiteral("Second")}, false},
        {"an unclosed value", "<value syntax=\"name\">Open", {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.values, HTTPHandler::nameValues(QString::fromUtf8(c.page))) << c.what;
        EXPECT_EQ(c.flag, HTTPHandler::mentionsCmykText(QString::fromUtf8(c.page))) << c.what;
    }
}

TEST(HTTPHandler, ALocalServerAnswersASilentOneEndsAtTheLimit)
{
    HttpServer server(kPage);
    HTTPHandler handler;
    QSignalSpy parsed(&handler, &HTTPHandler::sgDoneParsing);
    QSignalSpy failed(&handler, &HTTPHandler::sgFailed);
    ASSERT_TRUE(handler.requestPage(QString::fromLatin1(Management::kAttributeQuery), server.host()));
    ASSERT_TRUE(parsed.wait(10000));
    EXPECT_TRUE(server.request.startsWith("GET /get-printer-attributes?requested-attributes=undefined-source-cmyk-text-supported,"
                                          "undefined-source-rgb-text-supported HTTP/1.1"))
        << server.request.toStdString();
    EXPECT_EQ((QStringList{QStringLiteral("Glossy Press"), QStringLiteral("Matte &amp; Fine")}),
              parsed.first().at(0).toStringList());
    EXPECT_TRUE(parsed.first().at(1).toBool());
    EXPECT_TRUE(failed.isEmpty());

    // An error status and a server that never answers end in a failure, never in an empty list.
    HttpServer refusing("nope", true, 500);
    parsed.clear();
    ASSERT_TRUE(handler.requestPage(QStringLiteral("/x"), refusing.host()));
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_TRUE(parsed.isEmpty());
    HttpServer silent("", false);
    failed.clear();
    handler.setTimeout(1000);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(handler.requestPage(QStringLiteral("/x"), silent.host()));
    EXPECT_FALSE(handler.requestPage(QStringLiteral("/x"), silent.host())) << "one query at a time";
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_TRUE(failed.first().at(0).toString().contains(QStringLiteral("did not answer")));
    EXPECT_TRUE(parsed.isEmpty());

    for (const char* host : {"printer/x", "user@printer", "http://printer", "a b", ""})
        EXPECT_FALSE(handler.requestPage(QStringLiteral("/x"), QString::fromLatin1(host))) << host;
}

TEST(HTTPHandler, ASilentPrinterEndsAtTheFiveSecondLimitWithAMessage)
{
    HttpServer silent("", false);
    HTTPHandler handler;
    QSignalSpy failed(&handler, &HTTPHandler::sgFailed);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(handler.requestPage(QString::fromLatin1(Management::kAttributeQuery), silent.host()));
    ASSERT_TRUE(failed.wait(20000));
    EXPECT_GE(clock.elapsed(), 4900);
    EXPECT_EQ(QStringLiteral("The printer did not answer within 5 seconds."), failed.first().at(0).toString());
    EXPECT_FALSE(handler.busy());
}

TEST(Management, ListsThePartnerQueuesAndThePrintersProfiles)
{
    ScopedOverride<Management::PrinterNames> names(&Management::setPrinterNames, [] {
        return QStringList{QStringLiteral("Office Laser"), QStringLiteral("hemblor DASTRIN 7800 Proof"),
                           QStringLiteral("Dastrin 7800")};
    });
    HttpServer server(kPage);
    QuorlenSettings::instance()->setValue(QStringLiteral("PartnerPrinterAddress"), server.host());
    Management page;
    auto* list = page.findChild<QComboBox*>(QStringLiteral("_printerList"));
    auto* table = page.findChild<QTableWidget*>(QStringLiteral("_profileList"));
    ASSERT_TRUE(list && table);
    EXPECT_EQ(2, list->count());
    EXPECT_EQ(QStringLiteral("hemblor DASTRIN 7800 Proof"), list->itemText(0));
    ASSERT_TRUE(eventually([&] { return table->rowCount() == 2; }, 10000)) << page.statusText().toStdString();
    EXPECT_EQ(QStringLiteral("Glossy Press"), table->item(0, 0)->text());
    EXPECT_EQ(QStringLiteral("Matte &amp; Fine"), table->item(1, 0)->text());
    EXPECT_FALSE(table->item(0, 1));
    EXPECT_EQ(QStringLiteral("Color Space"), table->horizontalHeaderItem(1)->text());
    for (const char* button : {"btnDelete", "btnAdd", "btnSave"})
        EXPECT_FALSE(page.findChild<QPushButton*>(QString::fromLatin1(button))->isEnabled()) << button;

    // A second query keeps the headers; a silent printer ends with a message and no rows.
    HttpServer silent("", false);
    QuorlenSettings::instance()->setValue(QStringLiteral("PartnerPrinterAddress"), silent.host());
    page.query();
    EXPECT_EQ(QStringLiteral("Printer"), table->horizontalHeaderItem(0)->text());
    page.handler()->setTimeout(800);
    EXPECT_TRUE(eventually([&] { return page.statusText().contains(QStringLiteral("could not be read")); }, 10000))
        << page.statusText().toStdString();
    EXPECT_EQ(0, table->rowCount());
    QuorlenSettings::instance()->remove(QStringLiteral("PartnerPrinterAddress"));
}

TEST(Management, NoPartnerQueueSaysSo)
{
    ScopedOverride<Management::PrinterNames> names(&Management::setPrinterNames,
                                                   [] { return QStringList{QStringLiteral("Office Laser")}; });
    Management page;
    EXPECT_EQ(QStringLiteral("Select Printer:\tNo Hemblor Dastrin 7800 print drivers found!"),
              page.findChild<QLabel*>(QStringLiteral("label_9"))->text());
    EXPECT_EQ(0, page.findChild<QComboBox*>(QStringLiteral("_printerList"))->count());
}
