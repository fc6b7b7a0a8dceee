// Draws the asset browser's pictures (lumeroc/assets/images): the 16 x 16 kind icons of the trees
// and the info pane, the 32 x 32 drag pictures with the kind's letters, the 48 x 48 measurement
// picture and the two count badges of a multiple drag, the selector's group icons and the
// selector's scroll-bar pieces. Run by hand when a picture changes:
// draw_asset_art <lumeroc/assets/images>.
#include "ArtFolder.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// Constructed before main() runs and shared by its drawing calls; main() has to open it before the
// first of them.
ArtFolder g_art(QPainter::Antialiasing | QPainter::TextAntialiasing);

// A sheet of paper with a folded corner in the kind's colour.
void sheet(QPainter& p, double size, const QColor& colour)
{
    // All measures follow from the size. At 32 the margin unit is 4 and the fold 8, so the paper
    // spans 6 to 26 across and 2 to 30 down, with the corner cut from (18, 2) to (26, 10).
    const double m = size / 8.0;
    const double fold = size / 4.0;
    const QPainterPath path = closedOutline({QPointF(m * 1.5, m * 0.5), QPointF(size - m * 1.5 - fold, m * 0.5),
                                             QPointF(size - m * 1.5, m * 0.5 + fold),
                                             QPointF(size - m * 1.5, size - m * 0.5),
                                             QPointF(m * 1.5, size - m * 0.5)});
    // A twenty-fourth of the size, but at least one pixel: 1 at 16, 2 at 48.
    p.setPen(QPen(colour.darker(170), qMax(1.0, size / 24.0)));
    p.setBrush(QColor(250, 250, 250));
    p.drawPath(path);
    p.setBrush(colour);
    // The kind's colour fills a band over the bottom fifth of the size, drawn after the paper so
    // that it lies on top. At 32 it runs from 23.6 to 30.
    p.drawRect(QRectF(m * 1.5, size - m * 0.5 - size / 5.0, size - m * 3.0, size / 5.0));
}

// Goes on top of a sheet, so it is called after sheet(). The text box ends at 0.67 of the size,
// above the coloured band that starts near 0.74.
void letters(QPainter& p, double size, const QString& text, const QColor& colour)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Four letters need a smaller font to fit the paper: at 32 "PXF" gets 8 pixels and "DPXF" 7,
    // as the fraction is cut off.
    font.setPixelSize(int(size * (text.size() > 3 ? 0.22 : 0.28)));
    p.setFont(font);
    p.setPen(colour.darker(150));
    p.drawText(QRectF(0, size * 0.22, size, size * 0.45), Qt::AlignCenter, text);
}

// Splits the area into equal cells, so both counts must be above zero. It leaves the painter
// without a pen; whoever draws an outline afterwards has to set one.
void patchGrid(QPainter& p, const QRectF& area, int columns, int rows)
{
    const QColor colours[] = {QColor(0, 174, 239), QColor(236, 0, 140), QColor(255, 220, 0), QColor(60, 60, 60),
                              QColor(220, 60, 40), QColor(40, 160, 70)};
    const double w = area.width() / columns;
    const double h = area.height() / rows;
    p.setPen(Qt::NoPen);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Six colours in reading order, then from the start again: a 3 x 2 grid shows each
            // once, and in a 3 x 3 grid the third row repeats the first.
            p.setBrush(colours[(r * columns + c) % 6]);
            // Half a pixel is kept free on each side, which leaves a gap of one pixel between
            // neighbours.
            p.drawRect(QRectF(area.left() + c * w + 0.5, area.top() + r * h + 0.5, w - 1, h - 1));
        }
}

// Fixed coordinates for a 16 x 16 picture. The halves put a one-pixel line on whole pixels: a line
// at 1.5 covers 1 to 2.
void screen(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(colour);
    p.drawRect(QRectF(1.5, 2.5, 13, 9));
    p.drawLine(QPointF(8, 11.5), QPointF(8, 13.5));
    p.drawLine(QPointF(5, 13.5), QPointF(11, 13.5));
}

void projector(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(180, 180, 190));
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 7), 2, 2);
    p.setBrush(QColor(90, 160, 230));
    // The lens ends at 14.5, flush with the right edge of the body, and is drawn over it.
    p.drawEllipse(QRectF(9.5, 6.5, 5, 5));
}

