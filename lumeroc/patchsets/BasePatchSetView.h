#pragma once

#include "PatchList.h"

#include <QWidget>

#include <initializer_list>

class QGraphicsScene;
class QGraphicsView;
class QHBoxLayout;
class QLabel;
class QPushButton;

// Base of the panes that draw a patch set as a square grid of colour samples in a scene of
// 10000 x 10000 units.
class BasePatchSetView : public QWidget
{
    Q_OBJECT

public:
    explicit BasePatchSetView(QWidget* parent);
    ~BasePatchSetView() override;

    virtual PatchList_t& patches() = 0;

    static constexpr int kSceneSize = 10000;

    // Prepares a pane's scene and view once: transparent, centred, unframed, antialiased.
    static void setupGraphicsView(QGraphicsScene* scene, QGraphicsView* view);
    // Clears the view's scene and draws one sample per patch that has a target colour, a + 1 columns
    // (a the truncated square root of the count), cells of 10000 / (a + 1) units; the samples carry
    // copies holding the first target colour only.
    void drawPatches(QGraphicsView* view);

signals:
    void sgViewPatchesChanged(QString patchSetName, PatchList_t& patches);

protected slots:
    virtual void resizeView() = 0;
    virtual void onUpdateView() = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

    // The parts the panes' forms share: the drop area's hint page (its label in the hint style,
    // centred between stretches) and the row of the pane's buttons in the single-button style.
    static QWidget* dropHintPage(const QString& pageName, QLabel* hint);
    static QHBoxLayout* paneButtonRow(const QString& layoutName, std::initializer_list<QPushButton*> buttons);
};
