/*
 * Puts display profiles and their video LUTs into effect through the colour engine, and reads
 * tables back from profiles and displays. Installing has a fixed order: the engine activates the
 * profile first, then the profile's metadata decides whether its tables are extracted and sent to
 * the display. Private helpers do the extraction and the loading for several of the public
 * functions, and report a failure as false with an optional text. No state is kept here between
 * calls; the outcome of an engine call is read from a status variable that starts at -1.
 */
#include "DisplayProfileUtil.h"
#include "LogLocation.h"

#include "BridgeLog.h"
#include "CorvexString.h"
#include "DisplayProfile.h"

#include "CorvexDisplays.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>
#include <new>
#include <vector>

namespace DisplayProfileUtil {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("DisplayProfileUtil", text);
}

// QFileInfo follows symbolic links, so a link to a regular file passes, while a folder or a
// dangling link does not.
bool isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Copies exactly kLutEntries values without knowing how many the array holds, so a caller must
// have checked the engine's count first. It also drops the old contents of luts, which is why it
// is called only once nothing else can fail.
void assign(QVector<unsigned short>& luts, const uint16_t* values)
{
    luts.clear();
    luts.reserve(kLutEntries);
    for (int i = 0; i < kLutEntries; ++i)
        luts.append(values[i]);
}

// Hands the text of a failure to a caller that asked for it; false, for the caller to return.
bool failWith(QString* reason, const QString& failure)
{
    if (reason)
        *reason = failure;
    return false;
}

bool extractLutsOf(const QString& profilePath, QVector<unsigned short>& luts, QString* reason)
{
    if (!isFile(profilePath))
        return failWith(reason, QStringLiteral("%1 is not a file").arg(profilePath));
    CorvexString path(profilePath);
    uint16_t buffer[kLutEntries];
    int count = 0;
    int status = -1;
    KvProfileExtractLutData(path.uniString(), buffer, &count, &status);
    if (status != CX_SUCCESS)
        return failWith(reason, BridgeLog::engineFailure(status));
    // A successful status is not enough. With a count of 256, for example, assign would go on to
    // copy 512 values of the buffer that the count does not cover.
    if (count != kLutEntries)
        return failWith(reason,
                        QStringLiteral("%1 holds %2 video LUT entries, not %3")
                            .arg(profilePath, QString::number(count), QString::number(kLutEntries)));
    assign(luts, buffer);
    return true;
}

bool setLutsOf(int displayIndex, const QVector<unsigned short>& luts, QString* reason)
{
    // Exactly one set: fewer values would make the engine read past the vector, more are not a
    // set it knows how to lay out.
    if (luts.size() != kLutEntries)
        return failWith(reason,
                        QStringLiteral("a video LUT set of %1 entries, not %2").arg(luts.size()).arg(kLutEntries));
    int status = -1;
    KvSetLUTs(displayIndex, luts.constData(), luts.size(), &status);
    if (status != CX_SUCCESS)
        return failWith(reason, BridgeLog::engineFailure(status));
    return true;
}

// True means either that the tables were loaded or that there were none to load: a profile that
// does not open, or whose CreatorApp entry differs, leaves the display's tables as they are.
bool loadProfileLuts(const QString& profilePath, int displayIndex, QString* reason)
{
    {
        // The inner scope destroys the Profile, and with it the engine reference, before the
        // tables are read from the same path. The open has to come first because the metadata is
        // read through that reference.
        DisplayProfile profile;
        if (!profile.open(profilePath) ||
            !profile.metadataValueEquals(QStringLiteral("CreatorApp"), QStringLiteral("Quorlen")))
            return true;   // not made by this suite: installed without its tables
    }
    QVector<unsigned short> luts;
    // A failed extraction stops here, so the empty vector is not sent on, and reason holds the
    // text of the step that failed.
    return extractLutsOf(profilePath, luts, reason) && setLutsOf(displayIndex, luts, reason);
}

} // namespace

