/*
 * Builds the whole widget tree of the patch panel in code and stores each part's address in a
 * member of the form, so that the owning widget can later write values into it. setupUi works from
 * top to bottom: each section puts its header row, body and closing line into one vertical layout,
 * so the order of the statements is the order on screen. Small helpers make the repeated pieces,
 * and the cards for M0, M1 and M2 come from loops over tables of member addresses. A running label
 * counter, passed by reference, numbers the caption labels across all cards. Text comes last:
 * combo boxes first get blank entries, and retranslateUi then fills them by index, so the two
 * functions must agree on the number and order of entries.
 */
#include "PatchViewerWidgetForm.h"

#include "ChromaticityWidget.h"
#include "FoldingSectionIcon.h"
#include "FormWidgets.h"
#include "SpectralCurvePlot.h"
#include "ResourcePictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Indexed by measurement condition, 0 to 2. card() uses the same colour as background for the thin
// bars and as text colour for the caption between them.
const char* const kConditionColors[3] = {"rgb( 255, 0, 0 )", "rgb( 173, 126, 244 )", "rgb( 0, 255, 0 )"};
const char* const kDarkCombo = "background-color: rgb( 80, 80, 80); color:white;border-radius: 3px;";

// The parent given here owns the widget and deletes it. The object name is what findChild and Qt's
// connection by name look for: a slot such as on__cbLabLch_activated is matched to the object
// "_cbLabLch", so renaming one without the other breaks that match.
template <class T> T* named(QWidget* parent, const QString& name)
{
    T* w = new T(parent);
    w->setObjectName(name);
    return w;
}

// The layout starts without a parent. It has to be handed to addLayout, which takes ownership;
// until then nothing deletes it.
template <class L> L* layout(const QString& name, int spacing = -1)
{
    L* l = new L;
    l->setObjectName(name);
    // The default of -1 keeps the style's own spacing, while 0 is a real value and packs the items
    // edge to edge.
    if (spacing >= 0)
        l->setSpacing(spacing);
    return l;
}

// The button is checkable and starts checked, matching sections that start out unfolded. Callers
// pass 180 where the button carries the section title and 16 where a combo box beside it takes the
// title's place.
QPushButton* headerButton(QWidget* parent, const QString& name, int width)
{
    auto* b = named<QPushButton>(parent, name);
    b->setFixedSize(width, 24);
    b->setCheckable(true);
    b->setChecked(true);
    b->setFlat(true);
    b->setMouseTracking(true);
    b->setWhatsThis(QStringLiteral("separations"));
    b->setStyleSheet(QStringLiteral("expandablebutton"));
    b->setIcon(foldingSectionIcon());
    return b;
}

// The line is a widget of its own and not part of the section body, so it has to be shown or
// hidden together with that body.
QFrame* separator(QWidget* parent, const QString& name)
{
    QFrame* f = formwidgets::imageLine(name, parent);
    f->setMinimumHeight(10);
    return f;
}

