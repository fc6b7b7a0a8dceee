// The partner printers' utilities against outside judges: the PostScript colour-mode download run by
// Ghostscript with stub resources (the colour mode defined once, the table bytes those of the link
// lcms2 wrote), a hostile file name that writes nothing; the raw print channel against loopback
// listeners made here (one that reads, one that never reads, a closed port); the attribute page
// query and the management widget against a local HTTP server, one that answers and one that never does.
#include "HTTPHandler.h"
#include "PartnerPrinterFake.h"
#include "LinkProfileReader.h"
#include "Management.h"
#include "MessageBoxes.h"
#include "PrintSender.h"
#include "PrinterResources.h"
#include "QuorlenSettings.h"
#include "BoxRecorder.h"
#include "SaveFaults.h"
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

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>

using lumeroc::test::ScopedOverride;
using lumeroc::test::writeLink;

namespace {

// A loopback listener that keeps every byte it reads (or reads nothing when asked).
struct Listener {
    // The struct must stay where it was built, because the lambdas below capture this. QTcpServer
    // cannot be copied, so the compiler refuses a copy of the struct as well.
    QTcpServer server;
    QByteArray received;
    bool closed = false;
    explicit Listener(bool reads)
    {
        // No port is given, so the system picks a free one and tests can run side by side; host()
        // reads the chosen port back.
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, reads] {
            QTcpSocket* s = server.nextPendingConnection();
            if (!reads) {
                // With Qt's default of an unlimited buffer the socket would drain the connection
                // even if nobody called read. A buffer of one byte leaves the data in the system's
                // socket buffers, which fill up until the sending side can write no more.
                s->setReadBufferSize(1);
                return;
            }
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { received += s->readAll(); });
            // Bytes may still be waiting when the peer closes, so they are read before closed is
            // set. A test that sees closed as true can therefore compare received as the complete
            // transmission.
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
    // Grows with each read and is not reset between connections, so a test that wants the text of
    // one request uses a server of its own.
    QByteArray request;
    explicit HttpServer(const QByteArray& body, bool answers = true, int status = 200)
    {
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, body, answers, status] {
            QTcpSocket* s = server.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, body, answers, status] {
                request += s->readAll();
                // A request head can arrive in several pieces; nothing is written until the blank
                // line that ends it is there. A silent server leaves here too, but keeps the
                // connection open, so the client meets a missing answer and not a closed
                // connection.
                if (!answers || !request.contains("\r\n\r\n"))
                    return;
                // The length is counted in bytes of the body as sent, so the client can tell a
                // whole page from one that was cut off.
                s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/html\r\nContent-Length: "
                         + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                // disconnectFromHost lets the pending bytes go out before it closes, so the answer
                // written just above is not lost.
                s->disconnectFromHost();
            });
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }
};

// Five values, of which two count as names: the boolean and the integer have another syntax, and
// the upper-case tag is not matched. The entity in the second name stays undecoded. The flag row
// says false, yet the parse is expected to report the attribute as mentioned.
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
    // The listeners live in the test's own thread, so their slots run only while events are
    // processed. A plain sleep would keep them from reading or answering.
    return QTest::qWaitFor(done, ms);
}

} // namespace

