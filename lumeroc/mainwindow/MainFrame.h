#pragma once

#include <QMainWindow>

class CxfWrapper;

// The main window. Until the pages come, it is an empty frame with the program's menu: the
// settings dialog, the update check and quitting. It uses none of the services main deletes
// before it, in its destructor or later.
class MainFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainFrame(CxfWrapper* cxf, QWidget* parent = nullptr);
    ~MainFrame() override;

public slots:
    void onShowPreferences();
    void onCheckForUpdates();

private:
    CxfWrapper* m_cxf;
};
