#pragma once

#include "PatchList.h"

#include <QObject>
#include <QString>

// A small patch set shown in a pane: the profile its target colours are meant for, the patches and
// the set's name. GUI thread only.
class BasePatchSetModel : public QObject
{
    Q_OBJECT

public:
    BasePatchSetModel();
    ~BasePatchSetModel() override;

    // Stores the path, makes every measured value forget its cached display colours, then runs
    // applyTargetColorProfile. Emits nothing.
    virtual void setTargetColorProfilePath(const QString& path);
    virtual QString targetColorProfilePath() const { return m_targetProfilePath; }
    virtual PatchList_t& patches() { return m_patches; }
    // Replaces list and name, then sgPatchesChanged.
    virtual void setPatches(const PatchList_t& patches, const QString& patchSetName);
    // Empties list and name; sgPatchesChanged only with notify.
    virtual void clearPatches(bool notify);
    // Run at the end of setTargetColorProfilePath; nothing in the base.
    virtual void applyTargetColorProfile() {}

    QString patchSetName() const { return m_name; }
    bool hasAnyPatch() { return !patches().isEmpty(); }

signals:
    void sgPatchesChanged();
    void sgPatchesLoaded();

protected:
    QString m_targetProfilePath;
    PatchList_t m_patches;
    QString m_name;
};
