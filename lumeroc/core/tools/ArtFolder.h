#pragma once

// What the programs that draw the committed pictures share (tools/Draw*Art.cpp of the folders, run
// by hand): the folder named on the command line, a picture drawn on a transparent sheet and
// written there as PNG, and the closed outline of a few corner points.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <cstdio>
#include <functional>
#include <initializer_list>

class ArtFolder
{
public:
    // The hints every picture is painted with (antialiasing; text antialiasing where a tool asks).
    explicit ArtFolder(QPainter::RenderHints hints = QPainter::Antialiasing)
        : m_hints(hints)
    {}

    // Takes the folder from the first argument, else from `fallback` where the tool has one; without
    // either prints the usage ("<program> <folder>") and answers false.
    bool open(int argc, char** argv, const char* usage, const QString& fallback = QString())
    {
        if (argc < 2 && fallback.isEmpty()) {
            std::fprintf(stderr, "usage: %s\n", usage);
            return false;
        }
        m_root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : fallback;
        return true;
    }

    // Paints a w x h picture, transparent where nothing is drawn, and writes it as PNG at `path`
    // below the folder (its own folders made when missing). False, said on stderr, when it could
    // not be written.
    bool draw(const QString& path, int w, int h, const std::function<void(QPainter&)>& paint)
    {
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHints(m_hints, true);
        paint(p);
        p.end();
        const QString file = m_root + "/" + path;
        QDir().mkpath(QFileInfo(file).absolutePath());
        const bool written = image.save(file, "PNG");
        if (!written) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            m_ok = false;
        }
        return written;
    }

    // Every picture so far written.
    bool ok() const { return m_ok; }

private:
    QPainter::RenderHints m_hints;
    QString m_root;
    bool m_ok = true;
};

// The closed outline through the points in their order (a triangle, an arrow).
inline QPainterPath closedOutline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    path.closeSubpath();
    return path;
}
