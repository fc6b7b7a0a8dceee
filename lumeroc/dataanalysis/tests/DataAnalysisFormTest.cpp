// The data compare and QA report page's form: every widget and layout it names is on the page
// under that name (or, where the window tests read it by an older one, under that) with its class,
// in its column.
#include "DataAnalysisModel.h"
#include "DataAnalysisView.h"
#include "DravikStyleSliderWidget.h"
#include "KvShrinkWidget.h"
#include "MeasurementDetailControl.h"
#include "TempHome.h"

#include <QComboBox>
#include <QFrame>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// One expected object of the page. It is looked up by pageName where that is set and by name
// otherwise, while failure messages print the form's name in either case. The class appears twice:
// as text for the message and as a function for the check itself.
struct Named {
    const char* name;       // the form's name
    const char* pageName;   // the name the page gives it instead, or null
    const char* className;
    // A lambda without captures converts to this plain function pointer, so rows of different
    // classes fit in one array. The function takes a QObject because the table holds both widgets
    // and layouts.
    bool (*is)(QObject*);
    int column;             // 2 the left column (_containerWidget2), 1 the right (_containerWidget1)
};

// Fills two neighbouring fields from one argument, so the class text and the class test cannot
// drift apart: IS(QLabel) gives "QLabel" and a cast to QLabel. The order of its two parts must
// follow className and is in Named. The dynamic cast also accepts subclasses, so a row that says
// QWidget passes for any widget.
#define IS(T) #T, [](QObject* o) { return dynamic_cast<T*>(o) != nullptr; }

