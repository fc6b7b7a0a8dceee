// caldrake-diagnose: single steps of the monitor protocol through the calibration library's
// facade, for service and bring-up of a monitor. It selects one display (maker code and bridge
// index) and runs the commands given, in order, printing one line per command:
//   "<command>: ok[ <values>]" or "<command>: failed", followed by the library's error lines.
// It stops at the first command that fails and exits with 1 then (2 for a usage error).
#include "IMessageObserver.h"
#include "Velmire.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <QThread>

#include <clocale>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The library's error lines go to standard error as they arrive.
class ErrorEcho : public IMessageObserver
{
public:
    // Only texts the library marks as errors are passed on; other messages are dropped, so
    // standard error carries nothing but failures.
    void update(const std::string& text) override
    {
        // With position 0, rfind can match only at the very start, so a text that has "Error: "
        // further in is not echoed.
        if (text.rfind("Error: ", 0) == 0)
            std::fprintf(stderr, "%s\n", text.c_str());
    }
    void statusUpdate(int) override {}
};

// One row of the command table. The parser in main uses the argument count, usage prints the help,
// and run does the work. Its result decides between ok and failed, and whatever it leaves in out
// is printed after either word.
struct Command
{
    // The parser takes exactly this many words after the name and rejects the program if one is
    // missing, so run may index a without checking. It must cover the highest index run reads:
    // matrix reads a[0] to a[14] and declares 15.
    int arguments;   // numbers the command takes
    const char* help;
    std::function<bool(Velmire&, const std::vector<double>&, QString& out)> run;
};

// Writes the bytes as decimal numbers with one space between them: 10 and 200 become "10 200". An
// empty vector gives an empty string, for which main prints no values at all.
QString joined(const std::vector<std::uint8_t>& bytes)
{
    QStringList parts;
    for (std::uint8_t b : bytes)
        parts << QString::number(b);
    return parts.join(QLatin1Char(' '));
}

// A command that prints the code the display gives a number in one of its formats.
std::function<bool(Velmire&, const std::vector<double>&, QString&)> encoder(bool (Velmire::*encode)(double, std::uint16_t&))
{
    // The member pointer is captured by value because the returned function lives on in the static
    // table after encoder has returned. The code starts at 0 and is printed even on failure, so an
    // encoder that refuses without writing a code shows "failed 0".
    return [encode](Velmire& v, const std::vector<double>& a, QString& out) {
        std::uint16_t code = 0;
        const bool ok = (v.*encode)(a[0], code);
        out = QString::number(code);
        return ok;
    };
}

// A command that runs one step of the facade that takes nothing and prints nothing.
std::function<bool(Velmire&, const std::vector<double>&, QString&)> step(bool (Velmire::*run)())
{
    return [run](Velmire& v, const std::vector<double>&, QString&) { return (v.*run)(); };
}

// A command that sends one number through a step of the facade.
std::function<bool(Velmire&, const std::vector<double>&, QString&)> sender(bool (Velmire::*send)(double))
{
    // Reading a[0] relies on the table row declaring one argument, as the backlight and contrast
    // rows do.
    return [send](Velmire& v, const std::vector<double>& a, QString&) { return (v.*send)(a[0]); };
}

