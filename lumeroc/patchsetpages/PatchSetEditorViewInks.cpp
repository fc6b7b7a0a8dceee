// The Patch Set Editor's extra inks: the ink buttons of a CMYK+N printer, the editor of one ink
// (name, L, a and b, a swatch through sRGB), Apply and Cancel, and a colour dropped on the swatch.
#include "PatchSetEditorView.h"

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
#include "PatchSetEditorModel.h"
#include "Utilities.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>


using namespace KvCT;

namespace {

void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(where, message);
}

const char* const kInkPictures[] = {":/1.png", ":/2.png", ":/3.png", ":/4.png"};

// Not the Patch Set step's editor in one thing: this swatch shows the ink through the sRGB reference
// profile, whatever the display's, as the ink's button does; the step's goes through the display's
// profile.
InkEditor editorOf(const Ui::PatchSetEditorForm& ui)
{
    return InkEditor::of(ui, &CorvexSDKWrapper::labToSrgbColor);
}

} // namespace

KvGlossyButton* PatchSetEditorView::inkButton(int index) const
{
    return editorOf(m_ui).button(index);
}

void PatchSetEditorView::setUpInkControls(TestChartColorSpace colorSpace)
{
    const bool plusN = colorSpace >= 2 && colorSpace <= 5;
    m_ui._plusNColorWidget->setVisible(plusN);
    m_ui._plusNColorWidget->setShowImage(plusN);
    if (plusN)
        m_ui._plusNColorWidget->setImage(QString::fromLatin1(kInkPictures[0]));
    for (LockLabel* l : {m_ui.lblC, m_ui.lblM, m_ui.lblY, m_ui.lblK})
        l->setLocked(plusN);
}

void PatchSetEditorView::setInkButtons(const QList<PlusNColor>& inks)
{
    for (int i = 1; i <= 4; ++i)
        inkButton(i)->hide();
    if (inks.isEmpty() || inks.size() > 4) {
        Utilities::processEvents();
        return;
    }
    QWidget* window = QApplication::activeWindow();
    QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const int display = qMax(0, QGuiApplication::screens().indexOf(screen));
    for (int i = 1; i <= inks.size(); ++i) {
        KvGlossyButton* button = inkButton(i);
        const PlusNColor& ink = inks[i - 1];
        LabColorValue lab(ink.L, ink.a, ink.b, 1, 0);
        button->show();
        button->setText(QString::number(i));
        button->setProperty("color", lab.displayRGB(display));
    }
    Utilities::processEvents();
}

void PatchSetEditorView::selectInk(int index, bool storeFirst)
{
    if (m_currentInk != 0 && m_currentInk != index && storeFirst)
        applyInk(false);
    m_currentInk = index;
    PlusNColor ink = m_model->plusNColor(index);
    ink.index = index;
    editorOf(m_ui).open(ink, m_model->isDefaultPlusNColor(index));
}

void PatchSetEditorView::openInkButton(int index)
{
    m_ui._plusNColorWidget->setImage(QString::fromLatin1(kInkPictures[index - 1]));
    m_ui._plusNColorWidget->update();
    if (index != m_currentInk) {
        selectInk(index, true);
        inkButton(index)->setEnabled(true);
    }
}

void PatchSetEditorView::connectInkButtons()
{
    editorOf(m_ui).onInkClicked(this, [this](int index) { openInkButton(index); });
}

void PatchSetEditorView::on__applyButton_clicked() { applyInk(true); }

void PatchSetEditorView::applyInk(bool refill)
{
    if (m_currentInk < 1 || m_currentInk > 4)
        return;
    OverrideCursor wait(Qt::WaitCursor);
    PlusNColor ink = m_model->plusNColor(m_currentInk);
    ink.index = m_currentInk;
    // The ink as typed (48.3, not the slider's float 48.2999992): a saved set read back gives the
    // same ink, and the same inks keep their profile.
    editorOf(m_ui).readInto(ink);
    storeInk(ink);
    m_ui._plusNColorWidget->hide();
    m_currentInk = 0;
    rebuildTable(refill);
    if (refill)
        fillAllRows();
}

void PatchSetEditorView::storeInk(const PlusNColor& ink)
{
    if (!editorOf(m_ui).paintButton(ink)) {
        logError(LOG_HERE, QStringLiteral("lab.convertToSrgb(rgb) failed."));
        return;
    }
    if (!(m_model->plusNColor(ink.index) == ink))
        m_unsaved = true;
    m_model->setPlusNColor(ink.index, ink);
    m_model->updatePlusNDisplayProfile();
}

void PatchSetEditorView::on__cancelButton_clicked()
{
    m_currentInk = 0;
    editorOf(m_ui).close();
}

void PatchSetEditorView::on__LSlider_dataChanged(float value)
{
    Q_UNUSED(value)
    editorOf(m_ui).slidersMoved();
}

void PatchSetEditorView::on__ASlider_dataChanged(float value) { on__LSlider_dataChanged(value); }
void PatchSetEditorView::on__BSlider_dataChanged(float value) { on__LSlider_dataChanged(value); }

// A colour dropped from the colour-book application: its Lab (D50, 2 degrees) goes onto the
// sliders of the ink being edited, as on the printer Patch Set step.
void PatchSetEditorView::on_dropAreaWidget_colorsDropped(KvColorVec_t& colors)
{
    // The dropped colours are this receiver's: released on every way out.
    struct Release {
        KvColorVec_t& colors;
        ~Release()
        {
            for (KvColorRef color : colors)
                KvColorRelease(color);
            colors.clear();
        }
    } release{colors};
    if (colors.isEmpty() || m_currentInk == 0)
        return;
    // A colour that carries only its Lab (a colour book without spectra) is taken as it is here.
    LabColorValue lab;
    QString error;
    if (!droppedInkLab(colors, true, lab, error)) {
        logError(LOG_HERE, error);
        return;
    }
    editorOf(m_ui).takeDropped(lab);
}
