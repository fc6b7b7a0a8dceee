#include "LumerocStartup.h"

#include "AutoUpdater.h"
#include "ChromaticityWidget.h"
#include "ColorValue.h"
#include "ColorToolsLogger.h"
#include "CrossLibraryLinker.h"
#include "Customization.h"
#include "EditionChoice.h"
#include "CxfWrapper.h"
#include "DeviceSDKWrapper.h"
#include "Exception.h"
#include "Folders.h"
#include "GlDriverKeeper.h"
#include "Logger.h"
#include "MainFrame.h"
#include "MainWindowPointer.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "MessageBoxRequest.h"
#include "PathRegistry.h"
#include "PowerAwareApplication.h"
#include "ProgramVersion.h"
#include "QOcProxyStyle.h"
#include "StringsFactory.h"
#include "Utilities.h"
#include "WidgetResources.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>
#include <QTranslator>

#include <clocale>
#include <cstdio>
#include <memory>
#include <thread>

namespace {
// The running instance raises its main window on any message; one that starts with kOpenMessage
// and a line feed also opens the file named after it.
const char* const kActivateMessage = "activate";
const char* const kOpenMessage = "open";

// The file named on the command line ("Lumeroc [--edition=NAME] FILE", as the desktop starts the
// program for one of its documents), as an absolute path; empty when none names an existing file.
QString fileArgument(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--edition")) {
            ++i;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        const QFileInfo file(argument);
        if (file.isFile())
            return file.absoluteFilePath();
        std::fprintf(stderr, "No such file: %s\n", qPrintable(argument));
    }
    return QString();
}

// Scripted runs (benchmarks, profiling): LUMEROC_OPEN_ENTRY names a selector entry (its object
// name) that is clicked once the window is up; the main log then says how long it took from the
// click to the first paint of the page it shows (the click comes once the start has settled).
class FirstPagePaint : public QObject
{
public:
    FirstPagePaint(MainFrame& frame, Logger* log, QString entry)
        : QObject(&frame), m_frame(frame), m_log(log), m_entry(std::move(entry))
    {
    }

