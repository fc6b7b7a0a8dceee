// Writes the Tintgrid reference target's spectral resource (resources/tintgrid24_spectral.cxf):
// 24 reflectance spectra printed by the virtual lab's printer model on its default paper, read
// without ultraviolet (M2), 380-730 nm in 10 nm steps, as a CxF3 document of 24 "Measurement"
// objects. Run by hand (not part of the build); the resource is committed.
//
//   make_tintgrid_spectra data/virtuallab/default-lab.json lumeroc/patchsets/resources/tintgrid24_spectral.cxf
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

struct Recipe
{
    const char* name;
    double c, m, y, k;   // coverages 0..1
};

// Greys, primaries, secondaries, skin, foliage and sky tones, and three mixed hues.
const Recipe kRecipes[] = {
    {"Paper white", 0, 0, 0, 0},          {"Grey 20", 0, 0, 0, 0.2},
    {"Grey 40", 0, 0, 0, 0.4},            {"Grey 60", 0, 0, 0, 0.6},
    {"Grey 80", 0, 0, 0, 0.8},            {"Black", 0, 0, 0, 1.0},
    {"Cyan", 1, 0, 0, 0},                 {"Magenta", 0, 1, 0, 0},
    {"Yellow", 0, 0, 1, 0},               {"Red", 0, 1, 1, 0},
    {"Green", 1, 0, 1, 0},                {"Blue", 1, 1, 0, 0},
    {"Light skin", 0.05, 0.25, 0.3, 0},   {"Medium skin", 0.1, 0.35, 0.42, 0.02},
    {"Dark skin", 0.2, 0.45, 0.55, 0.12}, {"Foliage", 0.6, 0.2, 0.9, 0.2},
    {"Light foliage", 0.4, 0.1, 0.7, 0.05}, {"Dark foliage", 0.75, 0.35, 1.0, 0.4},
    {"Sky", 0.45, 0.1, 0, 0},             {"Deep sky", 0.6, 0.25, 0, 0},
    {"Pale sky", 0.3, 0.05, 0, 0},        {"Orange", 0, 0.6, 1, 0},
    {"Purple", 0.6, 0.8, 0, 0},           {"Yellow green", 0.3, 0, 0.9, 0},
};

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
    if (!lab) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const virtuallab::PrinterModel& printer = lab->printer();
    const virtuallab::Paper* paper = printer.paper(QString());
    if (!paper || printer.colorantCount() < 4) {
        std::fprintf(stderr, "the lab's printer needs a paper and four colorants\n");
        return 1;
    }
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
           "    <cc:CreationDate>2026-12-18T00:00:00Z</cc:CreationDate>\n"
           "    <cc:Description>Tintgrid 24: reflectance spectra of the virtual lab's printer model</cc:Description>\n"
           "  </cc:FileInformation>\n"
           "  <cc:Resources>\n"
           "    <cc:ObjectCollection>\n";
    int id = 0;
    for (const Recipe& r : kRecipes) {
        const virtuallab::Spectrum s =
            printer.reflectance({r.c, r.m, r.y, r.k}, *paper, virtuallab::MeasurementCondition::M2);
        ++id;
        xml << "      <cc:Object ObjectType=\"Measurement\" Name=\"" << r.name << "\" Id=\"t" << id << "\">\n"
            << "        <cc:CreationDate>2026-12-18T00:00:00Z</cc:CreationDate>\n"
            << "        <cc:ColorValues>\n"
            << "          <cc:ReflectanceSpectrum ColorSpecification=\"m2\" StartWL=\"380\">";
        for (std::size_t band = 0; band < virtuallab::Spectrum::kBands; ++band)
            xml << (band ? " " : "") << QString::number(s[band], 'f', 5);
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
           "          <cc:GeometryChoice><cc:SingleAngle><cc:SingleAngleConfiguration>Annular</cc:SingleAngleConfiguration>"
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
