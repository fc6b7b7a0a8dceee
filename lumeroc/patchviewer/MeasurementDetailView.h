#pragma once

#include <QWidget>

class KvGlossyButton;
class MeasurementDetailControl;
class QGraphicsScene;
class QGraphicsView;
class QGridLayout;
class QHBoxLayout;
class QSpacerItem;

// A page for the measurement-detail table: the table on the left with a Done button and five
// buttons that show and hide its column groups, and on the right a scene its owner supplies. The
// column buttons follow the table: a new load unchecks them, since a new model starts with every
// group hidden.
class MeasurementDetailView : public QWidget
{
    Q_OBJECT

public:
    explicit MeasurementDetailView(QWidget* parent = nullptr);
    ~MeasurementDetailView() override;

    void setDeviceColorKind(int kind);
    void setScene(QGraphicsScene* scene, double width, double height);
    void setColumnButtonsVisible(bool visible);
    MeasurementDetailControl* control() const { return _measurementDetailControl; }

    QGridLayout* gridLayout_4;
    QWidget* widget_3;
    QGridLayout* gridLayout_3;
    QWidget* widget;
    QGridLayout* gridLayout;
    MeasurementDetailControl* _measurementDetailControl;
    QHBoxLayout* horizontalLayout_3;
    KvGlossyButton* _btn_Done;
    QSpacerItem* horizontalSpacer;
    QHBoxLayout* horizontalLayout;
    KvGlossyButton* _btn_devColor;
    KvGlossyButton* _btn_XYZ;
    KvGlossyButton* _btn_YXY;
    KvGlossyButton* _btn_LAB;
    KvGlossyButton* _btn_Spectral;
    QWidget* widget_2;
    QGridLayout* gridLayout_2;
    QHBoxLayout* horizontalLayout_2;
    QGraphicsView* _displayView;

signals:
    void sgCloseMeasurementDetailView();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitScene();
    void uncheckColumnButtons();

    double m_sceneWidth = 0;
    double m_sceneHeight = 0;
};