// Both texts are built from flat lists of doubles plus a count: channels per entry for the render
// table, interleaved columns for the encode arrays. The checks are on exact characters, since the
// text is pasted into a PostScript program as it stands.
TEST(VCDTables, RenderAndEncodeTextsFollowTheirLayout)
{
    // (1, 0.5, 0, 1) is ff8000ff; every 24 words a new hex string, the last one left open.
    EXPECT_EQ(QStringLiteral(" ff8000ff"), VCDUtil::renderTableText({1.0, 0.5, 0.0, 1.0}, 4));
    QList<double> values;
    // 25 entries of four zeros are one more than a string holds: 24 words, one break, then the
    // 25th word alone in the string left open.
    for (int i = 0; i < 25 * 4; ++i)
        values << 0.0;
    const QString t25 = VCDUtil::renderTableText(values, 4);
    EXPECT_EQ(25, t25.count(QStringLiteral("00000000")));
    EXPECT_EQ(1, t25.count(QStringLiteral(">\r\n<")));
    EXPECT_TRUE(t25.endsWith(QStringLiteral("<  00000000").mid(1)) || t25.endsWith(QStringLiteral("< 00000000")));
    const QString t48 = VCDUtil::renderTableText(values.mid(0, 48 * 4 - 4 * 1) + QList<double>{0, 0, 0, 0}, 4);
    EXPECT_EQ(1, t48.count(QStringLiteral(">\r\n<"))) << "48 entries make two strings";
    EXPECT_TRUE(t48.endsWith(QStringLiteral(" 00000000"))) << "no empty string left behind";
    // A negative count gives an empty text, so a caller can pass on a failed lookup without a
    // division or an endless loop.
    EXPECT_TRUE(VCDUtil::renderTableText(values, -1).isEmpty());
    // Values beyond the last whole entry are ignored.
    EXPECT_EQ(QStringLiteral(" ffffffff"), VCDUtil::renderTableText({1, 1, 1, 1, 0.3}, 4));

    // The values are interleaved, so with two columns the first array takes items 0 and 2 and the
    // second items 1 and 3. Numbers keep six significant digits: 0.123456789 becomes 0.123457, and
    // 0.00001 is written as 1e-05, which PostScript reads as a real.
    EXPECT_EQ(QStringLiteral("[0.123457 1e-05 ]\r\n[1 0.5 ]\r\n"),
              VCDUtil::encodeTableText({0.123456789, 1.0, 0.00001, 0.5}, 2));
    QList<double> many;
    for (int i = 0; i < 30; ++i)
        many << 0.25;
    // A single array of 30 values is broken across lines exactly once. The last value is followed
    // by the closing bracket and not by a line end, so it does not add to the count.
    EXPECT_EQ(1, VCDUtil::encodeTableText(many, 1).count(QStringLiteral("0.25 \r\n")));
    EXPECT_TRUE(VCDUtil::encodeTableText(many, -1).isEmpty());
}

