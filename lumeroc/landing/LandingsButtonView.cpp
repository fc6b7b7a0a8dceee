/*
 * Builds the panel from its form and passes each button's click on. Every clicked signal goes to a
 * private slot that only emits the matching public signal, so the choice of workflow stays with
 * whoever connects to the panel.
 */
#include "LandingsButtonView.h"

LandingsButtonView::LandingsButtonView(QWidget* parent)
    : QFrame(parent, Qt::WindowFlags())
{
    setupUi(this);
    connect(_displayProfilingButton, &QPushButton::clicked, this,
            &LandingsButtonView::on__displayProfilingButton_clicked);
    connect(_projectorProfilingButton, &QPushButton::clicked, this,
            &LandingsButtonView::on__projectorProfilingButton_clicked);
    connect(_printerProfilingButton, &QPushButton::clicked, this,
            &LandingsButtonView::on__printerProfilingButton_clicked);
    // Comes after setupUi(), so this name replaces whichever one the form gave.
    setObjectName(QStringLiteral("_LandingsButtonView"));
}

LandingsButtonView::~LandingsButtonView() = default;

void LandingsButtonView::on__displayProfilingButton_clicked()
{
    emit sgDisplayProfilingEasyModeButtonClicked();
}

void LandingsButtonView::on__projectorProfilingButton_clicked()
{
    emit sgProjectorProfilingEasyModeButtonClicked();
}

void LandingsButtonView::on__printerProfilingButton_clicked()
{
    emit sgPrinterProfilingEasyModeButtonClicked();
}
