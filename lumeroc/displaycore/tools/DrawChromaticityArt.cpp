// Draws the chromaticity diagrams of ChromaticityWidget into lumeroc/displaycore/images from the CIE
// 1931 2 degree colour matching functions in data/colorimetry: the xy diagram (800 x 1025, on dark
// grey, axes 0 to 0.9 with a grid every 0.1, (0, 0) at pixel (49, 991) and (0.9, 0.9) at (721, 99))
// and the u'v' diagram (600 x 600 on a transparent ground, (0, 0) at (29.6, 570.9) and (0.6, 0.6)
// at (572.1, 28.8)); the locus filled with the sRGB colour of each chromaticity; and the legend
// reticles. Run by hand with the data file and the output folder; the pictures are committed.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Sample
{
    int nm;
    double x, y;
};

std::vector<Sample> locus(const QString& path)
{
    std::vector<Sample> samples;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return samples;
    QTextStream in(&file);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char(','));
        if (f.size() < 4)
            continue;
        const int nm = f[0].toInt();
        const double X = f[1].toDouble(), Y = f[2].toDouble(), Z = f[3].toDouble();
        if (nm < 380 || nm > 700 || X + Y + Z <= 0)
            continue;
        samples.push_back({nm, X / (X + Y + Z), Y / (X + Y + Z)});
    }
    return samples;
}

