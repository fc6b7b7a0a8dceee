// The Patch Set page's extra-ink editor: the ink buttons of a CMYK+N chart, the name and Lab editor
// with its preview, Apply and Cancel, and a colour dropped from the colour-book application.
#include "PatchSetView.h"

#include "ColorValue.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DravikStyleSliderWidget.h"
#include "KvGlossyButton.h"
#include "KvShrinkWidget.h"
#include "LabColorValue.h"
#include "LockLabel.h"
#include "Logger.h"
#include "OverrideCursor.h"
#include "PatchSetModel.h"
#include "RgbColorValue.h"
#include "SpectralColorValue.h"
#include "Utilities.h"
#include "WorkflowModel.h"

#include <QLabel>
#include <QLineEdit>

#include <memory>

using namespace KvCT;

namespace {

eWorkflowType type() { return WorkflowModel::currentWorkflowType(); }

void logError(int line, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(QStringLiteral("PatchSetViewInks.cpp:%1").arg(line), message);
}

} // namespace

KvGlossyButton* PatchSetView::inkButton(int index) const
{
    switch (index) {
    case 1: return m_ui._5Button;
    case 2: return m_ui._6Button;
    case 3: return m_ui._7Button;
    case 4: return m_ui._8Button;
    default: return nullptr;
    }
}

void PatchSetView::updatePlusNColorButtons(const QList<PlusNColor>& inks)
{
    for (int i = 1; i <= 4; ++i)
        inkButton(i)->hide();
    if (type() == WorkflowPrinterProfileLinearization)
        return;
    const int cs = WorkflowModel::currentColorSpace();
    for (QLabel* l : {m_ui.lblR, m_ui.lblG, m_ui.lblB})
        l->setVisible(cs == 0);
    for (QLabel* l : {static_cast<QLabel*>(m_ui.lblC), static_cast<QLabel*>(m_ui.lblM),
                      static_cast<QLabel*>(m_ui.lblY), static_cast<QLabel*>(m_ui.lblK)})
        l->setVisible(cs >= 1);
    if (inks.isEmpty() || cs <= 1)
        return;
    for (int i = qMin(inks.size(), 4); i >= 1; --i) {
        KvGlossyButton* button = inkButton(i);
        const PlusNColor& ink = inks[i - 1];
        LabColorValue lab(ink.L, ink.a, ink.b, 1, 0);
        button->show();
        button->setText(QString::number(i));
        button->setProperty("color", lab.displayRGB(-1));
    }
    Utilities::processEvents();
}

void PatchSetView::on__5Button_clicked() { m_ui._plusNColorWidget->setImage(QStringLiteral(":/1.png")); if (m_currentPlusNColor != 1) selectPlusNColor(1, true); m_ui._5Button->setEnabled(true); }
void PatchSetView::on__6Button_clicked() { m_ui._plusNColorWidget->setImage(QStringLiteral(":/2.png")); if (m_currentPlusNColor != 2) selectPlusNColor(2, true); m_ui._6Button->setEnabled(true); }
void PatchSetView::on__7Button_clicked() { m_ui._plusNColorWidget->setImage(QStringLiteral(":/3.png")); if (m_currentPlusNColor != 3) selectPlusNColor(3, true); m_ui._7Button->setEnabled(true); }
void PatchSetView::on__8Button_clicked() { m_ui._plusNColorWidget->setImage(QStringLiteral(":/4.png")); if (m_currentPlusNColor != 4) selectPlusNColor(4, true); m_ui._8Button->setEnabled(true); }

void PatchSetView::selectPlusNColor(int index, bool keepEdits)
{
    const eWorkflowType t = type();
    if (t != WorkflowPrinterProfileDod && t != WorkflowPrinterProfileOBC) {
        m_currentPlusNColor = 0;
        return;
    }
    if (m_currentPlusNColor != 0 && keepEdits)
        on__applyButton_clicked();
    m_currentPlusNColor = index;
    m_inkEdited = false;
    PlusNColor ink = m_model->plusNColor(index);
    ink.index = index;
    m_ui._plusNColorWidget->show();
    {
        const QSignalBlocker quietL(m_ui._LSlider);
        const QSignalBlocker quietA(m_ui._ASlider);
        const QSignalBlocker quietB(m_ui._BSlider);
        m_ui._LSlider->setData(float(ink.L));
        m_ui._ASlider->setData(float(ink.a));
        m_ui._BSlider->setData(float(ink.b));
    }
    m_ui._plusNColorNameLineEdit->setText(ink.name);
    updateColorLabel();
    focusPlusNColorName();
    const bool untouched = m_model->isDefaultPlusNColor(index);
    m_ui.dropBoxLabel->setVisible(untouched);
    m_ui.dropIconLabel->setVisible(untouched);
}