// The width is a hint: the Expanding policy lets the spacer grow to take up spare room or shrink
// to nothing when the panel is narrow. The height, under the Minimum policy, is a lower bound for
// the row. The layout that receives the item owns it.
QSpacerItem* hspacer(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// One condition card: fixed size, a coloured caption strip, then its body.
QWidget* card(QWidget* parent, const QString& name, int condition, int height, int spacing, const QString& layoutName,
              QVBoxLayout*& body, int& labelNumber)
{
    // The caller gets the card as the return value and its vertical layout through body, to which
    // it appends its own content. labelNumber is advanced by three for each card, one for each
    // label of the strip.
    auto* w = named<QWidget>(parent, name);
    w->setFixedSize(100, height);
    body = new QVBoxLayout(w);
    body->setObjectName(layoutName);
    body->setSpacing(spacing);
    body->setContentsMargins(0, 0, 0, 0);
    auto* strip = layout<QHBoxLayout>(layoutName + QStringLiteral("_caption"), 0);
    const QString colour = QLatin1String(kConditionColors[condition]);
    // The middle label carries the text, for example "M1" for condition 1, and the two outer ones
    // are bars 4 pixels high in the same colour.
    for (int k = 0; k < 3; ++k) {
        auto* l = named<QLabel>(w, QString("label_%1").arg(labelNumber++));
        if (k == 1) {
            l->setText(QString("M%1").arg(condition));
            l->setMaximumHeight(20);
            l->setAlignment(Qt::AlignCenter);
            l->setStyleSheet(QString("color: %1;").arg(colour));
        } else {
            l->setMinimumSize(0, 4);
            // 16777215 is Qt's QWIDGETSIZE_MAX, meaning no limit on the width; the height stays
            // pinned at 4.
            l->setMaximumSize(16777215, 4);
            l->setStyleSheet(QString("background-color: %1;").arg(colour));
        }
        strip->addWidget(l);
    }
    // Added before the body is handed back, so the strip is above whatever the caller appends.
    body->addLayout(strip);
    return w;
}

// Right alignment keeps the last digits of stacked numbers in line when they share the same number
// of decimals.
QLabel* valueLabel(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* l = named<QLabel>(parent, name);
    l->setText(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}
} // namespace

// Has to run before any of the form's members is used, since this is where they get their values.
// The parents given here, from the form downwards, own everything that is created.
void Ui_PatchViewerWidgetForm::setupUi(QWidget* form)
{
    formwidgets::namePage(form, "PatchViewerWidgetForm", 387, 1046);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea = named<QScrollArea>(form, QStringLiteral("scrollArea"));
    scrollArea->setStyleSheet(QStringLiteral("setuppage"));
    // Lets the contents follow the viewport's width, so the expanding spacers and plots take up
    // the room and scrolling starts when the contents' minimum size no longer fits.
    scrollArea->setWidgetResizable(true);
    // Built in the scroll area's viewport, where setWidget puts it: moving a built tree there would
    // restyle every widget in it once more.
    scrollAreaWidgetContents = named<QWidget>(scrollArea->viewport(), QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setStyleSheet(QStringLiteral("setuppage"));
    verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 10, 0, 0);
    verticalLayout_17 = layout<QVBoxLayout>(QStringLiteral("verticalLayout_17"), 3);
    verticalLayout_17->setContentsMargins(-1, 0, -1, -1);
    verticalLayout_2->addLayout(verticalLayout_17);
    QWidget* c = scrollAreaWidgetContents;
    // Shared by every card below through references. It is set anew at several places to keep the
    // label names in fixed ranges, so an added card shifts the names of the cards after it up to
    // the next reset.
    int labelNumber = 15;
    // A section's header row: its folding button, then the stretch.
    auto sectionHeader = [&](QHBoxLayout*& row, const char* rowName, QPushButton*& button, const char* buttonName) {
        // The row goes into the main layout at once, so the call has to stand where the header
        // should appear, ahead of the matching sectionEnd. row and button are references to the
        // form's members and are assigned here.
        row = layout<QHBoxLayout>(QLatin1String(rowName), 0);
        button = headerButton(c, QLatin1String(buttonName), 180);
        row->addWidget(button);
        row->addItem(hspacer(135, 0));
        verticalLayout_17->addLayout(row);
    };
    // A section's end: its body, then the line under it.
    auto sectionEnd = [&](QWidget* body, QFrame*& line, const char* lineName) {
        // The body may be filled before or after this call, but its place on screen is fixed by
        // it: directly under whatever was added last, which is the section's header row.
        verticalLayout_17->addWidget(body);
        line = separator(c, QLatin1String(lineName));
        verticalLayout_17->addWidget(line);
    };

    // Target.
    sectionHeader(horizontalLayout_50, "horizontalLayout_50", _targetButton, "_targetButton");
    _targetWidget = named<QWidget>(c, QStringLiteral("_targetWidget"));
    verticalLayout_34 = new QVBoxLayout(_targetWidget);
    verticalLayout_34->setObjectName(QStringLiteral("verticalLayout_34"));
    // A margin of -1 leaves that side to the style's default. With 20 on the left and right, three
    // boxes of 100 need at least 340 pixels of width, the spacers between them shrinking to
    // nothing.
    verticalLayout_34->setContentsMargins(20, -1, 20, -1);
    horizontalLayout_13 = layout<QHBoxLayout>(QStringLiteral("horizontalLayout_13"), 0);
    // Despite the Lab in its name, this box holds the target colour swatch; the Lab cards are made
    // further down.
    _widgetLabM0_2 = named<QWidget>(_targetWidget, QStringLiteral("_widgetLabM0_2"));
    _widgetLabM0_2->setFixedSize(100, 100);
    verticalLayout_15 = new QVBoxLayout(_widgetLabM0_2);
    verticalLayout_15->setObjectName(QStringLiteral("verticalLayout_15"));
    verticalLayout_15->setSpacing(10);
    verticalLayout_15->setContentsMargins(0, 0, 0, 0);
    _targetColorLabel = named<QLabel>(_widgetLabM0_2, QStringLiteral("_targetColorLabel"));
    _targetColorLabel->setFixedSize(100, 100);
    _targetColorLabel->setStyleSheet(QStringLiteral("background-color: rgb( 250, 250, 245 )"));
    verticalLayout_15->addWidget(_targetColorLabel);
    horizontalLayout_13->addWidget(_widgetLabM0_2);
    horizontalLayout_13->addItem(hspacer(0, 20));
    // The tables hold addresses of the members, not the labels themselves, because the labels do
    // not exist yet: the loop creates each one and stores it through the table.
    QLabel** channel[8] = {&_label1Color, &_label2Color, &_label3Color, &_label4Color,
                           &_label5Color, &_label6Color, &_label7Color, &_label8Color};
    QLabel** channelValue[8] = {&_label1Color_val, &_label2Color_val, &_label3Color_val, &_label4Color_val,
                                &_label5Color_val, &_label6Color_val, &_label7Color_val, &_label8Color_val};
    // Starting captions for the eight channels. They are set here and not in retranslateUi, so a
    // change of language leaves the ink names on show untouched.
    const char* const channelTexts[8] = {"C:", "M:", "Y:", "K:", "5:", "6:", "7:", "8:"};
    // Two boxes of four channels each. Box 1, row 2 gives i = 6, hence the object _label7Color
    // with the caption "7:". The references w, v and g make each pass fill a different set of
    // members.
    for (int box = 0; box < 2; ++box) {
        QWidget*& w = box == 0 ? _widgetTarget1 : _widgetTarget2;
        QVBoxLayout*& v = box == 0 ? verticalLayout_16 : verticalLayout_18;
        QGridLayout*& g = box == 0 ? gridLayout_7 : gridLayout_8;
        w = named<QWidget>(_targetWidget, box == 0 ? QStringLiteral("_widgetTarget1") : QStringLiteral("_widgetTarget2"));
        w->setFixedSize(100, 100);
        v = new QVBoxLayout(w);
        v->setObjectName(box == 0 ? QStringLiteral("verticalLayout_16") : QStringLiteral("verticalLayout_18"));
        v->setSpacing(10);
        v->setContentsMargins(0, 0, 0, 0);
        g = layout<QGridLayout>(box == 0 ? QStringLiteral("gridLayout_7") : QStringLiteral("gridLayout_8"));
        for (int r = 0; r < 4; ++r) {
            const int i = box * 4 + r;
            *channel[i] = named<QLabel>(w, QString("_label%1Color").arg(i + 1));
            (*channel[i])->setText(QLatin1String(channelTexts[i]));
            *channelValue[i] = valueLabel(w, QString("_label%1Color_val").arg(i + 1));
            // Each box has a grid of its own, so columns 4 and 5 of the second box do not continue
            // the first box's columns.
            g->addWidget(*channel[i], r, box == 0 ? 0 : 4);
            g->addWidget(*channelValue[i], r, box == 0 ? 1 : 5);
        }
        v->addLayout(g);
        horizontalLayout_13->addWidget(w);
        if (box == 0)
            horizontalLayout_13->addItem(hspacer(0, 20));
    }
    verticalLayout_34->addLayout(horizontalLayout_13);
    sectionEnd(_targetWidget, _lineTarget, "_lineTarget");

    // Identity.
    verticalLayout_4 = layout<QVBoxLayout>(QStringLiteral("verticalLayout_4"), 10);
    verticalLayout_4->setContentsMargins(20, 5, 20, 5);
    // The identity block has no header button and so cannot be folded. The loop variable is the
    // address of the member, which is how the object name is chosen for each of the two labels.
    for (QLabel** l : {&_sampleLabel, &_locationLabel}) {
        *l = named<QLabel>(c, l == &_sampleLabel ? QStringLiteral("_sampleLabel") : QStringLiteral("_locationLabel"));
        (*l)->setMinimumHeight(24);
        (*l)->setAlignment(Qt::AlignCenter);
        (*l)->setStyleSheet(QStringLiteral("background-color:grey;color:white;border-radius: 4px;"));
        verticalLayout_4->addWidget(*l);
    }
    verticalLayout_17->addLayout(verticalLayout_4);
    _lineInfo = separator(c, QStringLiteral("_lineInfo"));
    verticalLayout_17->addWidget(_lineInfo);

    // Sample visualisation.
    sectionHeader(horizontalLayout_41, "horizontalLayout_41", _sampleVisualizationButton, "_sampleVisualizationButton");
    _sampleVisualizationWidget = named<QWidget>(c, QStringLiteral("_sampleVisualizationWidget"));
    _sampleVisualizationWidget->setMinimumSize(0, 0);
    // Caps the section's height, so spare room in a tall window is not spent on the swatches.
    _sampleVisualizationWidget->setMaximumHeight(250);
    verticalLayout_19 = new QVBoxLayout(_sampleVisualizationWidget);
    verticalLayout_19->setObjectName(QStringLiteral("verticalLayout_19"));
    verticalLayout_19->setContentsMargins(20, -1, 20, -1);
    horizontalLayout_7 = layout<QHBoxLayout>(QStringLiteral("horizontalLayout_7"), 0);
    QWidget** visualCards[3] = {&_widgetVisualSampleM0, &_widgetVisualSampleM1, &_widgetVisualSampleM2};
    QLabel** swatches[3] = {&_visualLabelM0, &_visualLabelM1, &_visualLabelM2};
    const char* const swatchStyles[3] = {"background-color: rgb( 250, 250, 245 )", "background-color: rgb( 240, 250, 255 )",
                                         "background-color: rgb( 255, 240, 255 )"};
    // For i = 1 this makes _widgetVisualSampleM1 with the layout verticalLayout_13 and the swatch
    // _visualLabelM1.
    for (int i = 0; i < 3; ++i) {
        QVBoxLayout* body = nullptr;
        *visualCards[i] = card(_sampleVisualizationWidget, QString("_widgetVisualSampleM%1").arg(i), i, 100, 5,
                               QString("verticalLayout_%1").arg(12 + i), body, labelNumber);
        // The M0 card has used label_15 to label_17. Jumping to 22 here gives M1 the numbers 22 to
        // 24 and M2 the numbers 25 to 27.
        if (i == 0)
            labelNumber = 22;
        *swatches[i] = named<QLabel>(*visualCards[i], QString("_visualLabelM%1").arg(i));
        (*swatches[i])->setMinimumSize(100, 70);
        (*swatches[i])->setMaximumSize(100, i == 1 ? 1000 : 100);
        (*swatches[i])->setStyleSheet(QLatin1String(swatchStyles[i]));
        // The card is fixed at 100 pixels: a caption of up to 20, the spacing of 5 and the
        // swatch's minimum of 70 make 95, so the swatch fits and takes the rest. The larger
        // maximum height for M1 has no effect inside that limit.
        body->addWidget(*swatches[i]);
        horizontalLayout_7->addWidget(*visualCards[i]);
        if (i < 2)
            horizontalLayout_7->addItem(hspacer(20, i == 0 ? 28 : 17));
    }
    verticalLayout_19->addLayout(horizontalLayout_7);
    sectionEnd(_sampleVisualizationWidget, _lineSampleVisualization, "_lineSampleVisualization");

    // Reflectance.
    sectionHeader(horizontalLayout_49, "horizontalLayout_49", _reflectanceButton, "_reflectanceButton");
    _spectralWidget = named<QWidget>(c, QStringLiteral("_spectralWidget"));
    verticalLayout_3 = new QVBoxLayout(_spectralWidget);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(20, 0, 20, 0);
    // The plot may grow in both directions but keeps at least 200 by 200 pixels. Its own frame is
    // switched off, leaving the dark background from the style sheet as its edge.
    _spectralCurvePlot = named<SpectralCurvePlot>(_spectralWidget, QStringLiteral("_spectralCurvePlot"));
    _spectralCurvePlot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _spectralCurvePlot->setMinimumSize(200, 200);
    _spectralCurvePlot->setFont(QFont(QStringLiteral("Arial"), 12));
    _spectralCurvePlot->setStyleSheet(QStringLiteral("color: white; background-color: rgb( 20,20,20);"));
    _spectralCurvePlot->setFrameShape(QFrame::NoFrame);
    _spectralCurvePlot->setFrameShadow(QFrame::Plain);
    verticalLayout_3->addWidget(_spectralCurvePlot);
    sectionEnd(_spectralWidget, _lineReflectance, "_lineReflectance");

    // Value cards of the Lab, XYZ and density sections.
    struct Rows {
        // Addresses of the members that receive the labels, by row. Cards with three rows leave
        // the fourth entry null, which is harmless as long as the list of texts passed with them
        // has three entries too.
        QLabel** names[4];
        QLabel** values[4];
    };
    auto valueCard = [&](QWidget* parent, const QString& name, int i, int height, int spacing, const QString& layoutName,
                         const QString& gridName, const Rows& rows, const QStringList& texts, const QString& initial) {
        // Makes one complete card and returns it; the caller stores it and places it. The number
        // of rows comes from texts, so every entry there needs a matching non-null address in
        // rows, at most four.
        QVBoxLayout* body = nullptr;
        QWidget* w = card(parent, name, i, height, spacing, layoutName, body, labelNumber);
        auto* g = layout<QGridLayout>(gridName);
        const QStringList quantities = texts;
        // The M2 cards use columns 4 and 5 of their grid, the others 0 and 1. Code that looks up a
        // label by grid position has to allow for this.
        const int column = i == 2 ? 4 : 0;
        for (int r = 0; r < texts.size(); ++r) {
            // Each text is a caption and a name suffix parted by a bar. "C:|RED" on the M1 card
            // shows "C:" and names the two labels _labelM1RED and _labelM1RED_val.
            const QString base = QString("_labelM%1").arg(i) + texts.at(r).section('|', 1);
            *rows.names[r] = named<QLabel>(w, base);
            (*rows.names[r])->setText(texts.at(r).section('|', 0, 0));
            *rows.values[r] = valueLabel(w, base + QStringLiteral("_val"), initial);
            g->addWidget(*rows.names[r], r, column);
            g->addWidget(*rows.values[r], r, column + 1);
        }
        body->addLayout(g);
        return w;
    };

    // Lab.
    horizontalLayout_43 = layout<QHBoxLayout>(QStringLiteral("horizontalLayout_43"), 0);
    // A narrow button that carries just the folding icon. The combo box next to it serves as the
    // section's title and also selects the notation, which is why sectionHeader is not used here.
    _cieLabButton = headerButton(c, QStringLiteral("_cieLabButton"), 16);
    _cbLabLch = named<QComboBox>(c, QStringLiteral("_cbLabLch"));
    _cbLabLch->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _cbLabLch->setFixedWidth(156);
    _cbLabLch->setStyleSheet(QLatin1String(kDarkCombo));
    // Two blank entries as places for retranslateUi, whose setItemText has no effect on an index
    // that does not exist. Index 0 becomes Lab and index 1 LCh.
    _cbLabLch->addItems({QString(), QString()});
    horizontalLayout_43->addWidget(_cieLabButton);
    horizontalLayout_43->addWidget(_cbLabLch);
    horizontalLayout_43->addItem(hspacer(135, 0));
    verticalLayout_17->addLayout(horizontalLayout_43);
    _cieLabWidget = named<QWidget>(c, QStringLiteral("_cieLabWidget"));
    verticalLayout_33 = new QVBoxLayout(_cieLabWidget);
    verticalLayout_33->setObjectName(QStringLiteral("verticalLayout_33"));
    verticalLayout_33->setContentsMargins(20, -1, 20, -1);
    horizontalLayout_4 = layout<QHBoxLayout>(QStringLiteral("horizontalLayout_4"), 0);
    QWidget** labCards[3] = {&_widgetLabM0, &_widgetLabM1, &_widgetLabM2};
    // Row order is L, a, b and has to match the order of the texts given to valueCard, since both
    // are walked with the same index.
    const Rows labRows[3] = {{{&_labelM0L, &_labelM0a, &_labelM0b}, {&_labelM0L_val, &_labelM0a_val, &_labelM0b_val}},
                             {{&_labelM1L, &_labelM1a, &_labelM1b}, {&_labelM1L_val, &_labelM1a_val, &_labelM1b_val}},
                             {{&_labelM2L, &_labelM2a, &_labelM2b}, {&_labelM2L_val, &_labelM2a_val, &_labelM2b_val}}};
    // The visual cards end at 27, so this equals the counter's value already; stating it keeps the
    // Lab captions at 28 to 36 whatever happens above.
    labelNumber = 28;
    for (int i = 0; i < 3; ++i) {
        *labCards[i] = valueCard(_cieLabWidget, QString("_widgetLabM%1").arg(i), i, 100, 10,
                                 QString("verticalLayout_%1").arg(5 + i),
                                 i == 0 ? QStringLiteral("gridLayout") : QString("gridLayout_%1").arg(i + 2), labRows[i],
                                 {"L:|L", "a:|a", "b:|b"}, QString());
        horizontalLayout_4->addWidget(*labCards[i]);
        if (i < 2)
            horizontalLayout_4->addItem(hspacer(0, 20));
    }
    verticalLayout_33->addLayout(horizontalLayout_4);
    horizontalLayout_45 = layout<QHBoxLayout>(QStringLiteral("horizontalLayout_45"), 0);
    _label_Illuminant = named<QLabel>(_cieLabWidget, QStringLiteral("_label_Illuminant"));
    _label_Illuminant->setMinimumSize(160, 24);
    _label_Illuminant->setMaximumWidth(160);
    // Gets no entries here or in retranslateUi, unlike the observer box below, so it stays empty
    // until the owning widget fills it.
    _cbCieIlluminants = named<QComboBox>(_cieLabWidget, QStringLiteral("_cbCieIlluminants"));
    _cbCieIlluminants->setMinimumSize(160, 22);
    _cbCieIlluminants->setMaximumSize(400, 22);
    _cbCieIlluminants->setMouseTracking(true);
    _cbCieIlluminants->setWhatsThis(QStringLiteral("cieilluminant"));
    horizontalLayout_45->addWidget(_label_Illuminant);
    horizontalLayout_45->addWidget(_cbCieIlluminants);
    horizontalLayout_45->addItem(hspacer(40, 20));
    verticalLayout_33->addLayout(horizontalLayout_45);
    horizontalLayout_46 = layout<QHBoxLayout>(QStringLiteral("horizontalLayout_46"), 0);
    _label_Observer = named<QLabel>(_cieLabWidget, QStringLiteral("_label_Observer"));
    _label_Observer->setMinimumSize(160, 24);
    _label_Observer->setMaximumWidth(160);
    _label_Observer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _cbCieObservers = named<QComboBox>(_cieLabWidget, QStringLiteral("_cbCieObservers"));
    _cbCieObservers->setFixedSize(80, 22);
    _cbCieObservers->setMouseTracking(true);
    _cbCieObservers->setWhatsThis(QStringLiteral("cieilluminant"));
    // Blank places again: index 0 is the 2 degree observer and index 1 the 10 degree one.
    _cbCieObservers->addItems({QString(), QString()});
    horizontalLayout_46->addWidget(_label_Observer);
    horizontalLayout_46->addWidget(_cbCieObservers);
    horizontalLayout_46->addItem(hspacer(40, 20));
    verticalLayout_33->addLayout(horizontalLayout_46);
    sectionEnd(_cieLabWidget, _lineLab, "_lineLab");

    // XYZ.
    horizontalLayout_47 = layout<QHBoxLayout>(QStringLiteral("horizontalLayout_47"), 0);
    _cieXYZButton = headerButton(c, QStringLiteral("_cieXYZButton"), 16);
    _cbXYZxyY = named<QComboBox>(c, QStringLiteral("_cbXYZxyY"));
    _cbXYZxyY->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _cbXYZxyY->setFixedWidth(156);
    _cbXYZxyY->setStyleSheet(QLatin1String(kDarkCombo));
    _cbXYZxyY->addItems({QString(), QString()});
    horizontalLayout_47->addWidget(_cieXYZButton);
    horizontalLayout_47->addWidget(_cbXYZxyY);
    horizontalLayout_47->addItem(hspacer(135, 0));
    verticalLayout_17->addLayout(horizontalLayout_47);
    _cieXYZWidget = named<QWidget>(c, QStringLiteral("_cieXYZWidget"));
    _cieXYZWidget->setMinimumSize(0, 0);
    verticalLayout_37 = new QVBoxLayout(_cieXYZWidget);
    verticalLayout_37->setObjectName(QStringLiteral("verticalLayout_37"));
    verticalLayout_37->setContentsMargins(20, 10, 20, 10);
    horizontalLayout_5 = layout<QHBoxLayout>(QStringLiteral("horizontalLayout_5"), 0);
    // The diagram stands to the left of the cards and takes the width they leave, as they are
    // fixed at 100 pixels.
    _chromaticityWidget = named<ChromaticityWidget>(_cieXYZWidget, QStringLiteral("_chromaticityWidget"));
    _chromaticityWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _chromaticityWidget->setMinimumSize(100, 200);
    horizontalLayout_5->addWidget(_chromaticityWidget);
    verticalLayout_8 = layout<QVBoxLayout>(QStringLiteral("verticalLayout_8"), 5);
    QWidget** xyzCards[3] = {&_widgetXxzM0, &_widgetXxzM1, &_widgetXxzM2};
    const Rows xyzRows[3] = {{{&_labelM0X, &_labelM0Y, &_labelM0Z}, {&_labelM0X_val, &_labelM0Y_val, &_labelM0Z_val}},
                             {{&_labelM1X, &_labelM1Y, &_labelM1Z}, {&_labelM1X_val, &_labelM1Y_val, &_labelM1Z_val}},
                             {{&_labelM2X, &_labelM2Y, &_labelM2Z}, {&_labelM2X_val, &_labelM2Y_val, &_labelM2Z_val}}};
    // The numbers in these names do not rise with the condition (M0 has 10, M1 has 9), so they are
    // listed and not computed from i as in the other sections.
    const char* const xyzLayouts[3] = {"verticalLayout_10", "verticalLayout_9", "verticalLayout_11"};
    const char* const xyzGrids[3] = {"gridLayout_2", "gridLayout_5", "gridLayout_6"};
    labelNumber = 37;
    for (int i = 0; i < 3; ++i) {
        *xyzCards[i] = valueCard(_cieXYZWidget, QString("_widgetXxzM%1").arg(i), i, 100, 0,
                                 QLatin1String(xyzLayouts[i]), QLatin1String(xyzGrids[i]), xyzRows[i],
                                 {"X:|X", "Y:|Y", "Z:|Z"}, QString());
        verticalLayout_8->addWidget(*xyzCards[i]);
        // Here the cards are stacked, so the spacers between them stretch vertically and spread
        // the three cards over the height of the diagram.
        if (i < 2)
            verticalLayout_8->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    }
    horizontalLayout_5->addLayout(verticalLayout_8);
    verticalLayout_37->addLayout(horizontalLayout_5);
    sectionEnd(_cieXYZWidget, _lineXYZ, "_lineXYZ");

    // Density.
    sectionHeader(horizontalLayout_51, "horizontalLayout_51", _densityButton, "_densityButton");
    _densityWidget = named<QWidget>(c, QStringLiteral("_densityWidget"));
    _densityWidget->setMinimumSize(0, 0);
    verticalLayout_35 = new QVBoxLayout(_densityWidget);
    verticalLayout_35->setObjectName(QStringLiteral("verticalLayout_35"));
    verticalLayout_35->setContentsMargins(20, -1, 20, -1);
    horizontalLayout_48 = layout<QHBoxLayout>(QStringLiteral("horizontalLayout_48"), 0);
    _lblDensityStandard = named<QLabel>(_densityWidget, QStringLiteral("_lblDensityStandard"));
    _lblDensityStandard->setMinimumHeight(24);
    _cbDensityStandards = named<QComboBox>(_densityWidget, QStringLiteral("_cbDensityStandards"));
    _cbDensityStandards->setFixedSize(120, 22);
    QFont small;
    small.setPointSize(8);
    small.setBold(false);
    _cbDensityStandards->setFont(small);
    _cbDensityStandards->setMouseTracking(true);
    _cbDensityStandards->setWhatsThis(QStringLiteral("cieilluminant"));
    _cbDensityStandards->setStyleSheet(QLatin1String(kDarkCombo));
    // Seven places, the same number as the standards listed in retranslateUi. Both have to change
    // together, or names are dropped or entries stay blank.
    for (int i = 0; i < 7; ++i)
        _cbDensityStandards->addItem(QString());
    _checkBoxMinusPaper = named<QCheckBox>(_densityWidget, QStringLiteral("_checkBoxMinusPaper"));
    // Puts the box to the right of its text.
    _checkBoxMinusPaper->setLayoutDirection(Qt::RightToLeft);
    horizontalLayout_48->addWidget(_lblDensityStandard);
    horizontalLayout_48->addItem(hspacer(40, 20));
    horizontalLayout_48->addWidget(_cbDensityStandards);
    horizontalLayout_48->addItem(hspacer(40, 20));
    horizontalLayout_48->addWidget(_checkBoxMinusPaper);
    verticalLayout_35->addLayout(horizontalLayout_48);
    horizontalLayout_18 = layout<QHBoxLayout>(QStringLiteral("horizontalLayout_18"), 0);
    QWidget** densityCards[3] = {&_widgetDensityM0, &_widgetDensityM1, &_widgetDensityM2};
    // Rows run visual, red, green, blue. The captions name the ink instead of the filter: cyan is
    // read through red, magenta through green and yellow through blue.
    const Rows densityRows[3] = {
        {{&_labelM0VISUAL, &_labelM0RED, &_labelM0GREEN, &_labelM0BLUE},
         {&_labelM0VISUAL_val, &_labelM0RED_val, &_labelM0GREEN_val, &_labelM0BLUE_val}},
        {{&_labelM1VISUAL, &_labelM1RED, &_labelM1GREEN, &_labelM1BLUE},
         {&_labelM1VISUAL_val, &_labelM1RED_val, &_labelM1GREEN_val, &_labelM1BLUE_val}},
        {{&_labelM2VISUAL, &_labelM2RED, &_labelM2GREEN, &_labelM2BLUE},
         {&_labelM2VISUAL_val, &_labelM2RED_val, &_labelM2GREEN_val, &_labelM2BLUE_val}}};
    // A jump, since the XYZ cards end at 45. The density captions become label_55 to label_63.
    labelNumber = 55;
    // These cards are 120 high, not 100, to hold a fourth row. Their values start as "0.00", while
    // the Lab and XYZ values start empty.
    for (int i = 0; i < 3; ++i) {
        *densityCards[i] = valueCard(_densityWidget, QString("_widgetDensityM%1").arg(i), i, 120, 10,
                                     QString("verticalLayout_%1").arg(23 + i), QString("gridLayout_%1").arg(12 + i),
                                     densityRows[i], {"Visual:|VISUAL", "C:|RED", "M:|GREEN", "Y:|BLUE"},
                                     QStringLiteral("0.00"));
        horizontalLayout_18->addWidget(*densityCards[i]);
        if (i < 2)
            horizontalLayout_18->addItem(hspacer(0, 20));
    }
    verticalLayout_35->addLayout(horizontalLayout_18);
    sectionEnd(_densityWidget, _lineDensity, "_lineDensity");
    // Takes up the height left over at the bottom, so the sections stay together at the top when
    // some are folded or hidden.
    verticalLayout_17->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Comes after the contents have their layout: Qt asks for that order, as a layout added later
    // would leave the contents invisible.
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);

    // Has to follow the creation of every widget, because it reaches through the members without
    // checking them, and the blank combo entries must already exist.
    retranslateUi(form);
    _cbDensityStandards->setCurrentIndex(0);
}

