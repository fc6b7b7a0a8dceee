/*
 * Keeps the values of a printer profile build consistent and converts them for documents and for
 * the colour engine. The extra-ink record is held by pointer and may be owned or borrowed; a flag
 * beside the pointer decides whether it is deleted, and replacing or copying the record goes
 * through that flag. Changes to one property of an extra ink read the ink, alter the copy and
 * store it back, creating a record when none is held. The name-value functions use English names
 * for the choices, and the free functions at the end map indexes to engine codes.
 */
#include "ProfileSettingsInfo.h"

#include "CorvexSDKWrapper.h"
#include "ProfileSettingsChoices.h"

#include <algorithm>

// The values come from the member initialisers in the class. The black curve has none, so it is
// empty until setDefaults() or setBlackCurve() fills it.
ProfileSettingsInfo::ProfileSettingsInfo() = default;

// QObject cannot be copied, so the base starts fresh without a parent. The member initialisers
// have already set the ink pointer to null and unowned, which the assignment relies on when it
// releases the previous record.
ProfileSettingsInfo::ProfileSettingsInfo(const ProfileSettingsInfo& other)
    : QObject(nullptr)
{
    *this = other;
}

ProfileSettingsInfo& ProfileSettingsInfo::operator=(const ProfileSettingsInfo& other)
{
    // Without this test, self-assignment would release the record and then read its own cleared
    // ownership flag below, leaving the fresh copy with no owner.
    if (this == &other)
        return *this;
    // An owned record is cloned, so that each object deletes its own; a borrowed one is shared by
    // pointer and must be kept alive by its owner. Cloning comes before any change, so if it
    // throws, this object is as it was.
    PlusNColorInfo* plusN = other.m_ownsPlusN && other.m_plusN ? new PlusNColorInfo(*other.m_plusN) : other.m_plusN;
    releasePlusN();
    // Members are copied by hand, and the copy constructor uses this list too: a new member
    // missing here would silently keep its old or default value in copies.
    m_colorSpace = other.m_colorSpace;
    m_inkLimit = other.m_inkLimit;
    m_blackType = other.m_blackType;
    m_blackCurveType = other.m_blackCurveType;
    m_blackStart = other.m_blackStart;
    m_maximumBlack = other.m_maximumBlack;
    m_blackWidth = other.m_blackWidth;
    m_blackCurve = other.m_blackCurve;
    m_useMaximumBlack = other.m_useMaximumBlack;
    m_useIntelligentBlack = other.m_useIntelligentBlack;
    m_saturation = other.m_saturation;
    m_smoothness = other.m_smoothness;
    m_contrast = other.m_contrast;
    m_neutralizeGray = other.m_neutralizeGray;
    m_bitDepth = other.m_bitDepth;
    m_aToBTableSize = other.m_aToBTableSize;
    m_bToATableSize = other.m_bToATableSize;
    m_chromaticAdaptation = other.m_chromaticAdaptation;
    m_iccVersion = other.m_iccVersion;
    m_geometry = other.m_geometry;
    m_tableType = other.m_tableType;
    m_perceptualType = other.m_perceptualType;
    m_whitePointType = other.m_whitePointType;
    std::copy(other.m_whitePoint, other.m_whitePoint + 3, m_whitePoint);
    m_enableCxfData = other.m_enableCxfData;
    m_profileFileName = other.m_profileFileName;
    m_plusN = plusN;
    m_ownsPlusN = other.m_ownsPlusN;
    return *this;
}

ProfileSettingsInfo::~ProfileSettingsInfo()
{
    releasePlusN();
}

// Deletes the record only when it is owned, then clears pointer and flag together, so a second
// call does nothing.
void ProfileSettingsInfo::releasePlusN()
{
    if (m_ownsPlusN)
        delete m_plusN;
    m_plusN = nullptr;
    m_ownsPlusN = false;
}

