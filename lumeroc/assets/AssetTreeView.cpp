/*
 * Turns the file selected in the asset tree into load requests for the pages of the current
 * workflow. A context menu entry or an Alt letter triggers one of 40 numbered actions, and its
 * slot lists the file kinds it takes, each with a way to find its folder. The shared load step
 * builds the full path from the first kind that fits, animates the workflow steps and emits the
 * page's signal. The number is the link between the texts, the slots, the menus and the keys, so
 * these tables must change together. Selection, assets model and the delete, rename and
 * open-folder actions are members it shares with its base class.
 */
#include "AssetTreeView.h"

#include "AssetExtensions.h"
#include "AssetsModel.h"
#include "CorvexSDKWrapper.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <functional>
#include <utility>
#include <vector>

namespace {

using Folder = std::function<QString()>;
// One kind a load slot takes and the folder of that kind; an empty extension stands for profiles.
using Kind = std::pair<QString, Folder>;

const QString kProfile; // the profile kind of a Kind list

// The empty case must be tested first. Handed on to hasAssetExtension, an empty extension would
// fit every name, and a profile kind early in a list would take files of the kinds after it.
bool isKind(const QString& name, const QString& extension)
{
    return extension.isEmpty() ? isIccProfileFile(name) : hasAssetExtension(name, extension);
}

// Read anew at each call, so a folder follows the colour space that is current when it is asked
// for.
TestChartColorSpace cs()
{
    return WorkflowModel::currentColorSpace();
}

// A kind whose folder has no colour-space level, or one in the current colour space.
Kind plain(const QString& extension, QString (*folder)())
{
    // The function pointer itself is stored, not its result: building a list of kinds asks for no
    // folder, and only the kind that fits has its function called.
    return {extension, folder};
}

// Wraps a folder function that needs a colour space so that it fits the argument-free Folder. The
// lambda keeps only the function pointer and calls cs() when it runs, so the colour space is that
// of the look-up and not of the building of the list.
Kind inColorSpace(const QString& extension, QString (*folder)(TestChartColorSpace))
{
    return {extension, [folder] { return folder(cs()); }};
}

// The texts are kept untranslated; createActions passes them through tr. The context
// "AssetTreeView" given to QT_TRANSLATE_NOOP has to stay equal to the class name, or tr finds no
// translation for them.
struct ActionRow {
    // Null only in row 0, which pads the table so that an action's number is also its index.
    const char* text;
    // Not unique: Alt+P stands in rows 3, 19, 20, 25, 37 and 40. Which of them a key means depends
    // on the workflow and is settled in altKeyReleased.
    const char* shortcut;
};

// The 40 load actions, numbered from 1.
const ActionRow kActionRows[41] = {
    {nullptr, nullptr},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Control Wedge"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+C")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Wedge Layout"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+L")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Patch Set"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+P")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Reference"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+R")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Test Chart"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+T")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measurement"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+M")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Reference"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+R")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Average and Load Measurements"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+A")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Linearization"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+R")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as OBC data"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+O")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Lighting"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+L")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Profile Settings"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+S")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as ICC Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+I")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Printer Workflow"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+W")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as ICC Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+C")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Data Set A"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+A")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Data Set B"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+B")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Display Settings"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+D")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Profile Settings"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+P")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Patch Set"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+P")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measurement"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+M")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as ICC Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+I")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Display Workflow"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+W")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Projector Settings"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+D")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Profile Settings"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+P")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measurement"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+M")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as ICC Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+I")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Projector Workflow"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+W")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Define Chart"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+D")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measurement"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+M")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measure Chart Workflow"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+W")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Define Reference"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+R")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measurement"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+M")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Measure Reference Workflow"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+W")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Source Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+S")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Destination Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+D")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Device Link Profile Settings"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+P")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Select as Device Link Profile"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+R")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Load Device Link Profile Workflow"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+W")},
    {QT_TRANSLATE_NOOP("AssetTreeView", "Open in Patch Set Editor"), QT_TRANSLATE_NOOP("AssetTreeView", "Alt+P")},
};

} // namespace

// The qualified call runs this class's createActions after the base part is complete. A virtual
// call made inside the base constructor could not reach this version, as the derived part does not
// exist at that point.
AssetTreeView::AssetTreeView(QWidget* parent)
    : BaseAssetTreeView(QStringLiteral("assetTreeView"), parent)
{
    // The base constructor made the three file actions; the load actions come first in the menus.
    AssetTreeView::createActions();
}

AssetTreeView::~AssetTreeView() = default;

// Numbers outside 1 to 40 give null, so 0 and 41 are harmless to ask for. The range test comes
// before the cast to size_t, which would turn a negative number into a huge index.
QAction* AssetTreeView::loadAction(int number) const
{
    return number >= 1 && number <= 40 ? m_actions[size_t(number)] : nullptr;
}