    void click()
    {
        auto* button = m_frame.findChild<QAbstractButton*>(m_entry);
        if (!button) {
            m_log->info(QStringLiteral("Selector entry %1 not found.").arg(m_entry));
            deleteLater();
            return;
        }
        m_clock.start();
        button->click();
        m_page = m_frame.form().scrollAreaWidgetContents->page();
        if (!m_page) {
            m_log->info(QStringLiteral("Selector entry %1 showed no page.").arg(m_entry));
            deleteLater();
            return;
        }
        m_page->installEventFilter(this);
        m_page->update();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_page && event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            // Logged once the page's own painting is through.
            QMetaObject::invokeMethod(this, [this] {
                m_log->info(QStringLiteral("Selector entry %1: first page painted %2 ms after the click.")
                                .arg(m_entry)
                                .arg(m_clock.nsecsElapsed() / 1e6, 0, 'f', 1));
                m_page->removeEventFilter(this);
                deleteLater();
            }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MainFrame& m_frame;
    Logger* m_log;
    const QString m_entry;
    QElapsedTimer m_clock;
    QWidget* m_page = nullptr;
    bool m_done = false;
};
} // namespace

int runLumeroc(int& argc, char** argv, const StartupOptions& options)
{
#if defined(__SANITIZE_ADDRESS__)
    // A sanitizer build ends with LeakSanitizer's look at the heap: Mesa must not unload first
    // (GlDriverKeeper.h).
    if (os::usesXDisplay())
        os::keepGlDriverLoaded();
#endif
    // Without TZ the C library reads /etc/localtime again for every local time it makes, and Qt
    // makes one for each file time it compares: every picture of the style sheet, checked against
    // the pixmap cache, each time a widget is styled. Naming the same zone file reads it once.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    auto app = std::make_unique<PowerAwareApplication>(argc, argv);
    // The application object set the C library to the user's locale: its numbers are read and
    // written with a decimal point whatever the language (the engine's data files, profiles, CGATS
    // and the lab's documents); only the texts and Qt's own number formatting follow the locale.
    std::setlocale(LC_NUMERIC, "C");
    const QString file = fileArgument(app->arguments());
    if (app->isRunning()) {
        app->sendMessage(file.isEmpty() ? QString::fromLatin1(kActivateMessage)
                                        : QString::fromLatin1(kOpenMessage) + QLatin1Char('\n') + file);
        return 0;
    }

    // The edition: "--edition=suite" (or the key "Edition" in the settings) starts the suite
    // edition with every workflow section; the display edition is the default.
    QString editionError;
    chooseEdition(editionFromStartup(app->arguments(), &editionError));
    if (!editionError.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(editionError));
    Customization* profile = Customization::instance();
    const bool processorFits = options.processorCheck ? options.processorCheck() : hasSse2();
    if (!processorFits) {
        MessageBoxRequest(kMessageCritical, QString(),
                          QCoreApplication::translate("main", "The current processor does not meet the software requirements for this application."),
                          QMessageBox::Ok, QApplication::activeWindow())
            .exec();
        return 0;
    }

    // These two names scope every settings store, data folder and log file: before any of them.
    QCoreApplication::setOrganizationName(profile->organizationName());
    QCoreApplication::setApplicationName(profile->applicationName());
    // Linux programs carry no version resource: the version is the build's.
    parseProgramVersion(builtProgramVersion());
    QCoreApplication::setApplicationVersion(programVersionStringFull());

    KvCT::ColorToolsLogger::setUp();

    const QPixmap splashPixmap(profile->styleResourcePrefix() + QStringLiteral("Quorlen_Splash.png"));
    const int alignment = (Customization::editionSwitchA() ? Qt::AlignCenter : Qt::AlignLeft) | Qt::AlignBottom;
    const QColor messageColor(static_cast<Qt::GlobalColor>(profile->splashMessageColor()));
    QSplashScreen splash(splashPixmap);
    splash.show();

    initWidgetResources();
    QApplication::setStyle(new QOcProxyStyle);

    QFile styleFile(QStringLiteral(":/stylesheet.qss"));
    if (!styleFile.open(QIODevice::ReadOnly))
        return -1;
    QByteArray styleBytes = styleFile.readAll();
    const int nul = styleBytes.indexOf('\0');
    if (nul >= 0)
        styleBytes.truncate(nul);
    app->setStyleSheet(QString::fromLatin1(styleBytes));

    CrossLibraryLinker linker;
    PathRegistry::setPath("IMAGES", os::Folders::programFilesFolder() + QStringLiteral("/Images"));
    WorkspaceUtilities::createSpotColorsFolder();
    Logger* mainLog = Logger::instance(profile->loggerFileName());

    // The C and POSIX locales are English: they read the program's English catalogue.
    const QLocale systemLocale = QLocale::system();
    const bool english = systemLocale.language() == QLocale::C || systemLocale.language() == QLocale::English;
    const QString suffix = systemLocale.language() == QLocale::C ? QStringLiteral("en")
                                                                 : Utilities::languageCode(systemLocale.name());
    const QString translations = os::Folders::programFilesFolder() + QStringLiteral("/Translations");
    // Qt's own catalogues come from beside the program or else from Qt's installation; Qt's texts
    // are written in English, so an English system needs none.
    const QString qtTranslations = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    QTranslator programTranslator;
    QTranslator qtTranslator;
    QTranslator qtBaseTranslator;
    const struct {
        QTranslator* translator;
        QString file;
        bool needed;
    } catalogues[] = {
        {&programTranslator, profile->translationFilePrefix() + suffix, true},
        {&qtTranslator, QStringLiteral("qt_") + suffix, !english},
        {&qtBaseTranslator, QStringLiteral("qtbase_") + suffix, !english},
    };
    QStringList missing;
    for (const auto& catalogue : catalogues) {
        if (catalogue.needed && !catalogue.translator->load(catalogue.file, translations)
            && (catalogue.translator == &programTranslator || !catalogue.translator->load(catalogue.file, qtTranslations)))
            missing << catalogue.file;
        QCoreApplication::installTranslator(catalogue.translator);
    }
    // A language without a catalogue is shown in English: one line says which were not found.
    if (!missing.isEmpty())
        mainLog->info(QStringLiteral("No translation for '%1' in '%2': %3 not found; those texts are shown in English.")
                          .arg(systemLocale.name(), translations, missing.join(QStringLiteral(", "))));

    splash.showMessage(QCoreApplication::translate("main", "Starting application..."), alignment, messageColor);
    Utilities::processEvents();

    StringsFactory::instance()->initialize();

    // The program's own plug-in folder goes first; Qt's own folders stay, or every Qt plug-in loaded
    // from here on (print support, image formats) would not be found.
    QDir plugins(QCoreApplication::applicationDirPath());
    if (plugins.cd(QStringLiteral("plugins")))
        QCoreApplication::addLibraryPath(plugins.absolutePath());

    int result = 2;
    // Set while the main window is built: a failure there is reported once, here, and the program
    // ends with the start-up's code; whatever the window had built is released on the way out.
    bool buildingWindow = false;
    const auto reportFailure = [&](const QString& text) {
        mainLog->error(LOG_HERE, text);
        if (buildingWindow) {
            splash.hide();
            showCriticalMessage(nullptr, profile->applicationName(),
                                QCoreApplication::translate("main", "The program could not build its main window and will close.\n%1").arg(text),
                                QMessageBox::Ok);
        }
    };
    try {
        WorkflowSettings* workflowSettings = WorkflowSettings::instance();
        StringsFactory* strings = StringsFactory::instance();
        CxfWrapper* cxf = CxfWrapper::instance();
        // The instruments and the model factory; the colour-engine bridge and the display records
        // are made where they are first asked for.
        std::unique_ptr<DeviceSDKWrapper> instruments(new DeviceSDKWrapper);
        instruments->registerWithDeviceCenter();
        ModelFactory models;

        // Only with a feed the user set: the check answers on the event loop; start-up goes on.
        if (workflowSettings->checkUpdatesAtStartup() && AutoUpdater::feedConfigured()) {
            splash.showMessage(QCoreApplication::translate("main", "Check for updates..."), alignment, messageColor);
            Utilities::processEvents();
            AutoUpdater::checkAtStartup(true);
        }

        splash.showMessage(QCoreApplication::translate("main", "Loading user interface..."), alignment, messageColor);
        Utilities::processEvents();

        {
            buildingWindow = true;
            MainFrame mainFrame(&models, cxf, options.mainFrame);
            buildingWindow = false;
            mainFrame.setWindowTitle(profile->applicationName());
            setMainWindow(&mainFrame);
            app->setActivationWindow(&mainFrame, true);
            QObject::connect(app.get(), &SingleInstanceApplication::messageReceived, &mainFrame,
                             [mainLog, &mainFrame](const QString& message) {
                mainLog->info(QStringLiteral("Another start of the program brought this window to the front."));
                const QString prefix = QString::fromLatin1(kOpenMessage) + QLatin1Char('\n');
                if (!message.startsWith(prefix))
                    return;
                const QFileInfo sent(message.mid(prefix.size()));
                if (sent.isAbsolute() && sent.isFile())
                    mainFrame.loadDropped(sent.absoluteFilePath());
            });
            mainFrame.show();
            splash.finish(&mainFrame);
            mainLog->info(QStringLiteral("Main window shown."));
            // The chart patches' display transforms are made, and the chromaticity diagrams read,
            // while the window waits for the user: a workflow's first page then draws without
            // making them. The displays' profiles are looked up here (the X server is this
            // thread's); the thread is done before the window goes.
            QVector<int> screens;
            for (int display = 0; display < QGuiApplication::screens().size(); ++display)
                screens << display;
            const KvCT::ColorValue::PreparedDisplays displays = KvCT::ColorValue::displayTransformsToPrepare(screens);
            struct Joined {
                std::thread thread;
                ~Joined()
                {
                    if (thread.joinable())
                        thread.join();
                }
            } warming{std::thread([displays] {
                KvCT::ColorValue::prepareDisplayTransforms(displays);
                ChromaticityWidget::prepareDiagrams();
            })};
            if (!file.isEmpty()) {
                mainLog->info(QStringLiteral("Opening %1 named on the command line.").arg(file));
                mainFrame.loadDropped(file);
            }
            if (options.onShown)
                options.onShown(mainFrame);
            const QString scriptedEntry = qEnvironmentVariable("LUMEROC_OPEN_ENTRY");
            if (!scriptedEntry.isEmpty()) {
                auto* opening = new FirstPagePaint(mainFrame, mainLog, scriptedEntry);
                QTimer::singleShot(500, opening, [opening] { opening->click(); });
            }
            QApplication::exec();
            setMainWindow(nullptr);
        }
        delete workflowSettings;
        delete strings;
        result = 0;
    } catch (const Exception& exception) {
        setMainWindow(nullptr);
        reportFailure(QString::fromUtf8(exception.what()));
        result = 2;
    } catch (const std::exception& exception) {
        setMainWindow(nullptr);
        reportFailure(QString::fromUtf8(exception.what()));
        result = 2;
    } catch (...) {
        setMainWindow(nullptr);
        reportFailure(QStringLiteral("An unexpected exception ended the start-up."));
        result = 2;
    }
    return result;
}