// The order of the rows does not matter to the test, but each name must occur exactly once on the
// page. The row {"_meanDELabelLine1", "_rowName1", IS(QLabel), 2} is looked up as _rowName1, must
// be a QLabel in the left column, and is called _meanDELabelLine1 in a failure message. The
// renamed entries are the name and value labels of statistics rows 1 to 15 and the compare button.
// When the page renames an object, change its pageName and leave the form's name as it is.
const Named kNamed[] = {
        {"lblDataAnalysisIcon", nullptr, IS(QLabel), 2},
        {"_pageTitleLbl", nullptr, IS(QLabel), 2},
        {"line_a", nullptr, IS(QFrame), 2},
        {"line_b", nullptr, IS(QFrame), 2},
        {"line_d", nullptr, IS(QFrame), 2},
        {"line_c", nullptr, IS(QFrame), 2},
        {"label_6", nullptr, IS(QLabel), 2},
        {"_dataCompareSelectorWidget", nullptr, IS(QWidget), 2},
        {"label_2", nullptr, IS(QLabel), 2},
        {"_datasetALabel", nullptr, IS(QLabel), 2},
        {"label_3", nullptr, IS(QLabel), 2},
        {"_datasetBLabel", nullptr, IS(QLabel), 2},
        {"_refMeasurementWidget", nullptr, IS(QWidget), 2},
        {"refLbl", nullptr, IS(QLabel), 2},
        {"_referenceFileLbl", nullptr, IS(QLabel), 2},
        {"measLbl", nullptr, IS(QLabel), 2},
        {"_measurementCompleteLbl", nullptr, IS(QLabel), 2},
        {"_criteriaWidgetContainer", nullptr, IS(QWidget), 2},
        {"deltaESelectorWidget", nullptr, IS(QWidget), 2},
        {"label_12", nullptr, IS(QLabel), 2},
        {"_cbxQADeltaE", nullptr, IS(QComboBox), 2},
        {"_deltaESettingsWidget", nullptr, IS(KvShrinkWidget), 2},
        {"_aveargeDeltaEThresholdLabel", nullptr, IS(QLabel), 2},
        {"_aveargeDeltaEThresholdSlider", nullptr, IS(DravikStyleSliderWidget), 2},
        {"_maxDeltaEThresholdLabel", nullptr, IS(QLabel), 2},
        {"_maxDeltaEThresholdSlider", nullptr, IS(DravikStyleSliderWidget), 2},
        {"label_7", nullptr, IS(QLabel), 2},
        {"measuredPatchesHdrLbl", nullptr, IS(QLabel), 2},
        {"_toleranceHdrWidget", nullptr, IS(QWidget), 2},
        {"label_9", nullptr, IS(QLabel), 2},
        {"_deltaETotalLineWidget", nullptr, IS(QWidget), 2},
        {"_avgDeltaETotalTolWidget", nullptr, IS(QWidget), 2},
        {"_deltaEExtraStatWidget", nullptr, IS(QWidget), 2},
        {"_avgDeltaEPaperTolWidget", nullptr, IS(QWidget), 2},
        {"_avgDeltaEPrimariesWidget", nullptr, IS(QWidget), 2},
        {"_avgDeltaEOuterGamutWidget", nullptr, IS(QWidget), 2},
        {"_avgDeltaE9010Widget", nullptr, IS(QWidget), 2},
        {"_avgDeltaEHigh10Widget", nullptr, IS(QWidget), 2},
        {"_stdDevGroupWidget", nullptr, IS(QWidget), 2},
        {"_stdDevHdrWidget", nullptr, IS(QWidget), 2},
        {"label_15", nullptr, IS(QLabel), 2},
        {"_stdDev9010Widget", nullptr, IS(QWidget), 2},
        {"label_19", nullptr, IS(QLabel), 2},
        {"_maxDeltaEGrpWidget", nullptr, IS(QWidget), 2},
        {"_avgDeltaEMaxWidget", nullptr, IS(QWidget), 2},
        {"_deMaxWidgetLine2", nullptr, IS(QWidget), 2},
        {"_maxDeltaELow90Widget", nullptr, IS(QWidget), 2},
        {"_deMaxWidgetLine3", nullptr, IS(QWidget), 2},
        {"_deltaHExtraStatWidget", nullptr, IS(QWidget), 2},
        {"_deltaHResultsLbl", nullptr, IS(QLabel), 2},
        {"_avgDeltaHTotalWidget", nullptr, IS(QWidget), 2},
        {"_avgDeltaHPrimariesWidget", nullptr, IS(QWidget), 2},
        {"_dhWidgetLine3", nullptr, IS(QWidget), 2},
        {"calibrationWarningWidget", nullptr, IS(QWidget), 2},
        {"_KVGAwarningImageLabel", nullptr, IS(QLabel), 2},
        {"_KVGAwarningLabel", nullptr, IS(QLabel), 2},
        {"_titleHdrLayout", nullptr, IS(QHBoxLayout), 2},
        {"verticalLayout_9", nullptr, IS(QVBoxLayout), 2},
        {"_dataSetHdrLayout", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_16", nullptr, IS(QHBoxLayout), 2},
        {"_dataSetLayout", nullptr, IS(QGridLayout), 2},
        {"horizontalLayout_11", nullptr, IS(QHBoxLayout), 2},
        {"gridLayout", nullptr, IS(QGridLayout), 2},
        {"verticalLayout_13", nullptr, IS(QVBoxLayout), 2},
        {"deltaEHeaderSelectorHBox", nullptr, IS(QHBoxLayout), 2},
        {"verticalLayout_11", nullptr, IS(QVBoxLayout), 2},
        {"avgDeltaEHBox", nullptr, IS(QHBoxLayout), 2},
        {"maxDeltaEHBox", nullptr, IS(QHBoxLayout), 2},
        {"_avgDeltaEHdrLayout", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_3", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_5", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_4", nullptr, IS(QHBoxLayout), 2},
        {"verticalLayout_3", nullptr, IS(QVBoxLayout), 2},
        {"_avgDeltaEPaperLayout", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_6", nullptr, IS(QHBoxLayout), 2},
        {"_avgDeltaEPrimariesLayout", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_7", nullptr, IS(QHBoxLayout), 2},
        {"_avgDeltaEOuterGamutLayout", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_15", nullptr, IS(QHBoxLayout), 2},
        {"verticalLayout_2", nullptr, IS(QVBoxLayout), 2},
        {"_avgDeltaE90Layout", nullptr, IS(QHBoxLayout), 2},
        {"_avgDeltaE10Layout", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_19", nullptr, IS(QHBoxLayout), 2},
        {"verticalLayout_5", nullptr, IS(QVBoxLayout), 2},
        {"_stdDevHdrLayout", nullptr, IS(QHBoxLayout), 2},
        {"stdDevLayoutAll", nullptr, IS(QHBoxLayout), 2},
        {"verticalLayout_12", nullptr, IS(QVBoxLayout), 2},
        {"stdDevLayout90", nullptr, IS(QHBoxLayout), 2},
        {"stdDevLayout10", nullptr, IS(QHBoxLayout), 2},
        {"_maxDeltaEHdrLayout", nullptr, IS(QHBoxLayout), 2},
        {"verticalLayout_4", nullptr, IS(QVBoxLayout), 2},
        {"_avgDeltaEMaxLayout", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_8", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_17", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_18", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_27", nullptr, IS(QHBoxLayout), 2},
        {"verticalLayout_6", nullptr, IS(QVBoxLayout), 2},
        {"_avgDeltaHHdrLayout", nullptr, IS(QHBoxLayout), 2},
        {"_avgDeltaHLayout", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_10", nullptr, IS(QHBoxLayout), 2},
        {"_avgDeltaHPrimariesLayout", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_12", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_26", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_23", nullptr, IS(QHBoxLayout), 2},
        {"horizontalLayout_24", nullptr, IS(QHBoxLayout), 2},
        {"_meanDELabelLine1", "_rowName1", IS(QLabel), 2},
        {"_deltaEValLbl", "_rowValue1", IS(QLabel), 2},
        {"_deltaETolLbl", nullptr, IS(QLabel), 2},
        {"_deltaETotalTestLbl", nullptr, IS(QLabel), 2},
        {"_meanDELabelLine2", "_rowName2", IS(QLabel), 2},
        {"_avgDeltaEPaperValLbl", "_rowValue2", IS(QLabel), 2},
        {"_avgDeltaEPaperTolLbl", nullptr, IS(QLabel), 2},
        {"_deltaEPaperTotalTestLbl", nullptr, IS(QLabel), 2},
        {"_meanDELabelLine3", "_rowName3", IS(QLabel), 2},
        {"_avgDeltaEPrimariesValLbl", "_rowValue3", IS(QLabel), 2},
        {"_avgDeltaEPrimariesTolLbl", nullptr, IS(QLabel), 2},
        {"_avgDeltaEPrimariesTestLbl", nullptr, IS(QLabel), 2},
        {"_meanDELabelLine4", "_rowName4", IS(QLabel), 2},
        {"_avgDeltaEOuterGamutValLbl", "_rowValue4", IS(QLabel), 2},
        {"_avgDeltaEOuterGamutTolLbl", nullptr, IS(QLabel), 2},
        {"_avgDeltaEOuterGamutTestLbl", nullptr, IS(QLabel), 2},
        {"_deltaEBest90Label", "_rowName5", IS(QLabel), 2},
        {"_avgDeltaEBest90ValLbl", "_rowValue5", IS(QLabel), 2},
        {"_avgDeltaEBest90TolLbl", nullptr, IS(QLabel), 2},
        {"_avgDeltaEBest90TestLbl", nullptr, IS(QLabel), 2},
        {"_deltaEWorst10Label", "_rowName6", IS(QLabel), 2},
        {"_avgDeltaEWorst10ValLbl", "_rowValue6", IS(QLabel), 2},
        {"_avgDeltaEWorst10TolLbl", nullptr, IS(QLabel), 2},
        {"_avgDeltaEWorst10TestLbl", nullptr, IS(QLabel), 2},
        {"_sdevLabelLine1", "_rowName7", IS(QLabel), 2},
        {"_sigmaTotalValLabel", "_rowValue7", IS(QLabel), 2},
        {"_avgDeltaEOuterGamutTolLbl_4", nullptr, IS(QLabel), 2},
        {"_avgDeltaEOuterGamutTestLbl_4", nullptr, IS(QLabel), 2},
        {"_sigmaBest90Label", "_rowName8", IS(QLabel), 2},
        {"_sigmaBest90ValLabel", "_rowValue8", IS(QLabel), 2},
        {"_avgDeltaEOuterGamutTolLbl_5", nullptr, IS(QLabel), 2},
        {"_avgDeltaEOuterGamutTestLbl_5", nullptr, IS(QLabel), 2},
        {"_sigmaWorst10Label", "_rowName9", IS(QLabel), 2},
        {"_sigmaWorst10ValLabel", "_rowValue9", IS(QLabel), 2},
        {"_avgDeltaEOuterGamutTolLbl_6", nullptr, IS(QLabel), 2},
        {"_avgDeltaEOuterGamutTestLbl_6", nullptr, IS(QLabel), 2},
        {"_maxDELabelLine1", "_rowName10", IS(QLabel), 2},
        {"_avgDeltaEMaxValLbl", "_rowValue10", IS(QLabel), 2},
        {"_avgDeltaEMaxTolLbl", nullptr, IS(QLabel), 2},
        {"_avgDeltaEMaxTestLbl", nullptr, IS(QLabel), 2},
        {"_maxBest90Label", "_rowName11", IS(QLabel), 2},
        {"_maxBest90ValLbl", "_rowValue11", IS(QLabel), 2},
        {"_maxBest90TolLbl", nullptr, IS(QLabel), 2},
        {"_maxBestTestLbl", nullptr, IS(QLabel), 2},
        {"_deMaxLabelLine3", "_rowName12", IS(QLabel), 2},
        {"_deMaxLine3ValLbl", "_rowValue12", IS(QLabel), 2},
        {"_deMaxLine3TolLbl", nullptr, IS(QLabel), 2},
        {"_deMaxLine3TestLbl", nullptr, IS(QLabel), 2},
        {"_dhLabelLine1", "_rowName13", IS(QLabel), 2},
        {"_avgDeltaHValLbl", "_rowValue13", IS(QLabel), 2},
        {"_avgDeltaHTolLbl", nullptr, IS(QLabel), 2},
        {"_avgDeltaHTestLbl", nullptr, IS(QLabel), 2},
        {"_dhLabelLine2", "_rowName14", IS(QLabel), 2},
        {"_avgDeltaHPrimariesValLbl", "_rowValue14", IS(QLabel), 2},
        {"_avgDeltaHPrimariesTolLbl", nullptr, IS(QLabel), 2},
        {"_avgDeltaHPrimariesTestLbl", nullptr, IS(QLabel), 2},
        {"_dhLabelLine3", "_rowName15", IS(QLabel), 2},
        {"_avgDeltaHGraysValLbl", "_rowValue15", IS(QLabel), 2},
        {"_avgDeltaHGraysTolLbl", nullptr, IS(QLabel), 2},
        {"_avgDeltaHGraysTestLbl", nullptr, IS(QLabel), 2},
        {"_dataViewStackedWidget", nullptr, IS(QStackedWidget), 1},
        {"_dataViewStackedWidgetPage1", nullptr, IS(QWidget), 1},
        {"_dataViewStackedWidgetPage2", nullptr, IS(QWidget), 1},
        {"_measurementDetailControl", nullptr, IS(MeasurementDetailControl), 1},
        {"_graphicsView", nullptr, IS(QGraphicsView), 1},
        {"widget", nullptr, IS(QWidget), 1},
        {"_currentPatchDataLeft", nullptr, IS(QLabel), 1},
        {"_currentPatchDataRight", nullptr, IS(QLabel), 1},
        {"widget_2", nullptr, IS(QWidget), 1},
        {"btnSaveReport", nullptr, IS(QPushButton), 1},
        {"btnAddToTrending", nullptr, IS(QPushButton), 1},
        {"btnIDEAlliance", nullptr, IS(QPushButton), 1},
        {"verticalLayout", nullptr, IS(QVBoxLayout), 1},
        {"horizontalLayout_21", nullptr, IS(QHBoxLayout), 1},
        {"verticalLayout_10", nullptr, IS(QVBoxLayout), 1},
        {"horizontalLayout_2", nullptr, IS(QHBoxLayout), 1},
        {"verticalLayout_7", nullptr, IS(QVBoxLayout), 1},
        {"verticalLayout_8", nullptr, IS(QVBoxLayout), 1},
        {"horizontalLayout_9", nullptr, IS(QHBoxLayout), 1},
        {"horizontalLayout_14", nullptr, IS(QHBoxLayout), 1},
        {"horizontalLayout_13", nullptr, IS(QHBoxLayout), 1},
        {"_AnalyzeButton", "btnCompare", IS(QPushButton), 1},
};

#undef IS

// The widget an object sits in: itself, or the widget its layout (or a layout above it) lies on.
QWidget* widgetOf(QObject* o)
{
    // The parent of a nested layout is the layout around it, and that of an outermost layout is
    // the widget it lies on. For a row layout inside a column layout the loop climbs twice; for a
    // widget it does not climb at all.
    while (o && !o->isWidgetType())
        o = o->parent();
    // The loop ends only on null or on an object that is a widget, so the static cast is valid. An
    // object with no widget above it gives null.
    return static_cast<QWidget*>(o);
}

// Adds nothing to the base fixture; it gives the tests here their suite name while keeping the
// base's set-up.
class DataAnalysisFormTest : public lumeroc::test::TempHomeTest
{
};

} // namespace

// Builds the page in each mode and checks it from the outside in: first the two columns and the
// layout that holds them, then every row of the table, and last the stacked pages and a caption.
// The frame comes first because the column check of the table rows needs both column widgets.
TEST_F(DataAnalysisFormTest, EveryNamedWidgetAndLayoutIsOnThePageWithItsClass)
{
    // Both modes must carry the same objects, so the one table serves both. The model and view are
    // made anew in each pass, and nothing carries over from one mode to the other.
    for (int mode : {DataAnalysisView::CompareMode, DataAnalysisView::QAReportMode}) {
        // Adds the mode to any failure message in this pass; without it the two passes could not
        // be told apart.
        SCOPED_TRACE(mode);
        // Declared before the view, which receives a pointer to it, so the model is destroyed
        // after the view.
        DataAnalysisModel model(nullptr, nullptr, nullptr);
        DataAnalysisView view(&model, mode);
        EXPECT_EQ(view.objectName(), QStringLiteral("DataAnalysisForm"));
        // The search goes through all levels below the view and also asks for the type, so null
        // means that no QWidget has this name.
        auto* leftColumn = view.findChild<QWidget*>(QStringLiteral("_containerWidget2"));
        auto* rightColumn = view.findChild<QWidget*>(QStringLiteral("_containerWidget1"));
        // Fatal, because both pointers are used from here on. A failed ASSERT leaves the whole
        // test, so a failure in the first mode also skips the second; the EXPECT checks let the
        // test go on.
        ASSERT_NE(leftColumn, nullptr);
        ASSERT_NE(rightColumn, nullptr);
        // Equal minimum and maximum pin the left column at 450 pixels. No width is checked for the
        // right column.
        EXPECT_EQ(leftColumn->minimumWidth(), 450);
        EXPECT_EQ(leftColumn->maximumWidth(), 450);
        auto* root = view.findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout"));
        ASSERT_NE(root, nullptr);
        // Finding a layout by name shows only that it is somewhere on the page. Comparing the
        // pointers shows that it is the view's own top layout.
        EXPECT_EQ(view.layout(), root);
        // indexOf gives -1 for a widget that is not directly in the layout, so these two lines
        // check membership as well as order: the left column at 0, the right one at 1.
        EXPECT_EQ(root->indexOf(leftColumn), 0);
        EXPECT_EQ(root->indexOf(rightColumn), 1);
        for (const Named& n : kNamed) {
            // For _AnalyzeButton this gives btnCompare; for a row with a null pageName, the form's
            // name itself.
            const QString name = QLatin1String(n.pageName ? n.pageName : n.name);
            // A second trace inside the one for the mode, so a failure shows both the mode and the
            // name that was looked up.
            SCOPED_TRACE(name.toStdString());
            // Asks for all matches, since findChild would return the first and hide a duplicate.
            // Searching for plain QObject finds layouts too, and it still finds an object of the
            // wrong class, which can then be reported by its real class.
            const QList<QObject*> found = view.findChildren<QObject*>(name);
            // Fatal, because first() must not be called on an empty list. None and two are both
            // failures: a missing object or a name used twice.
            ASSERT_EQ(found.size(), 1) << n.name;
            // The message takes the real class from the meta object, so it shows what the page has
            // next to what the table expects. This check is not fatal, and the remaining rows are
            // still tested.
            EXPECT_TRUE(n.is(found.first())) << n.name << " is a " << found.first()->metaObject()->className()
                                             << ", not a " << n.className;
            // 2 means the left column; every other value is taken as the right one, so a new row
            // must use 1 or 2.
            QWidget* column = n.column == 2 ? leftColumn : rightColumn;
            // isAncestorOf works on widgets only, so a layout is first replaced by the widget it
            // lies on. An object that leads to no widget gives null, which has no ancestor and
            // fails here.
            EXPECT_TRUE(column->isAncestorOf(widgetOf(found.first()))) << n.name << " outside its column";
        }
        // The patch grid shows first; the two threshold captions have their blanks as written.
        auto* stack = view.findChild<QStackedWidget*>(QStringLiteral("_dataViewStackedWidget"));
        // The table has already checked the name and class; this pointer is needed for the page
        // order, which the table does not cover.
        ASSERT_NE(stack, nullptr);
        // Index 1 is the page with the graphics view, as the next two checks establish; index 0
        // holds the detail control.
        EXPECT_EQ(stack->currentIndex(), 1);
        // These read the view's own members rather than searching by name, so they also tie the
        // members to their pages. Swapping the two pages would still pass the table, because both
        // lie in the right column, but it would fail here.
        EXPECT_TRUE(stack->widget(0)->isAncestorOf(view._measurementDetailControl));
        EXPECT_TRUE(stack->widget(1)->isAncestorOf(view._graphicsView));
        // The text is compared exactly, including the two blanks after "Average". The %1 is
        // replaced by the increment sign, U+2206, which is a different character from the Greek
        // capital delta, U+0394, though the two look alike. The label's name must be spelled as it
        // is in the table.
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("_aveargeDeltaEThresholdLabel"))->text(),
                  QStringLiteral("Average  %1E Threshold:").arg(QChar(0x2206)));
    }
}
