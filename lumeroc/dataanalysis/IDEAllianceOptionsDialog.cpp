/*
 * Lets the user fill in an IDEAllianceOptionsInfo: six names picked from stored lists, a date and
 * a description. One table, kGroups, drives the lists: a group number g selects a row, and
 * buildForm, refresh, add and remove work through that row. The choices live in m_info, while the
 * lists live in WorkflowSettings and are written as soon as plus or minus succeeds, so Cancel does
 * not bring them back. buildForm must run before the constructor connects the widgets, and the
 * lists stay empty until showEvent refreshes them.
 */
#include "IDEAllianceOptionsDialog.h"

#include "FoldingSectionIcon.h"
#include "ReplaceableFunction.h"
#include "WorkflowSettings.h"
#include "ResourcePictures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <utility>

namespace {

// One row for each list. The row number is the g used throughout: it indexes m_groups, orders the
// plus and minus arrays in the constructor and is written out in the slots at the end. A row that
// is moved or added must be matched in those places.
const struct {
    // English source text, kept as a plain pointer because the table is built before any
    // translation is looked up; formText translates it when the row is made. The title and prompt
    // go through dialogText instead.
    const char* label;
    const char* list;
    const char* plus;
    const char* minus;
    const char* title;
    const char* prompt;
    // Pointers to the settings functions of this list, which let one refresh, add and remove serve
    // the six lists.
    QStringList (WorkflowSettings::*read)() const;
    void (WorkflowSettings::*write)(const QStringList&);
    // The string of the record that this list fills, reached as m_info.*member.
    QString IDEAllianceOptionsInfo::*member;
    const char* labelName;
    const char* layoutName;
    int minimumWidth;
    int iconSize;
    // The what's-this text of the list and its minus button; the plus button's text is chosen in
    // buildForm.
    const char* help;
} kGroups[6] = {
    {"Company Name:", "cbCompany", "btnCompanyPlus", "btnCompanyMinus", "Add Company", "Company name:",
     &WorkflowSettings::companyNames, &WorkflowSettings::setCompanyNames, &IDEAllianceOptionsInfo::company, "label_2",
     "horizontalLayout_2", 250, 22, "printer"},
    {"Company Location:", "cbLocation", "btnLocationPlus", "btnLocationMinus", "Add Location", "Location name:",
     &WorkflowSettings::locationNames, &WorkflowSettings::setLocationNames, &IDEAllianceOptionsInfo::location, "label_3",
     "horizontalLayout_8", 500, 22, "paper"},
    {"Created For:", "cbClient", "btnClientPlus", "btnClientMinus", "Add Client", "Client name:",
     &WorkflowSettings::clientNames, &WorkflowSettings::setClientNames, &IDEAllianceOptionsInfo::client, "label_9",
     "horizontalLayout_13", 250, 20, "paper"},
    {"Program:", "cbBrand", "btnBrandPlus", "btnBrandMinus", "Add Program", "Program name:", &WorkflowSettings::brandNames,
     &WorkflowSettings::setBrandNames, &IDEAllianceOptionsInfo::brand, "label_8", "horizontalLayout_9", 250, 20, "paper"},
    {"Print Process:", "cbJobID", "btnJobIDPlus", "btnJobIDMinus", "Add Process", "Process Name:",
     &WorkflowSettings::jobIDNames, &WorkflowSettings::setJobIDNames, &IDEAllianceOptionsInfo::jobID, "label_7",
     "horizontalLayout_12", 250, 20, "paper"},
    {"Substrate:", "cbSubstrate", "btnSubstratePlus", "btnSubstrateMinus", "Add Substrate", "Substrate name:",
     &WorkflowSettings::substrateNames, &WorkflowSettings::setSubstrateNames, &IDEAllianceOptionsInfo::substrate,
     "label_6", "horizontalLayout_10", 250, 20, "paper"},
};

using ReplaceableNameInput =
    ReplaceableFunction<IDEAllianceOptionsDialog::NameInput, &IDEAllianceOptionsDialog::setNameInput>;

// Translates under the form's context. The context is part of the lookup, so a text asked for
// under the wrong one comes back in English; texts without a translation are returned unchanged.
QString formText(const char* text)
{
    return QCoreApplication::translate("IDEAllianceOptionsForm", text);
}

// The second context, for the input box's title and prompt and the buttons' tool tips.
QString dialogText(const char* text)
{
    return QCoreApplication::translate("IDEAllianceOptionsDialog", text);
}

QFrame* imageLine(const QString& name, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMinimumHeight(10);
    line->setStyleSheet(QStringLiteral("imageline"));
    return line;
}

QPushButton* headerButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setMinimumSize(150, 24);
    button->setMaximumSize(2000, 24);
    button->setStyleSheet(QStringLiteral("expandablebutton"));
    button->setWhatsThis(QStringLiteral("separations"));
    button->setIcon(foldingSectionIcon());
    button->setCheckable(true);
    button->setChecked(true);
    return button;
}

