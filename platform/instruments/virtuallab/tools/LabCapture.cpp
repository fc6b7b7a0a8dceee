// lumeroc-labcapture: the virtual lab's scanner and camera from the command line.
//
//   lumeroc-labcapture [--lab FILE] --layout NAME [--camera] [--ppi N] [--rotation DEG]
//                      --out SCAN.tif [--truth TRUTH.json]
//     prints one of the project's target layouts (12x22, 4x6, 10x14, 22x29) on the lab's printer
//     and scans it (or photographs it with --camera); writes the TIFF and the truth file.
//   lumeroc-labcapture [--lab FILE] --layout NAME [--ppi N] --corner-pictures FOLDER [--prefix P]
//     writes the layout's four corner pictures (P + "top-left.png", ...) as the lab's scanner sees
//     them: the pictures the automatic crop of the scanner pages looks for.
//   lumeroc-labcapture [--lab FILE] --target-type N --reference FILE [--without-vendor-cells]
//     writes the reference file of the print of one of the scanner workflow's target types (0-15).
//   --target-type N in place of --layout scans (or pictures) that type's print ("type-N").
//   --cover CELLS lays a strip of white card over those patches before the capture: cells as the
//     reference file names them, comma-separated, "A1" or a block "A1:B10".
//   --rotation 90 (or 180, 270) captures the target turned on the bed by that much.
//
// The lab is $LUMEROC_VIRTUAL_LAB, else the default lab of the data folder, unless --lab names one.
#include "CaptureDevice.h"
#include "LabPaths.h"
#include "TargetGenerator.h"
#include "TargetLayout.h"
#include "TargetReference.h"
#include "VirtualLab.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <clocale>
#include <cstdio>

using namespace virtuallab;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Numbers are read and written with a decimal point whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The virtual lab's scanner and camera."));
    parser.addHelpOption();
    const QCommandLineOption lab(QStringLiteral("lab"), QStringLiteral("The lab file."), QStringLiteral("file"));
    const QCommandLineOption layout(QStringLiteral("layout"), QStringLiteral("12x22, 4x6, 10x14 or 22x29."),
                                    QStringLiteral("name"));
    const QCommandLineOption camera(QStringLiteral("camera"), QStringLiteral("Photograph instead of scanning."));
    const QCommandLineOption ppi(QStringLiteral("ppi"), QStringLiteral("Scan resolution (default 200)."),
                                 QStringLiteral("n"), QStringLiteral("200"));
    const QCommandLineOption rotation(QStringLiteral("rotation"), QStringLiteral("Degrees clockwise."),
                                      QStringLiteral("deg"), QStringLiteral("0"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The TIFF to write."), QStringLiteral("file"));
    const QCommandLineOption truth(QStringLiteral("truth"), QStringLiteral("The truth file to write."),
                                   QStringLiteral("file"));
    const QCommandLineOption pictures(QStringLiteral("corner-pictures"),
                                      QStringLiteral("Write the layout's corner pictures into the folder."),
                                      QStringLiteral("folder"));
    const QCommandLineOption prefix(QStringLiteral("prefix"), QStringLiteral("Prefix of the corner picture names."),
                                    QStringLiteral("text"));
    const QCommandLineOption targetType(QStringLiteral("target-type"),
                                        QStringLiteral("The print of a scanner target type, 0-15."), QStringLiteral("n"));
    const QCommandLineOption reference(QStringLiteral("reference"),
                                       QStringLiteral("Write the target type's reference file."), QStringLiteral("file"));
    const QCommandLineOption withoutVendor(QStringLiteral("without-vendor-cells"),
                                           QStringLiteral("Leave columns 20-22 of rows A-H out of the reference."));
    const QCommandLineOption cover(QStringLiteral("cover"),
                                   QStringLiteral("Cover these patches with white card (A1,B3 or A1:B10)."),
                                   QStringLiteral("cells"));
    parser.addOptions({lab, layout, camera, ppi, rotation, out, truth, pictures, prefix, targetType, reference,
                       withoutVendor, cover});
    parser.process(app);

    auto failWith = [](const QString& message) {
        std::fprintf(stderr, "lumeroc-labcapture: %s\n", qPrintable(message));
        return 1;
    };
    int type = -1;
    if (parser.isSet(targetType)) {
        bool typeOk = false;
        type = parser.value(targetType).toInt(&typeOk);
        if (!typeOk || type < 0 || type >= TargetLayout::kTargetTypes)
            return failWith(QStringLiteral("--target-type must be 0 to 15"));
    }
    const TargetLayout target = type >= 0 ? TargetLayout::forTargetType(type) : TargetLayout::named(parser.value(layout));
    if (target.name.isEmpty())
        return failWith(QStringLiteral("--layout must be one of %1").arg(TargetLayout::names().join(QStringLiteral(", "))));
    bool ok = false;
    const double resolution =
        type >= 0 && !parser.isSet(ppi) ? double(TargetLayout::recommendedPpi(type)) : parser.value(ppi).toDouble(&ok);
    if (type >= 0 && !parser.isSet(ppi))
        ok = true;
    if (!ok)
        return failWith(QStringLiteral("--ppi is not a number"));
    const double turn = parser.value(rotation).toDouble(&ok);
    if (!ok)
        return failWith(QStringLiteral("--rotation is not a number"));

    const QString labFile = parser.isSet(lab) ? parser.value(lab) : LabPaths::labFile();
    QString error;
    const std::unique_ptr<VirtualLab> theLab = VirtualLab::load(labFile, &error);
    if (!theLab)
        return failWith(error);
    const bool photograph = parser.isSet(camera);
    std::optional<CaptureDevice> device = CaptureDevice::fromLabFile(
        labFile, photograph ? QStringLiteral("camera") : QStringLiteral("scanner"), &error);
    if (!device)
        return failWith(error);
    const TargetGenerator generator(theLab->printer(), *device);

    if (parser.isSet(reference)) {
        if (type < 0)
            return failWith(QStringLiteral("--reference needs --target-type"));
        TargetReference::Options options;
        options.withoutVendorCells = parser.isSet(withoutVendor);
        if (!TargetReference(theLab->printer(), type, options).write(parser.value(reference), &error))
            return failWith(error);
        return 0;
    }

    if (parser.isSet(pictures)) {
        if (!generator.writeCornerTemplates(target, resolution, parser.value(pictures), parser.value(prefix), &error))
            return failWith(error);
        return 0;
    }
    if (!parser.isSet(out))
        return failWith(QStringLiteral("--out or --corner-pictures is needed"));
    TargetGenerator::Options options;
    options.ppi = resolution;
    options.rotation = turn;
    if (parser.isSet(cover) && !TargetGenerator::parseCells(target, parser.value(cover), options.covered, &error))
        return failWith(error);
    CaptureTruth result;
    if (!generator.capture(target, options, parser.value(out), result, &error))
        return failWith(error);
    if (parser.isSet(truth) && !TargetGenerator::writeTruth(result, target, parser.value(truth), &error))
        return failWith(error);
    return 0;
}
