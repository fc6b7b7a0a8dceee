// Writes the Tintgrid reference target's spectral resource (resources/tintgrid24_spectral.cxf):
// 24 reflectance spectra, 380-730 nm in 10 nm steps, as a CxF3 document of 24 "Measurement"
// objects in the chart's patch order: the target's 6 x 4 grid column by column, top to bottom.
//
// Three patches are the target's own fixed values: the dark skin tone (patch 1), the white
// (patch 4) and the black (patch 24, a gentle ramp from 0.0329 to 0.0349). The other 21 are our
// own: the virtual lab's printer model printing a CMYK recipe chosen by eye for each of the
// target's colours on the lab's default paper, read without ultraviolet (M2). The four greys are
// black ink alone, its coverage found by bisection so that their L* (D50, 2 degree) steps evenly
// from 81 down to 36. Run by hand (not part of the build); the resource is committed.
//
//   make_tintgrid_spectra data/virtuallab/default-lab.json lumeroc/patchsets/resources/tintgrid24_spectral.cxf
#include "Colorimetry.h"
#include "MeasurementCondition.h"
#include "PrinterModel.h"
#include "VirtualLab.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

// One patch: a fixed spectrum, a CMYK recipe (coverages 0..1) or, with a target L*, a grey of
// black ink alone.
struct Recipe
{
    const char* name;
    double c, m, y, k;
    double greyL;                   // > 0: black ink found for this L*
    const double* fixed;            // the target's own values, or null
};

const double kDarkSkin[] = {0.0546, 0.0582, 0.0602, 0.0605, 0.06,   0.06,   0.0604, 0.0604, 0.0604,
                            0.0605, 0.0608, 0.0615, 0.0634, 0.0695, 0.0763, 0.0792, 0.0804, 0.0826,
                            0.088,  0.0997, 0.1164, 0.1335, 0.1436, 0.1478, 0.1517, 0.1592, 0.1699,
                            0.1809, 0.1894, 0.1907, 0.1854, 0.18,   0.1808, 0.1875, 0.1974, 0.212};
const double kWhite[] = {0.1249, 0.2093, 0.3975, 0.6434, 0.7927, 0.84,   0.8551, 0.8642, 0.8732,
                         0.878,  0.8819, 0.8858, 0.8875, 0.8897, 0.893,  0.8936, 0.8971, 0.9013,
                         0.9021, 0.9075, 0.9091, 0.9135, 0.9164, 0.9181, 0.9198, 0.9197, 0.924,
                         0.9286, 0.9322, 0.9313, 0.9317, 0.9339, 0.9367, 0.9401, 0.941,  0.9432};
double kBlack[virtuallab::Spectrum::kBands];   // filled in main: 0.0329 rising evenly to 0.0349

// The target column by column (6 columns of 4 rows), top to bottom.
const Recipe kRecipes[] = {
    {"Dark skin", 0, 0, 0, 0, 0, kDarkSkin},       {"Orange", 0, 0.55, 0.95, 0, 0, nullptr},
    {"Blue", 1, 0.9, 0, 0.05, 0, nullptr},         {"White", 0, 0, 0, 0, 0, kWhite},
    {"Light skin", 0.05, 0.3, 0.35, 0, 0, nullptr}, {"Purplish blue", 0.85, 0.7, 0, 0.05, 0, nullptr},
    {"Green", 0.8, 0.15, 0.95, 0.1, 0, nullptr},   {"Grey 81", 0, 0, 0, 0, 81, nullptr},
    {"Blue sky", 0.55, 0.3, 0.05, 0.1, 0, nullptr}, {"Moderate red", 0.1, 0.8, 0.5, 0.05, 0, nullptr},
    {"Red", 0.05, 1, 0.95, 0.08, 0, nullptr},       {"Grey 66", 0, 0, 0, 0, 66, nullptr},
    {"Foliage", 0.55, 0.3, 0.85, 0.3, 0, nullptr}, {"Purple", 0.55, 0.85, 0.2, 0.1, 0, nullptr},
    {"Yellow", 0, 0.15, 0.95, 0, 0, nullptr},      {"Grey 51", 0, 0, 0, 0, 51, nullptr},
    {"Blue flower", 0.45, 0.4, 0, 0.08, 0, nullptr}, {"Yellow green", 0.35, 0, 0.9, 0, 0, nullptr},
    {"Magenta", 0.1, 0.9, 0.1, 0, 0, nullptr},     {"Grey 36", 0, 0, 0, 0, 36, nullptr},
    {"Bluish green", 0.6, 0, 0.22, 0, 0, nullptr}, {"Orange yellow", 0, 0.35, 0.95, 0, 0, nullptr},
    {"Cyan", 1, 0.3, 0, 0, 0, nullptr},            {"Black", 0, 0, 0, 0, 0, kBlack},
};

