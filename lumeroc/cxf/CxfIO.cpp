#include "CxfIO.h"
#include "BoundedRead.h"
#include "CxfEngineString.h"
#include "Exception.h"

#include "LogStream.h"
#include "SaveFile.h"

#include <QFile>

#include <limits>

CxfIO::CxfIO(LogStream* log) : m_log(log)
{
    int status = CX_SUCCESS;
    m_stream = KvCxf3OpenStream(&status);
    if (status != CX_SUCCESS)
        m_stream = nullptr;
}

CxfIO::~CxfIO()
{
    if (m_stream) {
        int status = CX_SUCCESS;
        KvCxf3CloseStream(m_stream, &status);
        m_stream = nullptr;
    }
}

void CxfIO::logError(const QMessageLogContext& location, const QString& message) const
{
    if (m_log)
        m_log->error(location, message);
}

bool CxfIO::guarded(const QString& unexpected, const std::function<bool()>& body) const
{
    try {
        return body();
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
    } catch (...) {
        logError(LOG_HERE, unexpected);
    }
    return false;
}

void CxfIO::logMessage(const QString& message) const
{
    if (m_log)
        m_log->message(message);
}

namespace {

// The engine's account of its CxF3 call that has just failed with status: its reason, or the
// status's name when it gave none.
QString cxfEngineReason(int status)
{
    const QString reason = status != CX_SUCCESS ? QString::fromUtf8(KvLastErrorReason()) : QString();
    return reason.isEmpty() ? QString::fromLatin1(KvStatusName(status)) : reason;
}

} // namespace

QString CxfIO::readError() const
{
    if (!m_readError.isEmpty() || m_leftOut.isEmpty())
        return m_readError;
    // A few are enough to find the fault; a document may leave out thousands.
    constexpr int shown = 3;
    QString text = QStringList(m_leftOut.mid(0, shown)).join(QLatin1Char('\n'));
    if (m_leftOut.size() > shown)
        text += QStringLiteral("\n(%1 more)").arg(m_leftOut.size() - shown);
    return text;
}

bool CxfIO::load()
{
    m_readError.clear();
    m_leftOut.clear();
    if (!m_filePath.isEmpty())
        return parseFile(m_filePath);
    if (!m_cxfText.isEmpty())
        return parseString(m_cxfText);
    return false;
}

bool CxfIO::readFile(const QString& path, QByteArray& bytes)
{
    m_readError.clear();
    m_leftOut.clear();
    if (!m_stream) {
        m_readError = QStringLiteral("CxF3 file must be opened first.\nfile: %1").arg(path);
        logError(LOG_HERE, m_readError);
        return false;
    }
    QString logged;
    if (!readBounded(path, bytes, logged, &m_readError)) {
        logError(LOG_HERE, logged);
        return false;
    }
    return true;
}

