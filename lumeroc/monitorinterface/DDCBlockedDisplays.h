#pragma once

#include <QObject>
#include <QString>

// The displays for which automatic display control is not offered: "DDC-BlockedDisplays.txt" in
// the common application data folder, one display name per line, read anew on every question.
// Lines count exactly as read (no trimming, no comments) and compare case-sensitively.
class DDCBlockedDisplays : public QObject
{
public:
    static bool isBlocked(const QString& displayName);
    static QString filePath();

    // Lines read at most: a longer file counts only its first lines.
    static constexpr int kMaxLines = 10000;
    static constexpr qint64 kMaxLineLength = 4096;
};
