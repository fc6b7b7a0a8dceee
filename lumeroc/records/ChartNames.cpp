#include "ChartNames.h"

#include <QCoreApplication>

const QMap<int, QString>& measurementDeviceNames()
{
    static const QMap<int, QString> names = {
        {0, QStringLiteral("Spectrel")},
        {1, QStringLiteral(QT_TRANSLATE_NOOP("TestChart", "Spectrel 2nd Generation"))},
        {2, QStringLiteral("Kelt")},
        {3, QStringLiteral(QT_TRANSLATE_NOOP("TestChart", "Kelt 2"))},
        {4, QStringLiteral(QT_TRANSLATE_NOOP("TestChart", "Kelt (Compatibility Mode)"))},
        {5, QStringLiteral("Tabro")},
        {6, QStringLiteral("Tabro XL")},
        {7, QStringLiteral("Tabro 2")},
        {8, QStringLiteral("Tabro 2 XL")},
        {9, QStringLiteral("Glimra")},
        {10, QStringLiteral("Pembrel")},
    };
    return names;
}

QMap<int, QString> measurementDevicesForWorkflow(eWorkflowType type)
{
    // Until the chart-measurement pages narrow the choice per workflow, every instrument is offered.
    Q_UNUSED(type);
    return measurementDeviceNames();
}

const QMap<int, QString>& measurementModeNames()
{
    static const QMap<int, QString> names = {{1, QStringLiteral("Single Scan")},
                                             {2, QStringLiteral("Dual Scan")},
                                             {3, QStringLiteral("Single Spot")},
                                             {4, QStringLiteral("Dual Spot")}};
    return names;
}

const QMap<int, QString>& testChartTypeNames()
{
    static const QMap<int, QString> names = [] {
        const char* texts[] = {"RGB 50 Patches",   "RGB 343 patches",   "RGB 729 patches",   "RGB 1728 patches",
                               "CMYK 50 Patches",  "CMYK 328 patches",  "CMYK 530 patches",  "CMYK 917 patches",
                               "CMYK 1379 patches", "CMYK 2989 patches", "ECI",              "IT8.7 3",
                               "IT8.7 4",          "RGB Variable",      "CMYK Variable",     "CMYK + 1",
                               "CMYK + 2",         "CMYK + 3",          "CMYK + 4",          "Linear RGB",
                               "Linear CMYK",      "Linear CMYK + 1",   "Linear CMYK + 2",   "Linear CMYK + 3",
                               "Linear CMYK + 4"};
        QMap<int, QString> m;
        for (int i = 0; i < int(sizeof(texts) / sizeof(texts[0])); ++i)
            m.insert(i, QString::fromLatin1(texts[i]));
        return m;
    }();
    return names;
}

const QMap<int, QString>& printerTypeNames()
{
    // The printing technologies beyond the default come with the printer profile settings.
    static const QMap<int, QString> names = {{0, QStringLiteral("Not specified (default)")}};
    return names;
}

const QMap<int, QString>& paperTypeNames()
{
    static const QMap<int, QString> names = {{0, QStringLiteral("Not Specified (default)")}};
    return names;
}

int codeOfName(const QMap<int, QString>& names, const QString& text, int fallback)
{
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (it.value() == text)
            return it.key();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (QCoreApplication::translate("TestChart", it.value().toUtf8().constData()) == text)
            return it.key();
    return fallback;
}
