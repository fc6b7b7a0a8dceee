// The QA reference record, and the trends page over real trend files: following the display of
// the reference page, the reset button, a reset answered Yes or No, the removal of a day, and a
// damaged trend file that keeps its bytes while the user is told.
#include "DisplayQAReferenceInfo.h"
#include "DisplayQATrendingFile.h"
#include "DisplayQATrendsModel.h"
#include "DisplayQATrendsView.h"
#include "TrendingCurvePlot.h"

#include "Customization.h"
#include "MessageBoxes.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "TempHome.h"
#include "WorkflowSettings.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <tuple>

using lumeroc::test::ScopedOverride;
using lumeroc::test::TempHomeTest;

namespace {

// An unreadable file comes back as an empty array, so a trend file that vanished would not pass
// for the 40 damaged bytes compared below.
QByteArray bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The name follows from the index, patch(1) being "P1", so a copied list can be checked for order
// and content through one name.
KvCT::Patch patch(int index)
{
    KvCT::Patch p;
    p.setIndex(index);
    p.setSampleName(QStringLiteral("P%1").arg(index));
    return p;
}

TEST(QAReferenceRecord, ResetCopyAndSetting)
{
    DisplayQAReferenceInfo fresh;
    // -1 stands for no display chosen. 0 cannot, because it is a valid identifier that the tests
    // below use for the first display.
    EXPECT_EQ(fresh.displayId, -1);
    EXPECT_FALSE(fresh.profileQualifies);
    EXPECT_TRUE(fresh.referencePatches.isEmpty() && fresh.measuredPatches.isEmpty());
    EXPECT_TRUE(fresh.displayName.isEmpty() && fresh.displayHardwareId.isEmpty() && fresh.activeProfilePath.isEmpty());

    DisplayQAReferenceInfo record;
    record.profileQualifies = true;
    record.referencePatches = {patch(0), patch(1)};
    record.measuredPatches = {patch(0), patch(1)};
    record.displayId = 1;
    record.displayName = "Lab display";
    record.displayHardwareId = "LAB-0001";
    record.displaySerialNumber = "123";
    record.displayManufacturerId = "LAB";
    record.activeProfilePath = "/tmp/p.icc";
    record.referenceName = "Reference";
    record.chromaticAdaptationMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    record.luminanceXYZ = {95, 100, 108};

    // The copy is taken and checked while the source is still full; reset() then works on the
    // source alone.
    const DisplayQAReferenceInfo copy(record);
    EXPECT_EQ(copy.displayHardwareId, "LAB-0001");
    EXPECT_EQ(copy.referencePatches.size(), 2);
    EXPECT_EQ(copy.measuredPatches[1].sampleName(), "P1");
    EXPECT_EQ(copy.chromaticAdaptationMatrix, record.chromaticAdaptationMatrix);
    EXPECT_EQ(copy.luminanceXYZ, record.luminanceXYZ);
    EXPECT_EQ(copy.activeProfilePath, record.activeProfilePath);

    record.reset();
    EXPECT_EQ(record.displayId, -1);
    EXPECT_FALSE(record.profileQualifies);
    EXPECT_TRUE(record.referencePatches.isEmpty() && record.measuredPatches.isEmpty());
    EXPECT_TRUE(record.displayName.isEmpty() && record.activeProfilePath.isEmpty() && record.referenceName.isEmpty());
    EXPECT_TRUE(record.displaySerialNumber.isEmpty() && record.displayManufacturerId.isEmpty());
    EXPECT_TRUE(record.chromaticAdaptationMatrix.isEmpty() && record.luminanceXYZ.isEmpty());
    EXPECT_EQ(record.displayHardwareId, "LAB-0001") << "the trend key stays with the selection";

    // The mode is not kept in the record: a newly made one reports the value just set through
    // another, and the workflow settings agree. Switching to false and back shows that both
    // directions are stored, whatever the value was before.
    for (bool on : {true, false, true}) {
        record.setAcceleratedMode(on);
        EXPECT_EQ(DisplayQAReferenceInfo().acceleratedMode(), on);
        EXPECT_EQ(WorkflowSettings::instance()->fastModeOn(), on);
    }
}

// The three fields have separate jobs in these tests: the identifier is matched with the reference
// record's displayId, the name appears in the combo box and the question, and the hardware
// identifier is the key of the trend file.
DisplayInfo display(int id, const QString& name, const QString& hardwareId)
{
    DisplayInfo d;
    d.displayId = id;
    d.displayName = name;
    d.hardwareId = hardwareId;
    return d;
}

// Joins a reference record, a model over two displays and a view, with message boxes answered by a
// recorder. The tests act by changing the record and showing the view, which is when the view
// takes over the display.
class Trends : public TempHomeTest
{
protected:
    Trends()
    {
        // Listed out of order: position i holds the display whose identifier is i.
        model = std::make_unique<DisplayQATrendsModel>(
            &reference, QList<DisplayInfo>{display(1, "Second", "LAB-0002"), display(0, "First", "LAB-0001")});
        view = std::make_unique<DisplayQATrendsView>(model.get());
        view->resize(900, 640);
    }
    // Applies to boxes shown from now on; until the first call the answer is Yes. The recorded
    // texts are not cleared, so the counts in a test keep adding up.
    void answer(int button) { m_boxes.setAnswer(button); }

