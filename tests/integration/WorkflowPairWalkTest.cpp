// Every workflow after every other, through the window as a user goes: the suite edition's
// landing page in both user modes (the basic page's buttons, the advanced workflow list and the
// partner printers' list it opens), each entry started right after each other entry (every ordered pair once, in one walk), each taken
// through its first two steps (Next), every message answered No, then Home. The program must
// neither crash nor let the sanitizers report.
#include "MainFrame.h"
#include "SlidingStackedWidget.h"
#include "WindowTest.h"
#include "WorkflowTypes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <vector>

using lumeroc::test::program;
using lumeroc::test::WindowDriver;

namespace {

// A walk through the complete directed graph on `count` entries that takes every ordered pair
// (a, b) of distinct entries exactly once as consecutive visits: an Euler circuit, found by
// Hierholzer's method. It starts and ends at entry 0 and has count * (count - 1) + 1 visits.
std::vector<int> everyPairOnce(int count)
{
    std::vector<std::vector<int>> left(static_cast<size_t>(count));   // the successors not yet taken, per entry
    for (int a = 0; a < count; ++a)
        for (int b = count - 1; b >= 0; --b)
            if (b != a)
                left[size_t(a)].push_back(b);
    std::vector<int> stack{0};
    std::vector<int> walk;
    while (!stack.empty()) {
        const int at = stack.back();
        if (left[size_t(at)].empty()) {
            walk.push_back(at);
            stack.pop_back();
        } else {
            stack.push_back(left[size_t(at)].back());
            left[size_t(at)].pop_back();
        }
    }
    return {walk.rbegin(), walk.rend()};
}

struct Entry
{
    QString mode;   // the user mode's radio button on the landing page
    QString name;   // the entry's button
    QString list;   // the button that opens the entry's list in the pane; empty: the mode's own list
};

const QString kPartnerList = QStringLiteral("btnPartnerPrinters");

} // namespace

TEST(WorkflowPairWalk, TheWalkTakesEveryOrderedPairOnce)
{
    for (int count : {1, 2, 3, 7}) {
        const std::vector<int> walk = everyPairOnce(count);
        ASSERT_EQ(walk.size(), size_t(count * (count - 1) + 1));
        std::map<std::pair<int, int>, int> pairs;
        for (size_t i = 1; i < walk.size(); ++i) {
            EXPECT_NE(walk[i - 1], walk[i]);
            ++pairs[{walk[i - 1], walk[i]}];
        }
        EXPECT_EQ(pairs.size(), size_t(count * (count - 1)));
        for (const auto& [pair, times] : pairs)
            EXPECT_EQ(times, 1) << pair.first << " then " << pair.second;
    }
}