// A folding section of the panel: its header (the folding button) added to `stack`, and the
// section's widget with its column of rows, which the caller fills and adds to the stack.
struct Section
{
    // Neither pointer owns anything: the widget is a child of the panel and rows is that widget's
    // layout, so the struct can be copied or dropped freely.
    QWidget* widget;
    QVBoxLayout* rows;
};

// The header enters the stack at once but the widget does not. Whatever the caller adds to the
// stack in between would stand between the header and its rows, and a widget never added would
// have no place in the layout.
Section addSection(QVBoxLayout* stack, QWidget* panel, const char* headerName, const char* buttonName,
                   const QString& title, const char* widgetName, const char* rowsName)
{
    auto* header = new QHBoxLayout;
    header->setObjectName(QString::fromLatin1(headerName));
    header->addWidget(headerButton(QString::fromLatin1(buttonName), title, panel));
    header->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    stack->addLayout(header);
    auto* widget = new QWidget(panel);
    widget->setObjectName(QString::fromLatin1(widgetName));
    widget->setStyleSheet(QStringLiteral("setuppage"));
    auto* rows = new QVBoxLayout(widget);
    rows->setObjectName(QString::fromLatin1(rowsName));
    return {widget, rows};
}

// A labelled row of the dialog: its layout, the 150-pixel label and the 7-pixel gap before the
// row's field.
QHBoxLayout* labelledRow(const char* layoutName, const char* labelName, const QString& text, QWidget* parent)
{
    // Made without a parent; the caller's addLayout hands it over to a column.
    auto* row = new QHBoxLayout;
    row->setObjectName(QString::fromLatin1(layoutName));
    row->setSpacing(0);
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setFixedWidth(150);
    row->addWidget(label);
    row->addItem(new QSpacerItem(7, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    return row;
}

} // namespace

// The function is held by ReplaceableNameInput and not by one dialog, so add() uses it in dialogs
// opened later too, in place of the Qt input box.
IDEAllianceOptionsDialog::NameInput IDEAllianceOptionsDialog::setNameInput(NameInput input)
{
    return ReplaceableNameInput::replace(std::move(input));
}

// Keeps a copy of the record, so the caller's own object is not changed and the result has to be
// fetched with info() after the dialog.
IDEAllianceOptionsDialog::IDEAllianceOptionsDialog(const IDEAllianceOptionsInfo& info, QWidget* parent)
    : QDialog(parent)
{
    m_info = info;
    buildForm();
    using D = IDEAllianceOptionsDialog;
    using Slot = void (D::*)();
    // Both arrays follow the row order of kGroups, since the loop below pairs entry g with the
    // buttons of group g.
    const Slot plus[6] = {&D::on_btnCompanyPlus_clicked, &D::on_btnLocationPlus_clicked, &D::on_btnClientPlus_clicked,
                          &D::on_btnBrandPlus_clicked,   &D::on_btnJobIDPlus_clicked,   &D::on_btnSubstratePlus_clicked};
    const Slot minus[6] = {&D::on_btnCompanyMinus_clicked, &D::on_btnLocationMinus_clicked, &D::on_btnClientMinus_clicked,
                           &D::on_btnBrandMinus_clicked,   &D::on_btnJobIDMinus_clicked,   &D::on_btnSubstrateMinus_clicked};
    for (int g = 0; g < 6; ++g) {
        connect(m_groups[g].plus, &QPushButton::clicked, this, plus[g]);
        connect(m_groups[g].minus, &QPushButton::clicked, this, minus[g]);
    }
    // Connected before the date is set, so setting it already runs the slot.
    connect(m_date, &QDateEdit::dateChanged, this, &IDEAllianceOptionsDialog::on_dateEditPrintedOn_dateChanged);
    connect(m_description, &QLineEdit::editingFinished, this,
            &IDEAllianceOptionsDialog::on_lineEditDescription_editingFinished);
    m_date->setDate(QDate::currentDate());
    // Set directly as well, because dateChanged is not emitted when the editor already holds the
    // date. A date that came in with the record is replaced by today's.
    m_info.printedOn = QDate::currentDate().toString(Qt::TextDate);
}

IDEAllianceOptionsDialog::~IDEAllianceOptionsDialog() = default;

// Creates the widgets and fills m_groups, m_date and m_description, which the rest of the class
// uses without testing them. No names are put into the lists here.
void IDEAllianceOptionsDialog::buildForm()
{
    setObjectName(QStringLiteral("IDEAllianceOptionsForm"));
    setWindowTitle(formText("IDEAlliance G7 options"));
    setWindowModality(Qt::ApplicationModal);
    resize(761, 526);
    setMinimumSize(760, 525);
    setMaximumSize(4750, 4880);
    setStyleSheet(QStringLiteral("setuppage"));

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(11);
    // Reads the style's margins first so that left and right are kept while the top becomes 15 and
    // the bottom 0.
    int left = 0, top = 0, right = 0, bottom = 0;
    outer->getContentsMargins(&left, &top, &right, &bottom);
    outer->setContentsMargins(left, 15, right, 0);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("label"));
    logo->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/printerqa/IDEAlliance-Logo.png")));
    outer->addWidget(logo);

    auto* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("_IDEAllianceOptionsWidget"));
    auto* stack = new QVBoxLayout(panel);
    stack->setObjectName(QStringLiteral("verticalLayout_26"));
    stack->setSpacing(1);
    stack->setContentsMargins(0, 0, 0, 0);
    for (const char* name : {"printerWidget", "paperWidget"}) {
        auto* empty = new QWidget(panel);
        empty->setObjectName(QString::fromLatin1(name));
        stack->addWidget(empty);
    }

    // Builds the row of group g and stores its three widgets in m_groups[g]; it has to run for
    // each g from 0 to 5 before the constructor's connect loop uses them.
    auto listRow = [this](int g, QWidget* parent, QVBoxLayout* into) {
        const auto& d = kGroups[g];
        auto* row = labelledRow(d.layoutName, d.labelName, formText(d.label), parent);
        auto* list = new QComboBox(parent);
        list->setObjectName(QString::fromLatin1(d.list));
        // Names cannot be typed into the list; a new one comes in through the plus button and
        // add().
        list->setEditable(false);
        list->setFixedHeight(22);
        list->setMinimumWidth(d.minimumWidth);
        list->setWhatsThis(QString::fromLatin1(d.help));
        row->addWidget(list);
        row->addItem(new QSpacerItem(7, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        auto* plus = new QPushButton(parent);
        plus->setObjectName(QString::fromLatin1(d.plus));
        plus->setStyleSheet(QStringLiteral("btn_plus"));
        plus->setWhatsThis(g == 0 ? QStringLiteral("company") : QStringLiteral("paper"));
        auto* minus = new QPushButton(parent);
        minus->setObjectName(QString::fromLatin1(d.minus));
        minus->setStyleSheet(QStringLiteral("btn_minus"));
        minus->setWhatsThis(QString::fromLatin1(d.help));
        for (QPushButton* b : {plus, minus}) {
            b->setFlat(true);
            b->setFixedSize(22, 22);
            b->setIconSize(QSize(d.iconSize, d.iconSize));
            // A push button in a dialog is autoDefault unless told otherwise, so Enter would press
            // it while it has the focus. It is switched off for both buttons here and on again
            // below for the plus button of group 1.
            b->setAutoDefault(false);
            // Plus shows its group's own title, such as Add Client for group 2; minus has one text
            // for the six groups.
            b->setToolTip(b == plus ? dialogText(d.title) : dialogText("Remove the selected name"));
            row->addWidget(b);
        }
        if (g == 1)
            plus->setAutoDefault(true);
        row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        into->addLayout(row);
        m_groups[g] = {list, plus, minus};
        // Choosing a name takes it into the record; the store is not written.
        QString IDEAllianceOptionsInfo::*member = d.member;
        // activated is emitted for the user's choices only. With currentIndexChanged, the clearing
        // and refilling in refresh would also write to m_info. The list and member are captured by
        // value because these locals end with the call.
        connect(list, QOverload<int>::of(&QComboBox::activated), this,
                [this, list, member](int index) { m_info.*member = list->itemText(index); });
    };

    const Section printerInfo = addSection(stack, panel, "horizontalLayout_49", "_printerInfoButton",
                                           formText("Printer Information"), "_printerInfoWidget", "verticalLayout_4");
    listRow(0, printerInfo.widget, printerInfo.rows);
    listRow(1, printerInfo.widget, printerInfo.rows);
    stack->addWidget(printerInfo.widget);
    stack->addWidget(imageLine(QStringLiteral("linePaper"), panel));

    const Section jobSection =
        addSection(stack, panel, "horizontalLayout_50", "_jobButton", formText("Job"), "_jobwidget", "verticalLayout_5");
    QWidget* job = jobSection.widget;
    QVBoxLayout* jobRows = jobSection.rows;
    // Groups 0 and 1 went to the printer section and 2 to 5 go here, so reordering kGroups can
    // also move a list to the other section.
    for (int g = 2; g < 6; ++g)
        listRow(g, job, jobRows);

    auto* dateRow = labelledRow("horizontalLayout_14", "label_5", formText("Printed on:"), job);
    m_date = new QDateEdit(job);
    m_date->setObjectName(QStringLiteral("dateEditPrintedOn"));
    m_date->setMinimumWidth(250);
    m_date->setAlignment(Qt::AlignCenter);
    m_date->setStyleSheet(QStringLiteral("border-radius: 3px; background-color: rgb( 50, 50, 50); color: white;\tborder: 1px solid black;\n"));
    dateRow->addWidget(m_date);
    dateRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    jobRows->addLayout(dateRow);

    auto* descriptionRow = labelledRow("horizontalLayout_11", "label_4", formText("Description:"), job);
    m_description = new QLineEdit(job);
    m_description->setObjectName(QStringLiteral("lineEditDescription"));
    m_description->setMinimumWidth(500);
    m_description->setStyleSheet(QStringLiteral("border-radius: 3px; "));
    descriptionRow->addWidget(m_description);
    descriptionRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    jobRows->addLayout(descriptionRow);
    stack->addWidget(job);

    auto* averageLine = imageLine(QStringLiteral("averageLineFrame_2"), panel);
    averageLine->setFixedHeight(10);
    stack->addWidget(averageLine);
    // Takes up the spare height, keeping the buttons at the bottom when the dialog grows.
    stack->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, panel);
    buttons->setObjectName(QStringLiteral("_buttonBox"));
    // Neither button touches m_info: after Cancel it still holds the edits, and the caller
    // discards them by not reading info().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    stack->addWidget(buttons);
    column->addWidget(panel);
    outer->addLayout(column);
    auto* bottomLine = imageLine(QStringLiteral("linePrinter"), this);
    bottomLine->setFixedHeight(10);
    outer->addWidget(bottomLine);
}

