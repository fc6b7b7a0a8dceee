#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

// The result badge of the QA report page: PASS or FAIL, or N/A before a check.
class CriteriaPassFailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CriteriaPassFailWidget(QWidget* parent = nullptr);

    // The colour of a pass or fail word on the page's dark grey, light enough to read there.
    static QColor resultColor(bool pass);
    // A label's style sheet for a pass or fail word in that colour.
    static QString resultStyle(bool pass);

    QLabel* _resultsPassFailValLabel;
    QLabel* _resultsPassFailTestLbl;

public slots:
    void onSetCriteriaResult(bool pass);
    void onClearCriteriaResult();
};
