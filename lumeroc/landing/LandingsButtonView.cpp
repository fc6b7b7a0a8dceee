#include "LandingsButtonView.h"

LandingsButtonView::LandingsButtonView(QWidget* parent)
    : QFrame(parent, Qt::WindowFlags())
{
    setupUi(this);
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