// Leaves the colour space, the extra-ink record, the CxF flag and the file name alone. The ink
// limit becomes 300 whatever the colour space, so order matters: a change to CMYK after this call
// gives 400, while this call after it gives 300.
void ProfileSettingsInfo::setDefaults(bool resetWhitePoint)
{
    m_inkLimit = 300.0;
    m_blackType = 0;
    m_blackCurveType = 4;
    m_blackStart = 30;
    m_maximumBlack = 100.0;
    m_blackWidth = 50;
    m_useMaximumBlack = false;
    m_useIntelligentBlack = true;
    m_saturation = m_smoothness = m_contrast = 50.0;
    m_neutralizeGray = 0.0;
    m_bitDepth = 16;
    m_aToBTableSize = m_bToATableSize = 1;
    m_chromaticAdaptation = 0;
    m_iccVersion = 4;
    m_geometry = 45.0;
    m_tableType = m_perceptualType = 0;
    if (resetWhitePoint) {
        m_whitePointType = 0;
        setProfileWhitePoint(-999.0, -999.0, -999.0);
    }
    // Must follow the assignments above, since it reads two of them; with these defaults the call
    // is for maximum 100, start 30 and preset 4, the same preset as m_blackCurveType.
    m_blackCurve = CorvexSDKWrapper::presetBlackCurve(int(m_maximumBlack), m_blackStart, 4);
}

void ProfileSettingsInfo::setColorSpace(int colorSpace)
{
    // Setting the same space again returns early, which keeps an ink limit chosen since; only a
    // real change resets it, for example to 400 for 1 and 800 for 5.
    if (colorSpace == m_colorSpace)
        return;
    m_colorSpace = colorSpace;
    m_inkLimit = colorSpace * 100.0 + 300.0;
}

void ProfileSettingsInfo::setInkLimit(double inkLimit)
{
    // The upper bound applies only when a colour space is set. For CMYK (1) 450 becomes 400; 100
    // becomes 120 in any space.
    if (m_colorSpace != -1)
        inkLimit = std::min(inkLimit, m_colorSpace * 100.0 + 300.0);
    m_inkLimit = std::max(inkLimit, 120.0);
}

void ProfileSettingsInfo::setProfileWhitePoint(double l, double a, double b)
{
    m_whitePoint[0] = l;
    m_whitePoint[1] = a;
    m_whitePoint[2] = b;
}

PlusNColor ProfileSettingsInfo::plusNColor(int index) const
{
    return m_plusN ? m_plusN->color(index) : PlusNColorInfo::defaultColor(index);
}

void ProfileSettingsInfo::setPlusNColorInfo(PlusNColorInfo* info, bool owned)
{
    // Handing in the record already held only updates the ownership flag; releasing it first would
    // delete the very object being set. Null is never marked as owned.
    if (info == m_plusN) {
        m_ownsPlusN = owned && info;
        return;
    }
    releasePlusN();
    m_plusN = info;
    m_ownsPlusN = owned && info;
}

void ProfileSettingsInfo::setPlusNColorInfoCopy(const PlusNColorInfo* info)
{
    setPlusNColorInfo(info ? new PlusNColorInfo(*info) : nullptr, true);
}

void ProfileSettingsInfo::setPlusNColor(int index, const PlusNColor& color)
{
    // A record is made on demand. If the held record is a borrowed one, the change is written into
    // it and its owner sees it too.
    if (!m_plusN)
        setPlusNColorInfo(new PlusNColorInfo, true);
    m_plusN->setColor(index, color);
}

namespace {
template <typename Change>
void changePlusN(ProfileSettingsInfo& settings, int index, Change change)
{
    // Checked before anything is stored, so an index such as 0 or 5 does not cause an empty record
    // to be created.
    if (index < 1 || index > 4)
        return;
    PlusNColor color = settings.plusNColor(index);
    change(color);
    settings.setPlusNColor(index, color);
}
} // namespace

void ProfileSettingsInfo::setPlusNColorSeparationRange(int index, int range)
{
    // A range of -1 is stored as 2, 1 stays 1 and 7 becomes 3.
    changePlusN(*this, index, [range](PlusNColor& c) { c.curveKind = range < 0 ? 2 : std::min(range, 3); });
}

void ProfileSettingsInfo::setPlusNColorPreserveGamut(int index, bool preserve)
{
    changePlusN(*this, index, [preserve](PlusNColor& c) { c.preserveGamut = preserve; });
}

void ProfileSettingsInfo::setPlusNColorNeutralAmount(int index, double amount)
{
    changePlusN(*this, index, [amount](PlusNColor& c) { c.neutralAmount = amount; });
}

void ProfileSettingsInfo::setPlusNColorHueLikeness(int index, double likeness)
{
    changePlusN(*this, index, [likeness](PlusNColor& c) { c.hueLikeness = likeness; });
}

