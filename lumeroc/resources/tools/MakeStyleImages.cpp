// Draws the images of the application style sheet and of the edition (splash, logo, warning icon):
//   MakeStyleImages <resources folder>
// Every image the style sheet names (url(:/...)) is drawn at the size its file name carries (or
// the size its kind needs), in a look chosen by its kind and state words; a run rewrites them all.
// Not part of the build: the images are committed, this program is how they were made.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QSet>

namespace {

// Reads the first pair of numbers joined by an x in the whole name, folders included, so a name
// with 275x60 in it gives 275 by 60. Only a name without such a pair goes to the table, and one
// the table does not know gets 16 x 16.
QSize sizeFor(const QString& name)
{
    const QRegularExpressionMatch m = QRegularExpression("(\\d+)x(\\d+)").match(name);
    if (m.hasMatch())
        return QSize(m.captured(1).toInt(), m.captured(2).toInt());
    // The first word found in the name wins, so a longer word has to stand before a shorter one it
    // contains: wizard_button_bg comes before wizard_, which would otherwise give it 24 x 24
    // instead of 64 x 40. The comparison is case-sensitive.
    const struct { const char* word; int w, h; } defaults[] = {
        {"Combobox", 24, 20}, {"editbox.png", 20, 20}, {"Divider", 400, 6}, {"ButtonEnabledBL", 4, 22},
        {"1Pix", 1, 16}, {"borders", 12, 16}, {"Slider.png", 13, 15}, {"tree_", 9, 9}, {"Plus", 22, 22},
        {"Minus", 22, 22}, {"titlebar_slice", 4, 28}, {"lockButtonImage", 16, 16}, {"edit_center", 4, 20},
        {"edit_left", 12, 20}, {"edit_right", 12, 20}, {"wizard_button_bg", 64, 40}, {"wizard_", 24, 24},
    };
    for (const auto& d : defaults)
        if (name.contains(QLatin1String(d.word)))
            return QSize(d.w, d.h);
    return QSize(16, 16);
}

enum State { Normal, Hot, Pressed, Disabled };

// The order of the tests decides between several state words: a name with both "disable" and
// "pushed" counts as disabled. Check boxes and radio buttons that are pushed skip Pressed and end
// up as Hot, since the next test looks for "pushed" as well. A name with none of the words is
// Normal.
State stateOf(const QString& name)
{
    const QString n = name.toLower();
    if (n.contains("disable"))
        return Disabled;
    if (n.contains("pushed") && !n.contains("checkbox") && !n.contains("radio"))
        return Pressed;
    if (n.contains("pushed") || n.contains("selected") || n.contains("lighted") || n.contains("mouseover")
        || n.contains("highlighted") || n.contains("high-") || n.contains("push-"))
        return Hot;
    return Normal;
}

// Shifts a grey level by state. Hot rises most in blue, which gives it a cool tint, and Pressed
// sinks least in blue: 110 becomes (150, 158, 174) when hot, (80, 80, 88) when pressed and an even
// 70 when disabled.
QColor tone(State s, int normal)
{
    switch (s) {
    case Hot: return QColor(normal + 40, normal + 48, normal + 64);
    case Pressed: return QColor(normal - 30, normal - 30, normal - 22);
    case Disabled: return QColor(normal - 40, normal - 40, normal - 40);
    default: return QColor(normal, normal, normal);
    }
}

void button(QPainter& p, const QRect& r, State s, int radius)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    const QColor base = tone(s, 110);
    g.setColorAt(0, base.lighter(140));
    g.setColorAt(0.5, base);
    g.setColorAt(1, base.darker(140));
    p.setPen(QPen(s == Disabled ? QColor(70, 70, 70) : QColor(20, 20, 20), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// Points down or to the right only; a caller that needs left mirrors the painter first. It leaves
// the painter without a pen and with c as its brush, so whatever is drawn afterwards has to set
// its own. In a 10 x 10 rectangle the downward one has its base at y = 2.5 and its tip at 8.5.
void triangle(QPainter& p, const QRectF& r, bool down, const QColor& c)
{
    QPainterPath path;
    if (down) {
        path.moveTo(r.left(), r.top() + r.height() * 0.25);
        path.lineTo(r.right(), r.top() + r.height() * 0.25);
        path.lineTo(r.center().x(), r.bottom() - r.height() * 0.15);
    } else {
        path.moveTo(r.left() + r.width() * 0.25, r.top());
        path.lineTo(r.right() - r.width() * 0.15, r.center().y());
        path.lineTo(r.left() + r.width() * 0.25, r.bottom());
    }
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

// Size and state come from the whole name, but the kind comes from how the last path segment
// begins. The branches are tried in order and a name that matches none becomes a plain button, so
// a new kind needs its own branch, and a size in sizeFor if its name carries none.
QImage draw(const QString& name)
{
    const QSize size = sizeFor(name);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Many kinds leave some of them untouched, such as the
    // corners, so they have to be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r(QPoint(0, 0), size);
    const State s = stateOf(name);
    const QString file = name.section('/', -1);
    const bool checked = file.contains("checked");
    if (file.startsWith("Checkbox")) {
        p.setPen(QPen(s == Disabled ? QColor(90, 90, 90) : QColor(20, 20, 20), 1));
        p.setBrush(s == Disabled ? QColor(120, 120, 120) : s == Hot ? QColor(235, 240, 250) : QColor(215, 215, 215));
        p.drawRoundedRect(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
        if (checked) {
            p.setPen(QPen(s == Disabled ? QColor(80, 80, 80) : QColor(30, 60, 140), 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12, 4.5)}));
        }
    } else if (file.startsWith("Radio")) {
        p.setPen(QPen(s == Disabled ? QColor(90, 90, 90) : QColor(20, 20, 20), 1));
        p.setBrush(s == Disabled ? QColor(120, 120, 120) : s == Hot ? QColor(235, 240, 250) : QColor(215, 215, 215));
        p.drawEllipse(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5));
        if (checked) {
            p.setPen(Qt::NoPen);
            p.setBrush(s == Disabled ? QColor(80, 80, 80) : QColor(30, 60, 140));
            p.drawEllipse(QRectF(r).adjusted(5, 5, -5, -5));
        }
    } else if (file.startsWith("Down-Triangle")) {
        triangle(p, QRectF(r).adjusted(1, 1, -1, -1), true, s == Disabled ? QColor(110, 110, 110) : Qt::white);
    } else if (file.startsWith("tree_")) {
        const QColor c = file.contains("workflow") ? QColor(220, 220, 220) : QColor(40, 40, 40);
        triangle(p, QRectF(r).adjusted(1, 1, -1, -1), file.contains("open"), c);
    } else if (file.startsWith("editbox") || file.startsWith("edit_")) {
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.setBrush(QColor(45, 45, 45));
        // The middle piece gets an x radius of 0, which means square corners, so that it can meet
        // its neighbours without a notch.
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), file.startsWith("edit_c") ? 0 : 3, 3);
        if (file.startsWith("edit_left") || file.startsWith("edit_right"))
            triangle(p, QRectF(r).adjusted(3, 5, -3, -5), false, QColor(200, 200, 200));
    } else if (file.startsWith("Divider")) {
        p.fillRect(QRect(0, 2, r.width(), 1), QColor(40, 40, 40));
        p.fillRect(QRect(0, 3, r.width(), 1), QColor(130, 130, 130));
    } else if (file.startsWith("1Pix")) {
        p.fillRect(QRect(0, 6, r.width(), 4), tone(s, 40));
    } else if (file.startsWith("borders")) {
        p.setPen(Qt::NoPen);
        p.setBrush(tone(s, 40));
        // The same rows 6 to 9 and the same tone as in the 1Pix branch, so that the rounded piece
        // lines up with the straight one; move both together.
        p.drawRoundedRect(QRectF(0, 6, r.width(), 4), 2, 2);
    } else if (file.startsWith("Slider")) {
        QLinearGradient g(0, 0, 0, r.height());
        g.setColorAt(0, tone(s, 220));
        g.setColorAt(1, tone(s, 150));
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.setBrush(g);
        QPainterPath path;
        path.moveTo(1, 1);
        path.lineTo(r.width() - 1, 1);
        path.lineTo(r.width() - 1, r.height() * 0.6);
        path.lineTo(r.width() / 2.0, r.height() - 1);
        path.lineTo(1, r.height() * 0.6);
        path.closeSubpath();
        p.drawPath(path);
    } else if (file.startsWith("Plus") || file.startsWith("Minus")) {
        button(p, r.adjusted(2, 2, -2, -2), s, 4);
        p.setPen(QPen(s == Disabled ? QColor(140, 140, 140) : Qt::white, 2));
        // Both signs share this bar and Plus adds the upright one. At 22 px it runs from 7 to 15
        // at y = 11. Dividing by 2.0 keeps the half pixel of odd sizes.
        p.drawLine(QPointF(7, r.height() / 2.0), QPointF(r.width() - 7, r.height() / 2.0));
        if (file.startsWith("Plus"))
            p.drawLine(QPointF(r.width() / 2.0, 7), QPointF(r.width() / 2.0, r.height() - 7));
    } else if (file.startsWith("titlebar") || file.startsWith("ButtonEnabledBL") || file.startsWith("asset_title")) {
        QLinearGradient g(0, 0, 0, r.height());
        g.setColorAt(0, QColor(96, 96, 104));
        g.setColorAt(0.5, QColor(52, 52, 58));
        g.setColorAt(1, QColor(24, 24, 26));
        p.fillRect(r, g);
    } else if (file.startsWith("lockButton")) {
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(4, 1.5, 8, 9), 0, 180 * 16);
        p.setBrush(QColor(220, 220, 220));
        p.drawRoundedRect(QRectF(2.5, 7, 11, 8), 1.5, 1.5);
    } else if (file.startsWith("refresh")) {
        button(p, r, s, 3);
        p.setPen(QPen(Qt::white, 1.6));
        p.drawArc(QRectF(r.width() / 2.0 - 5, 3, 10, 10), 30 * 16, 280 * 16);
    } else if (file.startsWith("wizard_") && !file.startsWith("wizard_button")) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QRectF b = QRectF(r).adjusted(3, 3, -3, -3);
        if (file.contains("home")) {
            QPainterPath house;
            house.moveTo(b.center().x(), b.top());
            house.lineTo(b.right(), b.center().y());
            house.lineTo(b.right() - 3, b.center().y());
            house.lineTo(b.right() - 3, b.bottom());
            house.lineTo(b.left() + 3, b.bottom());
            house.lineTo(b.left() + 3, b.center().y());
            house.lineTo(b.left(), b.center().y());
            house.closeSubpath();
            p.drawPath(house);
        } else {
            // Without "back" in the name this stays the identity. With it, x becomes width - x: at
            // 24 px, x = 3 goes to 21 and the arrow points left.
            QTransform flip;
            if (file.contains("back"))
                flip = QTransform(-1, 0, 0, 1, r.width(), 0);
            p.setTransform(flip);
            triangle(p, b, false, Qt::white);
        }
    } else {
        // Buttons of every other kind: Combobox, bar buttons, selectors, switches, wizard backgrounds.
        const int radius = file.startsWith("Combobox") ? 4 : qMin(6, r.height() / 3);
        button(p, r, s, radius);
    }
    return image;
}

