#pragma once

#include <QWidget>

class QLabel;

// The result badge of the QA report page: PASS or FAIL, or N/A before a check.
class CriteriaPassFailWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CriteriaPassFailWidget(QWidget* parent = nullptr);

    QLabel* _resultsPassFailValLabel;
    QLabel* _resultsPassFailTestLbl;

public slots:
    void onSetCriteriaResult(bool pass);
    void onClearCriteriaResult();
};