QString ProfileSettingsInfo::plusNColorText(int index) const
{
    return PlusNColorInfo::colorText(plusNColor(index));
}

QMap<QString, QString> ProfileSettingsInfo::toNameValueMap() const
{
    QMap<QString, QString> map;
    map.insert(QStringLiteral("TableType"), ProfileSettingsChoices::storedTableTypeName(m_tableType));
    map.insert(QStringLiteral("PerceptualType"), ProfileSettingsChoices::storedPerceptualTypeName(m_perceptualType));
    map.insert(QStringLiteral("ProfileWhitePointType"), QString::number(m_whitePointType));
    if (m_whitePointType > 0) {
        map.insert(QStringLiteral("ProfileWhitePoint_L"), QString::number(m_whitePoint[0], 'f', 4));
        map.insert(QStringLiteral("ProfileWhitePoint_a"), QString::number(m_whitePoint[1], 'f', 4));
        map.insert(QStringLiteral("ProfileWhitePoint_b"), QString::number(m_whitePoint[2], 'f', 4));
    }
    return map;
}

void ProfileSettingsInfo::fromNameValueMap(const QMap<QString, QString>& map, bool withWhitePoint)
{
    // A missing name yields an empty string, which fails to parse, so the old value stays.
    const auto readInt = [&map](const char* name, int& out) {
        bool ok = false;
        const int value = map.value(QLatin1String(name)).toInt(&ok);
        if (ok)
            out = value;
    };
    const auto readDouble = [&map](const char* name, double& out) {
        bool ok = false;
        const double value = map.value(QLatin1String(name)).toDouble(&ok);
        if (ok)
            out = value;
    };
    // Documents hold the English names; files of one earlier version hold the codes.
    const auto readChoice = [&map](const char* name, int (*codeOf)(const QString&), int& out) {
        if (!map.contains(QLatin1String(name)))
            return;
        // A negative code means the text was not recognised, and the current setting is kept.
        const int code = codeOf(map.value(QLatin1String(name)));
        if (code >= 0)
            out = code;
    };
    readChoice("TableType", ProfileSettingsChoices::tableTypeCodeOf, m_tableType);
    readChoice("PerceptualType", ProfileSettingsChoices::perceptualTypeCodeOf, m_perceptualType);
    if (map.contains(QStringLiteral("ProfileFilename")))
        m_profileFileName = map.value(QStringLiteral("ProfileFilename"));
    if (!withWhitePoint)
        return;
    // The type is read before the coordinates because it decides whether they are read. If the map
    // has no type, the one already set decides.
    readInt("ProfileWhitePointType", m_whitePointType);
    if (m_whitePointType > 0) {
        readDouble("ProfileWhitePoint_L", m_whitePoint[0]);
        readDouble("ProfileWhitePoint_a", m_whitePoint[1]);
        readDouble("ProfileWhitePoint_b", m_whitePoint[2]);
    }
}

// Swaps 0 and 2 and keeps 1, so these three survive the way there and back. Any other type becomes
// 3, which fromEngineBlackType() returns as -1.
int toEngineBlackType(int blackType)
{
    switch (blackType) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 0;
    default: return 3;
    }
}

int fromEngineBlackType(int code)
{
    switch (code) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 0;
    default: return -1;
    }
}

int toEngineBlackCurveType(int preset)
{
    return preset >= 0 && preset <= 8 ? preset : -1;
}

// Presets have the same numbers on both sides, so one range check serves both ways: 8 stays 8 and
// 9 becomes -1.
int fromEngineBlackCurveType(int code)
{
    return toEngineBlackCurveType(code);
}

// Uses the same rule as ProfileSettingsChoices::tableSizeToEngineCode(), so the two have to change
// together.
int toEngineTableSizeAToB(int index)
{
    return index >= 0 && index <= 3 ? index + 1 : 5;
}

int toEngineTableSizeBToA(int index)
{
    return toEngineTableSizeAToB(index);
}

// Code 5 and anything else outside 1 to 4 become -1, the index of "None" in the table sizes.
int fromEngineTableSizeAToB(int code)
{
    return code >= 1 && code <= 4 ? code - 1 : -1;
}

int fromEngineTableSizeBToA(int code)
{
    return fromEngineTableSizeAToB(code);
}
