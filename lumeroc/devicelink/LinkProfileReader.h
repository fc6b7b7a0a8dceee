#pragma once

#include "CorvexLink.h"

#include <QList>
#include <QObject>
#include <QString>

// A built device-link profile opened with the colour engine: its input and output colour spaces, its
// input curves and its rendered table, for code that turns a link into other formats.
class LinkProfileReader : public QObject
{
public:
    LinkProfileReader() = default;
    ~LinkProfileReader() override;

    // False for a missing file (nothing logged) or one the engine does not open as a link (logged).
    bool open(const QString& path);
    // Engine colour-space codes, 29 without an open link.
    int inputColorSpace() const;
    int outputColorSpace() const;
    // 3 for RGB input, 4 for CMYK input, else -1; 4 for CMYK output, else -1.
    int inputChannelKind() const;
    int outputChannelKind() const;
    bool inputCurve(QList<double>& values) const;
    bool renderedTable(QList<double>& values, int& gridPoints) const;
    bool close();

private:
    KvLinkRef m_link = nullptr;
};