bool installDisplayProfile(const QString& profilePath, int displayIndex, QString& message)
{
    message.clear();
    if (profilePath.isEmpty())
        return true;
    if (!isFile(profilePath)) {
        message = tr("Error trying to install profile %1. File does not exist.").arg(profilePath);
        return false;
    }
    KvUniStringRef path = qStringToUniString(profilePath);
    if (!path) {
        message = tr("Failed to create string ref for : %1.").arg(profilePath);
        return false;
    }
    int status = -1;
    KvInstallActivateDisplayProfile(path, displayIndex, &status);
    // Released before the status is looked at, so that the success and failure paths both free the
    // string.
    KvUniStringRelease(path);
    if (status != CX_SUCCESS) {
        // The engine says why (the file it could not write into the colour folder and the cause).
        message = BridgeLog::withEngineFailure(tr("Failed to install profile: %1 on display index: %2. Error Code: %3")
                                                   .arg(profilePath)
                                                   .arg(displayIndex)
                                                   .arg(status),
                                               status);
        return false;
    }
    // The profile is already installed and active at this point; a failure with the tables makes
    // the result false but does not undo the installation.
    QString reason;
    if (!loadProfileLuts(profilePath, displayIndex, &reason)) {
        message = tr("Failed to set Luts from profile: %1").arg(profilePath) + QStringLiteral(" (%1)").arg(reason);
        return false;
    }
    return true;
}

bool uninstallDisplayProfile(const QString& profilePath)
{
    KvUniStringRef path = qStringToUniString(profilePath);
    if (!path)
        return false;
    int status = -1;
    KvUninstallDisplayProfile(path, &status);
    KvUniStringRelease(path);
    return status == CX_SUCCESS;
}

bool setDisplayLutsFromProfile(const QString& profilePath, int displayIndex)
{
    return loadProfileLuts(profilePath, displayIndex, nullptr);
}

bool extractDisplayLuts(const QString& profilePath, QVector<unsigned short>& luts)
{
    if (!isFile(profilePath))
        return false;
    CorvexString path(profilePath);
    int status = -1;
    int count = 0;
    // The null buffer asks for the number of entries only, so memory is allocated and data fetched
    // just when there are exactly 768. The count is tested again after the second call, which
    // receives the same variable.
    KvProfileExtractDisplayLutData(path.uniString(), nullptr, &count, &status);
    if (status != CX_SUCCESS || count != kLutEntries)
        return false;
    try {
        std::vector<uint16_t> buffer(static_cast<std::size_t>(kLutEntries));
        KvProfileExtractDisplayLutData(path.uniString(), buffer.data(), &count, &status);
        if (status != CX_SUCCESS || count != kLutEntries)
            return false;
        assign(luts, buffer.data());
        return true;
    } catch (const std::bad_alloc& e) {
        BridgeLog::error(BridgeLog::display(), LOG_HERE,
                         QStringLiteral("DisplayProfileUtil::extractDisplayLuts(): new rgbLutArray failed (%1).")
                             .arg(QString::fromLocal8Bit(e.what())));
        return false;
    }
}

bool extractLuts(const QString& profilePath, QVector<unsigned short>& luts)
{
    return extractLutsOf(profilePath, luts, nullptr);
}

bool setLuts(int displayIndex, const QVector<unsigned short>& luts, QString* reason)
{
    return setLutsOf(displayIndex, luts, reason);
}

bool setLinearLuts(int displayIndex)
{
    int status = -1;
    KvSetLinearLUTs(displayIndex, &status);
    return status == CX_SUCCESS;
}

// Accepts any positive count the engine reports. A display that gives 1024 values yields a vector
// of 1024, which setLuts would refuse.
QVector<unsigned short> currentLuts(int displayIndex)
{
    uint16_t* values = nullptr;
    int count = 0;
    int status = -1;
    KvGetCurrentLUTs(displayIndex, &values, &count, &status);
    QVector<unsigned short> luts;
    if (status != CX_SUCCESS || count <= 0 || !values)
        return luts;
    luts.reserve(count);
    for (int i = 0; i < count; ++i)
        luts.append(values[i]);
    return luts;
}

} // namespace DisplayProfileUtil
