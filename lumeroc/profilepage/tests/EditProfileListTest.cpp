// The gamut profile list: slots, rows and the page's colour buttons stay in step; Add and Delete
// report what they refuse; a failure inside the Add slot is caught and shown.
#include "EditProfileList.h"

#include "Exception.h"
#include "GamutDescription.h"
#include "GamutListHost.h"
#include "GamutWindow.h"
#include "MessageBoxes.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <memory>

using lumeroc::test::ScopedOverride;

namespace {

// One expected box; the refusal test compares a table of these with the recorded boxes in order.
struct Message {
    QString title, text;
};

// A page with four colour buttons whose loadGamutProfile adds a one-triangle shell per path.
class FakePage : public GamutListHost
{
public:
    FakePage()
    {
        for (auto& b : buttons) {
            b = std::make_unique<QPushButton>();
            b->setCheckable(true);
            // The lambda captures the array element itself, not the loop's name for it, so it
            // stays valid after the loop. The slot is the element's distance from the first one:
            // the address of buttons[2] gives 2.
            QObject::connect(b.get(), &QPushButton::toggled, [this, &b](bool on) {
                const int slot = int(&b - &buttons[0]);
                // The shells are kept without gaps in the same order as the rows, so a row number
                // is also the index of its shell.
                const int index = list->rowOfSlot(slot);
                if (index < shells.size())
                    shells[index]->shown = on;
                // This goes back to the box that may have started the change. Setting a check
                // state that is already in place emits nothing, so the exchange between box and
                // button ends here.
                if (QCheckBox* box = list->showCheckBox(slot))
                    box->setChecked(on);
            });
        }
        // The handlers above use list only when a button toggles, and no button has been toggled
        // before this point.
        list = std::make_unique<EditProfileList>(this);
    }
    ~FakePage() override
    {
        // The window was given the same shell pointers, so it has to drop them before they are
        // deleted.
        window.clearGamutDescriptions();
        qDeleteAll(shells);
    }

    bool loadGamutProfile(const QString& path, bool) override
    {
        // Counted before the accept check, so a refused load is counted too. The refusal test
        // relies on this to tell a load the page turned down from one never passed to it.
        ++loads;
        if (!accept)
            return false;
        const int slot = list->firstFreeSlot();
        if (slot < 0)
            return false;
        // The shell takes over both arrays, which is why they are allocated here and not deleted.
        // They hold three vertices and one face.
        auto* shell = new GamutDescription(new float[9]{0, 0, 0, 1, 0, 0, 0, 1, 0}, 3, new int[3]{0, 1, 2}, 1);
        shell->assignSlot(slot, QFileInfo(path).fileName(), path);
        // All slots below the first free one are taken, so the slot is also the position in the
        // gapless list. With slots 0, 2 and 3 filled, the shell for slot 1 goes in at index 1 and
        // pushes the others back.
        shells.insert(slot, shell);
        window.setGamutDescriptions(shells);
        list->addProfileRow(slot, QFileInfo(path).fileName(), true);
        // This comes last because the toggled handler looks up the row, the shell and the check
        // box of this slot, which must all be there by then.
        buttons[std::size_t(slot)]->setChecked(true);
        return true;
    }
    void updateColorButtonsEnabled() override
    {
        for (int i = 0; i < EditProfileList::kSlotCount; ++i)
            buttons[std::size_t(i)]->setEnabled(list->slotTaken(i));
    }
    QAbstractButton* colorButton(int slot) const override
    {
        return slot >= 0 && slot < 4 ? buttons[std::size_t(slot)].get() : nullptr;
    }
    QList<GamutDescription*>& gamutDescriptions() override { return shells; }
    // The interface asks for a changeable window from a const method, hence the cast on the
    // member.
    GamutWindow* gamutWindow() const override { return const_cast<GamutWindow*>(&window); }

    // The tests reach the widgets by object name, so renaming one in the list breaks these helpers
    // with a null pointer.
    QTableWidget* table() { return list->findChild<QTableWidget*>(QStringLiteral("tableWidget")); }
    void clickAdd() { list->findChild<QPushButton*>(QStringLiteral("_btnAddGamut"))->click(); }
    void clickDelete() { list->findChild<QPushButton*>(QStringLiteral("_btnDeleteGamut"))->click(); }
    // The name sits in a label placed in column 1, not in a table item. A row without such a label
    // gives an empty string.
    QString nameInRow(int row)
    {
        auto* label = qobject_cast<QLabel*>(table()->cellWidget(row, 1));
        return label ? label->text() : QString();
    }

    // Members are destroyed in reverse order, so the list goes first, while the buttons, the
    // window and the shell list it reaches through its host pointer still exist.
    std::array<std::unique_ptr<QPushButton>, 4> buttons;
    GamutWindow window;
    QList<GamutDescription*> shells;
    std::unique_ptr<EditProfileList> list;
    bool accept = true;
    int loads = 0;
};

class EditProfileListTest : public ::testing::Test
{
protected:
    // Answers the next file the dialog asks for (empty: cancelled).
    QString nextFile;
    lumeroc::test::BoxRecorder messages{QMessageBox::Ok};
    // The lambda reads nextFile at the moment the dialog would open, so a test can change the
    // answer between two clicks.
    ScopedOverride<EditProfileList::FileChooser> chooser{
        &EditProfileList::setFileChooser,
        [this](QWidget*, const QString&, const QString&, const QString&) { return nextFile; }};

    void add(FakePage& page, const QString& file)
    {
        nextFile = file;
        page.clickAdd();
    }
};

} // namespace

