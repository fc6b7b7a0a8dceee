// The presets of the printer profile settings page as they reach the profile. Each perceptual preset and
// table type is chosen on the page (its combo boxes worked by the keyboard), the profile built from the
// lab printer's chart with the settings the choice leaves, and the profile compared with the one built
// without it: Little CMS for the perceptual mapping (Lab -> perceptual B2A -> colorimetric A2B), the raw
// tags for the grid sizes and precision, iccdump and profcheck where installed. A settings file saved
// after the choices reopens to the same controls.
#include "CxfWrapper.h"
#include "LightingInfo.h"
#include "ModelFactory.h"
#include "OBCInfo.h"
#include "PrinterLabChart.h"
#include "PrinterProfileBuildBridge.h"
#include "PrinterProfileSettingsModel.h"
#include "PrinterProfileSettingsView.h"
#include "ProfileSettingsInfo.h"
#include "SliderEntry.h"
#include "TestChartInfo.h"
#include "WorkFlow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <memory>

namespace {

using printerlab::Lab;

struct Page {
    ModelFactory factory;
    PrinterProfileSettingsModel model{CxfWrapper::instance(), factory.profileSettings(), factory.chart(),
                                      factory.obcInfo(), factory.extraInks()};
    std::unique_ptr<PrinterProfileSettingsView> view;

    Page()
    {
        factory.profileSettings()->setColorSpace(1);
        view.reset(new PrinterProfileSettingsView(&model));
    }
    QComboBox* box(const char* name) const { return view->findChild<QComboBox*>(QLatin1String(name)); }
    QString shown(const char* name) const { return box(name) ? box(name)->currentText() : QString(); }
    double value(const char* name) const
    {
        const auto* slider = view->findChild<DravikStyleSliderWidget*>(QLatin1String(name));
        return slider ? double(slider->data()) : -1e9;
    }
    // Chooses an item as a user does: the list opened, the item taken with Return.
    void pick(const char* name, const QString& text)
    {
        QComboBox* combo = box(name);
        ASSERT_TRUE(combo) << name;
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        view->show();
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
        list->setCurrentIndex(combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }));
        ASSERT_EQ(text, combo->currentText());
    }
};

// The shape of an A2B or B2A tag as written: its type and, per the grid, points per axis and bytes
// per entry (lut8 1, lut16 2; mAB/mBA the CLUT's precision byte).
struct TableShape {
    std::string type;
    int points = 0, bytes = 0;
};

TableShape shapeOf(cmsHPROFILE profile, cmsTagSignature tag)
{
    TableShape shape;
    const cmsUInt32Number size = cmsReadRawTag(profile, tag, nullptr, 0);
    std::vector<unsigned char> raw(size);
    if (size < 32 || cmsReadRawTag(profile, tag, raw.data(), size) != size)
        return shape;
    shape.type.assign(reinterpret_cast<const char*>(raw.data()), 4);
    if (shape.type == "mft1" || shape.type == "mft2") {
        shape.points = raw[10];
        shape.bytes = shape.type == "mft1" ? 1 : 2;
    } else if (shape.type == "mAB " || shape.type == "mBA ") {
        const std::size_t clut = (std::size_t(raw[24]) << 24) | (std::size_t(raw[25]) << 16) |
                                 (std::size_t(raw[26]) << 8) | raw[27];
        if (clut > 0 && clut + 17 <= raw.size()) {
            shape.points = raw[clut];
            shape.bytes = raw[clut + 16];
        }
    }
    return shape;
}

std::vector<unsigned char> rawTag(cmsHPROFILE profile, cmsTagSignature tag)
{
    const cmsUInt32Number size = cmsReadRawTag(profile, tag, nullptr, 0);
    std::vector<unsigned char> raw(size);
    if (size > 0)
        cmsReadRawTag(profile, tag, raw.data(), size);
    return raw;
}