// Reloads list g from the settings and brings it and the record into agreement. With A and B
// stored, an empty record takes A, a record of B selects B, and a record of C shows A, B, C with C
// selected while the store keeps two names.
void IDEAllianceOptionsDialog::refresh(int g)
{
    const auto& d = kGroups[g];
    WorkflowSettings* settings = WorkflowSettings::instance();
    QStringList names = (settings->*d.read)();
    // A copy of the value before the record may be changed below; the choice of index relies on
    // it.
    const QString current = m_info.*d.member;
    if (current.isEmpty() && !names.isEmpty())
        m_info.*d.member = names.first();
    else if (!current.isEmpty() && !names.contains(current, Qt::CaseSensitive))
        names.append(current); // shown, not stored
    QComboBox* list = m_groups[g].list;
    list->clear();
    list->addItems(names);
    // For an empty record this gives -1 even though the record has just taken the first name; the
    // next line turns that into index 0, the same name. With no names at all the index stays -1
    // and minus is disabled.
    const int at = current.isEmpty() ? -1 : names.indexOf(current);
    list->setCurrentIndex(at >= 0 ? at : (names.isEmpty() ? -1 : 0));
    m_groups[g].minus->setEnabled(list->count() > 0);
}

// Asks for a name, makes it the record's choice, appends it to the stored list and refreshes.
// Cancelling or entering nothing returns before the record or the store is touched.
void IDEAllianceOptionsDialog::add(int g)
{
    const auto& d = kGroups[g];
    bool ok = false;
    QString name;
    if (ReplaceableNameInput::current()) {
        name = ReplaceableNameInput::current()(this, dialogText(d.title), dialogText(d.prompt));
        // A replacement function reports a cancel with a null string. An empty string that is not
        // null counts as confirmed, but the test below still turns it away.
        ok = !name.isNull();
    } else {
        name = QInputDialog::getText(this, dialogText(d.title), dialogText(d.prompt), QLineEdit::Normal, QString(), &ok);
    }
    if (!ok || name.isEmpty())
        return;
    // Set before refresh, which then finds the new name in the list and selects it.
    m_info.*d.member = name;
    WorkflowSettings* settings = WorkflowSettings::instance();
    // Read from the settings and not from the combo box, which may show a name that is not stored;
    // copying its items would store that name too.
    QStringList names = (settings->*d.read)();
    names.append(name);
    (settings->*d.write)(names);
    refresh(g);
}