    // The model holds the address of this record and the view that of the model. Members are
    // destroyed in reverse order, so the three must stay in this sequence for the view to go first
    // and the record last.
    DisplayQAReferenceInfo reference;
    std::unique_ptr<DisplayQATrendsModel> model;
    std::unique_ptr<DisplayQATrendsView> view;
    // "kind: text" of each box shown.
    QStringList boxes() const { return m_boxes.kindedTexts(); }

private:
    lumeroc::test::BoxRecorder m_boxes{QMessageBox::Yes};
};

TEST_F(Trends, FollowsTheReferencePagesDisplay)
{
    // The fixture lists the display with identifier 1 first, so this order shows that the model
    // puts each one at the position of its identifier.
    EXPECT_EQ(model->displayNames(), (QStringList{"First", "Second"}));
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement("LAB-0002", 0.8, QDateTime(QDate(2020, 1, 1), QTime(8, 0))));
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement("LAB-0002", 1.9, QDateTime(QDate(2020, 1, 5), QTime(8, 0))));

    view->show();
    EXPECT_EQ(view->_displayNamesComboBox->currentIndex(), -1) << "no display chosen on the reference page";
    EXPECT_TRUE(view->plot()->pointKeys().isEmpty());

    // The record changes without any signal. Hiding and showing the page again is what makes it
    // look up the chosen display.
    view->hide();
    reference.displayId = 1;
    view->show();
    EXPECT_EQ(view->_displayNamesComboBox->currentIndex(), 1);
    EXPECT_EQ(view->plot()->yValues(), (QVector<double>{0.8, 1.9}));
    EXPECT_TRUE(view->_resetTrendDataButton->isEnabled());
    EXPECT_EQ(view->plot()->threshold(), 1.0) << "no threshold in the settings";

    // The first display has no trend file, so choosing it by hand empties the plot and turns off
    // the reset button.
    view->_displayNamesComboBox->setCurrentIndex(0);
    EXPECT_TRUE(view->plot()->pointKeys().isEmpty());
    EXPECT_FALSE(view->_resetTrendDataButton->isEnabled());

    // The temporary QSettings object is destroyed at the end of the statement, which writes the
    // value out. The threshold is then expected after the page has been shown anew.
    QSettings(Customization::instance()->organizationName(), Customization::instance()->applicationName())
        .setValue("DisplayQAAverageDeltaEThreshold", 2.5);
    view->hide();
    view->show();
    EXPECT_EQ(view->plot()->threshold(), 2.5);
}

