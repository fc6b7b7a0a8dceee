// The RGB primaries widget (conversions checked against the CIE 1976 formulas, its getters, the
// settings it restores and refuses), the LUT plot's square and steps, the LUT error dialog, the
// quit-time restore of the display, and the display technology types file.
#include "LutsErrorView.h"
#include "LutsPlot.h"
#include "MatrixXMLParser.h"
#include "QuitDisplayHandler.h"
#include "RGBPrimaries.h"
#include "RGBPrimariesWidget.h"
#include "ScopedWorkflowType.h"

#include "Customization.h"
#include "DisplayProfileOptionsInfo.h"
#include "DravikStyleSliderWidget.h"
#include "Logger.h"
#include "MainLogText.h"
#include "WorkflowSettings.h"

#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using lumeroc::test::ScopedWorkflowType;

namespace {

using lumeroc::test::displayLogText;

// The settings object is shared by the whole test program and keeps what an earlier widget stored.
// A test that expects a widget with nothing to restore has to call this before it shows one.
void clearPrimarySettings()
{
    WorkflowSettings::instance()->write(QStringLiteral("LastRGBPrimary"), -1);
    WorkflowSettings::instance()->write(QStringLiteral("LastRGBPrimary_xy"), QString());
    WorkflowSettings::instance()->write(QStringLiteral("LastRGBPrimary_uv"), QString());
}

// The order is red x, red y, green x, green y, blue x, blue y, the same as the editor indices 0 to
// 5, so entry i can be compared directly with xyEditor(i).
const double kDefaultXy[6] = {0.64, 0.33, 0.21, 0.71, 0.15, 0.06};

// The shipped edition offers no preset (an empty combo); these tests list them all.
void listAllPresets(RGBPrimariesWidget& widget)
{
    // The identifier travels as item data because the combo index is just the position in
    // ascending key order. Tests therefore compare currentData() with a preset, not
    // currentIndex().
    const QMap<int, QString>& names = RGBPrimaries::names();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        widget.comboBox()->addItem(it.value(), it.key());
}

} // namespace

TEST(RGBPrimariesWidget, ConversionsFollowTheCie1976Formulas)
{
    struct Case
    {
        double x, y;
    } cases[] = {{0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}, {0.3127, 0.329}};
    for (const Case& c : cases) {
        double u = 0, v = 0, x = 0, y = 0;
        ASSERT_TRUE(RGBPrimariesWidget::xyToUv(c.x, c.y, u, v));
        // Worked for 0.64, 0.33: d = -1.28 + 3.96 + 3 = 5.68, so u = 2.56 / 5.68 = 0.4507 and v =
        // 2.97 / 5.68 = 0.5229. The expected values are computed here independently of the
        // widget's own code.
        const double d = -2 * c.x + 12 * c.y + 3;
        EXPECT_NEAR(u, 4 * c.x / d, 1e-12);
        EXPECT_NEAR(v, 9 * c.y / d, 1e-12);
        // Converting back must return the starting point, which ties the two functions together as
        // inverses. The tolerance is wider because the rounding of two conversions adds up.
        ASSERT_TRUE(RGBPrimariesWidget::uvToXy(u, v, x, y));
        EXPECT_NEAR(x, c.x, 1e-9);
        EXPECT_NEAR(y, c.y, 1e-9);
    }
    double u = 7, v = 7;
    // Both refused inputs make a denominator zero: -2 * 1.5 + 12 * 0 + 3 = 0 here, and 6 * 0 - 16
    // * 0.75 + 12 = 0 for the way back. The starting value 7 shows that a refused conversion
    // leaves its output alone.
    EXPECT_FALSE(RGBPrimariesWidget::xyToUv(1.5, 0, u, v));
    EXPECT_EQ(u, 7);
    EXPECT_FALSE(RGBPrimariesWidget::uvToXy(0, 0.75, u, v));
}

