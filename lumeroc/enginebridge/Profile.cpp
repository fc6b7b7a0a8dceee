/*
 * Opens an ICC profile through the engine and caches what is read from it. The metadata is read
 * through the reference that open makes, while the CxF3 data needs only the path. Each has its own
 * loaded flag, which is set after a successful read and spares later ones; a failed read leaves it
 * unset, so the next call tries again. The engine objects held here are released in close or in
 * the destructor.
 */
#include "Profile.h"
#include "LogLocation.h"

#include "BridgeLog.h"
#include "CorvexString.h"
#include "CorvexUtilities.h"
#include "EngineHandle.h"


Profile::Profile() = default;

Profile::~Profile()
{
    // A virtual call in a destructor reaches Profile's own close. The CxF3 stream is closed
    // separately because it survives close and is reused for the next document.
    close();
    int status = CX_FAILURE;
    if (m_cxf)
        KvCxf3CloseStream(m_cxf, &status);
}

bool Profile::open(const QString& path)
{
    // Opening the same path again keeps the metadata, merged entries included, and the parsed CxF3
    // data. For another path m_cxf itself stays, and the cleared flag makes loadCxf read into it
    // again.
    if (path != m_path) {
        m_metadata.clear();
        m_metadataLoaded = false;
        m_cxfLoaded = false;
    }
    m_path = path;
    close();
    CorvexString text(path);
    int status = CX_FAILURE;
    m_profileRef = KvProfileFromPathCreate(text.uniString(), &status);
    if (status != CX_SUCCESS) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         BridgeLog::withEngineFailure(QStringLiteral("Failed to open profile: %1").arg(path), status));
        // With the reference reset, non-null means open. m_path stays set even so, and loadCxf can
        // still use it.
        KvProfileRelease(m_profileRef);
        m_profileRef = nullptr;
    }
    return m_profileRef != nullptr;
}

void Profile::close()
{
    KvProfileRelease(m_profileRef);
    m_profileRef = nullptr;
    KvProfileParamsRelease(m_displayParams);
    m_displayParams = nullptr;
}

void Profile::loadMetadata()
{
    if (m_metadataLoaded)
        return;
    if (!m_profileRef) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Profile reference is NULL. Profile needs to be open'd first. Profilename: %1").arg(m_path));
        return;
    }
    int status = CX_FAILURE;
    EngineHandle<KvNameValueMapRef> map = holdHandle(KvProfileGetMetaDataMap(m_profileRef, &status), KvNameValueMapRelease);
    if (status != CX_SUCCESS || !map)
        return;
    QMap<QString, QString> entries;
    if (CorvexUtilities::readNameValueEntries(map.get(), entries) < 1)
        return;
    // Entries of the file replace those merged earlier under the same key. Entries merged after a
    // successful load stay, as the flag keeps the file from being read again.
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        m_metadata.insert(it.key(), it.value());
    m_metadataLoaded = true;
}

// Without an open profile loadMetadata logs an error, but the lookup still runs over entries set
// by mergeMetadata. The key must match exactly, case included.
bool Profile::metadataValueEquals(const QString& key, const QString& value)
{
    loadMetadata();
    const auto found = m_metadata.constFind(key);
    return found != m_metadata.constEnd() && found.value().compare(value, Qt::CaseInsensitive) == 0;
}

void Profile::mergeMetadata(const QMap<QString, QString>& entries)
{
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        m_metadata.insert(it.key(), it.value());
}

QMap<QString, QString> Profile::metadata() const
{
    return m_metadata;
}

KvProfileParamsRef Profile::displayParams() const
{
    return m_displayParams;
}

KvProfileRef Profile::profileRef() const
{
    return m_profileRef;
}

bool Profile::colorSpace(int& code) const
{
    if (!m_profileRef) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Profile needs to be open before reading colorspace %1.").arg(m_path));
        return false;
    }
    int status = CX_FAILURE;
    const int space = KvProfileGetColorSpace(m_profileRef, &status);
    if (status != CX_SUCCESS) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("KvProfileGetColorSpace() failed. Error = %1.").arg(status));
        return false;
    }
    // Written only on success, so the caller's value survives a failure.
    code = space;
    return true;
}

QString Profile::path() const
{
    return m_path;
}

bool Profile::usesCIECAM02()
{
    return false;
}

bool Profile::ambientLux(double&)
{
    return false;
}

bool Profile::loadCxf()
{
    if (m_cxfLoaded)
        return true;
    if (m_path.isEmpty()) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Profile reference is NULL: %1").arg(m_path));
        return false;
    }
    CorvexString path(m_path);
    int status = CX_FAILURE;
    EngineHandle<KvUniStringRef> text = holdHandle(KvProfileGetCxfDataBuffer(path.uniString(), &status), KvUniStringRelease);
    if (status != CX_SUCCESS || !text) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         BridgeLog::withEngineFailure(QStringLiteral("Failed to read Cxf from profile : %1").arg(m_path),
                                                      status));
        return false;
    }
    // A named local, because the parser is given a bare pointer into these bytes.
    const QByteArray utf8 = uniStringToQString(text.get()).toUtf8();
    if (!m_cxf)
        m_cxf = KvCxf3OpenStream(&status);
    if (!m_cxf || !KvCxf3ReadStream(m_cxf, utf8.constData(), &status) || status != CX_SUCCESS) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         BridgeLog::withEngineFailure(
                             QStringLiteral("Could not parse cxf stream from profile : %1").arg(m_path), status));
        return false;
    }
    m_cxfLoaded = true;
    return true;
}

// The next file of a unity batch defines its own.