void AssetTreeView::createActions()
{
    using Slot = void (AssetTreeView::*)();
    // Entry i is the slot of row i in kActionRows; a row inserted in one table without the other
    // would shift each later action to a wrong slot. Several numbers share a slot where only the
    // wording differs: 1, 3 and 4 load a patch set, 2 and 5 a test chart, 6 and 8 measurements.
    static const Slot handlers[41] = {
        nullptr,
        &AssetTreeView::onLoadInPatchSetPage,
        &AssetTreeView::onLoadInTestChartPage,
        &AssetTreeView::onLoadInPatchSetPage,
        &AssetTreeView::onLoadInPatchSetPage,
        &AssetTreeView::onLoadInTestChartPage,
        &AssetTreeView::onLoadInMeasurementPage,
        &AssetTreeView::onLoadInReferencePage,
        &AssetTreeView::onLoadInMeasurementPage,
        &AssetTreeView::onLoadInLinearizationResultsPage,
        &AssetTreeView::onLoadInOBCPage,
        &AssetTreeView::onLoadInLightingParametersPage,
        &AssetTreeView::onLoadInProfileSettingsPage,
        &AssetTreeView::onLoadInPrinterProfilePage,
        &AssetTreeView::onLoadInPrinterWorkflow,
        &AssetTreeView::onLoadInSievegridProfilePage,
        &AssetTreeView::onLoadInDataSetAPage,
        &AssetTreeView::onLoadInDataSetBPage,
        &AssetTreeView::onLoadInDisplaySettingsPage,
        &AssetTreeView::onLoadInDisplayProfileSettingsPage,
        &AssetTreeView::onLoadInDisplayPatchSetPage,
        &AssetTreeView::onLoadInDisplayMeasurementPage,
        &AssetTreeView::onLoadInDisplayProfilePage,
        &AssetTreeView::onLoadInDisplayWorkflow,
        &AssetTreeView::onLoadInProjectorSettingsPage,
        &AssetTreeView::onLoadInProjectorProfileSettingsPage,
        &AssetTreeView::onLoadInProjectorMeasurementPage,
        &AssetTreeView::onLoadInProjectorProfilePage,
        &AssetTreeView::onLoadInProjectorWorkflow,
        &AssetTreeView::onLoadInDefineChartPage,
        &AssetTreeView::onLoadInDefineChartMeasurementPage,
        &AssetTreeView::onLoadInDefineChartWorkflow,
        &AssetTreeView::onLoadInDefineReferencePage,
        &AssetTreeView::onLoadInDefineReferenceMeasurementPage,
        &AssetTreeView::onLoadInDefineReferenceWorkflow,
        &AssetTreeView::onLoadInSourceProfilePage,
        &AssetTreeView::onLoadInDestinationProfilePage,
        &AssetTreeView::onLoadInDeviceLinkSettingPage,
        &AssetTreeView::onLoadInDeviceLinkProfilePage,
        &AssetTreeView::onLoadInDeviceLinkWorkflow,
        &AssetTreeView::onLoadInPatchSetEditorPage,
    };
    // Starts at 1 because row 0 has neither text nor slot.
    for (int i = 1; i <= 40; ++i) {
        // The view is the parent and so deletes the actions; m_actions only points to them.
        auto* action = new QAction(tr(kActionRows[i].text), this);
        // The shortcut is translated as well, so it is parsed as NativeText, the form in which a
        // user would see it. The letters in altKeyReleased are fixed key codes and do not follow a
        // translated shortcut.
        action->setShortcut(QKeySequence::fromString(tr(kActionRows[i].shortcut), QKeySequence::NativeText));
        connect(action, &QAction::triggered, this, handlers[i]);
        m_actions[size_t(i)] = action;
    }
    // The base's three file actions exist already (made by the base constructor).
}

// Profiles may lie in different folders, so the extension does not give the place and the assets
// model is asked by name. Empty when there is no model; pathOf and menuEntries take an empty
// folder as "not to be used".
QString AssetTreeView::profileFolder(const QString& name) const
{
    return m_assetsModel ? m_assetsModel->folderOfFile(name) : QString();
}

// The name is captured by value because the kind may be used after the caller's string is gone.
// The model is searched only if this kind is the one that fits, so listing it costs little for
// other files.
AssetTreeView::Kind AssetTreeView::profileKind(const QString& name) const
{
    return {kProfile, [this, name] { return profileFolder(name); }};
}

// Context menu and Alt letters.

