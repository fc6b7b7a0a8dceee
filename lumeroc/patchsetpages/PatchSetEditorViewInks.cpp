// The Patch Set Editor's extra inks: the ink buttons of a CMYK+N printer, the editor of one ink
// (name, L, a and b, a swatch through sRGB), Apply and Cancel, and a colour dropped on the swatch.
#include "PatchSetEditorView.h"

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
#include "PatchSetEditorModel.h"
#include "RgbColorValue.h"
#include "SpectralColorValue.h"
#include "Utilities.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>

#include <memory>

using namespace KvCT;

namespace {

void logError(int line, const QString& message)
{
    Logger::instance(Customization::instance()->loggerFileName())
        ->error(QStringLiteral("PatchSetEditorViewInks.cpp:%1").arg(line), message);
}

const char* const kInkPictures[] = {":/1.png", ":/2.png", ":/3.png", ":/4.png"};

} // namespace

KvGlossyButton* PatchSetEditorView::inkButton(int index) const
{
    switch (index) {
    case 1: return m_ui._5Button;
    case 2: return m_ui._6Button;
    case 3: return m_ui._7Button;
    case 4: return m_ui._8Button;
    default: return nullptr;
    }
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
    updateInkSwatch();
    m_ui._plusNColorNameLineEdit->selectAll();
    m_ui._plusNColorNameLineEdit->setFocus();
    const bool untouched = m_model->isDefaultPlusNColor(index);
    m_ui.dropBoxLabel->setVisible(untouched);
    m_ui.dropIconLabel->setVisible(untouched);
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

void PatchSetEditorView::on__5Button_clicked() { openInkButton(1); }
void PatchSetEditorView::on__6Button_clicked() { openInkButton(2); }
void PatchSetEditorView::on__7Button_clicked() { openInkButton(3); }
void PatchSetEditorView::on__8Button_clicked() { openInkButton(4); }

void PatchSetEditorView::on__applyButton_clicked() { applyInk(true); }

void PatchSetEditorView::applyInk(bool refill)
{
    if (m_currentInk < 1 || m_currentInk > 4)
        return;
    OverrideCursor wait(Qt::WaitCursor);
    PlusNColor ink = m_model->plusNColor(m_currentInk);
    ink.index = m_currentInk;
    ink.name = m_ui._plusNColorNameLineEdit->text();
    // The ink as typed (48.3, not the slider's float 48.2999992): a saved set read back gives the
    // same ink, and the same inks keep their profile.
    ink.L = m_ui._LSlider->dataFor(ink.L);
    ink.a = m_ui._ASlider->dataFor(ink.a);
    ink.b = m_ui._BSlider->dataFor(ink.b);
    storeInk(ink);
    m_ui._plusNColorWidget->hide();
    m_currentInk = 0;
    rebuildTable(refill);
    if (refill)
        fillAllRows();
}

void PatchSetEditorView::storeInk(const PlusNColor& ink)
{
    LabColorValue lab(ink.L, ink.a, ink.b, 1, 0);
    RgbColorValue rgb;
    if (!lab.convertToSrgb(rgb)) {
        logError(__LINE__, QStringLiteral("lab.convertToSrgb(rgb) failed."));
        return;
    }
    if (KvGlossyButton* button = inkButton(ink.index))
        button->setProperty("color", rgb.toQColor());
    if (!(m_model->plusNColor(ink.index) == ink))
        m_unsaved = true;
    m_model->setPlusNColor(ink.index, ink);
    m_model->updatePlusNDisplayProfile();
}

void PatchSetEditorView::on__cancelButton_clicked()
{
    m_currentInk = 0;
    m_ui._plusNColorWidget->hide();
    for (int i = 1; i <= 4; ++i)
        inkButton(i)->setEnabled(true);
}

void PatchSetEditorView::on__LSlider_dataChanged(float value)
{
    Q_UNUSED(value)
    updateInkSwatch();
    m_ui.dropBoxLabel->hide();
    m_ui.dropIconLabel->hide();
}

void PatchSetEditorView::on__ASlider_dataChanged(float value) { on__LSlider_dataChanged(value); }
void PatchSetEditorView::on__BSlider_dataChanged(float value) { on__LSlider_dataChanged(value); }

void PatchSetEditorView::updateInkSwatch()
{
    const int L = int(m_ui._LSlider->data());
    const int a = int(m_ui._ASlider->data());
    const int b = int(m_ui._BSlider->data());
    const QColor color = CorvexSDKWrapper::labToSrgbColor(L, a, b);
    m_ui._colorLabel->setStyleSheet(
        QStringLiteral("background-color: rgb(%1, %2, %3);").arg(color.red()).arg(color.green()).arg(color.blue()));
    m_ui._colorLabel->update();
}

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
    std::unique_ptr<ColorValue> value(ColorValue::colorValueFactory(colors.first()));
    if (!value) {
        logError(__LINE__, QStringLiteral("Failed to convert the dropped colors to standard measurements."));
        return;
    }
    SpectralColorValue* spectral = nullptr;
    LabColorValue* direct = nullptr;
    LabColorValue lab;
    if (value->asLab(direct) && direct) {
        lab = *direct;
    } else if (!value->asSpectral(spectral) || !spectral || !spectral->convertTo(lab, 1, 0)) {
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
    updateInkSwatch();
    m_ui._plusNColorNameLineEdit->selectAll();
    m_ui._plusNColorNameLineEdit->setFocus();
    m_ui.dropBoxLabel->hide();
    m_ui.dropIconLabel->hide();
}
