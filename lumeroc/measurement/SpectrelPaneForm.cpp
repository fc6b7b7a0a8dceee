/*
 * Stacks a holder widget with the picture frame, the instruction label and some free space in one
 * column under the pane's main widget, and hands back pointers to the frame and the label.
 */
#include "SpectrelPaneForm.h"

#include "PicturePane.h"
#include "ReflectionContainerWidget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

void nameLayout(QLayout* layout, const char* name)
{
    if (name)
        layout->setObjectName(QString::fromLatin1(name));
}

} // namespace

SpectrelPaneForm SpectrelPaneForm::build(QWidget* pane, const char* outerLayoutName, const char* holderName,
                                         const char* holderLayoutName, const char* frameName)
{
    SpectrelPaneForm form;
    QWidget* main = PicturePane::addMainWidget(pane, outerLayoutName);
    auto* column = new QVBoxLayout(main);
    // The column adds no gaps of its own, so the distances come from the holder's layout and the
    // 40 pixels at the end.
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* holder = new QWidget(main);
    holder->setObjectName(QString::fromLatin1(holderName));
    auto* holderLayout = new QVBoxLayout(holder);
    nameLayout(holderLayout, holderLayoutName);
    // Qt's parent ownership covers the frame and label; the returned form only points at them.
    form.frame = new ReflectionContainerWidget(holder);
    form.frame->setObjectName(QString::fromLatin1(frameName));
    form.frame->setMinimumSize(350, 200);
    holderLayout->addWidget(form.frame);
    column->addWidget(holder);
    form.text = new QLabel(main);
    form.text->setObjectName(QStringLiteral("secondDisplayInstructionsLabel"));
    form.text->setStyleSheet(QStringLiteral("gray_text"));
    form.text->setAlignment(Qt::AlignCenter);
    form.text->setWordWrap(true);
    column->addWidget(form.text);
    column->addSpacing(40);
    return form;
}
