/*
 * Computes the table's numbers on demand from the patches held in its items. Columns 0 and 1 are
 * fixed and hold the items of the two compared sets; after them come the columns of the visible
 * mappers, in the order in which the constructor appended them. Both data() and headerData() use
 * mapperForColumn to find the mapper of a column, so visibility and column count must change
 * together, which setMapperVisible sees to. A difference mapper gets its converter source first,
 * then has its results requested row by row, and only then is shown.
 */
#include "MeasurementDetailModel.h"

#include "AbstractDeltaEDataMapper.h"
#include "AnnotationData.h"
#include "ColorValue.h"
#include "DeltaEDataMapper.h"
#include "DeltaHDataMapper.h"
#include "DetailLog.h"
#include "DeviceValueDataMapper.h"
#include "IQAIndexMask.h"
#include "LabDataMapper.h"
#include "MeasuredColorValue.h"
#include "PatchDataMapper.h"
#include "SpectralColorValue.h"
#include "SpectralDataMapper.h"
#include "XyzDataMapper.h"
#include "YxyDataMapper.h"

#include <QSize>

#include <cmath>

namespace {
const QString kModule = QStringLiteral("MeasurementDetailModel");

// The difference labels, translated once for every table.
const QStringList& differenceLabels()
{
    static const QStringList labels{QObject::tr("DeltaE(2000)"), QObject::tr("DeltaE(94)"), QObject::tr("DeltaE(CMC)"),
                                    QObject::tr("DeltaE(76)"), QObject::tr("DeltaH")};
    return labels;
}
} // namespace

void MeasurementDetailModel::registerTypes()
{
    // The static initializer runs once per process, so each constructor can call this without
    // registering again.
    static const bool registered = [] {
        qRegisterMetaType<KvCT::Patch>("KvCT::Patch");
        qRegisterMetaType<KvCT::Patch*>("KvCT::Patch*");
        qRegisterMetaType<AnnotationData*>("AnnotationData*");
        return true;
    }();
    Q_UNUSED(registered);
}

MeasurementDetailModel::MeasurementDetailModel(const QList<QList<KvCT::Patch*>>& dataSets, QObject* parent)
    : QStandardItemModel(parent)
{
    registerTypes();
    // -1 marks a group that was not created, and group() answers null for it. The value groups
    // stay that way when the first set has no first patch.
    for (int& p : m_positions)
        p = -1;
    const QList<KvCT::Patch*> first = dataSets.value(0);
    m_patchMapper = new PatchDataMapper(true, 1, {QStringLiteral(" ")});
    m_patchMapper->setSize(first.size());

    const QStringList& labels = differenceLabels();
    // The order of these calls is the order of the columns. The differences come first, and data()
    // relies on that when it takes column 2 for the current formula.
    append(DeltaE2000, new DeltaEDataMapper(DeltaEDataMapper::Formula::CIE2000, false, labels.at(0), this));
    append(DeltaE94, new DeltaEDataMapper(DeltaEDataMapper::Formula::CIE94, false, labels.at(1), this));
    append(DeltaECMC, new DeltaEDataMapper(DeltaEDataMapper::Formula::CMC, false, labels.at(2), this));
    append(DeltaE76, new DeltaEDataMapper(DeltaEDataMapper::Formula::CIE76, false, labels.at(3), this));
    append(DeltaH, new DeltaHDataMapper(false, this));

    // The first patch of the first set decides for the whole table which value groups exist and
    // how many device channels there are.
    const KvCT::Patch* sample = first.value(0);
    if (!sample)
        return;
    KvCT::ColorValue* target = nullptr;
    if (sample->targetColor(target) && target) {
        // Three coordinates choose kind 2 (RGB), four to eight choose kind 1 (CMYK+N); other
        // counts leave the kind and the channel count at their initial values. A target with six
        // gets the labels C, M, Y, K, +1 and +2.
        const int k = target->coordinates().size();
        if (k == 3) {
            m_deviceColorKind = 2;
        } else if (k >= 4 && k <= 8) {
            m_deviceColorKind = 1;
            m_deviceChannelCount = k;
        }
        const QStringList inks{" C", " M", " Y", " K", " +1", " +2", " +3", " +4"};
        // Both device groups are created whatever the kind is; showDeviceColor picks one of them
        // later by m_deviceColorKind.
        append(CmykN, new DeviceValueDataMapper(false, m_deviceChannelCount, inks.mid(0, m_deviceChannelCount)));
        append(Rgb, new DeviceValueDataMapper(false, 3, {" R", " G", " B"}));
    }
    if (sample->measurementCount() > 0) {
        append(Xyz, new XyzDataMapper(false, 3, {" X", " Y", " Z"}));
        append(Yxy, new YxyDataMapper(false, 3, {" Y", " x", " y"}));
        append(Lab, new LabDataMapper(false, 3, {" L*", " a*", " b*"}));
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* value = nullptr;
        KvCT::SpectralColorValue* spectral = nullptr;
        if (sample->findMeasuredColorValue(KvCT::ColorTypeList({KV_CS_SPECTRAL}), measured) && measured
            && measured->colorValue(KV_CS_SPECTRAL, value) && value && value->asSpectral(spectral) && spectral) {
            // The last wavelength is included: a range of 380 to 400 with interval 10 gives the
            // labels 380, 390 and 400, and so three columns.
            const KvCT::WavelengthRange& range = spectral->range();
            QStringList bands;
            for (double w = std::trunc(range.firstWavelength); range.lastWavelength >= w && range.interval > 0;
                 w = std::trunc(w + range.interval))
                bands << QString(" %1 nm").arg(w);
            append(Spectral, new SpectralDataMapper(false, bands.size(), bands));
        }
    }
}

