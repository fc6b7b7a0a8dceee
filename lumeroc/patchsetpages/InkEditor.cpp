/*
 * Drives one editing panel shared by four ink buttons. open loads an ink into the sliders and the
 * name field, slidersMoved and takeDropped keep the swatch and the drop hint in step, and readInto
 * copies the edited values back into an ink. The editor keeps no copy of the ink, so the widgets
 * hold the edit until readInto is called. Two free functions convert colours for the buttons and
 * for drops.
 */
#include "InkEditor.h"

#include "ColorValue.h"
#include "DravikStyleSliderWidget.h"
#include "KvGlossyButton.h"
#include "KvShrinkWidget.h"
#include "LabColorValue.h"
#include "RgbColorValue.h"
#include "SpectralColorValue.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <memory>

using namespace KvCT;

InkEditor::InkEditor(std::array<KvGlossyButton*, 4> buttons, KvShrinkWidget* panel, DravikStyleSliderWidget* L,
                     DravikStyleSliderWidget* a, DravikStyleSliderWidget* b, QLabel* swatch, QLineEdit* name,
                     QLabel* dropBox, QLabel* dropIcon, LabToColor swatchColor)
    : m_buttons(buttons)
    , m_panel(panel)
    , m_L(L)
    , m_a(a)
    , m_b(b)
    , m_swatch(swatch)
    , m_name(name)
    , m_dropBox(dropBox)
    , m_dropIcon(dropIcon)
    , m_swatchColor(swatchColor)
{
}

void InkEditor::onInkClicked(QObject* context, const std::function<void(int)>& opened) const
{
    // Array positions 0 to 3 are reported as inks 1 to 4. The connections end when the context
    // object is destroyed.
    for (int i = 0; i < 4; ++i)
        QObject::connect(m_buttons[std::size_t(i)], &QAbstractButton::clicked, context, [opened, i] { opened(i + 1); });
}

KvGlossyButton* InkEditor::button(int index) const
{
    // Null for an index outside 1 to 4, which callers have to check.
    return index >= 1 && index <= 4 ? m_buttons[std::size_t(index - 1)] : nullptr;
}

bool InkEditor::paintButton(const PlusNColor& ink) const
{
    QColor color;
    // A colour that cannot be converted leaves the button as it was. The result tells about the
    // conversion only, so an ink without a button still returns true.
    if (!inkButtonColor(ink, color))
        return false;
    if (KvGlossyButton* b = button(ink.index))
        b->setProperty("color", color);
    return true;
}

void InkEditor::open(const PlusNColor& ink, bool untouched) const
{
    m_panel->show();
    setLab(ink.L, ink.a, ink.b);
    m_name->setText(ink.name);
    // Needed because setLab silences the sliders, so no signal refreshes the swatch.
    showSwatch();
    focusName();
    showDropHint(untouched);
}

void InkEditor::close() const
{
    m_panel->hide();
    for (KvGlossyButton* b : m_buttons)
        b->setEnabled(true);
}

void InkEditor::slidersMoved() const
{
    showSwatch();
    // Moving a slider counts as an edit, so the invitation to drop a colour disappears.
    showDropHint(false);
}

void InkEditor::takeDropped(const LabColorValue& lab) const
{
    setLab(lab.L(), lab.a(), lab.b());
    showSwatch();
    focusName();
    showDropHint(false);
}

void InkEditor::setLab(double L, double a, double b) const
{
    // Without the blockers each setData could signal a half-updated colour, such as the new L with
    // the old a and b. They last until the function returns.
    const QSignalBlocker quietL(m_L);
    const QSignalBlocker quietA(m_a);
    const QSignalBlocker quietB(m_b);
    m_L->setData(float(L));
    m_a->setData(float(a));
    m_b->setData(float(b));
}

void InkEditor::readInto(PlusNColor& ink) const
{
    ink.name = m_name->text();
    ink.L = m_L->dataFor(ink.L);
    ink.a = m_a->dataFor(ink.a);
    ink.b = m_b->dataFor(ink.b);
}

void InkEditor::showSwatch() const
{
    // The casts cut towards zero, so 52.9 becomes 52 and -3.7 becomes -3. This affects the swatch
    // only; readInto asks the sliders themselves.
    const int L = int(m_L->data());
    const int a = int(m_a->data());
    const int b = int(m_b->data());
    const QColor color = m_swatchColor(L, a, b);
    m_swatch->setStyleSheet(
        QStringLiteral("background-color: rgb(%1, %2, %3);").arg(color.red()).arg(color.green()).arg(color.blue()));
    m_swatch->update();
}

void InkEditor::focusName() const
{
    // With the old name selected, typing replaces it.
    m_name->selectAll();
    m_name->setFocus();
}

void InkEditor::showDropHint(bool shown) const
{
    m_dropBox->setVisible(shown);
    m_dropIcon->setVisible(shown);
}

bool inkButtonColor(const PlusNColor& ink, QColor& color)
{
    LabColorValue lab(ink.L, ink.a, ink.b, 1, 0);
    RgbColorValue rgb;
    // On failure the caller's colour is left unchanged.
    if (!lab.convertToSrgb(rgb))
        return false;
    color = rgb.toQColor();
    return true;
}

bool droppedInkLab(const KvColorVec_t& colors, bool acceptLab, LabColorValue& lab, QString& error)
{
    // The factory's object is owned here and freed on every return. Only the first colour is used,
    // and the vector must not be empty.
    std::unique_ptr<ColorValue> value(ColorValue::colorValueFactory(colors.first()));
    if (!value) {
        error = QStringLiteral("Failed to convert the dropped colors to standard measurements.");
        return false;
    }
    SpectralColorValue* spectral = nullptr;
    LabColorValue* direct = nullptr;
    // A Lab value is taken as it is only when the caller allows it; otherwise the colour must be
    // spectral and is converted.
    if (acceptLab && value->asLab(direct) && direct) {
        lab = *direct;
        return true;
    }
    if (!value->asSpectral(spectral) || !spectral || !spectral->convertTo(lab, 1, 0)) {
        error = QStringLiteral("Failed to convert the dropped spectrals to labs");
        return false;
    }
    return true;
}
