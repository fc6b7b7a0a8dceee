// The drop areas of the spot-colour and image panes: text never names a file to read or remove,
// colours come only from our colour MIME data and land within 1 code value of Little CMS's Lab to
// sRGB conversion, picture files come from local URLs whatever the case of their suffix.
#include "ColorMimeData.h"
#include "DropAreaWidget.h"
#include "ImagePatchSetModel.h"
#include "ImagePatchSetView.h"
#include "SpotColorPatchSetModel.h"
#include "SpotColorPatchSetView.h"

#include "CxfWrapper.h"
#include "MessageBoxes.h"
#include "Patch.h"
#include "ProfilesDirectory.h"
#include "ScopedOverride.h"
#include "SpectralColorValue.h"
#include "TempHome.h"

#include <lcms2.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using lumeroc::test::ScopedOverride;

namespace {

// sha256sum's digest of a file ("" when it cannot be read).
QString checksum(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("sha256sum"), {path});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}

// Three reflectance spectra (36 bands, 380-730 nm): a red, a green and a blue paint.
std::vector<std::vector<double>> spectra()
{
    std::vector<std::vector<double>> out(3, std::vector<double>(36));
    for (int i = 0; i < 36; ++i) {
        const double nm = 380 + 10 * i;
        out[0][std::size_t(i)] = 0.05 + 0.8 / (1 + std::exp(-(nm - 600) / 15));
        out[1][std::size_t(i)] = 0.05 + 0.6 * std::exp(-std::pow((nm - 530) / 40, 2));
        out[2][std::size_t(i)] = 0.05 + 0.7 * std::exp(-std::pow((nm - 450) / 35, 2));
    }
    return out;
}

// Our colour bytes of the three spectra.
QByteArray colorBytes()
{
    std::vector<KvColorRef> colors;
    for (const std::vector<double>& s : spectra()) {
        int status = -1;
        colors.push_back(KvColorCreate(s.data(), 36, KV_CS_SPECTRAL, nullptr, &status));
    }
    int size = 0, status = -1;
    unsigned char* data = KvColorArrayCopyData(colors.data(), int(colors.size()), &size, &status);
    QByteArray bytes(reinterpret_cast<const char*>(data), size);
    KvColorDataRelease(data);
    for (KvColorRef c : colors)
        KvColorRelease(c);
    return bytes;
}

// Little CMS: Lab D50 to the profile's RGB, 0-255, relative colorimetric.
std::array<double, 3> lcmsRgb(const QString& profile, const std::array<double, 3>& lab)
{
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHPROFILE rgb = cmsOpenProfileFromFile(profile.toLocal8Bit().constData(), "r");
    EXPECT_NE(rgb, nullptr) << profile.toStdString();
    cmsHTRANSFORM t = cmsCreateTransform(labProfile, TYPE_Lab_DBL, rgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                         cmsFLAGS_NOOPTIMIZE);
    cmsCIELab in{lab[0], lab[1], lab[2]};
    double out[3] = {0, 0, 0};
    cmsDoTransform(t, &in, out, 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(rgb);
    cmsCloseProfile(labProfile);
    return {out[0] * 255, out[1] * 255, out[2] * 255};
}

std::array<double, 3> target(const KvCT::Patch& patch, int space)
{
    KvCT::ColorValue* v = nullptr;
    if (!patch.targetColorValue(space, v) || !v || v->coordinates().size() < 3)
        return {-1000, -1000, -1000};
    return {v->coordinates()[0], v->coordinates()[1], v->coordinates()[2]};
}

// Every device RGB target of patches within 1 code value of Little CMS's conversion of its Lab.
void expectRgbFromLab(const PatchList_t& patches, const QString& profile)
{
    for (int i = 0; i < patches.size(); ++i) {
        const std::array<double, 3> expected = lcmsRgb(profile, target(patches[i], KV_CS_LAB));
        const std::array<double, 3> got = target(patches[i], KV_CS_RGB);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[std::size_t(c)], expected[std::size_t(c)], 1.0) << "patch " << i << " channel " << c;
    }
}