TEST(RGBPrimariesWidget, GettersAnswerOnlyForTheCustomPresets)
{
    clearPrimarySettings();
    RGBPrimariesWidget widget;
    EXPECT_EQ(widget.primariesType(), -1);
    // The xy editors get 0.1 to 0.6 and the uv editors 0.05 to 0.30. The two sets disagree as
    // colours, so the checks below can tell which set a getter has read. The values pass through
    // float, hence the 1e-6 tolerances.
    for (int i = 0; i < 6; ++i) {
        widget.xyEditor(i)->setData(float(0.1 + 0.1 * i));
        widget.uvEditor(i)->setData(float(0.05 + 0.05 * i));
    }
    // The editors are already filled, so a refusal here depends on the type and not on missing
    // data. The -1 in a would be overwritten by a getter that wrote its result before refusing.
    for (int type : {-1, 0, 1, 6, 9, 10}) {
        widget.setPrimariesType(type);
        double a = -1, b = -1;
        EXPECT_FALSE(widget.redPrimaryXy(a, b));
        EXPECT_FALSE(widget.bluePrimaryUv(a, b));
        EXPECT_EQ(a, -1);
        // The widget has not been shown, so isVisible() would be false in any case. isVisibleTo()
        // asks whether the stack would appear together with its parent, which is what the type
        // decides.
        EXPECT_FALSE(widget.stack()->isVisibleTo(&widget));
    }
    widget.setPrimariesType(RGBPrimaries::CustomXY);
    double x = 0, y = 0, u = 0, v = 0;
    ASSERT_TRUE(widget.greenPrimaryXy(x, y));
    EXPECT_NEAR(x, 0.3, 1e-6);
    EXPECT_NEAR(y, 0.4, 1e-6);
    // With xy in charge, uv is derived from editors 2 and 3: u = 1.2 / (-0.6 + 4.8 + 3) = 0.1667.
    // The uv editor for the same value holds 0.15, so reading it directly would fail the check.
    ASSERT_TRUE(widget.greenPrimaryUv(u, v));
    double eu = 0, ev = 0;
    RGBPrimariesWidget::xyToUv(x, y, eu, ev);
    EXPECT_NEAR(u, eu, 1e-9);
    EXPECT_EQ(widget.stack()->currentIndex(), 0);

    widget.setPrimariesType(RGBPrimaries::CustomUV);
    ASSERT_TRUE(widget.redPrimaryUv(u, v));
    EXPECT_NEAR(u, 0.05, 1e-6);
    // Now uv is in charge and xy is derived: x = 9 * 0.05 / (0.3 - 1.6 + 12) = 0.042, well away
    // from the 0.1 in xyEditor(0).
    ASSERT_TRUE(widget.redPrimaryXy(x, y));
    double ex = 0, ey = 0;
    RGBPrimariesWidget::uvToXy(0.05, 0.1, ex, ey);
    EXPECT_NEAR(x, ex, 1e-6);
    EXPECT_EQ(widget.stack()->currentIndex(), 1);
}

TEST(RGBPrimariesWidget, CustomUvPrimariesReachTheEditorsAsUv)
{
    RGBPrimariesWidget widget;
    listAllPresets(widget);
    RGBPrimaries primaries(RGBPrimaries::CustomUV);
    // The custom primaries are given as xy even though the type is CustomUV. The widget has to
    // convert them before filling the uv editors, and redPrimaryXy() below converts the editor
    // values back.
    ASSERT_TRUE(primaries.setCustomPrimaries({0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}));
    QSignalSpy custom(&widget, &RGBPrimariesWidget::sgUseCustomColorSpace);
    widget.setRGBPrimaries(primaries);
    EXPECT_EQ(widget.primariesType(), RGBPrimaries::CustomUV);
    EXPECT_EQ(widget.comboBox()->currentData().toInt(), RGBPrimaries::CustomUV);
    EXPECT_NEAR(widget.uvEditor(0)->data(), 0.4507, 5e-4);
    EXPECT_NEAR(widget.uvEditor(1)->data(), 0.5229, 5e-4);
    double x = 0, y = 0;
    ASSERT_TRUE(widget.redPrimaryXy(x, y));
    EXPECT_NEAR(x, 0.64, 2e-3);
    EXPECT_NEAR(y, 0.33, 2e-3);
    // Filling the widget may emit the signal several times, so the last emission is the one that
    // counts. The assertion comes first because last() on an empty list is undefined.
    ASSERT_FALSE(custom.isEmpty());
    EXPECT_TRUE(custom.last().at(0).toBool());
}

