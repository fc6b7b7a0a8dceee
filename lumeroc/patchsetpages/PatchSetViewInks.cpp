// The Patch Set page's extra-ink editor: the ink buttons of a CMYK+N chart, the name and Lab editor
// with its preview, Apply and Cancel, and a colour dropped from the colour-book application.
#include "PatchSetView.h"

#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DravikStyleSliderWidget.h"
#include "InkEditor.h"
#include "KvGlossyButton.h"
#include "KvShrinkWidget.h"
#include "LabColorValue.h"
#include "LockLabel.h"
#include "Logger.h"
#include "OverrideCursor.h"
#include "PatchSetModel.h"
#include "Utilities.h"
#include "WorkflowModel.h"

#include <QLabel>
#include <QLineEdit>

using namespace KvCT;

namespace {

eWorkflowType type() { return WorkflowModel::currentWorkflowType(); }

// Not the Patch Set Editor's editor in one thing: this swatch goes through the current display's
// profile (sRGB when the display has none); the editor's shows the ink through the sRGB reference
// profile.
InkEditor editorOf(const Ui::PatchSetForm& ui)
{
    return InkEditor::of(ui, &CorvexSDKWrapper::labToColor);
}

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}

} // namespace

KvGlossyButton* PatchSetView::inkButton(int index) const
{
    return editorOf(m_ui).button(index);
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

void PatchSetView::connectInkButtons()
{
    editorOf(m_ui).onInkClicked(this, [this](int index) { openInk(index); });
}

void PatchSetView::openInk(int index)
{
    m_ui._plusNColorWidget->setImage(QStringLiteral(":/%1.png").arg(index));
    if (m_currentPlusNColor != index)
        selectPlusNColor(index, true);
    inkButton(index)->setEnabled(true);
}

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
    editorOf(m_ui).open(ink, m_model->isDefaultPlusNColor(index));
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
    // The sliders hold floats: a value the user left alone keeps the ink's own, so that choosing
    // another ink neither rounds this one nor makes its profile anew for a change that is none.
    editorOf(m_ui).readInto(ink);
    applyPlusNColorToButton(ink);
    // The ink the user set is the default of its position from now on.
    PlusNColorInfo::storeAsDefault(ink.index, ink);
    m_ui._plusNColorWidget->hide();
    m_currentPlusNColor = 0;
    m_inkEdited = false;
}

void PatchSetView::applyPlusNColorToButton(const PlusNColor& ink)
{
    if (!editorOf(m_ui).paintButton(ink)) {
        logError(LOG_HERE, QStringLiteral("lab.convertToSrgb(rgb) failed."));
        return;
    }
    m_model->setPlusNColor(ink.index, ink);
    m_model->updateDisplayColors(true);
}

void PatchSetView::on__cancelButton_clicked()
{
    m_currentPlusNColor = 0;
    m_inkEdited = false;
    editorOf(m_ui).close();
}

void PatchSetView::on__LSlider_dataChanged(float value)
{
    Q_UNUSED(value)
    m_inkEdited = true;
    editorOf(m_ui).slidersMoved();
}

void PatchSetView::on__ASlider_dataChanged(float value) { on__LSlider_dataChanged(value); }
void PatchSetView::on__BSlider_dataChanged(float value) { on__LSlider_dataChanged(value); }

void PatchSetView::plusNColorDropped(const KvColorVec_t& colors)
{
    if (colors.isEmpty())
        return;
    // Only a colour with a spectrum is taken here (the Patch Set Editor also takes one that carries
    // only its Lab).
    LabColorValue lab;
    QString error;
    if (!droppedInkLab(colors, false, lab, error)) {
        logError(LOG_HERE, error);
        return;
    }
    m_inkEdited = true;
    editorOf(m_ui).takeDropped(lab);
}
