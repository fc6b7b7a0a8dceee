/*
 * Holds a pane's patch list, its name and the target profile path, and signals when the list is
 * replaced or, if asked, cleared. A profile change stores the path first, then drops the display
 * colours cached in measured values, and last runs the applyTargetColorProfile hook, which can
 * therefore rely on the new path.
 */
#include "BasePatchSetModel.h"

#include "ColorValue.h"
#include "Customization.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "Patch.h"

BasePatchSetModel::BasePatchSetModel() = default;
BasePatchSetModel::~BasePatchSetModel() = default;

void BasePatchSetModel::setTargetColorProfilePath(const QString& path)
{
    m_targetProfilePath = path;
    PatchList_t& list = patches();
    for (int p = 0; p < list.size(); ++p) {
        KvCT::Patch& patch = list[p];
        for (int i = 0; i < patch.measurementCount(); ++i) {
            KvCT::MeasuredColorValue* measured = nullptr;
            if (!patch.measuredColorByIndex(i, measured) || !measured) {
                Logger::instance(Customization::instance()->loggerFileName())
                    ->error(LOG_HERE,
                            QStringLiteral("BasePatchSetModel::setTargetColorProfilePath(): Error getting measurement %1.")
                                .arg(i));
                // One unreadable measurement is logged and passed over, so the remaining ones
                // still lose their cached colours.
                continue;
            }
            for (KvCT::ColorValue* value : measured->colorValues())
                value->clearDisplayColors();
        }
    }
    applyTargetColorProfile();
}

void BasePatchSetModel::setPatches(const PatchList_t& patches, const QString& patchSetName)
{
    m_patches = patches;
    m_name = patchSetName;
    emit sgPatchesChanged();
}

void BasePatchSetModel::clearPatches(bool notify)
{
    m_patches.clear();
    m_name.clear();
    if (notify)
        emit sgPatchesChanged();
}
