#pragma once
// Forms connect the slots named on_<object>_<signal> by object name when they are set up; a slot
// whose object or signal was renamed is then silently never called, and Qt says so only in a warning.
// Every test program watches for that warning and fails at its end when one came, naming the slot.
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>

namespace lumeroc::test {

class SlotNameCheck
{
public:
    SlotNameCheck() { previous() = qInstallMessageHandler(&SlotNameCheck::handle); }
    ~SlotNameCheck() { qInstallMessageHandler(previous()); }
    SlotNameCheck(const SlotNameCheck&) = delete;
    SlotNameCheck& operator=(const SlotNameCheck&) = delete;

    // 1 (after printing each unmatched slot) when a form had a named slot without its signal, else 0.
    static int report()
    {
        QMutexLocker lock(&mutex());
        for (const QString& line : unmatched())
            std::fprintf(stderr, "a slot named for a form's object is never connected: %s\n", qPrintable(line));
        return unmatched().isEmpty() ? 0 : 1;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.startsWith(QLatin1String("QMetaObject::connectSlotsByName: No matching signal"))) {
            QMutexLocker lock(&mutex());
            unmatched() << message;
        }
        if (QtMessageHandler next = previous())
            next(type, context, message);
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static QStringList& unmatched()
    {
        static QStringList lines;
        return lines;
    }
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
};

} // namespace lumeroc::test
