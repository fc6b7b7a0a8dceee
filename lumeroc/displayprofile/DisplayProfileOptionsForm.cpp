/*
 * Builds the widget tree of the display profile options page and fills in its texts. setupUi lays
 * a 450-pixel settings column, one section below the other, beside a stack on the right and stores
 * the widgets in the form's members; retranslateUi then writes through those members, so it cannot
 * run first. Small helpers give captions, buttons, combo boxes and sliders common sizes, which
 * keeps the fields of different sections in line. Alternatives within a section are pages of a
 * stacked widget selected by index, so the order in which pages are added matters. Nothing here
 * connects signals or reads settings.
 */
#include "DisplayProfileOptionsForm.h"

#include "ChromaticityWidget.h"
#include "DravikStyleSliderWidget.h"
#include "FormWidgets.h"
#include "MultipleDisplaySelectorWidget.h"
#include "RGBPrimariesWidget.h"

namespace {

// The translation context the texts are looked up under. Catalogue entries are keyed by it, so
// with another name the lookups would miss and the page would show the source texts.
const char* const kContext = "DisplayProfileOptionsForm";
const QString kWarningIcon = QStringLiteral(":/oxelg2style/LandingPage/Update-27x27 Kopie.png");

// Lets code outside a QObject class translate: the lookup goes straight to the application with
// the fixed context. Where there is no translation, the source text comes back.
QString tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

using formwidgets::make;

// Creates a named layout. With `on` set it becomes that widget's own layout, of which a widget can
// have just one; without it the layout has no owner until the caller adds it to another layout. A
// negative spacing or margin means "not given" and leaves Qt's value, which is why 0 has to be
// passed explicitly where no gap is wanted.
template <class L>
L* layout(const char* name, int spacing = -1, QMargins margins = QMargins(-1, -1, -1, -1), QWidget* on = nullptr)
{
    L* l = on ? new L(on) : new L();
    l->setObjectName(QString::fromLatin1(name));
    if (spacing >= 0)
        l->setSpacing(spacing);
    if (margins.left() >= 0 || margins.top() >= 0) {
        // Sides given as negative are filled from the layout's present margins. QMargins(-1, 5,
        // -1, -1), for instance, moves only the top to 5 and hands the other three back unchanged.
        const QMargins base = l->contentsMargins();
        l->setContentsMargins(margins.left() >= 0 ? margins.left() : base.left(),
                              margins.top() >= 0 ? margins.top() : base.top(),
                              margins.right() >= 0 ? margins.right() : base.right(),
                              margins.bottom() >= 0 ? margins.bottom() : base.bottom());
    }
    return l;
}

// Explicit zero margins, unlike the -1 defaults of layout(), which would leave a widget's own
// layout with the style's margins and push its fields out of line with the other sections.
const QMargins kNone(0, 0, 0, 0);

// In these four helpers the letter names the axis the spacer works along. A fixed one holds its
// size there, while an expanding one takes spare room and may also shrink to nothing, so its size
// is a wish and not a demand: expandingV(20, 40) still fits at the foot of a page with only 10
// pixels left. Across that axis the given size is a minimum.
QSpacerItem* fixedH(int w, int h) { return new QSpacerItem(w, h, QSizePolicy::Fixed, QSizePolicy::Minimum); }
QSpacerItem* expandingH(int w, int h) { return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum); }
QSpacerItem* fixedV(int w, int h) { return new QSpacerItem(w, h, QSizePolicy::Minimum, QSizePolicy::Fixed); }
QSpacerItem* expandingV(int w, int h) { return new QSpacerItem(w, h, QSizePolicy::Minimum, QSizePolicy::Expanding); }

using formwidgets::divider;

// The heading button of a section. Its 180 pixels match the width of caption(), so headings and
// captions form one left-hand column. With fixedWidth false, 180 is only the minimum and a longer
// text can widen the button.
QPushButton* sectionButton(QWidget* parent, const char* name, const char* help, bool fixedWidth = true)
{
    QPushButton* b = make<QPushButton>(parent, name, help);
    b->setMinimumSize(180, 24);
    b->setMaximumSize(fixedWidth ? 180 : QWIDGETSIZE_MAX, 24);
    QFont font;
    font.setPointSize(11);
    font.setBold(true);
    font.setWeight(75);
    b->setFont(font);
    b->setStyleSheet(QStringLiteral("expandablebutton"));
    // Checkable has to come first, because a button that is not checkable ignores setChecked().
    // The section buttons therefore start in the checked state.
    b->setCheckable(true);
    b->setChecked(true);
    b->setFlat(true);
    return b;
}

// A right-aligned caption of the settings column.
QLabel* caption(QWidget* parent, const char* name, const char* help, int maxHeight, bool tracking = true,
                int minHeight = 0)
{
    QLabel* l = make<QLabel>(parent, name, help, tracking);
    // Equal minimum and maximum width pin the caption to 180 pixels; with the usual 7-pixel spacer
    // behind it, fields start at 187. The height can still vary between minHeight and maxHeight:
    // 24 to 48 leaves a wrapped caption room for a second line.
    l->setMinimumSize(180, minHeight);
    l->setMaximumSize(180, maxHeight);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QComboBox* combo(QWidget* parent, const char* name, const char* help, int minW, int minH, int maxH,
                 bool bigFont = true)
{
    QComboBox* c = make<QComboBox>(parent, name, help);
    c->setMinimumSize(minW, minH);
    // A maxH of 0 means no upper limit. Passing 0 on to Qt would instead squeeze the box to no
    // height.
    if (maxH > 0)
        c->setMaximumHeight(maxH);
    if (bigFont) {
        QFont font;
        font.setPointSize(11);
        c->setFont(font);
    }
    return c;
}

DravikStyleSliderWidget* slider(QWidget* parent, const char* name, const char* help, int minW, int minH,
                                int maxW, int maxH)
{
    DravikStyleSliderWidget* s = make<DravikStyleSliderWidget>(parent, name, help);
    s->setMinimumSize(minW, minH);
    s->setMaximumSize(maxW, maxH);
    // Strong focus accepts the Tab key and clicks but not the wheel, so scrolling over a slider
    // does not pull the keyboard focus to it.
    s->setFocusPolicy(Qt::StrongFocus);
    return s;
}

// A small square button beside a list of saved measurements. It never gets a caption:
// retranslateUi sets an empty text for both buttons made here.
QPushButton* minusButton(QWidget* parent, const char* name, const char* help)
{
    QPushButton* b = make<QPushButton>(parent, name, help);
    b->setMinimumSize(22, 22);
    b->setMaximumSize(22, 22);
    b->setStyleSheet(QStringLiteral("btn_minus"));
    b->setFlat(true);
    return b;
}

// The page of a section that is about to measure: only the instrument's mode box, in line with the
// column's fields (after a 187-pixel gap), `top` pixels down.
void measureModePage(QWidget* p, const char* outerName, const char* innerName, int top, const char* rowName,
                     QComboBox*& box, const char* boxName, const char* help, int boxMinHeight)
{
    // The layout goes straight onto the page, so the page must not have one yet. The new box is
    // handed back through the reference, which lets two sections share this builder and still keep
    // the box in separate members.
    QVBoxLayout* outer = layout<QVBoxLayout>(outerName, 0, kNone, p);
    QVBoxLayout* inner = layout<QVBoxLayout>(innerName, 0, QMargins(-1, top, -1, -1));
    QHBoxLayout* row = layout<QHBoxLayout>(rowName, 0);
    // 187 is the 180-pixel caption width plus the 7-pixel gap. This page has no caption, and
    // without the spacer its box would start at the left edge instead of under the fields of the
    // other pages. If the caption width changes, this number has to follow.
    row->addItem(fixedH(187, 20));
    box = combo(p, boxName, help, 120, boxMinHeight, 0, false);
    row->addWidget(box);
    row->addItem(expandingH(40, 20));
    inner->addLayout(row);
    inner->addItem(expandingV(20, 18));
    outer->addLayout(inner);
}

// Makes a page without a parent. The QStackedWidget it is added to becomes its owner, so each page
// made here has to be added to a stack or it would leak. With tracking on, the page receives mouse
// moves while no button is held.
QWidget* page(const char* name, bool tracking = true)
{
    QWidget* p = new QWidget();
    p->setObjectName(QString::fromLatin1(name));
    p->setMouseTracking(tracking);
    return p;
}

void transparentLight(QWidget* w)
{
    // Works on a copy of the palette and sets it back whole, so roles other than Light keep their
    // values. The three groups are set alike, or the colour would return when the window loses
    // focus or the widget is disabled.
    QPalette palette = w->palette();
    const QBrush clear(QColor(255, 255, 255, 0), Qt::SolidPattern);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Light, clear);
    w->setPalette(palette);
}

} // namespace