MeasurementDetailModel::~MeasurementDetailModel()
{
    // Frees what setPatches allocated for each item. It has to happen here, while the items still
    // exist, because the base class destructor removes them.
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < 2; ++c) {
            QStandardItem* it = item(r, c);
            if (!it)
                continue;
            delete it->data(AnnotationRole).value<AnnotationData*>();
            delete it->data(PatchCopyRole).value<KvCT::Patch*>();
        }
    }
    delete m_patchMapper;
    qDeleteAll(m_mappers);
}

void MeasurementDetailModel::append(Group g, DetailDataMapper* mapper)
{
    // The size before the append is the index that the mapper is about to get.
    m_positions[g] = m_mappers.size();
    m_mappers.append(mapper);
}

DetailDataMapper* MeasurementDetailModel::group(Group g) const
{
    const int p = m_positions[g];
    return p >= 0 ? m_mappers.at(p) : nullptr;
}

DeltaHDataMapper* MeasurementDetailModel::deltaHMapper() const
{
    return static_cast<DeltaHDataMapper*>(group(DeltaH));
}

DetailDataMapper* MeasurementDetailModel::mapperForColumn(int column, int& inner) const
{
    // Hidden mappers take up no columns. With only XYZ and Lab visible, column 6 gives 6 - 2 = 4,
    // which is not below 3, so the offset moves to 5 and 6 - 5 = 1 selects a*.
    int offset = 2;
    for (DetailDataMapper* mapper : m_mappers) {
        if (!mapper->isVisible())
            continue;
        if (column - offset < mapper->columnCount()) {
            inner = column - offset;
            // Columns 0 and 1 end up here with a negative inner index and belong to no mapper.
            return inner >= 0 ? mapper : nullptr;
        }
        offset += mapper->columnCount();
    }
    return nullptr;
}

QVariant MeasurementDetailModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // These two roles read the item at the index itself, so they give nothing in the columns of
    // the mappers, which have no items.
    if (role == PatchRole || role == AnnotationRole) {
        QStandardItem* it = itemFromIndex(index);
        if (!it)
            return {};
        return role == PatchRole ? it->data(Qt::DisplayRole) : it->data(AnnotationRole);
    }
    // The item in column 0 stands for the whole row; a computed column is displayed although it
    // has no item of its own.
    if (!item(index.row(), 0) || role != Qt::DisplayRole)
        return {};
    const int row = index.row();
    const int column = index.column();
    // The mappers' result() takes a non-const model, while data() is const.
    auto* self = const_cast<MeasurementDetailModel*>(this);
    if (column == 0)
        return row + 1;
    // The item here holds a patch under the display role; it is kept back from display and handed
    // out through PatchRole.
    if (column == 1)
        return {};
    if (column == 2 && m_currentDeltaEType >= 0) {
        // The current formula, while it is shown (otherwise the column belongs to the first group).
        DetailDataMapper* mapper = getDeltaE(m_currentDeltaEType);
        // Hiding a formula does not reset m_currentDeltaEType, hence the visibility test.
        if (mapper && mapper->isResult() && mapper->isVisible())
            return mapper->result(row, self);
    }
    int inner = 0;
    DetailDataMapper* mapper = mapperForColumn(column, inner);
    if (!mapper)
        return {};
    if (mapper->isResult())
        return mapper->result(row, self);
    // Value columns describe the first data set only, since the patch comes from column 0.
    const KvCT::Patch patch = item(row, 0)->data(Qt::DisplayRole).value<KvCT::Patch>();
    return mapper->value(inner, patch);
}