QList<int> AssetTreeView::menuEntries(bool& noMenu)
{
    // Two results are told apart here: noMenu set means that no menu opens at all, while an empty
    // list with noMenu clear still gets the file actions in menuActions.
    noMenu = false;
    // The first selected name alone decides the file kind; the size of the selection matters only
    // for measurements in the printer and QA workflows.
    const QString name = firstSelected();
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const bool profile = isIccProfileFile(name);
    auto is = [&](const QString& extension) { return hasAssetExtension(name, extension); };
    auto none = [&]() {
        noMenu = true;
        return QList<int>();
    };

    // The numbers returned are indexes into m_actions and appear in the menu in this order. Each
    // must lead to a slot whose kinds include the tested file, or the entry would do nothing when
    // chosen.
    switch (type) {
    case WorkflowUnknown:
        return none();
    case WorkflowDisplayProfile:
        if (is(displayProfileOptionsExtension()))
            return {18};
        if (is(displayProfileSettingsExtension()))
            return {19};
        if (is(displayMeasurementExtension()))
            return {21};
        // A profile can serve several steps of this workflow, so it gets four entries: display
        // settings, profile settings, measurement and the profile itself. The other kinds each fit
        // one step.
        if (profile)
            return {18, 19, 21, 22};
        if (is(displayWorkflowExtension()))
            return {23};
        if (is(displayPatchSetExtension()))
            return {20};
        return none();
    case WorkflowProjectorProfile:
        if (is(projectorProfileOptionsExtension()))
            return {24};
        if (is(projectorProfileSettingsExtension()))
            return {25};
        if (is(projectorMeasurementExtension()))
            return {26};
        if (profile)
            return {24, 25, 26, 27};
        if (is(projectorWorkflowExtension()))
            return {28};
        return none();
    case WorkflowTintgridProof:
        if (profile)
            return {15};
        return none();
    case WorkflowPatchSetEditor:
        if (profile || is(measurementExtension()) || is(testChartExtension()) || is(patchSetExtension()))
            return {40};
        return none();
    // The two entries fill the two sides of a comparison, and the four kinds accepted are the ones
    // dataSetKinds can find a folder for.
    case WorkflowDataAnalysis:
        if (profile || is(measurementExtension()) || is(measureChartMeasurementExtension()) ||
            is(measureReferenceMeasurementExtension()))
            return {16, 17};
        return none();
    // One measurement file fits two steps here, as the chart definition and as the measurement;
    // the same holds for reference charts below.
    case WorkflowMeasureChart:
        if (is(measureChartMeasurementExtension()))
            return {29, 30};
        if (is(measureChartWorkflowExtension()))
            return {31};
        return none();
    case WorkflowMeasureReferenceChart:
        if (is(measureReferenceMeasurementExtension()))
            return {32, 33};
        if (is(measureReferenceWorkflowExtension()))
            return {34};
        return none();
    // These seven types share one set of tests, and the inner conditions pick out where a type
    // departs from it. A type added to the group gets the entries of the printer profile workflows
    // unless it is tested for.
    case WorkflowPrinterProfileDod:
    case WorkflowPrinterProfileOptimization:
    case WorkflowPrinterProfileOBC:
    case WorkflowPrinterProfileLinearization:
    case WorkflowDisplayQA:
    case WorkflowProjectorQA:
    case WorkflowPrinterQA:
        // Entries 1 and 3 run the same slot; printer QA only words it as a control wedge. Test
        // charts differ more: printer QA offers entry 2 alone, the others 3 and 5.
        if (is(patchSetExtension()))
            return type == WorkflowPrinterQA ? QList<int>{1} : QList<int>{3};
        if (is(testChartExtension()))
            return type == WorkflowPrinterQA ? QList<int>{2} : QList<int>{3, 5};
        if (is(measurementExtension())) {
            // Three outcomes depend on type and count. In printer QA a single file listed as a
            // reference gives entry 7, and any other single file 3, 5 and 6. Display and projector
            // QA give 4 for any count. Otherwise one file gives 3, 5 and 6, and several give 8,
            // the averaging entry; several files in printer QA also end there.
            if (type == WorkflowPrinterQA && m_selectedFiles.size() == 1) {
                if (m_assetsModel && m_assetsModel->referenceMeasurementFiles().contains(name))
                    return {7};
                // A side effect of working out the menu: the view now lets several rows be
                // selected, which is what entry 8 needs on a later call.
                setSelectionMode(QAbstractItemView::ExtendedSelection);
                return {3, 5, 6};
            }
            if (type == WorkflowDisplayQA || type == WorkflowProjectorQA)
                return {4};
            if (m_selectedFiles.size() == 1)
                return {3, 5, 6};
            return {8};
        }
        // Needs its own test, as ".rmxf" does not end in ".mxf" and the branch above does not
        // catch it.
        if (is(measureReferenceMeasurementExtension()))
            return {3, 5, 6};
        if (is(lightingParametersExtension()))
            return {11};
        if (is(linearizationResultsExtension()))
            return {9};
        if (is(obcParametersExtension()))
            return {10};
        if (is(profileSettingsExtension()))
            return {12};
        // For optimization a profile serves only as a patch set; for the rest of the group it can
        // fill six steps.
        if (profile) {
            if (type == WorkflowPrinterProfileOptimization)
                return {3};
            return {3, 5, 6, 11, 12, 13};
        }
        if (is(printerWorkflowExtension()))
            return {14};
        return none();
    case WorkflowDeviceLinkProfile:
        if (is(deviceLinkProfileSettingsExtension()))
            return {37};
        if (is(deviceLinkWorkflowExtension()))
            return {39};
        if (profile) {
            // The folder is joined to the name without a separator, here and in pathOf, so the
            // folder functions have to return it with a trailing one.
            const QString folder = profileFolder(name);
            // An unlisted profile is not handed to the engine by its bare name.
            const int kind = folder.isEmpty() ? 0 : CorvexSDKWrapper::instance()->profileKindFlags(folder + name);
            // Only flags equal to DeviceLinkKind as a whole give the device link entry; other
            // profiles are offered as source and destination.
            if (kind == CorvexSDKWrapper::DeviceLinkKind)
                return {38};
            return {35, 36};
        }
        // Unlike none(), this leaves noMenu clear, so a file of another kind can still be deleted,
        // renamed or shown in its folder. The default case does the same.
        return {};
    default:
        return {};
    }
}

