// The published characterisation data of printing presses that Debian installs (icc-profiles-free:
// CGATS .ti3 files of CMYK and the Lab D50 measured for it, no spectra), read with Little CMS's CGATS
// parser, split into a training set and a held-out tenth, and profiled from the training set twice: by
// our engine and by the peer profiler (colprof -qm), each build timed and each profile judged by Little
// CMS on the held-out patches.
#pragma once

#include "PrinterTestData.h"

#include <QString>

#include <vector>

namespace printertest {

// The folder the data sets are installed in.
extern const char* const kPressDataFolder;

// One data set: the chart's patches (CMYK in percent, Lab D50 as published; the file's XYZ, rounded
// more coarsely, is left aside so that both profilers and the judgement take the same colours) and
// their SAMPLE_IDs.
struct PressData {
    Chart chart;
    std::vector<int> ids;
};

// Reads kPressDataFolder/name.ti3. Only a regular file of at most 4 MiB is read, with at most 10,000
// patches (the published charts have 928 to 1,617), each row with SAMPLE_ID, the four CMYK_ fields
// within 0-100 and the three LAB_ fields. On failure error receives the file and the reason, and the
// data come back empty.
PressData readPressData(const QString& name, QString* error);

// The held-out tenth: every tenth patch by SAMPLE_ID (the chart's order runs through the ink levels,
// so they spread over the colour space), the paper never among them; training holds the others.
void splitTenth(const PressData& data, Chart& training, Chart& heldOut);

// One profiler's build: its time (wall clock) and CIEDE2000 of the held-out patches' published Lab
// against its A2B1 table's absolute colorimetry (Little CMS).
struct ProfilerRun {
    double seconds = 0;
    Stats heldOut;
};
struct PressComparison {
    std::size_t training = 0, heldOut = 0;
    ProfilerRun ours, peer;
};

// Reads the data set, builds both profiles from its training set in folder (ours from the Lab, the
// peer's from a .ti3 of the same Lab; both with the data's largest total ink as the ink limit) and
// judges them; without withPeer only ours (result.peer stays empty). false with error (the file, the
// tool, and the reason) when something could not be done.
bool comparePressProfiles(const QString& name, const QString& folder, PressComparison& result, QString* error,
                          bool withPeer = true);

// Measurement noise on a chart: Gaussian of standard deviation sigma added to each of L*, a* and b*
// of every patch, drawn from seed (the same seed gives the same noise everywhere).
void addLabNoise(Chart& chart, double sigma, unsigned seed);

// The same comparison with the training patches' Lab carrying noise (addLabNoise) while the held-out
// patches are judged against the published values; the profiles are left in folder as
// name-noisy<seed>-ours.icc (its path in oursPath) and -peer.icc. smallInverse builds ours with the
// smallest B2A tables (the A2B tables judged are the same).
bool compareNoisyPressProfiles(const QString& name, const QString& folder, double sigma, unsigned seed,
                               PressComparison& result, QString* error, bool withPeer = true,
                               QString* oursPath = nullptr, bool smallInverse = false);

// One- and two-ink tints on the paper (C, M, Y, K, CM, CY, MY, each at every 1 % from 1 to 100 %): their
// Lab from a profile's A2B1 (relative colorimetric), through its B2A1 and back through the A2B1, by
// Little CMS. CIEDE2000 of the round trip; worst receives the tint that came back furthest ("C 15 %").
Stats tintRoundTrip(const QString& profile, QString* worst = nullptr);

} // namespace printertest
