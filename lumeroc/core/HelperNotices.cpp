/*
 * Passes a notice to the presenter installed at that moment, or to qWarning when there is none.
 */
#include "HelperNotices.h"

#include "ReplaceableFunction.h"

#include <utility>

namespace HelperNotices {

namespace {
using ReplaceablePresenter = ReplaceableFunction<Presenter, &setPresenter>;
} // namespace

Presenter setPresenter(Presenter presenter)
{
    return ReplaceablePresenter::replace(std::move(presenter));
}

void present(const Notice& notice, QWidget* parent)
{
    const Presenter& show = ReplaceablePresenter::current();
    // Calling an empty std::function would throw std::bad_function_call, hence the test.
    if (show)
        show(notice, parent);
    else
        qWarning("No page shows the notice \"%s\": %s", qUtf8Printable(notice.title), qUtf8Printable(notice.text));
}

} // namespace HelperNotices
