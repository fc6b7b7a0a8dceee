/*
 * Builds the common two-row skeleton of a condition widget and returns plain pointers to its
 * parts. The widgets belong to the Qt parent tree under the given widget, so the returned struct
 * owns nothing and may be copied or dropped. Callers append their own content through rowLayout
 * and areaLayout, after the caption and the icon.
 */
#include "ConditionWidgetForm.h"

#include "FormWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

ConditionWidgetForm ConditionWidgetForm::build(QWidget* widget, const char* rowName, const char* captionName,
                                               const QString& captionText, const char* areaName,
                                               const char* iconName)
{
    ConditionWidgetForm form;
    auto* outer = formwidgets::tightBox<QVBoxLayout>(widget, nullptr);
    form.row = formwidgets::named<QWidget>(widget, rowName);
    form.rowLayout = formwidgets::tightBox<QHBoxLayout>(form.row, nullptr);
    form.caption = new QLabel(captionText, form.row);
    form.caption->setObjectName(QString::fromLatin1(captionName));
    form.caption->setFixedSize(180, 24);
    form.caption->setWordWrap(true);
    form.rowLayout->addWidget(form.caption);
    outer->addWidget(form.row);

    form.area = formwidgets::named<QWidget>(widget, areaName);
    form.areaLayout = formwidgets::tightBox<QHBoxLayout>(form.area, nullptr);
    form.icon = new QLabel(form.area);
    form.icon->setObjectName(QString::fromLatin1(iconName));
    // Top-left alignment keeps the icon beside the first line when a long explanation makes the
    // area taller.
    form.icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form.icon->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/LandingPage/Update-27x27 Kopie.png")));
    form.areaLayout->addWidget(form.icon);
    outer->addWidget(form.area);
    return form;
}