QImage splash()
{
    QImage image(560, 320, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 320);
    g.setColorAt(0, QColor(58, 60, 68));
    g.setColorAt(1, QColor(18, 18, 22));
    p.fillRect(image.rect(), g);
    // A chromaticity-like triangle of the three primaries.
    const QPointF red(430, 205), green(380, 60), blue(330, 235);
    QPainterPath gamut;
    gamut.moveTo(red);
    gamut.lineTo(green);
    gamut.lineTo(blue);
    gamut.closeSubpath();
    QRadialGradient wash(QPointF(385, 170), 110);
    wash.setColorAt(0, QColor(255, 255, 255, 230));
    wash.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    for (const auto& corner : {std::make_pair(red, QColor(230, 40, 40)), std::make_pair(green, QColor(40, 200, 70)),
                               std::make_pair(blue, QColor(40, 80, 230))}) {
        // Each corner's colour thins out to alpha 0 over 150 px, and the three are laid over one
        // another within the same triangle, so they blend in the middle. A corner painted later
        // lies over the earlier ones.
        QRadialGradient spot(corner.first, 150);
        spot.setColorAt(0, corner.second);
        spot.setColorAt(1, QColor(corner.second.red(), corner.second.green(), corner.second.blue(), 0));
        p.setBrush(spot);
        p.drawPath(gamut);
    }
    p.setBrush(wash);
    p.drawPath(gamut);
    p.setPen(QPen(QColor(255, 255, 255, 160), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(gamut);
    QFont title("DejaVu Sans", 30, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(36, 90, 300, 50), Qt::AlignLeft | Qt::AlignVCenter, "Lumeroc");
    QFont sub("DejaVu Sans", 15);
    p.setFont(sub);
    p.setPen(QColor(200, 205, 215));
    p.drawText(QRectF(38, 138, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, "Display");
    p.setFont(QFont("DejaVu Sans", 8));
    p.setPen(QColor(150, 150, 160));
    p.drawText(QRectF(38, 172, 280, 20), Qt::AlignLeft | Qt::AlignVCenter, "Colour management for your screens");
    return image;
}

// The mark of the logo: a display whose screen shows the spectrum, with a measuring puck hung
// over its top edge.
void logoMark(QPainter& p)
{
    const QRectF bezel(4, 9, 50, 34);
    p.setPen(QPen(QColor(205, 205, 210), 1.2));
    p.setBrush(QColor(36, 36, 42));
    p.drawRoundedRect(bezel, 4, 4);
    const QRectF screen = bezel.adjusted(4, 4, -4, -4);
    QLinearGradient spectrum(screen.topLeft(), screen.topRight());
    const QColor hues[] = {QColor(220, 40, 40), QColor(240, 200, 30), QColor(50, 190, 70), QColor(40, 170, 230),
                           QColor(70, 70, 220), QColor(200, 50, 200)};
    for (int i = 0; i < 6; ++i)
        spectrum.setColorAt(i / 5.0, hues[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(spectrum);
    p.drawRect(screen);
    // Laid over the hues: white fades out at 45 percent of the height, then black grows towards
    // the bottom, so the screen shows each hue from pale to dark.
    QLinearGradient shade(screen.topLeft(), screen.bottomLeft());
    shade.setColorAt(0, QColor(255, 255, 255, 150));
    shade.setColorAt(0.45, QColor(255, 255, 255, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 170));
    p.setBrush(shade);
    p.drawRect(screen);
    p.setBrush(QColor(205, 205, 210));
    p.drawRect(QRectF(25, 43, 8, 6));                // stand
    p.drawRoundedRect(QRectF(17, 48, 24, 3), 1.5, 1.5);
    p.setPen(QPen(QColor(235, 235, 238), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    // The cable begins inside the puck, whose top is at 24 - 7.5 = 16.5. The puck is drawn
    // afterwards and hides that end.
    cable.moveTo(38, 18);
    cable.cubicTo(38, 8, 44, 4, 52, 5);
    p.drawPath(cable);
    QRadialGradient puck(QPointF(36, 21), 9);
    puck.setColorAt(0, QColor(250, 250, 252));
    puck.setColorAt(1, QColor(150, 152, 160));
    p.setPen(QPen(QColor(30, 30, 34), 1));
    p.setBrush(puck);
    p.drawEllipse(QPointF(38, 24), 7.5, 7.5);
    p.setBrush(QColor(60, 62, 70));
    p.drawEllipse(QPointF(38, 24), 3, 3);
}

QImage logo()
{
    QImage image(275, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    logoMark(p);
    // The whole name must fit beside the mark: the largest bold size up to 30 px that fits.
    const QString name = QStringLiteral("Lumeroc Display");
    // Starts at 62, clear of the mark, and ends at 267, which keeps 8 px free to the right of the
    // right-aligned name.
    const QRectF box(62, 0, 205, 60);
    QFont font("DejaVu Sans");
    font.setBold(true);
    // If even 9 px is too wide, the loop ends with 9 set, so the font has a pixel size in either
    // case.
    for (int px = 30; px > 8; --px) {
        font.setPixelSize(px);
        if (QFontMetricsF(font).horizontalAdvance(name) <= box.width())
            break;
    }
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, name);
    return image;
}

// Creates missing folders first, as QImage does not. The format is given by name, so the data is
// PNG whatever the file's ending. A failure comes back as false and is counted by main.
bool save(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    return image.save(path, "PNG");
}

} // namespace

// Exit codes: 2 without a folder argument, 1 when the style sheet cannot be opened or an image
// could not be saved, else 0.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir resources(QString::fromLocal8Bit(argv[1]));
    QFile sheet(resources.filePath("stylesheet.qss"));
    if (!sheet.open(QIODevice::ReadOnly))
        return 1;
    // A set, because the sheet may name one image in several rules and it needs drawing only once.
    // Its order is not fixed, which does not matter as no image depends on another.
    QSet<QString> names;
    // Takes what stands between ":/" and the next ")": url(:/a/b.png) gives a/b.png. The resource
    // path is then used as a path below the folder, so the two have to agree.
    auto it = QRegularExpression("url\\(:/([^)]+)\\)").globalMatch(QString::fromLatin1(sheet.readAll()));
    while (it.hasNext())
        names.insert(it.next().captured(1));
    int failures = 0;
    // A failed save is counted and the run goes on, so one bad path does not keep the other images
    // from being written.
    for (const QString& name : names)
        failures += save(draw(name), resources.filePath(name)) ? 0 : 1;
    failures += save(splash(), resources.filePath("Lumeroc/Quorlen_Splash.png")) ? 0 : 1;
    failures += save(logo(), resources.filePath("Lumeroc/Quorlen-Logo-275x60.png")) ? 0 : 1;
    return failures == 0 ? 0 : 1;
}
