// The partner printers' profile management through the window of the program started the real way,
// as a user takes it: a queue of the partner model installed on the room's scheduler while the
// program runs, the printer itself on loopback (its attribute page and its raw port, its jobs run by
// Ghostscript). Advanced, Partner Printers..., Manage: the queue is listed (its host proposed as the
// printer's address), the address with the printer's port typed, Add... sends a device link from the
// user's colour folder (the printer then lists it as a colour mode), Delete takes it off again,
// Save... writes the link's download into a file. Before that, the partner printers' list: what each
// entry starts, on which colour space, and the one printer model its pages name.
#include "PartnerPrinterFake.h"
#include "ProfilesDirectory.h"
#include "WindowSteps.h"
#include "WindowTest.h"
#include "WorkflowModel.h"
#include "WorkflowTypes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <utility>

using lumeroc::test::program;
using lumeroc::test::room;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kWaitMs = 60000;
// A queue name holds no blank: the queue is of the partner model by its driver.
const char* const kQueue = "Proof-Room";
const char* const kPpd = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                         "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"PARTNER.PPD\"\n"
                         "*Manufacturer: \"Hemblor\"\n*Product: \"(Dastrin 7800)\"\n*ModelName: \"Hemblor Dastrin 7800 PS\"\n"
                         "*ShortNickName: \"Hemblor Dastrin 7800 PS\"\n*NickName: \"Hemblor Dastrin 7800 PS\"\n"
                         "*ColorDevice: True\n*DefaultColorSpace: CMYK\n*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
                         "*PageSize A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n";

QStringList listed(const QTableWidget* table)
{
    QStringList names;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0))
            names << table->item(r, 0)->text();
    return names;
}

QString statusOf(WindowDriver& window)
{
    auto* status = window.byName<QLabel>(QStringLiteral("_queryStatus"));
    return status ? status->text() : QString();
}

} // namespace

// The partner printers' list as its entries read: one printer model on every partner page (the
// calibration entry and the management page), profiling and profile management started on CMYK
// whatever printer the workflow list shows, and the two entries that start no workflow greyed with
// their reason. Before any partner queue is installed (the management page then names the model it
// looks for), on the first start's RGB printer.
TEST(PartnerPrintersWindow, TheListsEntriesStartWhatTheyNameOnOneModel)
{
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    const auto toPartnerList = [&] {
        ASSERT_TRUE(lumeroc::test::toAdvancedList(window));
        if (window.byName(QStringLiteral("btnPartnerBack"))) {
            ASSERT_TRUE(window.clickName(QStringLiteral("btnPartnerBack")));
            ASSERT_TRUE(window.settle());
        }
        ASSERT_TRUE(window.choose(window.byName<QComboBox>(QStringLiteral("cbColorSpace")), QStringLiteral("RGB Printer")));
        ASSERT_TRUE(window.settle());
        ASSERT_TRUE(window.clickName(QStringLiteral("btnPartnerPrinters")));
        ASSERT_TRUE(window.settle());
    };
    // A first start's printer is the RGB one: of the printer entries it offers OBC profiling and device
    // links, not linearization and printer QA.
    ASSERT_TRUE(lumeroc::test::toAdvancedList(window));
    for (const auto& [entry, offered] : {std::pair{"btnPrinterOBCProfiling", true}, {"btnLinkProfiling", true},
                                         {"btnPrinterLinearization", false}, {"btnPrinterQA", false}}) {
        QWidget* button = window.byName(QLatin1String(entry));
        ASSERT_NE(button, nullptr) << entry;
        EXPECT_EQ(offered, button->isEnabled()) << entry << " at an RGB start";
    }
    ASSERT_NO_FATAL_FAILURE(toPartnerList());
    window.screenshot(QStringLiteral("partner-list"));
    for (const char* idle : {"btnPembrelDisplayProfiling", "btnPembrelPrinterProfileOptimization"}) {
        auto* entry = window.byName<QPushButton>(QLatin1String(idle));
        ASSERT_NE(entry, nullptr) << idle;
        EXPECT_FALSE(entry->isEnabled()) << idle << " starts a workflow the partner printers do not have";
        EXPECT_TRUE(entry->toolTip().contains(QStringLiteral("workflow list"))) << entry->toolTip().toStdString();
    }
    const QRegularExpression model(QStringLiteral("Dastrin \\S+"));
    const QString calibrated = model.match(WindowDriver::visibleText(window.byName(QStringLiteral("btnDastrinCalibration")))).captured();
    ASSERT_FALSE(calibrated.isEmpty());

    const struct {
        const char* entry;
        eWorkflowType type;
    } starts[] = {{"btnPembrelPrinterProfiling", WorkflowConsumerPrinterProfile},
                  {"btnManageProfiles", WorkflowManagePartnerProfiles},
                  {"btnDastrinCalibration", WorkflowPartnerPrinterCalibration}};
    for (const auto& s : starts) {
        SCOPED_TRACE(s.entry);
        ASSERT_NO_FATAL_FAILURE(toPartnerList());
        ASSERT_TRUE(window.clickName(QLatin1String(s.entry)));
        ASSERT_TRUE(window.settle());
        EXPECT_EQ(s.type, WorkflowModel::currentWorkflowType());
        EXPECT_EQ(ChartColorSpaceCMYK, WorkflowModel::currentColorSpace()) << "a partner printer is a CMYK printer";
        if (s.type == WorkflowManagePartnerProfiles) {
            auto* drivers = window.byName<QLabel>(QStringLiteral("label_9"));
            ASSERT_NE(drivers, nullptr);
            window.screenshot(QStringLiteral("partner-management-none"));
            EXPECT_EQ(model.match(drivers->text()).captured().toStdString(), calibrated.toStdString())
                << drivers->text().toStdString();
        }
        window.takeMessages();
    }
    ASSERT_TRUE(lumeroc::test::toLandingPage(window));
}

