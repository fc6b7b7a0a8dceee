#pragma once

#include "AssetsModel.h"
#include "ui_InfoViewForm.h"

#include <QFrame>
#include <QModelIndex>
#include <QPointer>

// The information pane of the main window: for the item clicked in the asset tree, the kind's
// icon, the file name, when the file was created and last modified and, for an ICC profile, its
// version and colour space. A profile is looked up only in the folder the assets model lists it
// in; without one (or without the model) the engine is not asked and the values stay unknown.
class InfoView : public QFrame, public Ui::InfoViewForm
{
    Q_OBJECT

public:
    explicit InfoView(QWidget* parent);
    ~InfoView() override;

    // Before the first click; the model stays the caller's.
    void setAssetsModel(AssetsModel* model);

public slots:
    void onFileSelected(const QModelIndex& index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFile(const QString& name);

    QPointer<AssetsModel> m_assetsModel;   // cleared when the model goes away first
};
