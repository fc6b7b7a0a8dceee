#pragma once

#include <QBoxLayout>
#include <QFrame>
#include <QSpacerItem>
#include <QWidget>

// Building the display step pages' forms in C++ (uniformity, QA trends): widgets and layouts with their object names, the
// style word a form gives a widget as its style sheet, spacers and the separator line.
namespace formbuild {

template <class W>
W* named(const char* name, QWidget* parent, const char* style = nullptr)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    if (style)
        w->setStyleSheet(QLatin1String(style));
    return w;
}

template <class Layout>
Layout* box(const char* name, QWidget* on = nullptr, int margin = 0, int spacing = 0)
{
    auto* l = on ? new Layout(on) : new Layout();
    l->setObjectName(QLatin1String(name));
    l->setSpacing(spacing);
    l->setContentsMargins(margin, margin, margin, margin);
    return l;
}

inline QSpacerItem* hSpace()
{
    return new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

inline QSpacerItem* vSpace()
{
    return new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

inline QFrame* line(const char* name, QWidget* parent)
{
    auto* l = named<QFrame>(name, parent, "imageline");
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

} // namespace formbuild