// The table is built on the first call and shared afterwards by usage, the parser and the run
// loop. A new command needs only a new row here. The map orders names alphabetically, which is
// also the order usage lists them in.
const std::map<QString, Command>& commands()
{
    using V = const std::vector<double>&;
    static const std::map<QString, Command> table{
        {QStringLiteral("hybrid-mode"), {0, "whether the display is in hybrid mode",
                                         [](Velmire& v, V, QString& out) {
                                             // The answer goes into the text and the command
                                             // itself succeeds, so "off" does not stop the
                                             // commands that follow.
                                             out = v.checkHybridModeOn() ? QStringLiteral("on") : QStringLiteral("off");
                                             return true;
                                         }}},
        {QStringLiteral("save-supported"), {0, "whether calibrations of the display can be saved",
                                            [](Velmire& v, V, QString& out) {
                                                out = v.isSaveCalibrationSupported() ? QStringLiteral("yes")
                                                                                     : QStringLiteral("no");
                                                return true;
                                            }}},
        {QStringLiteral("matrix-bounds"), {0, "the bounds of the colour matrix's coefficients",
                                           [](Velmire& v, V, QString& out) {
                                               // Prints the two bounds and the scaling flag on one
                                               // line: bounds of -2 and 2 without scaling read "-2
                                               // 2 scaling off".
                                               out = QStringLiteral("%1 %2 scaling %3")
                                                         .arg(v.minMatrixCoefficient())
                                                         .arg(v.maxMatrixCoefficient())
                                                         .arg(v.useCoefficientScaling() ? QStringLiteral("on")
                                                                                         : QStringLiteral("off"));
                                               return true;
                                           }}},
        {QStringLiteral("set-matrix-bounds"), {2, "MIN MAX: the coefficients' bounds of the next calibration",
                                               [](Velmire& v, V a, QString&) {
                                                   // Success is judged by reading both bounds back
                                                   // after both were set. A bound that the library
                                                   // holds as anything but the exact number given makes
                                                   // the command fail.
                                                   v.setMinMatrixCoefficient(a[0]);
                                                   v.setMaxMatrixCoefficient(a[1]);
                                                   return v.minMatrixCoefficient() == a[0]
                                                       && v.maxMatrixCoefficient() == a[1];
                                               }}},
        {QStringLiteral("pre-lut"), {0, "a gamma 2.2 input table for all three colours",
                                     step(&Velmire::testSetPreLUT)}},
        {QStringLiteral("post-lut"), {1, "HALF: a 0.45 power output table; bits 0-2 of HALF halve red, green, blue",
                                      [](Velmire& v, V a, QString&) { return v.testSetPostLUT(unsigned(a[0])); }}},
        {QStringLiteral("matrix"), {15, "M00 .. M22 PRE0 PRE1 PRE2 POST0 POST1 POST2: sends a colour matrix",
                                    [](Velmire& v, V a, QString&) {
                                        // The numbers go through in the order the help names them:
                                        // a[0] to a[8] are the matrix, a[9] to a[11] the PRE
                                        // values and a[12] to a[14] the POST values.
                                        return v.testSendColorMatrix(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7],
                                                                     a[8], a[9], a[10], a[11], a[12], a[13], a[14]);
                                    }}},
        {QStringLiteral("read-matrix"), {0, "reads the display's colour matrix", step(&Velmire::testGetColorMatrix)}},
        {QStringLiteral("encode"), {1, "VALUE: the display's code for a number", encoder(&Velmire::encode)}},
        {QStringLiteral("encode-matrix"), {1, "VALUE: the code of a matrix coefficient", encoder(&Velmire::testMatrixEncode)}},
        {QStringLiteral("encode-pre"), {1, "VALUE: the code of an input-table entry (0 to 1)",
                                        encoder(&Velmire::testPreEncode)}},
        {QStringLiteral("encode-post"), {1, "VALUE: the code of an output-table entry (0 to 1)",
                                         encoder(&Velmire::testPostEncode)}},
        {QStringLiteral("twos-complement"), {0, "numbers in two's complement",
                                             step(&Velmire::testSetEncodingTwosComplement)}},
        {QStringLiteral("sign-magnitude"), {0, "numbers in sign and magnitude",
                                            step(&Velmire::testSetEncodingSignMagnitude)}},
        {QStringLiteral("init-pipeline"), {0, "opens the colour pipeline of the current preset",
                                           step(&Velmire::testInitColorSpace)}},
        {QStringLiteral("apply-pipeline"), {0, "shows what was sent into the pipeline",
                                            step(&Velmire::testApplyColorSpace)}},
        {QStringLiteral("close-pipeline"), {0, "closes the pipeline", step(&Velmire::testCloseColorSpace)}},
        {QStringLiteral("finalize"), {0, "applies the pipeline and keeps it in the preset",
                                      step(&Velmire::finalizeCalibration)}},
        {QStringLiteral("ready"), {0, "whether the display takes data now", step(&Velmire::testReadyToReceive)}},
        {QStringLiteral("init-uniformity"), {0, "prepares the uniformity correction of a run",
                                             step(&Velmire::testInitUniformity)}},
        {QStringLiteral("send-uniformity"), {0, "switches the uniformity correction as a run does",
                                             step(&Velmire::testSendUniformity)}},
        {QStringLiteral("quick-scaling"), {0, "uniformity scaling the display offers without measuring",
                                           [](Velmire& v, V, QString& out) {
                                               // Only the number of scaling values is printed, not
                                               // the values; an empty answer prints 0.
                                               std::vector<std::uint16_t> scaling;
                                               const bool ok = v.uniformityQuickScaling(scaling);
                                               out = QString::number(scaling.size());
                                               return ok;
                                           }}},
        {QStringLiteral("uniformity-format"), {1, "FORMAT: the format of uniformity data",
                                               [](Velmire& v, V a, QString&) {
                                                   // The conversion to int drops any fraction, so 1.9
                                                   // selects format 1.
                                                   return v.uniformitySetFormat(Velmire::eUniformityDataFormat(int(a[0])));
                                               }}},
        {QStringLiteral("reset"), {0, "the display's reset", step(&Velmire::testReset)}},
        {QStringLiteral("factory-reset"), {0, "the display's factory reset", step(&Velmire::testFactoryReset)}},
        {QStringLiteral("backlight"), {1, "VALUE: sends a backlight value", sender(&Velmire::test_sendBackLight)}},
        {QStringLiteral("contrast"), {1, "VALUE: sends a contrast value", sender(&Velmire::test_sendContrast)}},
        {QStringLiteral("bad-length"), {0, "whether the display drops a frame whose length lies",
                                        step(&Velmire::testBadLengthCommand)}},
        {QStringLiteral("hue-saturation"), {0, "the hue and saturation of the current preset",
                                            [](Velmire& v, V, QString& out) {
                                                std::vector<std::uint8_t> values;
                                                const bool ok = v.getHueSaturation(values);
                                                out = joined(values);
                                                return ok;
                                            }}},
        {QStringLiteral("preset"), {1, "PRESET: selects a preset (0 standard, 1-3 CAL1-CAL3) on the display",
                                    [](Velmire& v, V a, QString&) {
                                        // The preset is selected in the library first and sent
                                        // second. If the selection is refused, && skips the send
                                        // and the display receives nothing from this command.
                                        return v.setCurrentPreset(Velmire::eDisplayPreset(int(a[0])))
                                            && v.sendCurrentPreset();
                                    }}},
        {QStringLiteral("shut-down"), {0, "leaves the display as a run leaves it", step(&Velmire::shutDown)}},
    };
    return table;
}

