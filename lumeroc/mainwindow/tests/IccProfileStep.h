// The ICC Profile step of a printer workflow as a user takes it, on the window driver: the step's
// button, what else the user sets on the page, the user level ticked, the name typed, Create, then
// until the build has ended. Header only; for programs that link lumeroc_mainwindow and
// lumeroc_test_window_driver.
#pragma once

#include "IccProfileView.h"
#include "IccProfileModel.h"
#include "MainFrame.h"
#include "PrinterIccProfileView.h"
#include "WorkflowButton.h"
#include "WorkflowView.h"

#include "WindowDriver.h"
#include "WindowStepsChart.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

namespace lumeroc::test {

// The ICC Profile step: its button in the step bar (pressStep), the window settled, `more` (what
// else the user sets on the page: a version, a hot folder), the user level ticked, `name` typed
// (last: adding a hot folder fills the page in again from the model), Create; then until the build
// has ended, at most limitMs. The arguments of its end (sgProfileCreationFinish: success, message,
// status); empty, with a failure, when it did not start or did not end.
inline QList<QVariant> buildOnTheIccPage(WindowDriver& driver, const QString& name, int limitMs,
                                         const std::function<void(PrinterIccProfileView&)>& more = {})
{
    MainFrame& window = driver.window();
    pressStep(window.form()._workflowFrame->iccProfileButton());
    EXPECT_TRUE(driver.settle());
    EXPECT_EQ(StepIccProfile, window.currentStep());
    auto* page = qobject_cast<PrinterIccProfileView*>(window.pageForStep(StepIccProfile));
    if (!page) {
        ADD_FAILURE() << "the ICC Profile step has no page";
        return {};
    }
    QSignalSpy finished(page->model(), &IccProfileModel::sgProfileCreationFinish);
    Ui::IccProfileForm& ui = page->form();
    if (more)
        more(*page);
    if (!ui.userLevelCheckBox->isChecked()) {
        EXPECT_TRUE(driver.click(ui.userLevelCheckBox));
    }
    EXPECT_TRUE(driver.type(ui.profileNameLineEdit, name));
    EXPECT_EQ(name, ui.profileNameLineEdit->text());
    if (!driver.click(ui.createProfileButton))
        return {};
    // A build that starts hides Create until it ends.
    EXPECT_TRUE(driver.settle());
    const std::string boxes = driver.messages().join('\n').toStdString();
    if (finished.isEmpty() && ui.createProfileButton->isVisible()) {
        ADD_FAILURE() << "Create started no build of " << name.toStdString() << "\n" << boxes;
        return {};
    }
    const bool ended = WindowDriver::waitFor([&] { return !finished.isEmpty(); }, limitMs);
    EXPECT_TRUE(ended) << "the build of " << name.toStdString() << " did not end\n"
                       << driver.messages().join('\n').toStdString();
    return ended ? finished.first() : QList<QVariant>();
}

} // namespace lumeroc::test
