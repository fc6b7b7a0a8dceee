#pragma once

#include "Customization.h"
#include "Logger.h"
#include "TargetImage.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

// The program's loggers (and the target types' prototypes) live in a registry that goes with the static destructors, before the leak
// check looks: a pointer to each held from the data segment keeps them reachable to the end.
class KeepLoggersReachable : public ::testing::Environment
{
public:
    void TearDown() override
    {
        static std::vector<const void*>* kept = new std::vector<const void*>;
        // The target types' prototypes, likewise held in a static list.
        for (TargetImage* prototype : TargetImage::targetList())
            kept->push_back(prototype);
        const Customization* c = Customization::instance();
        for (const QString& name : {c->loggerFileName(), c->displayLoggerFileName(), c->measurementLogFileName(),
                                    c->scannerLogFileName(), c->linkLogFileName(),
                                    QCoreApplication::applicationName() + QStringLiteral("Logger.txt")})
            kept->push_back(Logger::instance(name));
    }
};

inline ::testing::Environment* const kKeepLoggers = ::testing::AddGlobalTestEnvironment(new KeepLoggersReachable);
