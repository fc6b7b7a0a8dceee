#pragma once

#include <QMap>
#include <QString>

// The ink index of the per-ink link settings.
enum InkChannel { InkCyan = 0, InkMagenta = 1, InkYellow = 2, InkBlack = 3, InkRed = 4, InkGreen = 5, InkBlue = 6 };

// Everything the user decides for one device link: the step shown last, the link's and the two
// printer profiles' names and colour spaces (the workflow group), and the 41 link settings (the
// settings group) that travel in ".lsxf" and ".lwxf" documents and in every built link's metadata.
class LinkProfileInfo
{
public:
    LinkProfileInfo();

    // Every field back to its value below.
    void setDefaults();

    // The 41 settings keys, replacing entries of the same keys. Integers as decimal text, bools "0" or
    // "1", the smoothing values with six decimals.
    void settingsToMap(QMap<QString, QString>& map) const;
    // Takes the settings whose keys (case-sensitive) the map holds; other keys are ignored and absent
    // ones keep their values. A value that is not a number of its kind, or lies outside its range, is
    // not taken: the field keeps its value and the entry is logged. False when any entry was refused.
    bool settingsFromMap(const QMap<QString, QString>& map);
    void workflowToMap(QMap<QString, QString>& map) const;
    bool workflowFromMap(const QMap<QString, QString>& map);

    // The 41 settings keys in field order.
    static const QStringList& settingsKeys();

    int workflowStep = 45;
    QString linkProfileName = QStringLiteral("DeviceLinkProfile");
    QString sourceProfileName;
    QString destinationProfileName;
    int sourceColorSpace = 29;
    int destinationColorSpace = 29;
    int profileVersion = 1;
    int colorMapping = 0;
    int linkBlackGenerationType = 1;
    int solidInkMapping[7] = {0, 0, 0, 1, 0, 0, 0};   // by InkChannel
    bool preserve[7] = {};
    int toneRange[7] = {};
    int colorRange[7] = {};
    int blackStart = 30;
    int blackWidth = 100;
    int maxBlack = 100;
    int blackCurve = 0;
    int totalInkCoverage = 400;
    int linkTableSize = 2;
    bool maximumBlack = false;
    bool intelligentBlack = true;
    double sourceSmoothing = 100.0;
    double destinationSmoothing = 100.0;

    bool operator==(const LinkProfileInfo& other) const;
    bool operator!=(const LinkProfileInfo& other) const { return !(*this == other); }
};
