// lumeroc-lab: what the person at the virtual lab does by hand, from the command line.
//
//   lumeroc-lab [--lab FILE] instruments
//     the lab's instruments: serial, family, kind and the file that holds what the operator did
//     (a table's is the one of the instrument on its arm, which its line names after it).
//   lumeroc-lab [--lab FILE] sheets
//     the charts in the paper tray, each with its number of printed sheets.
//   lumeroc-lab [--lab FILE] place SERIAL CHART [SHEET] [--turned]
//     lays printed sheet SHEET (from 1; default 1) of the tray's chart CHART (its file name as
//     sheets lists it, with or without the ".chart.json" suffix) on the instrument: on
//     the scanning table, under the hand-held or dial instrument, or into the chart reader's feed.
//     --turned (hand-held): the sheet turned a quarter, as a landscape chart printed across an
//     upright sheet is read: a ROW of press is then a column of the sheet, read top to bottom.
//     --turned (scanning table): the sheet laid a quarter turned clockwise, so that such a chart
//     reads upright on the table; ROW and COLUMN of press are then the cells as the sheet lies.
//     --turned (chart reader): the sheet fed sideways, turned a quarter clockwise, so that such a
//     chart runs through the feed upright.
//   lumeroc-lab [--lab FILE] place SERIAL --newest [SHEET] [--turned]
//     lays sheet SHEET (from 1; default 1) of the chart the instrument reads with none named: the
//     one its program names, else the one placed in the tray last when it reads (a chart printed
//     after the command included; its sheets are not counted).
//   lumeroc-lab [--lab FILE] take SERIAL
//     takes the sheet away again (the reader's feed is empty; the others read the newest chart).
//   lumeroc-lab [--lab FILE] press SERIAL [ROW COLUMN] [--from-right]
//     presses the instrument's button once; with ROW and COLUMN (from 1) over that cell of the
//     placed sheet first (a table's arm moves there, a hand-held instrument is put there). A
//     hand-held instrument scans a strip from its left end, with --from-right from its right end.
//   lumeroc-lab [--lab FILE] press SERIAL --patch N
//     a dial instrument's head put on patch N (from 1, in reading order) of the placed sheet
//     first.
//   lumeroc-lab [--lab FILE] dial SERIAL POSITION
//     turns a dial instrument's dial to Substrate, WhiteTile, Projector or Ambient.
//   lumeroc-lab [--lab FILE] hold SERIAL X Y
//     holds an instrument that measures the screen at pixel X, Y of the X screen.
//   lumeroc-lab [--lab FILE] hold SERIAL --cell ROW COLUMN [--grid N] [--inset] [--output NAME]
//     at the centre of that cell (from 1) of an N x N grid over the display's output (default 3;
//     --output names another X output, e.g. the projector's), or, with --inset, of the Display
//     Uniformity workflow's grid (N cells inside a border of half a cell).
//   lumeroc-lab [--lab FILE] hold SERIAL --projector
//     at the centre of the picture the lab's projector shows (the X display's second output).
//   lumeroc-lab [--lab FILE] show SERIAL
//     what the operator's file of the instrument says now.
//   lumeroc-lab [--lab FILE] unplug SERIAL
//     pulls the instrument's cable: the lab file lists it no longer among its "instruments" but
//     keeps its entry aside ("unplugged"), so the hardware manager loses its USB device and its SDK
//     answers "not connected". An instrument seated in a table comes out with the table only.
//   lumeroc-lab [--lab FILE] plug SERIAL
//     plugs it in again: its entry as it was, back at its place among the lab's instruments.
//   lumeroc-lab [--lab FILE] monitor refuse|nak|checksum N
//     makes the lab's DDC/CI monitor misbehave on its next N transfers (0 to 1000; 0 ends it): a setting or
//     table written is acknowledged and not taken (refuse), not acknowledged (nak), or answered
//     with a wrong checksum (checksum). Written into the monitor's state file.
//   lumeroc-lab [--lab FILE] monitor route library|ddc|makerInterface
//     how the program reaches the lab's DDC/CI monitor for a calibration from now on (instead of
//     the lab file's display.monitor.route). Written into the monitor's state file.
//
// The lab is $LUMEROC_VIRTUAL_LAB, else the default lab of the data folder, unless --lab names one.
// What it writes lives where the lab keeps its state (LabPaths::stateFolder): for the default lab
// in the user's data folder, never beside the shipped lab file. Only unplug and plug rewrite the
// lab file itself (the cables are what the file lists), and not the data folder's.
#include "InstrumentControl.h"
#include "LabJson.h"
#include "LabPaths.h"
#include "LabScreen.h"
#include "MonitorState.h"
#include "PaperTray.h"
#include "PrintedChart.h"
#include "VirtualLab.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <clocale>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace virtuallab;