// Empty means that no menu should open: nothing is selected, or menuEntries set noMenu. Otherwise
// the load entries come first and the three file actions last, so the result holds at least those
// three.
QList<QAction*> AssetTreeView::menuActions()
{
    QList<QAction*> actions;
    if (m_selectedFiles.isEmpty())
        return actions;
    bool noMenu = false;
    const QList<int> entries = menuEntries(noMenu);
    if (noMenu)
        return actions;
    for (int entry : entries)
        actions << m_actions[size_t(entry)];
    actions << m_deleteAction << m_renameAction << m_openFolderAction;
    return actions;
}

// An empty list returns before the menu is built, so no empty popup shows. The menu lives on the
// stack, which works because exec returns only when it has closed; the actions stay with the view,
// since addActions takes no ownership.
void AssetTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    const QList<QAction*> actions = menuActions();
    if (actions.isEmpty())
        return;
    QMenu menu(this);
    menu.addActions(actions);
    menu.exec(event->globalPos());
}

// Maps a letter to an action for the given workflow and triggers it without asking menuEntries
// whether the selected file suits it. That check is left to the slot, whose load sends no path
// when no kind fits.
void AssetTreeView::altKeyReleased(eWorkflowType type, QKeyEvent* event)
{
    QList<std::pair<int, int>> keys; // key, action
    switch (type) {
    case WorkflowDisplayProfile:
        keys = {{Qt::Key_D, 18}, {Qt::Key_P, 19}, {Qt::Key_M, 21}, {Qt::Key_I, 22}, {Qt::Key_W, 23}};
        break;
    case WorkflowProjectorProfile:
        keys = {{Qt::Key_D, 24}, {Qt::Key_P, 25}, {Qt::Key_M, 26}, {Qt::Key_I, 27}, {Qt::Key_W, 28}};
        break;
    case WorkflowDisplayQA:
    case WorkflowProjectorQA:
        keys = {{Qt::Key_R, 4}};
        break;
    case WorkflowPrinterQA:
        // P and T name actions 3 and 5 where the menu shows 1 and 2; both pairs share a slot, so
        // key and menu entry load the same way.
        keys = {{Qt::Key_P, 3}, {Qt::Key_T, 5}, {Qt::Key_M, 6}, {Qt::Key_R, 7}};
        break;
    case WorkflowTintgridProof:
        keys = {{Qt::Key_C, 15}};
        break;
    case WorkflowDataAnalysis:
        keys = {{Qt::Key_A, 16}, {Qt::Key_B, 17}};
        break;
    case WorkflowDeviceLinkProfile:
        keys = {{Qt::Key_S, 35}, {Qt::Key_D, 36}};
        break;
    case WorkflowPatchSetEditor:
        keys = {{Qt::Key_P, 40}};
        break;
    // Types without a case of their own use the printer profile letters. M and A lead to the same
    // slot, which looks at the size of the selection itself.
    default:
        keys = {{Qt::Key_P, 3}, {Qt::Key_T, 5}, {Qt::Key_M, 6}, {Qt::Key_A, 8}, {Qt::Key_O, 10},
                {Qt::Key_R, 9}, {Qt::Key_L, 11}, {Qt::Key_S, 12}, {Qt::Key_I, 13}};
        break;
    }
    // A letter not in the list is ignored. Each list holds a key once, so the first match is the
    // only one.
    for (const auto& key : keys) {
        if (key.first == event->key()) {
            m_actions[size_t(key.second)]->trigger();
            return;
        }
    }
}

// Folder look-up.

