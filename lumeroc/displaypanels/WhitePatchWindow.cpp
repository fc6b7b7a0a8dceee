/*
 * Builds a dialog filled by one coloured label. The delegate is read only during construction, so
 * a later change of its colour doesn't reach an existing window.
 */
#include "WhitePatchWindow.h"

#include "DisplayPatchMeasureDelegate.h"

#include <QLabel>
#include <QVBoxLayout>

WhitePatchWindow::WhitePatchWindow(QWidget* parent, const DisplayPatchMeasureDelegate* delegate) : QDialog(parent)
{
    resize(500, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    // With no margins or spacing the colour reaches the window's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    const QString colour = delegate && !delegate->patchColor.isEmpty() ? delegate->patchColor
                                                                        : QStringLiteral("rgb(255, 255, 255)");
    label->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour));
    layout->addWidget(label);
}

WhitePatchWindow::~WhitePatchWindow() = default;

QString WhitePatchWindow::patchStyle() const
{
    // Finds the label by the object name set in the constructor; the two names must match, or the
    // style comes back empty.
    const auto* label = findChild<QLabel*>(QStringLiteral("label"));
    return label ? label->styleSheet() : QString();
}
