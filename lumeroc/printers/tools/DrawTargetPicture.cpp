// Draws the proof page's pictures into lumeroc/printers/images (run by hand; the pictures are
// committed):
//   Tintgrid_Shadow_holes.png  the reference target, 1024 x 768 with alpha: its dark body with a soft
//                              shadow, 24 patches in 4 rows of 6 in the colours of the shared spectra
//                              (sRGB, D50 adapted to D65), a transparent hole in the middle of each
//   IconSievegrid_mini.png     the page's title icon, the same patches small
//
//   draw_target_picture lumeroc/patchsets/resources/tintgrid24_spectral.cxf lumeroc/printers/images
#include "Corvex.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamReader>

#include <cstdio>
#include <vector>

namespace {

// The spectra's colours in the file's order (the target column by column, top to bottom).
std::vector<QColor> patchColours(const QString& cxf)
{
    std::vector<QColor> colours;
    QFile file(cxf);
    if (!file.open(QIODevice::ReadOnly))
        return colours;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("ReflectanceSpectrum"))
            continue;
        std::vector<double> values;
        for (const QString& v : xml.readElementText().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            values.push_back(v.toDouble());
        int status = 0;
        KvColorRef rgb = KvConvertSpectralToSrgb(values.data(), "D50", 2, 380, 730, 10, &status);
        double c[3] = {0, 0, 0};
        if (rgb)
            KvColorGetCoordinates(rgb, c, &status);
        KvColorRelease(rgb);
        colours.emplace_back(int(c[0] + 0.5), int(c[1] + 0.5), int(c[2] + 0.5));
    }
    return colours;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SPECTRA.cxf OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const std::vector<QColor> colours = patchColours(QString::fromLocal8Bit(argv[1]));
    if (colours.size() != 24) {
        std::fprintf(stderr, "expected 24 spectra, read %zu\n", colours.size());
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    auto colourAt = [&](int row, int column) { return colours[std::size_t(column * 4 + row)]; };

    QImage target(1024, 768, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    {
        QPainter p(&target);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 12; i > 0; --i) // the soft shadow to the right and below
            p.fillRect(QRect(29 + 12, 48 + 12, 958 + i, 658 + i), QColor(0, 0, 0, 10));
        p.fillRect(QRect(29, 48, 958, 658), QColor(26, 23, 27));
        const int columns[6] = {65, 215, 366, 516, 666, 817};
        const int rows[4] = {86, 236, 387, 538};
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c) {
                p.fillRect(QRect(columns[c], rows[r], 135, 135), colourAt(r, c));
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::transparent);
                p.drawEllipse(QPointF(columns[c] + 67.5, rows[r] + 67.5), 25, 25);
            }
    }
    QImage icon(25, 25, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.fillRect(QRect(0, 1, 25, 22), QColor(26, 23, 27));
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c)
                p.fillRect(QRect(1 + c * 4, 3 + r * 5, 3, 4), colourAt(r, c));
    }
    const bool ok = target.save(out.filePath(QStringLiteral("Tintgrid_Shadow_holes.png")))
        && icon.save(out.filePath(QStringLiteral("IconSievegrid_mini.png")));
    return ok ? 0 : 1;
}
