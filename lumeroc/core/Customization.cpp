#include "Customization.h"

#include <QObject>

Customization::Customization()
    : m_applicationName(QObject::tr("Quorlen"))
    , m_organizationName("Torvane")
{
}

Customization* Customization::instance()
{
    static Customization* profile = new Customization();
    return profile;
}