QString AssetTreeView::assetFolderFor(const QString& fileName)
{
    using W = WorkspaceUtilities;
    // Read once and copied into the printer workflow kind below, whose folder depends on the
    // workflow type as well as on the colour space.
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    // The order carries no meaning here, because no extension is the end of another and a name
    // fits at most one row. An extension without a row, such as ".duxf", yields an empty folder,
    // so a new document kind needs a row here to be found.
    const std::vector<Kind> kinds = {
        patchSetKind(fileName),
        testChartKind(),
        measurementKind(fileName),
        plain(lightingParametersExtension(), &W::lightingParametersFolder),
        inColorSpace(profileSettingsExtension(), &W::profileSettingsFolder),
        plain(deviceLinkProfileSettingsExtension(), &W::deviceLinkProfileSettingsFolder),
        inColorSpace(obcParametersExtension(), &W::oBCParametersFolder),
        profileKind(fileName),
        {printerWorkflowExtension(), [type] { return W::printerWorkflowsFolder(type, cs()); }},
        inColorSpace(linearizationResultsExtension(), &W::linearizationResultsFolder),
        plain(displayProfileOptionsExtension(), &W::displayProfileOptionsFolder),
        plain(displayProfileSettingsExtension(), &W::displayProfileSettingsFolder),
        plain(displayMeasurementExtension(), &W::displayMeasurementsFolder),
        plain(displayWorkflowExtension(), &W::displayWorkflowsFolder),
        plain(projectorProfileOptionsExtension(), &W::projectorProfileOptionsFolder),
        plain(projectorProfileSettingsExtension(), &W::projectorProfileSettingsFolder),
        plain(projectorMeasurementExtension(), &W::projectorMeasurementsFolder),
        inColorSpace(measureChartMeasurementExtension(), &W::measureChartMeasurementsFolder),
        inColorSpace(measureChartWorkflowExtension(), &W::measureChartWorkflowsFolder),
        inColorSpace(measureReferenceMeasurementExtension(), &W::measureReferenceMeasurementsFolder),
        inColorSpace(measureReferenceWorkflowExtension(), &W::measureReferenceWorkflowsFolder),
        plain(displayPatchSetExtension(), &W::displayPatchSetsFolder),
        plain(projectorWorkflowExtension(), &W::projectorWorkflowsFolder),
        plain(deviceLinkWorkflowExtension(), &W::deviceLinkProfilingWorkflowsFolder),
    };
    // Only the folder function of the matching row runs. Its result may itself be empty, for
    // instance for a profile that the assets model does not list.
    for (const Kind& kind : kinds) {
        if (isKind(fileName, kind.first))
            return kind.second();
    }
    return QString();
}

// Load slots. Each tests the first selected name against its kinds in order; the first kind
// that fits gives the folder. A profile the assets model does not list, or a kind whose folder
// the workflow has not, sends nothing: a bare name would name a file in the working folder.

namespace {

// With a folder "/ws/charts/", "a.txf" gives "/ws/charts/a.txf". The search stops at the first
// kind that fits even if its folder is empty, and does not try later ones. An empty result covers
// each way of failing, so callers need one test only.
QString pathOf(const QString& name, const std::vector<Kind>& kinds)
{
    for (const Kind& kind : kinds) {
        if (isKind(name, kind.first)) {
            const QString folder = kind.second();
            if (folder.isEmpty() || !isPlainAssetFileName(name))
                return QString();
            return folder + name;
        }
    }
    return QString();
}

} // namespace

// The folder is worked out from the name and not from the extension alone, so the name travels
// with the kind. The lambda also keeps this, so a kind must not outlive the view.
AssetTreeView::Kind AssetTreeView::patchSetKind(const QString& name) const
{
    return {patchSetExtension(), [this, name] { return patchSetFolderFor(name); }};
}

AssetTreeView::Kind AssetTreeView::testChartKind() const
{
    return {testChartExtension(), [this] { return testChartFolder(); }};
}

// Captures the name for the same reason as patchSetKind; a kind made for one file must not be
// reused for another.
AssetTreeView::Kind AssetTreeView::measurementKind(const QString& name) const
{
    return {measurementExtension(), [this, name] { return measurementFolderFor(name); }};
}

// The common end of nearly all load slots: it reduces the selection to one path, animates the
// steps in the order given and then emits the signal passed as a member pointer. The result says
// whether the signal went out.
bool AssetTreeView::load(const std::vector<Kind>& kinds, std::initializer_list<int> steps,
                         void (AssetTreeView::*signal)(const QString&))
{
    if (m_selectedFiles.isEmpty())
        return false;
    // Worked out before anything is animated, so a file that does not fit leaves the workflow
    // display as it was.
    const QString path = pathOf(firstSelected(), kinds);
    if (path.isEmpty())
        return false;
    for (int step : steps)
        animate(step);
    // The member pointer lets one function serve signals of many pages; each must take a single
    // QString, the full path.
    emit(this->*signal)(path);
    return true;
}

namespace {
using W = WorkspaceUtilities;
} // namespace