// The download is judged in two steps: first its text, then what it does when it runs. The bytes
// the run leaves in table.bin are compared with the grid that LinkProfileReader takes from the
// same link, so a wrong order of channels or grid points shows up as well as a wrong value.
TEST(VCDDownload, GhostscriptDefinesTheColourModeOnceWithTheLinksTable)
{
    initPrinterResources();
    QTemporaryDir dir;
    // The grid sizes differ between the cases so that a fixed number in the download would be
    // noticed: 5 points on 4 inputs make 625 entries or 2500 bytes, 4 points on 3 inputs make 64
    // entries or 256 bytes.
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
        // The dot inside the name is deliberate test data: the mode must be called my.link, which
        // means the name is cut at the last dot and not at the first.
        const QString download = QDir(folder).filePath(QStringLiteral("my.link.ps"));
        ASSERT_TRUE(VCDUtil::instance()->writeVCDFile(link, download));
        QFile written(download);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(written.readAll());
        EXPECT_EQ(4, text.count(QStringLiteral("my.link"))) << "the name in all four places";
        EXPECT_TRUE(text.contains(QStringLiteral("/TransformInputSpace  ") + QLatin1String(c.space)));
        EXPECT_TRUE(text.contains(QStringLiteral("[ %1 %1 %1 %1 ]").arg(c.points)));
        // This test sets no start-job password and expects 0 in its place. The two blanks pad true
        // to the width of false.
        EXPECT_TRUE(text.contains(QStringLiteral("true  0 startjob")));
        // Three other lines of the download end in a bracket whatever the link is, so the CMYK
        // link gives seven such endings and the RGB link six.
        EXPECT_EQ(c.inputs, text.count(QStringLiteral("]\r\n")) - 3) << "one encode array per input channel";

        int code = 0;
        // Each case has its own folder to stand for the printer's disk, so the table and the
        // stored mode file read below come from this run and not from the case before.
        const QString out = lumeroc::test::runPartnerJob(folder, download, &code);
        ASSERT_EQ(0, code) << out.toStdString();
        EXPECT_EQ(1, out.count(QStringLiteral("MODE my.link"))) << out.toStdString();
        EXPECT_EQ(1, out.count(QStringLiteral("TRANSFORM"))) << out.toStdString();
        // The job does more than define the mode for the session: it also leaves a file of the
        // mode's name in the folder, the one the removal job takes away again.
        EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("init/late/my.link.ps"))));
        QFile table(QDir(folder).filePath(QStringLiteral("table.bin")));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly));
        const QByteArray bytes = table.readAll();
        // The number of grid entries is points to the power of inputs; each entry holds four
        // output bytes, one per ink.
        int entries = 1;
        for (int i = 0; i < c.inputs; ++i)
            entries *= c.points;
        ASSERT_EQ(entries * 4, bytes.size());
        LinkProfileReader reader;
        ASSERT_TRUE(reader.open(link));
        QList<double> grid;
        int points = 0;
        ASSERT_TRUE(reader.renderedTable(grid, points));
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(grid.size(), bytes.size());
        // A byte can hold a value only in steps of 1/255, so a difference of one step is allowed,
        // whichever way it was rounded. The extra 1e-9 keeps floating-point noise from failing a
        // difference of exactly one step.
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
        // A null white point makes lcms2 use D50. The link is built by hand here because writeLink
        // is asked only for device inputs, given as a number of channels.
        cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
        cmsHPROFILE press = cmsOpenProfileFromFile(QFile::encodeName(QStringLiteral(PROGRAM_PROFILES "/CMYK-Profile.icc")).constData(), "r");
        ASSERT_TRUE(press);
        cmsHTRANSFORM t = cmsCreateTransform(labProfile, TYPE_Lab_16, press, TYPE_CMYK_16, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsHPROFILE link = cmsTransform2DeviceLink(t, 4.3, 0);
        ASSERT_TRUE(cmsSaveProfileToFile(link, QFile::encodeName(lab).constData()));
        // The link and the transform are lcms2 handles that the caller has to release; the file is
        // already written by now, so the case below needs just its path.
        cmsCloseProfile(link);
        cmsDeleteTransform(t);
        cmsCloseProfile(press);
        cmsCloseProfile(labProfile);
    }
    // Each case has one thing wrong and valid values for the rest, so a refusal can be put down to
    // what it names. The closing bracket matters most: unescaped, it would end the string in the
    // download and the rest of the name would run as PostScript.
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
        // The setting lives in a shared instance and outlasts the loop, so each case writes its
        // own value, including the plain 0.
        QuorlenSettings::instance()->setValue(QStringLiteral("PartnerPrinterStartJobPassword"), c.password);
        EXPECT_FALSE(VCDUtil::instance()->writeVCDFile(c.link, c.output)) << c.what;
        // The return value alone is not enough: a half-written download left on disk could still
        // be sent to a printer later.
        EXPECT_FALSE(QFile::exists(c.output)) << c.what;
    }
    // A password of several digits goes into both start-job lines.
    QuorlenSettings::instance()->setValue(QStringLiteral("PartnerPrinterStartJobPassword"), QStringLiteral("4711"));
    const QString ok = dir.filePath(QStringLiteral("ok.ps"));
    ASSERT_TRUE(VCDUtil::instance()->writeVCDFile(cmyk, ok));
    QFile f(ok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The number replaces the 0 as it was typed. Both lines need it, since the first opens the
    // lasting change and the last one ends it.
    EXPECT_TRUE(text.contains("true  4711 startjob pop true  setglobal"));
    // Checked at the very end of the text: nothing follows the closing line, not even a line
    // break.
    EXPECT_TRUE(text.endsWith("false 4711 startjob pop false setglobal"));
    // Taken out again because the settings are shared with the tests that follow, which expect the
    // default password.
    QuorlenSettings::instance()->remove(QStringLiteral("PartnerPrinterStartJobPassword"));
}

namespace {

// A CMYK device link, and a folder of the test's own (nothing else writes there) for its download.
struct DownloadFolder {
    DownloadFolder()
    {
        initPrinterResources();
        // The link lies beside the saves folder and not in it, so a test can lock that folder and
        // the link stays readable.
        link = writeLink(dir.filePath(QStringLiteral("press.icc")), 4, 3);
        EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("saves")));
    }
    QString folder() const { return dir.filePath(QStringLiteral("saves")); }
    QString file(const QString& name) const { return folder() + QStringLiteral("/") + name; }

    // Removes the folder with everything in it when the struct goes, so the paths handed out by
    // folder() and file() are good only as long as the struct lives.
    QTemporaryDir dir;
    QString link;
};

} // namespace