TEST(WorkflowPairWalk, EveryWorkflowAfterEveryOther)
{
    WindowDriver& window = program();
    ASSERT_TRUE(window.waitForStep(StepLandingsPage));
    // Each visit slides the pane and the page in and out several times: short slides (still
    // animated, still waited for) keep 700 visits within the test's time.
    for (SlidingStackedWidget* pages : window.window().findChildren<SlidingStackedWidget*>())
        pages->setSpeed(60);

    std::vector<Entry> entries;
    QStringList names;
    for (const QString& mode : {QStringLiteral("Basic"), QStringLiteral("Advanced")}) {
        ASSERT_TRUE(window.clickText(mode));
        ASSERT_TRUE(window.settle());
        const bool basic = mode == QLatin1String("Basic");
        QWidget* list = window.byName(basic ? QStringLiteral("basicPage") : QStringLiteral("workflowPage"));
        ASSERT_NE(list, nullptr) << mode.toStdString();
        // With a CMYK printer chosen every printer entry is offered.
        if (!basic) {
            ASSERT_TRUE(window.choose(window.byName<QComboBox>(QStringLiteral("cbColorSpace")), QStringLiteral("CMYK Printer")));
            ASSERT_TRUE(window.settle());
        }
        window.screenshot(QStringLiteral("pair-walk-landing-") + mode.toLower());
        // The workflow entries; not the section toggles, and not the buttons that show another
        // list in the pane (the saved workflows, the partner printers' workflows).
        std::vector<QPushButton*> buttons;
        for (QPushButton* button : window.visibleButtons<QPushButton>(list)) {
            const QString name = button->objectName();
            if (basic || (name.startsWith(QLatin1String("btn")) && !name.startsWith(QLatin1String("btnSwitchTo")) &&
                          name != kPartnerList))
                buttons.push_back(button);
        }
        for (QPushButton* button : buttons) {
            entries.push_back({mode, button->objectName(), QString()});
            names << mode + QLatin1Char(' ') + button->objectName();
        }
        // The partner printers' list, which the advanced list opens in its place.
        if (!basic) {
            ASSERT_TRUE(window.clickName(kPartnerList));
            ASSERT_TRUE(window.settle());
            QWidget* partners = window.byName(QStringLiteral("dastrinWorkflowWidget"));
            ASSERT_NE(partners, nullptr);
            ASSERT_TRUE(partners->isVisible());
            window.screenshot(QStringLiteral("pair-walk-landing-partners"));
            for (QPushButton* button : window.visibleButtons<QPushButton>(partners)) {
                if (button->objectName() == QLatin1String("btnPartnerBack"))
                    continue;
                entries.push_back({mode, button->objectName(), kPartnerList});
                names << QStringLiteral("Partner ") + button->objectName();
            }
            ASSERT_TRUE(window.clickName(QStringLiteral("btnPartnerBack")));
            ASSERT_TRUE(window.settle());
        }
    }
    ASSERT_GE(entries.size(), size_t(10)) << names.join(QStringLiteral(", ")).toStdString();
    std::cout << "entries: " << names.join(QStringLiteral(", ")).toStdString() << std::endl;

    // The walk runs in parts, one program each (LUMEROC_TEST_PART "k/n", from 1): part k takes
    // its share of the visits and the last visit of the part before it, so that no pair is lost.
    const std::vector<int> walk = everyPairOnce(int(entries.size()));
    size_t begin = 0;
    size_t end = walk.size();
    const QStringList part = qEnvironmentVariable("LUMEROC_TEST_PART").split(QLatin1Char('/'));
    if (part.size() == 2) {
        const size_t k = part[0].toUInt();
        const size_t n = part[1].toUInt();
        ASSERT_TRUE(k >= 1 && k <= n) << "LUMEROC_TEST_PART " << part.join(QLatin1Char('/')).toStdString();
        begin = (k - 1) * walk.size() / n;
        end = k * walk.size() / n;
        if (begin > 0)
            --begin;
    }
    QString previous = QStringLiteral("(start)");
    for (size_t i = begin; i < end; ++i) {
        const Entry& at = entries[size_t(walk[i])];
        const QString entry = (at.list.isEmpty() ? at.mode : QStringLiteral("Partner")) + QLatin1Char(' ') + at.name;
        SCOPED_TRACE(("visit " + QString::number(i) + ": " + entry + " after " + previous).toStdString());
        if (window.currentStep() != StepLandingsPage) {
            ASSERT_TRUE(window.clickName(QStringLiteral("barHome")));
            ASSERT_TRUE(window.settle());
            ASSERT_TRUE(window.waitForStep(StepLandingsPage))
                << "Home did not reach the landing page from step " << window.currentStep();
        }
        auto* mode = qobject_cast<QAbstractButton*>(window.byText(at.mode));
        ASSERT_NE(mode, nullptr);
        if (!mode->isChecked()) {
            ASSERT_TRUE(window.click(mode));
            ASSERT_TRUE(window.settle());
        }
        // The entry's list in the pane: the partner printers' list opened from the advanced one,
        // or the advanced one again after it.
        const bool partnersShown = window.byName(QStringLiteral("dastrinWorkflowWidget")) != nullptr;
        if (!at.list.isEmpty() && !partnersShown) {
            ASSERT_TRUE(window.clickName(at.list));
            ASSERT_TRUE(window.settle());
        } else if (at.list.isEmpty() && partnersShown) {
            ASSERT_TRUE(window.clickName(QStringLiteral("btnPartnerBack")));
            ASSERT_TRUE(window.settle());
        }
        auto* button = window.byName<QPushButton>(at.name);
        ASSERT_NE(button, nullptr);
        // The CMYK-only entries wait for a CMYK printer in the device selection, as for a user.
        if (!button->isEnabled()) {
            auto* devices = window.byName<QComboBox>(QStringLiteral("cbColorSpace"));
            ASSERT_NE(devices, nullptr);
            ASSERT_TRUE(window.choose(devices, QStringLiteral("CMYK Printer")));
            ASSERT_TRUE(window.settle());
        }
        ASSERT_TRUE(window.click(button));
        ASSERT_TRUE(window.settle());
        const int first = window.currentStep();
        // A workflow may refuse to start (no display, no instrument): it then says so and the
        // landing page stays. Otherwise its first page shows, and Next leads on.
        if (first != StepLandingsPage) {
            auto* next = window.byName<QPushButton>(QStringLiteral("_nextButton"));
            if (next && next->isEnabled()) {
                ASSERT_TRUE(window.click(next));
                ASSERT_TRUE(window.settle());
            }
        }
        const QStringList messages = window.takeMessages();
        EXPECT_TRUE(first != StepLandingsPage || !messages.isEmpty()) << "the entry neither started nor said why";
        std::cout << i << " " << entry.toStdString() << " steps " << first << " " << window.currentStep() << " "
                  << messages.join(QStringLiteral(" | ")).toStdString() << std::endl;
        previous = entry;
    }
    window.screenshot(QStringLiteral("pair-walk-end"));
}