TEST(RGBPrimariesWidget, ShowRestoresWhatHideStoredAndRefusesDamagedSettings)
{
    clearPrimarySettings();
    {
        RGBPrimariesWidget widget;
        listAllPresets(widget);
        widget.show();
        EXPECT_TRUE(widget.useDefaultsXy()->isChecked());
        EXPECT_TRUE(widget.useDefaultsUv()->isChecked());
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(widget.xyEditor(i)->data(), kDefaultXy[i], 1e-6);
        widget.setPrimariesType(RGBPrimaries::CustomXY);
        // The value is set and dataChanged is then emitted by hand, so the check box reacts as it
        // would to an edit without the test relying on setData() to emit. An offset of 0.001 still
        // counts as the default, while 0.7 is 0.06 away and clears the box.
        widget.xyEditor(0)->setData(0.641f);
        emit widget.xyEditor(0)->dataChanged(0.641f);
        EXPECT_TRUE(widget.useDefaultsXy()->isChecked()) << "within 0.001 of the default";
        widget.xyEditor(0)->setData(0.7f);
        emit widget.xyEditor(0)->dataChanged(0.7f);
        EXPECT_FALSE(widget.useDefaultsXy()->isChecked());
        // Hiding writes the type and the editor values to the settings. The block then destroys
        // this widget, so the next one can learn the 0.7 from the settings alone.
        widget.hide();
    }
    EXPECT_EQ(WorkflowSettings::instance()->lastRGBPrimary(), int(RGBPrimaries::CustomXY));
    {
        RGBPrimariesWidget widget;
        listAllPresets(widget);
        widget.show();
        EXPECT_EQ(widget.primariesType(), int(RGBPrimaries::CustomXY));
        EXPECT_EQ(widget.comboBox()->currentData().toInt(), int(RGBPrimaries::CustomXY));
        EXPECT_NEAR(widget.xyEditor(0)->data(), 0.7, 1e-6);
        EXPECT_FALSE(widget.useDefaultsXy()->isChecked());
        widget.hide();
    }
    // Damaged texts count as nothing stored: the defaults come back.
    const char* damaged[] = {"0.1 0.2 0.3 0.4 0.5", "0.1 0.2 0.3 0.4 0.5 0.6 0.7", "0.7 abc 0.3 0.4 0.5 0.6",
                             "0.7 nan 0.3 0.4 0.5 0.6"};
    // The texts hold five numbers, seven numbers, a word and a nan. The nan needs its own case
    // because Qt's number parsing accepts it as a valid double. Each text starts with 0.1 or 0.7
    // instead of 0.64, so a partly accepted text would show in the first editor.
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        WorkflowSettings::instance()->write(QStringLiteral("LastRGBPrimary_xy"), QString::fromLatin1(text));
        RGBPrimariesWidget widget;
        // The box is cleared beforehand so that finding it checked afterwards proves that show()
        // set it.
        widget.useDefaultsXy()->setChecked(false);
        widget.show();
        EXPECT_TRUE(widget.useDefaultsXy()->isChecked());
        EXPECT_NEAR(widget.xyEditor(0)->data(), 0.64, 1e-6);
        EXPECT_NEAR(widget.xyEditor(1)->data(), 0.33, 1e-6);
    }
}

TEST(RGBPrimariesWidget, AnEmptyComboChoosesNothing)
{
    clearPrimarySettings();
    RGBPrimariesWidget widget;
    EXPECT_EQ(widget.comboBox()->count(), 0) << "the shipped edition offers no preset";
    QSignalSpy custom(&widget, &RGBPrimariesWidget::sgUseCustomColorSpace);
    widget.show();
    EXPECT_EQ(widget.primariesType(), -1);
    EXPECT_FALSE(widget.stack()->isVisible());
    ASSERT_FALSE(custom.isEmpty());
    EXPECT_FALSE(custom.last().at(0).toBool());
    double x = 0, y = 0;
    EXPECT_FALSE(widget.redPrimaryXy(x, y));
    // An identifier whose name is not listed changes the identifier, not the selection.
    listAllPresets(widget);
    // Adding items to an empty combo selects index 0 by itself. Index 1 is chosen so that a fall
    // back to the first item or to no selection would both be noticed.
    widget.comboBox()->setCurrentIndex(1);
    widget.setPrimariesType(42);
    EXPECT_EQ(widget.primariesType(), 42);
    EXPECT_EQ(widget.comboBox()->currentIndex(), 1);
}