// The download under the faults of a save; the reason names the file and the system's cause.
TEST(VCDDownload, ASaveUnderFaultsKeepsTheOldFileAndSaysWhy)
{
    const DownloadFolder saves;
    const QString target = saves.file(QStringLiteral("mode.ps"));
    // The helper is given the path, the older content and one way to save. The lambda joins the
    // two interfaces: writeVCDFile reports its reason as a QString, the helper takes a std::string
    // and the success as the return value.
    lumeroc::test::expectSaveSurvivesFaults(target.toStdString(), "%!an older download\r\n", [&](std::string& message) {
        QString reason;
        const bool saved = VCDUtil::instance()->writeVCDFile(saves.link, target, &reason);
        message = reason.toStdString();
        return saved;
    });
}

// The page's warning of a download it could not save: the file and the system's cause.
TEST(Management, ASaveThatFailsShowsTheFileAndTheCause)
{
    const DownloadFolder saves;
    const QString link = saves.link;
    const QString saveAs = saves.file(QStringLiteral("press.ps"));
    // With no queues to list, the page does not depend on the printers installed on the machine
    // that runs the test.
    ScopedOverride<Management::PrinterNames> names(&Management::setPrinterNames, [] { return QStringList(); });
    // One chooser serves both dialogs; the save flag tells them apart, so opening yields the link
    // and saving yields the target.
    ScopedOverride<Management::FileChooser> files(&Management::setFileChooser,
                                                  [&](QWidget*, bool save, const QString&, const QString&, const QString&) {
                                                      return save ? saveAs : link;
                                                  });
    lumeroc::test::BoxRecorder boxes;
    Management page;
    {
        // The lock covers just the click. It has to end before the temporary folder is cleared
        // away, which needs write access to saves.
        lumeroc::test::ScopedReadOnlyFolder locked(saves.folder().toStdString());
        page.findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
    }
    // Exactly one box: the failure is told once, and without the count a second message would go
    // unnoticed.
    ASSERT_EQ(1, boxes.size());
    // The link appears by file name but the target with its full path. The cause is taken from
    // strerror at run time, because its wording depends on the system and its language.
    EXPECT_EQ(QStringLiteral("The download for press.icc could not be saved: %1: %2")
                  .arg(saveAs, QString::fromLocal8Bit(std::strerror(EACCES))),
              boxes.first().text);
    EXPECT_FALSE(QFile::exists(saveAs));
}

// The sender's own signal and the listener's record are checked separately: sgDone tells that the
// job was handed over, received tells what arrived.
TEST(PrintSender, ALoopbackListenerGetsTheLatin1Bytes)
{
    Listener listener(true);
    PrintSender sender;
    QSignalSpy done(&sender, &PrintSender::sgDone);
    QSignalSpy failed(&sender, &PrintSender::sgFailed);
    // The accented letter has a Latin-1 code and becomes the single byte e9; the euro sign has
    // none and is replaced by a question mark. The 2000 lines added below make the job longer than
    // a single small write.
    QString text = QStringLiteral("%!\r\n(caf\u00e9 \u20ac) show\r\n");
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("%1 %1 moveto\r\n").arg(i);
    ASSERT_TRUE(sender.send(listener.host(), text));
    // A second job is refused while the first is under way, and it must not disturb it: the bytes
    // compared below contain nothing of the other text.
    EXPECT_FALSE(sender.send(listener.host(), QStringLiteral("other"))) << "busy";
    ASSERT_TRUE(done.wait(10000)) << (failed.isEmpty() ? "" : failed.first().at(0).toString().toStdString());
    EXPECT_EQ(4000, done.first().at(0).toInt());
    // sgDone can arrive while the listener still has bytes to read, so the comparison waits for
    // the connection's end.
    EXPECT_TRUE(eventually([&] { return listener.closed; }, 10000));
    EXPECT_EQ(text.toLatin1(), listener.received);
    EXPECT_TRUE(listener.received.contains("caf\xe9 ?"));
    // Done: the sender sends again.
    listener.received.clear();
    // Left at true, the flag would end the next wait at once, before the second job had arrived.
    listener.closed = false;
    ASSERT_TRUE(sender.send(listener.host(), QStringLiteral("again")));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(eventually([&] { return listener.closed; }, 10000));
    EXPECT_EQ(QByteArray("again"), listener.received);
}