void PatchSetView::selectFirstPlusNColor()
{
    if (!m_ui._plusNColorWidget->isHidden()) {
        selectPlusNColor(1, false);
        m_ui._5Button->setEnabled(true);
    }
}

void PatchSetView::on__applyButton_clicked()
{
    OverrideCursor wait(Qt::WaitCursor);
    PlusNColor ink = m_model->plusNColor(m_currentPlusNColor);
    ink.index = m_currentPlusNColor;
    ink.name = m_ui._plusNColorNameLineEdit->text();
    // The sliders hold floats: a value the user left alone keeps the ink's own, so that choosing
    // another ink neither rounds this one nor makes its profile anew for a change that is none.
    ink.L = m_ui._LSlider->dataFor(ink.L);
    ink.a = m_ui._ASlider->dataFor(ink.a);
    ink.b = m_ui._BSlider->dataFor(ink.b);
    applyPlusNColorToButton(ink);
    // The ink the user set is the default of its position from now on.
    PlusNColorInfo::storeAsDefault(ink.index, ink);
    m_ui._plusNColorWidget->hide();
    m_currentPlusNColor = 0;
    m_inkEdited = false;
}

void PatchSetView::applyPlusNColorToButton(const PlusNColor& ink)
{
    LabColorValue lab(ink.L, ink.a, ink.b, 1, 0);
    RgbColorValue rgb;
    if (!lab.convertToSrgb(rgb)) {
        logError(__LINE__, QStringLiteral("lab.convertToSrgb(rgb) failed."));
        return;
    }
    if (KvGlossyButton* button = inkButton(ink.index))
        button->setProperty("color", rgb.toQColor());
    m_model->setPlusNColor(ink.index, ink);
    m_model->updateDisplayColors(true);
}

void PatchSetView::on__cancelButton_clicked()
{
    m_currentPlusNColor = 0;
    m_inkEdited = false;
    m_ui._plusNColorWidget->hide();
    for (int i = 1; i <= 4; ++i)
        inkButton(i)->setEnabled(true);
}

void PatchSetView::on__LSlider_dataChanged(float value)
{
    Q_UNUSED(value)
    m_inkEdited = true;
    updateColorLabel();
    m_ui.dropBoxLabel->hide();
    m_ui.dropIconLabel->hide();
}

void PatchSetView::on__ASlider_dataChanged(float value) { on__LSlider_dataChanged(value); }
void PatchSetView::on__BSlider_dataChanged(float value) { on__LSlider_dataChanged(value); }

void PatchSetView::updateColorLabel()
{
    const int L = int(m_ui._LSlider->data());
    const int a = int(m_ui._ASlider->data());
    const int b = int(m_ui._BSlider->data());
    const QColor color = CorvexSDKWrapper::labToColor(L, a, b);
    m_ui._colorLabel->setStyleSheet(
        QStringLiteral("background-color: rgb(%1, %2, %3);").arg(color.red()).arg(color.green()).arg(color.blue()));
    m_ui._colorLabel->update();
}

void PatchSetView::focusPlusNColorName()
{
    m_ui._plusNColorNameLineEdit->selectAll();
    m_ui._plusNColorNameLineEdit->setFocus();
}

void PatchSetView::plusNColorDropped(const KvColorVec_t& colors)
{
    if (colors.isEmpty())
        return;
    std::unique_ptr<ColorValue> value(ColorValue::colorValueFactory(colors.first()));
    if (!value) {
        logError(__LINE__, QStringLiteral("Failed to convert the dropped colors to standard measurements."));
        return;
    }
    SpectralColorValue* spectral = nullptr;
    LabColorValue lab;
    if (!value->asSpectral(spectral) || !spectral || !spectral->convertTo(lab, 1, 0)) {
        logError(__LINE__, QStringLiteral("Failed to convert the dropped spectrals to labs"));
        return;
    }
    {
        const QSignalBlocker quietL(m_ui._LSlider);
        const QSignalBlocker quietA(m_ui._ASlider);
        const QSignalBlocker quietB(m_ui._BSlider);
        m_ui._LSlider->setData(float(lab.L()));
        m_ui._ASlider->setData(float(lab.a()));
        m_ui._BSlider->setData(float(lab.b()));
    }
    m_inkEdited = true;
    updateColorLabel();
    focusPlusNColorName();
    m_ui.dropBoxLabel->hide();
    m_ui.dropIconLabel->hide();
}
