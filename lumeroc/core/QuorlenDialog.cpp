/*
 * Two constructors set up a QMessageBox with either the edition's warning picture or a standard
 * icon, and both build the informative text through joinInformativeText().
 */
#include "QuorlenDialog.h"

#include "Customization.h"

#include <QCoreApplication>
#include <QPixmap>

QuorlenDialog::QuorlenDialog(const QString& text, const QString& informativeText, QWidget* parent,
                             QMessageBox::StandardButtons buttons, const QString& extraInformativeText,
                             Qt::WindowFlags flags)
    : QMessageBox(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, buttons, parent, flags)
{
    // The base is built with NoIcon and the picture set afterwards; its folder comes from the
    // customisation, so each edition can supply its own file under this name.
    setIconPixmap(QPixmap(Customization::instance()->rootResourcePrefix() + QStringLiteral("Warning-Icon-60x54.png")));
    setInformativeText(joinInformativeText(informativeText, extraInformativeText));
}

QuorlenDialog::QuorlenDialog(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent,
                             QMessageBox::StandardButtons buttons, const QString& informativeText,
                             const QString& extraInformativeText, Qt::WindowFlags flags)
    : QMessageBox(icon, title, text, buttons, parent, flags)
{
    setInformativeText(joinInformativeText(informativeText, extraInformativeText));
}

QString QuorlenDialog::joinInformativeText(const QString& informativeText, const QString& extraInformativeText)
{
    if (extraInformativeText.isEmpty())
        return informativeText;
    // Both texts are filled in one pass, so a "%2" within the first is not replaced. "Check the
    // cable" and "Then retry" become two lines.
    return QStringLiteral("%1\n%2").arg(informativeText, extraInformativeText);
}
