#pragma once

#include <QString>

#include <functional>

class QWidget;

// What a core helper has to tell the user when no page waits for its answer: a failure found later
// on the event loop (the desktop's opener that did not start) or while the log itself is set up.
// The helper never opens the box: it hands the notice to the presenter, which the pages install
// when the application starts (PageBoxes::showHelperNotice). A failure a page asked for directly is
// answered to that page instead (Utilities::launchTrayApplication, AutoUpdater::checkForUpdates).
namespace HelperNotices {

// A box's kind (kMessageInformation or kMessageWarning of MessageBoxes.h), title and text; it is
// shown with the one button Ok and no default button.
struct Notice {
    int kind = 0;
    QString title;
    QString text;
};

// Shows the notice over `parent` (the active window when null); on the GUI thread.
using Presenter = std::function<void(const Notice& notice, QWidget* parent)>;
// Answers the presenter it replaced.
Presenter setPresenter(Presenter presenter);

// Hands the notice to the presenter; without one it only goes to the program's standard error (the
// log may be what failed).
void present(const Notice& notice, QWidget* parent = nullptr);

} // namespace HelperNotices
