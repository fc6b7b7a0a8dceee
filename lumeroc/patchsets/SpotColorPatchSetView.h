#pragma once

#include "BasePatchSetView.h"
#include "DropAreaWidget.h"
#include "SpotColorPatchSetModel.h"

#include <QPointer>

class ColorChartView;
class QGraphicsScene;
class QLabel;
class QPushButton;
class QStackedWidget;

// The spot-colour pane: a drop area with a hint page (0) and the patch grid (1); Load spot
// colors... and Remove all spot colors below.
class SpotColorPatchSetView : public BasePatchSetView
{
    Q_OBJECT

public:
    SpotColorPatchSetView(SpotColorPatchSetModel* model, QWidget* parent);
    ~SpotColorPatchSetView() override;

    PatchList_t& patches() override;
    // Loads a CxF3 colour-library file under the wait cursor; an error box when nothing results.
    void loadFile(const QString& path);

    DropAreaWidget* _spotDropAreaWidget = nullptr;
    QStackedWidget* _spotStackWidget = nullptr;
    QLabel* spotDropHintLbl = nullptr;
    ColorChartView* _spotPatchView = nullptr;
    QPushButton* _loadSpotBtn = nullptr;
    QPushButton* _removeSpotBtn = nullptr;

public slots:
    void on__spotDropAreaWidget_filesDropped(QStringList& flist);
    void on__spotDropAreaWidget_colorsDropped(KvColorVec_t& clist);
    void resizeView() override;
    void onUpdateView() override;
    void on__loadSpotBtn_clicked(bool clicked);
    void on__removeSpotBtn_clicked(bool clicked);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupForm();

    const int m_hintPage = 0;
    const int m_patchPage = 1;
    QPointer<SpotColorPatchSetModel> m_model;   // cleared when the model goes away first
    QGraphicsScene* m_scene = nullptr;
    QString m_lastFolder;
};