// Serves actions 1, 3 and 4. Six kinds are accepted because patches can also be taken from charts,
// measurements, OBC data and profiles; the page receives only the path and has to tell the kind
// from it.
void AssetTreeView::onLoadInPatchSetPage()
{
    const QString name = firstSelected();
    load({patchSetKind(name), testChartKind(), measurementKind(name), inColorSpace(obcParametersExtension(), &W::oBCParametersFolder),
          profileKind(name), inColorSpace(measureReferenceMeasurementExtension(), &W::measureReferenceMeasurementsFolder)},
         {StepPatchSet}, &AssetTreeView::sgLoadInPatchSetPage);
}

// Serves actions 2 and 5. It takes the kinds of the patch set slot except patch sets themselves,
// yet the menu offers action 5 for them in the printer profile workflows.
void AssetTreeView::onLoadInTestChartPage()
{
    const QString name = firstSelected();
    load({testChartKind(), measurementKind(name),
          inColorSpace(measureReferenceMeasurementExtension(), &W::measureReferenceMeasurementsFolder),
          inColorSpace(obcParametersExtension(), &W::oBCParametersFolder), profileKind(name)},
         {StepTestChart}, &AssetTreeView::sgLoadInTestChartPage);
}

// Serves actions 6 and 8. The selection decides between two signals of the same name: one file
// sends a QString, two or more send a QStringList.
void AssetTreeView::onLoadInMeasurementPage()
{
    if (m_selectedFiles.isEmpty())
        return;
    const QString name = firstSelected();
    if (m_selectedFiles.size() >= 2) {
        // Every selected measurement, all in the folder worked out for the first name.
        const QString folder = measurementFolderFor(name);
        QStringList paths;
        // qAsConst keeps the loop from detaching, and so copying, the shared list. Files of other
        // kinds are passed over: with "a.mxf", "b.txf" and "c.mxf" selected, two paths are sent.
        // The list can also end up empty and is sent all the same.
        for (const QString& file : qAsConst(m_selectedFiles)) {
            if (!folder.isEmpty() && hasAssetExtension(file, measurementExtension()) && isPlainAssetFileName(file))
                paths << folder + file;
        }
        animate(StepMeasurement);
        emit sgLoadInMeasurementPage(paths);
        return;
    }
    // qOverload is needed because the signal has two overloads, and the bare name would not say
    // which one load should emit.
    load({measurementKind(name), inColorSpace(measureReferenceMeasurementExtension(), &W::measureReferenceMeasurementsFolder),
          inColorSpace(obcParametersExtension(), &W::oBCParametersFolder), profileKind(name)},
         {StepMeasurement}, qOverload<const QString&>(&AssetTreeView::sgLoadInMeasurementPage));
}

void AssetTreeView::onLoadInOBCPage()
{
    load({inColorSpace(obcParametersExtension(), &W::oBCParametersFolder)}, {StepOBC}, &AssetTreeView::sgLoadInOBCPage);
}

void AssetTreeView::onLoadInLinearizationResultsPage()
{
    // Always the CMYK folder, the one the assets model lists linearisation results from.
    load({{linearizationResultsExtension(), [] { return W::linearizationResultsFolder(ChartColorSpaceCMYK); }}},
         {StepLinearization}, &AssetTreeView::sgLoadInLinearizationResultsPage);
}

// Takes only measurement files. The menu offers it in printer QA for a single file that the assets
// model counts as a reference.
void AssetTreeView::onLoadInReferencePage()
{
    load({measurementKind(firstSelected())}, {StepPrinterQAReference}, &AssetTreeView::sgLoadInReferencePage);
}

// A profile is accepted beside a lighting file, which matches entry 11 in the profile menu of the
// printer workflows.
void AssetTreeView::onLoadInLightingParametersPage()
{
    load({plain(lightingParametersExtension(), &W::lightingParametersFolder), profileKind(firstSelected())},
         {StepLightingParameters}, &AssetTreeView::sgLoadInLightingParametersPage);
}

// Settings are looked up under the current colour space, a profile through the assets model; the
// page gets either path by the same signal.
void AssetTreeView::onLoadInProfileSettingsPage()
{
    load({inColorSpace(profileSettingsExtension(), &W::profileSettingsFolder), profileKind(firstSelected())},
         {StepProfileSettings}, &AssetTreeView::sgLoadInProfileSettingsPage);
}

void AssetTreeView::onLoadInPrinterProfilePage()
{
    load({profileKind(firstSelected())}, {StepIccProfile}, &AssetTreeView::sgLoadInPrinterProfilePage);
}

// The workflow type is part of the folder, so the same file name can stand for different files in
// two workflows. sgLoadWorkFlow is shared by all six workflow slots, so its receiver cannot tell
// from the signal alone which kind was loaded.
void AssetTreeView::onLoadInPrinterWorkflow()
{
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    load({{printerWorkflowExtension(), [type] { return W::printerWorkflowsFolder(type, cs()); }}}, {StepIccProfile},
         &AssetTreeView::sgLoadWorkFlow);
}