// Expects a host without a layout, since Qt does not accept a second one, and is meant to run once
// per host. The widgets become children of the host, directly or through their containers, and are
// deleted with it; the form's members are plain pointers that must not be used after that.
void DisplayProfileOptionsForm::setupUi(QWidget* host)
{
    // A name the caller has already given the host is kept, so style rules or lookups that go by
    // that name go on working.
    if (host->objectName().isEmpty())
        host->setObjectName(QStringLiteral("DisplayProfileOptionsForm"));
    host->resize(996, 1221);
    host->setMinimumSize(0, 0);
    host->setMaximumSize(4400, 2200);
    host->setMouseTracking(true);
    host->setStyleSheet(QStringLiteral("setuppage"));

    // The host is split into two columns. The left one is pinned to 450 pixels by equal minimum
    // and maximum widths, so extra window width goes to the right one.
    horizontalLayout_11 = layout<QHBoxLayout>("horizontalLayout_11", 0, kNone, host);
    widget = make<QWidget>(host, "widget");
    widget->setMinimumWidth(450);
    widget->setMaximumWidth(450);
    // The side margins of 10 and 5 leave 435 of the 450 pixels for a row. A typical row needs 180
    // for the caption, 7 for the gap and 232 for a slider, 419 together, so 16 pixels are left for
    // the trailing spacer. Wider fields or captions soon use that up.
    verticalLayout_2 = layout<QVBoxLayout>("verticalLayout_2", 0, QMargins(10, 10, 5, 0), widget);

    // Title.
    horizontalLayout = layout<QHBoxLayout>("horizontalLayout", 6);
    lblDisplayProfileOptionsIcon = make<QLabel>(widget, "lblDisplayProfileOptionsIcon");
    lblDisplayProfileOptionsIcon->setMaximumSize(25, 25);
    lblDisplayProfileOptionsIcon->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/workflowbuttons/Display-Profiling-Opt-75x75.png")));
    // The label is at most 25 pixels square; without scaling, a larger picture would be cropped
    // instead of shrunk.
    lblDisplayProfileOptionsIcon->setScaledContents(true);
    horizontalLayout->addWidget(lblDisplayProfileOptionsIcon);
    displayProfileOptionsTitleLabel = make<QLabel>(widget, "displayProfileOptionsTitleLabel");
    displayProfileOptionsTitleLabel->setMinimumHeight(26);
    // The maximum is twice the minimum, so a long translated title can wrap onto a second line
    // while a short one does not hold the space.
    displayProfileOptionsTitleLabel->setMaximumHeight(52);
    displayProfileOptionsTitleLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    {
        QFont font;
        font.setPointSize(8);
        font.setBold(false);
        font.setWeight(50);
        displayProfileOptionsTitleLabel->setFont(font);
    }
    displayProfileOptionsTitleLabel->setStyleSheet(QStringLiteral("headline"));
    displayProfileOptionsTitleLabel->setWordWrap(true);
    horizontalLayout->addWidget(displayProfileOptionsTitleLabel);
    verticalLayout_2->addLayout(horizontalLayout);
    line_2 = divider(widget, "line_2");
    verticalLayout_2->addWidget(line_2);

    // Display chooser: the attached displays, one button each.
    multiDisplayWidget = make<MultipleDisplaySelectorWidget>(widget, "multiDisplayWidget");
    multiDisplayWidget->setMinimumSize(0, 0);   // it lays out its own rows
    verticalLayout_2->addWidget(multiDisplayWidget);

    // Preset.
    presetWidget = make<QWidget>(widget, "presetWidget");
    {
        QVBoxLayout* v = layout<QVBoxLayout>("verticalLayout_41", 0, kNone, presetWidget);
        // No spacing is passed here, so this heading row keeps the style's spacing in addition to
        // the 7-pixel spacer; the heading rows of the sections below set it to 0.
        QHBoxLayout* h = layout<QHBoxLayout>("horizontalLayout_28");
        presetButton = sectionButton(presetWidget, "presetButton", "presets");
        h->addWidget(presetButton);
        h->addItem(fixedH(7, 0));
        presetCombobox = make<QComboBox>(presetWidget, "presetCombobox", "presets");
        presetCombobox->setMinimumWidth(246);
        h->addWidget(presetCombobox);
        v->addLayout(h);
        line = divider(presetWidget, "line");
        v->addWidget(line);
    }
    verticalLayout_2->addWidget(presetWidget);

    // RGB primaries (shown only in editions that calibrate in hardware; it lays out its own rows).
    primariesWidget = make<RGBPrimariesWidget>(widget, "primariesWidget", "displayrgbprimaries");
    verticalLayout_2->addWidget(primariesWidget);

    // White point.
    whitePointWidget = make<QWidget>(widget, "whitePointWidget");
    {
        QVBoxLayout* v = layout<QVBoxLayout>("verticalLayout", 0, kNone, whitePointWidget);
        QHBoxLayout* h = layout<QHBoxLayout>("horizontalLayout_4", 0);
        whitePointButton = sectionButton(whitePointWidget, "whitePointButton", "whitepoint");
        h->addWidget(whitePointButton);
        h->addItem(fixedH(7, 0));
        whitePointComboBox = combo(whitePointWidget, "whitePointComboBox", "whitepoint", 200, 22, 22);
        // Applied to this combo box and to the gamma caption only; other widgets keep the Light
        // colour of their palette.
        transparentLight(whitePointComboBox);
        whitePointComboBox->setMaxVisibleItems(20);
        h->addWidget(whitePointComboBox);
        v->addLayout(h);

        whitePointStackedWidget = make<QStackedWidget>(whitePointWidget, "whitePointStackedWidget", "");
        // A stack asks for the height of its tallest page whichever page is showing, so the cap
        // keeps the section compact. The two-slider pages set the measure: two rows of 22 make 44,
        // which fits into 55, and the expanding spacer below them shrinks to what is left.
        whitePointStackedWidget->setMaximumHeight(55);

        // Pages get their index from the order of the addWidget calls: colour temperature 0, empty
        // 1, x and y 2, u' and v' 3, saved measurement 4, take measurement 5, from measurement 6.
        // Inserting a page in between shifts the later ones and with them the start index set at
        // the end of setupUi.
        colorTempPage = page("colorTempPage");
        {
            QVBoxLayout* outer = layout<QVBoxLayout>("verticalLayout_7", 0, kNone, colorTempPage);
            QVBoxLayout* inner = layout<QVBoxLayout>("verticalLayout_6", 0);
            QHBoxLayout* row = layout<QHBoxLayout>("horizontalLayout_5", 0);
            label_2 = caption(colorTempPage, "label_2", "whitepoint", 24);
            label_2->setLayoutDirection(Qt::LeftToRight);
            label_2->setWordWrap(true);
            row->addWidget(label_2);
            row->addItem(fixedH(7, 0));
            // Minimum and maximum are equal here, so this slider stays at 232 by 24 and the spacer
            // after it takes up the rest of the row.
            colorTempSliderTss = slider(colorTempPage, "colorTempSliderTss", "whitepoint", 232, 24, 232, 24);
            row->addWidget(colorTempSliderTss);
            row->addItem(expandingH(40, 0));
            inner->addLayout(row);
            inner->addItem(expandingV(20, 0));
            outer->addLayout(inner);
        }
        whitePointStackedWidget->addWidget(colorTempPage);

        // A page with nothing but a spacer, for a choice that needs no further input. The stack
        // has to show some page, and this one leaves the area blank without hiding the stack and
        // moving the sections below.
        emptyPage = page("emptyPage");
        layout<QVBoxLayout>("verticalLayout_17", 0, kNone, emptyPage)->addItem(expandingV(20, 40));
        whitePointStackedWidget->addWidget(emptyPage);

        // Builds a page with two captioned sliders, one row each, for both coordinate pairs.
        // Sliders and captions come back through references into the form's members. In each call
        // the names and members of the first row must stand together before those of the second,
        // because swapped arguments of the same type would compile and put a value under the wrong
        // caption.
        auto twoSliders = [](QWidget* p, const char* outerName, const char* midName, const char* innerName,
                             const char* row1, const char* cap1, DravikStyleSliderWidget*& s1, const char* s1Name,
                             QLabel*& l1, const char* row2, const char* cap2, DravikStyleSliderWidget*& s2,
                             const char* s2Name, QLabel*& l2) {
            QVBoxLayout* outer = layout<QVBoxLayout>(outerName, 0, kNone, p);
            QVBoxLayout* mid = layout<QVBoxLayout>(midName, 0);
            QVBoxLayout* inner = layout<QVBoxLayout>(innerName, 0);
            QHBoxLayout* r1 = layout<QHBoxLayout>(row1, 0);
            l1 = caption(p, cap1, "whitepoint", 22);
            r1->addWidget(l1);
            r1->addItem(fixedH(7, 0));
            // Unlike the colour temperature slider, these have 232 only as the minimum width, so
            // they may grow when the row has room. The height limit of 22 keeps both rows within
            // the stack's 55 pixels.
            s1 = slider(p, s1Name, "whitepoint", 232, 0, QWIDGETSIZE_MAX, 22);
            r1->addWidget(s1);
            r1->addItem(expandingH(40, 0));
            inner->addLayout(r1);
            QHBoxLayout* r2 = layout<QHBoxLayout>(row2, 0);
            l2 = caption(p, cap2, "whitepoint", 22);
            r2->addWidget(l2);
            r2->addItem(fixedH(7, 0));
            s2 = slider(p, s2Name, "whitepoint", 232, 0, QWIDGETSIZE_MAX, 22);
            r2->addWidget(s2);
            r2->addItem(expandingH(40, 0));
            inner->addLayout(r2);
            inner->addItem(expandingV(20, 40));
            mid->addLayout(inner);
            outer->addLayout(mid);
        };
        xyPage = page("xyPage");
        twoSliders(xyPage, "verticalLayout_12", "verticalLayout_8", "verticalLayout_14", "horizontalLayout_6",
                   "label_6", xTss, "xTss", label_6, "horizontalLayout_7", "label_7", yTss, "yTss", label_7);
        whitePointStackedWidget->addWidget(xyPage);
        uvPrimePage = page("uvPrimePage", false);
        twoSliders(uvPrimePage, "verticalLayout_37", "verticalLayout_35", "verticalLayout_36", "horizontalLayout_25",
                   "label_13", uTss, "uTss", label_13, "horizontalLayout_26", "label_15", vTss, "vTss", label_15);
        whitePointStackedWidget->addWidget(uvPrimePage);

        measureWhitePage = page("measureWhitePage");
        {
            QVBoxLayout* outer = layout<QVBoxLayout>("verticalLayout_16", 0, kNone, measureWhitePage);
            QVBoxLayout* inner = layout<QVBoxLayout>("verticalLayout_15", 0, QMargins(-1, 0, -1, -1));
            QHBoxLayout* row = layout<QHBoxLayout>("horizontalLayout_8", 0);
            // The caption may grow from 24 to 48 pixels for a second line, which still fits below
            // the stack's limit of 55. Across, the row needs at least 180 + 7 + 150 + 7 + 22 = 366
            // of the 435 pixels.
            label_4 = caption(measureWhitePage, "label_4", "whitepointsaved", 48, true, 24);
            label_4->setLayoutDirection(Qt::LeftToRight);
            label_4->setWordWrap(true);
            row->addWidget(label_4);
            row->addItem(fixedH(7, 0));
            cbWhitePointMeasurements = combo(measureWhitePage, "cbWhitePointMeasurements", "whitepointsaved", 150, 22, 22);
            row->addWidget(cbWhitePointMeasurements);
            row->addItem(fixedH(7, 0));
            rmWhiteMeasureButton = minusButton(measureWhitePage, "rmWhiteMeasureButton", "whitepoint");
            row->addWidget(rmWhiteMeasureButton);
            row->addItem(expandingH(40, 0));
            inner->addLayout(row);
            inner->addItem(expandingV(20, 40));
            outer->addLayout(inner);
        }
        whitePointStackedWidget->addWidget(measureWhitePage);

        takeMeasurementPage = page("takeMeasurementPage");
        // Top offset 0 and no minimum box height here; the luminance section uses the same builder
        // with 6 and 24.
        measureModePage(takeMeasurementPage, "verticalLayout_19", "verticalLayout_18", 0, "horizontalLayout_2",
                        cbMeasureModes, "cbMeasureModes", "whitepointmeasurement", 0);
        whitePointStackedWidget->addWidget(takeMeasurementPage);

        // Shows the measurement mode as plain text, not as a choice; the text comes from
        // retranslateUi until someone sets another.
        fromMeasurementPage = page("fromMeasurementPage", false);
        {
            QHBoxLayout* row = layout<QHBoxLayout>("horizontalLayout_15", 0, kNone, fromMeasurementPage);
            label_3 = caption(fromMeasurementPage, "label_3", nullptr, QWIDGETSIZE_MAX, false);
            row->addWidget(label_3);
            row->addItem(fixedH(7, 0));
            lblFromMeasurementType = make<QLabel>(fromMeasurementPage, "lblFromMeasurementType", nullptr, false);
            lblFromMeasurementType->setLayoutDirection(Qt::LeftToRight);
            lblFromMeasurementType->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            row->addWidget(lblFromMeasurementType);
            row->addItem(expandingH(10, 20));
        }
        whitePointStackedWidget->addWidget(fromMeasurementPage);
        v->addWidget(whitePointStackedWidget);

        deviceStatusForWhitePoint = make<QWidget>(whitePointWidget, "deviceStatusForWhitePoint", nullptr, false);
        // The area has an empty layout with a 50-pixel indent, and this form puts nothing into it.
        // While visible it takes up at least 91 pixels even when empty, so it has to be hidden to
        // give the space back.
        deviceStatusForWhitePoint->setMinimumHeight(91);
        verticalLayout_13 = layout<QVBoxLayout>("verticalLayout_13", 0, QMargins(50, 0, 0, 0), deviceStatusForWhitePoint);
        v->addWidget(deviceStatusForWhitePoint);
        line_3 = divider(whitePointWidget, "line_3");
        v->addWidget(line_3);
    }
    verticalLayout_2->addWidget(whitePointWidget);

    // Luminance.
    luminanceControlsWidget = make<QWidget>(widget, "luminanceControlsWidget");
    {
        // Only the Base role changes, starting from the widget's own palette: white while active
        // or inactive and a light grey of 240 when disabled, so a disabled section can be told
        // apart.
        QPalette palette = luminanceControlsWidget->palette();
        palette.setBrush(QPalette::Active, QPalette::Base, QBrush(QColor(255, 255, 255, 255), Qt::SolidPattern));
        palette.setBrush(QPalette::Inactive, QPalette::Base, QBrush(QColor(255, 255, 255, 255), Qt::SolidPattern));
        palette.setBrush(QPalette::Disabled, QPalette::Base, QBrush(QColor(240, 240, 240, 255), Qt::SolidPattern));
        luminanceControlsWidget->setPalette(palette);

        // One column with fixed rows: heading 0, page stack 1, warning 2, check box 3, device
        // status 4. With a spacing of 0, a row whose widget is hidden closes up completely, so the
        // optional rows can be switched without leaving gaps.
        QGridLayout* grid = layout<QGridLayout>("gridLayout_3", 0, kNone, luminanceControlsWidget);
        QHBoxLayout* h = layout<QHBoxLayout>("horizontalLayout_14", 0);
        luminanceButton_2 = sectionButton(luminanceControlsWidget, "luminanceButton_2", "luminance");
        h->addWidget(luminanceButton_2);
        h->addItem(fixedH(7, 0));
        luminanceComboBox = combo(luminanceControlsWidget, "luminanceComboBox", "luminance", 200, 22, 22);
        luminanceComboBox->setMaxVisibleItems(20);
        h->addWidget(luminanceComboBox);
        grid->addLayout(h, 0, 0);

        luminanceStackedWidget = make<QStackedWidget>(luminanceControlsWidget, "luminanceStackedWidget", "");
        // Lower than the white point stack because these pages have a single row: a top margin of
        // 5 plus a 24-pixel caption gives 29, and the mode page with 6 plus 24 gives 30, both
        // within 35.
        luminanceStackedWidget->setMaximumHeight(35);

        // The page order again gives the indexes: manual value 0, from measurement 1, take
        // measurement 2, empty 3, saved measurement 4. It differs from the white point stack, so
        // an index must not be carried over from one to the other.
        manualLumPage = page("manualLumPage");
        {
            QVBoxLayout* outer = layout<QVBoxLayout>("verticalLayout_9", 0, kNone, manualLumPage);
            QVBoxLayout* inner = layout<QVBoxLayout>("verticalLayout_10", 0, QMargins(-1, 5, -1, -1));
            QHBoxLayout* row = layout<QHBoxLayout>("targetLuminanceHBox", 0);
            lblTargetLuminance = caption(manualLumPage, "lblTargetLuminance", "luminance", 24, true, 24);
            lblTargetLuminance->setLayoutDirection(Qt::LeftToRight);
            lblTargetLuminance->setWordWrap(true);
            row->addWidget(lblTargetLuminance);
            row->addItem(fixedH(7, 0));
            luminanceSliderTss = slider(manualLumPage, "luminanceSliderTss", "luminance", 200, 22, QWIDGETSIZE_MAX, 22);
            row->addWidget(luminanceSliderTss);
            // Index 2 is the slider, after the caption at 0 and the spacer at 1. With the stretch
            // it takes the spare width, and the unit label added afterwards stays at the right
            // end. Another item inserted before the slider would pass the stretch to the wrong
            // one.
            row->setStretch(2, 1);
            row->addItem(fixedH(7, 20));
            label_5 = make<QLabel>(manualLumPage, "label_5", nullptr, false);
            row->addWidget(label_5);
            inner->addLayout(row);
            inner->addItem(expandingV(20, 40));
            outer->addLayout(inner);
        }
        luminanceStackedWidget->addWidget(manualLumPage);

        fromMeasurementLumPage = page("fromMeasurementLumPage");
        {
            QHBoxLayout* row = layout<QHBoxLayout>("horizontalLayout_9", 0, kNone, fromMeasurementLumPage);
            label_8 = caption(fromMeasurementLumPage, "label_8", nullptr, QWIDGETSIZE_MAX, false);
            row->addWidget(label_8);
            row->addItem(fixedH(13, 14));
            lblFromLumMeasurementType = make<QLabel>(fromMeasurementLumPage, "lblFromLumMeasurementType", nullptr, false);
            lblFromLumMeasurementType->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            row->addWidget(lblFromLumMeasurementType);
            row->addItem(expandingH(143, 14));
        }
        luminanceStackedWidget->addWidget(fromMeasurementLumPage);

        takeLumMeasurementPage = page("takeLumMeasurementPage");
        measureModePage(takeLumMeasurementPage, "verticalLayout_3", "verticalLayout_25", 6, "horizontalLayout_12",
                        cbLumMeasureModes, "cbLumMeasureModes", "luminancemeasurement", 24);
        luminanceStackedWidget->addWidget(takeLumMeasurementPage);

        emptyLumPage = page("emptyLumPage");
        layout<QVBoxLayout>("verticalLayout_22", 0, kNone, emptyLumPage)->addItem(expandingV(20, 14));
        luminanceStackedWidget->addWidget(emptyLumPage);

        measureLumPage = page("measureLumPage");
        {
            QVBoxLayout* outer = layout<QVBoxLayout>("verticalLayout_20", 0, kNone, measureLumPage);
            QVBoxLayout* inner = layout<QVBoxLayout>("verticalLayout_21", 0, QMargins(-1, 5, -1, -1));
            QHBoxLayout* row = layout<QHBoxLayout>("horizontalLayout_21", 0);
            label_10 = caption(measureLumPage, "label_10", "luminancesaved", 48, true, 24);
            label_10->setLayoutDirection(Qt::LeftToRight);
            label_10->setWordWrap(true);
            row->addWidget(label_10);
            row->addItem(fixedH(7, 0));
            // No expanding spacer closes this row, unlike its white point counterpart. Caption,
            // gaps and button have fixed widths, so the box takes the remaining room: 435 - 180 -
            // 7 - 7 - 22 = 219 pixels.
            cbLuminanceMeasurements = combo(measureLumPage, "cbLuminanceMeasurements", "luminancesaved", 150, 22, 22);
            row->addWidget(cbLuminanceMeasurements);
            row->addItem(fixedH(7, 24));
            rmLumMeasureButton = minusButton(measureLumPage, "rmLumMeasureButton", "luminance");
            row->addWidget(rmLumMeasureButton);
            inner->addLayout(row);
            inner->addItem(expandingV(20, 40));
            outer->addLayout(inner);
        }
        luminanceStackedWidget->addWidget(measureLumPage);
        grid->addWidget(luminanceStackedWidget, 1, 0);

        luminanceWarningWidget = make<QWidget>(luminanceControlsWidget, "luminanceWarningWidget", nullptr, false);
        {
            QHBoxLayout* row = layout<QHBoxLayout>("horizontalLayout_3", 0, QMargins(0, 7, 0, 0), luminanceWarningWidget);
            // The leading spacer pushes icon and text to the right. It may shrink to nothing,
            // which gives a long wrapped message more width and so fewer lines.
            row->addItem(expandingH(111, 20));
            luminanceWarningIcon = make<QLabel>(luminanceWarningWidget, "luminanceWarningIcon", nullptr, false);
            luminanceWarningIcon->setPixmap(QPixmap(kWarningIcon));
            row->addWidget(luminanceWarningIcon);
            luminanceWarningLabel = make<QLabel>(luminanceWarningWidget, "luminanceWarningLabel", nullptr, false);
            luminanceWarningLabel->setWordWrap(true);
            row->addWidget(luminanceWarningLabel);
        }
        grid->addWidget(luminanceWarningWidget, 2, 0);

        sameAsWhiteWidget = make<QWidget>(luminanceControlsWidget, "sameAsWhiteWidget");
        sameAsWhiteWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        {
            QHBoxLayout* row = layout<QHBoxLayout>("horizontalLayout_35", 0, kNone, sameAsWhiteWidget);
            // The wording is in the caption and the check box itself stays without text. This
            // keeps the text right-aligned with the other captions and the box at the start of the
            // field column.
            label = caption(sameAsWhiteWidget, "label", "copyofluminancewhitepoint", QWIDGETSIZE_MAX);
            label->setWordWrap(true);
            row->addWidget(label);
            row->addItem(fixedH(7, 21));
            chkSameAsWhite = make<QCheckBox>(sameAsWhiteWidget, "chkSameAsWhite", "copyofluminancewhitepoint", false);
            row->addWidget(chkSameAsWhite);
            row->addItem(expandingH(189, 17));
        }
        grid->addWidget(sameAsWhiteWidget, 3, 0);

        deviceStatusForLuminance = make<QWidget>(luminanceControlsWidget, "deviceStatusForLuminance");
        // Reserves the same 91 pixels and 50-pixel indent as the white point status area, and is
        // likewise left empty by this form.
        deviceStatusForLuminance->setMinimumHeight(91);
        deviceStatusForLuminance->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        verticalLayout_48 = layout<QVBoxLayout>("verticalLayout_48", 0, QMargins(50, 0, 0, 0), deviceStatusForLuminance);
        grid->addWidget(deviceStatusForLuminance, 4, 0);
    }
    verticalLayout_2->addWidget(luminanceControlsWidget);

    // Tone response.
    gammaWidget = make<QWidget>(widget, "gammaWidget");
    {
        QVBoxLayout* v = layout<QVBoxLayout>("verticalLayout_38", 0, kNone, gammaWidget);
        QHBoxLayout* h = layout<QHBoxLayout>("horizontalLayout_27", 0);
        gammaButton = sectionButton(gammaWidget, "gammaButton", "toneresponsecurve");
        h->addWidget(gammaButton);
        h->addItem(expandingH(40, 20));
        v->addLayout(h);
        // This section has no page stack: the curve choice and its value are two permanent rows
        // below the heading. The heading row therefore ends in a spacer where other sections have
        // their combo box.
        QHBoxLayout* typeRow = layout<QHBoxLayout>("horizontalLayout_32", 0);
        label_17 = caption(gammaWidget, "label_17", "toneresponsecurve", 24, true, 24);
        label_17->setLayoutDirection(Qt::LeftToRight);
        typeRow->addWidget(label_17);
        typeRow->addItem(fixedH(7, 0));
        gammaComboBox = combo(gammaWidget, "gammaComboBox", "toneresponsecurve", 200, 24, 24, false);
        typeRow->addWidget(gammaComboBox);
        v->addLayout(typeRow);
        QHBoxLayout* valueRow = layout<QHBoxLayout>("horizontalLayout_31", 0);
        gammaLabel = caption(gammaWidget, "gammaLabel", "toneresponsecurve", 48, true, 24);
        transparentLight(gammaLabel);
        {
            QFont font;
            font.setPointSize(8);
            gammaLabel->setFont(font);
        }
        gammaLabel->setWordWrap(true);
        valueRow->addWidget(gammaLabel);
        valueRow->addItem(fixedH(7, 0));
        gammaTss = make<DravikStyleSliderWidget>(gammaWidget, "gammaTss", "toneresponsecurve");
        gammaTss->setMinimumHeight(24);
        // The slider has no width of its own here and expands into what the caption leaves, 435 -
        // 180 - 7 = 248 pixels. Its height follows its size hint but does not go below 24.
        gammaTss->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        valueRow->addWidget(gammaTss);
        v->addLayout(valueRow);
        line_9 = divider(gammaWidget, "line_9");
        v->addWidget(line_9);
    }
    verticalLayout_2->addWidget(gammaWidget);

    // Contrast ratio and black point.
    contrastRatioWidget = make<QWidget>(widget, "contrastRatioWidget");
    {
        QVBoxLayout* v = layout<QVBoxLayout>("verticalLayout_30", 0, kNone, contrastRatioWidget);
        QVBoxLayout* v2 = layout<QVBoxLayout>("verticalLayout_26", 0, QMargins(-1, 0, -1, -1));
        QHBoxLayout* h = layout<QHBoxLayout>("horizontalLayout_17", 0);
        contrastRatioButton = sectionButton(contrastRatioWidget, "contrastRatioButton", "contrastratio");
        h->addWidget(contrastRatioButton);
        h->addItem(fixedH(7, 0));
        cbContrastRatio = combo(contrastRatioWidget, "cbContrastRatio", "contrastratio", 200, 22, 22);
        cbContrastRatio->setMaxVisibleItems(20);
        h->addWidget(cbContrastRatio);
        v2->addLayout(h);

        // This stack has no height limit, so it always asks for its tallest page. Index order:
        // custom ratio 0, from printer profile 1, custom black point 2, measured black point 3.
        contrastRatioStackedWidget = make<QStackedWidget>(contrastRatioWidget, "contrastRatioStackedWidget");
        customRatioPage = page("customRatioPage");
        {
            QVBoxLayout* outer = layout<QVBoxLayout>("verticalLayout_33", 0, kNone, customRatioPage);
            QVBoxLayout* inner = layout<QVBoxLayout>("verticalLayout_29", 0, QMargins(-1, -1, -1, 0));
            // The row sits in a widget of its own instead of directly on the page, so caption and
            // slider can be hidden or disabled together through widget_3.
            widget_3 = make<QWidget>(customRatioPage, "widget_3");
            QHBoxLayout* row = layout<QHBoxLayout>("horizontalLayout_16", 0, kNone, widget_3);
            label_11 = caption(widget_3, "label_11", "contrastratio", 48, true, 24);
            label_11->setLayoutDirection(Qt::LeftToRight);
            label_11->setWordWrap(true);
            row->addWidget(label_11);
            row->addItem(fixedH(7, 0));
            contrastRatioTss = slider(widget_3, "contrastRatioTss", "contrastratio", 232, 22, QWIDGETSIZE_MAX, 22);
            row->addWidget(contrastRatioTss);
            inner->addWidget(widget_3);
            // Both policies are Minimum, so this spacer does not shrink: the 20 pixels below the
            // slider remain, where the expanding spacers of other pages may collapse to nothing.
            inner->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Minimum));
            outer->addLayout(inner);
        }
        contrastRatioStackedWidget->addWidget(customRatioPage);

        fromPrinterProfilePage = page("fromPrinterProfilePage");
        {
            QVBoxLayout* outer = layout<QVBoxLayout>("verticalLayout_32", 0, kNone, fromPrinterProfilePage);
            QVBoxLayout* inner = layout<QVBoxLayout>("verticalLayout_31", 0, QMargins(-1, -1, -1, 0));
            QHBoxLayout* r1 = layout<QHBoxLayout>("horizontalLayout_23", 0);
            label_12 = caption(fromPrinterProfilePage, "label_12", "contrastratio", 24, true, 24);
            r1->addWidget(label_12);
            r1->addItem(fixedH(7, 20));
            // maxH is 0, so the height has a floor of 22 and no ceiling. The row has no trailing
            // spacer either, which lets the box fill the width after the caption and show longer
            // profile names.
            cbProfileContrastRatio = combo(fromPrinterProfilePage, "cbProfileContrastRatio", "contrastratio", 150, 22, 0, false);
            r1->addWidget(cbProfileContrastRatio);
            inner->addLayout(r1);
            QHBoxLayout* r2 = layout<QHBoxLayout>("horizontalLayout_24", 0);
            label_14 = caption(fromPrinterProfilePage, "label_14", "contrastratio", 24, true, 24);
            r2->addWidget(label_14);
            r2->addItem(fixedH(7, 20));
            // A display field only: the ratio appears as text beside its caption, and the spacer
            // after it keeps it at the left of the field column.
            lblExtractedContrastRatio = make<QLabel>(fromPrinterProfilePage, "lblExtractedContrastRatio", "contrastratio");
            lblExtractedContrastRatio->setMaximumHeight(24);
            lblExtractedContrastRatio->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            r2->addWidget(lblExtractedContrastRatio);
            r2->addItem(expandingH(40, 20));
            inner->addLayout(r2);
            outer->addLayout(inner);
        }
        contrastRatioStackedWidget->addWidget(fromPrinterProfilePage);

        customBlackPointPage = page("customBlackPointPage", false);
        {
            QVBoxLayout* outer = layout<QVBoxLayout>("verticalLayout_39", 0, kNone, customBlackPointPage);
            QHBoxLayout* row = layout<QHBoxLayout>("blackPointLuminanceHBox", 0);
            lblCustomBlackPoint = caption(customBlackPointPage, "lblCustomBlackPoint", nullptr, 24, false, 24);
            row->addWidget(lblCustomBlackPoint);
            row->addItem(fixedH(7, 10));
            // The edit field is the part of this row that grows, since the caption and the gaps
            // are fixed; the unit label stays directly behind it.
            edCustomBlackPointLum = make<QLineEdit>(customBlackPointPage, "edCustomBlackPointLum", nullptr, false);
            row->addWidget(edCustomBlackPointLum);
            row->addItem(fixedH(7, 20));
            lblblackUnits = make<QLabel>(customBlackPointPage, "lblblackUnits", nullptr, false);
            row->addWidget(lblblackUnits);
            outer->addLayout(row);
            outer->addItem(expandingV(0, 10));
        }
        contrastRatioStackedWidget->addWidget(customBlackPointPage);

        measuredBlackPointPage = page("measuredBlackPointPage", false);
        {
            QVBoxLayout* outer = layout<QVBoxLayout>("verticalLayout_40", 0, kNone, measuredBlackPointPage);
            QHBoxLayout* row = layout<QHBoxLayout>("measuredBlackPointHBox", 0);
            lblMeasuredBlackPoint = caption(measuredBlackPointPage, "lblMeasuredBlackPoint", nullptr, 24, false, 24);
            row->addWidget(lblMeasuredBlackPoint);
            row->addItem(fixedH(7, 10));
            lblMeasuredBlackPointLuminance = make<QLabel>(measuredBlackPointPage, "lblMeasuredBlackPointLuminance", nullptr, false);
            // Equal minimum and maximum keep the row 24 pixels high even while the label is empty,
            // which it is after retranslateUi.
            lblMeasuredBlackPointLuminance->setMinimumHeight(24);
            lblMeasuredBlackPointLuminance->setMaximumHeight(24);
            row->addWidget(lblMeasuredBlackPointLuminance);
            outer->addLayout(row);
            outer->addItem(expandingV(20, 40));
        }
        contrastRatioStackedWidget->addWidget(measuredBlackPointPage);
        v2->addWidget(contrastRatioStackedWidget);
        v->addLayout(v2);
        // A small fixed gap between the stack and the dividing line; being fixed, it stays at 3
        // pixels however much room the section gets.
        v->addItem(fixedV(10, 3));
        line_6 = divider(contrastRatioWidget, "line_6");
        v->addWidget(line_6);
    }
    verticalLayout_2->addWidget(contrastRatioWidget);

    // Flare.
    veilgardWidget = make<QWidget>(widget, "veilgardWidget");
    {
        // Heading, then one row of caption and textless check box, then a divider. The ambient
        // light section below repeats this pattern, so a change to the alignment belongs in both.
        QVBoxLayout* v = layout<QVBoxLayout>("verticalLayout_11", 0, kNone, veilgardWidget);
        QHBoxLayout* h = layout<QHBoxLayout>("horizontalLayout_19", 0);
        veilgardButton = sectionButton(veilgardWidget, "veilgardButton", "veilgard");
        h->addWidget(veilgardButton);
        h->addItem(expandingH(40, 20));
        v->addLayout(h);
        QHBoxLayout* row = layout<QHBoxLayout>("horizontalLayout_18", 0);
        lblFlare = caption(veilgardWidget, "lblFlare", "veilgard", QWIDGETSIZE_MAX);
        lblFlare->setWordWrap(true);
        row->addWidget(lblFlare);
        row->addItem(fixedH(7, 0));
        chkFlare = make<QCheckBox>(veilgardWidget, "chkFlare", "veilgard", false);
        row->addWidget(chkFlare);
        row->addItem(expandingH(228, 29));
        v->addLayout(row);
        line_7 = divider(veilgardWidget, "line_7");
        v->addWidget(line_7);
    }
    verticalLayout_2->addWidget(veilgardWidget);

    // Ambient light.
    roomtuneWidget = make<QWidget>(widget, "roomtuneWidget");
    {
        QVBoxLayout* v = layout<QVBoxLayout>("verticalLayout_24", 0, kNone, roomtuneWidget);
        QHBoxLayout* h = layout<QHBoxLayout>("horizontalLayout_20", 0);
        // The one heading that is not held to 180 pixels: a longer text can widen it, and the
        // spacer after it gives way.
        roomtuneButton = sectionButton(roomtuneWidget, "roomtuneButton", "roomtune", false);
        h->addWidget(roomtuneButton);
        h->addItem(expandingH(40, 20));
        v->addLayout(h);
        QHBoxLayout* row = layout<QHBoxLayout>("horizontalLayout_22", 0);
        lblRoomtune = caption(roomtuneWidget, "lblRoomtune", "roomtune", QWIDGETSIZE_MAX);
        lblRoomtune->setWordWrap(true);
        row->addWidget(lblRoomtune);
        row->addItem(fixedH(7, 0));
        chkRoomtune = make<QCheckBox>(roomtuneWidget, "chkRoomtune", "roomtune", false);
        row->addWidget(chkRoomtune);
        row->addItem(expandingH(228, 29));
        v->addLayout(row);
        line_8 = divider(roomtuneWidget, "line_8");
        v->addWidget(line_8);
    }
    verticalLayout_2->addWidget(roomtuneWidget);

    // Warm-up note.
    warmupMessageWidget = make<QWidget>(widget, "warmupMessageWidget", nullptr, false);
    // The note keeps at least 100 pixels while it is shown, so the wrapped text and the check box
    // below it have room; hiding the widget gives that height back to the column.
    warmupMessageWidget->setMinimumHeight(100);
    {
        QVBoxLayout* v = layout<QVBoxLayout>("verticalLayout_42", -1, QMargins(-1, -1, -1, -1), warmupMessageWidget);
        // Only the left margin is set, to 20. The spacing is left out of this call because the
        // grid needs two different values, 28 between the columns and 0 between the rows, which
        // are set separately below.
        grdWarmup = layout<QGridLayout>("grdWarmup", -1, QMargins(20, -1, -1, -1));
        grdWarmup->setHorizontalSpacing(28);
        grdWarmup->setVerticalSpacing(0);
        chkWarmupMessage = make<QCheckBox>(warmupMessageWidget, "chkWarmupMessage", nullptr, false);
        // Row 1, column 1 puts the check box under the text and not under the icon, which has row
        // 0, column 0 to itself. The cells decide the positions, so the order of the addWidget
        // calls does not matter here.
        grdWarmup->addWidget(chkWarmupMessage, 1, 1);
        lblWarmupMessage = make<QLabel>(warmupMessageWidget, "lblWarmupMessage", nullptr, false);
        lblWarmupMessage->setWordWrap(true);
        grdWarmup->addWidget(lblWarmupMessage, 0, 1);
        lblWarning = make<QLabel>(warmupMessageWidget, "lblWarning", nullptr, false);
        lblWarning->setPixmap(QPixmap(kWarningIcon));
        grdWarmup->addWidget(lblWarning, 0, 0);
        v->addLayout(grdWarmup);
    }
    verticalLayout_2->addWidget(warmupMessageWidget);
    verticalLayout_2->addItem(expandingV(20, 1));
    // Index 12 is the spacer added just before: title 0, divider 1, display chooser 2, preset 3,
    // primaries 4, white point 5, luminance 6, gamma 7, contrast 8, flare 9, ambient light 10,
    // warm-up 11. The spacer takes the surplus height and keeps the sections together at the top.
    // A section added or removed above it changes this number; otherwise the stretch lands on
    // another item.
    verticalLayout_2->setStretch(12, 1);
    horizontalLayout_11->addWidget(widget);

    // Right-hand column: the target diagram or the instrument page.
    widget_2 = make<QWidget>(host, "widget_2", nullptr, false);
    // Together with the fixed left column this makes the page at least 850 pixels wide. The side
    // margins of 30 each then leave the stack at least 340.
    widget_2->setMinimumWidth(400);
    {
        QHBoxLayout* h = layout<QHBoxLayout>("horizontalLayout_10", 0, QMargins(30, 30, 30, 60), widget_2);
        deviceStackedWidget = make<QStackedWidget>(widget_2, "deviceStackedWidget", nullptr, false);
        deviceStackedWidget->setMinimumSize(200, 200);
        deviceStackedWidget->setStyleSheet(QStringLiteral("miniframe"));
        // Index 0 of the right-hand stack, the page with the chromaticity diagram. It is the one
        // selected at the end of setupUi.
        shoeSolePage = page("shoeSolePage", false);
        {
            QVBoxLayout* v = layout<QVBoxLayout>("verticalLayout_4", -1, QMargins(-1, -1, -1, -1), shoeSolePage);
            chromaticityWidget = make<ChromaticityWidget>(shoeSolePage, "chromaticityWidget", nullptr, false);
            v->addWidget(chromaticityWidget);
        }
        deviceStackedWidget->addWidget(shoeSolePage);
        devicePage = page("devicePage", false);
        devicePage->setStyleSheet(QString());
        // The outer grid belongs to the page and keeps the style's margins; the inner one fills
        // its only cell and is left empty here. Widgets added to gridLayout later become children
        // of devicePage and are deleted with it.
        gridLayout_2 = layout<QGridLayout>("gridLayout_2", -1, QMargins(-1, -1, -1, -1), devicePage);
        gridLayout = layout<QGridLayout>("gridLayout");
        gridLayout_2->addLayout(gridLayout, 0, 0);
        deviceStackedWidget->addWidget(devicePage);
        h->addWidget(deviceStackedWidget);
    }
    horizontalLayout_11->addWidget(widget_2);

    // Has to wait until the last widget exists, because it dereferences the members without
    // checking them. It also fills the two mode boxes, so the start selections below are made
    // after it.
    retranslateUi(host);

    // An index of -1 means no entry is selected. The stacks are set separately, since no
    // connection made here ties a combo box to its pages.
    whitePointComboBox->setCurrentIndex(-1);
    // Page 3 is the one with the u' and v' sliders. In the luminance stack the same number is the
    // empty page, so the two calls start the sections differently.
    whitePointStackedWidget->setCurrentIndex(3);
    luminanceStackedWidget->setCurrentIndex(3);
    contrastRatioStackedWidget->setCurrentIndex(0);
    deviceStackedWidget->setCurrentIndex(0);

}

