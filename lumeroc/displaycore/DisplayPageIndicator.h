#pragma once

#include <QFrame>
#include <QPalette>
#include <QPixmap>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The instruction panel a full-screen display page shows at the top-left corner of its screen
// (DisplayMeasurePatchesUtility::placeIndicatorWindow): the grey task banner, a title, a picture,
// the page's own texts and Previous and Next. It is a child of the page, so it stays in front of
// the page's patch without a window of its own.
class DisplayPageIndicator : public QFrame
{
    Q_OBJECT

public:
    explicit DisplayPageIndicator(QWidget* parent);

    void setTaskBanner(const QPixmap& banner);
    void setTitle(const QString& title);
    void setImage(const QPixmap& image);
    // Adds a widget (an instruction label, a status line) below the picture.
    void addWidget(QWidget* widget);
    // Adds an empty text label (indicatorTextLabel) with the object name, hidden when asked: the
    // instruction and message lines of the pages.
    QLabel* addTextLabel(const char* name, bool hidden = false);
    void setPreviousEnabled(bool enabled);
    void setNextEnabled(bool enabled);
    void setNextVisible(bool visible);
    // Shows the panel at the top-left corner of the main window's screen, in front of the page.
    void showOnScreen(int displayIndex);

    QString title() const;
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }

signals:
    void sgPreviousPageClicked();
    void sgNextPageClicked();

private:
    QLabel* m_banner;
    QLabel* m_title;
    QLabel* m_image;
    QVBoxLayout* m_content;
    QPushButton* m_previous;
    QPushButton* m_next;
};

// A word-wrapped white label for the indicator's texts.
QLabel* indicatorTextLabel(const QString& text, QWidget* parent = nullptr);
// Centres a widget in a column of a full-screen page: stretches above and below it and on both of
// its sides.
void addCentred(QBoxLayout* column, QWidget* widget);
// The palette of a full-screen page's parts: white text on black.
QPalette blackPalette(const QPalette& base);
// Makes a full-screen page black, under the program's style sheet as well (it needs the page's
// object name).
void paintPageBlack(QWidget* page);