void AssetTreeView::onLoadInSievegridProfilePage()
{
    load({profileKind(firstSelected())}, {StepTintgrid}, &AssetTreeView::sgLoadInSievegridProfilePage);
}

// One list for both sides, so that data sets A and B accept the same files. A kind added here also
// needs adding to the data analysis case of menuEntries to be offered.
std::vector<AssetTreeView::Kind> AssetTreeView::dataSetKinds(const QString& name) const
{
    return {measurementKind(name), profileKind(name),
            inColorSpace(measureChartMeasurementExtension(), &W::measureChartMeasurementsFolder),
            inColorSpace(measureReferenceMeasurementExtension(), &W::measureReferenceMeasurementsFolder)};
}

// Insists on exactly one selected file, where most slots use the first of several; a comparison
// side should not silently pick one out of a group.
void AssetTreeView::onLoadInDataSetAPage()
{
    if (m_selectedFiles.size() == 1)
        load(dataSetKinds(firstSelected()), {StepDataSetA}, &AssetTreeView::sgLoadInDataSetAPage);
}

void AssetTreeView::onLoadInDataSetBPage()
{
    if (m_selectedFiles.size() == 1)
        load(dataSetKinds(firstSelected()), {StepDataSetB}, &AssetTreeView::sgLoadInDataSetBPage);
}

// No steps are passed to load; the step is animated after the signal instead, and for any
// selection, even when load sent nothing. The next slot works the same way.
void AssetTreeView::onLoadInDisplaySettingsPage()
{
    load({plain(displayProfileOptionsExtension(), &W::displayProfileOptionsFolder), profileKind(firstSelected())}, {},
         &AssetTreeView::sgLoadInDisplayProfileOptionsPage);
    if (!m_selectedFiles.isEmpty())
        animate(StepDisplayProfileOptions);
}

void AssetTreeView::onLoadInDisplayProfileSettingsPage()
{
    load({plain(displayProfileSettingsExtension(), &W::displayProfileSettingsFolder), profileKind(firstSelected())},
         {}, &AssetTreeView::sgLoadInDisplayProfileSettingsPage);
    if (!m_selectedFiles.isEmpty())
        animate(StepDisplayProfileSettings);
}

void AssetTreeView::onLoadInDisplayPatchSetPage()
{
    load({plain(displayPatchSetExtension(), &W::displayPatchSetsFolder)}, {StepMonitorPatchSet},
         &AssetTreeView::sgLoadInDisplayPatchSetPage);
}

// Animates three steps after the signal, the options and patch set steps ahead of the measurement
// step. As above, this depends on there being a selection and not on the result of load.
void AssetTreeView::onLoadInDisplayMeasurementPage()
{
    load({plain(displayMeasurementExtension(), &W::displayMeasurementsFolder), profileKind(firstSelected())}, {},
         &AssetTreeView::sgLoadInDisplayMeasurementPage);
    if (m_selectedFiles.isEmpty())
        return;
    animate(StepDisplayProfileOptions);
    animate(StepMonitorPatchSet);
    animate(StepDisplayMeasurement);
}

void AssetTreeView::onLoadInDisplayProfilePage()
{
    load({profileKind(firstSelected())}, {StepIccDisplayProfile}, &AssetTreeView::sgLoadInDisplayProfilePage);
}

void AssetTreeView::onLoadInDisplayWorkflow()
{
    load({plain(displayWorkflowExtension(), &W::displayWorkflowsFolder)}, {StepIccDisplayProfile},
         &AssetTreeView::sgLoadWorkFlow);
}

// The projector slots reuse the display signals for options, settings and measurements, so a
// receiver has to go by the path or the current workflow to tell them apart. Here the step is
// animated by load, before the signal.
void AssetTreeView::onLoadInProjectorSettingsPage()
{
    load({plain(projectorProfileOptionsExtension(), &W::projectorProfileOptionsFolder), profileKind(firstSelected())},
         {StepProjectorProfileOptions}, &AssetTreeView::sgLoadInDisplayProfileOptionsPage);
}

void AssetTreeView::onLoadInProjectorProfileSettingsPage()
{
    load({plain(projectorProfileSettingsExtension(), &W::projectorProfileSettingsFolder), profileKind(firstSelected())},
         {StepProjectorProfileSettings}, &AssetTreeView::sgLoadInDisplayProfileSettingsPage);
}

