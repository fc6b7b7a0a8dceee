// Qt's model checker (QAbstractItemModelTester) over a model for the life of a test: every change
// the model announces is checked against what views rely on (rows and columns inserted and removed
// as announced, indexes valid, parents consistent, the data of every role sane). The checker's
// findings are collected instead of ending the program; failures() lists those of every check alive
// or made since the first of them began. Header only.
#pragma once

#include <QAbstractItemModelTester>
#include <QMutex>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace lumeroc::test {

class ModelCheck
{
public:
    explicit ModelCheck(QAbstractItemModel* model)
    {
        {
            QMutexLocker lock(&state().mutex);
            if (state().checks++ == 0) {
                state().failed.clear();
                state().previous = qInstallMessageHandler(&ModelCheck::collect);
            }
        }
        m_tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelCheck()
    {
        m_tester.reset();
        QMutexLocker lock(&state().mutex);
        if (--state().checks == 0)
            qInstallMessageHandler(state().previous);
    }
    ModelCheck(const ModelCheck&) = delete;
    ModelCheck& operator=(const ModelCheck&) = delete;

    // What the checkers found wrong (their "FAIL!" lines), in order.
    static QStringList failures()
    {
        QMutexLocker lock(&state().mutex);
        return state().failed;
    }

private:
    struct State
    {
        QMutex mutex;
        int checks = 0;
        QtMessageHandler previous = nullptr;
        QStringList failed;
    };
    static State& state()
    {
        static State s;
        return s;
    }
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        QtMessageHandler next = nullptr;
        {
            QMutexLocker lock(&state().mutex);
            if (context.category && qstrcmp(context.category, "qt.modeltest") == 0 && text.contains(QLatin1String("FAIL!"))) {
                state().failed << text;
                return;
            }
            next = state().previous;
        }
        if (next)
            next(type, context, text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }

    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

} // namespace lumeroc::test
