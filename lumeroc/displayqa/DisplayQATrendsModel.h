#pragma once

#include "DisplayInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class DisplayQAReferenceInfo;

// The Trends step of display QA: the attached displays (fixed at construction, position i holds
// the display whose identifier is i) and the loaded trend of the current one, read from and
// changed through its trend file.
class DisplayQATrendsModel : public QObject
{
    Q_OBJECT

public:
    // The displays come from the colour engine.
    explicit DisplayQATrendsModel(DisplayQAReferenceInfo* reference);
    // The displays as the engine would list them.
    DisplayQATrendsModel(DisplayQAReferenceInfo* reference, const QList<DisplayInfo>& displays);

    QStringList displayNames() const;
    QMap<QString, double> trendData() const { return m_trend; }
    int currentDisplayIndex() const { return m_currentDisplayIndex; }
    // The current display's trend file key ("" when none is current).
    QString currentDisplayKey() const;

    // The question the page asks before a reset ("" without a current display) and its title.
    QString resetQuestion() const;
    static QString resetQuestionTitle();
    // Deletes the current display's trend (the page has asked).
    void resetTrendData();

signals:
    void sgUpdateView();
    void enableResetButton(bool enable);
    // A trend file that could not be changed, with the reason; the page tells the user.
    void sgTrendFileError(const QString& message);

public slots:
    // Removes the entries whose time stamp begins with the text; a damaged file is kept and
    // sgTrendFileError says why.
    void onRemoveDate(const QString& str);
    void onViewShown();
    void onDisplayIndexChanged(int index);

private:
    bool hasCurrentDisplay() const;
    void setDisplays(const QList<DisplayInfo>& displays);

    DisplayQAReferenceInfo* m_reference;
    QList<DisplayInfo> m_displays;
    int m_currentDisplayIndex = 0;
    QMap<QString, double> m_trend;
};
