#pragma once

#include <QMap>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVector>

#include <array>

// Keeps the compared patches whose data-set A CMYK target is one of a list of CMYK patches read
// from a text file. A patch is keyed "c%1m%2y%3k%4" with each percentage times 100, truncated, so
// C 54.999 does not meet a list entry of 55.
class PatchListProxyModel : public QSortFilterProxyModel
{
public:
    // Adds the patches of a list file to those already loaded; false, logged, when the file cannot
    // be opened or holds no patch line.
    bool loadPatchSet(const QString& path);
    // The list file read the first time the filter is asked about a patch: the standards build their
    // filters at start-up, and a list only a comparison needs is read (and a missing one said) then.
    void setPatchSetPath(const QString& path) { m_pendingPath = path; }
    int keyCount() const { return m_keys.size(); }
    static QString keyOf(double c, double m, double y, double k);

protected:
    // The list's class name for the log, its field separator and the field of C.
    PatchListProxyModel(const char* className, QChar separator, int firstField);
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QMap<QString, bool> m_keys;
    mutable QString m_pendingPath;
    const char* m_className;
    QChar m_separator;
    int m_firstField;
};

// The patches of the 1,617-patch characterization target, a list of "C, M, Y, K" lines.
class Iso12642ProxyModel : public PatchListProxyModel
{
public:
    Iso12642ProxyModel();
};

// The outer-gamut patches of that target, lines of "number C M Y K".
class OuterGamutProxyModel : public PatchListProxyModel
{
public:
    OuterGamutProxyModel();
};

namespace PatchLists {
// The two lists in the program's resources.
extern const QString kIso12642Path;
extern const QString kOuterGamutPath;
// The 1,617 device values (C, M, Y, K in percent) of the characterization target, in patch-number
// order, from the first list; empty, logged, when it cannot be read.
QVector<std::array<double, 4>> iso12642Values();
} // namespace PatchLists