// The library's waits with --wait.
int g_wait = 0;

// Replaces the library's wait once --wait is given. The length the library asks for is ignored in
// favour of g_wait, and with --wait 0 it returns at once without sleeping.
void fixedWait(int)
{
    if (g_wait > 0)
        QThread::msleep(static_cast<unsigned long>(g_wait));
}

// Prints the help and returns the exit code for a usage error, so that main can leave with a
// single "return usage(err)".
int usage(QTextStream& err)
{
    err << "usage: caldrake-diagnose [--maker CODE] [--index N] [--wait MS] COMMAND [NUMBERS]...\n"
           "Selects the display (maker LMR, index 0 unless given) and runs the commands in order.\n"
           "--wait MS: every wait of the library (after a command, for the display to settle) lasts MS\n"
           "instead of what the display asks for.\n";
    for (const auto& c : commands())
        err << "  " << c.first << "  " << c.second.help << "\n";
    return 2;
}

} // namespace

// Works in three stages: read the options, check the whole command line into a program, then
// select the display and run that program. Exits with 0 when every command succeeded, including
// when the last one did.
int main(int argc, char** argv)
{
    // Has to exist before the setlocale below. On Unix its constructor takes the C locale from the
    // user's environment, which would overwrite the numeric setting if it ran later.
    QCoreApplication app(argc, argv);
    // Numbers are read and written with a decimal point whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    QTextStream out(stdout), err(stderr);
    QStringList args = app.arguments().mid(1);
    QString maker = QStringLiteral("LMR");
    int index = 0;
    // Options come in pairs and only ahead of the commands; the first word without "--" ends them.
    // A last "--maker" without a value also ends the loop and is then reported as an unknown
    // command.
    while (args.size() >= 2 && args.first().startsWith(QLatin1String("--"))) {
        bool ok = true;
        if (args.first() == QLatin1String("--maker")) {
            maker = args.at(1);
        } else if (args.first() == QLatin1String("--index")) {
            index = args.at(1).toInt(&ok);
        } else if (args.first() == QLatin1String("--wait")) {
            // The replacement wait is installed only in this branch, so without --wait the library
            // keeps its own waits. Zero is accepted, while a negative number or a word that is no
            // integer leads to the usage text.
            g_wait = args.at(1).toInt(&ok);
            ok = ok && g_wait >= 0;
            Velmire::testSetSleep(fixedWait);
        } else
            ok = false;
        if (!ok)
            return usage(err);
        args = args.mid(2);
    }
    // Every command is checked before the display is touched.
    std::vector<std::pair<QString, std::vector<double>>> program;
    // The loop header has no increment because the step depends on the command. For "backlight 50
    // ready", i goes from 0 to 2, past the name and its one number, and then to 3.
    for (int i = 0; i < args.size();) {
        const auto found = commands().find(args.at(i));
        if (found == commands().end()) {
            err << "unknown command: " << args.at(i) << "\n";
            return usage(err);
        }
        std::vector<double> numbers;
        for (int k = 1; k <= found->second.arguments; ++k) {
            bool ok = false;
            const double value = i + k < args.size() ? args.at(i + k).toDouble(&ok) : 0.0;
            if (!ok) {
                err << found->first << ": needs " << found->second.arguments << " number(s)\n";
                return usage(err);
            }
            numbers.push_back(value);
        }
        // Only the name is kept with its numbers; the run loop looks the command up again by that
        // name.
        program.emplace_back(found->first, numbers);
        i += 1 + found->second.arguments;
    }
    // A line with options but no command counts as a usage error, and the display is not selected.
    if (program.empty())
        return usage(err);

    // Lives on main's stack while the library holds its address, so it must be detached before
    // main returns. It is attached ahead of the display selection so that errors from that step
    // are echoed as well.
    ErrorEcho echo;
    Velmire* velmire = Velmire::getInstance();
    velmire->attach(&echo);
    int result = 0;
    // A failed selection sets the result instead of returning. The loop below then ends before its
    // first command, and the detach and shutdown at the end still run.
    if (!velmire->setCurrentDisplayDirect(maker, index)) {
        err << "no display " << maker << " at index " << index << "\n";
        result = 1;
    }
    for (const auto& step : program) {
        if (result != 0)
            break;
        QString values;
        // The lookup with at cannot throw, because every name in the program was found in this
        // same table during parsing.
        const bool ok = commands().at(step.first).run(*velmire, step.second, values);
        // The space is added only when there are values: "hybrid-mode: ok off", but "pre-lut: ok"
        // with nothing after it.
        out << step.first << ": " << (ok ? "ok" : "failed") << (values.isEmpty() ? QString() : QLatin1Char(' ') + values)
            << "\n";
        // Flushed after each command so that its result is visible before the next one starts,
        // which may spend a long time waiting on the display.
        out.flush();
        if (!ok)
            result = 1;
    }
    // Detached while the instance is still up, and before echo goes out of scope. Error lines
    // logged by the shutdown itself are therefore not echoed.
    velmire->detach(&echo);
    Velmire::shutDownInstance();
    return result;
}
