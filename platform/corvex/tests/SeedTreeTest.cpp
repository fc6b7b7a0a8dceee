#include "printer/PrinterModel.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using corvex::Vec3;
using corvex::printer::model::SeedTree;

namespace {

// The nearest of seeds by a plain scan: the smallest squared distance, the first of equally near ones.
std::size_t scanNearest(const std::vector<Vec3>& seeds, const Vec3& target, double& bestError)
{
    std::size_t best = 0;
    bestError = 1e300;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const double d0 = seeds[i][0] - target[0], d1 = seeds[i][1] - target[1], d2 = seeds[i][2] - target[2];
        const double e = d0 * d0 + d1 * d1 + d2 * d2;
        if (e < bestError) {
            bestError = e;
            best = i;
        }
    }
    return best;
}

} // namespace

// The tree finds the seed a plain scan finds, for colours inside and far outside the seeds' range, with
// seeds repeated (equally near: the first wins), seeds on one plane (equal split values), and sets of
// one seed and of fewer seeds than a leaf holds.
TEST(SeedTree, FindsTheSeedAPlainScanFinds)
{
    std::mt19937 random(20261220);
    std::uniform_real_distribution<double> lightness(0, 100), chroma(-90, 90), wide(-300, 300);
    std::vector<std::vector<Vec3>> sets;
    std::vector<Vec3> spread;
    for (int i = 0; i < 700; ++i)
        spread.push_back({{lightness(random), chroma(random), chroma(random)}});
    for (int i = 0; i < 100; ++i)
        spread.push_back(spread[std::size_t(i * 5)]);
    sets.push_back(spread);
    std::vector<Vec3> plane;
    for (int i = 0; i < 300; ++i)
        plane.push_back({{50.0, double(i % 17) * 4 - 32, double(i % 13) * 5 - 30}});
    sets.push_back(plane);
    sets.push_back({{{{40, 10, 10}}}});
    sets.push_back({{{{40, 10, 10}}, {{60, -5, 20}}, {{40, 10, 10}}, {{20, 0, 0}}, {{80, 3, -40}}}});

    for (std::size_t s = 0; s < sets.size(); ++s) {
        const std::vector<Vec3>& seeds = sets[s];
        const SeedTree tree(seeds);
        for (int t = 0; t < 3000; ++t) {
            // Colours on seeds, near them, and far outside.
            Vec3 target = t % 3 == 0 ? seeds[std::size_t(t) % seeds.size()]
                          : t % 3 == 1 ? Vec3{{lightness(random), chroma(random), chroma(random)}}
                                       : Vec3{{wide(random), wide(random), wide(random)}};
            double expectedError = 0;
            const std::size_t expected = scanNearest(seeds, target, expectedError);
            double bestError = 1e300;
            std::size_t best = seeds.size();
            tree.search(target, bestError, [&](std::size_t i) {
                const double d0 = seeds[i][0] - target[0], d1 = seeds[i][1] - target[1], d2 = seeds[i][2] - target[2];
                const double e = d0 * d0 + d1 * d1 + d2 * d2;
                if (e < bestError || (e == bestError && i < best)) {
                    bestError = e;
                    best = i;
                }
            });
            ASSERT_EQ(expected, best) << "set " << s << " target " << target[0] << " " << target[1] << " " << target[2];
            ASSERT_EQ(expectedError, bestError);
        }
    }
    // No seeds: nothing considered.
    const SeedTree empty{std::vector<Vec3>()};
    double bestError = 1e300;
    empty.search({{50, 0, 0}}, bestError, [&](std::size_t) { ADD_FAILURE() << "a seed of an empty tree"; });
}
