/*
 * Holds one tolerance per criterion code and owns them all: adding under a used code deletes the
 * earlier tolerance, and a limit can be set only on a code already added.
 */
#include "StandardCriteria.h"

#include "DataAnalysisLog.h"
#include "Tolerance.h"

StandardCriteria::~StandardCriteria()
{
    qDeleteAll(m_tolerances);
}

void StandardCriteria::addTolerance(int code, Tolerance* tolerance)
{
    delete m_tolerances.value(code, nullptr);
    m_tolerances.insert(code, tolerance);
}

void StandardCriteria::setTolerance(int code, double value)
{
    Tolerance* t = tolerance(code);
    // An unknown code is logged and leaves the map as it was; no tolerance is created here.
    if (!t) {
        DataAnalysisLog::error(LOG_HERE, QStringLiteral("StandardCriteria::setTolerance(): unknown tolerance %1.").arg(code));
        return;
    }
    t->setValue(value);
}