namespace {

int fail(const QString& text)
{
    std::fprintf(stderr, "lumeroc-lab: %s\n", qPrintable(text));
    return 1;
}

const char* kindName(LabInstrument::Kind kind)
{
    switch (kind) {
    case LabInstrument::Kind::Handheld: return "hand-held spectrophotometer";
    case LabInstrument::Kind::Table: return "scanning table";
    case LabInstrument::Kind::Colorimeter: return "colorimeter";
    case LabInstrument::Kind::ChartReader: return "chart reader";
    case LabInstrument::Kind::DialSpectrophotometer: return "dial spectrophotometer";
    case LabInstrument::Kind::CaptureDevice: return "scanner or camera";
    }
    return "instrument";
}

// The operator's file of an instrument: a table's is the one of the instrument seated in it (its
// arm carries that instrument).
QString handsFile(const VirtualLab& lab, const LabInstrument& instrument)
{
    if (instrument.kind == LabInstrument::Kind::Table)
        if (const LabInstrument* seated = lab.instrument(instrument.mountedSerial))
            return seated->controlFile;
    return instrument.controlFile;
}

// The printed sheets of a chart of the tray (a chart of device values alone is one sheet); 0 when it
// does not load.
int sheetCount(const PaperTray& tray, const QString& chart, QString* error)
{
    const std::unique_ptr<PrintedChart> loaded = tray.load(chart, error, 0);
    if (!loaded)
        return 0;
    return std::max(1, int(loaded->pages().size()));
}

bool positiveNumber(const QString& text, int* value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok && *value >= 1 && *value <= 100000;
}

// The positions of a dial instrument's dial, as its control file names them.
const char* const kDialPositions[] = {"Substrate", "WhiteTile", "Projector", "Ambient"};

// lumeroc-lab monitor refuse|nak|checksum N: the monitor's next N transfers go wrong that way.
int monitorFault(const VirtualLab& lab, const QStringList& args)
{
    if (!lab.monitor().present)
        return fail(QStringLiteral("the lab's display has no DDC/CI monitor (display.monitor)"));
    int count = 0;
    const bool known = args.size() == 3
                       && (args[1] == QLatin1String("refuse") || args[1] == QLatin1String("nak")
                           || args[1] == QLatin1String("checksum"));
    if (!known)
        return fail(QStringLiteral("monitor takes refuse, nak or checksum and a count, or route and its name (see --help)"));
    if ((args[2] != QLatin1String("0") && !positiveNumber(args[2], &count)) || count > MonitorState::kMaxPendingFaults)
        return fail(QStringLiteral("the count is a number from 0 to %1, not \"%2\"")
                        .arg(MonitorState::kMaxPendingFaults)
                        .arg(args[2]));
    const QString file = lab.monitorStateFile();
    MonitorState state;
    QString why;
    if (!MonitorState::load(file, state, &why))
        return fail(why);
    if (args[1] == QLatin1String("refuse"))
        state.pendingRefusals = count;
    else if (args[1] == QLatin1String("nak"))
        state.pendingNaks = count;
    else
        state.pendingBadChecksums = count;
    if (!state.save(file, &why))
        return fail(why);
    std::printf("%s\n", qPrintable(file));
    return 0;
}

// lumeroc-lab monitor route NAME: how the program reaches the monitor from now on, kept in the
// monitor's state beside the operator's faults (the lab file's display.monitor.route stays what it
// is and holds again once the state is gone).
int monitorRoute(const VirtualLab& lab, const QString& route)
{
    if (!lab.monitor().present)
        return fail(QStringLiteral("the lab's display has no DDC/CI monitor (display.monitor)"));
    if (!MonitorState::knownRoute(route))
        return fail(QStringLiteral("the route is library, ddc or makerInterface, not \"%1\"").arg(route));
    const QString file = lab.monitorStateFile();
    MonitorState state;
    QString why;
    if (!MonitorState::load(file, state, &why))
        return fail(why);
    state.route = route;
    if (!state.save(file, &why))
        return fail(why);
    std::printf("%s\n", qPrintable(file));
    return 0;
}

// The lab file's instruments whose cables are pulled: its "unplugged", each entry
// {"at": N, "instrument": {...}}, the instrument's entry as "instruments" held it and its place N
// among all the lab's instruments, plugged in or not. Whatever reads the lab file passes the key
// over (unknown keys are ignored), so an unplugged instrument is simply not there.
class LabCables
{
public:
    // The lab file as JSON; false with the reason when it does not read as a lab file's object.
    bool read(const QString& path, QString* error)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > VirtualLab::kMaxFileBytes) {
            *error = QStringLiteral("cannot read the lab file %1").arg(path);
            return false;
        }
        QString problem;
        if (!LabJson::parseObject(file.readAll(), m_root, &problem)) {
            *error = QStringLiteral("%1: %2").arg(path, problem);
            return false;
        }
        m_path = path;
        m_instruments = m_root.value(QStringLiteral("instruments")).toArray();
        m_unplugged = m_root.value(kUnplugged).toArray();
        return true;
    }

    // The index of the instrument `serial` in "instruments" (plugged) or in "unplugged"; -1 if none.
    int plugged(const QString& serial) const { return find(m_instruments, serial, false); }
    int unplugged(const QString& serial) const { return find(m_unplugged, serial, true); }

    // Pulls the cable of instruments[index]: its place among all is the index-th place no unplugged
    // instrument holds.
    void unplug(int index)
    {
        std::vector<int> taken;
        for (const QJsonValue& entry : m_unplugged)
            taken.push_back(entry.toObject().value(QStringLiteral("at")).toInt());
        std::sort(taken.begin(), taken.end());
        int at = index;
        for (const int place : taken)
            at += place <= at;
        m_unplugged.append(QJsonObject{{QStringLiteral("at"), at}, {QStringLiteral("instrument"), m_instruments.at(index)}});
        m_instruments.removeAt(index);
    }

    // Plugs unplugged[index] in again, before the plugged instruments that came after it.
    void plug(int index)
    {
        const QJsonObject entry = m_unplugged.at(index).toObject();
        const int at = entry.value(QStringLiteral("at")).toInt();
        int place = at;
        for (int i = 0; i < m_unplugged.size(); ++i)
            place -= i != index && m_unplugged.at(i).toObject().value(QStringLiteral("at")).toInt() < at;
        m_instruments.insert(std::clamp(place, 0, int(m_instruments.size())), entry.value(QStringLiteral("instrument")));
        m_unplugged.removeAt(index);
    }

    // Writes the lab file back (atomically: a reader sees the old file or the new one) once the lab
    // it holds loads; false with the reason otherwise, the file as it was.
    bool write(QString* error)
    {
        m_root.insert(QStringLiteral("instruments"), m_instruments);
        if (m_unplugged.isEmpty())
            m_root.remove(kUnplugged);
        else
            m_root.insert(kUnplugged, m_unplugged);
        const QByteArray text = QJsonDocument(m_root).toJson();
        QString why;
        if (!VirtualLab::parse(text, QFileInfo(m_path).absolutePath(), &why)) {
            *error = QStringLiteral("the lab file would not load then: %1").arg(why);
            return false;
        }
        QSaveFile file(m_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
            *error = QStringLiteral("cannot write the lab file %1: %2").arg(m_path, file.errorString());
            return false;
        }
        return true;
    }

