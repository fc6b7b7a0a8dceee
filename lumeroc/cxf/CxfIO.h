#pragma once

#include "LogLocation.h"
#include "CorvexCxf3.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class LogStream;

// The source location that error lines of the document classes carry.

// The root of every CxF3 document class: owns one engine CxF3 stream, remembers the document's path and
// the CxF text last handed to the engine, reads and writes files as UTF-8 (no byte-order mark), and
// asks the engine for colours, parameters and custom attributes. The engine does the XML.
class CxfIO
{
public:
    explicit CxfIO(LogStream* log);
    virtual ~CxfIO();
    CxfIO(const CxfIO&) = delete;
    CxfIO& operator=(const CxfIO&) = delete;

    // The largest file the readers take. While the engine parses a document the read holds about eight
    // times the file and takes up to 30 ms of processor time a megabyte (small patches, elements of many
    // attributes), so that any document up to this size is read within one second and 256 MB. Instrument
    // documents are a few megabytes; thousands of patches with spectra under three conditions fit.
    static constexpr qint64 maxFileBytes = 16 * 1024 * 1024;

    virtual bool load();
    // The file's bytes; a file larger than maxFileBytes is refused with an error line, unread.
    virtual bool readFile(const QString& path, QByteArray& bytes);
    virtual bool parseFile(const QString& path);
    virtual bool parseString(const QString& text);
    virtual bool writeFile();
    // Writes through the one save of a user's file: a temporary file beside path that replaces it
    // only when complete. A failed save logs its line with the system's cause and leaves the reason
    // in saveError().
    virtual bool writeFile(const QString& path);
    // Why the last writeFile could not save its file: "<path>: <the system's reason>"; empty after a
    // save that succeeded or a document that could not be made (the log says why).
    QString saveError() const { return m_saveError; }
    // Whether the last failed save could make its file at all (false: the folder takes no new file).
    bool saveOpened() const { return m_saveOpened; }
    // Why the last read (load, readFile, parseFile, parseString) or what followed it failed, as a user
    // is told it: the engine's reason (for a malformed document its line and element), or the file and
    // the system's cause; when the text was read but a later step refused what it held, what the read
    // left out (the objects it could not read, each with its line and element), the first few of them.
    // Empty when nothing is known; asked after a failure.
    QString readError() const;

    // The UTF-8 bytes of text in a block of their own size (QString::toUtf8 first asks for three
    // bytes a character, which for a long document is a block several times the text).
    static QByteArray utf8(const QString& text);
    // The file's bytes, at most maxFileBytes; else false and the reason in error (the line logged),
    // and in cause the reason alone as a user is told it (the system's, or the file's size).
    static bool readBounded(const QString& path, QByteArray& bytes, QString& error, QString* cause = nullptr);
    // The file as text; false for a file that cannot be read or is larger than maxFileBytes.
    static bool readFileText(const QString& path, QString& text);
    static bool readVersionInfo(const QString& text, QString& creator, QString& application,
                                QString& applicationVersion);
    static bool readFileVersionInfo(const QString& path, QString& creator, QString& application,
                                    QString& applicationVersion, QString& text);

    bool getObjectTypes(QStringList& names);
    bool getObjectTypes(const QList<int>& colorSpaces, QStringList& names);
    // The colours of one object type, checked against the expected engine colour space. colors
    // receives a new array (KvColorArrayRelease) when the result is true and count is not 0.
    bool getColors(const QString& objectType, int colorSpace, KvColorRef*& colors, unsigned& count, bool optional);
    bool getDisplayProfileParams(KvProfileParamsRef params);
    bool getCustomAttributes(KvNameValueMapRef map);
    bool addColors(const KvColorRef* colors, int count, const QString& objectType, KvProfileParamsRef params);
    bool addProfileParams(KvProfileParamsRef params);
    bool addCustomAttributes(KvNameValueMapRef map);
    QString streamText();

    static bool containsValue(const int* values, unsigned count, int value);
    static int channelCount(int colorSpace);
    static QList<double> toList(const double* values, int count);

    KvStreamHandle stream() const { return m_stream; }
    LogStream* log() const { return m_log; }
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString& path) { m_filePath = path; }
    // The text the document was last read from: the file's (decoded from its bytes at each call), or
    // the text given to parseString.
    QString cxfText() const;

    // Engine texts and maps: the text of a string handle (empty for null), a new string handle of a
    // text (null on failure; the caller releases it), and name-value maps to and from QMap.
    static QString engineText(KvUniStringRef string);
    // What the stream's last read left out (objects it could not read, values of colour types
    // without a colour value), one sentence each, in the form logged: "CxF3: <sentence>\nfile: <path>".
    static QStringList readWarnings(KvStreamHandle stream, const QString& path);
    // The same sentences as the engine gives them.
    static QStringList leftOut(KvStreamHandle stream);
    static KvUniStringRef newEngineString(const QString& text);
    static QMap<QString, QString> toQMap(KvNameValueMapRef map);
    static bool fillEngineMap(KvNameValueMapRef map, const QMap<QString, QString>& entries);

protected:
    void logError(const QMessageLogContext& location, const QString& message) const;
    void logMessage(const QString& message) const;
    // Runs body and gives its result; an Exception is logged with its message and anything else
    // thrown as unexpected, each giving false.
    bool guarded(const QString& unexpected, const std::function<bool()>& body) const;
    // The CxF text the document is read from when it has no path (a document embedded in a profile).
    void setCxfText(const QString& text)
    {
        m_cxfText = text;
        m_fileBytes.clear();
    }
    void setReadError(const QString& reason) { m_readError = reason; }

private:
    KvStreamHandle m_stream = nullptr;
    LogStream* m_log;
    QString m_filePath;
    QString m_cxfText;
    QByteArray m_fileBytes; // the bytes of the file last read (null after a text was given)
    QString m_saveError;
    QString m_readError;
    QStringList m_leftOut; // what the last read that succeeded left out, one sentence each
    bool m_saveOpened = false;
};