// Displays with an EDID carry the engine's stable identifiers, not places: the trend shown is the
// one of the display the reference page chose, found by its identifier.
TEST_F(Trends, FindsTheReferencesDisplayByTheEnginesIdentifier)
{
    DisplayQAReferenceInfo chosen;
    // The larger identifier stands at place 0. Using the identifier as an index, or sorting by it,
    // would select the wrong entry, so the place has to be found by comparing identifiers.
    DisplayQATrendsModel engineIds(&chosen, {display(702778362, "Lab", "LAB-0003"), display(1055, "Other", "LAB-0004")});
    DisplayQATrendsView page(&engineIds);
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement("LAB-0003", 0.7, QDateTime(QDate(2020, 1, 1), QTime(8, 0))));
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement("LAB-0004", 3.0, QDateTime(QDate(2020, 1, 1), QTime(8, 0))));
    for (const auto& [id, place, value] : {std::make_tuple(702778362, 0, 0.7), std::make_tuple(1055, 1, 3.0)}) {
        chosen.displayId = id;
        page.show();
        EXPECT_EQ(page._displayNamesComboBox->currentIndex(), place) << id;
        EXPECT_EQ(page.plot()->yValues(), QVector<double>{value}) << id;
        page.hide();
    }
}

TEST_F(Trends, ResetAsksAndDeletes)
{
    const QString path = DisplayQATrendingFile::trendFilePath("LAB-0001");
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement("LAB-0001", 0.8));
    reference.displayId = 0;
    view->show();
    ASSERT_EQ(view->plot()->pointKeys().size(), 1);

    // A No must leave everything as it was: the file, the plotted point and the enabled button
    // that the next click needs.
    answer(QMessageBox::No);
    view->_resetTrendDataButton->click();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].contains("reset all trend data for display First?")) << boxes()[0].toStdString();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(view->plot()->pointKeys().size(), 1);

    answer(QMessageBox::Yes);
    view->_resetTrendDataButton->click();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(view->plot()->pointKeys().isEmpty());
    // A reset leaves the button enabled, unlike choosing a display without data. The next click
    // therefore asks again although the file is gone, giving three boxes: one answered No and two
    // answered Yes.
    EXPECT_TRUE(view->_resetTrendDataButton->isEnabled());
    view->_resetTrendDataButton->click();
    EXPECT_EQ(boxes().size(), 3) << "asks again";
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Trends, RemovingADayAndADamagedFile)
{
    const QString path = DisplayQATrendingFile::trendFilePath("LAB-0001");
    for (int hour : {8, 9, 10})
        ASSERT_TRUE(DisplayQATrendingFile::addMeasurement("LAB-0001", hour / 10.0, QDateTime(QDate(2020, 1, 1), QTime(hour, 0))));
    ASSERT_TRUE(DisplayQATrendingFile::addMeasurement("LAB-0001", 2.0, QDateTime(QDate(2020, 1, 2), QTime(8, 0))));
    reference.displayId = 0;
    view->show();
    // Four entries give two points because the plot has one point for each day: three measurements
    // on 1 January and one on the 2nd.
    ASSERT_EQ(view->plot()->pointKeys().size(), 2);

    // The date is the prefix of that day's three time stamps, so one call removes them all and
    // leaves a single entry in the file. Success shows no box.
    model->onRemoveDate("2020 01 01");
    EXPECT_EQ(view->plot()->yValues(), QVector<double>{2.0});
    EXPECT_EQ(DisplayQATrendingFile::measurements("LAB-0001").size(), 1);
    EXPECT_TRUE(boxes().isEmpty());

    // The first 40 bytes end inside the XML declaration, before the root, so the rest cannot be
    // parsed as a document.
    const QByteArray damaged = bytes(path).left(40);
    {
        // The inner block closes the file, so the damaged bytes are on disk before the model reads
        // them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }
    model->onRemoveDate("2020 01 02");
    EXPECT_EQ(bytes(path), damaged);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith(QStringLiteral("%1: ").arg(kMessageCritical)));
    EXPECT_TRUE(boxes()[0].contains("cannot be read")) << boxes()[0].toStdString();
    EXPECT_EQ(view->plot()->yValues(), QVector<double>{2.0}) << "the plot keeps what it showed";
}

} // namespace