// A printer with its paper; the tree's printer icon adds the three ink dots.
void printer(QPainter& p, bool inks)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(250, 250, 250));
    // The paper comes first, so that the body, which starts at 5.5, covers its lower end at 6.5.
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 170, 175));
    // With ink dots the body is one pixel shorter and ends at 11.5, which leaves room for the dots
    // from 12.5 to 15.
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, inks ? 6 : 7), 1.5, 1.5);
    if (!inks)
        return;
    p.setPen(Qt::NoPen);
    const QColor rgb[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(rgb[i]);
        p.drawRect(QRectF(4 + i * 3, 12.5, 2.5, 2.5));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Text drawing needs the application object. It also takes Qt's own options out of argc and
    // argv, so open() sees what is left.
    QGuiApplication app(argc, argv);
    if (!g_art.open(argc, argv, "draw_asset_art <images folder>"))
        return 2;

    // One colour per subject, used for its tree icon and its drag picture alike: measure draws
    // both the curve and the MXF sheet.
    const QColor profile(120, 80, 200), patch(0, 150, 220), chart(230, 120, 0), measure(30, 160, 90),
        light(240, 190, 0), uv(150, 60, 220), settings(110, 110, 110), link(200, 40, 90);

    // Tree and info-pane icons (16 x 16).
    g_art.draw("Profile-icon-16x16.png", 16, 16, [&](QPainter& p) {
        // The colours turn around the centre, starting at the top. Red stands at both ends, so no
        // seam shows where the circle closes.
        QConicalGradient g(8, 8, 90);
        g.setColorAt(0, Qt::red);
        g.setColorAt(0.33, Qt::green);
        g.setColorAt(0.66, Qt::blue);
        g.setColorAt(1, Qt::red);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(g);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    });
    g_art.draw("Patchset-icon-16x16.png", 16, 16, [&](QPainter& p) { patchGrid(p, QRectF(1, 1, 14, 14), 3, 3); });
    g_art.draw("Testchart-icon-16x16.png", 16, 16, [&](QPainter& p) {
        sheet(p, 16, chart);
        // Drawn on the paper between 3 and 9 down, clear of the coloured band that starts at 11.8.
        patchGrid(p, QRectF(4, 3, 8, 6), 3, 2);
    });
    g_art.draw("Measurements-icon-16x16.png", 16, 16, [&](QPainter& p) {
        p.setPen(QPen(measure.darker(130), 1.5));
        p.drawLine(QPointF(2, 14), QPointF(14, 14));
        // Both axes start at (2, 14), since y grows downwards in the picture.
        p.drawLine(QPointF(2, 14), QPointF(2, 2));
        QPainterPath curve;
        curve.moveTo(3, 12);
        curve.cubicTo(6, 2, 9, 2, 14, 9);
        p.setPen(QPen(measure, 1.5));
        p.drawPath(curve);
    });
    g_art.draw("Lighting-Param-icon-16x16.png", 16, 16, [&](QPainter& p) {
        p.setPen(QPen(light.darker(160), 1));
        p.setBrush(light);
        p.drawEllipse(QRectF(3.5, 1.5, 9, 9));
        p.setBrush(QColor(120, 120, 120));
        // The base starts at 10.5, where the round bulb ends.
        p.drawRect(QRectF(5.5, 10.5, 5, 4));
    });
    g_art.draw("UV-settings-icon-16x16.png", 16, 16, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(uv);
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        f.setPixelSize(8);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("UV"));
    });
    g_art.draw("Profile-settings-icon-16x16.png", 16, 16, [&](QPainter& p) {
        p.setPen(QPen(settings.darker(150), 1));
        for (int i = 0; i < 3; ++i) {
            // Three sliders at heights 3.5, 8 and 12.5 with their knobs at 4, 8 and 12, so the
            // knobs form a diagonal; the middle one takes the profile colour.
            const double y = 3.5 + i * 4.5;
            p.drawLine(QPointF(2, y), QPointF(14, y));
            p.setBrush(i == 1 ? profile : settings);
            p.drawEllipse(QPointF(4.0 + i * 4.0, y), 2.0, 2.0);
        }
    });
    g_art.draw("Display-icon-16x16.png", 16, 16, [&](QPainter& p) { screen(p, QColor(90, 160, 230)); });
    g_art.draw("Projector-icon-16x16.png", 16, 16, projector);
    g_art.draw("Printer-RGB-icon-16x16.png", 16, 16, [](QPainter& p) { printer(p, true); });

    // Drag pictures (32 x 32; 16 x 16 for the tree's data kinds) with the kind's letters.
    struct Kind {
        const char* name;
        QColor colour;
    };
    const Kind kinds[] = {{"PXF", patch},     {"TXF", chart},     {"MXF", measure},  {"RXF", measure.darker(120)},
                          {"OXF", uv},        {"SXF", settings},  {"LXF", light},    {"PWXF", link},
                          {"DPXF", settings}, {"DPSF", settings}, {"DMXF", measure}, {"DWXF", link},
                          {"PPXF", settings}, {"PMXF", measure},  {"PPSF", settings}, {"PJXF", link}};
    for (const Kind& kind : kinds) {
        const QString text = QString::fromLatin1(kind.name);
        // The drawing function refers to the loop's variables, so it must run before draw()
        // returns.
        g_art.draw("DragIcons/" + text + "-Icon-32x32.png", 32, 32, [&](QPainter& p) {
            sheet(p, 32, kind.colour);
            letters(p, 32, text, kind.colour);
        });
    }
    // The smaller pictures are for these kinds alone. Each name must also stand in kinds, because
    // the pointer found below is used without a check.
    for (const char* name : {"DPXF", "DPSF", "DMXF", "PPXF", "PPSF", "PMXF", "RXF"}) {
        const Kind* kind = nullptr;
        for (const Kind& k : kinds)
            if (qstrcmp(k.name, name) == 0)
                kind = &k;
        // No letters here: at 16 the font would be 3 pixels high.
        g_art.draw("DragIcons/" + QString::fromLatin1(name) + "-Icon-16x16.png", 16, 16,
             [&](QPainter& p) { sheet(p, 16, kind->colour); });
    }
    g_art.draw("DragIcons/ICC_Profile-Icon-32x32.png", 32, 32, [&](QPainter& p) {
        sheet(p, 32, profile);
        letters(p, 32, QStringLiteral("ICC"), profile);
    });
    g_art.draw("DragIcons/MXF-Icon-48x48.png", 48, 48, [&](QPainter& p) {
        sheet(p, 48, measure);
        letters(p, 48, QStringLiteral("MXF"), measure);
    });
    g_art.draw("DragIcons/Drag-Badge-1-2-26x26.png", 26, 26, [&](QPainter& p) {
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(QColor(210, 40, 40));
        // The white pen is 2 wide and centred on the edge, so the ring reaches exactly from 0 to
        // 26.
        p.drawEllipse(QRectF(1, 1, 24, 24));
    });
    // The file name gives the height first; the picture is 36 wide and 26 high.
    g_art.draw("DragIcons/Drag-Badge-3-26x36.png", 36, 26, [&](QPainter& p) {
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(QColor(210, 40, 40));
        // The radius is half the height of 24, which makes both ends half circles.
        p.drawRoundedRect(QRectF(1, 1, 34, 24), 12, 12);
    });

    // The workflow selector's group icons.
    g_art.draw("LandingPage/Workflow-Folder-icon-16x16.png", 16, 16, [&](QPainter& p) {
        p.setPen(QPen(QColor(150, 110, 20), 1));
        p.setBrush(QColor(240, 200, 90));
        // The tab is the raised left part: the top edge runs at 3.5 up to x = 6.5, then slopes
        // down to 5.5.
        const QPainterPath folder = closedOutline({QPointF(1.5, 3.5), QPointF(6.5, 3.5), QPointF(8, 5.5),
                                                   QPointF(14.5, 5.5), QPointF(14.5, 13.5), QPointF(1.5, 13.5)});
        p.drawPath(folder);
    });
    g_art.draw("LandingPage/Display-icon-16x16.png", 16, 16, [&](QPainter& p) { screen(p, QColor(90, 160, 230)); });
    g_art.draw("LandingPage/Projector-icon-16x16.png", 16, 16, projector);
    // The selector's printer has no ink dots, unlike the tree's.
    g_art.draw("LandingPage/Printer-icon-16x16.png", 16, 16, [](QPainter& p) { printer(p, false); });

    // The selector's scroll bar: track, handle and the two end buttons (18 wide).
    g_art.draw("scroll-background-vertical.png", 18, 64, [&](QPainter& p) {
        // A strip 6 wide in the middle, with 6 left free on each side, running from edge to edge
        // without end caps.
        p.fillRect(QRectF(6, 0, 6, 64), QColor(200, 200, 205));
    });
    g_art.draw("scroll-selector-vertical.png", 18, 40, [&](QPainter& p) {
        p.setPen(QPen(QColor(90, 90, 95), 1));
        p.setBrush(QColor(150, 150, 158));
        // With its pen the handle covers 3 to 15, wider than the track on both sides.
        p.drawRoundedRect(QRectF(3.5, 0.5, 11, 39), 5, 5);
    });
    for (const bool bottom : {false, true}) {
        g_art.draw(bottom ? "scroll-button-bottom.png" : "scroll-button-top.png", 18, 28, [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(110, 110, 118));
            // As y grows downwards, the tip at 18 points down and the tip at 10 points up; the two
            // arrows mirror each other.
            p.drawPath(bottom ? closedOutline({QPointF(4, 10), QPointF(14, 10), QPointF(9, 18)})
                              : closedOutline({QPointF(4, 18), QPointF(14, 18), QPointF(9, 10)}));
        });
    }
    return 0;
}
