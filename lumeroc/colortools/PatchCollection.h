#pragma once

#include "PatchList.h"

#include <QMap>
#include <QObject>
#include <QString>

namespace KvCT {

extern const QString kGroupCore;
extern const QString kGroupImage;
extern const QString kGroupSpot;
extern const QString kGroupSorvanta;
// Stands for the whole chart; never a stored group.
extern const QString kGroupAll;

// The patches of a test chart in named groups, and the whole chart as one flat list (groups in key
// order).
class PatchCollection : public QObject
{
public:
    explicit PatchCollection(QObject* parent = nullptr);
    PatchCollection(const PatchCollection& other);
    PatchCollection& operator=(const PatchCollection& other);
    ~PatchCollection() override;

    void clear();
    void assign(const PatchCollection& other);
    // The first list on a new collection becomes the core group; later ones are cut by the counts.
    void setAllPatches(const PatchList_t& patches);
    void setGroup(const QString& name, const PatchList_t& patches);
    void appendToGroup(const QString& name, const PatchList_t& patches);
    void removeGroup(const QString& name);
    // The group for change (created when missing); the flat list is not rebuilt.
    PatchList_t& group(const QString& name);
    int groupCount(const QString& name) const;
    const PatchList_t& patches() const { return m_all; }
    bool hasGroup(const QString& name) const { return m_groups.contains(name); }
    void rebuild();
    // The group sizes that setAllPatches cuts a flat list by; stored only.
    void setCoreCount(int count) { m_coreCount = count; }
    void setImageCount(int count) { m_imageCount = count; }
    void setSpotCount(int count) { m_spotCount = count; }

private:
    QMap<QString, PatchList_t> m_groups;
    PatchList_t m_all;
    int m_coreCount = 0;
    int m_imageCount = 0;
    int m_spotCount = 0;
};

} // namespace KvCT