QByteArray CxfIO::utf8(const QString& text)
{
    const ushort* const u = text.utf16();
    const int n = text.size();
    auto pairAt = [&](int i) { return QChar::isHighSurrogate(u[i]) && i + 1 < n && QChar::isLowSurrogate(u[i + 1]); };
    qint64 length = 0;
    for (int i = 0; i < n; ++i) {
        if (u[i] < 0x80)
            length += 1;
        else if (u[i] < 0x800)
            length += 2;
        else if (pairAt(i))
            length += 4, ++i;
        else
            length += 3; // a lone surrogate is written as the replacement character, as Qt does
    }
    if (length > std::numeric_limits<int>::max() - 1)
        return {};
    QByteArray out(int(length), Qt::Uninitialized);
    char* o = out.data();
    for (int i = 0; i < n; ++i) {
        uint c = u[i];
        if (c < 0x80) {
            *o++ = char(c);
            continue;
        }
        if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
            continue;
        }
        if (pairAt(i)) {
            c = QChar::surrogateToUcs4(ushort(c), u[++i]);
            *o++ = char(0xF0 | (c >> 18));
            *o++ = char(0x80 | ((c >> 12) & 0x3F));
        } else {
            if (QChar::isSurrogate(c))
                c = QChar::ReplacementCharacter;
            *o++ = char(0xE0 | (c >> 12));
        }
        *o++ = char(0x80 | ((c >> 6) & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

bool CxfIO::readBounded(const QString& path, QByteArray& bytes, QString& error, QString* cause)
{
    QFile file(path);
    QString reason;
    if (!os::openRegular(file, &reason, QIODevice::ReadOnly | QIODevice::Text)) {
        error = QStringLiteral("CxF3 file open failed.\nfile: %1\n%2").arg(path, reason);
        // The reason names the file; the cause is what follows the name.
        const QString named = file.fileName() + QStringLiteral(": ");
        if (cause)
            *cause = reason.startsWith(named) ? reason.mid(named.size()) : reason;
        return false;
    }
    // The size is checked before reading, and the reading stops past the limit (the file may grow
    // meanwhile, or not tell its size).
    QByteArray read;
    bool tooLarge = file.size() > maxFileBytes;
    if (!tooLarge) {
        read = os::readAtMost(file, maxFileBytes + 1);
        tooLarge = read.size() > maxFileBytes;
    }
    if (tooLarge) {
        error = QStringLiteral("CxF3 file too large (over %1 bytes).\nfile: %2").arg(maxFileBytes).arg(path);
        if (cause)
            *cause = QStringLiteral("The file is larger than %1 bytes.").arg(maxFileBytes);
        return false;
    }
    bytes = read;
    return true;
}

namespace {

// The text of a file's bytes, past a byte-order mark that another writer may have put in front of it
// (a pointer into bytes: no copy).
const char* pastBom(const QByteArray& bytes)
{
    return bytes.constData() + (bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0);
}

} // namespace

bool CxfIO::parseFile(const QString& path)
{
    QByteArray bytes;
    if (!readFile(path, bytes))
        return false;
    // The document keeps the file's bytes, not a copy as text (twice their size): cxfText() decodes them
    // when a reader asks.
    m_cxfText.clear();
    m_fileBytes = bytes;
    int status = CX_SUCCESS;
    if (!KvCxf3ReadStream(m_stream, pastBom(bytes), &status)) {
        m_readError = cxfEngineReason(status);
        logError(LOG_HERE, QStringLiteral("CxF3 parse failed.\nfile: %1\nerror: %2 (%3)")
                                   .arg(path, QString::fromLatin1(KvStatusName(status)), m_readError));
        return false;
    }
    m_leftOut = leftOut(m_stream);
    for (const QString& sentence : m_leftOut)
        logMessage(QStringLiteral("CxF3: %1\nfile: %2").arg(sentence, path));
    return true;
}

bool CxfIO::parseString(const QString& text)
{
    m_readError.clear();
    m_leftOut.clear();
    if (!m_stream) {
        m_readError = QStringLiteral("CxF3 file must be opened first.");
        logError(LOG_HERE, m_readError);
        return false;
    }
    const QByteArray utf8 = CxfIO::utf8(text);
    int status = CX_SUCCESS;
    if (!KvCxf3ReadStream(m_stream, utf8.constData(), &status)) {
        m_readError = cxfEngineReason(status);
        logError(LOG_HERE, QStringLiteral("CxF3 parse failed. Error: %1 (%2)")
                                   .arg(QString::fromLatin1(KvStatusName(status)), m_readError));
        return false;
    }
    m_leftOut = leftOut(m_stream);
    for (const QString& sentence : m_leftOut)
        logMessage(QStringLiteral("CxF3: %1\nfile: %2").arg(sentence, m_filePath));
    m_cxfText = text;
    m_fileBytes.clear();
    return true;
}

bool CxfIO::writeFile()
{
    return writeFile(m_filePath);
}

bool CxfIO::writeFile(const QString& path)
{
    m_saveError.clear();
    m_saveOpened = false;
    if (!m_stream) {
        logError(LOG_HERE, QStringLiteral("CxF3 file must be opened first.\nfile: %1\nerror: %2").arg(path).arg(0));
        return false;
    }
    const QString text = streamText();
    if (text.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("Could not get cxf stream"));
        return false;
    }
    const QByteArray utf8 = CxfIO::utf8(text); // UTF-8 without a byte-order mark
    std::string why;
    if (!os::saveFile(QFile::encodeName(path).toStdString(), utf8.constData(), std::size_t(utf8.size()), &why,
                      &m_saveOpened)) {
        m_saveError = QString::fromLocal8Bit(why.c_str());
        logError(LOG_HERE, QStringLiteral("CxF3 file open failed.\nfile: %1\nerror: %2")
                                   .arg(path, QString::fromLocal8Bit(os::causeOf(why).c_str())));
        return false;
    }
    return true;
}

bool CxfIO::readFileText(const QString& path, QString& text)
{
    QByteArray bytes;
    QString error;
    if (!readBounded(path, bytes, error))
        return false;
    text = QString::fromUtf8(pastBom(bytes));
    return true;
}

QString CxfIO::cxfText() const
{
    return m_fileBytes.isNull() ? m_cxfText : QString::fromUtf8(pastBom(m_fileBytes));
}

namespace {

bool versionOfUtf8(const char* utf8, QString& creator, QString& application, QString& applicationVersion)
{
    KvUniStringRef c = nullptr, a = nullptr, v = nullptr;
    int status = CX_SUCCESS;
    if (!KvCxf3GetFileVersionOnly(utf8, &c, &a, &v, &status))
        return false;
    creator = CxfIO::engineText(c);
    application = CxfIO::engineText(a);
    applicationVersion = CxfIO::engineText(v);
    KvUniStringRelease(c);
    KvUniStringRelease(a);
    KvUniStringRelease(v);
    return true;
}

} // namespace

bool CxfIO::readVersionInfo(const QString& text, QString& creator, QString& application, QString& applicationVersion)
{
    return versionOfUtf8(CxfIO::utf8(text).constData(), creator, application, applicationVersion);
}

bool CxfIO::readFileVersionInfo(const QString& path, QString& creator, QString& application,
                                QString& applicationVersion, QString& text)
{
    // The version is read from the file's bytes; the text is made once that read is over.
    QByteArray bytes;
    QString error;
    if (!readBounded(path, bytes, error))
        return false;
    const bool read = versionOfUtf8(pastBom(bytes), creator, application, applicationVersion);
    text = QString::fromUtf8(pastBom(bytes));
    return read;
}

bool CxfIO::getObjectTypes(QStringList& names)
{
    KvUniStringRef* groups = nullptr;
    int count = 0, status = CX_SUCCESS;
    KvCxf3GetCorvexColorGroupNames(m_stream, &groups, &count, &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("CxF3 error getting object types. Error: %1").arg(status));
        return false;
    }
    for (int i = 0; i < count; ++i)
        names << engineText(groups[i]);
    KvCxf3StringArrayRelease(groups, count);
    return true;
}

bool CxfIO::getObjectTypes(const QList<int>& colorSpaces, QStringList& names)
{
    QStringList groups;
    if (!getObjectTypes(groups))
        return false;
    for (const QString& group : groups) {
        const int* spaces = nullptr;
        int spaceCount = 0, status = CX_SUCCESS;
        CxfEngineString name(group);
        KvCxf3GetColorSpacesForGroupID(m_stream, name.get(), &spaces, &spaceCount, &status);
        if (status != CX_SUCCESS)
            continue;
        for (int code : colorSpaces) {
            if (containsValue(spaces, unsigned(spaceCount), code)) {
                names << group;
                break;
            }
        }
    }
    if (names.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("CxF3: No colors found.\n"));
        return false;
    }
    return true;
}