// Deletes the name shown in list g from the stored list, without asking, and selects another. With
// nothing shown it does nothing.
void IDEAllianceOptionsDialog::remove(int g)
{
    const auto& d = kGroups[g];
    const QString name = m_groups[g].list->currentText();
    if (name.isEmpty())
        return;
    WorkflowSettings* settings = WorkflowSettings::instance();
    QStringList names = (settings->*d.read)();
    // Takes out one match. A name that is shown but not stored has none, so the stored names stay
    // the same and the name leaves the list through the change of the record below.
    names.removeOne(name);
    (settings->*d.write)(names);
    // The choice goes to the first name left, not to a neighbour: removing C from A, B, C selects
    // A. It must change before refresh, which would otherwise append the removed name again as one
    // not stored.
    m_info.*d.member = names.isEmpty() ? QString() : names.first();
    refresh(g);
}

// These slots only tie a button or an update to its group number. The constructor connects the
// buttons by hand; connecting them by name as well could run a slot twice for one click.
void IDEAllianceOptionsDialog::on_btnCompanyPlus_clicked() { add(0); }
void IDEAllianceOptionsDialog::on_btnCompanyMinus_clicked() { remove(0); }
void IDEAllianceOptionsDialog::onUpdateCompanyNameComboBox() { refresh(0); }
void IDEAllianceOptionsDialog::on_btnLocationPlus_clicked() { add(1); }
void IDEAllianceOptionsDialog::on_btnLocationMinus_clicked() { remove(1); }
void IDEAllianceOptionsDialog::onUpdateLocationComboBox() { refresh(1); }
void IDEAllianceOptionsDialog::on_btnClientPlus_clicked() { add(2); }
void IDEAllianceOptionsDialog::on_btnClientMinus_clicked() { remove(2); }
void IDEAllianceOptionsDialog::onUpdateClientComboBox() { refresh(2); }
void IDEAllianceOptionsDialog::on_btnBrandPlus_clicked() { add(3); }
void IDEAllianceOptionsDialog::on_btnBrandMinus_clicked() { remove(3); }
void IDEAllianceOptionsDialog::onUpdateBrandComboBox() { refresh(3); }
void IDEAllianceOptionsDialog::on_btnJobIDPlus_clicked() { add(4); }
void IDEAllianceOptionsDialog::on_btnJobIDMinus_clicked() { remove(4); }
void IDEAllianceOptionsDialog::onUpdateJobIDComboBox() { refresh(4); }
void IDEAllianceOptionsDialog::on_btnSubstratePlus_clicked() { add(5); }
void IDEAllianceOptionsDialog::on_btnSubstrateMinus_clicked() { remove(5); }
void IDEAllianceOptionsDialog::onUpdateSubstrateComboBox() { refresh(5); }

// The record keeps the date as text, in the same format the constructor uses.
void IDEAllianceOptionsDialog::on_dateEditPrintedOn_dateChanged(const QDate& date)
{
    m_info.printedOn = date.toString(Qt::TextDate);
}

// editingFinished comes with Enter or when the field loses the focus, not with each key, so the
// record keeps the earlier text while the user is typing.
void IDEAllianceOptionsDialog::on_lineEditDescription_editingFinished()
{
    m_info.description = m_description->text();
}

// Refreshes on each showing, so the lists follow names stored in the meantime. This is also where
// empty fields of the record first receive a stored name; a dialog that is never shown leaves them
// empty.
void IDEAllianceOptionsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    onUpdateCompanyNameComboBox();
    onUpdateLocationComboBox();
    onUpdateClientComboBox();
    onUpdateBrandComboBox();
    onUpdateJobIDComboBox();
    onUpdateSubstrateComboBox();
}
