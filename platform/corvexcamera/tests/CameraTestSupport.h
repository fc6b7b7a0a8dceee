#pragma once

#include "Corvex.h"
#include "CorvexCamera.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Engine strings and handles held for a test's scope.
struct UniString {
    explicit UniString(const QString& text) : ref(KvUniStringCreateWithUTF8(text.toUtf8().constData(), &status)) {}
    ~UniString() { KvUniStringRelease(ref); }
    UniString(const UniString&) = delete;
    UniString& operator=(const UniString&) = delete;
    int status = 0;
    KvUniStringRef ref;
};

using CoordinatesHolder = std::unique_ptr<KvCoordinates, void (*)(KvCoordinatesRef)>;
using ScanHolder = std::unique_ptr<KvScanImage, void (*)(KvScanImageRef)>;

inline CoordinatesHolder holdCoordinates(KvCoordinatesRef c) { return CoordinatesHolder(c, KvCoordinatesRelease); }
inline ScanHolder holdScan(KvScanImageRef s) { return ScanHolder(s, KvScanImageRelease); }

// Output of a program run to its end (the outside tools that judge our files).
QByteArray runTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr);