private:
    const QString kUnplugged = QStringLiteral("unplugged");

    static int find(const QJsonArray& list, const QString& serial, bool aside)
    {
        for (int i = 0; i < list.size(); ++i) {
            const QJsonObject entry = aside ? list.at(i).toObject().value(QStringLiteral("instrument")).toObject()
                                            : list.at(i).toObject();
            if (entry.value(QStringLiteral("serial")).toString() == serial)
                return i;
        }
        return -1;
    }

    QString m_path;
    QJsonObject m_root;
    QJsonArray m_instruments, m_unplugged;
};

// lumeroc-lab unplug|plug SERIAL: the instrument's cable pulled or pushed in again, by rewriting the
// lab file (not the data folder's own, which may be the checkout's or a read-only installation's).
int cable(const VirtualLab& lab, const QString& labPath, const QString& serial, bool in)
{
    const QString folder = QFileInfo(labPath).absolutePath();
    if (QDir(LabPaths::stateFolder(folder)) != QDir(folder))
        return fail(QStringLiteral("%1 is the data folder's own lab, which is not rewritten: copy it and name the "
                                   "copy with LUMEROC_VIRTUAL_LAB or --lab to plug instruments in and out")
                        .arg(labPath));
    LabCables cables;
    QString error;
    if (!cables.read(labPath, &error))
        return fail(error);
    const int plugged = cables.plugged(serial), unplugged = cables.unplugged(serial);
    if (in) {
        if (plugged >= 0)
            return fail(QStringLiteral("%1 is plugged in already").arg(serial));
        if (unplugged < 0)
            return fail(QStringLiteral("the lab has no unplugged instrument %1 (see the lab file's \"unplugged\")").arg(serial));
        cables.plug(unplugged);
    } else {
        if (unplugged >= 0)
            return fail(QStringLiteral("%1 is unplugged already (lumeroc-lab plug %1)").arg(serial));
        const LabInstrument* instrument = lab.instrument(serial);
        if (plugged < 0 || !instrument)
            return fail(QStringLiteral("the lab has no instrument %1 (see lumeroc-lab instruments)").arg(serial));
        if (const LabInstrument* table = lab.tableOf(*instrument))
            return fail(QStringLiteral("%1 is seated in the table %2: unplug the table first").arg(serial, table->serial));
        cables.unplug(plugged);
    }
    if (!cables.write(&error))
        return fail(error);
    std::printf("%s\n", qPrintable(labPath));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Numbers are read and written with a decimal point whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "What the person at the virtual lab does by hand:\n"
        "  instruments                      the lab's instruments plugged in, with their control files\n"
        "                                   (a table's: the one of the instrument on its arm)\n"
        "  sheets                           the paper tray's charts and their printed sheets\n"
        "  place SERIAL CHART|--newest [SHEET]  lays a sheet on, under or into the instrument (CHART as\n"
        "                                   sheets lists it, its .chart.json suffix may be left out)\n"
        "  take SERIAL                      takes the sheet away\n"
        "  press SERIAL [ROW COLUMN|--patch N]  presses the instrument's button\n"
        "  dial SERIAL POSITION             turns a dial instrument's dial\n"
        "  hold SERIAL X Y|--cell ROW COLUMN [--output NAME]|--projector  holds it on the screen\n"
        "  show SERIAL                      what its control file says\n"
        "  unplug SERIAL                    pulls its cable: the lab file lists it no longer\n"
        "  plug SERIAL                      pushes the cable in again: the instrument as it was\n"
        "  monitor refuse|nak|checksum N, monitor route NAME  the lab's DDC/CI monitor"));
    parser.addHelpOption();
    const QCommandLineOption labOption(QStringLiteral("lab"), QStringLiteral("The lab file."), QStringLiteral("file"));
    const QCommandLineOption cellOption(QStringLiteral("cell"), QStringLiteral("hold: ROW COLUMN name a grid cell."));
    const QCommandLineOption gridOption(QStringLiteral("grid"), QStringLiteral("hold --cell: the grid's cells a side."),
                                        QStringLiteral("n"), QStringLiteral("3"));
    const QCommandLineOption insetOption(QStringLiteral("inset"),
                                         QStringLiteral("hold --cell: the Display Uniformity workflow's grid."));
    const QCommandLineOption outputOption(QStringLiteral("output"),
                                          QStringLiteral("hold --cell: the X output the grid lies on (default the display's)."),
                                          QStringLiteral("NAME"));
    const QCommandLineOption projectorOption(QStringLiteral("projector"),
                                             QStringLiteral("hold: at the centre of the projector's picture."));
    const QCommandLineOption turnedOption(QStringLiteral("turned"),
                                          QStringLiteral("place: the sheet a quarter turned (hand-held, table, chart reader)."));
    const QCommandLineOption newestOption(QStringLiteral("newest"),
                                          QStringLiteral("place: no chart named, the tray's newest when read."));
    const QCommandLineOption fromRightOption(QStringLiteral("from-right"),
                                             QStringLiteral("press: the strip scanned from its right end (hand-held)."));
    const QCommandLineOption patchOption(QStringLiteral("patch"),
                                         QStringLiteral("press: the head on patch n (from 1) of the sheet (dial)."),
                                         QStringLiteral("n"));
    parser.addOptions({labOption, cellOption, gridOption, insetOption, outputOption, projectorOption, turnedOption, newestOption,
                       fromRightOption, patchOption});
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("instruments, sheets, place, take, press, dial, hold, show, unplug, plug or monitor."));
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        return fail(QStringLiteral("a command is needed (instruments, sheets, place, take, press, dial, hold, show, "
                                   "unplug, plug, monitor); see --help"));
    const QString command = args[0];
    // The options of one command given to another.
    const struct {
        const QCommandLineOption& option;
        const char* command;
    } ownOptions[] = {{turnedOption, "place"}, {newestOption, "place"}, {fromRightOption, "press"}, {patchOption, "press"}};
    for (const auto& own : ownOptions)
        if (parser.isSet(own.option) && command != QLatin1String(own.command))
            return fail(QStringLiteral("--%1 goes with %2 (see --help)")
                            .arg(own.option.names().first(), QLatin1String(own.command)));

    const QString labPath = parser.isSet(labOption) ? parser.value(labOption) : LabPaths::labFile();
    QString error;
    const std::unique_ptr<VirtualLab> lab = VirtualLab::load(labPath, &error);
    if (!lab)
        return fail(error);

    if (command == QLatin1String("instruments") && args.size() == 1) {
        // A table's file is the one of the instrument its arm carries, which the line names.
        for (const LabInstrument& i : lab->instruments()) {
            const bool arm = i.kind == LabInstrument::Kind::Table && lab->instrument(i.mountedSerial);
            std::printf("%s\t%s\t%s\t%s%s\n", qPrintable(i.serial), qPrintable(i.family), kindName(i.kind),
                        qPrintable(handsFile(*lab, i)),
                        arm ? qPrintable(QStringLiteral("\t(of %1, on its arm)").arg(i.mountedSerial)) : "");
        }
        return 0;
    }
    if (command == QLatin1String("sheets") && args.size() == 1) {
        const PaperTray& tray = lab->paperTray();
        for (const QString& chart : tray.charts())
            std::printf("%s\t%d\n", qPrintable(chart), sheetCount(tray, chart, &error));
        return 0;
    }

    if (command == QLatin1String("monitor") && args.size() == 3 && args[1] == QLatin1String("route"))
        return monitorRoute(*lab, args[2]);
    if (command == QLatin1String("monitor"))
        return monitorFault(*lab, args);

    if (args.size() < 2)
        return fail(QStringLiteral("%1 needs an instrument's serial (see lumeroc-lab instruments)").arg(command));
    if (command == QLatin1String("unplug") || command == QLatin1String("plug")) {
        if (args.size() != 2)
            return fail(QStringLiteral("unknown command or arguments: %1 (see --help)").arg(args.join(QLatin1Char(' '))));
        return cable(*lab, labPath, args[1], command == QLatin1String("plug"));
    }
    const LabInstrument* instrument = lab->instrument(args[1]);
    if (!instrument) {
        LabCables cables;
        if (cables.read(labPath, &error) && cables.unplugged(args[1]) >= 0)
            return fail(QStringLiteral("%1 is unplugged (lumeroc-lab plug %1)").arg(args[1]));
        return fail(QStringLiteral("the lab has no instrument %1 (see lumeroc-lab instruments)").arg(args[1]));
    }
    const QString named = QStringLiteral("%1 (%2)").arg(instrument->serial, kindName(instrument->kind));
    const QString file = handsFile(*lab, *instrument);
    if (file.isEmpty())
        return fail(QStringLiteral("%1 has nothing to do by hand").arg(named));
    QString why;
    std::optional<InstrumentControl> now = InstrumentControl::tryRead(file, &why);
    if (!now && !why.isEmpty())
        return fail(why);
    InstrumentControl control = now.value_or(InstrumentControl());
    const bool takesSheets = instrument->kind == LabInstrument::Kind::Handheld || instrument->kind == LabInstrument::Kind::Table
                             || instrument->kind == LabInstrument::Kind::ChartReader
                             || instrument->kind == LabInstrument::Kind::DialSpectrophotometer;
    const bool handheld = instrument->kind == LabInstrument::Kind::Handheld;
    const bool dialed = instrument->kind == LabInstrument::Kind::DialSpectrophotometer;
    if (parser.isSet(turnedOption) && !handheld && instrument->kind != LabInstrument::Kind::Table
        && instrument->kind != LabInstrument::Kind::ChartReader)
        return fail(QStringLiteral("%1 reads no turned sheet: --turned is for a hand-held instrument, a table or a "
                                   "chart reader")
                        .arg(named));
    if (parser.isSet(fromRightOption) && !handheld)
        return fail(QStringLiteral("%1 scans no strip by hand: --from-right is for a hand-held instrument").arg(named));
    if (parser.isSet(patchOption) && !dialed)
        return fail(QStringLiteral("%1 is not put on a patch by its number: --patch is for a dial instrument").arg(named));

    if (command == QLatin1String("show") && args.size() == 2) {
        QFile in(file);
        const QByteArray text = in.open(QIODevice::ReadOnly) ? in.read(64 * 1024) : QByteArray("{}");
        std::printf("%s\n", text.constData());
        return 0;
    }
    const bool newest = parser.isSet(newestOption);
    const bool placeArguments = newest ? args.size() == 2 || args.size() == 3 : args.size() == 3 || args.size() == 4;
    if (command == QLatin1String("place") && placeArguments) {
        if (!takesSheets)
            return fail(QStringLiteral("%1 does not measure sheets").arg(named));
        if (newest) {
            int sheet = 1;
            if (args.size() == 3 && PaperTray::isValidName(args[2]))
                return fail(QStringLiteral("place takes a chart or --newest, not both"));
            if (args.size() == 3 && !positiveNumber(args[2], &sheet))
                return fail(QStringLiteral("the sheet is a number from 1, not \"%1\"").arg(args[2]));
            control.sheet.reset();
            control.page = sheet - 1;
        } else {
            // The chart's file name as `sheets` lists it, or without its suffix.
            QString chart = args[2];
            if (!chart.endsWith(QLatin1String(PaperTray::kSuffix)) && PaperTray::isValidName(chart + QLatin1String(PaperTray::kSuffix)))
                chart += QLatin1String(PaperTray::kSuffix);
            if (!PaperTray::isValidName(chart))
                return fail(QStringLiteral("\"%1\" is not a chart of the tray (see lumeroc-lab sheets)").arg(chart));
            int sheet = 1;
            if (args.size() == 4 && !positiveNumber(args[3], &sheet))
                return fail(QStringLiteral("the sheet is a number from 1, not \"%1\"").arg(args[3]));
            const int sheets = sheetCount(lab->paperTray(), chart, &error);
            if (sheets == 0)
                return fail(error);
            if (sheet > sheets)
                return fail(QStringLiteral("%1 has %2 printed sheet(s), not %3").arg(chart).arg(sheets).arg(sheet));
            control.sheet = chart;
            control.page = sheet - 1;
        }
        control.turned = parser.isSet(turnedOption);
        if (instrument->kind == LabInstrument::Kind::ChartReader)
            control.chart = true;
    } else if (command == QLatin1String("take") && args.size() == 2) {
        if (!takesSheets)
            return fail(QStringLiteral("%1 does not measure sheets").arg(named));
        control.sheet.reset();
        control.page.reset();
        control.turned = false;
        if (instrument->kind == LabInstrument::Kind::ChartReader)
            control.chart = false;
    } else if (command == QLatin1String("press") && (args.size() == 2 || args.size() == 4)) {
        if (args.size() == 4 && parser.isSet(patchOption))
            return fail(QStringLiteral("press takes ROW and COLUMN or --patch, not both"));
        if (args.size() == 4) {
            int row = 0, column = 0;
            if (!positiveNumber(args[2], &row) || !positiveNumber(args[3], &column))
                return fail(QStringLiteral("ROW and COLUMN are numbers from 1"));
            control.row = row - 1;
            control.column = column - 1;
        }
        if (parser.isSet(patchOption)) {
            int patch = 0;
            if (!positiveNumber(parser.value(patchOption), &patch))
                return fail(QStringLiteral("the patch is a number from 1, not \"%1\"").arg(parser.value(patchOption)));
            control.patch = patch - 1;
        }
        if (handheld)
            control.fromRight = parser.isSet(fromRightOption);
        ++control.buttonPresses;
    } else if (command == QLatin1String("dial") && args.size() == 3) {
        if (!dialed)
            return fail(QStringLiteral("%1 has no dial").arg(named));
        const auto known = std::find_if(std::begin(kDialPositions), std::end(kDialPositions),
                                        [&](const char* position) { return args[2] == QLatin1String(position); });
        if (known == std::end(kDialPositions))
            return fail(
                QStringLiteral("the dial turns to Substrate, WhiteTile, Projector or Ambient, not \"%1\"").arg(args[2]));
        control.dial = args[2];
    } else if (command == QLatin1String("hold") && args.size() == 2 && parser.isSet(projectorOption)) {
        const std::optional<QRect> picture = lab->projectorPicture(&error);
        if (!picture)
            return fail(error);
        control.screen = picture->center();
    } else if (command == QLatin1String("hold") && args.size() == 4) {
        int width = 0, height = 0;
        const bool screenKnown = labScreenSize(&width, &height);
        int a = 0, b = 0;
        if (!positiveNumber(args[2], &a) && args[2] != QLatin1String("0"))
            return fail(QStringLiteral("\"%1\" is not a number").arg(args[2]));
        if (!positiveNumber(args[3], &b) && args[3] != QLatin1String("0"))
            return fail(QStringLiteral("\"%1\" is not a number").arg(args[3]));
        QPoint at(a, b);
        if (parser.isSet(cellOption)) {
            if (!screenKnown)
                return fail(QStringLiteral("no X display to lay the grid over (DISPLAY)"));
            int n = 0;
            if (!positiveNumber(parser.value(gridOption), &n) || n > 64 || a < 1 || b < 1 || a > n || b > n)
                return fail(QStringLiteral("the cell is ROW COLUMN from 1 to the grid's %1").arg(parser.value(gridOption)));
            // The grid lies on one output's picture, as the uniformity pages show it full screen there.
            const std::optional<QRect> picture = lab->outputPicture(parser.value(outputOption), &error);
            if (!picture)
                return fail(error);
            const int w = picture->width(), h = picture->height();
            // The measured cells' centres, as the uniformity pages lay out their grids.
            if (parser.isSet(insetOption))
                at = QPoint(b * (w / (n + 1)), a * (h / (n + 1)));
            else
                at = QPoint((2 * b - 1) * (w / n) / 2, (2 * a - 1) * (h / n) / 2);
            at += picture->topLeft();
        } else if (screenKnown && (a >= width || b >= height)) {
            return fail(QStringLiteral("%1, %2 lies outside the %3 x %4 screen").arg(a).arg(b).arg(width).arg(height));
        }
        control.screen = at;
    } else {
        return fail(QStringLiteral("unknown command or arguments: %1 (see --help)").arg(args.join(QLatin1Char(' '))));
    }
    if (!control.write(file, &why))
        return fail(why);
    std::printf("%s\n", qPrintable(file));
    return 0;
}