TEST(LutsPlot, StaysSquareWithStepsForItsSize)
{
    LutsPlot plot;
    plot.setUpPlot();
    EXPECT_EQ(plot.objectName(), QStringLiteral("_LutsPlot"));
    // The side is the smaller of width and height, and the step follows from the side: 249 still
    // gives 64, while 260 gives 32.
    struct Case
    {
        int w, h, side;
        double step;
    } cases[] = {{300, 200, 200, 64}, {300, 260, 260, 32}, {249, 400, 249, 64}};
    for (const Case& c : cases) {
        plot.resize(c.w, c.h);
        // Qt holds back the resize event of a widget that is not shown, so the event is sent by
        // hand to run the plot's resize code.
        QResizeEvent event(QSize(c.w, c.h), plot.size());
        QCoreApplication::sendEvent(&plot, &event);
        EXPECT_EQ(plot.size(), QSize(c.side, c.side));
        const QList<double> ticks = plot.axisScaleDiv(QwtPlot::xBottom).ticks(QwtScaleDiv::MajorTick);
        ASSERT_GE(ticks.size(), 2);
        EXPECT_DOUBLE_EQ(ticks[1] - ticks[0], c.step);
    }
    std::vector<double> x(256), y(256);
    for (int i = 0; i < 256; ++i) {
        x[size_t(i)] = i;
        // i * 257 spreads 0 to 255 over the 16-bit range, and dividing by 256 brings it back to
        // the scale of x: the last point is 65535 / 256 = 255.996.
        y[size_t(i)] = i * 257.0 / 256.0;
    }
    plot.setRedCurve(x.data(), y.data(), 256);
    plot.setGreenCurve(x.data(), y.data(), 256);
    EXPECT_EQ(plot.curve(0)->dataSize(), 256u);
    // A count of zero empties the red curve and must leave the green one as it was.
    plot.setRedCurve(x.data(), y.data(), 0);
    EXPECT_EQ(plot.curve(0)->dataSize(), 0u);
    EXPECT_EQ(plot.curve(1)->dataSize(), 256u);
}

TEST(LutsErrorView, ShowsTheMessageUnderTheApplicationName)
{
    LutsErrorView dialog(nullptr, QStringLiteral("The video card refused the tables."));
    EXPECT_EQ(dialog.message(), QStringLiteral("The video card refused the tables."));
    EXPECT_EQ(dialog.windowTitle(), Customization::instance()->applicationName());
    EXPECT_TRUE(dialog.linkText().contains(QStringLiteral("href=")));
}

