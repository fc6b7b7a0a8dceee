// The corner-pattern search judged against known geometry: a pattern placed in an image by a chosen
// turn, scale and place (drawn here, not by the lab), with noise; the corners it reports must be
// the pattern's corners carried by that placement.
#include "CameraTestSupport.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

constexpr int kSide = 80;

// A pattern of 4 x 4 blocks of greys, fixed by the seed.
QImage makePattern(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grey(0, 255);
    int blocks[4][4];
    for (auto& row : blocks)
        for (int& b : row)
            b = grey(random);
    QImage image(kSide, kSide, QImage::Format_Grayscale8);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            image.setPixel(x, y, qRgb(blocks[y / 20][x / 20], blocks[y / 20][x / 20], blocks[y / 20][x / 20]));
    return image;
}

struct Placement {
    double x, y, scale, degrees;
};

// The pattern's point (px, py) (pixel centres at whole numbers) in the image.
void place(const Placement& p, double px, double py, double& x, double& y)
{
    const double a = p.degrees * M_PI / 180, c = std::cos(a) * p.scale, s = std::sin(a) * p.scale;
    const double dx = px - (kSide - 1) / 2.0, dy = py - (kSide - 1) / 2.0;
    x = p.x + c * dx - s * dy;
    y = p.y + s * dx + c * dy;
}

// Draws the placed patterns over a mid-grey ground (bilinear from the pattern), with noise.
QString writeScene(const QString& path, int width, int height, const QImage& pattern,
                   const std::vector<Placement>& placements, double noise, unsigned seed)
{
    int status = 0;
    ScanHolder image = holdScan(KvScanImageCreate(width, height, 16, &status));
    std::mt19937 random(seed);
    std::normal_distribution<double> normal(0.0, noise);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double v = 0.5;
            for (const Placement& p : placements) {
                const double a = -p.degrees * M_PI / 180, c = std::cos(a) / p.scale, s = std::sin(a) / p.scale;
                const double dx = x - p.x, dy = y - p.y;
                const double px = c * dx - s * dy + (kSide - 1) / 2.0, py = s * dx + c * dy + (kSide - 1) / 2.0;
                if (px < -0.5 || py < -0.5 || px > kSide - 0.5 || py > kSide - 0.5)
                    continue;
                const int x0 = std::clamp(int(std::floor(px)), 0, kSide - 1), y0 = std::clamp(int(std::floor(py)), 0, kSide - 1);
                const int x1 = std::min(x0 + 1, kSide - 1), y1 = std::min(y0 + 1, kSide - 1);
                const double fx = std::clamp(px - x0, 0.0, 1.0), fy = std::clamp(py - y0, 0.0, 1.0);
                auto g = [&](int i, int j) { return qGray(pattern.pixel(i, j)) / 255.0; };
                v = (1 - fy) * ((1 - fx) * g(x0, y0) + fx * g(x1, y0)) + fy * ((1 - fx) * g(x0, y1) + fx * g(x1, y1));
            }
            v = std::clamp(v + normal(random), 0.0, 1.0);
            const unsigned short px[3] = {(unsigned short)std::lround(v * 65535), (unsigned short)std::lround(v * 65535),
                                          (unsigned short)std::lround(v * 65535)};
            KvScanImageSetPixel(image.get(), x, y, px);
        }
    KvScanImageWrite(image.get(), path.toUtf8().constData());
    return path;
}

struct Search {
    int error = -1;
    CoordinatesHolder found{nullptr, KvCoordinatesRelease};
};

Search search(const QString& image, const QString& pattern)
{
    UniString i(image), p(pattern);
    Search s;
    s.found = holdCoordinates(KvPatternRecognitionAutoCropping(i.ref, p.ref, &s.error));
    return s;
}

class PatternSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        patternPath = dir.filePath(QStringLiteral("pattern.png"));
        pattern = makePattern(7);
        ASSERT_TRUE(pattern.save(patternPath));
    }
    QTemporaryDir dir;
    QString patternPath;
    QImage pattern;
};

