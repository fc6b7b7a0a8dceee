/*
 * Passes drawing requests unchanged to QProxyStyle and answers four style hints itself. The class
 * holds no state, so its answers depend on the arguments and the base style alone.
 */
#include "QOcProxyStyle.h"

QOcProxyStyle::QOcProxyStyle() = default;

void QOcProxyStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                                 const QString& text, QPalette::ColorRole textRole) const
{
    // The qualified call matters here and in the other overrides: an unqualified one would be
    // dispatched back to the override and recurse without end.
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
}

void QOcProxyStyle::drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const
{
    QProxyStyle::drawItemPixmap(painter, rect, alignment, pixmap);
}

void QOcProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void QOcProxyStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
}

void QOcProxyStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int QOcProxyStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const
{
    // For the submenu delay 0 is a time in milliseconds, for the other three it means off. The
    // option and widget are not looked at, so these answers hold for every widget, while other
    // hints keep the base style's answer.
    switch (hint) {
    case SH_Menu_SubMenuPopupDelay:
    case SH_ComboBox_Popup:
    case SH_Menu_SloppySubMenus:
    case SH_UnderlineShortcut:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void QOcProxyStyle::drawItemTextWithRole(QPainter* painter, const QRect& rect, int flags, const QPalette& pal,
                                         bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    // Goes straight to the base class, so a drawItemText overridden further down is not called
    // from here.
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
}