// Both failures are reported through sgFailed and not by send, which returns true as soon as the
// job is accepted. The time taken tells the two apart.
TEST(PrintSender, APrinterThatNeverReadsFailsAtTheTimeOutAClosedPortAtOnce)
{
    PrintSender sender;
    sender.setTimeouts(2000, 1500);
    QSignalSpy done(&sender, &PrintSender::sgDone);
    QSignalSpy failed(&sender, &PrintSender::sgFailed);

    // Nothing listens on a port just freed.
    quint16 port = 0;
    {
        // Listening for a moment makes the system name a free port. The probe closes at the end of
        // the block, after which a connection to that port is refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(sender.send(QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("x")));
    ASSERT_TRUE(failed.wait(5000));
    // Well below both time limits set above, so the failure must come from the refused connection
    // and not from a timer.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(done.isEmpty());

    // A listener that takes the connection but never reads: far more than the socket buffers hold.
    Listener stuck(false);
    failed.clear();
    clock.restart();
    // 64 Mi characters, one byte each in Latin-1. A job small enough to fit the socket buffers
    // would count as sent although nobody read it.
    ASSERT_TRUE(sender.send(stuck.host(), QString(64 * 1024 * 1024, QLatin1Char('x'))));
    ASSERT_TRUE(failed.wait(30000));
    // Slightly under the shorter limit of 1500 ms, so a timer that fires a little early does not
    // fail the test.
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_TRUE(done.isEmpty());
    // Also a condition for the loop below: a sender still busy would refuse any host, and the loop
    // would prove nothing about the names.
    EXPECT_FALSE(sender.busy());

    // Hosts that are not host names are refused before anything is sent.
    for (const char* host : {"", "printer/../x", "user@printer", "printer:99999", "a b"})
        EXPECT_FALSE(sender.send(QString::fromLatin1(host), QStringLiteral("x"))) << host;
}

TEST(HTTPHandler, TheParseKeepsEveryNameValueAndTheFlag)
{
    // The parse works on text alone, without a connection. The cases cover its edges: no text, a
    // value at the very first character, and a value whose closing tag is absent, which is dropped
    // and not taken up to the end of the page.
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

// One handler runs three queries in turn, so the test also shows that it can be used again after a
// success and after a failure.
TEST(HTTPHandler, ALocalServerAnswersASilentOneEndsAtTheLimit)
{
    HttpServer server(kPage);
    HTTPHandler handler;
    QSignalSpy parsed(&handler, &HTTPHandler::sgDoneParsing);
    QSignalSpy failed(&handler, &HTTPHandler::sgFailed);
    ASSERT_TRUE(handler.requestPage(QString::fromLatin1(Management::kAttributeQuery), server.host()));
    ASSERT_TRUE(parsed.wait(10000));
    // The query goes out unchanged, commas included; an encoded or reordered attribute list would
    // not match.
    EXPECT_TRUE(server.request.startsWith("GET /get-printer-attributes?requested-attributes=undefined-source-cmyk-text-supported,"
                                          "undefined-source-rgb-text-supported HTTP/1.1"))
        << server.request.toStdString();
    // The outer brackets are needed: without them the preprocessor would split the braced list at
    // its comma and see too many macro arguments.
    EXPECT_EQ((QStringList{QStringLiteral("Glossy Press"), QStringLiteral("Matte &amp; Fine")}),
              parsed.first().at(0).toStringList());
    // The page gives the attribute the value false; the flag is true all the same, since it tells
    // that the printer knows the attribute.
    EXPECT_TRUE(parsed.first().at(1).toBool());
    EXPECT_TRUE(failed.isEmpty());

    // An error status and a server that never answers end in a failure, never in an empty list.
    HttpServer refusing("nope", true, 500);
    parsed.clear();
    ASSERT_TRUE(handler.requestPage(QStringLiteral("/x"), refusing.host()));
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_TRUE(parsed.isEmpty());
    HttpServer silent("", false);
    // Emptied so that first() below is the silent server's message and not the one for status 500.
    failed.clear();
    handler.setTimeout(1000);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(handler.requestPage(QStringLiteral("/x"), silent.host()));
    // The refused call leaves the waiting query alone, whose failure still arrives below.
    EXPECT_FALSE(handler.requestPage(QStringLiteral("/x"), silent.host())) << "one query at a time";
    ASSERT_TRUE(failed.wait(10000));
    // 100 ms below the limit set above, as leeway for a timer that fires early.
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_TRUE(failed.first().at(0).toString().contains(QStringLiteral("did not answer")));
    EXPECT_TRUE(parsed.isEmpty());

    // The last query has ended by now, so these refusals are due to the host text: a path, a user
    // name, a scheme, a blank and an empty name.
    for (const char* host : {"printer/x", "user@printer", "http://printer", "a b", ""})
        EXPECT_FALSE(handler.requestPage(QStringLiteral("/x"), QString::fromLatin1(host))) << host;
}

TEST(HTTPHandler, ASilentPrinterEndsAtTheFiveSecondLimitWithAMessage)
{
    // The handler's time limit is left alone here, unlike in the test before, so this run checks
    // the default and the number in its message.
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
    // Two of the three names belong to the partner's printer. They differ in letter case and in
    // the text around the model, so the match ignores case and looks inside the name; the list
    // keeps the spelling it was given.
    ScopedOverride<Management::PrinterNames> names(&Management::setPrinterNames, [] {
        return QStringList{QStringLiteral("Office Laser"), QStringLiteral("hemblor DASTRIN 7800 Proof"),
                           QStringLiteral("Dastrin 7800")};
    });
    HttpServer server(kPage);
    QuorlenSettings::instance()->setValue(QStringLiteral("PartnerPrinterAddress"), server.host());
    // Building the page fills the printer list and starts the first query by itself, so the names
    // and the address have to be in place before this line.
    Management page;
    auto* list = page.findChild<QComboBox*>(QStringLiteral("_printerList"));
    auto* table = page.findChild<QTableWidget*>(QStringLiteral("_profileList"));
    ASSERT_TRUE(list && table);
    EXPECT_EQ(2, list->count());
    EXPECT_EQ(QStringLiteral("hemblor DASTRIN 7800 Proof"), list->itemText(0));
    ASSERT_TRUE(eventually([&] { return table->rowCount() == 2; }, 10000)) << page.statusText().toStdString();
    EXPECT_EQ(QStringLiteral("Glossy Press"), table->item(0, 0)->text());
    EXPECT_EQ(QStringLiteral("Matte &amp; Fine"), table->item(1, 0)->text());
    // The answer holds names and no colour space, so the cell has no item at all. Code that reads
    // this column must check for null first.
    EXPECT_FALSE(table->item(0, 1));
    EXPECT_EQ(QStringLiteral("Color Space"), table->horizontalHeaderItem(1)->text());
    // A printer to send to: Add and Save; Delete once a colour mode is chosen.
    auto* remove = page.findChild<QPushButton*>(QStringLiteral("btnDelete"));
    EXPECT_TRUE(page.findChild<QPushButton*>(QStringLiteral("btnAdd"))->isEnabled());
    EXPECT_TRUE(page.findChild<QPushButton*>(QStringLiteral("btnSave"))->isEnabled());
    // Nothing is selected after a query, so there is no mode that Delete could act on.
    EXPECT_FALSE(remove->isEnabled());
    table->selectRow(1);
    EXPECT_TRUE(remove->isEnabled());

    // A second query keeps the headers; a silent printer ends with a message and no rows.
    HttpServer silent("", false);
    QuorlenSettings::instance()->setValue(QStringLiteral("PartnerPrinterAddress"), silent.host());
    // query() is called by hand because changing the setting does not start one. The headers are
    // checked straight after it, while the answer is still due.
    page.query();
    EXPECT_EQ(QStringLiteral("Printer"), table->horizontalHeaderItem(0)->text());
    page.handler()->setTimeout(800);
    EXPECT_TRUE(eventually([&] { return page.statusText().contains(QStringLiteral("could not be read")); }, 10000))
        << page.statusText().toStdString();
    // The two rows of the first printer must be gone: they would otherwise seem to belong to the
    // one that did not answer.
    EXPECT_EQ(0, table->rowCount());
    QuorlenSettings::instance()->remove(QStringLiteral("PartnerPrinterAddress"));
}

// The whole round trip against one fake printer: add, delete, save, then two refusals. The steps
// build on each other, from the row selected by the add to the boxes counted so far, so their
// order matters.
TEST(Management, AddSendsALinkDeleteTakesItOffSaveWritesItsDownload)
{
    initPrinterResources();
    QTemporaryDir dir;
    const QString link = writeLink(dir.filePath(QStringLiteral("press-link.icc")), 4, 3);
    const QString spaced = writeLink(dir.filePath(QStringLiteral("press link.icc")), 4, 3);
    lumeroc::test::PartnerPrinterFake printer({QStringLiteral("Glossy")});
    QuorlenSettings::instance()->setValue(QStringLiteral("PartnerPrinterAddress"), printer.address());
    // The chooser holds both variables by reference; assigning to them later decides what the next
    // click on a button gets.
    QString chosen = link;
    QString saveAs;
    ScopedOverride<Management::FileChooser> files(&Management::setFileChooser,
                                                  [&](QWidget*, bool save, const QString&, const QString&, const QString&) {
                                                      return save ? saveAs : chosen;
                                                  });
    // Yes is the answer to the question Delete asks; without an answer from the recorder the click
    // would wait for a user.
    lumeroc::test::BoxRecorder boxes{QMessageBox::Yes};
    Management page;
    auto* table = page.findChild<QTableWidget*>(QStringLiteral("_profileList"));
    auto listed = [&] {
        QStringList names;
        // A cell without an item counts as an empty name, so a half-filled table makes the
        // comparison fail instead of crashing the test.
        for (int r = 0; r < table->rowCount(); ++r)
            names << (table->item(r, 0) ? table->item(r, 0)->text() : QString());
        return names;
    };
    ASSERT_TRUE(eventually([&] { return listed() == QStringList{QStringLiteral("Glossy")}; }, 10000))
        << page.statusText().toStdString();

    // Add: the link's download runs on the printer, which then lists the new colour mode.
    page.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
    ASSERT_TRUE(eventually([&] { return listed().contains(QStringLiteral("press-link")); }, 20000))
        << page.statusText().toStdString() << printer.log().toStdString();
    EXPECT_FALSE(printer.failed()) << printer.log().toStdString();
    // One TRANSFORM in the log means that the job ran a single time, even though the list was
    // queried again after it.
    EXPECT_EQ(1, printer.log().count(QStringLiteral("TRANSFORM")));
    EXPECT_TRUE(QFile::exists(QDir(printer.folder()).filePath(QStringLiteral("init/late/press-link.ps"))));
    EXPECT_TRUE(page.statusText().contains(QStringLiteral("has the color mode press-link"))) << page.statusText().toStdString();
    // A successful add is told in the status text alone. This also fixes the count at zero for the
    // box that Delete brings up next.
    EXPECT_EQ(QStringList(), boxes.texts());

    // Delete, answered Yes: the colour mode and its file go.
    ASSERT_EQ(1, table->currentRow()) << "the mode just added is chosen";
    // Delete works on the selected row, which is why the row was asserted first: with another one
    // selected it would remove Glossy.
    page.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
    ASSERT_EQ(1, boxes.size());
    EXPECT_TRUE(boxes.first().text.contains(QStringLiteral("Delete the color mode press-link"))) << boxes.first().text.toStdString();
    ASSERT_TRUE(eventually([&] { return listed() == QStringList{QStringLiteral("Glossy")}; }, 20000))
        << page.statusText().toStdString();
    EXPECT_FALSE(printer.failed()) << printer.log().toStdString();
    EXPECT_FALSE(QFile::exists(QDir(printer.folder()).filePath(QStringLiteral("init/late/press-link.ps"))));
    EXPECT_TRUE(page.statusText().contains(QStringLiteral("is deleted"))) << page.statusText().toStdString();

    // Save: the download in a file, which adds the mode named after the file when the printer runs it.
    saveAs = dir.filePath(QStringLiteral("saved-mode.ps"));
    page.findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
    int code = 0;
    // Run in a folder of its own, like a second printer, so nothing left by the add above can make
    // it pass. The mode is called saved-mode after the chosen file and not press-link after the
    // link.
    const QString out = lumeroc::test::runPartnerJob(dir.filePath(QStringLiteral("other")), saveAs, &code);
    EXPECT_EQ(0, code) << out.toStdString();
    EXPECT_EQ(1, out.count(QStringLiteral("MODE saved-mode"))) << out.toStdString();

    // Refused before anything is sent: a file name the printer cannot take, a printer that is gone.
    boxes.clear();
    // Taken before the two refusals and compared at the end: neither of them may reach the fake
    // printer as a job.
    const int jobs = printer.jobs();
    // The mode takes its name from the file, and a blank is not allowed in it. The refusal comes
    // at once, with no need to wait for events.
    chosen = spaced;
    page.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
    ASSERT_EQ(1, boxes.size());
    EXPECT_TRUE(boxes.first().text.contains(QStringLiteral("Rename the file first"))) << boxes.first().text.toStdString();
    quint16 closed = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closed = probe.serverPort();
    }
    QuorlenSettings::instance()->setValue(QStringLiteral("PartnerPrinterAddress"), QStringLiteral("127.0.0.1:%1").arg(closed));
    chosen = link;
    page.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
    // The recorder was cleared before the first refusal, so this is the second box. It comes later
    // than the click, because the refused connection is reported through the event loop.
    ASSERT_TRUE(eventually([&] { return boxes.size() == 2; }, 10000));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("did not take the job"))) << boxes.last().text.toStdString();
    EXPECT_EQ(jobs, printer.jobs());
    QuorlenSettings::instance()->remove(QStringLiteral("PartnerPrinterAddress"));
}

