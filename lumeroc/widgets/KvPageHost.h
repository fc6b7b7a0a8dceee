#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// The main window's centre: the one widget of its scroll area, holding the workflow pages. A page
// comes into the host's layout the first time it is shown and stays, hidden while another is on
// show. The window owns the pages and deletes them before the host.
//
// Moving a page in and out of the scroll area at each switch, as setting it as the scroll area's
// widget does, gave it a new parent each time, and under the application style sheet Qt repolishes
// every widget of a page whose parent changes. Here a page's parent is set once: best when it is
// made, with the host as its parent (a page made without one gets the host when first shown).
//
// A page in the host fills its background with its palette's Window colour, as a scroll area's
// widget does. The style sheet's polish turns a widget's filling off where a rule gives it a
// background, and draws that background only for a plain QWidget: a page class of its own would
// then show the host's colour through it. So the host turns the filling back on each time a page
// has been polished or its style has changed; the palette's Window colour is the rule's background.
class KvPageHost : public QWidget
{
    Q_OBJECT

public:
    explicit KvPageHost(QWidget* parent = nullptr);
    ~KvPageHost() override;

    // Shows `page` (null: none) and hides the one shown before.
    void showPage(QWidget* page);
    // Hides the page on show and returns it (null when none is); it stays in the host.
    QWidget* takePage();
    // The page on show, or null.
    QWidget* page() const { return m_page; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_page;
};
