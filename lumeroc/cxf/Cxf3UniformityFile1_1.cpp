/*
 * Saves a screen-uniformity run as a file with one object type per grey level, and loads such a
 * file back into a run. The level goes into the object type's name, and the place of a colour in
 * its list tells the grid position, so saving and loading must walk the positions in the same
 * order. saveAssetFile gathers all levels in the document, adds the version information and writes
 * once at the end. loadAssetFile parses first, then checks each level before putting it into the
 * run.
 */
#include "Cxf3UniformityFile1_1.h"
#include "LogLocation.h"

#include "FileUtilities.h"

#include "ColorToolsLogger.h"
#include "DisplayUniformityInfo.h"

#include <QDateTime>

Cxf3UniformityFile1_1::Cxf3UniformityFile1_1(LogStream* log) : Cxf3UniformityFile(log) {}

Cxf3UniformityFile1_1::~Cxf3UniformityFile1_1() = default;

Cxf3UniformityFile1_1* Cxf3UniformityFile1_1::create(int versionCode)
{
    return versionCode == CxfVersion1_1 ? new Cxf3UniformityFile1_1(KvCT::ColorToolsLogger::stream(0)) : nullptr;
}

Cxf3UniformityFile1_1* Cxf3UniformityFile1_1::openForRead(const QString& path, int& versionCode)
{
    // A file that is not a document of this version yields no reader, quietly: the caller tells
    // the user (readVersion would put up its own box and throw).
    QString text;
    // A file that cannot be read gets the unknown code, which the next test turns down in the same
    // way as another version.
    versionCode = readFileText(path, text) ? versionOfText(text) : int(CxfVersionUnknown);
    if (versionCode != CxfVersion1_1)
        return nullptr;
    auto* file = new Cxf3UniformityFile1_1(KvCT::ColorToolsLogger::stream(0));
    file->setReadFile(path);
    return file;
}

QString Cxf3UniformityFile1_1::levelObjectType(int level)
{
    // Saving and loading both build the name here, which keeps them matched. Level 128, for
    // example, gives "UniformityMeasurement_Gray128".
    return QStringLiteral("%1_Gray%2").arg(objectType()).arg(level);
}

bool Cxf3UniformityFile1_1::addMeasuredColors(int level, PatchList_t& patches, KvProfileParamsRef params)
{
    return Cxf3UniformityFile::addMeasuredColors(levelObjectType(level), patches, params);
}

bool Cxf3UniformityFile1_1::getMeasuredColors(int level, PatchList_t& patches)
{
    return readMeasuredColors(levelObjectType(level), patches);
}

QString Cxf3UniformityFile1_1::fileNamePart(const QString& displayName)
{
    // Control characters are dropped before the general clean-up, so they vanish instead of being
    // replaced. The cut to 100 comes last and counts UTF-16 units.
    QString part;
    for (const QChar c : displayName)
        if (c.category() != QChar::Other_Control)
            part.append(c);
    FileUtilities::instance()->sanitizeFileName(part);
    return part.left(100);
}

bool Cxf3UniformityFile1_1::saveAssetFile(DisplayUniformityInfo& run)
{
    // The clock is read once, so the date and time parts belong to the same moment even when the
    // call runs across midnight.
    const QDateTime now = QDateTime::currentDateTime();
    // The display's name comes from its EDID or a document: it never picks the folder.
    m_assetFilePath = QStringLiteral("%1uni_%2_%3_%4%5")
                          .arg(run.assetFolder, fileNamePart(run.displayName), now.toString(QStringLiteral("yyyyMMdd")),
                               now.toString(QStringLiteral("hhmmss")), QStringLiteral(".duxf"));
    // One set of parameters serves all levels. It is released on the failure path inside the loop
    // and again after the loop for the normal one.
    KvProfileParamsRef params = createDisplayParams("Cxf3UniformityFile1_1::saveAssetFile");
    if (!params)
        return false;
    for (int level : DisplayUniformityInfo::levels().keys()) {
        // Collects one level across all positions, so patch j of the list belongs to position j. A
        // position without this level gives an empty Patch from QMap::value, which keeps the
        // places aligned.
        PatchList_t patches;
        for (const QMap<int, KvCT::Patch>& position : run.positions())
            patches.append(position.value(level));
        if (!addMeasuredColors(level, patches, params)) {
            logError(LOG_HERE, QStringLiteral("Cxf3UniformityFile1_1::saveAssetFile(): addMeasuredColors()"));
            KvProfileDisplayParamsRelease(params);
            return false;
        }
    }
    KvProfileDisplayParamsRelease(params);
    // The version information has to be in the document before writeFile puts it on disk.
    addCurrentVersionInfo();
    if (!writeFile(m_assetFilePath)) {
        logError(LOG_HERE, QStringLiteral("Cxf3UniformityFile1_1::saveAssetFile(): write()"));
        return false;
    }
    return true;
}

bool Cxf3UniformityFile1_1::loadAssetFile(const QString& path, DisplayUniformityInfo& run)
{
    if (!parseFile(path)) {
        logError(LOG_HERE, QStringLiteral("Cxf3UniformityFile1_1::loadAssetFile(): readFile(). FilePath: %1").arg(path));
        return false;
    }
    // Levels are taken over one at a time: if a later level fails, the run already holds the ones
    // before it.
    for (int level : DisplayUniformityInfo::levels().keys()) {
        PatchList_t patches;
        if (!getMeasuredColors(level, patches)) {
            logError(LOG_HERE, QStringLiteral("Cxf3UniformityFile1_1::loadAssetFile(): getMeasuredColors()"));
            return false;
        }
        // The counts must match before the copy loop, which uses j as an index into the run's
        // positions. With 9 positions, a level of 8 or 10 patches is refused.
        if (patches.size() != run.positionCount()) {
            logError(LOG_HERE,
                     QStringLiteral("Cxf3UniformityFile1_1::loadAssetFile(): Number of patches expected: %1 but read from file: %2")
                         .arg(run.positionCount())
                         .arg(patches.size()));
            return false;
        }
        // The temperatures are worked out on the local list, so a level with an unusable
        // measurement does not reach the run.
        if (!addColorTemperatures(patches)) {
            logError(LOG_HERE,
                     QStringLiteral("Cxf3UniformityFile1_1::loadAssetFile(): converting patch to colorTemperature"));
            return false;
        }
        for (int j = 0; j < patches.size(); ++j)
            run.positions()[j][level] = patches[j];
    }
    return true;
}
