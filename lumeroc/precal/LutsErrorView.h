#pragma once

#include <QDialog>

class QLabel;

// Tells the user that a display profile could not be installed or its LUTs not loaded, with a link
// to more help.
class LutsErrorView : public QDialog
{
    Q_OBJECT

public:
    LutsErrorView(QWidget* parent, const QString& message);

    QString message() const;
    QString linkText() const;

public slots:
    void on_lblUrl_linkActivated(const QString& link);

private:
    QLabel* m_message;
    QLabel* m_link;
};
