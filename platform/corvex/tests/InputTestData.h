// Synthetic scanner and camera data for judging input profiles: reference colours of our own (random
// object colours and a grey ramp, or smooth reflectance spectra), a scanner model of our own that scans
// them (a 3x3 crosstalk, per-channel tone curves, a mild cross-channel nonlinearity, exposure, noise),
// and the outside judges (Little CMS evaluating a profile, ArgyllCMS's profcheck and colprof).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace inputtest {

using Vec3 = std::array<double, 3>;

struct Target {
    std::vector<Vec3> lab;                    // reference, Lab D50 (the truth)
    std::vector<Vec3> rgb;                    // scanned, 0-255
    std::vector<std::vector<double>> spectra; // reflectances 380-730 nm by 10 nm (camera targets only)
};

struct Scanner {
    double stops = 0.0;   // exposure change
    double noise = 0.5;   // standard deviation in code values
    unsigned seed = 7;
    Vec3 scan(const Vec3& lab, unsigned& state) const;
};

// rows x columns references: the last row a grey ramp from near black to the paper white, the others
// random object colours (seeded).
std::vector<Vec3> scannerReferences(int rows, int columns, unsigned seed);
// rows x columns smooth reflectance spectra, the last row neutral; lab receives their D50 Lab computed
// from the CIE tables under LUMEROC_DATA_DIR.
std::vector<std::vector<double>> cameraSpectra(int rows, int columns, unsigned seed, std::vector<Vec3>& lab);
Target scanOf(const std::vector<Vec3>& lab, const Scanner& scanner);

// Lab of device RGB (0-255) through a profile's A2B0 by Little CMS; empty when it cannot open it.
std::vector<Vec3> profileLab(const std::string& profile, const std::vector<Vec3>& rgb);
double deltaE2000(const Vec3& a, const Vec3& b); // Little CMS's CIEDE2000

// ArgyllCMS: the target as an input .ti3 at base + ".ti3"; colprof -qm -al of it into a profile (true on
// success); profcheck's CIEDE2000 mean and maximum of a profile on a .ti3 (false when it fails).
void writeTi3(const std::string& base, const Target& target);
bool runColprof(const std::string& base, const std::string& profile);
bool runProfcheck(const std::string& ti3, const std::string& profile, double& mean, double& maximum);

} // namespace inputtest
