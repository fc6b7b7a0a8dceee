/*
 * Reads a press's CMYK and Lab patches from a CGATS file, splits them by SAMPLE_ID and measures
 * how well profiles built from the larger part predict the smaller. Both comparison functions run
 * through one shared routine: read, split, add noise if asked, build, then judge by CIEDE2000.
 * Failures come back as an empty data set or false, with the reason in the error string. The tint
 * round trip stands apart: it needs only a finished profile's path and reports infinite
 * differences when that profile gives no transforms.
 */
#include "PressData.h"

#include "OutsidePrinters.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>

namespace printertest {

const char* const kPressDataFolder = "/usr/share/color/icc";

namespace {

// The published files are some 130 KB with up to 1,617 patches of 11 fields; the bounds leave room
// for larger charts and keep Little CMS's table (sets times fields pointers) small.
constexpr qint64 kMaximumBytes = 4 * 1024 * 1024;
// With the field limit below, a table has at most 10,000 x 64 = 640,000 cells, about 5 MB of
// pointers at 8 bytes each.
constexpr int kMaximumSets = 10000;
constexpr int kMaximumFields = 64;

const char* const kDeviceFields[4] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
const char* const kLabFields[3] = {"LAB_L", "LAB_A", "LAB_B"};

// The context's user data is the QString given to cmsCreateContext in readPressData. Each message
// replaces the one before, so the last one reported is what the caller sees.
void keepLcmsMessage(cmsContext context, cmsUInt32Number, const char* text)
{
    if (auto* message = static_cast<QString*>(cmsGetContextUserData(context)))
        *message = QString::fromLocal8Bit(text);
}

// The largest number a header keyword announces in any of the file's tables (0 when none does), read
// before Little CMS sizes its tables by it.
int announced(const QByteArray& bytes, const char* keyword)
{
    // The keyword must begin a line, and its number may be quoted. Nine digits at most keep toInt
    // in range (999,999,999 fits an int); a longer number is cut to its first nine.
    const QRegularExpression pattern(QStringLiteral("^\\s*%1\\s+\"?(\\d{1,9})").arg(QLatin1String(keyword)),
                                     QRegularExpression::MultilineOption);
    int largest = 0;
    for (auto matches = pattern.globalMatch(QString::fromLatin1(bytes)); matches.hasNext();)
        largest = std::max(largest, matches.next().captured(1).toInt());
    return largest;
}

// The patches of an opened CGATS table; false with the reason.
bool readRows(cmsHANDLE table, PressData& data, QString& reason)
{
    const int sets = int(cmsIT8GetPropertyDbl(table, "NUMBER_OF_SETS"));
    // cmsIT8FindDataFormat gives a negative column for a field the table lacks, so one look at the
    // smallest index of each group finds a gap.
    const int id = cmsIT8FindDataFormat(table, "SAMPLE_ID");
    std::array<int, 4> device{};
    std::array<int, 3> lab{};
    for (int c = 0; c < 4; ++c)
        device[std::size_t(c)] = cmsIT8FindDataFormat(table, kDeviceFields[c]);
    for (int c = 0; c < 3; ++c)
        lab[std::size_t(c)] = cmsIT8FindDataFormat(table, kLabFields[c]);
    if (id < 0 || *std::min_element(device.begin(), device.end()) < 0 || *std::min_element(lab.begin(), lab.end()) < 0) {
        reason = QStringLiteral("it lacks one of the fields SAMPLE_ID, CMYK_C, CMYK_M, CMYK_Y, CMYK_K, LAB_L, LAB_A, LAB_B");
        return false;
    }
    auto number = [&](int row, int column, double& value) {
        const char* text = cmsIT8GetDataRowCol(table, row, column);
        bool ok = text != nullptr;
        value = ok ? QByteArray(text).toDouble(&ok) : 0.0;
        return ok && std::isfinite(value);
    };
    for (int row = 0; row < sets; ++row) {
        double sample = 0;
        std::vector<double> cmyk(4);
        cmsCIELab v{};
        // Once ok is false the && chains read nothing more of the row. The row is stored only when
        // complete, which keeps ids, device and lab the same length; splitTenth indexes all three
        // by one counter.
        bool ok = number(row, id, sample);
        for (int c = 0; c < 4; ++c)
            ok = ok && number(row, device[std::size_t(c)], cmyk[std::size_t(c)]) && cmyk[std::size_t(c)] >= 0 &&
                 cmyk[std::size_t(c)] <= 100;
        ok = ok && number(row, lab[0], v.L) && number(row, lab[1], v.a) && number(row, lab[2], v.b);
        if (!ok) {
            reason = QStringLiteral("patch %1 of %2 has a missing value, a value that is not a number, or ink "
                                    "outside 0-100 %").arg(row + 1).arg(sets);
            return false;
        }
        data.ids.push_back(int(sample));
        data.chart.device.push_back(cmyk);
        data.chart.lab.push_back({{v.L, v.a, v.b}});
    }
    return true;
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool isPaper(const std::vector<double>& device)
{
    return std::all_of(device.begin(), device.end(), [](double v) { return v == 0; });
}

// The last lines of a tool's output (its reason when it fails).
QString tail(const QString& log)
{
    // Trimming first keeps closing newlines from using up the three lines: five lines start at
    // index 2, while two lines start at 0 and are both kept.
    QStringList lines = log.trimmed().split(QLatin1Char('\n'));
    return lines.mid(std::max(0, int(lines.size()) - 3)).join(QStringLiteral(" / "));
}

} // namespace

PressData readPressData(const QString& name, QString* error)
{
    const QString path = QStringLiteral("%1/%2.ti3").arg(QLatin1String(kPressDataFolder), name);
    PressData data;
    // Returns a fresh PressData, not the one being filled, so rows read before a bad one never
    // reach the caller. compare takes empty ids as the sign of failure.
    auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, reason);
        return PressData();
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("no such file (the Debian package icc-profiles-free installs it)"));
    if (!info.isFile())
        return fail(QStringLiteral("not a regular file"));
    if (info.size() > kMaximumBytes)
        return fail(QStringLiteral("%1 bytes, more than the %2 a data set may have").arg(info.size()).arg(kMaximumBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // Asks for one byte more than the limit: a file that grew after the size check then shows as
    // 4,194,305 bytes instead of being cut silently.
    const QByteArray bytes = file.read(kMaximumBytes + 1);
    if (bytes.size() > kMaximumBytes)
        return fail(QStringLiteral("it grew beyond %1 bytes while being read").arg(kMaximumBytes));
    // No set count, or 0, is refused here. A field count of 0 passes on to the parser, as only its
    // upper bound matters for the table's size.
    const int sets = announced(bytes, "NUMBER_OF_SETS"), fields = announced(bytes, "NUMBER_OF_FIELDS");
    if (sets < 1 || sets > kMaximumSets)
        return fail(QStringLiteral("NUMBER_OF_SETS is %1; 1-%2 are read").arg(sets).arg(kMaximumSets));
    if (fields > kMaximumFields)
        return fail(QStringLiteral("NUMBER_OF_FIELDS is %1; at most %2 are read").arg(fields).arg(kMaximumFields));

    QString message;
    // message is declared before the context and outlives it, as the handler writes through this
    // pointer.
    cmsContext context = cmsCreateContext(nullptr, &message);
    cmsSetLogErrorHandlerTHR(context, keepLcmsMessage);
    cmsHANDLE table = cmsIT8LoadFromMem(context, bytes.constData(), cmsUInt32Number(bytes.size()));
    QString reason;
    // The && keeps readRows from a null table. A load failure is explained by message, a bad row
    // or lacking field by reason.
    const bool ok = table && readRows(table, data, reason);
    if (table)
        cmsIT8Free(table);
    cmsDeleteContext(context);
    if (!ok)
        return fail(table ? reason : QStringLiteral("not a CGATS file Little CMS reads (%1)").arg(message));
    return data;
}

void splitTenth(const PressData& data, Chart& training, Chart& heldOut)
{
    // Both charts are emptied first, so a caller may reuse them.
    training = heldOut = Chart();
    for (std::size_t i = 0; i < data.ids.size(); ++i) {
        // IDs 10, 20, 30 and so on are held out unless all four inks are 0. With IDs 1 to 1617
        // that makes 161 held out and 1,456 for training. The paper has to stay in training
        // because both profiles relate their colours to it.
        Chart& to = data.ids[i] % 10 == 0 && !isPaper(data.chart.device[i]) ? heldOut : training;
        to.device.push_back(data.chart.device[i]);
        to.lab.push_back(data.chart.lab[i]);
    }
}

namespace {

// The comparison on the data set's patches, the training set's Lab with noise when sigma > 0; tag
// names the files.
bool compare(const QString& name, const QString& tag, const QString& folder, double sigma, unsigned seed,
             PressComparison& result, QString* error, bool withPeer, QString* oursPath, bool smallInverse = false)
{
    const PressData data = readPressData(name, error);
    if (data.ids.empty())
        return false;
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Checked before our build, so a missing tool is reported without waiting for it.
    if (withPeer && !haveTool(QStringLiteral("colprof")))
        return fail(QStringLiteral("colprof is not on the PATH (the Debian package argyll installs it)"));
    Chart training, heldOut;
    splitTenth(data, training, heldOut);
    // Only the training copy is changed; heldOut keeps the published Lab that both profiles are
    // judged against.
    if (sigma > 0)
        addLabNoise(training, sigma, seed);
    result.training = training.device.size();
    result.heldOut = heldOut.device.size();
    double largest = 0;
    for (const auto& d : data.chart.device)
        largest = std::max(largest, d[0] + d[1] + d[2] + d[3]);
    // Rounds up to whole percent, so that no patch exceeds the limit by more than rounding error.
    // The 1e-9 absorbs that error in the sum: 300.0000000001 gives 300, not 301, while 299.5 still
    // gives 300.
    const int inkLimit = int(std::ceil(largest - 1e-9));

    const QString ours = QStringLiteral("%1/%2-ours.icc").arg(folder, tag);
    // Set before the build, so the caller has the path even when a later step fails.
    if (oursPath)
        *oursPath = ours;
    auto start = std::chrono::steady_clock::now();
    const int status = buildOurs(training, ours, 4, smallInverse, inkLimit);
    result.ours.seconds = since(start);
    if (status != CX_SUCCESS)
        return fail(QStringLiteral("%1: our build from %2 patches failed: %3")
                        .arg(ours).arg(result.training).arg(QLatin1String(KvStatusName(status))));
    if (!withPeer) {
        const auto predicted = forward(ours.toStdString(), INTENT_ABSOLUTE_COLORIMETRIC, heldOut);
        if (predicted.size() != heldOut.lab.size())
            return fail(QStringLiteral("%1: Little CMS makes no transform from its CMYK to Lab").arg(ours));
        result.ours.heldOut = deltaE2000(predicted, heldOut.lab);
        return true;
    }

    // The peer reads the published Lab as it stands, and relates the colours to the paper by scaling
    // XYZ, as our build and Little CMS's absolute intent do (by default it would adapt them with
    // Bradford's matrix instead).
    const QString base = tag + QStringLiteral("-training"), peer = tag + QStringLiteral("-peer.icc");
    writeTi3(training, QStringLiteral("%1/%2.ti3").arg(folder, base), true);
    // The child process inherits this variable, so it must be set before run. It is removed right
    // after, ahead of the failure return, so that it doesn't linger in the test process.
    qputenv("ARGYLL_CREATE_WRONG_VON_KRIES_OUTPUT_CLASS_REL_WP", "1");
    QString log;
    // The clock restarts after the .ti3 is written, so the peer's time covers its run alone.
    start = std::chrono::steady_clock::now();
    const bool ran = run(QStringLiteral("colprof"),
                         {QStringLiteral("-v"), QStringLiteral("-qm"), QStringLiteral("-D"), QStringLiteral("training"),
                          QStringLiteral("-l%1").arg(inkLimit), QStringLiteral("-O"), peer, base},
                         folder, 1800, &log);
    result.peer.seconds = since(start);
    qunsetenv("ARGYLL_CREATE_WRONG_VON_KRIES_OUTPUT_CLASS_REL_WP");
    if (!ran)
        return fail(QStringLiteral("colprof of %1/%2.ti3 failed or ran out of time: %3").arg(folder, base, tail(log)));

    // Judging waits until both builds are done and counts in neither time. Inside this loop the
    // name run hides the function called above.
    for (auto* run : {&result.ours, &result.peer}) {
        const QString profile = run == &result.ours ? ours : QStringLiteral("%1/%2").arg(folder, peer);
        const auto predicted = forward(profile.toStdString(), INTENT_ABSOLUTE_COLORIMETRIC, heldOut);
        if (predicted.size() != heldOut.lab.size())
            return fail(QStringLiteral("%1: Little CMS makes no transform from its CMYK to Lab").arg(profile));
        run->heldOut = deltaE2000(predicted, heldOut.lab);
    }
    return true;
}

} // namespace

bool comparePressProfiles(const QString& name, const QString& folder, PressComparison& result, QString* error,
                          bool withPeer)
{
    // A sigma of 0 skips the noise, so the seed of 0 has no effect.
    return compare(name, name, folder, 0, 0, result, error, withPeer, nullptr);
}

void addLabNoise(Chart& chart, double sigma, unsigned seed)
{
    // Box and Muller's pairs from the standard's fully specified engine, so that every library gives
    // the same draws.
    std::mt19937_64 engine(seed);
    // The shift leaves 53 random bits, and the divisor is 2^53. Adding 0.5 keeps the result above
    // 0, where log would be infinite; the smallest value, 2^-54, limits a draw to about 8.65
    // sigma.
    auto uniform = [&] { return (double(engine() >> 11) + 0.5) / 9007199254740992.0; };
    double spare = 0;
    bool haveSpare = false;
    auto normal = [&] {
        if (haveSpare) {
            haveSpare = false;
            return spare;
        }
        // Separate declarators fix the order: the first engine draw gives the radius, the second
        // the angle. Within a single expression the compiler could choose the order, and the noise
        // could differ between builds.
        const double r = std::sqrt(-2.0 * std::log(uniform())), t = 2.0 * M_PI * uniform();
        spare = r * std::sin(t);
        haveSpare = true;
        return r * std::cos(t);
    };
    // Pairs run on across patches: the first patch's L* and a* share one, its b* and the next
    // patch's L* the next. Reordering patches therefore changes the noise each receives.
    for (auto& v : chart.lab)
        for (double& c : v)
            c += sigma * normal();
}

bool compareNoisyPressProfiles(const QString& name, const QString& folder, double sigma, unsigned seed,
                               PressComparison& result, QString* error, bool withPeer, QString* oursPath,
                               bool smallInverse)
{
    // The seed is part of the tag, so draws of one data set can share a folder: TR002 with seed 2
    // writes TR002-noisy2-ours.icc.
    return compare(name, QStringLiteral("%1-noisy%2").arg(name).arg(seed), folder, sigma, seed, result, error,
                   withPeer, oursPath, smallInverse);
}

Stats tintRoundTrip(const QString& profile, QString* worst)
{
    static const char* const kInks[] = {"C", "M", "Y", "K", "CM", "CY", "MY"};
    std::vector<std::array<double, 4>> tints;
    std::vector<QString> names;
    for (const char* inks : kInks)
        for (int p = 1; p <= 100; ++p) {
            std::array<double, 4> d{{0, 0, 0, 0}};
            // The letter's place in "CMYK" is its channel, so "CM" at 30 becomes {30, 30, 0, 0}.
            // Seven ink sets at 100 steps make 700 tints, with names in the same order.
            for (const char* c = inks; *c; ++c)
                d[std::size_t(std::strchr("CMYK", *c) - "CMYK")] = p;
            tints.push_back(d);
            names.push_back(QStringLiteral("%1 %2 %").arg(QLatin1String(inks)).arg(p));
        }
    Stats stats;
    cmsHPROFILE device = cmsOpenProfileFromFile(profile.toLocal8Bit().constData(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = nullptr, toDevice = nullptr;
    if (device && lab) {
        // The flags keep Little CMS from replacing the profile's tables with a precalculated
        // shortcut, which would add its own error to the round trip.
        toLab = cmsCreateTransform(device, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                   cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
        toDevice = cmsCreateTransform(lab, TYPE_Lab_DBL, device, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                      cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    }
    if (toLab && toDevice) {
        std::vector<std::array<double, 3>> printed, back;
        for (const auto& d : tints) {
            cmsCIELab v{}, w{};
            double again[4];
            // Colours are compared, not inks: an inverse that picks another ink mix of the same
            // colour counts as no error.
            cmsDoTransform(toLab, d.data(), &v, 1);
            cmsDoTransform(toDevice, &v, again, 1);
            cmsDoTransform(toLab, again, &w, 1);
            printed.push_back({{v.L, v.a, v.b}});
            back.push_back({{w.L, w.a, w.b}});
        }
        stats = deltaE2000(printed, back);
        if (worst) {
            std::size_t at = 0;
            // Starting below 0 lets the first tint always win, so at is valid even if every
            // difference is 0; on a tie the earlier tint stays.
            double largest = -1;
            for (std::size_t i = 0; i < printed.size(); ++i) {
                cmsCIELab a{printed[i][0], printed[i][1], printed[i][2]}, b{back[i][0], back[i][1], back[i][2]};
                const double e = cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
                if (e > largest) {
                    largest = e;
                    at = i;
                }
            }
            *worst = names[at];
        }
    } else {
        // Infinity fails upper bounds such as the tests' 0.04 and 0.2. worst is left as the caller
        // passed it.
        stats.mean = stats.p95 = stats.max = HUGE_VAL;
    }
    // A profile may have opened while its transform failed, so each handle is tested on its own.
    if (toLab)
        cmsDeleteTransform(toLab);
    if (toDevice)
        cmsDeleteTransform(toDevice);
    if (device)
        cmsCloseProfile(device);
    if (lab)
        cmsCloseProfile(lab);
    return stats;
}

} // namespace printertest
