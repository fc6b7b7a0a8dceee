#pragma once

#include "FoldingSectionIcon.h"
#include "ResourcePictures.h"

#include <QFrame>
#include <QIcon>
#include <QMargins>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QVariant>
#include <QString>
#include <QWidget>

// Building the hand-built forms in C++. `make`: a widget with its object name, its help-topic key (the
// What's-This text the main window's help pane looks up) and mouse tracking, so the pane hears the
// mouse resting on it (the display settings pages, the patch set editor). `named`: a widget with its object name only, the
// name that the pages, their style sheet and the window tests find it by. `tightBox`: a box layout
// with its object name and neither spacing nor margins; `spacedBox`: one with the spacing and margins
// given (no name). `imageLine`: a sunken horizontal divider in the
// style sheet's "imageline" look; `divider`: one at least 10 pixels high, between a form's sections.
// `foldingIcon`: a folding section button's picture, closed while it is unchecked and open while it
// is checked. `namePage`: the page a form is built over gets the form's object name (unless it has
// one) and the size it was designed at. `sizeByCurrentPage`: a stacked widget that asks for the room
// of the page it shows only, not of its largest page.
namespace formwidgets {

template <class T>
T* named(QWidget* parent, const char* name)
{
    T* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// `named` with the style word a form gives the widget as its style sheet.
template <class T>
T* styled(QWidget* parent, const char* name, const char* style)
{
    T* w = named<T>(parent, name);
    w->setStyleSheet(QString::fromLatin1(style));
    return w;
}

template <class T>
T* make(QWidget* parent, const char* name, const char* help = nullptr, bool tracking = true)
{
    T* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (help)
        w->setWhatsThis(QString::fromLatin1(help));
    w->setMouseTracking(tracking);
    return w;
}

// A QVBoxLayout or QHBoxLayout on `on`, or one to nest in another layout when `on` is null; a null
// name leaves it unnamed.
template <class Box>
Box* tightBox(QWidget* on, const char* name)
{
    Box* layout = on ? new Box(on) : new Box;
    if (name)
        layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A QVBoxLayout or QHBoxLayout on `on` (or to nest when `on` is null) with that spacing and margins.
template <class Box>
Box* spacedBox(QWidget* on, int spacing, const QMargins& margins)
{
    Box* layout = on ? new Box(on) : new Box;
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

inline QIcon foldingIcon()
{
    return foldingSectionIcon();
}

inline void namePage(QWidget* page, const char* name, int width, int height)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QString::fromLatin1(name));
    page->resize(width, height);
}

inline QFrame* imageLine(const QString& name, QWidget* parent = nullptr)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setStyleSheet(QStringLiteral("imageline"));
    return frame;
}

inline QFrame* divider(QWidget* parent, const char* name)
{
    QFrame* line = imageLine(QString::fromLatin1(name), parent);
    line->setMinimumHeight(10);
    return line;
}

// A QStackedWidget asks for the room of its largest page, shown or not. Made to follow the page it
// shows: the others ask for none (their size policy Ignored while hidden, their own back when shown).
// For a stack whose pages are all added; a page added later counts until the stack changes page.
inline void sizeByCurrentPage(QStackedWidget* stack)
{
    static const char* const kOwnPolicy = "lumerocOwnSizePolicy";
    const auto follow = [stack] {
        for (int i = 0; i < stack->count(); ++i) {
            QWidget* page = stack->widget(i);
            if (!page->property(kOwnPolicy).isValid())
                page->setProperty(kOwnPolicy, QVariant::fromValue(page->sizePolicy()));
            page->setSizePolicy(page == stack->currentWidget() ? page->property(kOwnPolicy).value<QSizePolicy>()
                                                               : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
        }
        stack->updateGeometry();
    };
    QObject::connect(stack, &QStackedWidget::currentChanged, stack, follow);
    follow();
}

} // namespace formwidgets