// Lab D50 through the profile: the intent's B2A, then the A2B of backIntent (colorimetric: what prints).
std::vector<Lab> printed(cmsHPROFILE printer, int intent, const std::vector<Lab>& labs,
                         int backIntent = INTENT_RELATIVE_COLORIMETRIC)
{
    std::vector<Lab> out;
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM in = cmsCreateTransform(lab, TYPE_Lab_DBL, printer, TYPE_CMYK_DBL, intent, cmsFLAGS_NOOPTIMIZE);
    cmsHTRANSFORM back = cmsCreateTransform(printer, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, backIntent, cmsFLAGS_NOOPTIMIZE);
    EXPECT_TRUE(in && back);
    for (const Lab& l : labs) {
        const cmsCIELab from{l[0], l[1], l[2]};
        double cmyk[4] = {0, 0, 0, 0};
        cmsCIELab to{};
        if (in && back) {
            cmsDoTransform(in, &from, cmyk, 1);
            cmsDoTransform(back, cmyk, &to, 1);
        }
        out.push_back({{to.L, to.a, to.b}});
    }
    if (in)
        cmsDeleteTransform(in);
    if (back)
        cmsDeleteTransform(back);
    cmsCloseProfile(lab);
    return out;
}

double meanChroma(const std::vector<Lab>& labs)
{
    double sum = 0;
    for (const Lab& l : labs)
        sum += std::hypot(l[1], l[2]) / double(labs.size());
    return sum;
}

bool haveTool(const char* tool)
{
    return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
}

} // namespace