TEST(PartnerPrintersWindow, APrinterAddedALinkSentToItAndDeletedAgainThroughTheButtons)
{
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    ASSERT_NE(room().cups(), nullptr);
    QString error;
    const QString ppd = QDir(QDir::homePath()).filePath(QStringLiteral("partner.ppd"));
    {
        QFile f(ppd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPpd);
    }
    ASSERT_TRUE(room().cups()->addQueue(QString::fromLatin1(kQueue), QStringLiteral("socket://127.0.0.1:9/?snmp=false"), ppd, &error))
        << error.toStdString();
    lumeroc::test::PartnerPrinterFake printer;
    QDir().mkpath(ProfilesDirectory::userColorFolder());
    const QString link = lumeroc::test::writeLink(QDir(ProfilesDirectory::userColorFolder()).filePath(QStringLiteral("press-link.icc")), 4, 5);

    ASSERT_NO_FATAL_FAILURE(lumeroc::test::openAdvancedEntry(window, QStringLiteral("btnPartnerPrinters")));
    ASSERT_TRUE(window.clickName(QStringLiteral("btnManageProfiles")));
    ASSERT_TRUE(window.settle());
    auto* queues = window.byName<QComboBox>(QStringLiteral("_printerList"));
    auto* table = window.byName<QTableWidget>(QStringLiteral("_profileList"));
    ASSERT_TRUE(queues && table) << "the management page is on show";
    // The partner queue installed while the program runs, and only that one.
    EXPECT_EQ(QStringList{QString::fromLatin1(kQueue)}, [&] {
        QStringList items;
        for (int i = 0; i < queues->count(); ++i)
            items << queues->itemText(i);
        return items;
    }());
    // The address proposed from the queue's device (the printer itself answers on a port of its own).
    auto* address = window.byName<QLineEdit>(QStringLiteral("_printerAddress"));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(QStringLiteral("127.0.0.1"), address->text());

    // The printer added: its address typed.
    ASSERT_TRUE(window.type(address, printer.address(), true));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return statusOf(window).contains(QStringLiteral("reports no profiles")); }, kWaitMs))
        << statusOf(window).toStdString();
    EXPECT_TRUE(window.byName(QStringLiteral("btnAdd"))->isEnabled());
    EXPECT_EQ(0, table->rowCount());
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("partner-management-printer"));

    // Add...: the link chosen in the file dialog goes to the printer, which lists its colour mode.
    window.answerNextFileDialog(link);
    ASSERT_TRUE(window.clickText(QStringLiteral("Add...")));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return listed(table).contains(QStringLiteral("press-link")); }, kWaitMs))
        << statusOf(window).toStdString() << printer.log().toStdString();
    EXPECT_EQ(QStringList{QStringLiteral("press-link")}, printer.modes());
    EXPECT_FALSE(printer.failed()) << printer.log().toStdString();
    EXPECT_EQ(1, printer.log().count(QStringLiteral("TRANSFORM"))) << "the link's transform defined on the printer";
    EXPECT_TRUE(QFile::exists(QDir(printer.folder()).filePath(QStringLiteral("init/late/press-link.ps"))));
    EXPECT_TRUE(statusOf(window).contains(QStringLiteral("has the color mode press-link"))) << statusOf(window).toStdString();
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("partner-management-added"));

    // Delete: the user picks the colour mode in the list and answers the question Yes.
    const int row = listed(table).indexOf(QStringLiteral("press-link"));
    ASSERT_GE(row, 0);
    ASSERT_TRUE(window.clickAt(table->viewport(), table->visualItemRect(table->item(row, 0)).center()));
    window.setMessageAnswer(QStringLiteral("Delete the color mode press-link"), QMessageBox::Yes);
    ASSERT_TRUE(window.clickText(QStringLiteral("Delete")));
    ASSERT_TRUE(WindowDriver::waitFor([&] { return statusOf(window).contains(QStringLiteral("is deleted")); }, kWaitMs))
        << statusOf(window).toStdString();
    EXPECT_EQ(0, table->rowCount());
    EXPECT_EQ(QStringList(), printer.modes());
    EXPECT_FALSE(QFile::exists(QDir(printer.folder()).filePath(QStringLiteral("init/late/press-link.ps"))));
    EXPECT_EQ(2, printer.jobs());
    ASSERT_TRUE(window.settle());
    window.screenshot(QStringLiteral("partner-management-deleted"));

    // Save...: the link, then where its download goes; printed to the printer it adds the mode.
    const QString saved = QDir(QDir::homePath()).filePath(QStringLiteral("office-mode.ps"));
    window.answerNextFileDialog(link);
    window.answerNextFileDialog(saved);
    ASSERT_TRUE(window.clickText(QStringLiteral("Save...")));
    ASSERT_TRUE(window.settle());
    ASSERT_TRUE(QFile::exists(saved));
    int code = 0;
    const QString out = lumeroc::test::runPartnerJob(QDir(QDir::homePath()).filePath(QStringLiteral("printer2")), saved, &code);
    EXPECT_EQ(0, code) << out.toStdString();
    EXPECT_EQ(1, out.count(QStringLiteral("MODE office-mode"))) << out.toStdString();

    // The one box was the question.
    const QStringList boxes = window.takeMessages();
    ASSERT_EQ(1, boxes.size()) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes.first().contains(QStringLiteral("Delete the color mode press-link"))) << boxes.first().toStdString();
}
