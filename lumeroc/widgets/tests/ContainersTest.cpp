// Reflection widgets, the shrinking panel, the clickable panel, the splitter, the page host and the
// patch swatches.
#include "ClickableWidget.h"
#include "KvPageHost.h"
#include "KvShrinkWidget.h"
#include "KvSplitter.h"
#include "PatchWidget.h"
#include "PatchWithLabel.h"
#include "QGraphicsReflectionEffect.h"
#include "ReflectionContainerWidget.h"
#include "ReflectionWidget.h"
#include "WidgetsTestSupport.h"
#include "ui_ReflectionContainerWidget.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>

#include <gtest/gtest.h>

using widgetstest::renderOf;

namespace {

// A widget whose upper half is blue and lower half red.
class TwoTone : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(0, 0, width(), height() / 2, Qt::blue);
        p.fillRect(0, height() / 2, width(), height() - height() / 2, Qt::red);
    }
};

TEST(ReflectionWidget, MirrorsTheLowerPartFadingFromHalfStrength)
{
    TwoTone source;
    source.resize(200, 100);
    ReflectionWidget reflection;
    reflection.resize(200, 100);
    EXPECT_TRUE(renderOf(&reflection).pixelColor(100, 0).alpha() == 0); // no source: blank
    reflection.setSourceWidget(&source);
    const QImage image = renderOf(&reflection);
    EXPECT_NEAR(image.pixelColor(100, 0).alpha(), 128, 4);
    EXPECT_EQ(image.pixelColor(100, 0).red(), 255);
    EXPECT_NEAR(image.pixelColor(100, 20).alpha(), 64, 6);
    EXPECT_GT(image.pixelColor(100, 0).alpha(), image.pixelColor(100, 10).alpha());
    EXPECT_EQ(image.pixelColor(100, 45).alpha(), 0);
    EXPECT_EQ(image.pixelColor(100, 90).alpha(), 0);
}

TEST(ReflectionContainerWidget, ThePageFillsTheContainer)
{
    ReflectionContainerWidget container;
    auto* page = new QWidget;
    container.setWidget(page);
    container.resize(300, 200);
    container.show();
    widgetstest::settle(2);
    EXPECT_EQ(container.mainWidgetSize(), QSize(300, 200));
    EXPECT_EQ(page->size(), QSize(300, 200));
    EXPECT_EQ(container.form().reflectionWidget->height(), 0);

    // A second page replaces the first in the layout; the first stays a child.
    auto* second = new QWidget;
    container.setWidget(second);
    widgetstest::settle(2);
    EXPECT_EQ(second->size(), QSize(300, 200));
    EXPECT_EQ(page->parent(), container.form().mainWidget);
}

TEST(QGraphicsReflectionEffect, DrawsTheSourceAndAFaintMirrorBelowIt)
{
    QGraphicsReflectionEffect effect;
    EXPECT_EQ(effect.boundingRectFor(QRectF(0, 0, 100, 50)), QRectF(0, 0, 100, 100));

    QGraphicsScene scene(0, 0, 100, 100);
    auto* item = scene.addRect(0, 0, 100, 50, Qt::NoPen, QBrush(Qt::red));
    item->setGraphicsEffect(new QGraphicsReflectionEffect);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100));
    painter.end();
    EXPECT_EQ(image.pixelColor(50, 25), QColor(Qt::red));
    EXPECT_NEAR(image.pixelColor(50, 52).alpha(), 50, 4);
    EXPECT_EQ(image.pixelColor(50, 80).alpha(), 0);
}

TEST(KvShrinkWidget, UnfoldsToTheLargestSizeItHasHad)
{
    QWidget parent;
    parent.resize(400, 400);
    parent.show();
    auto* panel = new KvShrinkWidget(&parent);
    panel->show();
    panel->setGeometry(10, 20, 200, 300);
    widgetstest::settle(2);
    panel->resize(200, 120);
    widgetstest::settle(2);
    panel->collapse();
    EXPECT_EQ(panel->height(), 0);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->storedSize(), QSize(200, 300));
    panel->expand();
    EXPECT_EQ(panel->geometry(), QRect(10, 20, 200, 300));
    EXPECT_FALSE(panel->isHidden());
}

