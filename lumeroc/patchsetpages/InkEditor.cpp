#include "InkEditor.h"

#include "ColorValue.h"
#include "DravikStyleSliderWidget.h"
#include "LabColorValue.h"
#include "RgbColorValue.h"
#include "SpectralColorValue.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <memory>

using namespace KvCT;

InkEditor::InkEditor(DravikStyleSliderWidget* L, DravikStyleSliderWidget* a, DravikStyleSliderWidget* b,
                     QLabel* swatch, QLineEdit* name, QLabel* dropBox, QLabel* dropIcon)
    : m_L(L)
    , m_a(a)
    , m_b(b)
    , m_swatch(swatch)
    , m_name(name)
    , m_dropBox(dropBox)
    , m_dropIcon(dropIcon)
{
}

void InkEditor::setLab(double L, double a, double b) const
{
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

void InkEditor::showSwatch(QColor (*toColor)(double L, double a, double b)) const
{
    const int L = int(m_L->data());
    const int a = int(m_a->data());
    const int b = int(m_b->data());
    const QColor color = toColor(L, a, b);
    m_swatch->setStyleSheet(
        QStringLiteral("background-color: rgb(%1, %2, %3);").arg(color.red()).arg(color.green()).arg(color.blue()));
    m_swatch->update();
}

void InkEditor::focusName() const
{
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
    if (!lab.convertToSrgb(rgb))
        return false;
    color = rgb.toQColor();
    return true;
}

bool droppedInkLab(const KvColorVec_t& colors, bool acceptLab, LabColorValue& lab, QString& error)
{
    std::unique_ptr<ColorValue> value(ColorValue::colorValueFactory(colors.first()));
    if (!value) {
        error = QStringLiteral("Failed to convert the dropped colors to standard measurements.");
        return false;
    }
    SpectralColorValue* spectral = nullptr;
    LabColorValue* direct = nullptr;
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