TEST_F(PatternSearchTest, FindsTheCornersOfATurnedScaledPatternToAFractionOfAPixel)
{
    const Placement cases[] = {{200.3, 150.7, 1.0, 0.0},  {141.0, 170.2, 1.0, 3.0},   {260.6, 120.1, 1.0, -6.0},
                               {180.2, 160.4, 0.8, 2.5},  {220.9, 140.3, 1.25, -4.0}, {150.5, 150.5, 1.1, 6.0}};
    int n = 0;
    for (const Placement& c : cases) {
        const QString image = writeScene(dir.filePath(QStringLiteral("scene%1.tif").arg(n)), 400, 300, pattern, {c}, 0.01,
                                         unsigned(n + 1));
        Search s = search(image, patternPath);
        ASSERT_EQ(s.error, KV_CAMERA_FOUND) << n;
        ASSERT_TRUE(s.found) << n;
        const KvCoordinatePoint got[4] = {KvCoordinatesGetTopLeft(s.found.get(), nullptr),
                                          KvCoordinatesGetTopRight(s.found.get(), nullptr),
                                          KvCoordinatesGetBottomLeft(s.found.get(), nullptr),
                                          KvCoordinatesGetBottomRight(s.found.get(), nullptr)};
        const double edges[4][2] = {{-0.5, -0.5}, {kSide - 0.5, -0.5}, {-0.5, kSide - 0.5}, {kSide - 0.5, kSide - 0.5}};
        for (int k = 0; k < 4; ++k) {
            double x, y;
            place(c, edges[k][0], edges[k][1], x, y);
            EXPECT_NEAR(got[k].x, x, 0.5) << "case " << n << " corner " << k;
            EXPECT_NEAR(got[k].y, y, 0.5) << "case " << n << " corner " << k;
        }
        ++n;
    }
}

TEST_F(PatternSearchTest, AnImageWithoutThePatternIsNotFoundAndTwoEqualCopiesAreAmbiguous)
{
    const QString empty = writeScene(dir.filePath(QStringLiteral("empty.tif")), 300, 200, pattern, {}, 0.02, 3);
    EXPECT_EQ(search(empty, patternPath).error, KV_CAMERA_NOT_FOUND);
    // Another pattern of the same kind (other blocks) is not taken for it.
    const QString other = writeScene(dir.filePath(QStringLiteral("other.tif")), 300, 200, makePattern(99),
                                     {{150, 100, 1.0, 0.0}}, 0.01, 4);
    Search s = search(other, patternPath);
    EXPECT_EQ(s.error, KV_CAMERA_NOT_FOUND);
    EXPECT_FALSE(s.found);
    // The same pattern twice: no single answer.
    const QString twice = writeScene(dir.filePath(QStringLiteral("twice.tif")), 400, 200, pattern,
                                     {{100, 100, 1.0, 0.0}, {300, 100, 1.0, 1.0}}, 0.01, 5);
    Search t = search(twice, patternPath);
    EXPECT_EQ(t.error, KV_CAMERA_AMBIGUOUS);
    EXPECT_FALSE(t.found);
}

// A search asked again on the same files gives what it gave; an image or a picture rewritten in
// place (a new scan saved under the old name) is searched afresh.
TEST_F(PatternSearchTest, AFileRewrittenInPlaceIsSearchedAfresh)
{
    const QString scene = dir.filePath(QStringLiteral("scene.tif"));
    const QString picture = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(pattern.save(picture));
    auto together = [&](int& error) {
        UniString image(scene), p(picture);
        KvUniStringRef refs[1] = {p.ref};
        KvCoordinatesRef results[1];
        int errors[1];
        KvPatternRecognitionAutoCroppingEach(image.ref, refs, 1, results, errors);
        error = errors[0];
        CoordinatesHolder held = holdCoordinates(results[0]);
        return held ? KvCoordinatesGetTopLeft(held.get(), nullptr) : KvCoordinatePoint{-1, -1};
    };
    const Placement first{150.2, 120.6, 1.0, 1.0}, moved{250.7, 180.1, 1.0, -2.0};
    double x = 0, y = 0;
    int error = -1;
    for (const Placement& p : {first, first, moved}) {
        writeScene(scene, 400, 300, pattern, {p}, 0.01, 8);
        const KvCoordinatePoint got = together(error);
        ASSERT_EQ(error, KV_CAMERA_FOUND);
        place(p, -0.5, -0.5, x, y);
        EXPECT_NEAR(got.x, x, 0.5);
        EXPECT_NEAR(got.y, y, 0.5);
    }
    // The picture replaced by another pattern is no longer in the scene.
    ASSERT_TRUE(makePattern(99).save(picture));
    together(error);
    EXPECT_EQ(error, KV_CAMERA_NOT_FOUND);
}