TEST(QuitDisplayHandler, RestoresTheBestThingLeft)
{
    QTemporaryDir dir;
    const QString created = dir.filePath(QStringLiteral("created.icc"));
    const QString before = dir.filePath(QStringLiteral("before.icc"));
    // An empty installed path means no profile may be installed, and a null logged text skips the
    // log check. The printer case has everything available and still expects nothing to be
    // restored. The others remove one source at a time, which fixes the order: built profile,
    // earlier profile, start LUTs.
    struct Case
    {
        const char* name;
        eWorkflowType type;
        bool createdExists, beforeExists, startLuts;
        QString installed;
        bool lutsLoaded;
        const char* logged;
    } cases[] = {
        {"printer workflow", WorkflowPrinterProfileEasy, true, true, true, QString(), false, nullptr},
        {"built profile first", WorkflowDisplayProfile, true, true, true, created, false, "Installing and Loading profile"},
        {"profile before measuring", WorkflowEasyProjectorProfile, false, true, true, before, false,
         "Installing and Loading profile"},
        {"no profile file: the start LUTs", WorkflowDisplayProfile, false, false, true, QString(), true,
         "Restoring the LUTs saved at the start"},
        {"nothing at all", WorkflowDisplayProfile, false, false, false, QString(), false, "No profile and no saved LUTs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one directory, so files left by the previous case would otherwise count
        // as existing in this one.
        QFile::remove(created);
        QFile::remove(before);
        for (const auto& [path, exists] : {std::make_pair(created, c.createdExists), std::make_pair(before, c.beforeExists)})
            if (exists) {
                // An empty file is enough, because the install call is replaced below and its
                // content is not read there.
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        DisplayProfileOptionsInfo options;
        options.reset(1);
        options.createdProfilePath = created;
        options.beforeProfilePath = before;
        QuitDisplayHandler handler(&options);
        QString installed;
        bool loaded = false;
        // These two functions stand in for the real engine calls and record what the handler asked
        // for. They must be set before aboutToQuit(), which is where the restoring happens.
        handler.setEngineCalls([&](const QString& path, int) { installed = path; return true; },
                               [&](int, const QVector<unsigned short>& luts) {
                                   loaded = luts.size() == 768;
                                   return true;
                               });
        if (c.startLuts)
            handler.rememberStartLuts(0, QVector<unsigned short>(768, 1000));
        ScopedWorkflowType workflow(c.type, ChartColorSpaceRGB);
        // The log grows across the cases and two of them expect the same text, so the test checks
        // for one more occurrence instead of mere presence.
        const int before_ = c.logged ? displayLogText().count(QString::fromLatin1(c.logged)) : 0;
        handler.aboutToQuit();
        EXPECT_EQ(installed, c.installed);
        EXPECT_EQ(loaded, c.lutsLoaded);
        if (c.logged) {
            EXPECT_EQ(displayLogText().count(QString::fromLatin1(c.logged)), before_ + 1);
        }
    }
}

TEST(MatrixXMLParser, TechnologyKeysFromTheFile)
{
    QTemporaryDir dir;
    const auto parse = [&](const QByteArray& xml, bool* ok = nullptr) {
        const QString path = dir.filePath(QStringLiteral("displayTechTypes.xml"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(xml);
        // The file has to be closed before parsing, since buffered bytes might not yet be on disk.
        file.close();
        // The table is built on a path that does not exist so that it starts empty, and the
        // entries then come from parseFile() alone.
        auto table = std::make_unique<MatrixXMLParser>(QStringLiteral("/nonexistent/displayTechTypes.xml"));
        QString error;
        const bool parsed = table->parseFile(path, error);
        if (ok) {
            *ok = parsed;
        }
        return table;
    };
    // Type="5" yields "Generic Type 5" unless a non-empty InternalKey replaces it, and a key that
    // is not found yields "Generic Type 9". In the "capitals sort first" case the lookup ignores
    // case and takes the first match in key order: "AB" sorts before "ab", so the answer is type 1
    // although "ab" matches exactly and comes first in the file.
    struct Case
    {
        const char* name;
        QByteArray xml;
        const char* lookup;
        const char* key;
    } cases[] = {
        {"capitals match small letters", R"(<DisplayList><Display Key="ABC-0001" Type="5"/></DisplayList>)", "abc-0001",
         "Generic Type 5"},
        {"a specific key wins", R"(<DisplayList><Display Key="A" Type="5" InternalKey="OLED Wide"/></DisplayList>)", "A",
         "OLED Wide"},
        {"an empty specific key is absent", R"(<DisplayList><Display Key="A" Type="5" InternalKey=""/></DisplayList>)",
         "A", "Generic Type 5"},
        {"the later entry wins", R"(<DisplayList><Display Key="A" Type="5"/><Display Key="A" Type="7"/></DisplayList>)",
         "A", "Generic Type 7"},
        {"capitals sort first", R"(<DisplayList><Display Key="ab" Type="2"/><Display Key="AB" Type="1"/></DisplayList>)",
         "ab", "Generic Type 1"},
        {"nested anywhere", R"(<DisplayList><Group><Display Key="N" Type="3"/></Group></DisplayList>)", "N",
         "Generic Type 3"},
        {"without Type it is skipped", R"(<DisplayList><Display Key="A"/></DisplayList>)", "A", "Generic Type 9"},
        {"unknown display", R"(<DisplayList/>)", "X", "Generic Type 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        EXPECT_EQ(parse(c.xml, &ok)->technologyType(QString::fromLatin1(c.lookup)), QString::fromLatin1(c.key));
        EXPECT_TRUE(ok);
    }
    // Cut off: what was read before the cut stays; one error line.
    const int errors = displayLogText().count(QStringLiteral("Error parsing xml"));
    // The flag starts as the opposite of the expected result, so it must really have been written
    // by the parse.
    bool ok = true;
    auto cut = parse(R"(<DisplayList><Display Key="A" Type="4"/><Display Key="B" Type="6"/><Disp)", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(cut->technologyType(QStringLiteral("b")), QStringLiteral("Generic Type 6"));
    EXPECT_EQ(displayLogText().count(QStringLiteral("Error parsing xml")), errors + 1);
    // No file: the default for everything.
    MatrixXMLParser missing(dir.filePath(QStringLiteral("none.xml")));
    // The constructor reads the given path itself, and a file that is not there leaves an empty
    // table that can still be queried.
    EXPECT_TRUE(missing.table().isEmpty());
    EXPECT_EQ(missing.technologyType(QStringLiteral("A")), QStringLiteral("Generic Type 9"));
}

TEST(MatrixXMLParser, TheShippedFileReads)
{
    MatrixXMLParser shipped(QStringLiteral(PRECAL_DATA_DIR "/displayTechTypes.xml"));
    EXPECT_FALSE(shipped.table().isEmpty());
    // The lookup is in small letters, so it also exercises the case-insensitive match on the real
    // data.
    EXPECT_EQ(shipped.technologyType(QStringLiteral("lmv-1002")), QStringLiteral("Generic Type 5"));
    EXPECT_FALSE(MatrixXMLParser::instance()->table().isEmpty()) << "the program finds the shipped file";
}