struct Panes {
    SpotColorPatchSetModel spotModel{CxfWrapper::instance()};
    SpotColorPatchSetView spot{&spotModel, nullptr};
    ImagePatchSetModel imageModel;
    ImagePatchSetView image{&imageModel, nullptr};
    Panes()
    {
        spotModel.setTargetColorProfilePath(ProfilesDirectory::instance()->srgbProfilePath());
        imageModel.setTargetColorProfilePath(ProfilesDirectory::instance()->srgbProfilePath());
    }
    std::vector<DropAreaWidget*> areas() { return {spot._spotDropAreaWidget, image._imgDropAreaWidget}; }
    int patchCount() { return spotModel.patches().size() + imageModel.patches().size(); }
};

// What a drop area handed on (the signals carry references, which QSignalSpy cannot record).
struct Handed {
    QList<QStringList> files;
    int colorDrops = 0;
    int colors = 0;
    QMetaObject::Connection a, b;
    explicit Handed(DropAreaWidget* area)
    {
        a = QObject::connect(area, &DropAreaWidget::filesDropped, area, [this](QStringList& f) { files << f; });
        b = QObject::connect(area, &DropAreaWidget::colorsDropped, area, [this](KvColorVec_t& c) {
            ++colorDrops;
            colors += c.size();
        });
    }
    ~Handed()
    {
        QObject::disconnect(a);
        QObject::disconnect(b);
    }
};

int answerOk(int, QWidget*, const QString&, const QString&, QMessageBox::StandardButtons, QMessageBox::StandardButton)
{
    return QMessageBox::Ok;
}

} // namespace

TEST(DropAreaTest, TextNamingAPlantedFileReadsAndRemovesNothing)
{
    ScopedOverride<MessagePresenter> boxes(&setMessagePresenter, answerOk);
    // Planted in the temporary folder, where an earlier drop area removed hand-over files.
    const QString planted = QDir::temp().filePath(QStringLiteral("planted-%1.colors").arg(QCoreApplication::applicationPid()));
    {
        QFile f(planted);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(colorBytes());
    }
    const QString before = checksum(planted);
    ASSERT_FALSE(before.isEmpty());
    Panes panes;
    const QStringList texts{planted, QUrl::fromLocalFile(planted).toString(), planted + QStringLiteral(".png"),
                            QStringLiteral("../../") + planted};
    for (DropAreaWidget* area : panes.areas()) {
        Handed handed(area);
        for (const QString& text : texts) {
            QMimeData mime;
            mime.setText(text);
            area->handleDrop(&mime);
        }
        EXPECT_EQ(handed.files.size() + handed.colorDrops, 0) << area->objectName().toStdString();
    }
    EXPECT_EQ(panes.patchCount(), 0);
    EXPECT_EQ(checksum(planted), before) << "the planted file is left as it was";
    QFile::remove(planted);
}

