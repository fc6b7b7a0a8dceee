#pragma once

#include "Patch.h"

#include <QList>
#include <QTreeView>

#include <functional>

class ILabConverterSource;
class MeasurementDetailDelegate;
class MeasurementDetailModel;
class QSortFilterProxyModel;

// The measurement-detail table: a tree view without root decoration that owns its current model,
// fills it from the patch lists of the compared data sets and passes the column choices on.
class MeasurementDetailControl : public QTreeView
{
public:
    explicit MeasurementDetailControl(QWidget* parent = nullptr);
    ~MeasurementDetailControl() override;

    // A new model of the data sets (each the same length, the first not empty); false leaves the
    // table as it was.
    bool setPatches(const QList<QList<KvCT::Patch*>>& dataSets);
    MeasurementDetailModel* detailModel() const { return m_detailModel; }
    MeasurementDetailDelegate* delegate() const { return m_delegate; }
    void setDeviceColorKind(int kind);
    void setDeltaEType(int type, bool show, ILabConverterSource* source);
    void showDeltaH(bool show, ILabConverterSource* source);
    void showLab(bool show);
    void showXyz(bool show);
    void showYxy(bool show);
    void showSpectral(bool show);
    void showDeviceColor(bool show);
    void refreshCurrentIndex();
    void updateHeaderHeight();
    // Appends a proxy (the control owns it) for the next model shown; the number of proxies.
    int addProxyModel(QSortFilterProxyModel* proxy);
    const QList<QSortFilterProxyModel*>& proxyModels() const { return m_proxyModels; }
    // Called after every successful setPatches (a new model starts with every group hidden).
    void setModelReplacedHandler(std::function<void()> handler) { m_modelReplaced = std::move(handler); }

protected:
    bool event(QEvent* event) override;

private:
    MeasurementDetailModel* m_detailModel = nullptr;
    MeasurementDetailDelegate* m_delegate;
    QList<QSortFilterProxyModel*> m_proxyModels;
    std::function<void()> m_modelReplaced;
};
