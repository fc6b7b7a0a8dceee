#pragma once

class QWidget;

// The program's main window, stored by main once it is built; pages read it back to reach it.
void setMainWindow(QWidget* window);
QWidget* mainWindow();
