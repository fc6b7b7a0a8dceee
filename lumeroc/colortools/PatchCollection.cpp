/*
 * Keeps patches in named groups and derives one flat list from them. The groups are the source:
 * the methods that set, append to, remove or copy groups end by having rebuild() fill the flat
 * list anew. A caller that edits through group() has to call rebuild() itself before patches()
 * shows the change.
 */
#include "PatchCollection.h"

namespace KvCT {

const QString kGroupCore = "Core";
const QString kGroupImage = "Image";
const QString kGroupSpot = "Spot";
const QString kGroupSorvanta = "Sorvanta";
const QString kGroupAll = "All";

PatchCollection::PatchCollection(QObject* parent)
    : QObject(parent)
{
    clear();
}

PatchCollection::PatchCollection(const PatchCollection& other)
    : QObject()
{
    assign(other);
}

PatchCollection& PatchCollection::operator=(const PatchCollection& other)
{
    // assign() empties this object before it reads the other, so assigning an object to itself has
    // to stop here.
    if (this != &other)
        assign(other);
    return *this;
}

PatchCollection::~PatchCollection() = default;

void PatchCollection::clear()
{
    m_groups.clear();
    for (const QString& name : {kGroupCore, kGroupImage, kGroupSpot, kGroupSorvanta})
        m_groups.insert(name, PatchList_t());
    m_coreCount = m_imageCount = m_spotCount = 0;
    m_all.clear();
}

void PatchCollection::assign(const PatchCollection& other)
{
    clear();
    m_groups = other.m_groups;
    rebuild();
    m_coreCount = other.groupCount(kGroupCore);
    m_imageCount = other.groupCount(kGroupImage);
    m_spotCount = other.groupCount(kGroupSpot);
}

void PatchCollection::setAllPatches(const PatchList_t& patches)
{
    // With counts 10, 5 and 2, patches 0-9 go to Core, 10-14 to Image and 15-16 to Spot. With all
    // three at 0 the whole list becomes Core and its size is kept as the core count.
    if (m_coreCount == 0 && m_imageCount == 0 && m_spotCount == 0) {
        m_coreCount = patches.size();
        m_groups[kGroupCore] = patches;
        rebuild();
        return;
    }
    m_groups[kGroupCore] = patches.mid(0, m_coreCount);
    m_groups[kGroupImage] = patches.mid(m_coreCount, m_imageCount);
    m_groups[kGroupSpot] = patches.mid(m_coreCount + m_imageCount, m_spotCount);
    rebuild();
}

void PatchCollection::setGroup(const QString& name, const PatchList_t& patches)
{
    m_groups[name] = patches;
    rebuild();
}

void PatchCollection::appendToGroup(const QString& name, const PatchList_t& patches)
{
    m_groups[name].append(patches);
    rebuild();
}

void PatchCollection::removeGroup(const QString& name)
{
    m_groups.remove(name);
    rebuild();
}

PatchList_t& PatchCollection::group(const QString& name)
{
    return m_groups[name];
}

int PatchCollection::groupCount(const QString& name) const
{
    // value() gives an empty list for an unknown name without creating the group, as operator[]
    // would.
    return m_groups.value(name).size();
}

void PatchCollection::rebuild()
{
    m_all.clear();
    for (const PatchList_t& group : m_groups)
        m_all.append(group);
}

} // namespace KvCT