double srgbEncode(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// The displayable colour of a chromaticity at its brightest.
QColor chromaticityColour(double x, double y)
{
    const double X = x / y, Y = 1.0, Z = (1 - x - y) / y;
    double r = 3.2406 * X - 1.5372 * Y - 0.4986 * Z;
    double g = -0.9689 * X + 1.8758 * Y + 0.0415 * Z;
    double b = 0.0557 * X - 0.2040 * Y + 1.0570 * Z;
    const double low = std::min({r, g, b});
    if (low < 0) {
        r -= low;
        g -= low;
        b -= low;
    }
    const double high = std::max({r, g, b});
    return QColor::fromRgbF(srgbEncode(r / high), srgbEncode(g / high), srgbEncode(b / high));
}

struct Mapping
{
    double x0, y0, x1, y1, span;   // pixel of (0, 0) and of (span, span)
    QPointF at(double a, double b) const { return {x0 + (x1 - x0) * a / span, y0 + (y1 - y0) * b / span}; }
    double a(double px) const { return (px - x0) / (x1 - x0) * span; }
    double b(double py) const { return (py - y0) / (y1 - y0) * span; }
};

void uvOf(double x, double y, double& u, double& v)
{
    const double d = -2 * x + 12 * y + 3;
    u = 4 * x / d;
    v = 9 * y / d;
}

void xyOf(double u, double v, double& x, double& y)
{
    const double d = 6 * u - 16 * v + 12;
    x = 9 * u / d;
    y = 4 * v / d;
}

QImage diagram(const std::vector<Sample>& samples, bool uv)
{
    const QSize size = uv ? QSize(600, 600) : QSize(800, 1025);
    const Mapping map = uv ? Mapping{29.6, 570.9, 572.1, 28.8, 0.6} : Mapping{49, 991, 721, 99, 0.9};
    QImage image(size, QImage::Format_ARGB32);
    image.fill(uv ? QColor(0, 0, 0, 0) : QColor(64, 64, 66));
    QPainterPath outline;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double a = samples[i].x, b = samples[i].y;
        if (uv)
            uvOf(samples[i].x, samples[i].y, a, b);
        const QPointF p = map.at(a, b);
        if (i == 0)
            outline.moveTo(p);
        else
            outline.lineTo(p);
    }
    outline.closeSubpath();
    // The locus filled pixel by pixel.
    for (int py = 0; py < size.height(); ++py)
        for (int px = 0; px < size.width(); ++px) {
            if (!outline.contains(QPointF(px + 0.5, py + 0.5)))
                continue;
            double x = map.a(px + 0.5), y = map.b(py + 0.5);
            if (uv)
                xyOf(map.a(px + 0.5), map.b(py + 0.5), x, y);
            if (y > 0.001)
                image.setPixelColor(px, py, chromaticityColour(x, y));
        }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = QColor(235, 235, 235);
    QFont font = p.font();
    font.setPixelSize(uv ? 13 : 16);
    p.setFont(font);
    if (!uv) {
        // Frame, grid every 0.1 and the axis numbers.
        p.setPen(QPen(QColor(120, 120, 124), 1));
        for (int i = 1; i < 9; ++i) {
            p.drawLine(map.at(i / 10.0, 0), map.at(i / 10.0, 0.9));
            p.drawLine(map.at(0, i / 10.0), map.at(0.9, i / 10.0));
        }
        p.setPen(QPen(ink, 1.5));
        p.drawRect(QRectF(map.at(0, 0.9), map.at(0.9, 0)));
        p.setPen(ink);
        for (int i = 0; i <= 9; ++i) {
            const QString label = QString::number(i / 10.0, 'f', 1);
            p.drawText(QRectF(map.at(i / 10.0, 0) + QPointF(-20, 6), QSizeF(40, 20)), Qt::AlignCenter, label);
            p.drawText(QRectF(map.at(0, i / 10.0) + QPointF(-46, -10), QSizeF(40, 20)), Qt::AlignRight | Qt::AlignVCenter,
                       label);
        }
        p.drawText(QRectF(map.at(0.9, 0) + QPointF(6, -10), QSizeF(20, 20)), Qt::AlignCenter, QStringLiteral("x"));
        p.drawText(QRectF(map.at(0, 0.9) + QPointF(-10, -30), QSizeF(20, 20)), Qt::AlignCenter, QStringLiteral("y"));
    } else {
        // Tick marks every 0.1 along both axes.
        p.setPen(QPen(Qt::white, 1.5));
        p.drawLine(map.at(0, 0), map.at(0.6, 0));
        p.drawLine(map.at(0, 0), map.at(0, 0.6));
        for (int i = 0; i <= 6; ++i) {
            const QPointF bx = map.at(i / 10.0, 0), by = map.at(0, i / 10.0);
            p.drawLine(bx, bx + QPointF(0, -6));
            p.drawLine(by, by + QPointF(6, 0));
            p.drawText(QRectF(bx + QPointF(-18, 4), QSizeF(36, 16)), Qt::AlignCenter, QString::number(i / 10.0, 'f', 1));
            if (i > 0)
                p.drawText(QRectF(by + QPointF(10, -8), QSizeF(36, 16)), Qt::AlignLeft | Qt::AlignVCenter,
                           QString::number(i / 10.0, 'f', 1));
        }
    }
    // The locus outline and its wavelength labels.
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    for (const Sample& s : samples) {
        const bool crowded = uv && s.nm > 520 && s.nm % 20 != 0;
        const bool labelled = ((s.nm >= 460 && s.nm <= 620 && s.nm % 10 == 0) || s.nm == 700) && !crowded;
        if (!labelled)
            continue;
        double a = s.x, b = s.y;
        if (uv)
            uvOf(s.x, s.y, a, b);
        const QPointF point = map.at(a, b);
        // Outward from the white point.
        double wa = 0.3127, wb = 0.329;
        if (uv)
            uvOf(0.3127, 0.329, wa, wb);
        QPointF out = point - map.at(wa, wb);
        out /= std::hypot(out.x(), out.y());
        p.drawLine(point, point + out * 6);
        p.drawText(QRectF(point + out * 22 - QPointF(20, 9), QSizeF(40, 18)), Qt::AlignCenter, QString::number(s.nm));
    }
    p.end();
    return image;
}

QImage reticle(const QColor& colour)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(colour);
    p.drawEllipse(QRect(1, 1, 7, 7));
    p.drawLine(1, 5, 8, 5);
    p.drawLine(5, 1, 5, 8);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const std::vector<Sample> samples = locus(QString::fromLocal8Bit(argv[1]));
    if (samples.size() < 100)
        return 1;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    bool ok = diagram(samples, false).convertToFormat(QImage::Format_RGB32).save(folder + QStringLiteral("/ShoeSole.png"));
    ok = diagram(samples, true).save(folder + QStringLiteral("/uprimevprime.png")) && ok;
    ok = reticle(Qt::black).save(folder + QStringLiteral("/blackReticle.png")) && ok;
    ok = reticle(Qt::red).save(folder + QStringLiteral("/redReticle.png")) && ok;
    return ok ? 0 : 1;
}
