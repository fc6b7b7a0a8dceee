// Spreads the printer workflows' default charts (TestChartWrapper::defaultChartRequests) into
// FOLDER/default-charts.bin (BuiltCharts.h), run by the build. Deterministic: the engine's spread is,
// so two runs write the same bytes.
#include "BuiltCharts.h"
#include "SaveFile.h"
#include "TestChartWrapper.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    QString error;
    const QByteArray bytes = TestChartWrapper::makeBuiltCharts(TestChartWrapper::defaultChartRequests(), &error);
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(BuiltCharts::fileName());
    std::string reason;
    if (!os::saveFile(path.toStdString(), bytes.constData(), std::size_t(bytes.size()), &reason)) {
        std::fprintf(stderr, "%s\n", reason.c_str());
        return 1;
    }
    return 0;
}
