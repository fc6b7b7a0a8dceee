/*
 * Builds the detail model from the patch lists, places it behind the proxies and shows it in the
 * tree view. setPatches has to succeed first, because the column setters return without effect
 * while there is no model. After that they hand the choice to the model, and all but
 * showDeviceColor then set the current index again. Each successful setPatches replaces the model
 * and ends by calling the handler, where an owner can repeat its column choices.
 */
#include "MeasurementDetailControl.h"

#include "AnnotationData.h"
#include "MeasurementDetailDelegate.h"
#include "MeasurementDetailModel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QSortFilterProxyModel>

MeasurementDetailControl::MeasurementDetailControl(QWidget* parent)
    : QTreeView(parent)
    , m_delegate(new MeasurementDetailDelegate(this))
{
    setObjectName(QStringLiteral("_measurementDetailControl"));
    setRootIsDecorated(false);
    setItemDelegate(m_delegate);
    // The cells are computed from the compared patches: nothing to edit, and a double-click is
    // left to the owner (it shows the row's patch).
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

MeasurementDetailControl::~MeasurementDetailControl()
{
    // The view lets go of the model before anything is deleted, and the proxies go before the
    // model they read from. The model was created without a parent, so it has to be deleted by
    // hand.
    setModel(nullptr);
    delete m_delegate;
    qDeleteAll(m_proxyModels);
    delete m_detailModel;
}

bool MeasurementDetailControl::setPatches(const QList<QList<KvCT::Patch*>>& dataSets)
{
    if (dataSets.isEmpty() || dataSets.first().isEmpty())
        return false;
    // A row pairs the patches that share a position, so the lists must be equally long: 10 and 9
    // patches are refused before anything is built.
    const int n = dataSets.first().size();
    for (const auto& set : dataSets) {
        if (set.size() != n)
            return false;
    }
    auto* model = new MeasurementDetailModel(dataSets, nullptr);
    model->setHeaderHeight(fontMetrics().height());
    for (int i = 0; i < n; ++i) {
        QList<QStandardItem*> row;
        for (const auto& set : dataSets) {
            auto* item = new QStandardItem;
            const KvCT::Patch* patch = set.at(i);
            // A null pointer becomes a default patch, so the row still exists and the later rows
            // keep their positions.
            const KvCT::Patch copy = patch ? *patch : KvCT::Patch();
            item->setData(QVariant::fromValue(copy), Qt::DisplayRole);
            // The annotation and the patch copy are raw pointers inside the item data, which
            // QVariant does not delete. The model's destructor frees those of columns 0 and 1.
            item->setData(QVariant::fromValue(new AnnotationData), MeasurementDetailModel::AnnotationRole);
            item->setData(QVariant::fromValue(new KvCT::Patch(copy)), MeasurementDetailModel::PatchCopyRole);
            item->setEditable(false);
            row << item;
        }
        model->appendRow(row);
    }
    // Items past column 1 (a third data set) go with their annotations and copies.
    for (int r = 0; r < model->rowCount() && dataSets.size() > 2; ++r) {
        for (int c = 2; c < dataSets.size(); ++c) {
            if (QStandardItem* it = model->item(r, c)) {
                delete it->data(MeasurementDetailModel::AnnotationRole).value<AnnotationData*>();
                delete it->data(MeasurementDetailModel::PatchCopyRole).value<KvCT::Patch*>();
            }
        }
    }
    // Leaves the two fixed columns; the groups add theirs when they are shown. This must follow
    // the loop above, since the removed items hold the only pointers to the objects freed there.
    model->setColumnCount(2);
    // Only now, because the caches take their size from the rows just appended.
    model->sizeDeltaECaches();

    QAbstractItemModel* shown = model;
    // Chains the proxies from last to first: with A added before B, B reads the model, A reads B
    // and the view shows A.
    for (int i = m_proxyModels.size() - 1; i >= 0; --i) {
        m_proxyModels.at(i)->setSourceModel(shown);
        shown = m_proxyModels.at(i);
    }
    setModel(shown);
    // The old model is deleted only after the proxies and the view have moved to the new one;
    // until then they still refer to it.
    delete m_detailModel;
    m_detailModel = model;
    if (m_modelReplaced)
        m_modelReplaced();
    return true;
}

void MeasurementDetailControl::setDeviceColorKind(int kind)
{
    if (!m_detailModel)
        return;
    m_detailModel->setDeviceColorKind(kind);
    refreshCurrentIndex();
}

void MeasurementDetailControl::setDeltaEType(int type, bool show, ILabConverterSource* source)
{
    if (!m_detailModel)
        return;
    m_detailModel->setDeltaEType(type, show, source);
    refreshCurrentIndex();
}

void MeasurementDetailControl::showDeltaH(bool show, ILabConverterSource* source)
{
    if (!m_detailModel)
        return;
    m_detailModel->showDeltaH(show, source);
    refreshCurrentIndex();
}

// The generated functions differ only in the model method of the same name that they call, so
// another plain switch needs one line below and its declaration in the class.
#define LUMEROC_FORWARD_SHOW(name)                                                                                     \
    void MeasurementDetailControl::name(bool show)                                                                     \
    {                                                                                                                  \
        if (!m_detailModel)                                                                                            \
            return;                                                                                                    \
        m_detailModel->name(show);                                                                                     \
        refreshCurrentIndex();                                                                                         \
    }
LUMEROC_FORWARD_SHOW(showLab)
LUMEROC_FORWARD_SHOW(showXyz)
LUMEROC_FORWARD_SHOW(showYxy)
LUMEROC_FORWARD_SHOW(showSpectral)
#undef LUMEROC_FORWARD_SHOW

void MeasurementDetailControl::showDeviceColor(bool show)
{
    if (m_detailModel)
        m_detailModel->showDeviceColor(show);
}

void MeasurementDetailControl::refreshCurrentIndex()
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
        setCurrentIndex(current);
}

void MeasurementDetailControl::updateHeaderHeight()
{
    if (m_detailModel)
        m_detailModel->setHeaderHeight(fontMetrics().height());
}

int MeasurementDetailControl::addProxyModel(QSortFilterProxyModel* proxy)
{
    // A null proxy adds nothing, and the count comes back unchanged.
    if (proxy)
        m_proxyModels.append(proxy);
    return m_proxyModels.size();
}

bool MeasurementDetailControl::event(QEvent* event)
{
    // The model holds the header height as a number taken from the font's metrics, so it has to be
    // told when the font changes.
    if (event->type() == QEvent::FontChange) {
        updateHeaderHeight();
        return true;
    }
    return QTreeView::event(event);
}