bool CxfIO::getColors(const QString& objectType, int colorSpace, KvColorRef*& colors, unsigned& count, bool optional)
{
    CxfEngineString name(objectType);
    KvColorRef* list = nullptr;
    int n = 0, status = CX_SUCCESS;
    KvCxf3GetColors(m_stream, name.get(), &list, &n, &status);
    if (status != CX_SUCCESS) {
        if (optional)
            return true;
        logError(LOG_HERE, QStringLiteral("Error reading colors.\n    ObjectType: %1\n         Error: %2")
                                   .arg(objectType)
                                   .arg(status));
        return false;
    }
    // A group without colours has no first colour to check: that is an error, not a read of nothing.
    if (n <= 0 || !list) {
        KvColorArrayRelease(list, n);
        logError(LOG_HERE, QStringLiteral("Error reading colors.\n    ObjectType: %1\n         Error: %2")
                                   .arg(objectType)
                                   .arg(CX_CXF_NO_DATA));
        return false;
    }
    int spaceStatus = CX_SUCCESS;
    KvColorGetColorSpace(list[0], &spaceStatus);
    KvColorArrayRelease(list, n);
    // Every colour must be in the expected space: an object type may hold values in several spaces, so
    // the engine is asked for those of the expected one.
    KvColorRef* inSpace = nullptr;
    int m = 0, inStatus = CX_SUCCESS;
    if (spaceStatus == CX_SUCCESS)
        KvCxf3GetColorsInSpace(m_stream, name.get(), colorSpace, &inSpace, &m, &inStatus);
    if (spaceStatus != CX_SUCCESS || inStatus != CX_SUCCESS || m != n) {
        if (inStatus == CX_SUCCESS)
            KvColorArrayRelease(inSpace, m);
        logError(LOG_HERE, QStringLiteral("Error getting color space '%1'.\n    ObjectType: %2\n         Error: %3")
                                   .arg(colorSpace)
                                   .arg(objectType)
                                   .arg(spaceStatus));
        return false;
    }
    list = inSpace;
    colors = list;
    count = unsigned(n);
    return true;
}