// A profile animates the options step as well as the measurement step, a measurement file only the
// latter. The step list is fixed per call of load, hence the two branches with the same signal.
void AssetTreeView::onLoadInProjectorMeasurementPage()
{
    const QString name = firstSelected();
    if (isIccProfileFile(name))
        load({profileKind(name)}, {StepProjectorProfileOptions, StepProjectorMeasurement},
             &AssetTreeView::sgLoadInDisplayMeasurementPage);
    else
        load({plain(projectorMeasurementExtension(), &W::projectorMeasurementsFolder)}, {StepProjectorMeasurement},
             &AssetTreeView::sgLoadInDisplayMeasurementPage);
}

// Shares the display slot whole, its signal and its StepIccDisplayProfile included, so a change
// made there reaches projector profiles too.
void AssetTreeView::onLoadInProjectorProfilePage()
{
    onLoadInDisplayProfilePage();
}

void AssetTreeView::onLoadInProjectorWorkflow()
{
    load({plain(projectorWorkflowExtension(), &W::projectorWorkflowsFolder)}, {StepIccProjectorProfile},
         &AssetTreeView::sgLoadWorkFlow);
}

// Takes the same .cmxf file as the measurement slot below; only the step and the signal differ,
// which is how one file can fill either page.
void AssetTreeView::onLoadInDefineChartPage()
{
    load({inColorSpace(measureChartMeasurementExtension(), &W::measureChartMeasurementsFolder)}, {StepDefineChart},
         &AssetTreeView::sgLoadInDefineChartPage);
}

void AssetTreeView::onLoadInDefineChartMeasurementPage()
{
    load({inColorSpace(measureChartMeasurementExtension(), &W::measureChartMeasurementsFolder)}, {StepMeasurement},
         &AssetTreeView::sgLoadInDefineChartMeasurementPage);
}

void AssetTreeView::onLoadInDefineChartWorkflow()
{
    load({inColorSpace(measureChartWorkflowExtension(), &W::measureChartWorkflowsFolder)}, {StepMeasurement},
         &AssetTreeView::sgLoadWorkFlow);
}

// Differs from the chart slots in extension and folder only: step and signals are theirs, so the
// pages behind them handle charts and references alike.
void AssetTreeView::onLoadInDefineReferencePage()
{
    load({inColorSpace(measureReferenceMeasurementExtension(), &W::measureReferenceMeasurementsFolder)},
         {StepDefineChart}, &AssetTreeView::sgLoadInDefineChartPage);
}

void AssetTreeView::onLoadInDefineReferenceMeasurementPage()
{
    load({inColorSpace(measureReferenceMeasurementExtension(), &W::measureReferenceMeasurementsFolder)},
         {StepMeasurement}, &AssetTreeView::sgLoadInDefineChartMeasurementPage);
}

void AssetTreeView::onLoadInDefineReferenceWorkflow()
{
    load({inColorSpace(measureReferenceWorkflowExtension(), &W::measureReferenceWorkflowsFolder)}, {StepMeasurement},
         &AssetTreeView::sgLoadWorkFlow);
}

// Source and destination take the same profiles and are told apart by step and signal alone. The
// menu offers both for a profile that is not a device link, but the slot itself does not check
// that.
void AssetTreeView::onLoadInSourceProfilePage()
{
    load({profileKind(firstSelected())}, {StepSelectSourceProfile}, &AssetTreeView::sgLoadInSourceProfilePage);
}

void AssetTreeView::onLoadInDestinationProfilePage()
{
    load({profileKind(firstSelected())}, {StepSelectDestinationProfile},
         &AssetTreeView::sgLoadInDestinationProfilePage);
}

void AssetTreeView::onLoadInDeviceLinkSettingPage()
{
    load({plain(deviceLinkProfileSettingsExtension(), &W::deviceLinkProfileSettingsFolder)},
         {StepDeviceLinkProfileSettings}, &AssetTreeView::sgLoadInDeviceLinkProfileSettingsPage);
}

// Animates all four steps of the device link workflow in order, as a finished device link stands
// at its end, while the path goes to the last page only.
void AssetTreeView::onLoadInDeviceLinkProfilePage()
{
    load({profileKind(firstSelected())},
         {StepSelectSourceProfile, StepSelectDestinationProfile, StepDeviceLinkProfileSettings, StepDeviceLinkProfile},
         &AssetTreeView::sgLoadInDeviceLinkProfilePage);
}

void AssetTreeView::onLoadInDeviceLinkWorkflow()
{
    load({plain(deviceLinkWorkflowExtension(), &W::deviceLinkProfilingWorkflowsFolder)}, {StepDeviceLinkProfile},
         &AssetTreeView::sgLoadWorkFlow);
}

// The four kinds are those menuEntries accepts for the patch set editor; the two lists have to be
// kept alike, or entry 40 would show for files that load nothing.
void AssetTreeView::onLoadInPatchSetEditorPage()
{
    const QString name = firstSelected();
    load({patchSetKind(name), testChartKind(), measurementKind(name), profileKind(name)}, {StepPatchSetEditor},
         &AssetTreeView::sgLoadInPatchSetEditorPage);
}
