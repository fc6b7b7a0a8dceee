#pragma once

#include "PatchVariant.h"

#include <QList>
#include <QStandardItemModel>
#include <QStringList>

class AbstractDeltaEDataMapper;
class AnnotationData;
class DeltaHDataMapper;
class DetailDataMapper;
class ILabConverterSource;
class PatchDataMapper;

// The table model of the measurement-detail table: one row per patch index of the compared data
// sets (the patch of data set A in column 0, that of B in column 1), column 0 numbering the rows,
// column 1 spare, column 2 the current colour difference, and from column 3 on the column groups
// shown at the moment, always in the order of mappers(). Cells are computed on request; a number
// that cannot be had is the no-value marker (DetailDataMapper::NoValue).
class MeasurementDetailModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Roles { PatchRole = Qt::UserRole, AnnotationRole = Qt::UserRole + 1, PatchCopyRole = Qt::UserRole + 2 };
    enum Group { CmykN, Rgb, Yxy, Xyz, Lab, Spectral, DeltaE2000, DeltaE94, DeltaECMC, DeltaE76, DeltaH, GroupCount };

    MeasurementDetailModel(const QList<QList<KvCT::Patch*>>& dataSets, QObject* parent = nullptr);
    ~MeasurementDetailModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The mapper of formula 1 (1976), 2 (CMC), 3 (1994) or 4 (2000); null (logged) otherwise.
    DetailDataMapper* getDeltaE(int type) const;
    void setDeltaEType(int type, bool show, ILabConverterSource* source);
    // Shows formula type alone as the current one with the converter source last given to the table.
    void selectDeltaEType(int type);
    void showDeltaH(bool show, ILabConverterSource* source);
    void showLab(bool show) { setMapperVisible(show, group(Lab)); }
    void showXyz(bool show) { setMapperVisible(show, group(Xyz)); }
    void showYxy(bool show) { setMapperVisible(show, group(Yxy)); }
    void showSpectral(bool show) { setMapperVisible(show, group(Spectral)); }
    void showDeviceColor(bool show);
    void setDeviceColorKind(int kind) { m_deviceColorKind = kind; }
    int deviceColorKind() const { return m_deviceColorKind; }
    int deviceChannelCount() const { return m_deviceChannelCount; }
    int currentDeltaEType() const { return m_currentDeltaEType; }
    void setMapperVisible(bool show, DetailDataMapper* mapper);
    void sizeDeltaECaches();
    void setHeaderHeight(int fontHeight) { m_headerHeight = fontHeight + 12; }
    KvCT::Patch* patchAt(const QModelIndex& index) const;
    const QList<DetailDataMapper*>& mappers() const { return m_mappers; }
    // The mapper of a group; null when the group was not built.
    DetailDataMapper* group(Group g) const;
    DeltaHDataMapper* deltaHMapper() const;
    PatchDataMapper* patchMapper() const { return m_patchMapper; }
    // The group's mapper that column c (>= 2) belongs to, and c's index inside it.
    DetailDataMapper* mapperForColumn(int column, int& inner) const;

    static void registerTypes();

private:
    void append(Group g, DetailDataMapper* mapper);
    void fillCache(DetailDataMapper* mapper);

    QList<DetailDataMapper*> m_mappers;
    PatchDataMapper* m_patchMapper = nullptr;
    int m_positions[GroupCount];
    int m_deviceChannelCount = 0;
    QStringList m_fixedLabels{QStringLiteral(" ID"), QStringLiteral(" ")};
    int m_deviceColorKind = 0;
    int m_headerHeight = 24;
    int m_currentDeltaEType = -1;
    ILabConverterSource* m_labSource = nullptr;
};
