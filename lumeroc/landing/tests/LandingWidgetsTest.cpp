/*
 * Checks two landing-page widgets from the outside: a panel of three buttons that each have their
 * own signal, and a button whose visible caption lives in a child label. The tests click, resize
 * and set texts, then read signal counts, geometry and label text. Each test builds its own
 * widget, so nothing carries over between them.
 */
#include "DemoWorkflowButton.h"
#include "LandingsButtonView.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(LandingsButtonView, EachButtonReportsOnlyItsOwnClick)
{
    LandingsButtonView panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("_LandingsButtonView"));
    QSignalSpy display(&panel, &LandingsButtonView::sgDisplayProfilingEasyModeButtonClicked);
    QSignalSpy projector(&panel, &LandingsButtonView::sgProjectorProfilingEasyModeButtonClicked);
    QSignalSpy printer(&panel, &LandingsButtonView::sgPrinterProfilingEasyModeButtonClicked);
    const struct {
        QPushButton* button;
        int display, projector, printer;
    } clicks[] = {
        {panel._displayProfilingButton, 1, 0, 0},
        {panel._projectorProfilingButton, 1, 1, 0},
        {panel._printerProfilingButton, 1, 1, 1},
    };
    // The spies are not cleared between clicks, so the expected counts are running totals: 1, 1, 0
    // after the second click means the projector signal came once and the display signal did not
    // come again.
    for (const auto& c : clicks) {
        EXPECT_FALSE(c.button->isCheckable());
        c.button->click();
        EXPECT_EQ(display.count(), c.display);
        EXPECT_EQ(projector.count(), c.projector);
        EXPECT_EQ(printer.count(), c.printer);
    }
}

TEST(LandingsButtonView, TheButtonColumnKeepsItsPlaceAtAnySize)
{
    LandingsButtonView panel;
    for (const QSize size : {QSize(276, 663), QSize(600, 1000), QSize(200, 400)}) {
        panel.resize(size);
        panel.show();
        // Activating the layouts applies the new size at once, outer before inner, because the
        // inner one divides the space the outer one hands it.
        panel.layout()->activate();
        panel.widget->layout()->activate();
        const QRect display = panel._displayProfilingButton->geometry();
        const QRect projector = panel._projectorProfilingButton->geometry();
        const QRect printer = panel._printerProfilingButton->geometry();
        EXPECT_EQ(panel.widget->mapTo(&panel, display.topLeft()).y(), 75) << size.width() << "x" << size.height();
        EXPECT_EQ(display.height(), 86);
        EXPECT_EQ(printer.height(), 86);
        // QRect::bottom() is top + height - 1, hence the extra - 1: a button at 0 with height 86
        // ends at 85, and a next top of 96 is a gap of 10.
        EXPECT_EQ(projector.top() - display.bottom() - 1, 10);
        EXPECT_EQ(printer.top() - projector.bottom() - 1, 10);
        EXPECT_LE(projector.width(), 185);
        EXPECT_LE(printer.width(), 185);
        const QRect column = panel.widget->geometry();
        // One pixel of difference is allowed because an odd remainder cannot be split evenly.
        EXPECT_LE(qAbs(column.left() - (panel.width() - column.right() - 1)), 1) << size.width();
    }
}

TEST(DemoWorkflowButton, TheCaptionIsTheLabelNotTheButtonText)
{
    DemoWorkflowButton button;
    button.setText(QStringLiteral("own text"));
    auto* label = button.findChild<QLabel*>(QStringLiteral("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("WorkflowType"));
    button.setCaption(QStringLiteral("Display Profiling"));
    EXPECT_EQ(label->text(), QStringLiteral("Display Profiling"));
    EXPECT_EQ(button.caption(), QStringLiteral("Display Profiling"));
    EXPECT_EQ(button.text(), QStringLiteral("own text"));

    // The heights asked for are 21, 60 and 5; a larger and a smaller request must both end at 21.
    for (const QSize size : {QSize(400, 21), QSize(250, 60), QSize(800, 5)}) {
        button.resize(size);
        EXPECT_EQ(button.height(), 21);
    }
    button.setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
}

} // namespace
