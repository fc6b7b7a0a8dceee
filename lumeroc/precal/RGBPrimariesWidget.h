#pragma once

#include <QWidget>

class DravikStyleSliderWidget;
class QCheckBox;
class QComboBox;
class QPushButton;
class QStackedWidget;
class RGBPrimaries;

// The target RGB primaries of the display options page: a preset in the combo and, for the two
// custom presets, six chromaticity editors (x,y page or u',v' page). The choice and both sets of
// chromaticities are kept in the workflow settings ("LastRGBPrimary", "LastRGBPrimary_xy",
// "LastRGBPrimary_uv"): restored when shown, stored when hidden.
class RGBPrimariesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RGBPrimariesWidget(QWidget* parent = nullptr);

    void loadColorSpaces();
    void setRGBPrimaries(const RGBPrimaries& primaries);
    void setPrimariesType(int type);
    int primariesType() const { return m_type; }

    bool redPrimaryXy(double& x, double& y) const;
    bool greenPrimaryXy(double& x, double& y) const;
    bool bluePrimaryXy(double& x, double& y) const;
    bool redPrimaryUv(double& u, double& v) const;
    bool greenPrimaryUv(double& u, double& v) const;
    bool bluePrimaryUv(double& u, double& v) const;

    static bool xyToUv(double x, double y, double& u, double& v);
    static bool uvToXy(double u, double v, double& x, double& y);

    // Editors: 0-5 red x, red y, green x, green y, blue x, blue y (or u', v').
    DravikStyleSliderWidget* xyEditor(int index) const { return m_xy[index]; }
    DravikStyleSliderWidget* uvEditor(int index) const { return m_uv[index]; }
    QComboBox* comboBox() const { return m_combo; }
    QStackedWidget* stack() const { return m_stack; }
    QCheckBox* useDefaultsXy() const { return m_defaultsXy; }
    QCheckBox* useDefaultsUv() const { return m_defaultsUv; }

signals:
    void sgUseCustomColorSpace(bool isCustom);

public slots:
    void on_cbColorSpaces_activated(int index);
    void on_chkUseDefaultsXY_stateChanged(int state);
    void on_chkUseDefaultsUV_stateChanged(int state);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void switchPage();
    // The space's default primaries into the xy (or u'v') editors.
    void useDefaults(bool uv);
    void checkDefaults(bool uv);
    // A primary's coordinates in xy (or u'v'), from whichever editors the custom space is given in.
    bool primaryIn(bool uv, int primary, double& first, double& second) const;
    bool primaryXy(int primary, double& x, double& y) const;
    bool primaryUv(int primary, double& u, double& v) const;
    static void defaults(bool uv, double out[6]);

    int m_type = -1;
    QPushButton* m_button;
    QComboBox* m_combo;
    QStackedWidget* m_stack;
    QCheckBox* m_defaultsXy;
    QCheckBox* m_defaultsUv;
    DravikStyleSliderWidget* m_xy[6];
    DravikStyleSliderWidget* m_uv[6];
};
