#pragma once

#include "ui_LandingsButtonViewForm.h"

#include <QFrame>

// Three large buttons, one per basic-mode profiling workflow (display, projector, printer). A click
// only reports itself through the button's signal; the panel starts nothing.
class LandingsButtonView : public QFrame, public Ui::LandingsButtonViewForm
{
    Q_OBJECT

public:
    explicit LandingsButtonView(QWidget* parent = nullptr);
    ~LandingsButtonView() override;

signals:
    void sgDisplayProfilingEasyModeButtonClicked();
    void sgProjectorProfilingEasyModeButtonClicked();
    void sgPrinterProfilingEasyModeButtonClicked();

private slots:
    void on__displayProfilingButton_clicked();
    void on__projectorProfilingButton_clicked();
    void on__printerProfilingButton_clicked();
};
