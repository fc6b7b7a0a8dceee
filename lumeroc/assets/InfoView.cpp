/*
 * Fills the information pane for one asset name at a time. A clicked index is reduced to its
 * display text; showFile then resets the fields that only profiles use, works out the kind and
 * folder from the name, and reads the dates only if the folder is known and the name is a plain
 * one. Profiles get their folder from the assets model, the other kinds from a table that depends
 * on the current workflow. Set the model before the first click, since a profile has no folder
 * without it.
 */
#include "InfoView.h"

#include "AssetExtensions.h"
#include "AssetsModel.h"
#include "AssetsResources.h"
#include "ColorValue.h"
#include "CorvexSDKWrapper.h"
#include "EngineCodes.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmap>
#include <QResizeEvent>

#include <functional>
#include <vector>

namespace {

// The engine's colour-space code of "-Unknown-".
const int kUnknownColorSpaceCode = 29;

// Ties a file extension to its icon and folder. The folder is a callable so that only the matching
// row's lookup runs.
struct KindRow {
    QString extension;
    const char* icon;
    std::function<QString()> folder;
};

// An invalid time gives an empty string, so a date that could not be read leaves its label blank.
QString text(const QDateTime& time)
{
    return time.isValid() ? time.toString(Qt::TextDate) : QString();
}

} // namespace

InfoView::InfoView(QWidget* parent)
    : QFrame(parent)
{
    initAssetsResources();
    setupUi(this);
    // Set after setupUi, which gives a widget without a name the name from the form.
    setObjectName(QStringLiteral("_infoView"));
}

InfoView::~InfoView() = default;

void InfoView::setAssetsModel(AssetsModel* model)
{
    m_assetsModel = model;
}

void InfoView::onFileSelected(const QModelIndex& index)
{
    showFile(index.data(Qt::DisplayRole).toString());
}

void InfoView::showFile(const QString& name)
{
    _filenameLabel->setText(name);
    _versionLabel->clear();
    _colorSpaceLabel->clear();
    _versionLabel->hide();
    _colorSpaceLabel->hide();
    _descriptionTitle->hide();
    _colorSpaceTitle->hide();
    _descriptionLabel_3->clear();

    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const TestChartColorSpace cs = WorkflowModel::currentColorSpace();
    // Built anew on each call because the lambdas capture this call's workflow type and colour
    // space by reference; the table must not outlive the call. The first matching row wins.
    const std::vector<KindRow> kinds = {
        {patchSetExtension(), ":/Patchset-icon-16x16.png",
         [&] {
             if (type == WorkflowPrinterProfileLinearization)
                 return WorkspaceUtilities::linearizationPatchSetsFolder(cs);
             if (type == WorkflowPrinterQA)
                 return WorkspaceUtilities::controlPatchesFolder(cs);
             return WorkspaceUtilities::patchSetsFolder(cs);
         }},
        {testChartExtension(), ":/Testchart-icon-16x16.png", [&] { return WorkspaceUtilities::testChartsFolder(cs); }},
        {measurementExtension(), ":/Measurements-icon-16x16.png",
         [&] { return WorkspaceUtilities::measurementsFolder(cs); }},
        {lightingParametersExtension(), ":/Lighting-Param-icon-16x16.png",
         [] { return WorkspaceUtilities::lightingParametersFolder(); }},
        {obcParametersExtension(), ":/UV-settings-icon-16x16.png",
         [&] { return WorkspaceUtilities::oBCParametersFolder(cs); }},
        {profileSettingsExtension(), ":/Profile-settings-icon-16x16.png",
         [&] { return WorkspaceUtilities::profileSettingsFolder(cs); }},
        {displayProfileOptionsExtension(), ":/Profile-settings-icon-16x16.png",
         [] { return WorkspaceUtilities::displayProfileOptionsFolder(); }},
        {displayProfileSettingsExtension(), ":/Profile-settings-icon-16x16.png",
         [] { return WorkspaceUtilities::displayProfileSettingsFolder(); }},
        {displayMeasurementExtension(), ":/Measurements-icon-16x16.png",
         [] { return WorkspaceUtilities::displayMeasurementsFolder(); }},
        {projectorProfileOptionsExtension(), ":/Profile-settings-icon-16x16.png",
         [] { return WorkspaceUtilities::projectorProfileOptionsFolder(); }},
        {projectorProfileSettingsExtension(), ":/Profile-settings-icon-16x16.png",
         [] { return WorkspaceUtilities::projectorProfileSettingsFolder(); }},
        {projectorMeasurementExtension(), ":/Measurements-icon-16x16.png",
         [] { return WorkspaceUtilities::projectorMeasurementsFolder(); }},
    };

    const bool profile = isIccProfileFile(name);
    QString folder;
    if (profile) {
        _imageLabel->setPixmap(QPixmap(QStringLiteral(":/Profile-icon-16x16.png")));
        // An empty folder, here from a missing model, makes known false further down, and that
        // keeps the engine from being asked.
        folder = m_assetsModel ? m_assetsModel->folderOfFile(name) : QString();
    } else {
        const KindRow* row = nullptr;
        for (const KindRow& kind : kinds) {
            if (hasAssetExtension(name, kind.extension)) {
                row = &kind;
                break;
            }
        }
        // The reset above leaves out the two time labels, so they are cleared here or the previous
        // file's dates would stay.
        if (!row) {
            _creationTimeLabel->clear();
            _modificationTimeLabel->clear();
            return;
        }
        _imageLabel->setPixmap(QPixmap(QLatin1String(row->icon)));
        folder = row->folder();
    }

    // Only a plain file name in a known folder is looked at: never a bare name (a file in the
    // working folder) or a name that leads out of the folder.
    const bool known = !folder.isEmpty() && isPlainAssetFileName(name);
    // The two are joined without a separator, so the folder has to end in one.
    const QString path = known ? folder + name : QString();

    if (profile) {
        _descriptionTitle->show();
        _versionLabel->show();
        _colorSpaceTitle->show();
        _colorSpaceLabel->show();
        CorvexSDKWrapper* engine = CorvexSDKWrapper::instance();
        if (known) {
            _versionLabel->setText(tr("ICC Version %1").arg(engine->profileVersion(path)));
            // The profile's colour space is first turned into the engine's code, because
            // colorSpaceName takes that code.
            const int code = KvCT::EngineCodes::colorSpaceToEngineCode(KvCT::ColorValue::profileColorSpace(path));
            _colorSpaceLabel->setText(CorvexSDKWrapper::colorSpaceName(code));
        } else {
            _colorSpaceLabel->setText(CorvexSDKWrapper::colorSpaceName(kUnknownColorSpaceCode));
        }
    }

    QDateTime created;
    QDateTime modified;
    if (known) {
        const QFileInfo file(path);
        // For a missing file or a directory both times stay invalid and their labels end up blank.
        if (file.isFile()) {
            created = file.birthTime();
            modified = file.lastModified();
        }
        // A profile's creation date is the one in its header; an engine error leaves it empty.
        if (profile)
            created = file.isFile() ? CorvexSDKWrapper::instance()->profileCreationTime(path) : QDateTime();
    }
    _creationTimeLabel->setText(text(created));
    _modificationTimeLabel->setText(text(modified));
}

void InfoView::resizeEvent(QResizeEvent* event)
{
    // Only a change of width matters here: the inner widget takes the full new width and keeps its
    // position and height.
    if (event->size().width() != event->oldSize().width()) {
        QRect geometry = widget->geometry();
        geometry.setWidth(event->size().width());
        widget->setGeometry(geometry);
    }
    QFrame::resizeEvent(event);
}