QVariant MeasurementDetailModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return QStandardItemModel::headerData(section, orientation, role);
    if (role == Qt::SizeHintRole)
        return QSize(50, m_headerHeight);
    if (role != Qt::DisplayRole)
        return QStandardItemModel::headerData(section, orientation, role);
    if (section < 2)
        return m_fixedLabels.value(section);
    int inner = 0;
    DetailDataMapper* mapper = mapperForColumn(section, inner);
    if (!mapper)
        return QStandardItemModel::headerData(section, orientation, role);
    return mapper->label(inner);
}

DetailDataMapper* MeasurementDetailModel::getDeltaE(int type) const
{
    Group g;
    switch (type) {
    case 1: g = DeltaE76; break;
    case 2: g = DeltaECMC; break;
    case 3: g = DeltaE94; break;
    case 4: g = DeltaE2000; break;
    default:
        detailLogError(kModule, "MeasurementDetailModel::getDeltaE: type not yet implemented.");
        return nullptr;
    }
    DetailDataMapper* mapper = group(g);
    if (!mapper)
        detailLogError(kModule, "MeasurementDetailModel::getDeltaE: type not mapped.");
    return mapper;
}

void MeasurementDetailModel::fillCache(DetailDataMapper* mapper)
{
    // The results are dropped, as the calls are made to fill the mapper's cache ahead of display.
    // Masked rows are skipped only here; data() still asks for them when they are shown.
    const QSet<int> mask = IQAIndexMask::current().currentIndexMask();
    for (int r = 0; r < rowCount(); ++r) {
        if (!mask.contains(r))
            mapper->result(r, this);
    }
}

void MeasurementDetailModel::setDeltaEType(int type, bool show, ILabConverterSource* source)
{
    DetailDataMapper* mapper = getDeltaE(type);
    // getDeltaE has already logged the reason, and the table stays as it was.
    if (!mapper)
        return;
    if (show) {
        // The source must be set before the fill, because the differences are computed with its
        // converters.
        mapper->setDataAnalysisModel(source);
        m_labSource = source;
        fillCache(mapper);
        m_currentDeltaEType = type;
        // Keeps at most one formula visible: showing type 4 hides 1, 2 and 3 before its own column
        // is added.
        for (int other = 1; other <= 4; ++other) {
            if (other != type)
                setMapperVisible(false, getDeltaE(other));
        }
    }
    setMapperVisible(show, mapper);
}

void MeasurementDetailModel::selectDeltaEType(int type)
{
    // A code outside 1 to 4, such as 0, matches nothing and so hides all four formulas. A matching
    // one is shown with the source kept from an earlier call.
    for (int code : {4, 3, 2, 1}) {
        if (code == type)
            setDeltaEType(code, true, m_labSource);
        else
            setMapperVisible(false, group(code == 4 ? DeltaE2000 : code == 3 ? DeltaE94 : code == 2 ? DeltaECMC : DeltaE76));
    }
}

void MeasurementDetailModel::showDeltaH(bool show, ILabConverterSource* source)
{
    DeltaHDataMapper* mapper = deltaHMapper();
    if (!mapper)
        return;
    mapper->setDataAnalysisModel(source);
    // The mapper takes a null source too, but m_labSource then keeps its earlier value for
    // selectDeltaEType.
    if (source)
        m_labSource = source;
    if (show)
        fillCache(mapper);
    setMapperVisible(show, mapper);
}

void MeasurementDetailModel::showDeviceColor(bool show)
{
    // The group may not have been created; group() then gives null, which setMapperVisible
    // ignores.
    if (m_deviceColorKind == 1)
        setMapperVisible(show, group(CmykN));
    else if (m_deviceColorKind == 2)
        setMapperVisible(show, group(Rgb));
}

void MeasurementDetailModel::setMapperVisible(bool show, DetailDataMapper* mapper)
{
    // An unchanged state must not touch the column count: showing a three-column group twice would
    // otherwise add six columns.
    if (!mapper || mapper->isVisible() == show)
        return;
    if (show)
        setColumnCount(columnCount() + mapper->columnCount());
    else
        setColumnCount(qMax(2, columnCount() - mapper->columnCount()));
    mapper->setVisible(show);
}

void MeasurementDetailModel::sizeDeltaECaches()
{
    for (int type : {4, 3, 2, 1}) {
        // The cast also filters out null, so a type without a mapper is passed over.
        if (auto* mapper = dynamic_cast<AbstractDeltaEDataMapper*>(getDeltaE(type)))
            mapper->setSize(rowCount());
    }
}

KvCT::Patch* MeasurementDetailModel::patchAt(const QModelIndex& index) const
{
    // The copy belongs to the model, which deletes it in its destructor: callers must not delete
    // it or keep the pointer past the next successful setPatches. Columns without items give null.
    QStandardItem* it = index.isValid() ? itemFromIndex(index) : nullptr;
    return it ? it->data(PatchCopyRole).value<KvCT::Patch*>() : nullptr;
}