bool CxfIO::getDisplayProfileParams(KvProfileParamsRef params)
{
    int status = CX_SUCCESS;
    KvCxf3GetDisplayProfileParams(m_stream, params, &status);
    int emptyStatus = CX_SUCCESS;
    if (status != CX_SUCCESS || KvProfileParamsIsEmpty(params, &emptyStatus) || emptyStatus != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Error reading parameters.\n    Error: %1").arg(status));
        return false;
    }
    KvNameValueMapRef map = KvNameValueMapCreate(&status);
    KvCxf3GetCustomAttributes(m_stream, map, &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Error reading custom attributes.\n    Error: %1").arg(status));
        KvNameValueMapRelease(map);
        return false;
    }
    KvProfileDisplayParamsSetCustomAttributes(params, map, &status);
    KvNameValueMapRelease(map);
    return status == CX_SUCCESS;
}

bool CxfIO::getCustomAttributes(KvNameValueMapRef map)
{
    int status = CX_SUCCESS;
    KvCxf3GetCustomAttributes(m_stream, map, &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Error reading parameters.\n    Error: %1").arg(status));
        return false;
    }
    return true;
}

bool CxfIO::addColors(const KvColorRef* colors, int count, const QString& objectType, KvProfileParamsRef params)
{
    if (!m_stream) {
        logError(LOG_HERE, QStringLiteral("CxF3 file must be opened first. Error: %1").arg(0));
        return false;
    }
    CxfEngineString name(objectType);
    KvUniStringRef message = nullptr;
    int status = CX_SUCCESS;
    KvCxf3AddColors(m_stream, name.get(), colors, count, params, &message, &status);
    if (status != CX_SUCCESS)
        logError(LOG_HERE, QStringLiteral("CxfIO::addColors: KvCxf3AddColors() failed. Error Code: %1\n    Error Msg: %2")
                                   .arg(status)
                                   .arg(engineText(message)));
    KvUniStringRelease(message);
    return status == CX_SUCCESS;
}

