#pragma once

#include <QObject>

// Scope guard of the application's override cursor: construction pushes a cursor of the shape onto
// Qt's override-cursor stack, destruction pops one entry, also when an exception leaves the scope.
// Wait cursors bracket busy work on the GUI thread; an arrow cursor inside one brackets a message box.
class OverrideCursor : public QObject
{
public:
    explicit OverrideCursor(Qt::CursorShape shape);
    ~OverrideCursor() override;

    OverrideCursor(const OverrideCursor&) = delete;
    OverrideCursor& operator=(const OverrideCursor&) = delete;
};
