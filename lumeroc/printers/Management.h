#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class HTTPHandler;
class PrintSender;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The partner printer's profile management: the installed print queues of the partner model (by name
// or by driver, read again each time the page is shown), the printer's address (the setting
// "PartnerPrinterAddress", taken from the chosen queue's device while it has none) and, in a table,
// the profile names (colour modes) the printer reports on its attribute page. "Add..." sends a device
// link to the printer as a colour mode of its own (the PostScript download over the raw print port),
// "Delete" takes the chosen colour mode off the printer again, "Save..." writes a link's download
// into a file instead (to be printed to the partner printer later); after a send the printer is
// asked again.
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
    // The file choices of the buttons (an empty answer cancels); tests set their own. Answers the one
    // replaced; an empty one shows the file dialogs.
    using FileChooser = std::function<QString(QWidget* parent, bool save, const QString& title, const QString& start,
                                              const QString& filter)>;
    static FileChooser setFileChooser(FileChooser chooser);

    void queryLater(int msec);
    void requery(const QString& text);
    QString statusText() const;
    HTTPHandler* handler() const { return m_handler.get(); }
    PrintSender* sender() const { return m_sender.get(); }

public slots:
    void query();
    void parse(const QStringList& values);

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Change { None, Added, Deleted };

    void fillPrinterList();
    void proposeAddress();
    void onFailed(const QString& reason);
    QString address() const;
    void updateButtons();
    void addLink();
    void deleteProfile();
    void saveDownload();
    QString chooseLink(const QString& title);
    QString downloadFor(const QString& link, const QString& outputPath);
    void send(const QString& text, const QString& name, Change change);
    void warn(const QString& message);

    QLabel* m_label = nullptr;
    QComboBox* m_printerList = nullptr;
    QLineEdit* m_address = nullptr;
    QLabel* m_status = nullptr;
    QTableWidget* m_profileList = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnSave = nullptr;
    std::unique_ptr<HTTPHandler> m_handler;
    std::unique_ptr<PrintSender> m_sender;
    // The colour mode the last send changed (kept by requery), and how.
    QString m_text;
    Change m_change = Change::None;
};