// Can be run again after a change of language: entries are renamed in place, so the combo boxes
// keep their selection. It also puts the starting texts back into the target button and the
// identity labels, so the current patch's texts have to be written again afterwards.
void Ui_PatchViewerWidgetForm::retranslateUi(QWidget* form)
{
    // The context string is part of the lookup key; translations stored under another context are
    // not found, and the English text is then shown as it is.
    auto tr = [](const char* text) { return QCoreApplication::translate("PatchViewerWidgetForm", text); };
    form->setWindowTitle(tr("Form"));
    _targetButton->setText(tr("CMYK"));
    _sampleLabel->setText(tr("ID:         Name:"));
    _locationLabel->setText(tr("Row:            Column:          Page:"));
    _sampleVisualizationButton->setText(tr("Sample Visualization"));
    _reflectanceButton->setText(tr("Reflectance"));
    _cbLabLch->setItemText(0, tr("CIE Lab"));
    _cbLabLch->setItemText(1, tr("CIE Lch"));
    _label_Illuminant->setText(tr("CIE Standard Illuminant:"));
    _label_Observer->setText(tr("CIE Standard Observer :"));
    // Not translated. fromUtf8 expects the degree sign as the UTF-8 bytes C2 B0. The second entry
    // ends in a space, which matters to code that compares the text and not the index.
    _cbCieObservers->setItemText(0, QString::fromUtf8("2\u00b0"));
    _cbCieObservers->setItemText(1, QString::fromUtf8("10\u00b0 "));
    _cbXYZxyY->setItemText(0, tr("CIE XYZ"));
    _cbXYZxyY->setItemText(1, tr("CIE xyY"));
    _densityButton->setText(tr("Density"));
    _lblDensityStandard->setText(tr("Standard:"));
    // Position in this list is the index in the combo box, so a new order here changes what a
    // given index means to the user.
    const char* const standards[7] = {"T", "A", "E", "M", "Visual", "Type 1", "Type 2"};
    for (int i = 0; i < 7; ++i)
        _cbDensityStandards->setItemText(i, tr(standards[i]));
    _checkBoxMinusPaper->setText(tr("Minus Paper"));
}
