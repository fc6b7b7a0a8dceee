#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

class QLabel;
class QRadioButton;
class QStackedWidget;
class ReflectionContainerWidget;

// The chromaticity diagram: a target point (and, once set, an achieved point and a triangle of
// primaries) drawn on the CIE 1931 xy diagram or the CIE 1976 u'v' diagram, with a legend, two
// buttons that switch the view, and a luminance line and a white-point line under the picture.
// Hosts push the values in; the widget keeps no model. A coordinate of -1 is a point not set (it
// falls outside the plotted area).
class ChromaticityWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChromaticityWidget(QWidget* parent = nullptr);

    void setWhitePoint(double x, double y, QColor color);
    void setChromaticity(double x, double y, QColor color);
    void setAchievedWhitePoint(double x, double y, QColor color);
    void setPrimaries(const double& redX, const double& redY, const double& greenX, const double& greenY,
                      const double& blueX, const double& blueY);
    void setLuminance(double luminance);
    void setIlluminanceAndLuminance(double illuminanceLux, double luminance);
    void setLuminanceNative();
    void refreshWhitePointLabel();
    void refresh();
    bool isUPrimeVPrimeView() const;
    void setViewButtonsVisible(bool visible);
    void hideExtraLabels();
    void hideViewSelectorAndLuminance();
    void showLuminanceLabelOnly();
    void showWhitePointLabelOnly();
    void applyGradientBackground();

    // Pixel positions of a chromaticity on a picture of the given size (the diagrams' mappings).
    // Reads the two diagrams' pictures ahead of the first drawing (on any thread); read once per run.
    static void prepareDiagrams();
    static QPoint xyToPixel(double x, double y, const QSize& picture);
    static QPointF uvToPixel(double u, double v, const QSize& picture);

    QString luminanceText() const;
    QString whitePointText() const;
    // The pictures as last drawn.
    QPixmap xyPicture() const;
    QPixmap uvPicture() const;
    QWidget* legendWidget() const { return m_legendWidget; }

public slots:
    virtual void on_btnXYZ_toggled(bool checked);
    virtual void on_btnUPrimeVPrime_toggled(bool checked);

signals:
    void sgShoeSoleViewChanged(bool uPrimeVPrime);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    // One of the two view buttons toggled: the diagram it names when it is checked, the other one
    // when not; both buttons set to match, the view announced only by a button that became checked.
    void viewButtonToggled(QRadioButton* toggled, QRadioButton* other, bool checked);
    void updateDiagrams();
    QPixmap drawDiagram(bool uv) const;

    QStackedWidget* m_stackedWidget = nullptr;
    ReflectionContainerWidget* m_xyContainer = nullptr;
    ReflectionContainerWidget* m_uvContainer = nullptr;
    QWidget* m_legendWidget = nullptr;
    QRadioButton* m_btnXYZ = nullptr;
    QRadioButton* m_btnUPrimeVPrime = nullptr;
    QWidget* m_lumLabelWidget = nullptr;
    QLabel* m_lblLuminance = nullptr;
    QWidget* m_wpLabelWidget = nullptr;
    QLabel* m_lblWhitePoint = nullptr;

    double m_targetX = -1.0, m_targetY = -1.0;
    double m_targetUPrime = -1.0, m_targetVPrime = -1.0;
    QColor m_targetColor;
    double m_achievedX = -1.0, m_achievedY = -1.0;
    double m_achievedUPrime = -1.0, m_achievedVPrime = -1.0;
    QColor m_achievedColor;
    bool m_achievedSet = false;
    bool m_primariesSet = false;
    QPointF m_redPrimary, m_greenPrimary, m_bluePrimary;
    QLabel* m_xyImageLabel = nullptr;
    QLabel* m_uvImageLabel = nullptr;
    // The xy and the u'v' diagram as last scaled, and the size of the place they were scaled for.
    struct ScaledDiagram
    {
        QSize area;
        QPixmap picture;
    };
    mutable ScaledDiagram m_scaledDiagrams[2];
};