// Several patterns in one image at once (the image read once for them all): each gets what its own
// search gives, whatever the others are (found, of another size, not in the image, unreadable).
TEST_F(PatternSearchTest, PatternsSearchedTogetherGetTheAnswersOfTheirOwnSearches)
{
    const QString scene = writeScene(dir.filePath(QStringLiteral("both.tif")), 400, 300, pattern,
                                     {{120.4, 110.2, 1.0, 2.0}}, 0.01, 6);
    const QString smaller = dir.filePath(QStringLiteral("smaller.png"));
    ASSERT_TRUE(pattern.scaled(56, 56).save(smaller));
    const QString other = dir.filePath(QStringLiteral("other.png"));
    ASSERT_TRUE(makePattern(99).save(other));
    const QStringList paths = {patternPath, smaller, dir.filePath(QStringLiteral("none.png")), other, patternPath};
    std::vector<std::unique_ptr<UniString>> strings;
    std::vector<KvUniStringRef> refs;
    for (const QString& path : paths) {
        strings.push_back(std::make_unique<UniString>(path));
        refs.push_back(strings.back()->ref);
    }
    UniString image(scene);
    KvCoordinatesRef results[5];
    int errors[5];
    KvPatternRecognitionAutoCroppingEach(image.ref, refs.data(), 5, results, errors);
    for (int i = 0; i < 5; ++i) {
        CoordinatesHolder together = holdCoordinates(results[i]);
        Search alone = search(scene, paths[i]);
        EXPECT_EQ(errors[i], alone.error) << i;
        ASSERT_EQ(bool(together), bool(alone.found)) << i;
        if (!together)
            continue;
        for (auto get : {KvCoordinatesGetTopLeft, KvCoordinatesGetTopRight, KvCoordinatesGetBottomLeft,
                         KvCoordinatesGetBottomRight}) {
            EXPECT_EQ(get(together.get(), nullptr).x, get(alone.found.get(), nullptr).x) << i;
            EXPECT_EQ(get(together.get(), nullptr).y, get(alone.found.get(), nullptr).y) << i;
        }
    }
    EXPECT_EQ(errors[0], KV_CAMERA_FOUND);
    EXPECT_EQ(errors[2], KV_CAMERA_UNREADABLE);
    EXPECT_EQ(errors[3], KV_CAMERA_NOT_FOUND);

    // An unreadable image fails every pattern; missing arguments are refused.
    UniString none(dir.filePath(QStringLiteral("none.tif")));
    KvPatternRecognitionAutoCroppingEach(none.ref, refs.data(), 2, results, errors);
    EXPECT_EQ(errors[0], KV_CAMERA_UNREADABLE);
    EXPECT_EQ(errors[1], KV_CAMERA_UNREADABLE);
    EXPECT_EQ(results[0], nullptr);
    KvPatternRecognitionAutoCroppingEach(image.ref, nullptr, 2, results, errors);
    EXPECT_EQ(errors[1], KV_CAMERA_BAD_ARGUMENT);
    errors[0] = -1;
    KvPatternRecognitionAutoCroppingEach(image.ref, refs.data(), 0, results, errors);
    KvPatternRecognitionAutoCroppingEach(image.ref, refs.data(), 17, results, errors);
    EXPECT_EQ(errors[0], -1);
}

TEST_F(PatternSearchTest, UnreadableFilesAndMissingArgumentsAreReportedAndNothingIsReturned)
{
    const QString scene = writeScene(dir.filePath(QStringLiteral("s.tif")), 200, 150, pattern, {{100, 75, 1, 0}}, 0.0, 1);
    QImage flat(40, 40, QImage::Format_Grayscale8);
    flat.fill(128);
    const QString flatPath = dir.filePath(QStringLiteral("flat.png"));
    ASSERT_TRUE(flat.save(flatPath));
    EXPECT_EQ(search(scene, dir.filePath(QStringLiteral("none.png"))).error, KV_CAMERA_UNREADABLE);
    EXPECT_EQ(search(dir.filePath(QStringLiteral("none.tif")), patternPath).error, KV_CAMERA_UNREADABLE);
    EXPECT_EQ(search(patternPath, patternPath).error, KV_CAMERA_UNREADABLE);     // a PNG is no scan
    EXPECT_EQ(search(scene, flatPath).error, KV_CAMERA_UNREADABLE);              // a pattern without contrast
    // A pattern over 512 pixels a side would cost its area at every place tried: refused unread.
    const QString bigPath = dir.filePath(QStringLiteral("big.png"));
    ASSERT_TRUE(makePattern(3).scaled(513, 40).save(bigPath));
    EXPECT_EQ(search(scene, bigPath).error, KV_CAMERA_UNREADABLE);
    int error = -1;
    UniString p(patternPath);
    EXPECT_EQ(KvPatternRecognitionAutoCropping(nullptr, p.ref, &error), nullptr);
    EXPECT_EQ(error, KV_CAMERA_BAD_ARGUMENT);
    // The coordinate calls on no handle, and a handle made from corners.
    KvCoordinatesGetTopLeft(nullptr, &error);
    EXPECT_EQ(error, KV_CAMERA_BAD_ARGUMENT);
    KvCoordinatesRelease(nullptr);
    const double br[2] = {10, 20}, bl[2] = {0, 20}, tr[2] = {10, 0}, tl[2] = {0, 0};
    CoordinatesHolder c = holdCoordinates(KvCoordinatesCreate(br, bl, tr, tl));
    ASSERT_TRUE(c);
    EXPECT_EQ(KvCoordinatesGetBottomLeft(c.get(), &error).y, 20);
    EXPECT_EQ(KvCoordinatesGetTopRight(c.get(), &error).x, 10);
    EXPECT_EQ(KvCoordinatesCreate(br, nullptr, tr, tl), nullptr);
}

} // namespace