// The job is plain PostScript made from the name alone; it needs no link and no mode defined
// beforehand in the same run.
TEST(VCDDownload, TheRemovalJobTakesTheModeAndItsFileOff)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("init/late"));
    QFile kept(dir.filePath(QStringLiteral("init/late/press.ps")));
    // An empty file will do, since the job deletes it without looking at the content.
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    // The order counts: the first run deletes the file and so sets up the second case, in which
    // the job must still end without an error.
    const struct {
        const char* what;
        bool fileThere;
    } cases[] = {{"the mode's file there", true}, {"the file gone already", false}};
    for (const auto& c : cases) {
        const QString job = dir.filePath(QStringLiteral("remove.ps"));
        QFile f(job);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(VCDUtil::removalText(QStringLiteral("press")).toLatin1());
        f.close();
        // Checks the starting point of each case, so that the absence tested after the run says
        // something.
        EXPECT_EQ(c.fileThere, QFile::exists(dir.filePath(QStringLiteral("init/late/press.ps")))) << c.what;
        int code = 0;
        const QString out = lumeroc::test::runPartnerJob(dir.path(), job, &code);
        EXPECT_EQ(0, code) << c.what << ": " << out.toStdString();
        EXPECT_EQ(1, out.count(QStringLiteral("REMOVE press"))) << c.what << ": " << out.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("init/late/press.ps")))) << c.what;
    }
    // The rule for names is the one the download follows. An empty text tells the caller that
    // there is no job to send.
    for (const char* name : {"two words", "a)b", ""})
        EXPECT_TRUE(VCDUtil::removalText(QString::fromLatin1(name)).isEmpty()) << name;
}

TEST(Management, NoPartnerQueueSaysSo)
{
    ScopedOverride<Management::PrinterNames> names(&Management::setPrinterNames,
                                                   [] { return QStringList{QStringLiteral("Office Laser")}; });
    // The queues are read while the page is built, so the message is there without any query or
    // event.
    Management page;
    EXPECT_EQ(QStringLiteral("Select Printer:\tNo Hemblor Dastrin 7800 print drivers found!"),
              page.findChild<QLabel*>(QStringLiteral("label_9"))->text());
    // The other queue is left out and not offered as a substitute, so no job can go to a printer
    // of another kind.
    EXPECT_EQ(0, page.findChild<QComboBox*>(QStringLiteral("_printerList"))->count());
}
