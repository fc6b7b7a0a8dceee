/*
 * Holds one colour-engine link handle, which open acquires, the getters read and close gives back.
 * While no handle is held, the colour-space getters return fixed values and the array readers log
 * and return false. Arrays are copied into the caller's lists, so the results do not depend on the
 * handle afterwards.
 */
#include "LinkProfileReader.h"
#include "LogLocation.h"

#include "LinkLog.h"

#include <QFileInfo>


LinkProfileReader::~LinkProfileReader()
{
    close();
}

bool LinkProfileReader::open(const QString& path)
{
    // Tested before close, so a path that is no regular file leaves an already open link in place.
    if (!QFileInfo(path).isFile())
        return false;
    close();
    int status = 0;
    KvUniStringRef file = KvUniStringCreateWithUTF8(path.toUtf8().constData(), &status);
    m_link = file ? KvLinkOpen(file, &status) : nullptr;
    // The engine string is created here and needed just for the open call, so it is released
    // whether or not that succeeded.
    if (file)
        KvUniStringRelease(file);
    if (status == 0 && m_link)
        return true;
    linkLogError(LOG_HERE, QStringLiteral("Failed to open the link profile. Error code: %1").arg(status));
    m_link = nullptr;
    return false;
}

int LinkProfileReader::inputColorSpace() const
{
    int status = 0;
    return m_link ? KvGetLinkInputColorSpace(m_link, &status) : 29;
}

int LinkProfileReader::outputColorSpace() const
{
    int status = 0;
    return m_link ? KvGetLinkOutputColorSpace(m_link, &status) : 29;
}

int LinkProfileReader::inputChannelKind() const
{
    const int space = inputColorSpace();
    return space == KV_CS_RGB ? 3 : space == KV_CS_CMYK ? 4 : -1;
}

int LinkProfileReader::outputChannelKind() const
{
    return outputColorSpace() == KV_CS_CMYK ? 4 : -1;
}

bool LinkProfileReader::inputCurve(QList<double>& values) const
{
    if (!m_link) {
        linkLogError(LOG_HERE, QStringLiteral("Link profile is not open."));
        return false;
    }
    double* array = nullptr;
    int count = 0, status = 0;
    KvGetLinkInputCurve(m_link, &array, &count, &status);
    // An empty curve is valid: count 0 with a null array passes and yields an empty list. On
    // failure the caller's list is untouched.
    if (status != 0 || (count > 0 && !array)) {
        linkLogError(LOG_HERE, QStringLiteral("Failed to read the input curve. Error code: %1").arg(status));
        return false;
    }
    values.clear();
    for (int i = 0; i < count; ++i)
        values.append(array[i]);
    return true;
}

bool LinkProfileReader::renderedTable(QList<double>& values, int& gridPoints) const
{
    if (!m_link) {
        linkLogError(LOG_HERE, QStringLiteral("Link profile is not open."));
        return false;
    }
    double* array = nullptr;
    int count = 0, points = 0, status = 0;
    KvGetLinkRenderedData(m_link, &array, &count, &points, &status);
    if (status != 0 || (count > 0 && !array)) {
        linkLogError(LOG_HERE, QStringLiteral("Failed to read the look up table. Error code: %1").arg(status));
        return false;
    }
    values.clear();
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values.append(array[i]);
    // Written on success alone, like the list, so a failed read leaves both outputs as they were.
    gridPoints = points;
    return true;
}

bool LinkProfileReader::close()
{
    if (!m_link)
        return true;
    int status = 0;
    KvLinkClose(m_link, &status);
    // Cleared even when the engine reports an error, so a second close finds nothing and returns
    // true.
    m_link = nullptr;
    return status == 0;
}

// The next file of a unity batch defines its own.