// Each preset on the page sets the values its Part lists and the page shows them; a value changed by
// hand makes the preset "Custom"; a file saved after the choices reopens to the same controls.
TEST(ProfilePresets, PageAppliesEachPresetAndAFileReopensToIt)
{
    const struct {
        const char* perceptual;
        double contrast, saturation, neutral;   // as the record holds them
    } looks[] = {{"Colorful", 90, 90, 75}, {"Saturation", 75, 75, 25}, {"Custom", 50, 50, 50}};
    Page page;
    ProfileSettingsInfo* s = page.factory.profileSettings();
    for (const auto& look : looks) {
        SCOPED_TRACE(look.perceptual);
        page.pick("_perceptualRenderingComboBox", QLatin1String(look.perceptual));
        EXPECT_EQ(look.contrast, s->contrast());
        EXPECT_EQ(look.saturation, s->saturation());
        EXPECT_EQ(look.neutral, s->neutralizeGray());
        // The page shows contrast and saturation less 50.
        EXPECT_EQ(look.contrast - 50, page.value("_contrastTss"));
        EXPECT_EQ(look.saturation - 50, page.value("_saturationTss"));
        EXPECT_EQ(look.neutral, page.value("_neutralizeGrayTss"));
    }
    page.pick("_perceptualRenderingComboBox", QStringLiteral("Colorful"));
    lumeroc::test::enter(page.view->findChild<DravikStyleSliderWidget*>(QStringLiteral("_contrastTss")), -10);
    EXPECT_EQ(40, s->contrast());
    EXPECT_EQ(0, s->perceptualType());
    EXPECT_EQ(QStringLiteral("Custom"), page.shown("_perceptualRenderingComboBox"));

    const struct {
        const char* type;
        int code, size, bits;
        const char *sizeName, *bitsName;
    } tables[] = {{"Optimize Size", 2, 0, 8, "Small", "8 Bit"}, {"Optimize Quality", 1, 2, 16, "Large", "16 Bit"}};
    for (const auto& table : tables) {
        SCOPED_TRACE(table.type);
        page.pick("_tableSizeComboBox", QLatin1String(table.type));
        EXPECT_EQ(table.code, s->tableType());
        EXPECT_EQ(table.size, s->aToBTableSize());
        EXPECT_EQ(table.size, s->bToATableSize());
        EXPECT_EQ(table.bits, s->bitDepth());
        EXPECT_EQ(QLatin1String(table.sizeName), page.shown("_aToBTableSizeComboBox"));
        EXPECT_EQ(QLatin1String(table.sizeName), page.shown("_bToATableSizeComboBox"));
        EXPECT_EQ(QLatin1String(table.bitsName), page.shown("_bitDepthComboBox"));
    }
    // The bit depth in force chosen again changes nothing; a size by hand makes the type "Custom".
    page.pick("_bitDepthComboBox", QStringLiteral("16 Bit"));
    EXPECT_EQ(1, s->tableType());
    page.pick("_aToBTableSizeComboBox", QStringLiteral("Medium"));
    EXPECT_EQ(0, s->tableType());
    EXPECT_EQ(1, s->aToBTableSize());
    EXPECT_EQ(QStringLiteral("Custom"), page.shown("_tableSizeComboBox"));

    // Both presets in force, saved and reopened on another page.
    page.pick("_perceptualRenderingComboBox", QStringLiteral("Saturation"));
    page.pick("_tableSizeComboBox", QStringLiteral("Optimize Size"));
    const char* controls[] = {"_perceptualRenderingComboBox", "_tableSizeComboBox", "_aToBTableSizeComboBox", "_bToATableSizeComboBox",
                              "_bitDepthComboBox"};
    QStringList before;
    for (const char* name : controls)
        before << page.shown(name);
    before << QString::number(page.value("_contrastTss")) << QString::number(page.value("_saturationTss"))
           << QString::number(page.value("_neutralizeGrayTss"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("presets.sxf"));
    ASSERT_TRUE(page.model.saveProfileSettings(path));
    Page reopened;
    ASSERT_TRUE(reopened.model.loadProfileSettingsFile(path, false));
    QStringList after;
    for (const char* name : controls)
        after << reopened.shown(name);
    after << QString::number(reopened.value("_contrastTss")) << QString::number(reopened.value("_saturationTss"))
          << QString::number(reopened.value("_neutralizeGrayTss"));
    EXPECT_EQ(before, after);
    EXPECT_EQ((QStringList{QStringLiteral("Saturation"), QStringLiteral("Optimize Size"), QStringLiteral("Small"),
                           QStringLiteral("Small"), QStringLiteral("8 Bit"), QStringLiteral("25"),
                           QStringLiteral("25"), QStringLiteral("25")}),
              after);
}

// Every preset against the profile built without it, from the same chart: the perceptual presets change
// the perceptual tables only (the colorimetric tables, and so profcheck's figure, stay to the byte) and
// keep more chroma than the default ("Colorful" on out-of-gamut colours, and by its own mapping more
// than its values alone, "Saturation" more still on colours inside the gamut), each perceptual A2B
// undoing its B2A; the table types give the grid points and precision they name (CMYK: Small 9 and 17
// points, Large 23 and 45; "Optimize Size" 8 bit).
TEST(ProfilePresets, EachPresetChangesTheProfileWhereItSays)
{
    const QList<printerlab::Device> devices = printerlab::randomCmyk(300, 5) + printerlab::cmyk1617().mid(0, 300);
    const std::vector<Lab> labs = printerlab::measure(devices);
    ASSERT_EQ(size_t(devices.size()), labs.size());
    QTemporaryDir dir;

    struct Row {
        const char* name;
        const char* perceptual;   // chosen on the page, or null
        const char* tableType;    // chosen on the page, or null (then both sizes "Small" by hand)
        int a2bPoints, b2aPoints, bytes;
        bool byHand = false;      // the preset's contrast typed in again: its values, type "Custom"
    };
    const Row rows[] = {{"default", nullptr, nullptr, 9, 17, 2},
                        {"colorful", "Colorful", nullptr, 9, 17, 2},
                        {"saturation", "Saturation", nullptr, 9, 17, 2},
                        {"colorful-values", "Colorful", nullptr, 9, 17, 2, true},
                        {"size", nullptr, "Optimize Size", 9, 17, 1},
                        {"quality", nullptr, "Optimize Quality", 23, 45, 2}};
    std::vector<QString> paths;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Page page;
        printerlab::fillChart(*page.factory.chart(), devices, labs);
        // Version 2: what the peer tools read.
        page.pick("_versionComboBox", QStringLiteral("Version 2"));
        if (row.tableType) {
            page.pick("_tableSizeComboBox", QLatin1String(row.tableType));
        } else {
            page.pick("_aToBTableSizeComboBox", QStringLiteral("Small"));
            page.pick("_bToATableSizeComboBox", QStringLiteral("Small"));
        }
        if (row.perceptual)
            page.pick("_perceptualRenderingComboBox", QLatin1String(row.perceptual));
        if (row.byHand) {
            auto* contrast = page.view->findChild<DravikStyleSliderWidget*>(QStringLiteral("_contrastTss"));
            lumeroc::test::enter(contrast, 39);
            lumeroc::test::enter(contrast, 40);
            ASSERT_EQ(0, page.factory.profileSettings()->perceptualType());
            ASSERT_EQ(90, page.factory.profileSettings()->contrast());
        }
        paths.push_back(dir.filePath(QStringLiteral("%1.icc").arg(QLatin1String(row.name))));
        WorkFlow::setCurrentWorkflow(WorkflowPrinterProfileDod);
        int status = -1;
        const bool built = PrinterProfileBuildBridge::instance()->createPrinterProfile(
            paths.back(), page.factory.profileSettings(), page.factory.lighting(), page.factory.chart(),
            page.factory.chart()->patchList(), &status);
        delete WorkFlow::current();
        ASSERT_TRUE(built) << status;

        std::unique_ptr<void, cmsBool (*)(cmsHPROFILE)> profile(
            cmsOpenProfileFromFile(QFile::encodeName(paths.back()).constData(), "r"), cmsCloseProfile);
        ASSERT_TRUE(profile);
        for (cmsTagSignature tag : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag}) {
            const TableShape shape = shapeOf(profile.get(), tag);
            EXPECT_EQ(row.bytes == 1 ? "mft1" : "mft2", shape.type);
            EXPECT_EQ(row.a2bPoints, shape.points);
            EXPECT_EQ(row.bytes, shape.bytes);
        }
        for (cmsTagSignature tag : {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag}) {
            const TableShape shape = shapeOf(profile.get(), tag);
            EXPECT_EQ(row.bytes == 1 ? "mft1" : "mft2", shape.type);
            EXPECT_EQ(row.b2aPoints, shape.points);
            EXPECT_EQ(row.bytes, shape.bytes);
        }
        if (haveTool("iccdump")) {
            QString dump;
            EXPECT_TRUE(printerlab::run(QStringLiteral("iccdump"), {QStringLiteral("-v3"), paths.back()}, 120, &dump));
            EXPECT_FALSE(dump.contains(QStringLiteral("Warning"), Qt::CaseInsensitive)) << dump.left(2000).toStdString();
            EXPECT_FALSE(dump.contains(QStringLiteral("Error"), Qt::CaseInsensitive)) << dump.left(2000).toStdString();
        }
    }

    // The perceptual rows against the default: the colorimetric tables and the gamut tag to the byte,
    // the perceptual tables not.
    std::vector<std::unique_ptr<void, cmsBool (*)(cmsHPROFILE)>> profiles;
    for (int i = 0; i < 4; ++i)
        profiles.emplace_back(cmsOpenProfileFromFile(QFile::encodeName(paths[size_t(i)]).constData(), "r"),
                              cmsCloseProfile);
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(rows[i].name);
        for (cmsTagSignature tag : {cmsSigAToB1Tag, cmsSigBToA1Tag, cmsSigGamutTag})
            EXPECT_EQ(rawTag(profiles[0].get(), tag), rawTag(profiles[size_t(i)].get(), tag)) << std::hex << tag;
        EXPECT_NE(rawTag(profiles[0].get(), cmsSigBToA0Tag), rawTag(profiles[size_t(i)].get(), cmsSigBToA0Tag));
    }

    // Colours at mid lightness (where the contrast bend moves lightness least), every 30 degrees of hue,
    // just outside the gamut (1.15 times the boundary's chroma) and well inside (0.6 times); the boundary
    // is the largest chroma the default profile's colorimetric tables print back within 1 unit.
    std::vector<Lab> outside, inside;
    {
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM in = cmsCreateTransform(lab, TYPE_Lab_DBL, profiles[0].get(), TYPE_CMYK_DBL,
                                              INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
        cmsHTRANSFORM back = cmsCreateTransform(profiles[0].get(), TYPE_CMYK_DBL, lab, TYPE_Lab_DBL,
                                                INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
        ASSERT_TRUE(in && back);
        const auto prints = [&](double L, double c, double h) {
            const cmsCIELab from{L, c * std::cos(h), c * std::sin(h)};
            double cmyk[4];
            cmsCIELab to{};
            cmsDoTransform(in, &from, cmyk, 1);
            cmsDoTransform(back, cmyk, &to, 1);
            return cmsDeltaE(&from, &to) < 1.0;
        };
        for (double L : {45.0, 50.0, 55.0})
            for (int degrees = 0; degrees < 360; degrees += 30) {
                const double h = degrees * M_PI / 180.0;
                double lo = 0, hi = 128;
                for (int it = 0; it < 14; ++it)
                    (prints(L, 0.5 * (lo + hi), h) ? lo : hi) = 0.5 * (lo + hi);
                for (double share : {1.15, 0.6})
                    (share > 1 ? outside : inside).push_back({{L, share * lo * std::cos(h), share * lo * std::sin(h)}});
            }
        cmsDeleteTransform(in);
        cmsDeleteTransform(back);
        cmsCloseProfile(lab);
    }
    double out[4], in[4];
    for (int i = 0; i < 4; ++i) {
        out[i] = meanChroma(printed(profiles[size_t(i)].get(), INTENT_PERCEPTUAL, outside));
        in[i] = meanChroma(printed(profiles[size_t(i)].get(), INTENT_PERCEPTUAL, inside));
    }
    std::printf("perceptual chroma, default / colorful / saturation / colorful's values as custom: out of gamut "
                "%.2f %.2f %.2f %.2f, inside %.2f %.2f %.2f %.2f\n",
                out[0], out[1], out[2], out[3], in[0], in[1], in[2], in[3]);
    // Out of the gamut the default mapping itself keeps most of a colour's chroma (the colours lie
    // just outside the boundary the colorimetric tables print back): the preset adds less there.
    EXPECT_GT(out[1], out[0] + 1.5);
    EXPECT_GT(in[1], in[0] + 5.0);
    // The preset's own mapping, not only its values.
    EXPECT_GT(out[1], out[3] + 0.2);
    EXPECT_GT(in[1], in[3] + 2.0);
    // "Saturation": at least as much out of the gamut, more inside.
    EXPECT_GT(out[2], out[1] - 0.5);
    EXPECT_GT(in[2], in[1] + 1.0);

    // Each rendering's perceptual A2B undoes its B2A: the colours inside come back.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        const std::vector<Lab> back = printed(profiles[size_t(i)].get(), INTENT_PERCEPTUAL, inside, INTENT_PERCEPTUAL);
        double mean = 0;
        for (size_t n = 0; n < inside.size(); ++n)
            mean += printerlab::deltaE2000(inside[n], back[n]) / double(inside.size());
        std::printf("%s: perceptual round trip mean %.2f\n", rows[i].name, mean);
        EXPECT_LT(mean, 1.5);
    }

    // profcheck judges the forward table: the same figure with and without the perceptual presets.
    if (haveTool("profcheck")) {
        const QString ti3 = dir.filePath(QStringLiteral("chart.ti3"));
        ASSERT_TRUE(printerlab::writeTi3(devices, labs, ti3));
        const double figure = printerlab::profcheckAverage(ti3, paths[0]);
        EXPECT_LT(figure, 1.0);
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(figure, printerlab::profcheckAverage(ti3, paths[size_t(i)])) << rows[i].name;
    }
}