TEST(ClickableWidget, AnyButtonReleaseIsAClick)
{
    ClickableWidget widget;
    QSignalSpy clicked(&widget, &ClickableWidget::sgClicked);
    for (auto button : {Qt::LeftButton, Qt::RightButton}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &release);
    }
    EXPECT_EQ(clicked.count(), 2);
}

TEST(KvSplitter, TheRatioSetsTheFirstPaneAndTheAnimationMovesIt)
{
    widgetstest::TestAnimationClock clock;
    KvSplitter splitter;
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.resize(500, 100);
    splitter.show();
    widgetstest::settle(2);
    // The sizes asked for are (120, 380); the splitter shares the handle's width out between them.
    splitter.setRatio(120.7);
    EXPECT_DOUBLE_EQ(splitter.ratio(), 120.7);
    EXPECT_NEAR(splitter.sizes().first(), 120, 2);

    splitter.animateToSizes({300, 200});
    clock.advanceBy(400);
    EXPECT_GT(splitter.ratio(), 125.0); // on its way
    EXPECT_LT(splitter.ratio(), 295.0);
    clock.advanceBy(500);
    EXPECT_DOUBLE_EQ(splitter.ratio(), 300.0);
    EXPECT_NEAR(splitter.sizes().first(), 300, 3);
}

TEST(KvSplitter, TheStyleKeyColoursTheHandleAndRepolishesNothingItHolds)
{
    // The application style sheet's two rules for the main window's splitter, in their form.
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QSplitter[styleSheet=\"keyRed\"]::handle { background-color: rgb(255, 0, 0); }"
                                       "QSplitter[styleSheet=\"keyBlue\"]::handle { background-color: rgb(0, 0, 255); }"
                                       "QLabel { color: rgb(0, 128, 0); }"));
    {
        KvSplitter splitter;
        splitter.setHandleWidth(6);
        auto* pane = new QWidget;
        auto* label = new QLabel(QStringLiteral("held"), pane);
        splitter.addWidget(pane);
        splitter.addWidget(new QWidget);
        splitter.setStyleKey(QStringLiteral("keyRed"));
        splitter.resize(300, 100);
        splitter.show();
        widgetstest::settle(2);
        const auto handleColour = [&splitter] {
            const QImage image = splitter.handle(1)->grab().toImage();
            return QColor(image.pixel(image.width() / 2, image.height() / 2));
        };
        EXPECT_EQ(handleColour(), QColor(255, 0, 0));
        EXPECT_EQ(splitter.property("styleSheet").toString(), QStringLiteral("keyRed"));

        // One style change each time the style sheet repolishes a widget.
        widgetstest::EventCounter changes(label, QEvent::StyleChange);
        changes.watch(pane);
        splitter.setStyleKey(QStringLiteral("keyBlue"));
        widgetstest::settle(2);
        EXPECT_EQ(handleColour(), QColor(0, 0, 255));
        EXPECT_EQ(splitter.property("styleSheet").toString(), QStringLiteral("keyBlue"));
        EXPECT_EQ(changes.count, 0) << "the widgets the splitter holds were repolished";
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 128, 0));

        splitter.setStyleKey(QStringLiteral("keyRed"));
        widgetstest::settle(2);
        EXPECT_EQ(handleColour(), QColor(255, 0, 0));
        EXPECT_EQ(changes.count, 0);
    }
    qApp->setStyleSheet(before);
}