virtuallab::Lab labOf(const virtuallab::Colorimetry& cie, const virtuallab::Spectrum& s)
{
    const virtuallab::Spectrum d50 = cie.illuminant(QStringLiteral("D50"));
    return virtuallab::Colorimetry::lab(cie.reflectiveXyz(s, d50), cie.reflectiveXyz(virtuallab::Spectrum(1.0), d50));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LAB-FILE OUTPUT.cxf\n", argv[0]);
        return 2;
    }
    QString error;
    const std::unique_ptr<virtuallab::VirtualLab> lab = virtuallab::VirtualLab::load(QString::fromLocal8Bit(argv[1]), &error);
    const virtuallab::Colorimetry* cie = lab ? virtuallab::Colorimetry::instance(&error) : nullptr;
    if (!lab || !cie) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const virtuallab::PrinterModel& printer = lab->printer();
    const virtuallab::Paper* paper = printer.paper(QString());
    if (!paper || printer.colorantCount() < 4) {
        std::fprintf(stderr, "the lab's printer needs a paper and four colorants\n");
        return 1;
    }
    for (std::size_t band = 0; band < virtuallab::Spectrum::kBands; ++band)
        kBlack[band] = 0.0329 + 0.002 * double(band) / double(virtuallab::Spectrum::kBands - 1);
    const auto print = [&](double c, double m, double y, double k) {
        return printer.reflectance({c, m, y, k}, *paper, virtuallab::MeasurementCondition::M2);
    };
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    QTextStream xml(&out);
    xml.setCodec("UTF-8");
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">\n"
           "  <cc:FileInformation>\n"
           "    <cc:Creator>Lumeroc make_tintgrid_spectra</cc:Creator>\n"
           "    <cc:CreationDate>2026-12-20T00:00:00Z</cc:CreationDate>\n"
           "    <cc:Description>Tintgrid 24: the reference target's reflectance spectra, column by column</cc:Description>\n"
           "  </cc:FileInformation>\n"
           "  <cc:Resources>\n"
           "    <cc:ObjectCollection>\n";
    int id = 0;
    for (const Recipe& r : kRecipes) {
        virtuallab::Spectrum s;
        if (r.fixed) {
            for (std::size_t band = 0; band < virtuallab::Spectrum::kBands; ++band)
                s[band] = r.fixed[band];
        } else if (r.greyL > 0) {
            double lo = 0, hi = 1;   // L* falls as black ink rises
            for (int step = 0; step < 40; ++step) {
                const double mid = (lo + hi) / 2;
                (labOf(*cie, print(0, 0, 0, mid)).L > r.greyL ? lo : hi) = mid;
            }
            s = print(0, 0, 0, (lo + hi) / 2);
        } else {
            s = print(r.c, r.m, r.y, r.k);
        }
        const virtuallab::Lab l = labOf(*cie, s);
        std::fprintf(stderr, "%2d %-14s L* %6.2f a* %7.2f b* %7.2f\n", id + 1, r.name, l.L, l.a, l.b);
        ++id;
        xml << "      <cc:Object ObjectType=\"Measurement\" Name=\"" << r.name << "\" Id=\"t" << id << "\">\n"
            << "        <cc:CreationDate>2026-12-20T00:00:00Z</cc:CreationDate>\n"
            << "        <cc:ColorValues>\n"
            << "          <cc:ReflectanceSpectrum ColorSpecification=\"m2\" StartWL=\"380\">";
        for (std::size_t band = 0; band < virtuallab::Spectrum::kBands; ++band)
            xml << (band ? " " : "") << QString::number(s[band], 'f', r.fixed ? 4 : 5);
        xml << "</cc:ReflectanceSpectrum>\n"
            << "        </cc:ColorValues>\n"
            << "      </cc:Object>\n";
    }
    xml << "    </cc:ObjectCollection>\n"
           "    <cc:ColorSpecificationCollection>\n"
           "      <cc:ColorSpecification Id=\"m2\">\n"
           "        <cc:TristimulusSpec><cc:Illuminant>D50</cc:Illuminant><cc:Observer>2_Degree</cc:Observer>"
           "<cc:Method>E308_Table5</cc:Method></cc:TristimulusSpec>\n"
           "        <cc:MeasurementSpec>\n"
           "          <cc:MeasurementType>Spectrum_Reflectance</cc:MeasurementType>\n"
           "          <cc:GeometryChoice><cc:SingleAngle><cc:SingleAngleConfiguration>Uniplanar</cc:SingleAngleConfiguration>"
           "<cc:IlluminationAngle>45</cc:IlluminationAngle><cc:MeasurementAngle>0</cc:MeasurementAngle></cc:SingleAngle>"
           "</cc:GeometryChoice>\n"
           "          <cc:WavelengthRange StartWL=\"380\" Increment=\"10\"/>\n"
           "          <cc:Device><cc:DeviceFilter>Filter_UVExcluded</cc:DeviceFilter>"
           "<cc:DeviceIllumination>M2_UVExcluded</cc:DeviceIllumination></cc:Device>\n"
           "        </cc:MeasurementSpec>\n"
           "      </cc:ColorSpecification>\n"
           "    </cc:ColorSpecificationCollection>\n"
           "  </cc:Resources>\n"
           "</cc:CxF>\n";
    xml.flush();
    return out.error() == QFile::NoError ? 0 : 1;
}
