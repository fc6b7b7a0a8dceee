#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class HTTPHandler;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The partner printer's profile management: the installed print queues of the partner model, the
// printer's address (the setting "PartnerPrinterAddress") and, in a table, the profile names the
// printer reports on its attribute page.
class Management : public QWidget
{
    Q_OBJECT

public:
    static const char* const kAttributeQuery;

    explicit Management(QWidget* parent = nullptr);
    ~Management() override;

    // The installed printer names the list is made from; tests and the CUPS-less build set their own.
    using PrinterNames = std::function<QStringList()>;
    static PrinterNames setPrinterNames(PrinterNames names);

    void queryLater(int msec);
    void requery(const QString& text);
    QString statusText() const;
    HTTPHandler* handler() const { return m_handler.get(); }

public slots:
    void query();
    void parse(const QStringList& values);

private:
    void fillPrinterList();
    void onFailed(const QString& reason);

    QLabel* m_label = nullptr;
    QComboBox* m_printerList = nullptr;
    QLineEdit* m_address = nullptr;
    QLabel* m_status = nullptr;
    QTableWidget* m_profileList = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnSave = nullptr;
    std::unique_ptr<HTTPHandler> m_handler;
    QString m_text;
};
