#pragma once

#include <QProxyStyle>

// The application style: the platform's native style with four behaviours of menus, combo boxes
// and shortcuts switched off (submenu delay, menu-like combo popups, sloppy submenus, underlined
// mnemonics). The look comes from the application style sheet laid over it.
class QOcProxyStyle : public QProxyStyle
{
public:
    QOcProxyStyle();

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // Passes its arguments on to QProxyStyle::drawItemText.
    virtual void drawItemTextWithRole(QPainter* painter, const QRect& rect, int flags, const QPalette& pal,
                                      bool enabled, const QString& text, QPalette::ColorRole textRole) const;
};