TEST_F(EditProfileListTest, ANewListIsEmptyWithItsHeadersAndNoButtons)
{
    FakePage page;
    // A new push button is enabled by default, so the state has to be worked out from the empty
    // slots before it is checked.
    page.updateColorButtonsEnabled();
    EXPECT_EQ(0, page.table()->rowCount());
    EXPECT_EQ(QStringLiteral("Show"), page.table()->horizontalHeaderItem(0)->text());
    EXPECT_EQ(QStringLiteral("Name"), page.table()->horizontalHeaderItem(1)->text());
    for (auto& b : page.buttons)
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(QSize(662, 418), page.list->size());
}

TEST_F(EditProfileListTest, AFreedSlotIsTakenAgainWhileTheOthersKeepTheirs)
{
    FakePage page;
    for (const char* name : {"a.icc", "b.icc", "c.icc", "d.icc"})
        add(page, QString::fromLatin1(name));
    ASSERT_EQ(4, page.table()->rowCount());
    // Delete works on the current row; row 1 is b.icc in slot 1.
    page.table()->setCurrentCell(1, 1);
    page.clickDelete();
    EXPECT_FALSE(page.buttons[1]->isEnabled());
    EXPECT_EQ(3, page.shells.size());
    EXPECT_EQ(3, page.window.descriptions().size());
    // Rows close up while slots do not: row 1 now shows c.icc, which still belongs to slot 2.
    EXPECT_EQ(QStringLiteral("c.icc"), page.nameInRow(1));

    add(page, QStringLiteral("e.icc"));
    EXPECT_TRUE(page.buttons[1]->isEnabled());
    EXPECT_EQ(QStringLiteral("e.icc"), page.nameInRow(1));
    const QString order[] = {QStringLiteral("a.icc"), QStringLiteral("e.icc"), QStringLiteral("c.icc"),
                             QStringLiteral("d.icc")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(order[i], page.shells[i]->label);
        // All four slots are full again, so index and slot agree. A shell that had moved to
        // another slot would show the wrong palette colour here.
        EXPECT_EQ(gamutFillPalette.at(i), page.shells[i]->fillColor) << "slot " << i;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditProfileListTest, RefusalsAreReportedAndChangeNothing)
{
    FakePage page;
    // Cancelled file dialog: silence.
    add(page, QString());
    EXPECT_TRUE(messages.empty());
    // A cancelled dialog must end before the page is asked to load anything.
    EXPECT_EQ(0, page.loads);
    // Delete with no row.
    page.clickDelete();
    // A profile the page refuses.
    page.accept = false;
    add(page, QStringLiteral("x.icc"));
    page.accept = true;
    // A fifth profile, asked only after a file was chosen.
    for (const char* name : {"a.icc", "b.icc", "c.icc", "d.icc", "e.icc"})
        add(page, QString::fromLatin1(name));
    const Message expected[] = {
        {QStringLiteral("Delete profile error"), QStringLiteral("Select a profile to delete.")},
        {QStringLiteral("Add profile error"), QStringLiteral("Cannot load this profile.")},
        {QStringLiteral("Add profile error"),
         QStringLiteral("4 profiles are allowed to load. Delete profiles before loading.")}};
    ASSERT_EQ(3, messages.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i].title, messages[i].title);
        EXPECT_EQ(expected[i].text, messages[i].text);
    }
    EXPECT_EQ(4, page.table()->rowCount());
    // x.icc and the four accepted files reached the page; e.icc was stopped by the list, since all
    // slots were taken.
    EXPECT_EQ(5, page.loads);
}

TEST_F(EditProfileListTest, ShowBoxAndColourButtonFollowEachOther)
{
    FakePage page;
    add(page, QStringLiteral("a.icc"));
    add(page, QStringLiteral("b.icc"));
    QCheckBox* box = page.list->showCheckBox(1);
    ASSERT_NE(nullptr, box);
    // Loading left the box checked, so this click unchecks it, and the change has to travel
    // through the button to the shell.
    box->click();
    EXPECT_FALSE(page.buttons[1]->isChecked());
    EXPECT_FALSE(page.shells[1]->shown);
    EXPECT_TRUE(page.shells[0]->shown);
    // The other direction: the button changes and the box and shell follow.
    page.buttons[1]->setChecked(true);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(page.shells[1]->shown);
    // An unset variable gives an empty array, and then no picture is written.
    const QByteArray keep = qgetenv("LUMEROC_SCREENSHOT_DIR");
    if (!keep.isEmpty())
        page.list->grab().save(QFile::decodeName(keep) + QStringLiteral("/gamut-profile-list.png"));
}

// An exception inside the Add slot (here the colour folder that cannot be named) is caught there,
// logged and shown; it never reaches Qt's event loop, and the list is unchanged.
TEST_F(EditProfileListTest, AFailureInsideAddIsShownNotThrown)
{
    FakePage page;
    ScopedOverride<EditProfileList::FileChooser> failing{
        &EditProfileList::setFileChooser, [](QWidget*, const QString&, const QString&, const QString&) -> QString {
            // The body only throws, so the lambda needs its written return type; otherwise it
            // would be deduced as void and not fit the chooser.
            throw Exception(QStringLiteral("Unable to get color directory."));
        }};
    EXPECT_NO_THROW(page.clickAdd());
    ASSERT_EQ(1, messages.size());
    EXPECT_EQ(QStringLiteral("Add profile error"), messages[0].title);
    EXPECT_EQ(QStringLiteral("Unable to get color directory."), messages[0].text);
    EXPECT_EQ(0, page.table()->rowCount());
}