TEST(DropAreaTest, OurColourDataAddsSpotPatchesAtLittleCmsValues)
{
    ScopedOverride<MessagePresenter> boxes(&setMessagePresenter, answerOk);
    Panes panes;
    QMimeData mime;
    mime.setData(ColorMimeData::mimeType(), colorBytes());
    mime.setText(QStringLiteral("/etc/passwd"));   // ignored beside our data
    panes.spot._spotDropAreaWidget->handleDrop(&mime);
    const PatchList_t spots = panes.spotModel.patches();
    ASSERT_EQ(spots.size(), 3);
    expectRgbFromLab(spots, ProfilesDirectory::instance()->srgbProfilePath());
    // The spectra came through: each patch holds its spectrum as first target.
    for (std::size_t i = 0; i < 3; ++i) {
        KvCT::ColorValue* s = nullptr;
        ASSERT_TRUE(spots[int(i)].targetColorValue(KV_CS_SPECTRAL, s) && s);
        EXPECT_EQ(s->coordinates().size(), 36);
        EXPECT_NEAR(s->coordinates()[20], spectra()[i][20], 1e-12);
    }
    // The red paint is red, the blue one blue: a check of the direction, not of our own numbers.
    EXPECT_GT(target(spots[0], KV_CS_RGB)[0], target(spots[0], KV_CS_RGB)[2]);
    EXPECT_GT(target(spots[2], KV_CS_RGB)[2], target(spots[2], KV_CS_RGB)[0]);

    // Damaged colour data: an empty colour drop, nothing added.
    QByteArray damaged = colorBytes();
    damaged.chop(5);
    QMimeData bad;
    bad.setData(ColorMimeData::mimeType(), damaged);
    Handed handed(panes.spot._spotDropAreaWidget);
    panes.spot._spotDropAreaWidget->handleDrop(&bad);
    EXPECT_EQ(handed.colorDrops, 1);
    EXPECT_EQ(handed.colors, 0);
    EXPECT_EQ(panes.spotModel.patches().size(), 3);
}

TEST(DropAreaTest, ThePanesOwnChartDragsItsColoursAsOurData)
{
    Panes panes;
    QMimeData mime;
    mime.setData(ColorMimeData::mimeType(), colorBytes());
    panes.spot._spotDropAreaWidget->handleDrop(&mime);
    ASSERT_EQ(panes.spotModel.patches().size(), 3);
    std::unique_ptr<QMimeData> dragged(ColorMimeData::fromPatches(panes.spotModel.patches()));
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->data(ColorMimeData::mimeType()), colorBytes()) << "the spectra as delivered";
    EXPECT_EQ(ColorMimeData::fromPatches(PatchList_t{KvCT::Patch()}), nullptr);
}

TEST(DropAreaTest, LocalPictureUrlsReachTheImagePaneWhateverTheCase)
{
    ScopedOverride<MessagePresenter> boxes(&setMessagePresenter, answerOk);
    lumeroc::test::TempHome home;
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(QColor(30, 90, 200));
    const QString photo = home.filePath(QStringLiteral("Photo.JPG"));
    ASSERT_TRUE(picture.save(photo, "JPEG"));
    Panes panes;
    DropAreaWidget* area = panes.image._imgDropAreaWidget;
    struct Case {
        const char* what;
        QList<QUrl> urls;
        QString text;
        QString expected;   // empty: nothing handed on
    };
    const QList<Case> cases{
        {"text only", {}, photo, QString()},
        {"remote picture", {QUrl(QStringLiteral("https://example.org/Photo.JPG"))}, QString(), QString()},
        {"a text file, then the picture",
         {QUrl::fromLocalFile(home.filePath(QStringLiteral("notes.txt"))), QUrl::fromLocalFile(photo)},
         QString(), photo},
        {"two pictures", {QUrl::fromLocalFile(photo), QUrl::fromLocalFile(home.filePath(QStringLiteral("b.png")))},
         QStringLiteral("ignored.png"), photo},
    };
    for (const Case& c : cases) {
        Handed handed(area);
        QMimeData mime;
        mime.setUrls(c.urls);
        if (!c.text.isEmpty())
            mime.setText(c.text);
        area->handleDrop(&mime);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(handed.files.isEmpty()) << c.what;
        } else {
            EXPECT_EQ(handed.files, QList<QStringList>{QStringList{c.expected}}) << c.what;
        }
    }
    // The last drops reached the pane: the picture's colours were extracted.
    ASSERT_EQ(panes.imageModel.patches().size(), 20);
    EXPECT_EQ(panes.imageModel.imageFile(), photo);
    const std::array<double, 3> rgb = target(panes.imageModel.patches().constFirst(), KV_CS_RGB);
    EXPECT_NEAR(rgb[0], 30, 8);
    EXPECT_NEAR(rgb[2], 200, 8);
    EXPECT_EQ(panes.spotModel.patches().size(), 0);
}