// Can run again after a language change, as it only writes to existing widgets. It is not free of
// side effects, though: the mode boxes lose their selection and the two contrast value labels
// return to their start texts, so a caller has to set those again afterwards.
void DisplayProfileOptionsForm::retranslateUi(QWidget* host)
{
    host->setWindowTitle(tr("Form"));
    displayProfileOptionsTitleLabel->setText(tr("Default display profile options"));
    multiDisplayWidget->setWhatsThis(QString());
    presetWidget->setWhatsThis(tr("presets"));
    presetButton->setText(tr("Preset"));
    primariesWidget->setToolTip(tr("Choosing the RGB primaries is not available in this version."));
    whitePointButton->setText(tr("White Point"));
    label_2->setText(tr("Color temperature:"));
    label_6->setText(tr("x:"));
    label_7->setText(tr("y:"));
    label_13->setText(tr("u':"));
    label_15->setText(tr("v':"));
    label_4->setText(tr("Measurement file:"));
    rmWhiteMeasureButton->setText(QString());
    for (QComboBox* modes : {cbMeasureModes, cbLumMeasureModes}) {
        // Without clearing, a second call would append the entries again. Emptying and refilling
        // leaves entry 0 selected and emits index changes, so handlers connected to these boxes
        // run during a language change. The order fixes the indexes: ambient light 0, second
        // display 1, paper in booth 2.
        modes->clear();
        modes->insertItems(0, {tr("... ambient light"), tr("... second display"), tr("... paper in booth")});
    }
    label_3->setText(tr("Measurement mode:"));
    lblFromMeasurementType->setText(tr("paper in booth"));
    luminanceButton_2->setToolTip(QString());
    luminanceButton_2->setText(tr("Luminance"));
    luminanceComboBox->setToolTip(QString());
    lblTargetLuminance->setText(tr("Target luminance:"));
    // The superscript two is written as an escape, so the encoding of the source file does not
    // matter. The translation lookup reads the text as UTF-8, and the literal must be compiled in
    // that encoding for the sign to appear correctly.
    label_5->setText(tr("cd/m\u00b2"));
    label_8->setText(tr("Measurement mode:"));
    lblFromLumMeasurementType->setText(tr("paper in booth"));
    label_10->setToolTip(QString());
    label_10->setText(tr("Measurement file:"));
    cbLuminanceMeasurements->setToolTip(QString());
    rmLumMeasureButton->setText(QString());
    luminanceWarningIcon->setText(QString());
    // The 120 here is only wording. Nothing in this form compares the luminance slider with it or
    // shows and hides the warning, so a changed limit has to be changed in this text as well.
    luminanceWarningLabel->setText(tr("Screen Protection feature is active for this display. Setting the target "
                                      "luminance to any value above 120 cd/m2 could cause instability after "
                                      "calibration and is not recommended."));
    label->setText(tr("Use luminance from white point measurements:"));
    chkSameAsWhite->setText(QString());
    gammaWidget->setWhatsThis(tr("toneresponsecurve"));
    gammaButton->setText(tr("Gamma"));
    label_17->setText(tr("Tone Response Curve:"));
    gammaLabel->setText(tr("Gamma:"));
    contrastRatioButton->setText(tr("Contrast Ratio"));
    cbContrastRatio->setToolTip(QString());
    label_11->setText(tr("Target contrast ratio:"));
    label_12->setText(tr("Profile name:"));
    label_14->setText(tr("Ratio:"));
    // A start value and not a measured ratio; a repeated call puts the 0 back over whatever was
    // shown. The measured black point below is emptied in the same way.
    lblExtractedContrastRatio->setText(tr("0"));
    lblCustomBlackPoint->setText(tr("Black point luminance:"));
    lblblackUnits->setText(tr("cd/m\u00b2"));
    lblMeasuredBlackPoint->setText(tr("Black point luminance:"));
    lblMeasuredBlackPointLuminance->setText(QString());
    veilgardButton->setText(tr("Veilgard\u2122"));
    lblFlare->setText(tr("Measure and adjust for flare:"));
    chkFlare->setText(QString());
    roomtuneButton->setText(tr("Roomtune"));
    lblRoomtune->setText(tr("Adjust profile based on my ambient light:"));
    chkRoomtune->setText(QString());
    chkWarmupMessage->setText(tr("Don't show this again"));
    lblWarmupMessage->setText(tr("For best results, we recommend letting the display warm up one hour before "
                                 "calibrating."));
    lblWarning->setText(QString());
}
