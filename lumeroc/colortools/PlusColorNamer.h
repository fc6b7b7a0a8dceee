#pragma once

#include <QMap>
#include <QObject>
#include <QString>

namespace KvCT {

// Names of the extra colorants of an n-colour value, by channel index.
class PlusColorNamer : public QObject
{
public:
    PlusColorNamer() = default;
    PlusColorNamer(const PlusColorNamer&)
        : QObject()
    {
    }

    bool name(int channel, QString& out) const
    {
        if (!m_names.contains(channel))
            return false;
        out = m_names.value(channel);
        return true;
    }
    void setName(int channel, const QString& name) { m_names.insert(channel, name); }

private:
    QMap<int, QString> m_names;
};

} // namespace KvCT
