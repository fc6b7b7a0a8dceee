/*
 * Keeps a name and its value, both empty until a parse succeeds and unchanged when a later one
 * fails.
 */
#pragma once

#include <QObject>
#include <QString>

// One name=value attribute of a header line.
class AttributePair : public QObject
{
public:
    AttributePair();
    ~AttributePair() override;

    bool parse(const QString& text);
    bool nameEquals(const QString& text) const;
    QString value() const { return m_value; }
    QString name() const { return m_name; }

private:
    QString m_name;
    QString m_value;
};