TEST(KvPageHost, APageGoesInOnceAndShowsItsRulesBackgroundWhateverPolishesIt)
{
    // The main window's rules in their form: a page's key gives it a background, and the scroll
    // area has a colour of its own.
    const QString before = qApp->styleSheet();
    const QString rules = QStringLiteral("QWidget[styleSheet=\"keyGrey\"] { background-color: rgb(80, 80, 80); }"
                                         "QScrollArea { background-color: rgb(0, 0, 200); }");
    qApp->setStyleSheet(rules);
    {
        QScrollArea area;
        area.setWidgetResizable(true);
        auto* host = new KvPageHost;
        area.setWidget(host);
        host->setAutoFillBackground(false);
        // A page of a class of its own: the style sheet draws a rule's background itself only for a
        // plain QWidget (and a few others), and turns the filling of this one off.
        auto* grey = new ClickableWidget;
        grey->setStyleSheet(QStringLiteral("keyGrey"));
        auto* label = new QLabel(QStringLiteral("on the page"), grey);
        label->move(150, 150);
        auto* other = new QWidget;
        area.resize(300, 200);
        area.show();
        const auto centre = [&area] {
            const QImage image = area.grab().toImage();
            return QColor(image.pixel(image.width() / 2, image.height() / 2));
        };

        host->showPage(grey);
        widgetstest::settle(2);
        EXPECT_EQ(host->page(), grey);
        EXPECT_EQ(centre(), QColor(80, 80, 80));

        // Page switches neither move a page nor restyle what it holds.
        widgetstest::EventCounter parentChanges(grey, QEvent::ParentChange);
        widgetstest::EventCounter styleChanges(label, QEvent::StyleChange);
        host->showPage(other);
        widgetstest::settle(2);
        EXPECT_EQ(host->page(), other);
        EXPECT_FALSE(grey->isVisible());
        EXPECT_TRUE(other->isVisible());
        host->showPage(grey);
        widgetstest::settle(2);
        EXPECT_FALSE(other->isVisible());
        EXPECT_EQ(centre(), QColor(80, 80, 80));
        EXPECT_EQ(parentChanges.count, 0);
        EXPECT_EQ(styleChanges.count, 0);
        EXPECT_EQ(grey->parentWidget(), host);

        // A new style sheet polishes the page again: it still fills its background.
        qApp->setStyleSheet(rules + QStringLiteral("QLabel { color: rgb(0, 128, 0); }"));
        widgetstest::settle(2);
        EXPECT_EQ(centre(), QColor(80, 80, 80));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 128, 0));

        // With no page on show the scroll area's colour shows.
        EXPECT_EQ(host->takePage(), grey);
        EXPECT_EQ(host->page(), nullptr);
        EXPECT_FALSE(grey->isVisible());
        widgetstest::settle(2);
        EXPECT_EQ(centre(), QColor(0, 0, 200));

        // A page deleted while on show leaves none on show.
        host->showPage(other);
        delete other;
        EXPECT_EQ(host->page(), nullptr);
        EXPECT_EQ(host->takePage(), nullptr);
    }
    qApp->setStyleSheet(before);
}

TEST(PatchWidget, FillsTheChevronTranslucentUnlessItsStateIsOne)
{
    PatchWidget patch(40, 30, 8);
    EXPECT_EQ(patch.outline(),
              QPolygon({QPoint(1, 8), QPoint(20, 0), QPoint(39, 8), QPoint(39, 38), QPoint(20, 30), QPoint(1, 38)}));
    patch.resize(40, 38);
    patch.setColor(QColor(0, 0, 255));
    EXPECT_EQ(renderOf(&patch).pixelColor(20, 15).alpha(), 100);
    EXPECT_EQ(renderOf(&patch).pixelColor(20, 35).alpha(), 0); // the notch
    patch.setState(1);
    EXPECT_EQ(renderOf(&patch).pixelColor(20, 15).alpha(), 255);
}

// The label as drawn on a mid-grey patch: the count of pixels inside the patch near black (dark)
// or near white.
int pixelsOf(PatchWithLabel& patch, bool dark)
{
    const QColor fill(128, 128, 128);
    QImage image(60, 20, QImage::Format_ARGB32);
    image.fill(fill);
    QPainter painter(&image);
    patch.paint(&painter, nullptr, nullptr);
    painter.end();
    int n = 0;
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 58; ++x)
            n += (dark ? qGray(image.pixel(x, y)) < 50 : qGray(image.pixel(x, y)) > 210) ? 1 : 0;
    return n;
}

TEST(PatchWithLabel, LabelPlacesAndHiding)
{
    const QColor grey(128, 128, 128);
    PatchWithLabel left(60, 20, grey, "A", 1);
    PatchWithLabel right(60, 20, grey, "B", 2);
    EXPECT_EQ(left.boundingRect(), QRectF(0, 0, 60, 20));
    EXPECT_GT(pixelsOf(left, true), 0);
    EXPECT_EQ(pixelsOf(right, true), 0);
    EXPECT_GT(pixelsOf(right, false), 0);

    left.hideLabel();
    EXPECT_TRUE(left.isLabelHidden());
    EXPECT_EQ(left.label(), "A");
    EXPECT_EQ(left.column(), 1);
    EXPECT_EQ(pixelsOf(left, true), 0);
}

} // namespace