bool CxfIO::addProfileParams(KvProfileParamsRef params)
{
    if (!m_stream) {
        logError(LOG_HERE, QStringLiteral("CxF3 file must be opened first."));
        return false;
    }
    int status = CX_SUCCESS;
    KvCxf3AddProfileParams(m_stream, params, &status);
    return status == CX_SUCCESS;
}

bool CxfIO::addCustomAttributes(KvNameValueMapRef map)
{
    if (!m_stream) {
        logError(LOG_HERE, QStringLiteral("CxF3 file must be opened first. Error: %1").arg(0));
        return false;
    }
    int status = CX_SUCCESS;
    KvCxf3AddCustomAttributes(m_stream, map, &status);
    return status == CX_SUCCESS;
}

QString CxfIO::streamText()
{
    char* text = nullptr;
    int length = 0, status = CX_SUCCESS;
    const bool ok = KvCxf3WriteStream(m_stream, &text, &length, &status);
    QString result;
    if (ok)
        result = QString::fromUtf8(text);
    else
        logError(LOG_HERE, QStringLiteral("CxF3 write failed. error code: %1\n error message: %2")
                                   .arg(status)
                                   .arg(text ? QString::fromUtf8(text) : QString()));
    KvUniCStringRelease(text);
    return result;
}

bool CxfIO::containsValue(const int* values, unsigned count, int value)
{
    for (unsigned i = 0; values && i < count; ++i)
        if (values[i] == value)
            return true;
    return false;
}

int CxfIO::channelCount(int colorSpace)
{
    switch (colorSpace) {
    case 5: return 3;
    case 9: return 4;
    case 13: return 5;
    case 14: return 6;
    case 15: return 7;
    case 16: return 8;
    default: return -1;
    }
}

QList<double> CxfIO::toList(const double* values, int count)
{
    QList<double> list;
    for (int i = 0; values && i < count; ++i)
        list << values[i];
    return list;
}

QString CxfIO::engineText(KvUniStringRef string)
{
    if (!string)
        return QString();
    const KvUniChar* utf16 = KvUniStringToWide(string);
    return utf16 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16)) : QString();
}

QStringList CxfIO::leftOut(KvStreamHandle stream)
{
    KvUniStringRef* texts = nullptr;
    int count = 0, status = CX_SUCCESS;
    KvCxf3GetReadWarnings(stream, &texts, &count, &status);
    QStringList out;
    if (status != CX_SUCCESS)
        return out;
    for (int i = 0; i < count; ++i)
        out << engineText(texts[i]);
    KvCxf3StringArrayRelease(texts, count);
    return out;
}

QStringList CxfIO::readWarnings(KvStreamHandle stream, const QString& path)
{
    QStringList out;
    for (const QString& sentence : leftOut(stream))
        out << QStringLiteral("CxF3: %1\nfile: %2").arg(sentence, path);
    return out;
}

KvUniStringRef CxfIO::newEngineString(const QString& text)
{
    int status = CX_SUCCESS;
    return KvUniStringCreate(reinterpret_cast<const KvUniChar*>(text.utf16()), &status);
}

QMap<QString, QString> CxfIO::toQMap(KvNameValueMapRef map)
{
    QMap<QString, QString> out;
    int count = 0, status = CX_SUCCESS;
    KvUniStringRef* names = KvNameValueMapGetNames(map, &count, &status);
    for (int i = 0; i < count; ++i) {
        KvUniStringRef value = KvNameValueMapGetValue(map, names[i], &status);
        out.insert(engineText(names[i]), engineText(value));
        KvUniStringRelease(value);
        KvUniStringRelease(names[i]);
    }
    return out;
}

bool CxfIO::fillEngineMap(KvNameValueMapRef map, const QMap<QString, QString>& entries)
{
    bool ok = true;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        CxfEngineString name(it.key()), value(it.value());
        int status = CX_SUCCESS;
        KvNameValueMapAddValue(map, name.get(), value.get(), &status);
        ok = ok && status == CX_SUCCESS;
    }
    return ok;
}
